// Code page 437 inside the platform: the reverse lookup and the UTF-8 decoder
// the renderers and the key decoder share. The conversions the program uses
// are declared in platform.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/platform.h"

// The code-page-437 character of a Unicode code point, or -1 when the code
// page has none. Blank is 32; code points of control characters map to themselves.
int cp437_from_unicode(std::uint32_t codePoint);

// What the bytes at the start of some text hold: one whole UTF-8 character,
// the start of one that is still well-formed but cut short, or bytes that are
// not UTF-8 (overlong forms, surrogates, values past U+10FFFF included).
enum class Utf8Status { CHARACTER, CUT, INVALID };

struct Utf8Char {
    Utf8Status status;
    std::uint32_t codePoint;  // the character, when status is CHARACTER
    std::size_t length;       // bytes taken: the character, the cut start, or the bad
                              // start up to (not including) the byte that broke it
};

// Decodes the first character of text, which must not be empty.
Utf8Char utf8_first(std::string_view text);
