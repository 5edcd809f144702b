// Code page 437 and Unicode: the glyph table, its reverse and the string
// conversions.

#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Decodes one well-formed UTF-8 character; `length` receives its byte count.
std::uint32_t decode_one(const char* text, std::size_t& length) {
    const auto lead = static_cast<std::uint8_t>(text[0]);
    std::uint32_t value = lead;
    length = 1;
    if (lead >= 0xF0) {
        value = lead & 0x07u;
        length = 4;
    } else if (lead >= 0xE0) {
        value = lead & 0x0Fu;
        length = 3;
    } else if (lead >= 0xC0) {
        value = lead & 0x1Fu;
        length = 2;
    }
    for (std::size_t k = 1; k < length; ++k) {
        value = (value << 6) | (static_cast<std::uint8_t>(text[k]) & 0x3Fu);
    }
    return value;
}

// Every character has one glyph of one code point, and that code point leads
// back to the character; character 0 alone prints as a blank.
TEST(Cp437Table, EveryCharacterRoundTripsThroughItsGlyph) {
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE("character " + std::to_string(c));
        const char* glyph = cp437_to_utf8(static_cast<std::uint8_t>(c));
        const std::size_t size = std::strlen(glyph);
        ASSERT_GE(size, 1u);
        ASSERT_LE(size, 3u);
        std::size_t length = 0;
        const std::uint32_t codePoint = decode_one(glyph, length);
        EXPECT_EQ(length, size);
        EXPECT_EQ(cp437_from_unicode(codePoint), c == 0 ? 32 : c);
    }
}

// The picture characters, box drawing and the upper half print as their
// usual glyphs and are found again from their code points.
TEST(Cp437Table, NamedGlyphs) {
    struct Row {
        int ch;
        const char* utf8;
        std::uint32_t codePoint;
    };
    const Row rows[] = {
        {0, " ", 0x20},        {1, "☺", 0x263A},   {2, "☻", 0x263B},   {7, "•", 0x2022},
        {16, "►", 0x25BA},     {17, "◄", 0x25C4},  {22, "▬", 0x25AC},  {24, "↑", 0x2191},
        {25, "↓", 0x2193},     {26, "→", 0x2192},  {27, "←", 0x2190},  {31, "▼", 0x25BC},
        {65, "A", 0x41},       {127, "⌂", 0x2302}, {128, "Ç", 0xC7},   {158, "₧", 0x20A7},
        {176, "░", 0x2591},    {179, "│", 0x2502}, {186, "║", 0x2551}, {196, "─", 0x2500},
        {201, "╔", 0x2554},    {205, "═", 0x2550}, {219, "█", 0x2588}, {225, "ß", 0xDF},
        {230, "µ", 0xB5},      {249, "∙", 0x2219}, {250, "·", 0xB7},   {254, "■", 0x25A0},
        {255, "\u00A0", 0xA0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("character " + std::to_string(row.ch));
        EXPECT_STREQ(cp437_to_utf8(static_cast<std::uint8_t>(row.ch)), row.utf8);
        EXPECT_EQ(cp437_from_unicode(row.codePoint), row.ch == 0 ? 32 : row.ch);
    }
}

// Code points 0..127, the control characters included, are their own characters.
TEST(Cp437Reverse, AsciiAndControlCodePointsMapToThemselves) {
    for (std::uint32_t codePoint = 0; codePoint < 128; ++codePoint) {
        SCOPED_TRACE("code point " + std::to_string(codePoint));
        EXPECT_EQ(cp437_from_unicode(codePoint), static_cast<int>(codePoint));
    }
}

// A code point without a character in the code page gives -1.
TEST(Cp437Reverse, CodePointsTheCodePageLacksGiveMinusOne) {
    const std::uint32_t lacking[] = {0x80,   0x9F,   0x1A1,   0x20AC,   0x2501,
                                     0x03B2, 0xFFFD, 0x1F600, 0x10FFFF, 0x110000};
    for (const std::uint32_t codePoint : lacking) {
        SCOPED_TRACE("code point " + std::to_string(codePoint));
        EXPECT_EQ(cp437_from_unicode(codePoint), -1);
    }
}

// UTF-8 text becomes code page 437; a character the code page lacks and every
// broken sequence become one '?' each, and decoding goes on after them.
TEST(Cp437Strings, FromUtf8) {
    struct Row {
        const char* utf8;
        std::string cp437;
    };
    const Row rows[] = {
        {"", ""},
        {"PLAIN ascii 123", "PLAIN ascii 123"},
        {"Café ╔═╗ ☺", "Caf\x82 \xC9\xCD\xBB \x01"},
        {"<\u2190><\u2192><\u2191><\u2193>", "<\x1B><\x1A><\x18><\x19>"},
        {"■\u00A0½", "\xFE\xFF\xAB"},
        {"price 5€", "price 5?"},
        {"smile 😀!", "smile ?!"},
        {"bad \xFF byte", "bad ? byte"},
        {"cut \xE2\x95", "cut ?"},
        {"cut \xE2\x95X", "cut ?X"},
        {"lone \x80\x80", "lone ??"},
        {"overlong \xC0\xAF", "overlong ??"},
        {"surrogate \xED\xA0\x80", "surrogate ???"},
        {"too big \xF4\x90\x80\x80", "too big ????"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.utf8);
        EXPECT_EQ(cp437_from_utf8(row.utf8), row.cp437);
    }
}

// Code-page-437 text becomes its glyphs, and a whole code page of text comes
// back unchanged through UTF-8 (character 0 returns as a blank).
TEST(Cp437Strings, ToUtf8AndBack) {
    EXPECT_EQ(cp437_string_to_utf8("\xC9\xCD\xBB A\x10"), "╔═╗ A►");
    EXPECT_EQ(cp437_string_to_utf8(std::string(1, '\0')), " ");

    std::string all;
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(cp437_from_utf8(cp437_string_to_utf8(all)), all);
}

// The first byte of text that is not UTF-8 is found wherever it stands; text
// that is all UTF-8 gives its length.
TEST(Cp437Strings, FirstBytesThatAreNotUtf8) {
    struct Row {
        std::string text;
        std::size_t at;
    };
    const Row rows[] = {
        {"", 0},
        {"plain", 5},
        {"Café ╔═╗ 😀 €", std::string("Café ╔═╗ 😀 €").size()},
        {"CAF\xE9", 3},
        {"caf\xC3", 3},
        {"\xC3\xA9t\xE9", 3},
        {"\x80", 0},
        {"ok \xC0\xAF", 3},
        {"ok \xED\xA0\x80", 3},
        {"ok \xF4\x90\x80\x80", 3},
        {"\xE2\x95X", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(utf8_invalid_at(row.text), row.at);
    }
}

// Capitals: a..z, and the eight small letters of the upper half whose capital
// the code page holds; every other character, small letters without a
// capital here included, stays as it is.
TEST(Cp437Capitals, LettersWithACapitalInTheCodePage) {
    std::string small = "abcdefghijklmnopqrstuvwxyz\x87\x81\x82\x84\x86\x91\x94\xA4";
    std::string capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x80\x9A\x90\x8E\x8F\x92\x99\xA5";
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE("character " + std::to_string(c));
        std::size_t at = small.find(static_cast<char>(c));
        auto expected = static_cast<std::uint8_t>(at == std::string::npos ? c : capital[at]);
        EXPECT_EQ(cp437_capital(static_cast<std::uint8_t>(c)), expected);
    }
}

}  // namespace
