// The menus and the fatal stop: where the bar, the title and the frame go,
// the colours in colour and on a monochrome display, the keys of both forms,
// the disabled items of the one-line menu and the stops for menus built wrongly.
//
// A menu caught while it waits (the key script runs out) still shows itself,
// so the tests read its screen that way; a menu that returned has restored
// what it covered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "tests/screen_helpers.h"
#include "ui/ui.h"

namespace {

struct Item {
    const char* text;
    const char* help;
};

const std::vector<Item> MAIN_MENU = {
    {" CREATE ", "CREATE NEW FILE."},
    {" OPEN ", "OPEN (LOAD) AN EXISTING FILE."},
    {" MACROS ", "LOAD & SAVE MACRO FILES."},
    {" HELP ", "DISPLAY HELP SCREENS."},
    {" AD ", "IMPORTANT INFORMATION ABOUT THIS PROGRAM."},
    {" EQUIPMENT ", "DISPLAY THE HARDWARE YOUR COMPUTER IS EQUIPPED WITH."},
    {" OPTIONS ", "DISPLAY LIST OF PROGRAM START-UP OPTIONS."},
    {" EXIT ", "EXIT PROGRAM"},
};
const char* const MAIN_KEYS = "COMHAEPX";

const std::vector<Item> MACRO_MENU = {
    {" SAVE MACRO FILE ", "SAVE ACTIVE MACROS TO DISK FILE."},
    {" LOAD MACRO FILE ", "LOAD MACROS FROM DISK FILE."},
    {" CLEAR ALL MACROS ", "CLEARS ALL EXISTING MACROS"},
    {" EXIT ", "RETURN TO MAIN MENU."},
};

const std::vector<Item> FOUR_ITEMS = {{" ONE ", ""}, {" TWO ", ""}, {" CALC ", ""}, {" EXIT ", ""}};
// Key strings of FOUR_ITEMS with disabled marks.
const char* const FIRST_TWO_OFF =
    "\xFE\xFE"
    "CX";
const char* const SECOND_OFF =
    "O\xFE"
    "CX";

std::string padded(std::string text) {
    text.resize(SCREEN_COLS, ' ');
    return text;
}

// The column of the first cell of `row` whose attribute is not `background`; 0 if none.
int first_column_not(int row, std::uint8_t background) {
    std::vector<std::uint8_t> attrs = headless_row_attrs(row);
    for (int col = 1; col <= SCREEN_COLS; ++col)
        if (attrs[col - 1] != background) return col;
    return 0;
}

// A screen whose every cell differs from its neighbours, to see what a menu leaves.
void draw_pattern() {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        plat_set_color(row % 16, row % 8);
        std::string text;
        for (int col = 1; col <= SCREEN_COLS; ++col)
            text += static_cast<char>('!' + (row + col) % 90);
        PRINTAT(row, 1, text);
    }
}

}  // namespace

class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        ui = std::make_unique<Ui>();
        INITUI(*ui, 3);
    }
    void fill(const std::vector<Item>& items) {
        ui->menu.count = static_cast<int>(items.size());
        for (std::size_t i = 0; i < items.size() && i < MENU_ITEMS_MAX; ++i) {
            ui->menu.itemText[i] = items[i].text;
            ui->menu.helpLine[i] = padded(items[i].help);
        }
    }
    // Items of the given lengths, named by letters: " A", "BBB" ...
    void fill_lengths(const std::vector<int>& lengths) {
        ui->menu.count = static_cast<int>(lengths.size());
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            ui->menu.itemText[i] =
                std::string(static_cast<std::size_t>(lengths[i]), static_cast<char>('A' + i));
            ui->menu.helpLine[i] = padded("");
        }
    }
    std::unique_ptr<Ui> ui;
};

class MenuLine : public Menu {};
class Stop : public Menu {};

// --- Placing the bar and the box ------------------------------------------------------

struct IndentCase {
    const char* name;
    std::vector<int> lengths;  // item text lengths
    int firstColumn;           // where the bar starts
};

