// The PC text screen as the program draws it: 2000 cells, the current
// position and colours, and the hardware cursor. Both platforms keep one and
// carry out the screen layer's calls on it; the terminal then shows it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"

// Invariant: 1 <= row <= 25 and 1 <= col <= 80, except that after the last
// cell of row 25 is written the position is "past the end" (row 26, col 1)
// and nothing more is shown until the program moves it.
struct CellScreen {
    Cell cells[SCREEN_CELLS];  // row by row, (row, col) at (row - 1) * 80 + col - 1
    int row;                   // current position, 1..25 (26 past the end)
    int col;                   // 1..80
    std::uint8_t attr;         // current colours, foreground + 16 * background, bit 7 blink
    bool cursorVisible;        // hardware cursor shown at the current position
};

// White on black, blank, position (1, 1), cursor hidden.
void cells_reset(CellScreen& s);
std::uint8_t cells_attr_of(int fg, int bg);
void cells_locate(CellScreen& s, int row, int col);
void cells_print(CellScreen& s, std::string_view text);
void cells_cls(CellScreen& s);
void cells_scroll(CellScreen& s, int top, int left, int bottom, int right, std::uint8_t fillAttr,
                  bool up);
Cell cells_at(const CellScreen& s, int row, int col);  // a blank for positions off the screen

// The screen the linked implementation draws on, defined by each of them
// (terminal, headless); the screen layer (screen_layer.cpp) works on it.
CellScreen& platform_screen();
