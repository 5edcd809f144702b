// Tests of the key decoder: byte strings as terminals send them, in and out of
// the decoder's own table, split at every byte boundary and run together, and
// the Esc delay running out between reads.
#include "platform/keydecode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

KeyCode ch(int c) { return plain_key(static_cast<std::uint8_t>(c)); }
KeyCode ext(int scan) { return extended_key(static_cast<std::uint8_t>(scan)); }
KeyCode fn(int n) { return ext(n <= 10 ? 58 + n : 122 + n); }

constexpr int ESC_KEY = 27;

// Keys as text, "27" for an ordinary key and "0+72" for an extended one, so a
// failure shows both lists readably.
std::string keys_text(const std::vector<KeyCode>& keys) {
    std::string text;
    for (KeyCode k : keys) {
        if (!text.empty()) text += ' ';
        if (k.len == 1) text += std::to_string(k.code[0]);
        if (k.len == 2) text += "0+" + std::to_string(k.code[1]);
        if (k.len == 0) text += "none";
    }
    return text;
}

// Feeds the bytes one by one with no pause between them, handling KEY_REFEED
// as the terminal reader does, and appends the keys that come out.
void feed(KeyDecoder& dec, const std::string& bytes, std::vector<KeyCode>& keys) {
    for (char c : bytes) {
        auto byte = static_cast<std::uint8_t>(c);
        KeyCode key = NO_KEY;
        KeyDecodeResult result = keydec_feed(dec, byte, key);
        if (result == KeyDecodeResult::KEY || result == KeyDecodeResult::KEY_REFEED) {
            keys.push_back(key);
        }
        if (result == KeyDecodeResult::KEY_REFEED) {
            result = keydec_feed(dec, byte, key);
            if (result == KeyDecodeResult::KEY_REFEED) ADD_FAILURE() << "refed byte refed again";
            if (result == KeyDecodeResult::KEY) keys.push_back(key);
        }
    }
}

// The Esc delay runs out: whatever the held bytes make is appended.
void pause(KeyDecoder& dec, std::vector<KeyCode>& keys) {
    if (!keydec_waiting(dec)) return;
    KeyCode key = keydec_timeout(dec);
    if (key.len > 0) keys.push_back(key);
    if (keydec_waiting(dec)) ADD_FAILURE() << "bytes still held after the Esc delay";
}

// The keys of a user's input that reached the program in separate reads, with
// the Esc delay running out after each read.
std::vector<KeyCode> type_reads(const std::vector<std::string>& reads) {
    KeyDecoder dec;
    keydec_reset(dec);
    std::vector<KeyCode> keys;
    for (const std::string& read : reads) {
        feed(dec, read, keys);
        pause(dec, keys);
    }
    return keys;
}

std::vector<KeyCode> type(const std::string& bytes) { return type_reads({bytes}); }

struct Case {
    const char* what;
    std::vector<std::string> reads;  // each read is followed by the Esc delay
    std::vector<KeyCode> keys;
};

void check_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keys_text(type_reads(c.reads)), keys_text(c.keys));
    }
}

