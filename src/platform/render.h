// The renderer: turns the difference between what the terminal shows and what
// the program drew into the bytes that bring the terminal up to date. It
// writes into a caller's buffer and touches no file descriptor.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

// How cells are coloured on the terminal.
enum class ColourMode {
    ANSI16,     // SGR 30..37, 90..97 foregrounds and 40..47 backgrounds
    TRUECOLOR,  // SGR 38;2 and 48;2 with the exact VGA palette
    MONO,       // no colours: underline, bold, reverse and blank as a monochrome adapter
};

// What the terminal is known to show. Cells of `shown` are what the terminal
// displays now; `valid` false means nothing is known (after a clear or a
// resize) and the next render repaints every cell.
struct TerminalView {
    Cell shown[SCREEN_CELLS];  // cell contents the terminal displays
    bool valid;                // false: repaint everything on the next render
    bool cursorVisible;        // hardware cursor shown now
    int cursorRow;             // 1..25, where the terminal's cursor stands now; 0 unknown
    int cursorCol;             // 1..80; 0 unknown
};

// The largest output of one render: every cell with a colour change, a cursor
// move and a 3-byte glyph, plus the set-up and cursor sequences.
constexpr std::size_t RENDER_BUFFER_SIZE = SCREEN_CELLS * 64 + 256;

// Compares `drawn` with view.shown, appends to `out` the bytes that make the
// terminal show `drawn` with the cursor as asked, updates `view` to match, and
// returns the number of bytes written (at most RENDER_BUFFER_SIZE). An
// unchanged screen with the cursor unchanged gives 0 bytes.
std::size_t render_frame(TerminalView& view, const Cell* drawn, bool cursorVisible, int cursorRow,
                         int cursorCol, ColourMode mode, char* out);