// The bar starts at column (78 - bar width) / 2 + 2, the half rounded to the
// even neighbour, in both forms; the bar width counts one blank between items.
TEST_F(Menu, BarStartsAtTheRoundedIndent) {
    const IndentCase cases[] = {
        {"main menu: 65 wide, 6.5 -> 6", {8, 6, 8, 6, 4, 11, 9, 6}, 8},
        {"macro menu: 61 wide, 8.5 -> 8", {17, 17, 18, 6}, 10},
        {"7 wide, 35.5 -> 36", {3, 3}, 38},
        {"78 wide, no indent", {38, 39}, 2},
        {"77 wide, 0.5 -> 0", {38, 38}, 2},
        {"76 wide, 1", {37, 38}, 3},
        {"75 wide, 1.5 -> 2", {37, 37}, 4},
        {"73 wide, 2.5 -> 2", {36, 36}, 4},
    };
    for (const IndentCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string keys;
        for (std::size_t i = 0; i < c.lengths.size(); ++i) keys += static_cast<char>('A' + i);

        headless_reset();
        fill_lengths(c.lengths);
        int choice = 1;
        EXPECT_THROW(DOMENU(*ui, choice, "T", keys), HeadlessScriptEnded);
        EXPECT_EQ(first_column_not(23, attr(14, 0)), c.firstColumn);

        headless_reset();
        EXPECT_THROW(DOMENULINE(*ui, choice, keys), HeadlessScriptEnded);
        EXPECT_EQ(first_column_not(25, attr(7, 0)), c.firstColumn);
    }
}

struct TitleCase {
    const char* title;
    int firstColumn;  // of the title on row 21
};

// The title is centred on row 21 after (80 - length) / 2 blanks, the half
// rounded to the even neighbour.
TEST_F(Menu, TitleCentredOnRow21) {
    const TitleCase cases[] = {
        {"MAIN MENU", 37},   // 35.5 -> 36 blanks
        {"MACRO MENU", 36},  // 35 blanks
        {"YN?", 39},         // 38.5 -> 38
        {"EXIT?", 39},       // 37.5 -> 38
        {"", 0},
    };
    fill(MAIN_MENU);
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.title);
        headless_reset();
        int choice = 5;
        EXPECT_THROW(DOMENU(*ui, choice, c.title, MAIN_KEYS), HeadlessScriptEnded);
        std::string title = c.title;
        std::string expected = c.firstColumn == 0
                                   ? std::string(80, ' ')
                                   : padded(std::string(c.firstColumn - 1, ' ') + title);
        EXPECT_EQ(headless_row_bytes(21), expected);
        EXPECT_EQ(headless_row_attrs(21), std::vector<std::uint8_t>(80, attr(14, 0)));
    }
}

// The main menu as drawn: title, double frame on rows 22 and 24 around the bar
// on row 23, and the help line of the highlighted item on row 25 in bright white.
TEST_F(Menu, MainMenuScreen) {
    fill(MAIN_MENU);
    int choice = 5;
    EXPECT_THROW(DOMENU(*ui, choice, "MAIN MENU", MAIN_KEYS), HeadlessScriptEnded);
    EXPECT_EQ(headless_row_text(21), padded(std::string(36, ' ') + "MAIN MENU"));
    EXPECT_EQ(headless_row_bytes(22), '\xC9' + std::string(78, '\xCD') + '\xBB');
    EXPECT_EQ(headless_row_text(23),
              "║       CREATE   OPEN   MACROS   HELP   AD   EQUIPMENT   OPTIONS   EXIT        ║");
    EXPECT_EQ(headless_row_bytes(24), '\xC8' + std::string(78, '\xCD') + '\xBC');
    EXPECT_EQ(headless_row_text(25), padded("IMPORTANT INFORMATION ABOUT THIS PROGRAM."));
    EXPECT_EQ(headless_row_attrs(25), std::vector<std::uint8_t>(80, attr(15, 0)));
    EXPECT_EQ(headless_row_attrs(22), std::vector<std::uint8_t>(80, attr(14, 0)));
}

// --- Colours ----------------------------------------------------------------------------

struct ColourCase {
    const char* name;
    bool boxed;  // DOMENU, else DOMENULINE
    bool mono;
    const char* keys;
    std::uint8_t highlighted, item, fastKey, disabled;
};

// Codes of the main menu bar (choice 5) from its first column: h highlighted,
// i item, f fast key, s the blank between items, d disabled. The P of OPTIONS
// is its fast key, not the O.
constexpr const char* MAIN_BAR_CODES =
    "ifiiiiii"
    "s"
    "ifiiii"
    "s"
    "ifiiiiii"
    "s"
    "ifiiii"
    "s"
    "hhhh"
    "s"
    "ifiiiiiiiii"
    "s"
    "iifiiiiii"
    "s"
    "iifiii";