// Real sequences of the four terminals, written out independently of the
// decoder's table, with the key a PC keyboard gives for the same key.
const std::vector<Case> TERMINAL_SEQUENCES = {
    {"xterm Up", {"\x1b[A"}, {ext(72)}},
    {"xterm Down", {"\x1b[B"}, {ext(80)}},
    {"xterm Right", {"\x1b[C"}, {ext(77)}},
    {"xterm Left", {"\x1b[D"}, {ext(75)}},
    {"xterm application Up", {"\x1bOA"}, {ext(72)}},
    {"xterm application Left", {"\x1bOD"}, {ext(75)}},
    {"xterm Home", {"\x1b[H"}, {ext(71)}},
    {"xterm End", {"\x1b[F"}, {ext(79)}},
    {"xterm application Home", {"\x1bOH"}, {ext(71)}},
    {"xterm application End", {"\x1bOF"}, {ext(79)}},
    {"xterm Insert", {"\x1b[2~"}, {ext(82)}},
    {"xterm Delete", {"\x1b[3~"}, {ext(83)}},
    {"xterm PgUp", {"\x1b[5~"}, {ext(73)}},
    {"xterm PgDn", {"\x1b[6~"}, {ext(81)}},
    {"xterm F1", {"\x1bOP"}, {fn(1)}},
    {"xterm F4", {"\x1bOS"}, {fn(4)}},
    {"xterm F5", {"\x1b[15~"}, {fn(5)}},
    {"xterm F6", {"\x1b[17~"}, {fn(6)}},
    {"xterm F10", {"\x1b[21~"}, {fn(10)}},
    {"xterm F11", {"\x1b[23~"}, {ext(133)}},
    {"xterm F12", {"\x1b[24~"}, {ext(134)}},
    {"xterm Ctrl-Left", {"\x1b[1;5D"}, {ext(115)}},
    {"xterm Ctrl-Right", {"\x1b[1;5C"}, {ext(116)}},
    {"xterm Ctrl-Home", {"\x1b[1;5H"}, {ext(119)}},
    {"xterm Ctrl-End", {"\x1b[1;5F"}, {ext(117)}},
    {"xterm Ctrl-PgUp", {"\x1b[5;5~"}, {ext(132)}},
    {"xterm Ctrl-PgDn", {"\x1b[6;5~"}, {ext(118)}},
    {"xterm Shift-Tab", {"\x1b[Z"}, {ext(15)}},
    {"xterm Shift-Up", {"\x1b[1;2A"}, {ext(72)}},
    {"xterm Alt-Left", {"\x1b[1;3D"}, {ext(75)}},
    {"xterm Ctrl-Shift-Right", {"\x1b[1;6C"}, {ext(77)}},
    {"xterm Ctrl-Up", {"\x1b[1;5A"}, {ext(72)}},
    {"xterm Shift-Home", {"\x1b[1;2H"}, {ext(71)}},
    {"xterm Ctrl-Delete", {"\x1b[3;5~"}, {ext(83)}},
    {"xterm Shift-F1", {"\x1b[1;2P"}, {fn(1)}},
    {"xterm Ctrl-F4", {"\x1b[1;5S"}, {fn(4)}},
    {"xterm Shift-F5", {"\x1b[15;2~"}, {fn(5)}},
    {"xterm Ctrl-F12", {"\x1b[24;5~"}, {ext(134)}},
    {"xterm Meta-Alt-Up", {"\x1b[1;11A"}, {ext(72)}},
    {"xterm old Shift-F1 in SS3", {"\x1bO2P"}, {fn(1)}},
    {"xterm old Ctrl-Left", {"\x1b[5D"}, {ext(115)}},
    {"xterm old Ctrl-Right", {"\x1b[5C"}, {ext(116)}},
    {"xterm old application Ctrl-Left", {"\x1bO5D"}, {ext(115)}},
    {"xterm old Shift-Up", {"\x1b[2A"}, {ext(72)}},
    {"xterm old application Alt-Down", {"\x1bO3B"}, {ext(80)}},
    {"keypad Enter", {"\x1bOM"}, {ch(13)}},
    {"vt220 Find", {"\x1b[1~"}, {ext(71)}},
    {"vt220 Select", {"\x1b[4~"}, {ext(79)}},
    {"vt220 PF2", {"\x1bOQ"}, {fn(2)}},
    {"vt220 F9", {"\x1b[20~"}, {fn(9)}},
    {"rxvt Home", {"\x1b[7~"}, {ext(71)}},
    {"rxvt End", {"\x1b[8~"}, {ext(79)}},
    {"rxvt F1", {"\x1b[11~"}, {fn(1)}},
    {"rxvt F3", {"\x1b[13~"}, {fn(3)}},
    {"rxvt F5", {"\x1b[15~"}, {fn(5)}},
    {"rxvt F8", {"\x1b[19~"}, {fn(8)}},
    {"rxvt Ctrl-Left", {"\x1bOd"}, {ext(115)}},
    {"rxvt Ctrl-Right", {"\x1bOc"}, {ext(116)}},
    {"rxvt Ctrl-Home", {"\x1b[7^"}, {ext(119)}},
    {"rxvt Ctrl-End", {"\x1b[8^"}, {ext(117)}},
    {"rxvt Ctrl-PgUp", {"\x1b[5^"}, {ext(132)}},
    {"rxvt Ctrl-PgDn", {"\x1b[6^"}, {ext(118)}},
    {"rxvt Shift-Up", {"\x1b[a"}, {ext(72)}},
    {"rxvt Shift-Left", {"\x1b[d"}, {ext(75)}},
    {"rxvt Ctrl-Down", {"\x1bOb"}, {ext(80)}},
    {"rxvt Shift-Insert", {"\x1b[2$"}, {ext(82)}},
    {"rxvt Ctrl-Delete", {"\x1b[3^"}, {ext(83)}},
    {"rxvt Ctrl-Shift-PgUp", {"\x1b[5@"}, {ext(73)}},
    {"rxvt Ctrl-F2", {"\x1b[12^"}, {fn(2)}},
    {"rxvt Shift-Tab", {"\x1b[Z"}, {ext(15)}},
    {"linux F1", {"\x1b[[A"}, {fn(1)}},
    {"linux F2", {"\x1b[[B"}, {fn(2)}},
    {"linux F5", {"\x1b[[E"}, {fn(5)}},
    {"linux F6", {"\x1b[17~"}, {fn(6)}},
    {"linux Home", {"\x1b[1~"}, {ext(71)}},
    {"linux End", {"\x1b[4~"}, {ext(79)}},
    {"linux Insert", {"\x1b[2~"}, {ext(82)}},
    {"linux Down", {"\x1b[B"}, {ext(80)}},
};

