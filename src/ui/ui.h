// The text user-interface toolkit: the screen model with its colours, the
// stack of saved screens and the bank of pre-rendered screens, the status line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

// One full screen: 25 rows of 80 cells, row by row. No cursor, no colours.
struct ScreenImage {
    Cell cells[SCREEN_CELLS];
};

// Box-drawing characters of code page 437, the one set every frame and rule
// uses. SINGLE_ and DOUBLE_ say which lines are drawn double; a tee is named
// by the side its stub points to (DOUBLE_TEE_RIGHT is the left edge of a
// double frame with a double rule leaving it to the right).
constexpr char SINGLE_HORIZONTAL = '\xC4';
constexpr char SINGLE_VERTICAL = '\xB3';
constexpr char SINGLE_TOP_LEFT = '\xDA';
constexpr char SINGLE_TOP_RIGHT = '\xBF';
constexpr char SINGLE_BOTTOM_LEFT = '\xC0';
constexpr char SINGLE_BOTTOM_RIGHT = '\xD9';
constexpr char SINGLE_TEE_RIGHT = '\xC3';
constexpr char SINGLE_TEE_LEFT = '\xB4';
constexpr char SINGLE_TEE_DOWN = '\xC2';
constexpr char SINGLE_TEE_UP = '\xC1';
constexpr char DOUBLE_HORIZONTAL = '\xCD';
constexpr char DOUBLE_VERTICAL = '\xBA';
constexpr char DOUBLE_TOP_LEFT = '\xC9';
constexpr char DOUBLE_TOP_RIGHT = '\xBB';
constexpr char DOUBLE_BOTTOM_LEFT = '\xC8';
constexpr char DOUBLE_BOTTOM_RIGHT = '\xBC';
constexpr char DOUBLE_TEE_RIGHT = '\xCC';
constexpr char DOUBLE_TEE_LEFT = '\xB9';
constexpr char DOUBLE_TEE_DOWN = '\xCB';
constexpr char DOUBLE_TEE_UP = '\xCA';
// A single horizontal rule meeting double uprights.
constexpr char DOUBLE_VERTICAL_SINGLE_RIGHT = '\xC7';  // double left edge, single rule to the right
constexpr char DOUBLE_VERTICAL_SINGLE_LEFT = '\xB6';   // double right edge, single rule to the left
constexpr char DOUBLE_VERTICAL_SINGLE_CROSS = '\xD7';  // single rule crossing a double upright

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

constexpr int MACRO_COUNT = 10;     // macros on F1..F10
constexpr int MACRO_MAX_LEN = 100;  // bytes of keystrokes one macro holds

// One keyboard macro: the KeyCodes of the recorded keys, one byte for an
// ordinary key, byte 0 and the scan code for an extended key.
struct Macro {
    std::uint8_t bytes[MACRO_MAX_LEN];  // the keystrokes, bytes[0..length-1]
    std::uint8_t length;                // 0..MACRO_MAX_LEN
};

// The ten macros; entry n (index n - 1) belongs to function key Fn.
struct MacroSet {
    Macro entry[MACRO_COUNT];
};

// Recording and playback of the macros. Idle when recordingSlot and playLen
// are 0; recording and playback exclude each other.
// Invariants: 0 <= recordingSlot <= 10; 0 <= keyLength <= MACRO_MAX_LEN;
// while playing, 1 <= playPos <= playLen + 1 and playLen <= MACRO_MAX_LEN.
struct MacroRecorder {
    int recordingSlot;                      // macro being recorded, 1..10; 0 none
    std::uint8_t keyBuffer[MACRO_MAX_LEN];  // recording: keys so far; playing: the macro
    int keyLength;                          // bytes in keyBuffer
    int playPos;                            // 1-based position of the next byte to play
    int playLen;                            // length of the macro being played; 0 none
};

constexpr int MENU_ITEMS_MAX = 10;
constexpr std::uint8_t DISABLED_MARK = 254;  // in a key string: the item is disabled

// The items of the menu about to be shown, filled by the caller of DOMENU
// or DOMENULINE just before the call.
struct MenuTable {
    int count;                             // items, 2..10
    std::string itemText[MENU_ITEMS_MAX];  // item i at index i - 1, as shown (" EXIT ")
    std::string helpLine[MENU_ITEMS_MAX];  // 80 characters, shown by DOMENU on row 25
};

// Which error trap is switched on.
enum class Trap { NONE, FILES, PRINT, CALC };

// The error state shared by every disk, file, printer and arithmetic operation.
struct ErrorState {
    std::int16_t fileErrorNumber;   // last error caught by the file trap; 0 none
    std::int16_t printErrorNumber;  // last error caught by the print trap; 0 none
    std::string errorMessage;       // text of the last error of either trap
    std::int16_t calcErrorFlag;     // -1 once the calculation trap caught an error, else 0
    Trap trap;                      // the trap switched on last
};

// The shared state of the user interface, created once by start-up.
struct Ui {
    std::int16_t videoMode;  // the BIOS video mode, 7 monochrome; fixed at start-up
    ScreenStack stack;       // saved screens of the open pop-ups
    ScreenBank bank;         // the pre-rendered screens
    MacroSet macros;         // the ten keyboard macros
    MacroRecorder recorder;  // recording and playback
    bool insertMode;         // insert mode of the field editor, shared by all fields
    MenuTable menu;          // the items of the next menu
    ErrorState errors;       // the error traps
};

// Prepares a fresh Ui for the given video mode: empty stack, blank bank, no
// macros, recorder idle, insert mode off, no error.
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

// --- Keyboard and macros ------------------------------------------------------------

