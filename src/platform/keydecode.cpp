// The key decoder: bytes from the terminal in, PC KeyCodes out.
//
// Three kinds of input are held while they are incomplete: an escape sequence
// (a lone Esc, Alt with a letter, or a key sequence), a UTF-8 character, and a
// meta byte (Alt with a letter from terminals that set bit 7), which looks like
// the first byte of a UTF-8 character until the next byte shows otherwise.
//
// Divided into: the table of key sequences, keys a sequence's modifier hides,
// the three kinds of pending input, and the entry points. Characters are
// looked up in the one code-page-437 table (cp437.h).
#include "platform/keydecode.h"

#include "platform/cp437.h"

constexpr std::uint8_t ESC = 27;

// --- The table of key sequences ----------------------------------------------

static constexpr KeyCode fkey(int n) {
    return extended_key(static_cast<std::uint8_t>(n <= 10 ? SCAN_F1 + n - 1 : SCAN_F11 + n - 11));
}

// Every sequence starts with Esc and is followed by '[' (CSI) or 'O' (SS3).
// No entry is the beginning of another, so an exact match is always final.
static constexpr KeySequence KEY_SEQUENCES[] = {
    // Cursor keys: CSI in normal cursor mode, SS3 in application cursor mode.
    {"\x1b[A", extended_key(SCAN_UP), "xterm vt220 rxvt linux"},
    {"\x1b[B", extended_key(SCAN_DOWN), "xterm vt220 rxvt linux"},
    {"\x1b[C", extended_key(SCAN_RIGHT), "xterm vt220 rxvt linux"},
    {"\x1b[D", extended_key(SCAN_LEFT), "xterm vt220 rxvt linux"},
    {"\x1bOA", extended_key(SCAN_UP), "xterm vt220 rxvt"},
    {"\x1bOB", extended_key(SCAN_DOWN), "xterm vt220 rxvt"},
    {"\x1bOC", extended_key(SCAN_RIGHT), "xterm vt220 rxvt"},
    {"\x1bOD", extended_key(SCAN_LEFT), "xterm vt220 rxvt"},

    // The editing keypad.
    {"\x1b[H", extended_key(SCAN_HOME), "xterm"},
    {"\x1b[F", extended_key(SCAN_END), "xterm"},
    {"\x1bOH", extended_key(SCAN_HOME), "xterm"},
    {"\x1bOF", extended_key(SCAN_END), "xterm"},
    {"\x1b[1~", extended_key(SCAN_HOME), "vt220 linux"},
    {"\x1b[4~", extended_key(SCAN_END), "vt220 linux"},
    {"\x1b[7~", extended_key(SCAN_HOME), "rxvt"},
    {"\x1b[8~", extended_key(SCAN_END), "rxvt"},
    {"\x1b[2~", extended_key(SCAN_INS), "xterm vt220 rxvt linux"},
    {"\x1b[3~", extended_key(SCAN_DEL), "xterm vt220 rxvt linux"},
    {"\x1b[5~", extended_key(SCAN_PGUP), "xterm vt220 rxvt linux"},
    {"\x1b[6~", extended_key(SCAN_PGDN), "xterm vt220 rxvt linux"},

    // Function keys.
    {"\x1bOP", fkey(1), "xterm vt220"},
    {"\x1bOQ", fkey(2), "xterm vt220"},
    {"\x1bOR", fkey(3), "xterm vt220"},
    {"\x1bOS", fkey(4), "xterm vt220"},
    {"\x1b[11~", fkey(1), "rxvt"},
    {"\x1b[12~", fkey(2), "rxvt"},
    {"\x1b[13~", fkey(3), "rxvt"},
    {"\x1b[14~", fkey(4), "rxvt"},
    {"\x1b[15~", fkey(5), "xterm vt220 rxvt"},
    {"\x1b[[A", fkey(1), "linux"},
    {"\x1b[[B", fkey(2), "linux"},
    {"\x1b[[C", fkey(3), "linux"},
    {"\x1b[[D", fkey(4), "linux"},
    {"\x1b[[E", fkey(5), "linux"},
    {"\x1b[17~", fkey(6), "xterm vt220 rxvt linux"},
    {"\x1b[18~", fkey(7), "xterm vt220 rxvt linux"},
    {"\x1b[19~", fkey(8), "xterm vt220 rxvt linux"},
    {"\x1b[20~", fkey(9), "xterm vt220 rxvt linux"},
    {"\x1b[21~", fkey(10), "xterm vt220 rxvt linux"},
    {"\x1b[23~", fkey(11), "xterm vt220 rxvt linux"},
    {"\x1b[24~", fkey(12), "xterm vt220 rxvt linux"},

    // Keys with Ctrl that the PC keyboard reports with scan codes of their own.
    {"\x1b[1;5D", extended_key(SCAN_CTRL_LEFT), "xterm"},
    {"\x1b[1;5C", extended_key(SCAN_CTRL_RIGHT), "xterm"},
    {"\x1b[5D", extended_key(SCAN_CTRL_LEFT), "xterm"},  // modifyCursorKeys 0
    {"\x1b[5C", extended_key(SCAN_CTRL_RIGHT), "xterm"},
    {"\x1bO5D", extended_key(SCAN_CTRL_LEFT), "xterm"},
    {"\x1bO5C", extended_key(SCAN_CTRL_RIGHT), "xterm"},
    {"\x1bOd", extended_key(SCAN_CTRL_LEFT), "rxvt"},
    {"\x1bOc", extended_key(SCAN_CTRL_RIGHT), "rxvt"},
    {"\x1b[1;5H", extended_key(SCAN_CTRL_HOME), "xterm"},
    {"\x1b[1;5F", extended_key(SCAN_CTRL_END), "xterm"},
    {"\x1b[7^", extended_key(SCAN_CTRL_HOME), "rxvt"},
    {"\x1b[8^", extended_key(SCAN_CTRL_END), "rxvt"},
    {"\x1b[5;5~", extended_key(SCAN_CTRL_PGUP), "xterm"},
    {"\x1b[6;5~", extended_key(SCAN_CTRL_PGDN), "xterm"},
    {"\x1b[5^", extended_key(SCAN_CTRL_PGUP), "rxvt"},
    {"\x1b[6^", extended_key(SCAN_CTRL_PGDN), "rxvt"},
    {"\x1b[Z", extended_key(SCAN_SHIFT_TAB), "xterm rxvt"},

    // rxvt's own letters for Shift with the arrows and Ctrl with Up and Down;
    // the PC reports these as the plain keys.
    {"\x1b[a", extended_key(SCAN_UP), "rxvt"},
    {"\x1b[b", extended_key(SCAN_DOWN), "rxvt"},
    {"\x1b[c", extended_key(SCAN_RIGHT), "rxvt"},
    {"\x1b[d", extended_key(SCAN_LEFT), "rxvt"},
    {"\x1bOa", extended_key(SCAN_UP), "rxvt"},
    {"\x1bOb", extended_key(SCAN_DOWN), "rxvt"},

    // Enter on the numeric keypad in application keypad mode.
    {"\x1bOM", plain_key(13), "xterm vt220 rxvt"},
};

