// The key decoder: turns the bytes a terminal sends into PC KeyCodes. It is
// fed one byte at a time and told the time the bytes arrived and the time
// now; it never reads a clock or a file descriptor itself, so it is tested on
// its own, the Esc delay included.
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

// Times the decoder is told, in microseconds of a monotonic clock.
using KeyDecTime = std::int64_t;

// Bytes received that do not yet make a key.
struct KeyDecoder {
    std::uint8_t pending[KEYDEC_PENDING_MAX];  // bytes of an unfinished sequence
    int count;                                 // bytes held in pending, 0..KEYDEC_PENDING_MAX
    KeyDecTime lastArrival = 0;                // when the last bytes arrived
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

// True while bytes are pending, so the caller must call keydec_expire when
// KEYDEC_ESC_DELAY_MS pass without another byte.
bool keydec_waiting(const KeyDecoder& dec);

// Bytes arrived at `now`: the Esc delay of what is pending runs from here.
// Called once for each read, before its bytes are fed.
void keydec_arrived(KeyDecoder& dec, KeyDecTime now);

// The Esc delay at `now`: once KEYDEC_ESC_DELAY_MS or more have passed since
// the last bytes arrived with bytes pending, does what keydec_timeout does and
// returns its key; before that (or with nothing pending) returns NO_KEY and
// keeps the bytes.
KeyCode keydec_expire(KeyDecoder& dec, KeyDecTime now);

// How long the caller may wait at `now` before calling keydec_expire, in
// microseconds: 0 when the delay has run out, -1 when nothing is pending.
KeyDecTime keydec_wait_left(const KeyDecoder& dec, KeyDecTime now);