// The bytes of every table entry.
std::vector<std::string> table_bytes() {
    std::vector<std::string> all;
    for (const KeySequence& entry : keydec_sequences()) all.emplace_back(entry.bytes);
    return all;
}

// Feeds the first `split` bytes, then the rest, with no Esc delay between;
// checks that nothing comes out before the last byte.
void check_split(const std::string& bytes, std::size_t split, KeyCode expected) {
    SCOPED_TRACE("split after byte " + std::to_string(split));
    KeyDecoder dec;
    keydec_reset(dec);
    std::vector<KeyCode> keys;
    feed(dec, bytes.substr(0, split), keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(keydec_waiting(dec));
    feed(dec, bytes.substr(split), keys);
    EXPECT_EQ(keys_text(keys), keys_text({expected}));
    EXPECT_FALSE(keydec_waiting(dec));
}

}  // namespace

// --- The sequence table ----------------------------------------------------------

// Every table entry is Esc with '[' or 'O', and none begins another (which
// would make the longer one unreachable).
TEST(KeyDecodeTable, EntriesAreEscapeSequencesAndNoneIsPrefixOfAnother) {
    for (const KeySequence& a : keydec_sequences()) {
        SCOPED_TRACE(std::string(a.bytes.substr(1)) + " " + a.terminals);
        ASSERT_GE(a.bytes.size(), 3u);
        EXPECT_EQ(a.bytes[0], '\x1b');
        EXPECT_TRUE(a.bytes[1] == '[' || a.bytes[1] == 'O');
        EXPECT_GT(a.key.len, 0);
        for (const KeySequence& b : keydec_sequences()) {
            if (&a == &b) continue;
            EXPECT_FALSE(b.bytes.starts_with(a.bytes)) << b.bytes.substr(1);
        }
    }
}

// Each table entry gives its key, whether its bytes arrive together or are
// split at any byte boundary, with no key before the last byte.
TEST(KeyDecodeTable, EveryEntrySplitAtEveryByteDecodesToItsKey) {
    for (const KeySequence& entry : keydec_sequences()) {
        SCOPED_TRACE(std::string(entry.bytes.substr(1)) + " " + entry.terminals);
        EXPECT_EQ(keys_text(type(std::string(entry.bytes))), keys_text({entry.key}));
        for (std::size_t split = 1; split < entry.bytes.size(); ++split) {
            check_split(std::string(entry.bytes), split, entry.key);
        }
    }
}

