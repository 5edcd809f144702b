// The message box, the choice box and the blinking key wait: where the boxes
// go, what they draw in which colours, which keys close them and what they
// give back, and the blink's timing on the virtual clock.
//
// A box caught while it waits (the key script runs out) still shows itself,
// so the tests read its screen that way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "tests/screen_helpers.h"
#include "ui/ui.h"

namespace {

std::uint8_t ch_at(int row, int col) { return plat_cell_char(row, col); }

const char* const PRINTERS = "IBM COMPATIBLE PRINTER|EPSON COMPATIBLE PRINTER|ASCII PRINTER|";

}  // namespace

class Box : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        ui = std::make_unique<Ui>();
        INITUI(*ui, 3);
    }
    std::unique_ptr<Ui> ui;
};

class Blink : public Box {};

// --- The message box --------------------------------------------------------------------

struct MsgGeometry {
    const char* name;
    std::string text;
    int top, left, bottom, right;  // the frame
    int answerRow, answerCol;      // top-left corner of the answer box
    std::string lastLine;          // as shown on the frame's row top + lines
};

static std::string numbered_lines(int count, int longFrom) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        std::string line = "LINE " + std::string(i < 10 ? "0" : "") + std::to_string(i);
        if (i >= longFrom) line += std::string(79, 'L');
        text += line + "|";
    }
    return text;
}

// The frame is W + 2 wide from column floor((78 - W) / 2) + 1 and n + 5 high
// from row floor((19 - n) / 2) + 1; the answer box sits under the text from
// column L + floor((W - 2) / 2). Only the first 18 lines count, and text after
// the last "|" is not a line.
TEST_F(Box, MessageBoxGeometry) {
    const MsgGeometry cases[] = {
        {"disk error", "WARNING! DISK ERROR.||PRESS <ESC>|", 9, 30, 16, 51, 13, 39,
         "    PRESS <ESC>     "},
        {"18 lines", numbered_lines(18, 99), 1, 36, 23, 44, 20, 38, "LINE 18"},
        {"20 lines, 19 and 20 too wide", numbered_lines(20, 19), 1, 36, 23, 44, 20, 38, "LINE 18"},
        {"one character", "A|", 10, 39, 15, 41, 12, 38, "A"},
        {"text after the last separator", "HELLO|NOT SHOWN", 10, 37, 15, 43, 12, 38, "HELLO"},
        {"78 wide", std::string(78, 'W') + "|", 10, 1, 15, 80, 12, 39, std::string(78, 'W')},
        {"no line", "", 10, 40, 14, 41, 11, 39, ""},
    };
    for (const MsgGeometry& c : cases) {
        SCOPED_TRACE(c.name);
        headless_reset();
        draw_dots();
        std::string answer;
        EXPECT_THROW(MSGBOX(*ui, c.text, "\x1b", answer), HeadlessScriptEnded);
        EXPECT_EQ(ch_at(c.top, c.left), 0xC9);
        EXPECT_EQ(ch_at(c.top, c.right), 0xBB);
        EXPECT_EQ(ch_at(c.bottom, c.left), 0xC8);
        EXPECT_EQ(ch_at(c.bottom, c.right), 0xBC);
        EXPECT_EQ(ch_at(c.answerRow, c.answerCol), 0xC9);
        EXPECT_EQ(ch_at(c.answerRow + 2, c.answerCol + 4), 0xBC);
        if (c.top > 1) {
            EXPECT_EQ(ch_at(c.top - 1, c.left), '.');
        }
        if (c.left > 1) {
            EXPECT_EQ(ch_at(c.top, c.left - 1), '.');
        }
        if (c.right < 80) {
            EXPECT_EQ(ch_at(c.top, c.right + 1), '.');
        }
        EXPECT_EQ(ch_at(c.bottom + 1, c.left), '.');
        int lines = c.bottom - c.top - 4;
        if (lines > 0) {
            std::string shown =
                headless_rect_text(c.top + lines, c.left + 1, c.top + lines, c.right - 1);
            EXPECT_EQ(shown.substr(0, c.lastLine.size()), c.lastLine);
        }
    }
}