constexpr std::uint8_t KEY_ESC = 27;  // the Esc key, a one-byte KeyCode

// The next key, or NO_KEY. Plays back a macro key by key without waiting,
// records typed keys while a recording runs, and consumes F1..F10, Alt-D,
// Alt-T, Alt-M, Ctrl-R and Ctrl-E typed on the keyboard (returning NO_KEY).
// When no key is pending it reads the keyboard through plat_read_key, which
// waits: at most until the next clock tick when the program has read the
// clock (plat_timer, plat_monotonic, plat_now) since its previous key read, and
// until a key arrives when it has not. So a loop that polls GETKEY for a
// timed wait reads the clock between polls, or it waits for a key; a loop
// that only wants a key may poll GETKEY alone without burning the processor.
KeyCode GETKEY(Ui& ui);
// Polls GETKEY until a key arrives.
KeyCode WAITKEY(Ui& ui);
// Waits more than s seconds (at most 25) without using the processor.
void WAITSECS(double s);
void SHOWINSERT(const Ui& ui);
void HIDEINSERT(const Ui& ui);

// The texts of the system macros for a time of day.
std::string DATEMACRO(const DateTime& now);    // mm-dd-yy
std::string TIME12MACRO(const DateTime& now);  // "12:05 AM", " 1:45 PM"
std::string TIME24MACRO(const DateTime& now);  // " 9:05", "14:30"

// --- Fatal stops ----------------------------------------------------------------------

// Clears the screen, writes the message on row 1 and ends the program. Only
// for programming errors, such as a menu built wrongly.
[[noreturn]] void STOPPROGRAM(std::string_view message);

// --- Menus ------------------------------------------------------------------------------

// The boxed menu on rows 21..25 over the current screen, items from ui.menu.
// choice in: the item highlighted first; out: the chosen item, 0 for Esc.
void DOMENU(Ui& ui, int& choice, std::string_view title, std::string_view keys);
// The one-line menu on row 25; DISABLED_MARK in keys disables an item.
void DOMENULINE(Ui& ui, int& choice, std::string_view keys);

// --- Message and choice boxes ---------------------------------------------------------

// A framed message of "|"-ended lines; waits for a key in `keys` (any key when
// empty) and returns it in answer (empty when keys is empty).
void MSGBOX(Ui& ui, std::string_view text, std::string_view keys, std::string& answer);
// A framed vertical list of "|"-ended items at (row, column); see boxes.cpp.
void PICKBOX(Ui& ui, std::string_view items, std::string_view keys, std::string_view title,
             int& choice, int row, int column, int style);
// Waits for a key while blinking the cell at (row, column).
KeyCode BLINKKEY(Ui& ui, int row, int column);
// Waits for a key through GETKEY while the cell at (row, column) shows ch in
// (fg, bg) and in their inverse by turns, a third of a second each, starting
// with (fg, bg); the one blink loop of BLINKKEY and the field editor. Returns
// the key and leaves the cell and the current colours as last drawn, for the
// caller to settle.
KeyCode BLINKCELL(Ui& ui, int row, int column, char ch, int fg, int bg);

// --- The error trap ---------------------------------------------------------------------

// Arithmetic error numbers the calculation trap lets the totals survive.
constexpr int ERR_OVERFLOW = 6;
constexpr int ERR_DIVISION_BY_ZERO = 11;

// The message for a DOS error number, or the internal-error text.
const char* ERRORTEXT(int number);
// Switches the trap on and clears its number (the flag for CALC).
void TRAPON(ErrorState& errors, Trap trap);
void TRAPOFF(ErrorState& errors);
// Records a failed step's error number under the trap that is on, with its
// message; 0 records nothing. Returns the number given.
int TRAPERROR(ErrorState& errors, int number);
// Records a file step's result through TRAPERROR; true once the file trap
// holds an error, from this step or an earlier one.
bool FILESTEPFAILED(ErrorState& errors, int result);

// --- Field input ------------------------------------------------------------------------

// Edits value in place under its picture at (row, column) in colours (fg, bg)
// and returns in key the KeyCode that ended the edit. type is the field type
// letter: "I", "R", "B", "G" numeric, "D" date, others plain text. The edit
// ends on Tab, Enter, Esc or an extended key it has no use of; other control
// characters change nothing. value holds the text as typed so far whenever a
// key is awaited, so a rescue that runs from the key read finds it there. A
// picture with no position to edit only shows the value and leaves key as it
// was. A picture and value of different lengths stop the program.
void GETINPUT(Ui& ui, std::string& value, char type, std::string_view picture, int row, int column,
              int fg, int bg, KeyCode& key);
// Checks a field being left, completing decimals of "R" and "B" fields and
// checking dates of "D" fields; true when the value is acceptable.
bool CHECKFIELD(std::string& value, char type);

// --- Numbers as text ----------------------------------------------------------------------

// A whole number as the program writes it: a leading blank when it is not
// negative (" 5", "-5").
std::string NUMTEXT(long n);

// A number read from text, exactly: (negative ? -1 : 1) * digits * 10^exponent.
struct DecimalNumber {
    bool negative;
    std::string digits;  // without leading or trailing zeros; empty for 0
    long exponent;       // the power of ten of the last digit
};

// Reads a leading number the way the program reads every number typed into
// it, the same in every locale: blanks anywhere are skipped, then an optional
// sign, digits with an optional point and fraction, and an exponent introduced
// by one of exponentLetters with an optional sign and digits. Reading stops at
// the first character that cannot continue the number; a text without a digit
// before its exponent is 0. An exponent stops growing once past 100000, so no
// digit string can overflow it.
DecimalNumber read_decimal(std::string_view text, std::string_view exponentLetters);
