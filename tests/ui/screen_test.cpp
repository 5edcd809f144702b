// Text screen services: colours and the monochrome mapping, the status line,
// the stack of saved screens, scrolling, and the rendered screen bank.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "tests/screen_helpers.h"
#include "ui/ui.h"

class Screen : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        ui = std::make_unique<Ui>();
        INITUI(*ui, 3);
    }
    void set_mono() { ui->videoMode = VIDEO_MODE_MONO; }
    std::unique_ptr<Ui> ui;
};

struct ColourCase {
    bool mono;
    int fg, bg;
    std::uint8_t set;     // what SETCOLOR gives
    std::uint8_t setInv;  // what SETCOLORINV gives
};

// Colour mode keeps the pair (the inverse drops the bright bit); monochrome
// looks only at the background: blue, red and magenta become black on white.
TEST_F(Screen, ColourAndMonochromeMapping) {
    const ColourCase cases[] = {
        {false, 14, 1, attr(14, 1), attr(1, 6)}, {false, 14, 4, attr(14, 4), attr(4, 6)},
        {false, 7, 0, attr(7, 0), attr(0, 7)},   {false, 1, 7, attr(1, 7), attr(7, 1)},
        {true, 14, 1, attr(0, 7), attr(7, 0)},   {true, 14, 0, attr(7, 0), attr(0, 7)},
        {true, 15, 4, attr(0, 7), attr(7, 0)},   {true, 1, 5, attr(0, 7), attr(7, 0)},
        {true, 0, 3, attr(7, 0), attr(0, 7)},    {true, 0, 7, attr(7, 0), attr(0, 7)},
        {true, 12, 2, attr(7, 0), attr(0, 7)},   {true, 12, 6, attr(7, 0), attr(0, 7)},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.mono ? "mono " : "colour ") << c.fg << " on " << c.bg);
        ui->videoMode = c.mono ? VIDEO_MODE_MONO : 3;
        SETCOLOR(*ui, c.fg, c.bg);
        EXPECT_EQ(plat_attr(), c.set);
        SETCOLORINV(*ui, c.fg, c.bg);
        EXPECT_EQ(plat_attr(), c.setInv);
    }
}

// A foreground of 16..31 is that colour less 16, blinking.
TEST_F(Screen, ForegroundAbove15Blinks) {
    plat_set_color(28, 0);
    EXPECT_EQ(plat_attr(), 0x80 + 12);
}

// A status text is yellow, the rest of row 25 bright white blanks.
TEST_F(Screen, StatusLinePadsWithBlanks) {
    SHOWSTATUS("SAVED");
    EXPECT_EQ(headless_row_text(25), "SAVED" + std::string(75, ' '));
    auto attrs = headless_row_attrs(25);
    EXPECT_EQ(attrs[0], attr(14, 0));
    EXPECT_EQ(attrs[4], attr(14, 0));
    EXPECT_EQ(attrs[5], attr(15, 0));
    EXPECT_EQ(attrs[79], attr(15, 0));
}

// Exactly 80 characters fill row 25 without scrolling; 81 write nothing but
// leave the position at the start of row 25.
TEST_F(Screen, StatusLineLengthLimits) {
    PRINTAT(24, 1, "ROW 24 STAYS");
    std::string full(80, 'A');
    SHOWSTATUS(full);
    EXPECT_EQ(headless_row_bytes(25), full);
    EXPECT_EQ(headless_row_text(24).substr(0, 12), "ROW 24 STAYS");

    std::string tooLong(81, 'B');
    plat_locate(3, 3);
    SHOWSTATUS(tooLong);
    EXPECT_EQ(headless_row_bytes(25), full);
    EXPECT_EQ(plat_row(), 25);
    EXPECT_EQ(plat_col(), 1);
}

// CLEARSTATUS blanks row 25 in white on black.
TEST_F(Screen, ClearStatusBlanksRow25) {
    SHOWSTATUS("MESSAGE");
    CLEARSTATUS();
    EXPECT_EQ(headless_row_text(25), std::string(80, ' '));
    EXPECT_EQ(headless_row_attrs(25)[0], attr(7, 0));
}

// Writing wraps at column 80 onto the next row and never scrolls at the end.
TEST_F(Screen, TextWrapsAndNeverScrolls) {
    PRINTAT(1, 1, "TOP");
    PRINTAT(2, 78, "ABCDE");
    EXPECT_EQ(headless_row_text(2).substr(77), "ABC");
    EXPECT_EQ(headless_row_text(3).substr(0, 2), "DE");
    PRINTAT(25, 79, "XYZW");
    EXPECT_EQ(headless_row_text(25).substr(78), "XY");
    EXPECT_EQ(headless_row_text(1).substr(0, 3), "TOP");
}