// The disk-error box as drawn: lines centred in bright white on red, frame and
// answer box in yellow on red; black on white on a monochrome display.
TEST_F(Box, MessageBoxDrawing) {
    for (bool mono : {false, true}) {
        SCOPED_TRACE(mono ? "mono" : "colour");
        headless_reset();
        ui->videoMode = mono ? VIDEO_MODE_MONO : 3;
        std::string answer;
        EXPECT_THROW(MSGBOX(*ui, "WARNING! DISK ERROR.||PRESS <ESC>|", "\x1b", answer),
                     HeadlessScriptEnded);
        std::string blanks(20, ' ');
        EXPECT_EQ(headless_rect_text(9, 30, 16, 51),
                  "╔" + rep("═", 20) + "╗\n" + "║WARNING! DISK ERROR.║\n" + "║" + blanks + "║\n" +
                      "║    PRESS <ESC>     ║\n" + "║        ╔═══╗       ║\n" +
                      "║        ║   ║       ║\n" + "║        ╚═══╝       ║\n" + "╚" + rep("═", 20) +
                      "╝");
        std::uint8_t frame = mono ? attr(0, 7) : attr(14, 4);
        std::uint8_t text = mono ? attr(0, 7) : attr(15, 4);
        std::vector<std::uint8_t> row10 = headless_row_attrs(10);
        EXPECT_EQ(row10[29], frame);
        EXPECT_EQ(row10[30], text);
        EXPECT_EQ(row10[49], text);
        EXPECT_EQ(row10[50], frame);
        EXPECT_EQ(headless_row_attrs(13)[38], frame);  // answer box corner
        EXPECT_EQ(headless_row_attrs(9)[40], frame);
        EXPECT_EQ(headless_row_attrs(12)[35], text);
    }
}

struct MsgKeyCase {
    const char* keys;
    const char* script;
    std::string answer;
};

// The box waits for a key of its set, ignoring others without a sound; with
// no set any key closes it and the answer is empty. The screen comes back.
TEST_F(Box, MessageBoxKeys) {
    const MsgKeyCase cases[] = {
        {"YNyn", "{Enter}{Esc}{Left}y", "y"},
        {"YNyn", "N", "N"},
        {"\x1b", "y{Enter}{Esc}", "\x1b"},
        {"", "{Left}", ""},
        {"", "q", ""},
    };
    for (const MsgKeyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "keys " << c.keys << ", typed " << c.script);
        headless_reset();
        draw_dots();
        std::vector<Cell> before = whole_screen();
        headless_keys(c.script);
        std::string answer = "old";
        MSGBOX(*ui, " OVERWRITE (Y/N)? |", c.keys, answer);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(headless_keys_left(), 0);
        EXPECT_EQ(headless_beeps(), 0);
        EXPECT_EQ(ui->stack.depth, 0);
        EXPECT_TRUE(same_screen(whole_screen(), before));
    }
}

// A line wider than 78 draws nothing, reads no key, leaves the answer and the
// stack of saved screens as they were.
TEST_F(Box, MessageBoxLineTooWide) {
    for (int depth : {0, 1, 3}) {
        SCOPED_TRACE(depth);
        headless_reset();
        ui->stack.depth = 0;
        for (int i = 0; i < depth; ++i) SAVESCREEN(*ui);
        draw_dots();
        std::vector<Cell> before = whole_screen();
        headless_keys("y");
        std::string answer = "keep";
        MSGBOX(*ui, "SHORT|" + std::string(79, 'X') + "|", "YNyn", answer);
        EXPECT_EQ(answer, "keep");
        EXPECT_EQ(ui->stack.depth, depth);
        EXPECT_EQ(headless_keys_left(), 1);
        EXPECT_TRUE(same_screen(whole_screen(), before));
    }
}

// --- The choice box ---------------------------------------------------------------------

