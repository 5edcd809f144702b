// The PC text screen's cells and the screen layer's operations on them.
#include "platform/cells.h"

#include <algorithm>

// Row-major index from 1-based coordinates, so (2, 1) gives 80; callers must pass positions
// already on the screen.
static int cell_index(int row, int col) { return (row - 1) * SCREEN_COLS + (col - 1); }

void cells_reset(CellScreen& s) {
    // The colours are set before clearing because cells_cls fills with the current attribute.
    s.attr = 0x07;
    cells_cls(s);
    s.cursorVisible = false;
}

// A foreground of 16..31 is the colour fg - 16 blinking, as BASIC's COLOR has it.
std::uint8_t cells_attr_of(int fg, int bg) {
    // Background is masked to 0..7, so bit 7 comes only from blink: fg 20, bg 1 gives 4 + 16 +
    // 0x80 = 0x94.
    int blink = (fg & 16) ? 0x80 : 0;
    return static_cast<std::uint8_t>((fg & 15) + 16 * (bg & 7) + blink);
}

void cells_locate(CellScreen& s, int row, int col) {
    // Out-of-range positions are pulled to the nearest edge, so (30, 0) becomes (25, 1); this also
    // leaves the past-the-end state.
    s.row = std::clamp(row, 1, SCREEN_ROWS);
    s.col = std::clamp(col, 1, SCREEN_COLS);
}

void cells_print(CellScreen& s, std::string_view text) {
    for (unsigned char ch : text) {
        if (s.row > SCREEN_ROWS) return;  // past the last cell: the screen never scrolls
        s.cells[cell_index(s.row, s.col)] = Cell{ch, s.attr};
        if (++s.col > SCREEN_COLS) {
            s.col = 1;
            ++s.row;
        }
    }
}

void cells_cls(CellScreen& s) {
    std::fill(std::begin(s.cells), std::end(s.cells), Cell{' ', s.attr});
    s.row = 1;
    s.col = 1;
}

void cells_scroll(CellScreen& s, int top, int left, int bottom, int right, std::uint8_t fillAttr,
                  bool up) {
    top = std::clamp(top, 1, SCREEN_ROWS);
    bottom = std::clamp(bottom, 1, SCREEN_ROWS);
    left = std::clamp(left, 1, SCREEN_COLS);
    right = std::clamp(right, 1, SCREEN_COLS);
    if (top > bottom || left > right) return;
    int width = right - left + 1;
    if (up) {
        // Scrolling up copies top-down and scrolling down bottom-up, so no row is overwritten
        // before it is read.
        for (int r = top; r < bottom; ++r)
            std::copy_n(&s.cells[cell_index(r + 1, left)], width, &s.cells[cell_index(r, left)]);
        std::fill_n(&s.cells[cell_index(bottom, left)], width, Cell{' ', fillAttr});
    } else {
        for (int r = bottom; r > top; --r)
            std::copy_n(&s.cells[cell_index(r - 1, left)], width, &s.cells[cell_index(r, left)]);
        std::fill_n(&s.cells[cell_index(top, left)], width, Cell{' ', fillAttr});
    }
}

Cell cells_at(const CellScreen& s, int row, int col) {
    // Off-screen reads give a blank in white on black.
    if (row < 1 || row > SCREEN_ROWS || col < 1 || col > SCREEN_COLS) return Cell{' ', 0x07};
    return s.cells[cell_index(row, col)];
}