std::span<const KeySequence> keydec_sequences() { return KEY_SEQUENCES; }

enum class TableMatch { NONE, PREFIX, EXACT };

// Compares `bytes` with every table entry. EXACT sets `key`; PREFIX means
// some entry begins with `bytes` and is longer.
static TableMatch match_table(std::string_view bytes, KeyCode& key) {
    TableMatch found = TableMatch::NONE;
    for (const KeySequence& entry : KEY_SEQUENCES) {
        if (!entry.bytes.starts_with(bytes)) continue;
        if (entry.bytes.size() == bytes.size()) {
            key = entry.key;
            return TableMatch::EXACT;
        }
        found = TableMatch::PREFIX;
    }
    return found;
}

static KeyCode table_key(std::string_view bytes) {
    KeyCode key = NO_KEY;
    if (match_table(bytes, key) != TableMatch::EXACT) key = NO_KEY;
    return key;
}

// --- Keys a sequence's modifier hides ------------------------------------------
// xterm reports Shift, Alt and Ctrl as a parameter m = 1 + modifier bits (2..16):
// CSI n;m ~ for the numbered keys, CSI 1;m X (or, with modifyCursorKeys 0,
// CSI m X and SS3 m X) for the lettered ones, even those that are SS3 X
// unmodified. rxvt ends the numbered keys with $ (Shift), ^ (Ctrl) or @ (both)
// instead of ~.

static bool is_final_byte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

