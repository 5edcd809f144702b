// The print menu: which keys lead to which printer codes, what cancels a
// job, how PgUp and PgDn count in each box, where the three boxes stand and
// in which style, and the screen given back afterwards.
//
// A menu caught while it waits (the key script runs out) still shows its
// boxes, so the tests read them that way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "print/print.h"
#include "shell/shell.h"
#include "tests/screen_helpers.h"

namespace {

const std::string ESC(1, 27);
const std::string EXPAND(1, 14);

// Codes no menu sets, to see that a cancelled menu leaves them alone.
PrinterCodes earlier_codes() { return PrinterCodes{"on", "off", '#', '~', "wide"}; }

const PrinterCodes IBM_DRAFT = {"", "", '\xCD', '\xC4', EXPAND};
const PrinterCodes IBM_LETTER = {ESC + "G", ESC + "H", '\xCD', '\xC4', EXPAND};
const PrinterCodes EPSON_DRAFT = {"", "", '=', '-', EXPAND};
const PrinterCodes EPSON_LETTER = {ESC + "x1", ESC + "x0", '=', '-', EXPAND};
const PrinterCodes ASCII_CODES = {"", "", '=', '-', ""};

bool same_codes(const PrinterCodes& a, const PrinterCodes& b) {
    return a.qualityOn == b.qualityOn && a.qualityOff == b.qualityOff &&
           a.heavyRule == b.heavyRule && a.lightRule == b.lightRule && a.expandOn == b.expandOn;
}

}  // namespace

class PrintMenu : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        program = std::make_unique<Program>();
        STARTUP(*program, "");
        draw_dots();
    }
    // Runs the menu over the keys; go and codes as it leaves them.
    bool run(const char* keys, PrinterCodes& codes, std::string_view title = "PRINT RECORD # 5") {
        headless_keys(keys);
        bool go = false;
        PRINTMENU(program->ui, codes, title, go);
        return go;
    }
    std::unique_ptr<Program> program;
};

struct ChoiceCase {
    const char* keys;
    bool go;
    PrinterCodes codes;  // what the codes hold afterwards
};

// Each confirmed choice sets the codes of its printer and quality; the fast
// keys pick at once, without Enter. Esc in any box, EXIT, and PgUp or PgDn
// in the first box cancel and leave the codes as they were. PgUp or PgDn in
// the type box still asks the quality but gives the ASCII codes; in the
// quality box they mean draft.
TEST_F(PrintMenu, KeysToCodes) {
    const ChoiceCase cases[] = {
        {"PID", true, IBM_DRAFT},
        {"{Enter}{Enter}{Enter}", true, IBM_DRAFT},
        {"pil", true, IBM_LETTER},
        {"PED", true, EPSON_DRAFT},
        {"PEL", true, EPSON_LETTER},
        {"{Enter}{Down}{Enter}{Down}{Enter}", true, EPSON_LETTER},
        {"PA", true, ASCII_CODES},
        {"{Enter}{Down}{Down}{Enter}", true, ASCII_CODES},
        {"{Esc}", false, earlier_codes()},
        {"P{Esc}", false, earlier_codes()},
        {"PI{Esc}", false, earlier_codes()},
        {"PE{Esc}", false, earlier_codes()},
        {"X", false, earlier_codes()},
        {"{Down}{Enter}", false, earlier_codes()},
        {"{PgUp}", false, earlier_codes()},
        {"{PgDn}", false, earlier_codes()},
        {"P{PgDn}L", true, ASCII_CODES},
        {"P{PgUp}D", true, ASCII_CODES},
        {"PI{PgUp}", true, IBM_DRAFT},
        {"PE{PgDn}", true, EPSON_DRAFT},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.keys);
        PrinterCodes codes = earlier_codes();
        EXPECT_EQ(run(c.keys, codes), c.go);
        EXPECT_TRUE(same_codes(codes, c.codes));
        EXPECT_EQ(headless_keys_left(), 0);
        EXPECT_EQ(headless_printed("LPT1:"), "");
    }
}

// An ASCII printer is not asked for a quality: the menu ends on its key.
// Any other answer in the type box, PgDn included, asks for the quality.
TEST_F(PrintMenu, AsciiAsksNoQuality) {
    PrinterCodes codes = earlier_codes();
    EXPECT_TRUE(run("PA", codes));

    for (const char* keys : {"PI", "PE", "P{PgDn}", "P{PgUp}"}) {
        SCOPED_TRACE(keys);
        headless_reset();
        draw_dots();
        program->ui.stack.depth = 0;
        codes = earlier_codes();
        EXPECT_THROW(run(keys, codes), HeadlessScriptEnded);
        EXPECT_NE(headless_row_text(14).find("PRINT MODE"), std::string::npos);
        EXPECT_TRUE(same_codes(codes, earlier_codes()));
    }
}

struct PlacementCase {
    const char* title;
    int column;
};