// The same with MACROS disabled.
constexpr const char* LINE_BAR_CODES =
    "ifiiiiii"
    "s"
    "ifiiii"
    "s"
    "dddddddd"
    "s"
    "ifiiii"
    "s"
    "hhhh"
    "s"
    "ifiiiiiiiii"
    "s"
    "iifiiiiii"
    "s"
    "iifiii";

// Each form draws with its own fixed colour pairs, in colour and on a
// monochrome display, set without the monochrome mapping.
TEST_F(Menu, ColoursOfBothForms) {
    const ColourCase cases[] = {
        {"boxed colour", true, false, MAIN_KEYS, attr(15, 4), attr(1, 7), attr(4, 7), 0},
        {"boxed mono", true, true, MAIN_KEYS, attr(0, 7), attr(7, 0), attr(9, 0), 0},
        {"line colour", false, false, "CO\xFEHAEPX", attr(15, 4), attr(1, 7), attr(4, 7),
         attr(2, 0)},
        {"line mono", false, true, "CO\xFEHAEPX", attr(0, 7), attr(10, 0), attr(9, 0), attr(7, 0)},
    };
    fill(MAIN_MENU);
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        headless_reset();
        ui->videoMode = c.mono ? VIDEO_MODE_MONO : 3;
        int choice = 5;
        int row = c.boxed ? 23 : 25;
        if (c.boxed)
            EXPECT_THROW(DOMENU(*ui, choice, "MAIN MENU", c.keys), HeadlessScriptEnded);
        else
            EXPECT_THROW(DOMENULINE(*ui, choice, c.keys), HeadlessScriptEnded);

        std::string codes = c.boxed ? MAIN_BAR_CODES : LINE_BAR_CODES;
        std::vector<std::uint8_t> attrs = headless_row_attrs(row);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "column " << 8 + i);
            std::uint8_t expected = codes[i] == 'h'   ? c.highlighted
                                    : codes[i] == 'i' ? c.item
                                    : codes[i] == 'f' ? c.fastKey
                                    : codes[i] == 'd' ? c.disabled
                                                      : attr(14, 0);
            EXPECT_EQ(attrs[7 + i], expected);
        }
    }
}

// The P of " OPTIONS " (key P) stands out, its O does not.
TEST_F(Menu, FastKeyIsTheKeysFirstOccurrence) {
    fill(MAIN_MENU);
    int choice = 5;
    EXPECT_THROW(DOMENU(*ui, choice, "MAIN MENU", MAIN_KEYS), HeadlessScriptEnded);
    EXPECT_EQ(headless_row_bytes(23).substr(57, 2), "OP");
    EXPECT_EQ(headless_row_attrs(23)[57], attr(1, 7));  // column 58: O
    EXPECT_EQ(headless_row_attrs(23)[58], attr(4, 7));  // column 59: P
}

// --- Keys -------------------------------------------------------------------------------

struct KeyCase {
    int entry;           // choice on entry
    const char* script;  // keys typed
    int expected;        // choice on return
};

// Arrows move without wrapping, Enter takes the highlighted item, Esc gives 0,
// a fast key in either case picks its item at once; other keys are ignored
// silently; a choice out of range starts on the first item.
TEST_F(Menu, KeysOfTheBoxedMenu) {
    const KeyCase cases[] = {
        {5, "c", 1},
        {5, "C", 1},
        {5, "p", 7},
        {1, "x", 8},
        {5, "{Enter}", 5},
        {5, "{Right}{Right}{Enter}", 7},
        {5, "{Left}{Enter}", 4},
        {1, "{Left}{Enter}", 1},
        {8, "{Right}{Enter}", 8},
        {5, "{Esc}", 0},
        {5, "q{Down}{Up}{Home}1\xFE{Enter}", 5},
        {0, "{Enter}", 1},
        {11, "{Enter}", 1},
        {-3, "{Enter}", 1},
    };
    fill(MAIN_MENU);
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "entry " << c.entry << ", keys " << c.script);
        headless_reset();
        headless_keys(c.script);
        int choice = c.entry;
        DOMENU(*ui, choice, "MAIN MENU", MAIN_KEYS);
        EXPECT_EQ(choice, c.expected);
        EXPECT_EQ(headless_keys_left(), 0);
        EXPECT_EQ(headless_beeps(), 0);
        EXPECT_EQ(ui->stack.depth, 0);
    }
}

