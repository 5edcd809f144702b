// A PC text screen as an SVG picture, for the README: 80 x 25 cells of
// 9 x 17 pixels in the 16 PC colours, with the glyphs of code page 437 as
// text in a monospace font.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

constexpr int SVG_CELL_WIDTH = 9;    // pixels
constexpr int SVG_CELL_HEIGHT = 17;  // pixels

// The SVG of the SCREEN_CELLS cells, row by row: one rectangle per run of
// equal background that is not black, one line of text per run of equal
// attribute that holds more than blanks, stretched to its cells. The blink
// bit is ignored. The same cells always give the same bytes.
std::string screen_svg(const Cell* cells, std::string_view title);