// The first box stands at row 4, its column 20 minus half the title's length
// (rounded towards zero), in style 1: a frame of blue on white around the
// title "PRINT MENU", the item and " EXIT" with their keys P and X.
TEST_F(PrintMenu, FirstBoxPlacement) {
    const PlacementCase cases[] = {
        {"PRINT RECORD # 5", 12},
        {"PRINT RECORD # 10", 12},
        {"PRINT ALL RECORDS THAT MATCH SEARCH", 3},
        {"Program Descriptions & Order Form", 4},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.title);
        headless_reset();
        draw_dots();
        program->ui.stack.depth = 0;
        PrinterCodes codes = earlier_codes();
        EXPECT_THROW(run("", codes, c.title), HeadlessScriptEnded);
        int width = static_cast<int>(std::string_view(c.title).size()) + 8;
        int right = c.column + width - 1;
        EXPECT_EQ(plat_cell_char(4, c.column), 0xC9);
        EXPECT_EQ(plat_cell_char(4, right), 0xBB);
        EXPECT_EQ(plat_cell_attr(4, c.column), attr(1, 7));
        EXPECT_EQ(plat_cell_char(4, c.column - 1), '.');
        EXPECT_EQ(plat_cell_char(4, right + 1), '.');
        EXPECT_EQ(plat_cell_char(3, c.column), '.');
        EXPECT_NE(headless_rect_text(5, c.column, 5, right).find("PRINT MENU"), std::string::npos);
        std::string title(c.title);
        EXPECT_EQ(headless_rect_text(7, c.column, 7, right), "║ P ║ " + title + " ║");
        EXPECT_EQ(headless_rect_text(8, c.column, 8, right),
                  "║ X ║ " + std::string(" EXIT") + std::string(title.size() - 5, ' ') + " ║");
        EXPECT_EQ(plat_cell_char(9, c.column), 0xC8);
        EXPECT_EQ(plat_cell_char(10, c.column), '.');
    }
}

// The type box stands at row 8, column 20, white on blue (style 0); the
// quality box at row 13, column 35, blue on white (style 1); both stay on the
// screen with the boxes under them until the menu ends.
TEST_F(PrintMenu, TypeAndQualityBoxes) {
    PrinterCodes codes = earlier_codes();
    EXPECT_THROW(run("P", codes), HeadlessScriptEnded);
    EXPECT_EQ(plat_cell_char(8, 20), 0xC9);
    EXPECT_EQ(plat_cell_attr(8, 20), attr(15, 1));
    EXPECT_EQ(plat_cell_char(8, 52), '.');
    EXPECT_NE(headless_rect_text(9, 20, 9, 51).find("PRINTER TYPE"), std::string::npos);
    EXPECT_EQ(headless_rect_text(11, 20, 11, 51), "║ I ║ IBM COMPATIBLE PRINTER   ║");
    EXPECT_EQ(headless_rect_text(12, 20, 12, 51), "║ E ║ EPSON COMPATIBLE PRINTER ║");
    EXPECT_EQ(headless_rect_text(13, 20, 13, 51), "║ A ║ ASCII PRINTER            ║");
    EXPECT_EQ(plat_cell_char(4, 12), 0xC9) << "the first box stays";

    headless_reset();
    draw_dots();
    program->ui.stack.depth = 0;
    EXPECT_THROW(run("PE", codes), HeadlessScriptEnded);
    EXPECT_EQ(plat_cell_char(13, 35), 0xC9);
    EXPECT_EQ(plat_cell_attr(13, 35), attr(1, 7));
    EXPECT_EQ(plat_cell_char(14, 20), 0xC8) << "the type box under it";
    EXPECT_NE(headless_rect_text(14, 35, 14, 56).find("PRINT MODE"), std::string::npos);
    EXPECT_EQ(headless_rect_text(16, 35, 16, 56), "║ D ║ DRAFT QUALITY  ║");
    EXPECT_EQ(headless_rect_text(17, 35, 17, 56), "║ L ║ LETTER QUALITY ║");
    EXPECT_EQ(plat_cell_char(18, 35), 0xC8);
    EXPECT_EQ(plat_cell_char(19, 35), '.');
}

// Whatever the user answers, the screen and the stack of saved screens are
// as they were before the menu.
TEST_F(PrintMenu, ScreenRestored) {
    for (const char* keys : {"PEL", "PA", "{Esc}", "P{Esc}", "PI{Esc}", "{PgUp}", "P{PgDn}D"}) {
        SCOPED_TRACE(keys);
        std::vector<Cell> before = whole_screen();
        int depth = program->ui.stack.depth;
        PrinterCodes codes = earlier_codes();
        run(keys, codes);
        EXPECT_TRUE(same_screen(whole_screen(), before));
        EXPECT_EQ(program->ui.stack.depth, depth);
    }
}

// Before any menu the codes are those of an ASCII printer.
TEST_F(PrintMenu, AsciiCodesBeforeAnyMenu) {
    EXPECT_TRUE(same_codes(ASCIIPRINTERCODES(), ASCII_CODES));
}