// A table entry followed at once by another key's bytes gives both keys.
TEST(KeyDecodeTable, EveryEntryFollowedByAnotherKeyGivesBoth) {
    std::vector<std::string> followers = table_bytes();
    followers.insert(followers.end(), {"x", "O", "[", "\r", "\x7f", "\xc3\xa9", "\xe4"});
    for (const KeySequence& entry : keydec_sequences()) {
        SCOPED_TRACE(std::string(entry.bytes.substr(1)) + " " + entry.terminals);
        for (const std::string& next : followers) {
            std::vector<KeyCode> expected = {entry.key};
            std::vector<KeyCode> nextKeys = type(next);
            expected.insert(expected.end(), nextKeys.begin(), nextKeys.end());
            EXPECT_EQ(keys_text(type(std::string(entry.bytes) + next)), keys_text(expected))
                << "followed by " << keys_text(nextKeys);
        }
    }
}

// --- Terminal sequences -------------------------------------------------------------

// Real sequences of xterm, VT220, rxvt and the Linux console give the PC keys,
// modified forms of a known key falling back to that key.
TEST(KeyDecodeTerminals, RealSequencesGiveThePcKeys) { check_cases(TERMINAL_SEQUENCES); }

// The same real sequences split at every byte boundary give the same key.
TEST(KeyDecodeTerminals, RealSequencesSplitAtEveryByteGiveTheSameKey) {
    for (const Case& c : TERMINAL_SEQUENCES) {
        SCOPED_TRACE(c.what);
        const std::string& bytes = c.reads[0];
        for (std::size_t split = 1; split < bytes.size(); ++split) {
            check_split(bytes, split, c.keys[0]);
        }
    }
}

// Keys typed faster than the Esc delay, in one read, all come out in order.
TEST(KeyDecodeTerminals, KeysRunTogetherAllComeOut) {
    check_cases({
        {"arrows", {"\x1b[A\x1b[B\x1bOC\x1b[D"}, {ext(72), ext(80), ext(77), ext(75)}},
        {"F keys of three terminals", {"\x1bOP\x1b[[B\x1b[13~"}, {fn(1), fn(2), fn(3)}},
        {"modified then plain", {"\x1b[1;5Dab\x1b[1;2A"}, {ext(115), ch('a'), ch('b'), ext(72)}},
        {"text around a key", {"ab\x1b[3~c"}, {ch('a'), ch('b'), ext(83), ch('c')}},
        {"Alt letter then arrow", {"\x1bx\x1b[A"}, {ext(45), ext(72)}},
    });
}

// --- Esc and the Esc delay --------------------------------------------------------

// Esc is a key only when nothing follows within the delay; a second Esc ends
// the first and starts anew; ESC with a byte that starts no sequence is Esc
// and that byte.
TEST(KeyDecodeEsc, LoneEscAndEscFollowedByOtherBytes) {
    check_cases({
        {"lone Esc at the delay", {"\x1b"}, {ch(ESC_KEY)}},
        {"Esc, delay, then [A as text", {"\x1b", "[A"}, {ch(ESC_KEY), ch('['), ch('A')}},
        {"Esc Esc", {"\x1b\x1b"}, {ch(ESC_KEY), ch(ESC_KEY)}},
        {"Esc Esc Esc", {"\x1b\x1b\x1b"}, {ch(ESC_KEY), ch(ESC_KEY), ch(ESC_KEY)}},
        {"Esc then Up", {"\x1b\x1b[A"}, {ch(ESC_KEY), ext(72)}},
        {"Esc then digit",
         {"\x1b"
          "1"},
         {ch(ESC_KEY), ch('1')}},
        {"Esc then blank", {"\x1b "}, {ch(ESC_KEY), ch(' ')}},
        {"Esc then Enter", {"\x1b\r"}, {ch(ESC_KEY), ch(13)}},
        {"Esc then DEL", {"\x1b\x7f"}, {ch(ESC_KEY), ch(8)}},
        {"Esc then UTF-8", {"\x1b\xc3\xa9"}, {ch(ESC_KEY), ch(130)}},
        {"Esc in one read, Esc in the next", {"\x1b", "\x1b"}, {ch(ESC_KEY), ch(ESC_KEY)}},
    });
}

