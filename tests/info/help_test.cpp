// The help pager and the information page: paging limits, the status line,
// Alt-P printing the order form, and the covered screen coming back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless.h"
#include "shell/shell.h"

class Help : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        program = std::make_unique<Program>();
        STARTUP(*program, "");
        SHOWSCREEN(program->ui, BANK_MAIN_BANNER);
    }
    template <typename Routine>
    bool run(std::string_view script, Routine routine) {
        headless_keys(script);
        try {
            routine();
            return true;
        } catch (const HeadlessScriptEnded&) {
            return false;
        }
    }
    bool help(std::string_view script) {
        return run(script, [&] { SHOWHELP(program->ui); });
    }
    bool info(std::string_view script) {
        return run(script, [&] {
            SHOWINFOPAGE(program->ui, program->printer, program->config.printerDevice);
        });
    }
    std::string status() {
        std::string text = headless_row_text(25);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    // True when the screen shows ScreenBank slot n on rows 1..24.
    bool showing(int n) {
        for (int row = 1; row <= 24; ++row)
            for (int col = 1; col <= 80; ++col) {
                const Cell& cell = program->ui.bank.slot[n - 1].cells[(row - 1) * 80 + col - 1];
                if (plat_cell_char(row, col) != cell.ch || plat_cell_attr(row, col) != cell.attr)
                    return false;
            }
        return true;
    }
    std::unique_ptr<Program> program;
};

struct PageCase {
    const char* keys;
    int slot;
    const char* status;
};

// Paging stops at the first and last page and never wraps; other keys do nothing.
TEST_F(Help, PagingLimits) {
    const PageCase cases[] = {
        {"", 3, "PAGE # 1    <PGUP> <PGDN> <ESC>-EXIT"},
        {"{PgUp}", 3, "PAGE # 1    <PGUP> <PGDN> <ESC>-EXIT"},
        {"{PgDn}", 4, "PAGE # 2    <PGUP> <PGDN> <ESC>-EXIT"},
        {"{PgDn}{PgDn}{PgDn}{PgDn}", 7, "PAGE # 5    <PGUP> <PGDN> <ESC>-EXIT"},
        {"{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}", 7, "PAGE # 5    <PGUP> <PGDN> <ESC>-EXIT"},
        {"{PgDn}{PgDn}{PgUp}", 4, "PAGE # 2    <PGUP> <PGDN> <ESC>-EXIT"},
        {"{PgDn}{Enter}x{Down}", 4, "PAGE # 2    <PGUP> <PGDN> <ESC>-EXIT"},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        EXPECT_FALSE(help(c.keys));
        EXPECT_TRUE(showing(c.slot));
        EXPECT_EQ(status(), c.status);
    }
}

// Esc restores the screen that HELP covered, and always starts on page 1 again.
TEST_F(Help, EscRestoresTheScreen) {
    EXPECT_TRUE(help("{PgDn}{PgDn}{Esc}"));
    EXPECT_TRUE(showing(BANK_MAIN_BANNER));
    EXPECT_EQ(program->ui.stack.depth, 0);
    EXPECT_FALSE(help(""));
    EXPECT_TRUE(showing(3));
}

// The information page with its status line; Esc brings back the screen.
TEST_F(Help, InformationPage) {
    EXPECT_FALSE(info("x{Enter}"));
    EXPECT_TRUE(showing(BANK_INFO_PAGE));
    EXPECT_EQ(status(), "Press: <ALT>P - Print Program Descriptions & Order Form   <ESC>-EXIT");
    SetUp();
    EXPECT_TRUE(info("{Esc}"));
    EXPECT_TRUE(showing(BANK_MAIN_BANNER));
}

// Alt-P prints the order form after the print menu; Esc in the print menu
// prints nothing and returns to the page.
TEST_F(Help, InfoPagePrintsTheOrderForm) {
    EXPECT_TRUE(info("{Alt-P}{Esc}{Esc}"));
    EXPECT_EQ(headless_printed("LPT1:"), "");
    SetUp();
    EXPECT_TRUE(info("{Alt-P}PA{Esc}"));
    EXPECT_EQ(headless_printed("LPT1:"), ORDERFORMPRINTOUT(ASCIIPRINTERCODES()));
    EXPECT_EQ(headless_print_jobs("LPT1:"), 1);
}

// HELP from the main menu and from both edit menus.
TEST_F(Help, ReachedFromTheMenus) {
    EXPECT_FALSE(run("H", [&] { MAINMENU(*program); }));
    EXPECT_TRUE(showing(3));
    SetUp();
    EXPECT_FALSE(run("CH", [&] { MAINMENU(*program); }));
    EXPECT_TRUE(showing(3));
    SetUp();
    EXPECT_FALSE(run("CAA{Esc}XMH", [&] { MAINMENU(*program); }));
    EXPECT_TRUE(showing(3));
}