// Whatever ends it, the boxed menu puts back exactly the screen it covered.
TEST_F(Menu, RestoresTheScreenExactly) {
    fill(MACRO_MENU);
    for (const char* script : {"{Right}{Esc}", "{Enter}", "l"}) {
        SCOPED_TRACE(script);
        headless_reset();
        draw_pattern();
        std::vector<Cell> before = whole_screen();
        headless_keys(script);
        int choice = 1;
        DOMENU(*ui, choice, "MACRO MENU", "SLCX");
        EXPECT_TRUE(same_screen(whole_screen(), before));
        EXPECT_EQ(ui->stack.depth, 0);
    }
}

// The highlight follows the arrows, and the help line follows the highlight.
TEST_F(Menu, HelpLineFollowsTheHighlight) {
    fill(MACRO_MENU);
    headless_keys("{Right}{Right}");
    int choice = 1;
    EXPECT_THROW(DOMENU(*ui, choice, "MACRO MENU", "SLCX"), HeadlessScriptEnded);
    EXPECT_EQ(headless_row_text(25), padded("CLEARS ALL EXISTING MACROS"));
    // " CLEAR ALL MACROS " starts at column 10 + 17 + 1 + 17 + 1 = 46.
    EXPECT_EQ(headless_row_attrs(23)[45], attr(15, 4));
    EXPECT_EQ(headless_row_attrs(23)[9], attr(1, 7));
}

// Disabled items are skipped by the arrows, cannot be picked (typing the mark
// itself picks nothing), and an entry choice on one moves to the first enabled
// item; with every item disabled nothing is highlighted and Enter gives 0.
TEST_F(MenuLine, KeysAndDisabledItems) {
    struct LineCase {
        const char* keys;
        KeyCase run;
    };
    const LineCase cases[] = {
        {FIRST_TWO_OFF, {1, "{Enter}", 3}},
        {FIRST_TWO_OFF, {1, "{Left}{Enter}", 3}},
        {FIRST_TWO_OFF, {1, "{Right}{Enter}", 4}},
        {FIRST_TWO_OFF, {4, "{Right}{Enter}", 4}},
        {FIRST_TWO_OFF, {3, "\xFE{Enter}", 3}},
        {FIRST_TWO_OFF, {0, "{Enter}", 3}},
        {FIRST_TWO_OFF, {11, "{Enter}", 3}},
        {FIRST_TWO_OFF, {3, "x", 4}},
        {FIRST_TWO_OFF, {3, "{Esc}", 0}},
        {SECOND_OFF, {3, "{Left}{Enter}", 1}},
        {SECOND_OFF, {1, "{Right}{Enter}", 3}},
        {SECOND_OFF, {2, "{Enter}", 1}},
        {"OTCX", {1, "t", 2}},
        {"OTCX", {2, "q{Up}{Enter}", 2}},
        {"\xFE\xFE\xFE\xFE", {1, "{Left}{Right}{Enter}", 0}},
    };
    fill(FOUR_ITEMS);
    for (const LineCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "keys " << c.keys << ", entry " << c.run.entry
                                          << ", typed " << c.run.script);
        headless_reset();
        headless_keys(c.run.script);
        int choice = c.run.entry;
        DOMENULINE(*ui, choice, c.keys);
        EXPECT_EQ(choice, c.run.expected);
        EXPECT_EQ(headless_keys_left(), 0);
        EXPECT_EQ(headless_beeps(), 0);
    }
}

// Asked for item 1 with items 1 and 2 disabled, the bar opens on item 3.
TEST_F(MenuLine, OpensOnTheFirstEnabledItem) {
    fill(FOUR_ITEMS);
    int choice = 1;
    EXPECT_THROW(DOMENULINE(*ui, choice, FIRST_TWO_OFF), HeadlessScriptEnded);
    // " ONE " " TWO " " CALC " " EXIT ": 25 wide, indent 26.5 -> 26, from column 28.
    EXPECT_EQ(headless_row_text(25), padded(std::string(27, ' ') + " ONE   TWO   CALC   EXIT "));
    std::vector<std::uint8_t> attrs = headless_row_attrs(25);
    EXPECT_EQ(attrs[27], attr(2, 0));   // ONE, disabled
    EXPECT_EQ(attrs[33], attr(2, 0));   // TWO, disabled
    EXPECT_EQ(attrs[39], attr(15, 4));  // CALC, highlighted
    EXPECT_EQ(attrs[47], attr(1, 7));   // the E of EXIT
    EXPECT_EQ(attrs[48], attr(4, 7));   // its fast key X
}

