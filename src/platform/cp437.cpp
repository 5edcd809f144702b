// Code page 437 and Unicode: the glyph table the renderer prints from, the
// reverse lookup used to turn the program's UTF-8 built-in texts into cells,
// the two whole-string conversions, the check for text that is not UTF-8, and
// the capitals of the code page's letters.
//
// Divided into: the glyph table, the UTF-8 decoder, the reverse table (built
// from the glyph table at compile time), the conversions.

#include "platform/cp437.h"

#include <algorithm>
#include <array>

namespace {

// --- The glyph table ---------------------------------------------------------

// The UTF-8 glyph of every character, 16 to a line. Character 0 prints as a
// blank. Character 255 is the no-break space: every terminal shows it as a
// one-column blank, and keeping its own code point lets text round-trip.
constexpr const char* CP437_GLYPHS[256] = {
    " ", "☺", "☻",  "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀",  "♪", "♫", "☼",       // 0
    "►", "◄", "↕",  "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟",  "↔", "▲", "▼",       // 16
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",",  "-", ".", "/",       // 32
    "0", "1", "2",  "3", "4", "5", "6", "7", "8", "9", ":", ";", "<",  "=", ">", "?",       // 48
    "@", "A", "B",  "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",  "M", "N", "O",       // 64
    "P", "Q", "R",  "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",       // 80
    "`", "a", "b",  "c", "d", "e", "f", "g", "h", "i", "j", "k", "l",  "m", "n", "o",       // 96
    "p", "q", "r",  "s", "t", "u", "v", "w", "x", "y", "z", "{", "|",  "}", "~", "⌂",       // 112
    "Ç", "ü", "é",  "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î",  "ì", "Ä", "Å",       // 128
    "É", "æ", "Æ",  "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£",  "¥", "₧", "ƒ",       // 144
    "á", "í", "ó",  "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼",  "¡", "«", "»",       // 160
    "░", "▒", "▓",  "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝",  "╜", "╛", "┐",       // 176
    "└", "┴", "┬",  "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠",  "═", "╬", "╧",       // 192
    "╨", "╤", "╥",  "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄",  "▌", "▐", "▀",       // 208
    "α", "ß", "Γ",  "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞",  "φ", "ε", "∩",       // 224
    "≡", "±", "≥",  "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ",  "²", "■", "\u00A0",  // 240
};

// --- The UTF-8 decoder -----------------------------------------------------------

// Decodes the character at text[pos] (pos < size). Overlong forms, surrogates
// and values past U+10FFFF are rejected by narrowing the range allowed for the
// second byte of the sequence. A bad sequence's length covers the longest start
// of it that was still valid, so a broken sequence costs exactly one replacement.
constexpr Utf8Char decode_utf8(const char* text, std::size_t size, std::size_t pos) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(pos);
    if (lead < 0x80) return {Utf8Status::CHARACTER, lead, 1};

    std::size_t need = 0;
    std::uint8_t low = 0x80;  // allowed range of the second byte
    std::uint8_t high = 0xBF;
    std::uint32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        value = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        value = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {Utf8Status::INVALID, 0, 1};
    }

    for (std::size_t k = 1; k <= need; ++k) {
        if (pos + k >= size) return {Utf8Status::CUT, 0, k};
        const std::uint8_t next = byte(pos + k);
        const std::uint8_t lo = k == 1 ? low : 0x80;
        const std::uint8_t hi = k == 1 ? high : 0xBF;
        if (next < lo || next > hi) return {Utf8Status::INVALID, 0, k};
        value = (value << 6) | (next & 0x3Fu);
    }
    return {Utf8Status::CHARACTER, value, need + 1};
}

constexpr std::size_t c_length(const char* s) {
    std::size_t n = 0;
    while (s[n] != '\0') ++n;
    return n;
}

// --- The reverse table ----------------------------------------------------------

// Code points 0..127 map to themselves and need no table; every other glyph
// (the picture characters 1..31 and 127, and the whole upper half) is listed
// here, sorted by code point for a binary search.
struct ReverseEntry {
    std::uint32_t codePoint;
    std::uint8_t ch;
};