// The delay running out inside ESC [ ... drops the partial sequence; a lone
// ESC O (what Alt-O sends) is Alt-O.
TEST(KeyDecodeEsc, DelayInsideSequenceDropsIt) {
    check_cases({
        {"ESC [", {"\x1b["}, {}},
        {"ESC [ 1 ;", {"\x1b[1;"}, {}},
        {"ESC [ [", {"\x1b[["}, {}},
        {"ESC [ then x", {"\x1b[", "x"}, {ch('x')}},
        {"ESC O", {"\x1bO"}, {ext(24)}},
        {"ESC O then Esc", {"\x1bO\x1b"}, {ext(24), ch(ESC_KEY)}},
    });
}

// While bytes are held the caller must wait for the delay; after
// keydec_timeout nothing is held.
TEST(KeyDecodeEsc, WaitingWhileBytesAreHeld) {
    KeyDecoder dec;
    keydec_reset(dec);
    KeyCode key = NO_KEY;
    EXPECT_FALSE(keydec_waiting(dec));
    EXPECT_EQ(keydec_feed(dec, 27, key), KeyDecodeResult::NEED_MORE);
    EXPECT_TRUE(keydec_waiting(dec));
    EXPECT_TRUE(same_key(keydec_timeout(dec), ch(ESC_KEY)));
    EXPECT_FALSE(keydec_waiting(dec));
    EXPECT_TRUE(same_key(keydec_timeout(dec), NO_KEY));
    EXPECT_EQ(keydec_feed(dec, 'a', key), KeyDecodeResult::KEY);
    EXPECT_FALSE(keydec_waiting(dec));
}

// The Esc delay runs from the arrival of the last bytes: 49 ms later Esc is
// still held (and the wait left is 1 ms), at 50 ms it is the Esc key.
TEST(KeyDecodeEsc, DelayRunsOutAtFiftyMilliseconds) {
    struct DelayCase {
        const char* what;
        const char* bytes;
        KeyCode key;  // what the held bytes make once the delay has run out
    };
    const DelayCase cases[] = {
        {"lone Esc", "\x1b", ch(ESC_KEY)}, {"ESC O", "\x1bO", ext(24)},
        {"meta byte", "\xe1", ext(30)},    {"cut sequence", "\x1b[1", NO_KEY},
        {"cut UTF-8", "\xe2\x96", NO_KEY},
    };
    constexpr KeyDecTime ARRIVAL = 7'000'000;
    constexpr KeyDecTime MS = 1000;
    for (const DelayCase& c : cases) {
        KeyDecoder dec;
        keydec_reset(dec);
        keydec_arrived(dec, ARRIVAL);
        std::vector<KeyCode> keys;
        feed(dec, c.bytes, keys);
        EXPECT_TRUE(keys.empty()) << c.what;
        EXPECT_EQ(keydec_wait_left(dec, ARRIVAL), 50 * MS) << c.what;
        EXPECT_EQ(keydec_wait_left(dec, ARRIVAL + 49 * MS), 1 * MS) << c.what;
        EXPECT_TRUE(same_key(keydec_expire(dec, ARRIVAL + 49 * MS), NO_KEY)) << c.what;
        EXPECT_TRUE(keydec_waiting(dec)) << c.what << ": held bytes dropped at 49 ms";
        EXPECT_EQ(keydec_wait_left(dec, ARRIVAL + 50 * MS), 0) << c.what;
        EXPECT_TRUE(same_key(keydec_expire(dec, ARRIVAL + 50 * MS), c.key)) << c.what;
        EXPECT_FALSE(keydec_waiting(dec)) << c.what;
        EXPECT_EQ(keydec_wait_left(dec, ARRIVAL + 50 * MS), -1) << c.what;
    }
}