static bool is_letter(std::uint8_t byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// A run of digits read as a number; -1 when the run is empty or too long to
// be a key number.
static int digits_value(std::string_view digits) {
    if (digits.empty() || digits.size() > 3) return -1;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

static bool is_modifier(std::string_view digits) {
    int value = digits_value(digits);
    return value >= 2 && value <= 16;
}

// The key of a complete sequence that is not in the table but is a table
// entry with a modifier added; NO_KEY when it is not.
static KeyCode key_without_modifier(std::string_view seq) {
    char introducer = seq[1];
    char finalByte = seq.back();
    std::string_view params = seq.substr(2, seq.size() - 3);
    if (params.find_first_not_of("0123456789;") != std::string_view::npos) return NO_KEY;
    std::size_t semicolon = params.find(';');
    std::string_view first = params.substr(0, semicolon);
    std::string_view modifier;
    if (semicolon != std::string_view::npos) {
        modifier = params.substr(semicolon + 1);
        if (!is_modifier(modifier)) return NO_KEY;
    }

    // Room for Esc, '[', three digits and '~'.
    char plain[6] = {static_cast<char>(ESC), introducer};
    bool numbered = finalByte == '~' ? !modifier.empty()
                                     : (finalByte == '$' || finalByte == '^' || finalByte == '@') &&
                                           modifier.empty();
    if (introducer == '[' && numbered) {
        if (digits_value(first) < 0) return NO_KEY;
        first.copy(plain + 2, first.size());
        plain[2 + first.size()] = '~';
        return table_key(std::string_view(plain, 3 + first.size()));
    }
    if (!is_letter(static_cast<std::uint8_t>(finalByte))) return NO_KEY;
    bool lettered = modifier.empty() ? is_modifier(first) : first.empty() || first == "1";
    if (!lettered) return NO_KEY;
    // Look under the sequence's own introducer first, then under the other.
    plain[2] = finalByte;
    KeyCode key = table_key(std::string_view(plain, 3));
    if (key.len > 0) return key;
    plain[1] = introducer == '[' ? 'O' : '[';
    return table_key(std::string_view(plain, 3));
}

// --- The three kinds of pending input ------------------------------------------

static void hold(KeyDecoder& dec, std::uint8_t byte) { dec.pending[dec.count++] = byte; }

static std::string_view pending_bytes(const KeyDecoder& dec) {
    return std::string_view(reinterpret_cast<const char*>(dec.pending),
                            static_cast<std::size_t>(dec.count));
}

// Whether the byte starts a UTF-8 character (and must wait for the rest).
static bool starts_utf8(std::uint8_t byte) {
    const char text = static_cast<char>(byte);
    return utf8_first(std::string_view(&text, 1)).status == Utf8Status::CUT;
}

static bool is_continuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// A meta byte: a lower-case letter with bit 7 set, as terminals in 8-bit meta
// mode send Alt with the letter.
static bool is_meta_letter(std::uint8_t byte) { return byte >= 0xE1 && byte <= 0xFA; }

static KeyCode alt_key(std::uint8_t letter) {
    return extended_key(alt_scan_code(static_cast<char>(letter)));
}

// A byte with nothing pending.
static KeyDecodeResult start_key(KeyDecoder& dec, std::uint8_t byte, KeyCode& key) {
    if (byte == ESC || starts_utf8(byte)) {
        hold(dec, byte);
        return KeyDecodeResult::NEED_MORE;
    }
    // 0xF5..0xFA start no UTF-8 character, so they need not wait to be Alt.
    if (is_meta_letter(byte)) {
        key = alt_key(byte - 128);
        return KeyDecodeResult::KEY;
    }
    // Ctrl-Space, a continuation byte with no lead, or a byte UTF-8 never uses.
    if (byte == 0 || byte >= 0x80) return KeyDecodeResult::SWALLOWED;
    if (byte == '\n') byte = 13;  // Enter, whether the terminal sends CR or LF
    if (byte == 127) byte = 8;    // Backspace, whether the terminal sends DEL or BS
    key = plain_key(byte);
    return KeyDecodeResult::KEY;
}

// Whether the sequence held (Esc, an introducer and more) is complete.
static bool sequence_ended(const KeyDecoder& dec) {
    std::string_view seq = pending_bytes(dec);
    // The Linux console's function keys are ESC [ [ and one more byte.
    if (seq.starts_with("\x1b[[")) return seq.size() == 4;
    // rxvt ends Shift with a numbered key in '$', a byte that elsewhere only
    // comes before the final one (after ';' or '?' it still does).
    if (seq.back() == '$') {
        return seq[1] == '[' && seq.size() > 3 &&
               seq.find_first_not_of("0123456789", 2) == seq.size() - 1;
    }
    return is_final_byte(static_cast<std::uint8_t>(seq.back()));
}

// A byte after Esc.
static KeyDecodeResult continue_escape(KeyDecoder& dec, std::uint8_t byte, KeyCode& key) {
    if (byte < 0x20 || byte > 0x7E) {
        // A control or 8-bit byte is never part of a key sequence.
        if (dec.count == 1) {
            key = plain_key(ESC);
            keydec_reset(dec);
            return KeyDecodeResult::KEY_REFEED;
        }
        if (dec.count == 2 && dec.pending[1] == 'O') {
            key = alt_key('O');
            keydec_reset(dec);
            return KeyDecodeResult::KEY_REFEED;
        }
        keydec_reset(dec);
        return start_key(dec, byte, key);
    }
    if (dec.count == KEYDEC_PENDING_MAX) {
        // Too long for any key: the rest is skipped up to its final byte so
        // that none of it turns into typed characters.
        if (!is_final_byte(byte)) return KeyDecodeResult::NEED_MORE;
        keydec_reset(dec);
        return KeyDecodeResult::SWALLOWED;
    }
    hold(dec, byte);
    switch (match_table(pending_bytes(dec), key)) {
        case TableMatch::EXACT:
            keydec_reset(dec);
            return KeyDecodeResult::KEY;
        case TableMatch::PREFIX:
            return KeyDecodeResult::NEED_MORE;
        case TableMatch::NONE:
            break;
    }
    if (dec.count == 2) {
        keydec_reset(dec);
        if (is_letter(byte)) {
            key = alt_key(byte);
            return KeyDecodeResult::KEY;
        }
        key = plain_key(ESC);
        return KeyDecodeResult::KEY_REFEED;
    }
    if (!sequence_ended(dec)) return KeyDecodeResult::NEED_MORE;
    key = key_without_modifier(pending_bytes(dec));
    keydec_reset(dec);
    return key.len > 0 ? KeyDecodeResult::KEY : KeyDecodeResult::SWALLOWED;
}

// A byte after the first byte of a UTF-8 character (which may be a meta byte).
static KeyDecodeResult continue_utf8(KeyDecoder& dec, std::uint8_t byte, KeyCode& key) {
    if (dec.count == 1 && is_meta_letter(dec.pending[0]) && !is_continuation(byte)) {
        key = alt_key(dec.pending[0] - 128);
        keydec_reset(dec);
        return KeyDecodeResult::KEY_REFEED;
    }
    hold(dec, byte);
    const Utf8Char decoded = utf8_first(pending_bytes(dec));
    if (decoded.status == Utf8Status::CUT) return KeyDecodeResult::NEED_MORE;
    keydec_reset(dec);
    // A broken character is dropped; the byte that broke it starts what comes
    // next (a continuation byte on its own is dropped too).
    if (decoded.status == Utf8Status::INVALID) return start_key(dec, byte, key);
    // Only the upper half: the code points of the picture glyphs 1..31 and 127
    // would type control keys.
    const int ch = cp437_from_unicode(decoded.codePoint);
    if (ch < 128) return KeyDecodeResult::SWALLOWED;
    key = plain_key(static_cast<std::uint8_t>(ch));
    return KeyDecodeResult::KEY;
}

// --- Entry points ----------------------------------------------------------------

void keydec_reset(KeyDecoder& dec) { dec.count = 0; }

void keydec_arrived(KeyDecoder& dec, KeyDecTime now) { dec.lastArrival = now; }

// Reads and writes `dec`; sets `key` to NO_KEY unless the result is KEY or
// KEY_REFEED. After KEY_REFEED the decoder is empty, so the byte fed again
// never gives KEY_REFEED a second time.
KeyDecodeResult keydec_feed(KeyDecoder& dec, std::uint8_t byte, KeyCode& key) {
    key = NO_KEY;
    if (dec.count == 0) return start_key(dec, byte, key);
    if (dec.pending[0] == ESC) return continue_escape(dec, byte, key);
    return continue_utf8(dec, byte, key);
}

// Esc on its own is the Esc key and ESC O on its own is Alt-O, the bytes a
// terminal sends for them; a lone meta byte is its Alt key. Cut sequences and
// cut UTF-8 characters give nothing.
KeyCode keydec_timeout(KeyDecoder& dec) {
    KeyCode key = NO_KEY;
    if (dec.count == 1 && dec.pending[0] == ESC) key = plain_key(ESC);
    if (dec.count == 2 && dec.pending[0] == ESC && dec.pending[1] == 'O') key = alt_key('O');
    if (dec.count == 1 && is_meta_letter(dec.pending[0])) key = alt_key(dec.pending[0] - 128);
    keydec_reset(dec);
    return key;
}

bool keydec_waiting(const KeyDecoder& dec) { return dec.count > 0; }

constexpr KeyDecTime ESC_DELAY = KeyDecTime{KEYDEC_ESC_DELAY_MS} * 1000;

KeyDecTime keydec_wait_left(const KeyDecoder& dec, KeyDecTime now) {
    if (!keydec_waiting(dec)) return -1;
    const KeyDecTime left = dec.lastArrival + ESC_DELAY - now;
    return left > 0 ? left : 0;
}

KeyCode keydec_expire(KeyDecoder& dec, KeyDecTime now) {
    if (keydec_wait_left(dec, now) != 0) return NO_KEY;
    return keydec_timeout(dec);
}
