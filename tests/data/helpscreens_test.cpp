// The five help pages (screens 3..7): their pictures character for character,
// and the colours of each part: lines and key names, explanations, titles,
// menu items, headings, and the few marks of pages 4 and 5.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include "data/data.h"
#include "platform/headless.h"
#include "tests/screen_helpers.h"
#include "ui/ui.h"

// Fixture for the help page tests. Each test calls build once with a video mode and then show for
// each page it inspects. Every show draws into the same Ui, so a page replaces the one shown
// before it. show dereferences ui, so calling it before build would use a null pointer.
class HelpScreen : public ::testing::Test {
protected:
    // The order matters: the headless platform is reset before a new Ui is made, INITUI sets the
    // video mode, and only then are the screens built. The tests pass 3 for colour and
    // VIDEO_MODE_MONO for monochrome.
    void build(int videoMode) {
        headless_reset();
        ui = std::make_unique<Ui>();
        INITUI(*ui, videoMode);
        BUILDSCREENS(*ui);
    }
    // Shows help page 1..5, which is screen 3..7 of the bank.
    void show(int page) { SHOWSCREEN(*ui, BANK_FIRST_HELP + page - 1); }
    // Owned by the fixture and replaced on every build.
    std::unique_ptr<Ui> ui;
};

// On a monochrome display a background of blue, red or magenta turns into
// black on white and every other one into white on black.
static constexpr std::uint8_t mono(int bg) {
    // Callers pass the background nibble of an expected colour. For example, HEADING, attr(15, 4),
    // has background 4 and gives attr(0, 7), while TEXT, attr(0, 7), has background 7 and gives
    // attr(7, 0). The foreground never matters here.
    return bg == 1 || bg == 4 || bg == 5 ? attr(0, 7) : attr(7, 0);
}

// The five colour roles, written as attr(foreground, background). LINE is for frames, rules and
// key names, TEXT for explanations and the page around items, TITLE for titles and index topics,
// ITEM for menu items and the index title block, and HEADING for the red section bands.
static constexpr std::uint8_t LINE = attr(1, 7);
static constexpr std::uint8_t TEXT = attr(0, 7);
static constexpr std::uint8_t TITLE = attr(4, 7);
static constexpr std::uint8_t ITEM = attr(15, 1);
static constexpr std::uint8_t HEADING = attr(15, 4);

