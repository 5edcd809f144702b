// Code page 437, the PC's character set, and Unicode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The UTF-8 bytes of the glyph of character c (1 to 3 bytes, NUL-terminated).
// Character 0 is a blank; 1..31 and 127 are the PC's picture glyphs.
const char* cp437_to_utf8(std::uint8_t c);

// The code-page-437 character of a Unicode code point, or -1 when the code
// page has none. Blank is 32; code points of control characters map to themselves.
int cp437_from_unicode(std::uint32_t codePoint);

// Converts UTF-8 text to code page 437; a character the code page lacks, or
// bytes that are not UTF-8, become '?', counted in *replaced when given. Used
// to turn the program's readable built-in texts into cells, and imported text.
std::string cp437_from_utf8(std::string_view utf8, int* replaced = nullptr);

// Converts code-page-437 bytes to UTF-8 text.
std::string cp437_string_to_utf8(std::string_view cp437);

// The byte position of the first bytes in text that are not well-formed
// UTF-8, or text.size() when all of it is.
std::size_t utf8_invalid_at(std::string_view text);

// The capital of a letter in code page 437: a..z, and the small letters of the
// upper half whose capital the code page holds (ç ü é ä å æ ö ñ). Any other
// character, a small letter without a capital here (á, ß, ÿ ...) included,
// comes back as it is.
std::uint8_t cp437_capital(std::uint8_t c);