// The printer list with its title: W = 24, B = 32, the title centred in the
// field under the top rule, the keys in their own column.
TEST_F(Box, ChoiceBoxWithTitle) {
    int choice = 2;
    EXPECT_THROW(PICKBOX(*ui, PRINTERS, "IEA", "PRINTER", choice, 5, 10, 1), HeadlessScriptEnded);
    EXPECT_EQ(headless_rect_text(5, 10, 11, 41),
              "╔" + rep("═", 30) + "╗\n" + "║           PRINTER            ║\n" + "╠═══╦" +
                  rep("═", 26) + "╣\n" + "║ I ║ IBM COMPATIBLE PRINTER   ║\n" +
                  "║ E ║ EPSON COMPATIBLE PRINTER ║\n" + "║ A ║ ASCII PRINTER            ║\n" +
                  "╚═══╩" + rep("═", 26) + "╝");
    // Row 9, columns 10..41: the key and the text (with the blank before it)
    // of the current item in the highlight, the frame around them not.
    const std::string codes = "fhhhf" + std::string(25, 'h') + "ff";
    std::vector<std::uint8_t> attrs = headless_row_attrs(9);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "column " << 10 + i);
        EXPECT_EQ(attrs[9 + i], codes[i] == 'h' ? attr(15, 1) : attr(1, 7));
    }
    EXPECT_EQ(headless_row_attrs(8)[11], attr(1, 7));
    EXPECT_EQ(ch_at(5, 9), ' ');
    EXPECT_EQ(ch_at(12, 10), ' ');
}

// Without a title the list starts right under the top rule; an empty segment
// draws a single-line separator that the highlight steps over.
TEST_F(Box, ChoiceBoxSeparatorsWithoutTitle) {
    headless_keys("{Down}");
    int choice = 1;
    EXPECT_THROW(PICKBOX(*ui, "DRAFT QUALITY||LETTER QUALITY|", "DL", "", choice, 3, 20, 1),
                 HeadlessScriptEnded);
    EXPECT_EQ(headless_rect_text(3, 20, 7, 41),
              "╔═══╦" + rep("═", 16) + "╗\n" + "║ D ║ DRAFT QUALITY  ║\n" + "╟───╫" + rep("─", 16) +
                  "╢\n" + "║ L ║ LETTER QUALITY ║\n" + "╚═══╩" + rep("═", 16) + "╝");
    EXPECT_EQ(headless_row_attrs(6)[21], attr(15, 1));  // LETTER QUALITY's key, highlighted
    EXPECT_EQ(headless_row_attrs(4)[21], attr(1, 7));   // DRAFT QUALITY's, back in the frame's
}

struct PickColourCase {
    int style;
    bool mono;
    std::uint8_t frame, title, highlighted;
};

// Style 1 and every other style have fixed colours, in colour and on a
// monochrome display, set without the monochrome mapping.
TEST_F(Box, ChoiceBoxColours) {
    const PickColourCase cases[] = {
        {1, false, attr(1, 7), attr(0, 7), attr(15, 1)},
        {2, false, attr(15, 1), attr(11, 1), attr(0, 7)},
        {0, false, attr(15, 1), attr(11, 1), attr(0, 7)},
        {1, true, attr(7, 0), attr(7, 0), attr(0, 7)},
        {2, true, attr(0, 7), attr(0, 7), attr(7, 0)},
    };
    for (const PickColourCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style << (c.mono ? " mono" : ""));
        headless_reset();
        ui->videoMode = c.mono ? VIDEO_MODE_MONO : 3;
        int choice = 1;
        EXPECT_THROW(PICKBOX(*ui, PRINTERS, "IEA", "PRINTER", choice, 5, 10, c.style),
                     HeadlessScriptEnded);
        EXPECT_EQ(plat_cell_attr(5, 10), c.frame);
        EXPECT_EQ(plat_cell_attr(6, 10), c.frame);
        EXPECT_EQ(plat_cell_attr(6, 11), c.title);
        EXPECT_EQ(plat_cell_attr(6, 22), c.title);  // the P of PRINTER
        EXPECT_EQ(plat_cell_attr(6, 41), c.frame);
        EXPECT_EQ(plat_cell_attr(8, 12), c.highlighted);
        EXPECT_EQ(plat_cell_attr(8, 20), c.highlighted);
        EXPECT_EQ(plat_cell_attr(9, 12), c.frame);
        EXPECT_EQ(plat_cell_attr(11, 10), c.frame);
    }
}

struct PickKeyCase {
    const char* keys;
    int entry;
    const char* script;
    int expected;
};