// Rows 1..24 of each page as drawn.
static const char* const PAGES[5][24] = {
    {
        // Help page 1
        "   ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄         ╔═════════════════════════╗          ",
        "   █                             █         ║   How to use Keyboard   ║          ",
        "   █          HELP INDEX         █         ╚═════════════════════════╝          ",
        "   ███████████████████████████████                Special Keys                  ",
        "   █                             █   <Esc>   - Exit Menu or Input               ",
        "   █ How to use Keyboard  Page 1 █   <Ins>   - Toggles Insert mode on and off   ",
        "   █─────────────────────────────█   <Del>   - Deletes characters               ",
        "   █ MAIN MENU            Page 2 █   <Home>  - Move cursor to start of line     ",
        "   █─────────────────────────────█   <End>   - Move cursor to end of line       ",
        "   █ EDIT MENU # 1        Page 3 █   <Ctrl><Left> - Move cursor left 1 char.    ",
        "   █─────────────────────────────█   <Ctrl><Right>- Move cursor right 1 char.   ",
        "   █ EDIT MENU # 2        Page 4 █   <Arrow Keys> - Move Menu cursor or         ",
        "   █─────────────────────────────█                  Change Edit Fields          ",
        "   █ FIND MENU            Page 5 █                                              ",
        "   █▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█          How to Create Macros                ",
        "                                     There are ten user defined Macros assigned ",
        "          How to use Menus           to the function keys <F1> to <F10>. Each   ",
        "  The items in each menu can be      Macro can hold up to 100 key presses. To   ",
        "  chosen by either moving the        record a Macro press <Ctrl>R and then      ",
        "  cursor bar to that item and        choose a function key to assign it to.     ",
        "  pressing <Enter> or by pressing    Every key pressed after this will be       ",
        "  the Fast-Key (highlighted letter)  recorded until either the Macro is full    ",
        "  for that item (don't use <Enter>)  or you press <Ctrl>E .                     ",
        "                                                                                ",
    },
    {
        // Help page 2
        "                           ╔═════════════════════════╗                          ",
        "                           ║        MAIN MENU        ║                          ",
        "                           ╚═════════════════════════╝                          ",
        "        CREATE   OPEN   MACROS   HELP   AD   EQUIPMENT   OPTIONS   EXIT         ",
        "  ┌───────┴─────┐ │       │  ┌────┴────┐ │  ┌────┴────────┐ │  ┌─────┴───────┐  ",
        "  │Creates a NEW│ │       │  │Displays │ │  │Displays a   │ │  │Allows you to│  ",
        "  │file and then│ │       │  │the Help │ │  │list showing │ │  │exit this    │  ",
        "  │automatically│ │       │  │screens  │ │  │what your    │ │  │program and  │  ",
        "  │displays     │ │       │  │for this │ │  │computer is  │ │  │return to the│  ",
        "  │EDIT MENU # 1│ │       │  │program  │ │  │equipped with│ │  │DOS prompt.  │  ",
        "  └─────────────┘ │       │  └─────────┘ │  └─────────────┘ │  └─────────────┘  ",
        "     ┌────────────┴────┐  │       ┌──────┴────────────┐  ┌──┴───────────────┐   ",
        "     │Displays the OPEN│  │       │Displays advertise-│  │Displays a list of│   ",
        "     │FILE screen and  │  │       │ment screens about │  │startup options   │   ",
        "     │then displays    │  │       │other products and │  │available to      │   ",
        "     │EDIT MENU # 1    │  │       │services           │  │this program      │   ",
        "     └─────────────────┘  │       └───────────────────┘  └──────────────────┘   ",
        "                    ┌─────┴────────────┬──────────────────┐                     ",
        "              SAVE MACRO FILE   LOAD MACRO FILE   CLEAR ALL MACROS              ",
        "           ┌───────┴──────────┐ ┌───────┴─────────┐ ┌───────┴───────┐           ",
        "           │Save existing     │ │Load Macros from │ │Clear all      │           ",
        "           │Macros into one of│ │one of nine Macro│ │existing macros│           ",
        "           │nine Macro files  │ │files            │ │to null (empty)│           ",
        "           └──────────────────┘ └─────────────────┘ └───────────────┘           ",
    },
    {
        // Help page 3
        "                           ╔═════════════════════════╗                          ",
        "                           ║       EDIT MENU #1      ║                          ",
        "                           ╚═════════════════════════╝                          ",
        "       ADD   EDIT   NEXT   PREVIOUS   FIRST   LAST   MENU 2   HELP   EXIT       ",
        "        │     │    ┌──┴───────┐ │  ┌────┴─────┐ │  ┌────┴─────┐ │ ┌────┴─────┐  ",
        "        │     │    │Move to   │ │  │Move to   │ │  │Display   │ │ │Exit to   │  ",
        "        │     │    │Next      │ │  │First     │ │  │EDIT MENU │ │ │MAIN MENU │  ",
        "        │     │    │record    │ │  │record    │ │  │# 2       │ │ │          │  ",
        "        │     │    └──────────┘ │  └──────────┘ │  └──────────┘ │ └──────────┘  ",
        "        │     │        ┌────────┴─┐    ┌────────┴─┐     ┌───────┴──┐            ",
        "        │     │        │Move to   │    │Move to   │     │Display   │            ",
        "        │     │        │Previous  │    │last      │     │Help      │            ",
        "        │     │        │record    │    │record    │     │screens   │            ",
        "        │     │        └──────────┘    └──────────┘     └──────────┘            ",
        "        │     └──────────────────────────────────┬──────────┐                   ",
        "        ├──────────────────┐                    EDIT   CUT & PASTE              ",
        "   ADD RECORD...   INSERT RECORD ...        ┌────┴─────┐┌───┴─────────────┐     ",
        "  ┌─────┴────────────┐ ┌───┴──────────────┐ │Edit the  ││Display cut,paste│     ",
        "  │Add a NEW record  │ │Insert NEW record │ │displayed ││menu. Cut & paste│     ",
        "  │to end of file    │ │in middle of file │ │record    ││entire records.  │     ",
        "  └──────────────────┘ └──────────────────┘ └──────────┘└─────────────────┘     ",
        "                                 System Macros                                  ",
        "       <Alt>D - Date   <Alt>T - Time (format 1)    <Alt>M - Time (format 2)     ",
        "          These Macros are generated from the computers internal clock          ",
    },
    {
        // Help page 4
        "                                                                                ",
        "                           ╔═════════════════════════╗                          ",
        "                           ║       EDIT MENU #2      ║                          ",
        "                           ╚═════════════════════════╝                          ",
        "                                                                                ",
        "          GOTO RECORD #   DELETE   EDIT   FIND   SAVE   HELP   MENU 1           ",
        "                │            │      │       │      │      │        │            ",
        "  ┌─────────────┴───┐  ┌─────┴────┐ │ ┌─────┴────┐ │ ┌────┴─────┐ ┌┴─────────┐  ",
        "  │Input record     │  │Delete    │ │ │Display   │ │ │Display   │ │Display   │  ",
        "  │number and then  │  │Displayed │ │ │FIND MENU │ │ │Help      │ │EDIT MENU │  ",
        "  │move to that     │  │record    │ │ │► Search ◄│ │ │screens   │ │ # 1      │  ",
        "  │record           │  └──────────┘ │ └──────────┘ │ └──────────┘ └──────────┘  ",
        "  └─────────────────┘               │             ┌┴──────────────────┐         ",
        "       ┌──────────┬─────────────────┘             │Display Save File  │         ",
        "       │          │                               │screen             │         ",
        "      EDIT   CUT & PASTE                          └───────────────────┘         ",
        "  ┌────┴─────┐     │                                                            ",
        "  │Edit the  │  COPY RECORD TO BUFFER   COPY BUFFER TO RECORD   CLEAR BUFFERS   ",
        "  │displayed │ ┌──────────┴──────────┐ ┌──────────┴──────────┐ ┌──────┴──┐      ",
        "  │record    │ │Copy displayed record│ │Copy one of ten      │ │Clear all│      ",
        "  └──────────┘ │into one of ten      │ │Buffers, B1 to B10   │ │Buffers  │      ",
        "               │Buffers, B1 to B10   │ │into displayed record│ │B1 to B10│      ",
        "               └─────────────────────┘ └─────────────────────┘ └─────────┘      ",
        "                                                                                ",
    },
    {
        // Help page 5
        "                                                                                ",
        "                           ╔═════════════════════════╗    Not all programs      ",
        "                           ║        FIND MENU        ║    have this option      ",
        "                           ╚═════════════════════════╝            ↓             ",
        "    SEARCH   FIRST   NEXT   PREVIOUS   EDIT   PRINT ALL   SAVE   CALC   EXIT    ",
        "      │ ┌──────┴───┐  │   ┌────┴─────┐  │ ┌───────┴──┐      │     │ ┌─────┴──┐  ",
        "      │ │Move to   │  │   │Move to   │  │ │Print all │      │     │ │Exit to │  ",
        "      │ │First     │  │   │Previous  │  │ │Searched  │      │     │ │EDIT    │  ",
        "      │ │Searched  │  │   │Searched  │  │ │records   │      │     │ │MENU # 2│  ",
        "      │ │record    │  │   │record    │  │ └──────────┘      │     │ └────────┘  ",
        "      │ └──────────┘  │   └──────────┘  │                   │ ┌───┴──────────┐  ",
        "      │     ┌─────────┴┐         ┌──────┴───┐               │ │Do Calculation│  ",
        "      │     │Move to   │        EDIT   CUT & PASTE          │ │for all       │  ",
        "      │     │Next      │    ┌────┴─────┐┌───┴─────────────┐ │ │Searched      │  ",
        "      │     │Searched  │    │Edit the  ││Display cut,paste│ │ │records       │  ",
        "      │     │record    │    │displayed ││menu. Cut & paste│ │ └──────────────┘  ",
        "      │     └──────────┘    │record    ││entire records.  │ │                   ",
        "  ┌───┴───────┐             └──────────┘└─────────────────┘ │                   ",
        "  │Set Search │           ┌─────────────────────────────┬───┘                   ",
        "  │Parameters │  SAVE SEARCHED RECORDS   SAVE SEARCHED RECORDS AS DOCUMENT      ",
        "  │and do     │ ┌─────────┴───────────┐ ┌───────────────┴─────────────────┐     ",
        "  │Search     │ │Save Searched records│ │Save Searched records as Document│     ",
        "  └───────────┘ └─────────────────────┘ └─────────────────────────────────┘     ",
        "                                                                                ",
    },
};

