// Small helpers the headless tests share for reading and preparing the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "ui/ui.h"

// The attribute byte of a foreground and background colour.
constexpr std::uint8_t attr(int fg, int bg) { return static_cast<std::uint8_t>(fg + 16 * bg); }

// A UTF-8 text repeated n times.
inline std::string rep(const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

// Every cell of the screen, row after row.
inline std::vector<Cell> whole_screen() {
    std::vector<Cell> cells(SCREEN_CELLS);
    plat_read_screen(cells.data());
    return cells;
}

// Both screens hold the same character and attribute in every cell.
inline bool same_screen(const std::vector<Cell>& a, const std::vector<Cell>& b) {
    for (int i = 0; i < SCREEN_CELLS; ++i)
        if (a[i].ch != b[i].ch || a[i].attr != b[i].attr) return false;
    return true;
}

// Dots everywhere in grey on `background`, so that what a screen leaves alone shows.
inline void draw_dots(int background = 0) {
    plat_set_color(7, background);
    for (int row = 1; row <= SCREEN_ROWS; ++row) PRINTAT(row, 1, std::string(SCREEN_COLS, '.'));
}