// Up and Down move without wrapping, Enter takes the current item, an item's
// key (either case) takes it at once, Esc gives 0, PgUp and PgDn their
// negative scan codes; a key list of the wrong length means digits; typed
// function keys never reach the box.
TEST_F(Box, ChoiceBoxKeys) {
    const PickKeyCase cases[] = {
        {"IEA", 1, "e", 2},
        {"IEA", 1, "E", 2},
        {"IEA", 3, "i", 1},
        {"iea", 1, "A", 3},
        {"IEA", 2, "{Enter}", 2},
        {"IEA", 0, "{Enter}", 1},
        {"IEA", -5, "{Enter}", 1},
        {"IEA", 7, "{Enter}", 1},
        {"IEA", 1, "{Up}{Enter}", 1},
        {"IEA", 3, "{Down}{Enter}", 3},
        {"IEA", 1, "{Down}{Down}{Enter}", 3},
        {"IEA", 3, "{Up}{Up}{Up}{Enter}", 1},
        {"IEA", 2, "{Esc}", 0},
        {"IEA", 2, "{PgUp}", -73},
        {"IEA", 2, "{PgDn}", -81},
        {"IEA", 1, "x{Left}{Home}1{Enter}", 1},
        {"IEA", 1, "{F1}{Enter}", 1},
        {"IE", 1, "2", 2},
        {"IE", 1, "e{Enter}", 1},
        {"", 1, "3", 3},
        {"IEAB", 2, "1", 1},
    };
    for (const PickKeyCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "keys " << c.keys << ", entry " << c.entry << ", typed " << c.script);
        headless_reset();
        headless_keys(c.script);
        int choice = c.entry;
        PICKBOX(*ui, PRINTERS, c.keys, "PRINTER", choice, 5, 10, 1);
        EXPECT_EQ(choice, c.expected);
        EXPECT_EQ(headless_keys_left(), 0);
        EXPECT_EQ(headless_beeps(), 0);
    }
}

// A function key played back from a macro closes the box with minus its scan code.
TEST_F(Box, ChoiceBoxPlayedFunctionKeys) {
    for (int scan : {59, 63, 68}) {
        SCOPED_TRACE(scan);
        headless_reset();
        ui->recorder.keyBuffer[0] = 0;
        ui->recorder.keyBuffer[1] = static_cast<std::uint8_t>(scan);
        ui->recorder.keyLength = 2;
        ui->recorder.playLen = 2;
        ui->recorder.playPos = 1;
        int choice = 1;
        PICKBOX(*ui, PRINTERS, "IEA", "", choice, 5, 10, 1);
        EXPECT_EQ(choice, -scan);
    }
}

struct PickCountCase {
    int items;           // items "ITEM 1|ITEM 2|..."
    const char* script;  // typed
    int expected;
};

// Without a usable key list the keys are digits below ten items and letters
// from ten on; only the first 23 segments are shown and can be chosen.
TEST_F(Box, ChoiceBoxDefaultKeysAndSegmentLimit) {
    const PickCountCase cases[] = {
        {9, "9", 9},   {9, "a{Enter}", 1}, {10, "j", 10},          {10, "1{Enter}", 1},
        {23, "w", 23}, {25, "xy{Esc}", 0}, {25, "{Down}{Esc}", 0},
    };
    for (const PickCountCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.items << " items, typed " << c.script);
        std::string items;
        for (int i = 1; i <= c.items; ++i) items += "ITEM " + std::to_string(i) + "|";
        headless_reset();
        headless_keys(c.script);
        int choice = 1;
        PICKBOX(*ui, items, "", "", choice, 1, 1, 1);
        EXPECT_EQ(choice, c.expected);
        EXPECT_EQ(headless_keys_left(), 0);
    }
}

// Twenty-five items at row 1 without a title: 23 of them on rows 2..24 and the
// bottom rule on row 25; nothing of items 24 and 25.
TEST_F(Box, ChoiceBoxShowsTwentyThreeSegments) {
    std::string items;
    for (int i = 1; i <= 25; ++i) items += "ITEM " + std::to_string(i) + "|";
    int choice = 1;
    EXPECT_THROW(PICKBOX(*ui, items, "", "", choice, 1, 1, 1), HeadlessScriptEnded);
    EXPECT_EQ(headless_rect_text(24, 1, 25, 15),
              "║ W ║ ITEM 23 ║\n"
              "╚═══╩═════════╝");
}

// Item texts longer than 70 are cut to 70, which makes the box 78 wide.
TEST_F(Box, ChoiceBoxCutsLongItems) {
    std::string longItem;
    for (int i = 0; i < 75; ++i) longItem += static_cast<char>('A' + i % 26);
    int choice = 1;
    EXPECT_THROW(PICKBOX(*ui, longItem + "|SHORT|", "LS", "", choice, 1, 1, 1),
                 HeadlessScriptEnded);
    EXPECT_EQ(headless_row_bytes(2), "\xBA L \xBA " + longItem.substr(0, 70) + " \xBA  ");
    EXPECT_EQ(headless_row_bytes(3), "\xBA S \xBA SHORT" + std::string(66, ' ') + "\xBA  ");
}

