// The notice shown in place of the screen while the terminal is smaller than
// the PC screen, the keys that leave from it, and the request that asks a
// terminal to grow. Pure: the terminal platform writes the bytes, the
// headless one shows the same notice to the tests.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

// One line of the notice and where it stands on the terminal.
struct NoticeLine {
    int row;           // 1-based terminal row
    int col;           // 1-based terminal column of its first character
    std::string text;  // ASCII, at most the terminal's width
};

// What the notice says on a terminal of cols x rows: how to go on, and
// either how to quit or, with work unsaved, that the work is kept.
std::string size_notice_text(int cols, int rows, bool unsaved);

// The notice wrapped at blanks to the terminal's width (a word longer than
// that is cut), each line centred, the block centred from top to bottom;
// lines below the last row are left out. Empty when cols or rows < 1.
std::vector<NoticeLine> size_notice_layout(int cols, int rows, bool unsaved);

// The bytes that show the notice: default colours, the terminal cleared,
// each line at its place.
std::string size_notice_bytes(int cols, int rows, bool unsaved);

// The request that asks a terminal of cols x rows to grow to at least
// SCREEN_COLS x SCREEN_ROWS without shrinking either side.
std::string size_grow_request(int cols, int rows);

// Whether a key typed on the notice asks to quit: Q in either case, or Esc.
bool size_notice_quits(KeyCode key);
