// The key decoder: turns the bytes a terminal sends into PC KeyCodes. It is
// fed one byte at a time and told when the Esc delay has run out; it never
// reads a clock or a file descriptor itself, so it is tested on its own.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/platform.h"

// Longest byte sequence the decoder holds while it waits for the rest.
constexpr int KEYDEC_PENDING_MAX = 16;

// How long a lone Esc (or a meta byte, or a cut UTF-8 sequence) waits for
// the bytes that would complete it, in milliseconds.
constexpr int KEYDEC_ESC_DELAY_MS = 50;

// Bytes received that do not yet make a key.
struct KeyDecoder {
    std::uint8_t pending[KEYDEC_PENDING_MAX];  // bytes of an unfinished sequence
    int count;                                 // bytes held in pending, 0..KEYDEC_PENDING_MAX
};

// One byte sequence a terminal sends for a key, and the key it stands for.
struct KeySequence {
    std::string_view bytes;  // from the leading Esc to the final byte
    KeyCode key;             // the key the program receives
    const char* terminals;   // which terminals send it: xterm, vt220, rxvt, linux
};

// Every sequence the decoder knows by name, as one table. A sequence not in it
// that carries a modifier (Shift, Alt, Ctrl) of a key in it decodes as that key.
std::span<const KeySequence> keydec_sequences();

enum class KeyDecodeResult {
    NEED_MORE,   // the byte was taken; no key yet
    KEY,         // the byte was taken and completes `key`
    KEY_REFEED,  // `key` was completed by what was pending; feed the same byte again
    SWALLOWED,   // the byte was taken and ended a sequence that gives no key
};

void keydec_reset(KeyDecoder& dec);

// Feeds one byte. On KEY or KEY_REFEED, `key` holds the decoded key.
KeyDecodeResult keydec_feed(KeyDecoder& dec, std::uint8_t byte, KeyCode& key);

// The Esc delay ran out with bytes pending: returns the key they make on their
// own (Esc, Alt with a letter from a meta byte) or NO_KEY, and empties the decoder.
KeyCode keydec_timeout(KeyDecoder& dec);

// True while bytes are pending, so the caller must call keydec_timeout when
// KEYDEC_ESC_DELAY_MS pass without another byte.
bool keydec_waiting(const KeyDecoder& dec);
