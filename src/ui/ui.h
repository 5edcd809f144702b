// The text user-interface toolkit: the screen model with its colours, the
// stack of saved screens and the bank of pre-rendered screens, the status line.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"

// One full screen: 25 rows of 80 cells, row by row. No cursor, no colours.
struct ScreenImage {
    Cell cells[SCREEN_CELLS];
};

constexpr int SCREEN_STACK_SLOTS = 3;
constexpr int SCREEN_BANK_SLOTS = 8;
constexpr int VIDEO_MODE_MONO = 7;

// Screens saved by pop-ups, to be restored when they close.
// Invariant: 0 <= depth <= SCREEN_STACK_SLOTS; slots 1..depth hold saved screens.
struct ScreenStack {
    ScreenImage slot[SCREEN_STACK_SLOTS];  // slot n at index n - 1
    int depth;                             // saved screens, 0..3
};

// Screens rendered once at start-up from the screen data: 1 main banner,
// 2 record form, 3..7 help pages, 8 information page. Never changed after.
struct ScreenBank {
    ScreenImage slot[SCREEN_BANK_SLOTS];  // slot n at index n - 1
};

// ScreenBank slot numbers.
constexpr int BANK_MAIN_BANNER = 1;
constexpr int BANK_RECORD_FORM = 2;
constexpr int BANK_FIRST_HELP = 3;
constexpr int BANK_LAST_HELP = 7;
constexpr int BANK_INFO_PAGE = 8;

// The shared state of the user interface, created once by start-up.
struct Ui {
    std::int16_t videoMode;  // the BIOS video mode, 7 monochrome; fixed at start-up
    ScreenStack stack;       // saved screens of the open pop-ups
    ScreenBank bank;         // the pre-rendered screens
};

// Prepares a fresh Ui for the given video mode: empty stack, blank bank.
void INITUI(Ui& ui, int videoMode);

bool ISMONO(const Ui& ui);
// Sets the current colours to (fg, bg), or to the monochrome pair for bg.
void SETCOLOR(const Ui& ui, int fg, int bg);
// Sets the current colours to the inverse of (fg, bg), or its monochrome form.
void SETCOLORINV(const Ui& ui, int fg, int bg);
// Writes text at the current position in the current colours.
void PRINTAT(int row, int col, std::string_view text);
// Writes text on row 25 in yellow and blanks the rest of the row; a text of
// more than 80 characters writes nothing.
void SHOWSTATUS(std::string_view text);
void CLEARSTATUS();
void SAVESCREEN(Ui& ui);
void RESTSCREEN(Ui& ui);
// Renders the screen data into the bank, in colour or monochrome by videoMode.
void BUILDSCREENS(Ui& ui);
void SHOWSCREEN(const Ui& ui, int n);
void SCROLLUP(int top, int left, int bottom, int right);
void SCROLLDOWN(int top, int left, int bottom, int right);