// A later read restarts the delay: Esc fed 40 ms after the first bytes of a
// read waits its own 50 ms; with nothing pending, time passing gives nothing.
TEST(KeyDecodeEsc, DelayRestartsWithEachRead) {
    constexpr KeyDecTime MS = 1000;
    KeyDecoder dec;
    keydec_reset(dec);
    KeyCode key = NO_KEY;
    keydec_arrived(dec, 0);
    EXPECT_EQ(keydec_feed(dec, 'a', key), KeyDecodeResult::KEY);
    EXPECT_TRUE(same_key(keydec_expire(dec, 100 * MS), NO_KEY));
    keydec_arrived(dec, 100 * MS);
    EXPECT_EQ(keydec_feed(dec, 27, key), KeyDecodeResult::NEED_MORE);
    keydec_arrived(dec, 140 * MS);
    EXPECT_EQ(keydec_feed(dec, '[', key), KeyDecodeResult::NEED_MORE);
    EXPECT_TRUE(same_key(keydec_expire(dec, 189 * MS), NO_KEY));
    EXPECT_EQ(keydec_feed(dec, 'A', key), KeyDecodeResult::KEY);
    EXPECT_TRUE(same_key(key, ext(72)));
}

// --- Alt with a letter ------------------------------------------------------------------

// alt_scan_code gives the PC scan codes of the letter keys for either case,
// and 0 for anything else.
TEST(KeyDecodeAlt, AltScanCodesOfTheLetters) {
    const std::string letters = "QWERTYUIOPASDFGHJKLZXCVBNM";
    const int scans[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                         33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        SCOPED_TRACE(std::string(1, letters[i]));
        EXPECT_EQ(alt_scan_code(letters[i]), scans[i]);
        EXPECT_EQ(alt_scan_code(static_cast<char>(letters[i] + 32)), scans[i]);
    }
    for (char other : "09@[`{ \x1b") EXPECT_EQ(alt_scan_code(other), 0) << int(other);
}

// ESC and a letter of either case is Alt with that letter, at once.
TEST(KeyDecodeAlt, EscWithLetterIsAlt) {
    for (char c = 'A'; c <= 'z'; ++c) {
        if (c == 'O' || alt_scan_code(c) == 0) continue;  // ESC O waits for an SS3 key
        SCOPED_TRACE(std::string(1, c));
        KeyDecoder dec;
        keydec_reset(dec);
        std::vector<KeyCode> keys;
        feed(dec, "\x1b"s + c, keys);
        EXPECT_EQ(keys_text(keys), keys_text({ext(alt_scan_code(c))}));
        EXPECT_FALSE(keydec_waiting(dec));
    }
    check_cases({
        {"Alt-D",
         {"\x1b"
          "d"},
         {ext(32)}},
        {"Alt-T upper case", {"\x1bT"}, {ext(20)}},
        {"Alt-M then text", {"\x1bmx"}, {ext(50), ch('x')}},
        {"Alt-o", {"\x1bo"}, {ext(24)}},
        {"Alt-P twice", {"\x1bp\x1bp"}, {ext(25), ext(25)}},
    });
}

// A meta byte (a letter with bit 7 set) is Alt with the letter when no UTF-8
// continuation byte follows: another byte comes next or the delay runs out.
TEST(KeyDecodeAlt, MetaBytesAreAlt) {
    check_cases({
        {"meta d at the delay", {"\xe4"}, {ext(32)}},
        {"meta d then x", {"\xe4x"}, {ext(32), ch('x')}},
        {"meta a then Enter", {"\xe1\r"}, {ext(30), ch(13)}},
        {"meta t, a 4-byte lead",
         {"\xf4"
          "a"},
         {ext(20), ch('a')}},
        {"meta z, never UTF-8", {"\xfa"}, {ext(44)}},
        {"meta u, never UTF-8, then x", {"\xf5x"}, {ext(22), ch('x')}},
        {"meta d twice", {"\xe4\xe4"}, {ext(32), ext(32)}},
        {"meta d then Esc", {"\xe4\x1b"}, {ext(32), ch(ESC_KEY)}},
        {"meta d then Up", {"\xe4\x1b[A"}, {ext(32), ext(72)}},
        {"meta m then UTF-8", {"\xed\xc3\xa9"}, {ext(50), ch(130)}},
        {"meta d in one read, x in the next", {"\xe4", "x"}, {ext(32), ch('x')}},
        {"0xE0 is no letter", {"\xe0x"}, {ch('x')}},
    });
}

