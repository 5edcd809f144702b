// The one way from korvel to the operating system: the PC text screen, the
// keyboard, the clock, the speaker and the few DOS and BIOS facts the program
// asks for. Two implementations sit behind these free functions, chosen by
// what is linked: the terminal one (terminal*.cpp) and the headless one used
// by the tests (headless.cpp).
//
// Divided into: cells and keys, life of the platform, the screen layer, the
// keyboard, the clock and the speaker, DOS and BIOS services.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// --- Cells and keys -------------------------------------------------------

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLS = 80;
constexpr int SCREEN_CELLS = SCREEN_ROWS * SCREEN_COLS;

// One character cell of the PC text screen.
struct Cell {
    std::uint8_t ch;    // code-page-437 character
    std::uint8_t attr;  // foreground + 16 * background, bit 7 blink
};

// A key as the PC keyboard BIOS delivers it: nothing, one character code, or
// byte 0 followed by the scan code of an extended key.
struct KeyCode {
    std::uint8_t len;      // 0 no key, 1 ordinary key, 2 extended key
    std::uint8_t code[2];  // code[0] the character (0 for extended), code[1] the scan code
};

constexpr KeyCode NO_KEY = {0, {0, 0}};
constexpr KeyCode plain_key(std::uint8_t ch) {
    return KeyCode{1, {ch, 0}};
}
constexpr KeyCode extended_key(std::uint8_t scan) {
    return KeyCode{2, {0, scan}};
}
constexpr bool same_key(KeyCode a, KeyCode b) {
    return a.len == b.len && (a.len < 1 || a.code[0] == b.code[0]) &&
           (a.len < 2 || a.code[1] == b.code[1]);
}

// Scan codes of the extended keys the program knows by name.
constexpr std::uint8_t SCAN_F1 = 59;  // F1..F10 are 59..68
constexpr std::uint8_t SCAN_F10 = 68;
constexpr std::uint8_t SCAN_F11 = 133;
constexpr std::uint8_t SCAN_F12 = 134;
constexpr std::uint8_t SCAN_HOME = 71;
constexpr std::uint8_t SCAN_UP = 72;
constexpr std::uint8_t SCAN_PGUP = 73;
constexpr std::uint8_t SCAN_LEFT = 75;
constexpr std::uint8_t SCAN_RIGHT = 77;
constexpr std::uint8_t SCAN_END = 79;
constexpr std::uint8_t SCAN_DOWN = 80;
constexpr std::uint8_t SCAN_PGDN = 81;
constexpr std::uint8_t SCAN_INS = 82;
constexpr std::uint8_t SCAN_DEL = 83;
constexpr std::uint8_t SCAN_SHIFT_TAB = 15;
constexpr std::uint8_t SCAN_CTRL_LEFT = 115;
constexpr std::uint8_t SCAN_CTRL_RIGHT = 116;
constexpr std::uint8_t SCAN_CTRL_END = 117;
constexpr std::uint8_t SCAN_CTRL_PGDN = 118;
constexpr std::uint8_t SCAN_CTRL_HOME = 119;
constexpr std::uint8_t SCAN_CTRL_PGUP = 132;
constexpr std::uint8_t SCAN_ALT_D = 32;
constexpr std::uint8_t SCAN_ALT_M = 50;
constexpr std::uint8_t SCAN_ALT_P = 25;
constexpr std::uint8_t SCAN_ALT_T = 20;

// The PC scan code of Alt with a letter ('a'..'z' or 'A'..'Z'); 0 for others.
std::uint8_t alt_scan_code(char letter);

// --- Life of the platform --------------------------------------------------

// Takes over the display and the keyboard. Returns 0, or 1 with one line
// written to stderr when the program cannot run here (no terminal).
int plat_open();

// Gives the display and keyboard back as they were and writes the text left on
// the screen (the closing notice or a stop message) where the user sees it.
void plat_close();

// --- The screen layer --------------------------------------------------------
// Rows 1..25, columns 1..80. The current position and colours belong to the
// screen, as on the PC; writing never scrolls.

void plat_set_color(int fg, int bg);  // fg 0..15, or 16..31 for fg - 16 blinking; bg 0..7
void plat_set_attr(std::uint8_t attr);
std::uint8_t plat_attr();            // the current attribute
void plat_locate(int row, int col);  // out-of-range values are clamped
int plat_row();
int plat_col();
// Writes the bytes at the current position and advances; past column 80 the
// next row follows; past the last cell of row 25 the rest is not shown.
void plat_print(std::string_view text);
std::uint8_t plat_cell_char(int row, int col);
std::uint8_t plat_cell_attr(int row, int col);
void plat_cls();  // blanks in the current colours, position (1, 1)
// Scrolls the rectangle (1-based, inclusive) by one line, up or down, filling
// the freed line with blanks in fillAttr.
void plat_scroll(int top, int left, int bottom, int right, std::uint8_t fillAttr, bool up);
void plat_read_screen(Cell* out);        // copies all SCREEN_CELLS cells out
void plat_write_screen(const Cell* in);  // copies all SCREEN_CELLS cells in
void plat_show_cursor(bool visible);     // the hardware cursor, at the current position
void plat_flush();                       // brings the display up to date with the cells

// --- The keyboard --------------------------------------------------------------

// The next key, or NO_KEY. When no key is waiting the display is brought up to
// date and the call waits: until a key arrives when the clock was not read
// since the previous call, otherwise at most until the next clock tick.
KeyCode plat_read_key();

// --- The clock and the speaker --------------------------------------------------

constexpr double TICKS_PER_SECOND = 1193180.0 / 65536.0;  // the PC timer, about 18.2

struct DateTime {
    int year;    // four digits
    int month;   // 1..12
    int day;     // 1..31
    int hour;    // 0..23
    int minute;  // 0..59
    int second;  // 0..59
};

double plat_timer();              // seconds since midnight, at clock-tick resolution
double plat_monotonic();          // seconds since an arbitrary start, never going back
DateTime plat_now();              // local date and time
void plat_sleep(double seconds);  // brings the display up to date, then sleeps
void plat_beep();

// --- DOS and BIOS services -------------------------------------------------------

std::uint16_t plat_equipment_word();  // INT 11h
int plat_memory_kb();                 // INT 12h
void plat_dos_version(int& major, int& minor);
std::uint8_t plat_video_mode_byte();  // 0040:0049; 7 on a monochrome display
int plat_current_drive();             // 0 = A:
void plat_select_drive(int drive);    // becomes current only if the drive exists