// The column (1-based) where `text` starts in a row of the page as drawn, 0
// when it is not there. Only ASCII texts are looked up, so bytes are columns.
static int column_of(int row, std::string_view text) {
    // The row comes back as raw code page bytes, one per column, so the byte offset of the first
    // match is the 0-based column. Only the first occurrence is found, which is why some table
    // entries carry padding blanks.
    std::size_t at = headless_row_bytes(row).find(text);
    // Adds 1 to make the column 1-based; a match at byte 8 gives column 9. 0 means not found, and
    // every caller asserts a result above 0.
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// Every row of every page reads as drawn, and row 25 stays blank for the
// status line.
TEST_F(HelpScreen, PicturesAsDrawn) {
    // Colour mode; the character pictures do not depend on the mode.
    build(3);
    for (int page = 1; page <= 5; ++page) {
        show(page);
        for (int row = 1; row <= 24; ++row) {
            SCOPED_TRACE(::testing::Message() << "page " << page << " row " << row);
            // headless_row_text is compared with the UTF-8 strings in PAGES. The tests below read
            // headless_row_bytes to see the raw code page values.
            EXPECT_EQ(headless_row_text(row), PAGES[page - 1][row - 1]);
        }
        // Nothing on a help page may spill into row 25.
        EXPECT_EQ(headless_row_text(25), std::string(80, ' '));
    }
}

// The arrows and the index's blocks are the code page's own characters: 16
// and 17 around Search, 25 below the note on page 5, 220 and 219 for the
// index frame, 201 and 205 for the double-line title boxes.
TEST_F(HelpScreen, SpecialCharacterCodes) {
    // A 1-based page, row and column, and the raw byte expected in that cell.
    struct Code {
        int page, row, col;
        unsigned char code;
    };
    // The entries after the first seven are the branch at 3/16/9, the joint at 4/13/52, the line
    // below CALC at 5/6/67, the joint between the macro items at 2/18/40 and the index rule at
    // 1/7/20. CELLS names the same cells, so their characters and their colours are pinned
    // together.
    const Code codes[] = {
        {4, 11, 40, 16},  {4, 11, 49, 17}, {5, 4, 67, 25},   {1, 1, 4, 220},
        {1, 2, 4, 219},   {1, 1, 44, 201}, {2, 1, 29, 205},  {3, 16, 9, 195},
        {4, 13, 52, 193}, {5, 6, 67, 179}, {2, 18, 40, 194}, {1, 7, 20, 196},
    };
    build(3);
    for (const Code& c : codes) {
        SCOPED_TRACE(::testing::Message() << "page " << c.page << " " << c.row << "/" << c.col);
        // The page is shown again for each entry, even when it is the same page as the entry
        // before.
        show(c.page);
        // c.col - 1 turns the column into a byte index. The cast to unsigned char is needed
        // because char may be signed, and then a byte such as 220 would never equal c.code.
        EXPECT_EQ(static_cast<unsigned char>(headless_row_bytes(c.row)[c.col - 1]), c.code);
    }
}

// Leaves out the arrows 16 and 17 around Search, which are black on red rather than LINE. It also
// leaves out every printable ASCII byte, so letters and blanks are never counted as lines.
static bool is_line(unsigned char ch) {
    // Single and double box lines, the index's blocks and the arrow of page 5.
    return (ch >= 179 && ch <= 218) || ch == 219 || ch == 220 || ch == 25;
}

// Every frame, box, connecting line and index rule on every page is blue on
// white; the only line cell in another colour is the one below CALC.
TEST_F(HelpScreen, LinesAreBlueOnWhite) {
    build(3);
    int lines = 0;
    for (int page = 1; page <= 5; ++page) {
        show(page);
        for (int row = 1; row <= 24; ++row) {
            std::string bytes = headless_row_bytes(row);
            for (int col = 1; col <= 80; ++col) {
                // Only line cells are checked; every other byte is skipped.
                if (!is_line(static_cast<unsigned char>(bytes[col - 1]))) continue;
                SCOPED_TRACE(::testing::Message() << "page " << page << " " << row << "/" << col);
                // The single exception is the cell just below CALC on page 5, which is magenta on
                // white. CELLS pins the same colour at 5/6/67.
                bool belowCalc = page == 5 && row == 6 && col == 67;
                EXPECT_EQ(plat_cell_attr(row, col), belowCalc ? attr(5, 7) : LINE);
                ++lines;
            }
        }
    }
    // Keeps the test from passing when nothing matched at all, for example if is_line found no
    // line bytes. The loop would then check nothing and still succeed.
    EXPECT_GT(lines, 1500);
}

// A key name in running text, such as <Esc>, <Ctrl><Left>, <F10> or <Ctrl>R
// with its letter, is blue on white from its first '<' to its last character.
TEST_F(HelpScreen, KeyNamesAreBlueOnWhite) {
    build(3);
    int names = 0;
    for (int page = 1; page <= 5; ++page) {
        show(page);
        for (int row = 1; row <= 24; ++row) {
            std::string bytes = headless_row_bytes(row);
            // Every '<' in the row starts a key name.
            std::size_t start = bytes.find('<');
            while (start != std::string::npos) {
                std::size_t end = start;
                // Runs of <...> groups joined with no gap count as one name. For "<Ctrl><Right>-",
                // the first pass ends on the second '<', the loop runs again up to the '>' after
                // Right, and the '-' stops it.
                while (end < bytes.size() && bytes[end] == '<') {
                    std::size_t close = bytes.find('>', end);
                    // A '<' with no '>' after it would make the scan meaningless, so the whole
                    // test stops.
                    ASSERT_NE(close, std::string::npos) << "unclosed key name in row " << row;
                    end = close + 1;
                }
                // A key group followed by one capital letter that is not the start of a word takes
                // that letter in, as in <Ctrl>R and <Alt>D. "<Enter> or" keeps only <Enter>,
                // because the byte after '>' is a blank. The end + 1 bound keeps bytes[end + 1]
                // inside the row.
                bool letter = end + 1 < bytes.size() &&
                              std::isupper(static_cast<unsigned char>(bytes[end])) &&
                              !std::isalpha(static_cast<unsigned char>(bytes[end + 1]));
                if (letter) ++end;
                std::string name = bytes.substr(start, end - start);
                SCOPED_TRACE(::testing::Message()
                             << "page " << page << " row " << row << " " << name);
                // start is the 0-based byte of '<', so start + 1 is its 1-based column. end is
                // exclusive, so it equals the 1-based column of the last character. For <Esc> at
                // byte 37, start is 37 and end is 42, so columns 38 to 42 are checked; CELLS also
                // has 1/5/38 as LINE.
                for (std::size_t col = start + 1; col <= end; ++col)
                    EXPECT_EQ(plat_cell_attr(row, static_cast<int>(col)), LINE) << "column " << col;
                // The colour must stop right after the name. Column end + 1 is the first cell past
                // it.
                EXPECT_NE(plat_cell_attr(row, static_cast<int>(end) + 1), LINE) << "after";
                ++names;
                // The next search starts after this name, so a group already taken in is never
                // counted twice.
                start = bytes.find('<', end);
            }
        }
    }
    // Page 1 has 14 key names: the eight special keys, <F1>, <F10>, <Ctrl>R, <Ctrl>E and the two
    // <Enter>. Page 3 has <Alt>D, <Alt>T and <Alt>M. The other pages have none, giving 17.
    EXPECT_EQ(names, 17);
}

// A text to find with column_of in a 1-based row of a help page.
struct Span {
    int page, row;
    const char* text;
};

// Each menu item name is bright white on blue over exactly its letters (and
// the blanks inside a name of several words); the cells on either side are
// white page again.
TEST_F(HelpScreen, MenuItemsCoverTheirLetters) {
    // Page 2 row 4 is a worked case. " AD " is found at byte 39, which is column 40. The leading
    // blank moves col to 41 and the trailing one is dropped, so columns 41 to 42 must be ITEM,
    // with TEXT at 40 and 43.
    const Span items[] = {
        {2, 4, "CREATE"},
        {2, 4, "OPEN"},
        {2, 4, "MACROS"},
        {2, 4, "HELP"},
        {2, 4, " AD "},
        {2, 4, "EQUIPMENT"},
        {2, 4, "OPTIONS"},
        {2, 4, "EXIT"},
        {2, 19, "SAVE MACRO FILE"},
        {2, 19, "LOAD MACRO FILE"},
        {2, 19, "CLEAR ALL MACROS"},
        {3, 4, "ADD"},
        {3, 4, " EDIT"},
        {3, 4, "NEXT"},
        {3, 4, "PREVIOUS"},
        {3, 4, "FIRST"},
        {3, 4, "LAST"},
        {3, 4, "MENU 2"},
        {3, 4, "HELP"},
        {3, 4, "EXIT"},
        {3, 16, "EDIT"},
        {3, 16, "CUT & PASTE"},
        {3, 17, "ADD RECORD..."},
        {3, 17, "INSERT RECORD ..."},
        {4, 6, "GOTO RECORD #"},
        {4, 6, "DELETE"},
        {4, 6, " EDIT"},
        {4, 6, "FIND"},
        {4, 6, "SAVE"},
        {4, 6, "HELP"},
        {4, 6, "MENU 1"},
        {4, 16, "EDIT"},
        {4, 16, "CUT & PASTE"},
        {4, 18, "COPY RECORD TO BUFFER"},
        {4, 18, "COPY BUFFER TO RECORD"},
        {4, 18, "CLEAR BUFFERS"},
        {5, 5, "SEARCH"},
        {5, 5, " FIRST"},
        {5, 5, "NEXT"},
        {5, 5, "PREVIOUS"},
        {5, 5, " EDIT"},
        {5, 5, "PRINT ALL"},
        {5, 5, " SAVE"},
        {5, 5, "EXIT"},
        {5, 13, "EDIT"},
        {5, 13, "CUT & PASTE"},
        {5, 20, "SAVE SEARCHED RECORDS "},
        {5, 20, "SAVE SEARCHED RECORDS AS DOCUMENT"},
    };
    build(3);
    for (const Span& item : items) {
        SCOPED_TRACE(::testing::Message()
                     << "page " << item.page << " row " << item.row << " \"" << item.text << "\"");
        show(item.page);
        // A leading or trailing blank in the table only makes the name unique in its row.
        std::string_view text = item.text;
        // Padding blanks are part of the search, so the name is found in its intended place.
        int col = column_of(item.row, text);
        ASSERT_GT(col, 0);
        // The leading blank is not part of the name, so the start moves one column right.
        if (text.front() == ' ') {
            ++col;
            text.remove_prefix(1);
        }
        // A trailing blank is simply dropped, because col already points at the first letter.
        if (text.back() == ' ') text.remove_suffix(1);
        // Inclusive last column. For "CREATE" found at column 9, last is 14.
        int last = col + static_cast<int>(text.size()) - 1;
        for (int c = col; c <= last; ++c) EXPECT_EQ(plat_cell_attr(item.row, c), ITEM) << c;
        // Both neighbours must be the plain black on white page, so an item's colour covers
        // neither more nor less than its letters.
        EXPECT_EQ(plat_cell_attr(item.row, col - 1), TEXT) << "before";
        EXPECT_EQ(plat_cell_attr(item.row, last + 1), TEXT) << "after";
    }
}

// The section headings are bright white on red with one blank of the band
// on either side of the words.
TEST_F(HelpScreen, HeadingsOnRedBands) {
    // The rows where the four section headings sit. column_of finds each by its words alone.
    const Span headings[] = {
        {1, 4, "Special Keys"},
        {1, 15, "How to Create Macros"},
        {1, 17, "How to use Menus"},
        {3, 22, "System Macros"},
    };
    build(3);
    for (const Span& heading : headings) {
        SCOPED_TRACE(heading.text);
        show(heading.page);
        int col = column_of(heading.row, heading.text);
        ASSERT_GT(col, 0);
        // Inclusive last column of the words. The band is checked one blank beyond each end, from
        // col - 1 to last + 1.
        int last = col + static_cast<int>(std::string_view(heading.text).size()) - 1;
        // For "Special Keys" at column 51 on page 1 row 4, last is 62. Columns 50 to 63 must be
        // HEADING, and columns 49 and 64 must be TEXT.
        for (int c = col - 1; c <= last + 1; ++c)
            EXPECT_EQ(plat_cell_attr(heading.row, c), HEADING) << c;
        EXPECT_EQ(plat_cell_attr(heading.row, col - 2), TEXT) << "before";
        EXPECT_EQ(plat_cell_attr(heading.row, last + 2), TEXT) << "after";
    }
}

// One expected cell: its page, row and column, the full attribute byte, and a label that appears
// in failure traces.
struct CellColour {
    int page, row, col;
    std::uint8_t colour;
    const char* what;
};

// One cell of every part of every page in its colours.
static const CellColour CELLS[] = {
    {1, 1, 4, LINE, "index frame, top"},
    {1, 2, 4, LINE, "index frame, left"},
    {1, 2, 20, ITEM, "index title block"},
    {1, 3, 15, ITEM, "H of HELP INDEX"},
    {1, 3, 34, LINE, "index frame, right"},
    {1, 4, 20, LINE, "index frame under the title block"},
    {1, 5, 10, TEXT, "inside of the index"},
    {1, 6, 6, TITLE, "H of the topic How to use Keyboard"},
    {1, 6, 24, TITLE, "d of the topic How to use Keyboard"},
    {1, 6, 25, TEXT, "after the topic"},
    {1, 6, 27, TEXT, "P of Page 1"},
    {1, 7, 20, LINE, "index rule"},
    {1, 14, 6, TITLE, "F of the topic FIND MENU"},
    {1, 15, 20, LINE, "index frame, bottom"},
    {1, 1, 44, LINE, "title box corner"},
    {1, 2, 47, TEXT, "inside the title box"},
    {1, 2, 48, TITLE, "H of the title How to use Keyboard"},
    {1, 4, 51, HEADING, "S of Special Keys"},
    {1, 5, 38, LINE, "< of <Esc>"},
    {1, 5, 48, TEXT, "E of Exit Menu"},
    {1, 15, 45, HEADING, "H of How to Create Macros"},
    {1, 16, 38, TEXT, "T of There are ten"},
    {1, 17, 11, HEADING, "H of How to use Menus"},
    {1, 19, 65, LINE, "R of <Ctrl>R"},
    {1, 24, 1, TEXT, "blank last row"},
    {2, 1, 28, LINE, "title box corner"},
    {2, 2, 37, TITLE, "M of MAIN MENU"},
    {2, 4, 9, ITEM, "C of CREATE"},
    {2, 4, 68, ITEM, "E of EXIT"},
    {2, 5, 11, LINE, "joint below CREATE"},
    {2, 6, 4, TEXT, "C of Creates a NEW"},
    {2, 18, 40, LINE, "joint between the macro items"},
    {2, 19, 19, ITEM, "blank inside SAVE MACRO FILE"},
    {2, 19, 66, ITEM, "last S of CLEAR ALL MACROS"},
    {3, 2, 36, TITLE, "E of EDIT MENU #1"},
    {3, 4, 8, ITEM, "A of ADD"},
    {3, 4, 58, ITEM, "blank inside MENU 2"},
    {3, 16, 9, LINE, "branch to the adding items"},
    {3, 16, 60, ITEM, "& of CUT & PASTE"},
    {3, 17, 16, ITEM, "last dot of ADD RECORD..."},
    {3, 22, 34, HEADING, "S of System Macros"},
    {3, 23, 13, LINE, "D of <Alt>D"},
    {3, 24, 11, TEXT, "T of These Macros"},
    {4, 1, 1, TEXT, "blank first row"},
    {4, 3, 36, TITLE, "E of EDIT MENU #2"},
    {4, 6, 23, ITEM, "# of GOTO RECORD #"},
    {4, 9, 4, TEXT, "I of Input record"},
    {4, 10, 40, TEXT, "F of FIND MENU in a box"},
    {4, 11, 39, LINE, "box left of the arrows"},
    {4, 11, 40, attr(0, 4), "arrow before Search"},
    {4, 11, 41, attr(14, 4), "blank before Search"},
    {4, 11, 42, attr(14, 4), "S of Search"},
    {4, 11, 47, attr(14, 4), "h of Search"},
    {4, 11, 48, attr(14, 4), "blank after Search"},
    {4, 11, 49, attr(0, 4), "arrow after Search"},
    {4, 11, 50, LINE, "box right of the arrows"},
    {4, 18, 21, ITEM, "blank inside COPY RECORD TO BUFFER"},
    {5, 2, 59, TEXT, "N of the note Not all programs"},
    {5, 3, 37, TITLE, "F of FIND MENU"},
    {5, 4, 67, LINE, "arrow from the note to CALC"},
    {5, 5, 5, ITEM, "S of SEARCH"},
    {5, 5, 65, TEXT, "before CALC"},
    {5, 5, 66, attr(15, 5), "C of CALC"},
    {5, 5, 69, attr(15, 5), "last C of CALC"},
    {5, 5, 70, TEXT, "after CALC"},
    {5, 6, 67, attr(5, 7), "line below CALC"},
    {5, 7, 67, LINE, "line on down to the calculation box"},
    {5, 12, 64, TEXT, "D of Do Calculation"},
    {5, 13, 33, ITEM, "E of EDIT"},
    {5, 20, 74, ITEM, "T of DOCUMENT"},
};

// Each colour role holds on each page: lines and key names blue, text black,
// titles and topics red, all on white; items and the index's title block
// white on blue, headings white on red; Search yellow on red between black
// arrows; CALC white on magenta with the first cell below it magenta.
TEST_F(HelpScreen, ColourRoles) {
    // The colour run. MonochromeColours below reuses the same CELLS table.
    build(3);
    for (const CellColour& c : CELLS) {
        SCOPED_TRACE(::testing::Message()
                     << "page " << c.page << " " << c.row << "/" << c.col << ": " << c.what);
        show(c.page);
        // Compares the whole attribute byte, foreground and background together.
        EXPECT_EQ(plat_cell_attr(c.row, c.col), c.colour);
    }
}

// On a monochrome display blue, red and magenta backgrounds turn black on
// white and the white page white on black; row 25 stays bright white on black.
TEST_F(HelpScreen, MonochromeColours) {
    // The same cells, now drawn on a monochrome display.
    build(VIDEO_MODE_MONO);
    for (const CellColour& c : CELLS) {
        SCOPED_TRACE(::testing::Message()
                     << "page " << c.page << " " << c.row << "/" << c.col << ": " << c.what);
        show(c.page);
        // Shifting right by four gives the background that mono expects. Search, attr(14, 4),
        // becomes black on white; a LINE cell, attr(1, 7), becomes white on black. The foregrounds
        // in CELLS have no effect on the monochrome expectation.
        EXPECT_EQ(plat_cell_attr(c.row, c.col), mono(c.colour >> 4));
    }
    for (int page = 1; page <= 5; ++page) {
        show(page);
        // Unlike the page cells, row 25 keeps bright white on black in monochrome. Both end
        // columns are checked.
        EXPECT_EQ(plat_cell_attr(25, 1), attr(15, 0));
        EXPECT_EQ(plat_cell_attr(25, 80), attr(15, 0));
    }
}

// Row 25 of every page is blank in bright white on black, ready for the
// pager's status line.
TEST_F(HelpScreen, StatusRowBlank) {
    // Checks every column of row 25, where MonochromeColours samples only columns 1 and 80.
    build(3);
    for (int page = 1; page <= 5; ++page) {
        SCOPED_TRACE(::testing::Message() << "page " << page);
        show(page);
        // The same blank-row check as PicturesAsDrawn, repeated here with the attributes.
        EXPECT_EQ(headless_row_text(25), std::string(80, ' '));
        for (int col = 1; col <= 80; ++col) EXPECT_EQ(plat_cell_attr(25, col), attr(15, 0)) << col;
    }
}