// --- Ordinary keys -----------------------------------------------------------------

// Printable ASCII is itself; Enter is 13 from CR or LF; Backspace is 8 from
// DEL or BS; Tab and the control keys the program uses arrive as their codes;
// Ctrl-Space is dropped.
TEST(KeyDecodeOrdinary, PrintableAndControlKeys) {
    std::string printable;
    std::vector<KeyCode> printableKeys;
    for (int c = 32; c <= 126; ++c) {
        printable += static_cast<char>(c);
        printableKeys.push_back(ch(c));
    }
    check_cases({
        {"printable ASCII", {printable}, printableKeys},
        {"Enter from CR", {"\r"}, {ch(13)}},
        {"Enter from LF", {"\n"}, {ch(13)}},
        {"Backspace from DEL", {"\x7f"}, {ch(8)}},
        {"Backspace from BS", {"\b"}, {ch(8)}},
        {"Tab", {"\t"}, {ch(9)}},
        {"Ctrl-C", {"\x03"}, {ch(3)}},
        {"Ctrl-Z", {"\x1a"}, {ch(26)}},
        {"Ctrl-S", {"\x13"}, {ch(19)}},
        {"Ctrl-Q", {"\x11"}, {ch(17)}},
        {"Ctrl-R", {"\x12"}, {ch(18)}},
        {"Ctrl-E", {"\x05"}, {ch(5)}},
        {"Ctrl-A", {"\x01"}, {ch(1)}},
        {"Ctrl-Space", {"\0"s}, {}},
        {"Ctrl-Space between letters", {"a\0b"s}, {ch('a'), ch('b')}},
    });
}

// --- UTF-8 ----------------------------------------------------------------------------

// A UTF-8 character of the upper half of code page 437 becomes its code;
// others, invalid and cut sequences are dropped without disturbing what follows.
TEST(KeyDecodeUtf8, CharactersOfCodePage437AndOthers) {
    check_cases({
        {"e acute", {"é"}, {ch(130)}},
        {"pound", {"£"}, {ch(156)}},
        {"one half", {"½"}, {ch(171)}},
        {"n tilde", {"ñ"}, {ch(164)}},
        {"A umlaut", {"Ä"}, {ch(142)}},
        {"peseta, 3 bytes", {"₧"}, {ch(158)}},
        {"light shade", {"░"}, {ch(176)}},
        {"no-break space", {"\xc2\xa0"}, {ch(255)}},
        {"word", {"Café"}, {ch('C'), ch('a'), ch('f'), ch(130)}},
        {"euro, not in the code page", {"€x"}, {ch('x')}},
        {"emoji, 4 bytes", {"a😀b"}, {ch('a'), ch('b')}},
        {"CJK", {"中"}, {}},
        // The picture glyphs of characters 1..31 and 127 are no keys: a typed
        // smiley is not Ctrl-A, nor the house Backspace.
        {"smiley, glyph of 1", {"☺x"}, {ch('x')}},
        {"black smiley, glyph of 2", {"☻x"}, {ch('x')}},
        {"triangle down, glyph of 31", {"▼x"}, {ch('x')}},
        {"house, glyph of 127", {"⌂x"}, {ch('x')}},
        {"split over two reads with no delay", {"\xc3\xa9"}, {ch(130)}},
        {"cut by the delay", {"\xc3", "\xa9x"}, {ch('x')}},
        {"cut by a letter", {"\xe2\x96x"}, {ch('x')}},
        {"cut by Esc", {"\xc3\x1b[A"}, {ext(72)}},
        {"lone continuation", {"\xa9x"}, {ch('x')}},
        {"overlong slash", {"\xc0\xafx"}, {ch('x')}},
        {"overlong 3-byte e acute", {"\xe0\x83\xa9x"}, {ch('x')}},
        {"overlong 4-byte e acute", {"\xf0\x80\x83\xa9x"}, {ch('x')}},
        {"surrogate", {"\xed\xa0\x80x"}, {ch('x')}},
        {"past U+10FFFF", {"\xf4\x90\x80\x80x"}, {ch('x')}},
        {"0xFF", {"\xffx"}, {ch('x')}},
    });
}