// Row 25 is blanked in white on black when the menu opens and when it returns.
TEST_F(MenuLine, BlanksTheStatusLine) {
    fill(FOUR_ITEMS);
    SHOWSTATUS(std::string(80, '#'));
    int choice = 1;
    EXPECT_THROW(DOMENULINE(*ui, choice, "OTCX"), HeadlessScriptEnded);
    EXPECT_EQ(headless_row_text(25), padded(std::string(27, ' ') + " ONE   TWO   CALC   EXIT "));
    EXPECT_EQ(headless_row_attrs(25)[0], attr(7, 0));
    EXPECT_EQ(headless_row_attrs(25)[79], attr(7, 0));

    headless_keys("e");  // no such key; the menu goes on
    headless_keys("x");
    DOMENULINE(*ui, choice, "OTCX");
    EXPECT_EQ(choice, 4);
    EXPECT_EQ(headless_row_text(25), std::string(80, ' '));
    EXPECT_EQ(headless_row_attrs(25), std::vector<std::uint8_t>(80, attr(7, 0)));
}

// --- Stops ------------------------------------------------------------------------------

// The stop clears the screen in white on black, leaves its message on row 1
// and ends the program with status 1.
TEST_F(Stop, ClearsTheScreenAndEnds) {
    draw_pattern();
    try {
        STOPPROGRAM("ERROR IN GETINPUT: BAD PICTURE VALUE");
        FAIL() << "STOPPROGRAM returned";
    } catch (const HeadlessExit& stop) {
        EXPECT_EQ(stop.status, 1);
    }
    EXPECT_TRUE(headless_closed());
    EXPECT_EQ(headless_row_text(1), padded("ERROR IN GETINPUT: BAD PICTURE VALUE"));
    EXPECT_EQ(headless_row_attrs(1), std::vector<std::uint8_t>(80, attr(7, 0)));
    for (int row = 2; row <= SCREEN_ROWS; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(headless_row_text(row), std::string(80, ' '));
        EXPECT_EQ(headless_row_attrs(row), std::vector<std::uint8_t>(80, attr(7, 0)));
    }
}

struct StopCase {
    const char* name;
    std::vector<int> lengths;  // item text lengths
    const char* keys;
    const char* message;
};

// A menu built wrongly stops the program before drawing or reading a key:
// fewer than 2 or more than 10 items, a key string not one key per item, a
// bar wider than 78.
TEST_F(Stop, MenusBuiltWrongly) {
    const StopCase cases[] = {
        {"one item", {5}, "A", "ERROR IN DOMENU (1)"},
        {"no item", {}, "", "ERROR IN DOMENU (1)"},
        {"eleven items", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, "ABCDEFGHIJK", "ERROR IN DOMENU (1)"},
        {"keys too short", {5, 5, 5}, "AB", "ERROR IN DOMENU (2)"},
        {"keys too long", {5, 5}, "ABC", "ERROR IN DOMENU (2)"},
        {"79 wide", {39, 39}, "AB", "ERROR IN DOMENU (3)"},
    };
    for (const StopCase& c : cases) {
        for (bool boxed : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.name << (boxed ? ", boxed" : ", line"));
            headless_reset();
            headless_keys("{Enter}");
            ui->menu.count = static_cast<int>(c.lengths.size());
            for (std::size_t i = 0; i < c.lengths.size() && i < MENU_ITEMS_MAX; ++i)
                ui->menu.itemText[i] = std::string(static_cast<std::size_t>(c.lengths[i]), 'M');
            int choice = 1;
            if (boxed)
                EXPECT_THROW(DOMENU(*ui, choice, "TITLE", c.keys), HeadlessExit);
            else
                EXPECT_THROW(DOMENULINE(*ui, choice, c.keys), HeadlessExit);
            EXPECT_EQ(headless_row_text(1), padded(c.message));
            EXPECT_EQ(headless_row_text(23), std::string(80, ' '));
            EXPECT_EQ(headless_keys_left(), 1);
            EXPECT_EQ(ui->stack.depth, 0);
        }
    }
}