constexpr std::size_t REVERSE_COUNT = 31 + 1 + 128;

constexpr std::array<ReverseEntry, REVERSE_COUNT> build_reverse() {
    std::array<ReverseEntry, REVERSE_COUNT> table{};
    std::size_t n = 0;
    for (int c = 1; c < 256; ++c) {
        if (c >= 32 && c < 127) continue;
        const char* glyph = CP437_GLYPHS[c];
        const std::size_t size = c_length(glyph);
        table[n++] = {decode_utf8(glyph, size, 0).codePoint, static_cast<std::uint8_t>(c)};
    }
    std::sort(table.begin(), table.end(),
              [](ReverseEntry a, ReverseEntry b) { return a.codePoint < b.codePoint; });
    return table;
}

constexpr std::array<ReverseEntry, REVERSE_COUNT> REVERSE = build_reverse();

// Every glyph decodes as exactly one character outside ASCII and no two
// characters share one, so the reverse of the glyph table is a function.
constexpr bool reverse_is_well_formed() {
    for (std::size_t i = 0; i < REVERSE_COUNT; ++i) {
        if (REVERSE[i].codePoint < 0x80) return false;
        if (i > 0 && REVERSE[i - 1].codePoint >= REVERSE[i].codePoint) return false;
    }
    for (int c = 0; c < 256; ++c) {
        const char* glyph = CP437_GLYPHS[c];
        const std::size_t size = c_length(glyph);
        const Utf8Char decoded = decode_utf8(glyph, size, 0);
        if (size < 1 || size > 3 || decoded.status != Utf8Status::CHARACTER ||
            decoded.length != size)
            return false;
    }
    return true;
}
static_assert(reverse_is_well_formed());

}  // namespace

// --- Public conversions -----------------------------------------------------------

const char* cp437_to_utf8(std::uint8_t c) { return CP437_GLYPHS[c]; }

Utf8Char utf8_first(std::string_view text) { return decode_utf8(text.data(), text.size(), 0); }

// Plain ASCII is the common case and costs one comparison; the rest is a
// binary search over 160 entries.
int cp437_from_unicode(std::uint32_t codePoint) {
    if (codePoint < 0x80) return static_cast<int>(codePoint);
    const auto* found =
        std::lower_bound(REVERSE.begin(), REVERSE.end(), codePoint,
                         [](ReverseEntry e, std::uint32_t cp) { return e.codePoint < cp; });
    if (found == REVERSE.end() || found->codePoint != codePoint) return -1;
    return found->ch;
}

std::string cp437_from_utf8(std::string_view utf8, int* replaced) {
    std::string result;
    result.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const Utf8Char d = decode_utf8(utf8.data(), utf8.size(), pos);
        const int c = d.status == Utf8Status::CHARACTER ? cp437_from_unicode(d.codePoint) : -1;
        result.push_back(c < 0 ? '?' : static_cast<char>(c));
        if (c < 0 && replaced != nullptr) ++*replaced;
        pos += d.length;
    }
    return result;
}

std::size_t utf8_invalid_at(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Utf8Char d = decode_utf8(text.data(), text.size(), pos);
        if (d.status != Utf8Status::CHARACTER) return pos;
        pos += d.length;
    }
    return text.size();
}

std::uint8_t cp437_capital(std::uint8_t c) {
    // Small letter and capital of the upper half: ç Ç, ü Ü, é É, ä Ä, å Å, æ Æ, ö Ö, ñ Ñ.
    constexpr std::uint8_t PAIRS[][2] = {{0x87, 0x80}, {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E},
                                         {0x86, 0x8F}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5}};
    if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 'A');
    for (const auto& pair : PAIRS)
        if (pair[0] == c) return pair[1];
    return c;
}

std::string cp437_string_to_utf8(std::string_view cp437) {
    std::string result;
    result.reserve(cp437.size() * 3);
    for (const char c : cp437) result += cp437_to_utf8(static_cast<std::uint8_t>(c));
    return result;
}