// Typing every character of the upper half of code page 437 gives 128..255.
TEST(KeyDecodeUtf8, WholeUpperHalfOfCodePage437) {
    const std::string upperHalf =
        "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
        "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
        "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";
    std::vector<KeyCode> expected;
    for (int c = 128; c <= 255; ++c) expected.push_back(ch(c));
    EXPECT_EQ(keys_text(type(upperHalf)), keys_text(expected));
}

// --- Unknown sequences ----------------------------------------------------------------

// An escape sequence the decoder does not know is swallowed whole, to its
// final byte, and leaks no characters; one too long to hold is dropped too.
TEST(KeyDecodeUnknown, UnknownSequencesAreSwallowedWhole) {
    check_cases({
        {"unknown numbered key", {"\x1b[99~x"}, {ch('x')}},
        {"Shift-F1 of the Linux console", {"\x1b[25~x"}, {ch('x')}},
        {"device attributes", {"\x1b[?1;2cx"}, {ch('x')}},
        {"mode report with $", {"\x1b[4;1$yx"}, {ch('x')}},
        {"rxvt Shift with an unknown key", {"\x1b[99$x"}, {ch('x')}},
        {"cursor position report", {"\x1b[24;80Rx"}, {ch('x')}},
        {"SGR mouse", {"\x1b[<0;10;5Mx"}, {ch('x')}},
        {"bracketed paste mark", {"\x1b[200~x"}, {ch('x')}},
        {"unknown final letter", {"\x1b[Jx"}, {ch('x')}},
        {"modifier out of range", {"\x1b[1;99Ax"}, {ch('x')}},
        {"cursor position report at 1,1", {"\x1b[1;1Rx"}, {ch('x')}},
        {"empty modifier", {"\x1b[1;;Ax"}, {ch('x')}},
        {"unknown SS3", {"\x1bOxa"}, {ch('a')}},
        {"unknown SS3 with digits", {"\x1bO5za"}, {ch('a')}},
        {"unknown Linux form", {"\x1b[[Zx"}, {ch('x')}},
        {"Linux form with a digit", {"\x1b[[1x"}, {ch('x')}},
        {"overlong", {"\x1b[1;2;3;4;5;6;7;8;9;10;11;12~x"}, {ch('x')}},
        {"overlong then Up", {"\x1b[1111111111111111111111A\x1b[A"}, {ext(72)}},
        {"overlong cut by the delay", {"\x1b[111111111111111111111", "x"}, {ch('x')}},
        {"cut by Esc", {"\x1b[1;\x1b[B"}, {ext(80)}},
        {"cut by Enter", {"\x1b[12\r"}, {ch(13)}},
    });
}

// --- Any bytes ----------------------------------------------------------------------

// Whatever bytes arrive (every pair of bytes, every beginning of a table entry
// followed by every byte, each run long), the decoder holds at most
// KEYDEC_PENDING_MAX bytes, takes a refed byte at once, and the Esc delay
// empties it.
TEST(KeyDecodeAnyBytes, DecoderStaysWithinItsBounds) {
    std::vector<std::string> starts;
    for (int a = 0; a < 256; ++a) starts.push_back(std::string(1, static_cast<char>(a)));
    for (const KeySequence& entry : keydec_sequences()) {
        for (std::size_t n = 1; n < entry.bytes.size(); ++n) {
            starts.emplace_back(entry.bytes.substr(0, n));
        }
    }
    starts.push_back("\x1b[" + std::string(40, '1'));
    for (const std::string& start : starts) {
        for (int b = 0; b < 256; ++b) {
            KeyDecoder dec;
            keydec_reset(dec);
            std::vector<KeyCode> keys;
            feed(dec, start + static_cast<char>(b), keys);
            ASSERT_GE(dec.count, 0);
            ASSERT_LE(dec.count, KEYDEC_PENDING_MAX);
            for (KeyCode k : keys) ASSERT_GT(k.len, 0);
            pause(dec, keys);
        }
    }
}