// A list with no item returns at once: nothing drawn, no key read, choice kept.
TEST_F(Box, ChoiceBoxWithoutItems) {
    for (const char* items : {"", "||", "NO SEPARATOR"}) {
        SCOPED_TRACE(items);
        headless_reset();
        draw_dots();
        std::vector<Cell> before = whole_screen();
        headless_keys("{Enter}");
        int choice = 5;
        PICKBOX(*ui, items, "", "TITLE", choice, 5, 10, 1);
        EXPECT_EQ(choice, 5);
        EXPECT_EQ(headless_keys_left(), 1);
        EXPECT_TRUE(same_screen(whole_screen(), before));
    }
}

// --- The blinking key wait --------------------------------------------------------------

struct BlinkEndCase {
    bool mono;
    std::uint8_t cellAttr;
    int waits;  // polls that find no key before the key
    KeyCode key;
    std::uint8_t finalAttr;
};

// Whenever the key comes, the cell ends in its own colours (through the
// monochrome mapping on such a display), and those stay the current colours.
TEST_F(Blink, EndsInTheCellsOwnColours) {
    const BlinkEndCase cases[] = {
        {false, attr(14, 1), 0, plain_key('z'), attr(14, 1)},
        {false, attr(14, 1), 6, plain_key('z'), attr(14, 1)},
        {false, attr(14, 1), 7, extended_key(SCAN_LEFT), attr(14, 1)},
        {false, attr(14, 4), 20, plain_key(27), attr(14, 4)},
        {true, attr(0, 7), 9, plain_key('y'), attr(7, 0)},
        {true, attr(14, 4), 3, plain_key('y'), attr(0, 7)},
    };
    for (const BlinkEndCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.mono ? "mono " : "colour ") << int(c.cellAttr)
                                          << ", " << c.waits << " waits");
        headless_reset();
        ui->videoMode = c.mono ? VIDEO_MODE_MONO : 3;
        plat_set_attr(c.cellAttr);
        PRINTAT(3, 7, "Q");
        for (int i = 0; i < c.waits; ++i) headless_keys("{Wait}");
        headless_key(c.key);
        KeyCode key = BLINKKEY(*ui, 3, 7);
        EXPECT_TRUE(same_key(key, c.key));
        EXPECT_EQ(plat_cell_char(3, 7), 'Q');
        EXPECT_EQ(plat_cell_attr(3, 7), c.finalAttr);
        EXPECT_EQ(plat_attr(), c.finalAttr);
        EXPECT_EQ(headless_keys_left(), 0);
    }
}

struct BlinkPhaseCase {
    int waits;     // empty polls before the key that catches the cell
    bool inverse;  // the cell shows the inverse colours then
};

// The cell changes between its colours and their inverse once more than 0.33 s
// passed, a clock tick (1/18.2 s) per empty poll: six ticks are not enough,
// seven are. The clock is monotonic, so a wait across midnight blinks on.
TEST_F(Blink, AlternatesWithTheClock) {
    const BlinkPhaseCase cases[] = {
        {0, false}, {6, false}, {7, true}, {13, true}, {14, false}, {21, true}, {30, false},
    };
    for (double start : {10 * 3600.0, 86399.8}) {
        for (const BlinkPhaseCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << "start " << start << ", " << c.waits << " waits");
            HeadlessOptions options;
            options.startTimer = start;
            headless_reset(options);
            plat_set_color(14, 1);
            PRINTAT(3, 7, "Q");
            for (int i = 0; i < c.waits; ++i) headless_keys("{Wait}");
            // Ctrl-R opens the record prompt inside the key read; the empty
            // script ends the run there, with the cell as the blink left it.
            headless_keys("{Ctrl-R}");
            EXPECT_THROW(BLINKKEY(*ui, 3, 7), HeadlessScriptEnded);
            EXPECT_EQ(plat_cell_char(3, 7), 'Q');
            EXPECT_EQ(plat_cell_attr(3, 7), c.inverse ? attr(1, 6) : attr(14, 1));
        }
    }
}