// Four saves and four restores: the first three saves hold their screens, the
// restores bring back the third, second and first, and the fourth does nothing.
TEST_F(Screen, StackHoldsThreeScreens) {
    for (const char* name : {"ONE", "TWO", "THREE", "FOUR"}) {
        plat_cls();
        PRINTAT(1, 1, name);
        SAVESCREEN(*ui);
    }
    EXPECT_EQ(ui->stack.depth, 3);
    plat_cls();
    PRINTAT(1, 1, "LIVE");
    for (const char* expected : {"THREE", "TWO", "ONE"}) {
        RESTSCREEN(*ui);
        EXPECT_EQ(headless_row_text(1).substr(0, 5), (std::string(expected) + "    ").substr(0, 5));
    }
    EXPECT_EQ(ui->stack.depth, 0);
    PRINTAT(1, 1, "AFTER");
    RESTSCREEN(*ui);
    EXPECT_EQ(headless_row_text(1).substr(0, 5), "AFTER");
}

// A restore leaves the position and the colours as they were.
TEST_F(Screen, RestoreKeepsPositionAndColours) {
    SAVESCREEN(*ui);
    plat_set_color(14, 1);
    plat_locate(7, 9);
    RESTSCREEN(*ui);
    EXPECT_EQ(plat_row(), 7);
    EXPECT_EQ(plat_col(), 9);
    EXPECT_EQ(plat_attr(), attr(14, 1));
}

// Fills every cell with a character and attribute that tell where it was.
static void fill_numbered() {
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col) {
            plat_set_attr(static_cast<std::uint8_t>(row));
            plat_locate(row, col);
            plat_print(std::string(1, static_cast<char>('0' + col % 40)));
        }
}

// SCROLLUP moves the rectangle up one line and blanks its bottom row in the
// attribute the bottom-right cell had; nothing outside changes.
TEST_F(Screen, ScrollUpStaysInsideTheRectangle) {
    fill_numbered();
    plat_set_attr(0x4E);
    PRINTAT(20, 70, "*");
    std::string row4 = headless_row_bytes(4), row21 = headless_row_bytes(21);
    std::string row6 = headless_row_bytes(6), row5 = headless_row_bytes(5);
    SCROLLUP(5, 10, 20, 70);
    EXPECT_EQ(headless_row_bytes(4), row4);
    EXPECT_EQ(headless_row_bytes(21), row21);
    std::string now5 = headless_row_bytes(5);
    EXPECT_EQ(now5.substr(0, 9), row5.substr(0, 9));
    EXPECT_EQ(now5.substr(9, 61), row6.substr(9, 61));
    EXPECT_EQ(now5.substr(70), row5.substr(70));
    EXPECT_EQ(headless_row_attrs(5)[9], 6);
    EXPECT_EQ(headless_row_attrs(5)[8], 5);
    std::string now20 = headless_row_bytes(20);
    EXPECT_EQ(now20.substr(9, 61), std::string(61, ' '));
    for (int col = 10; col <= 70; ++col) EXPECT_EQ(headless_row_attrs(20)[col - 1], 0x4E);
    EXPECT_EQ(headless_row_attrs(20)[70], 20);
}

// SCROLLDOWN moves it down and blanks the top row in the top-left attribute.
TEST_F(Screen, ScrollDownStaysInsideTheRectangle) {
    fill_numbered();
    std::string row5 = headless_row_bytes(5), row21 = headless_row_bytes(21);
    SCROLLDOWN(5, 10, 20, 70);
    EXPECT_EQ(headless_row_bytes(21), row21);
    EXPECT_EQ(headless_row_bytes(6).substr(9, 61), row5.substr(9, 61));
    EXPECT_EQ(headless_row_bytes(5).substr(9, 61), std::string(61, ' '));
    EXPECT_EQ(headless_row_attrs(5)[9], 5);
    EXPECT_EQ(headless_row_attrs(6)[9], 5);
}

// Every rendered screen has row 25 blank in bright white on black.
TEST_F(Screen, RenderedScreensHaveABlankStatusRow) {
    for (int mode : {3, VIDEO_MODE_MONO}) {
        ui->videoMode = static_cast<std::int16_t>(mode);
        BUILDSCREENS(*ui);
        for (int n = 1; n <= SCREEN_BANK_SLOTS; ++n) {
            SCOPED_TRACE(n);
            SHOWSCREEN(*ui, n);
            EXPECT_EQ(headless_row_text(25), std::string(80, ' '));
            for (std::uint8_t a : headless_row_attrs(25)) EXPECT_EQ(a, attr(15, 0));
        }
    }
}

// SHOWSCREEN copies the whole slot and leaves the position and colours alone.
TEST_F(Screen, ShowScreenCopiesTheSlot) {
    BUILDSCREENS(*ui);
    plat_set_color(2, 5);
    plat_locate(9, 9);
    SHOWSCREEN(*ui, BANK_MAIN_BANNER);
    EXPECT_EQ(headless_row_text(1).rfind("╔══", 0), 0u);
    EXPECT_EQ(plat_row(), 9);
    EXPECT_EQ(plat_attr(), attr(2, 5));
}
