// The main menu and the macro menu: highlights kept between choices, the exit
// and clear confirmations, the macro-file menus, and macros that try to drive
// the macro menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless.h"
#include "shell/shell.h"

class MainMenu : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        program = std::make_unique<Program>();
        STARTUP(*program, "");
        SHOWSCREEN(program->ui, BANK_MAIN_BANNER);
    }
    // Runs the main menu on the script; true when it ended through EXIT and
    // YES, false when it was still waiting for a key at the end of the script.
    bool run(std::string_view script) {
        headless_keys(script);
        try {
            MAINMENU(*program);
            return true;
        } catch (const HeadlessScriptEnded&) {
            return false;
        }
    }
    std::string status() {
        std::string text = headless_row_text(25);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    std::string title() {
        std::string text = headless_row_text(21);
        text.erase(text.find_last_not_of(' ') + 1);
        return text.substr(text.find_first_not_of(' '));
    }
    void set_macro(int n, const std::string& bytes) {
        Macro& m = program->ui.macros.entry[n - 1];
        std::copy(bytes.begin(), bytes.end(), m.bytes);
        m.length = static_cast<std::uint8_t>(bytes.size());
    }
    std::unique_ptr<Program> program;
};

static const char* const HELP_CREATE = "CREATE NEW FILE.";
static const char* const HELP_HELP =
    "DISPLAY HELP SCREENS (How to use this Software is explained here.)";
static const char* const HELP_AD =
    "-> IMPORTANT INFORMATION ABOUT THIS PROGRAM.     Please examine this first !";
static const char* const HELP_EXIT = "EXIT PROGRAM";

// The first main menu shows AD highlighted over the banner.
TEST_F(MainMenu, StartsOnAd) {
    EXPECT_FALSE(run(""));
    EXPECT_EQ(title(), "MAIN MENU");
    EXPECT_EQ(status(), HELP_AD);
    EXPECT_EQ(headless_row_bytes(23).substr(7, 8), " CREATE ");
    EXPECT_EQ(plat_cell_attr(23, 40), 15 + 16 * 4);  // " AD " highlighted
    EXPECT_EQ(headless_row_text(1).rfind("╔", 0), 0u);
}

struct HighlightCase {
    const char* script;
    const char* help;  // the help line of the highlighted item afterwards
    const char* why;
};

// A menu reopens on the item chosen last; after Esc and NO it is CREATE,
// after EXIT and NO it is EXIT.
TEST_F(MainMenu, HighlightAfterReturning) {
    const HighlightCase cases[] = {
        {"H{Esc}", HELP_HELP, "HELP returns to the menu with HELP highlighted"},
        {"{Esc}{Esc}", HELP_CREATE, "Esc, then Esc in the question"},
        {"{Esc}N", HELP_CREATE, "Esc, then NO"},
        {"XN", HELP_EXIT, "EXIT, then NO"},
        {"X{Esc}", HELP_EXIT, "EXIT, then Esc in the question"},
        {"{Left}{Left}{Enter}{Esc}", "LOAD & SAVE MACRO FILES.", "arrows, Enter, Esc"},
    };
    for (const HighlightCase& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        EXPECT_FALSE(run(c.script));
        EXPECT_EQ(title(), "MAIN MENU");
        EXPECT_EQ(status(), c.help);
    }
}

// EXIT and Esc ask the exit question, starting on NO.
TEST_F(MainMenu, ExitQuestion) {
    EXPECT_FALSE(run("{Esc}"));
    EXPECT_EQ(title(), "ARE YOU SURE YOU WANT TO EXIT THIS PROGRAM ?");
    EXPECT_EQ(status(), " EXIT TO PREVIOUS MENU");
    SetUp();
    EXPECT_FALSE(run("{Esc}{Left}"));
    EXPECT_EQ(status(), "EXIT THIS PROGRAM AND RETURN TO DOS PROMPT.");
    SetUp();
    EXPECT_TRUE(run("{Esc}{Left}{Enter}"));
}

// YES in the exit question ends the main menu; the banner is under it again.
TEST_F(MainMenu, YesEndsTheMenu) {
    EXPECT_TRUE(run("xy"));
    EXPECT_EQ(headless_row_text(21), std::string(80, ' '));
    EXPECT_EQ(headless_row_text(20).rfind("╚", 0), 0u);
}

// OPEN empties the store even when the file is never chosen: Esc in the
// file chooser returns to the main menu with an empty store.
TEST_F(MainMenu, OpenEmptiesTheStore) {
    program->store.recordCount = 3;
    program->store.currentFileName = "JOBS";
    PUTFIELD(program->fields, program->store, 1, 1, "A TASK");
    EXPECT_FALSE(run("O{Esc}"));
    EXPECT_EQ(program->store.recordCount, 0);
    EXPECT_EQ(program->store.currentFileName, "");
    EXPECT_EQ(GETFIELD(program->fields, program->store, 1, 1), std::string(49, ' '));
    EXPECT_EQ(title(), "MAIN MENU");
}

// A macro of M, S and 1 played in the main menu: the S arrives while the
// playback runs, so the macro menu refuses it and closes; the 1 is ignored
// by the main menu; no macro file is written.
TEST_F(MainMenu, MacroCannotDriveTheMacroMenu) {
    set_macro(1, "MS1");
    EXPECT_FALSE(run("{F1}"));
    EXPECT_EQ(title(), "MAIN MENU");
    EXPECT_EQ(status(), "LOAD & SAVE MACRO FILES.");
    EXPECT_FALSE(headless_has_file("MACROS_1.DAT"));
    EXPECT_EQ(program->ui.recorder.playLen, 0);
}

// A recording in progress keeps the macro menu from being used at all.
TEST_F(MainMenu, RecordingClosesTheMacroMenu) {
    EXPECT_FALSE(run("{Ctrl-R}{F4}MS1"));
    EXPECT_EQ(title(), "MAIN MENU");
    EXPECT_FALSE(headless_has_file("MACROS_1.DAT"));
}

struct ClearCase {
    const char* script;
    bool cleared;
};

// CLEAR ALL MACROS with YES empties all ten, F10 included; NO and Esc keep them.
TEST_F(MainMenu, ClearAllMacros) {
    const ClearCase cases[] = {{"MCY", true}, {"MCN", false}, {"MC{Esc}", false}};
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.script);
        SetUp();
        set_macro(1, "A");
        set_macro(10, "B");
        EXPECT_FALSE(run(c.script));
        EXPECT_EQ(title(), "MACRO MENU");
        EXPECT_EQ(program->ui.macros.entry[0].length, c.cleared ? 0 : 1);
        EXPECT_EQ(program->ui.macros.entry[9].length, c.cleared ? 0 : 1);
    }
}

// The clear question starts on NO with its own help lines.
TEST_F(MainMenu, ClearQuestion) {
    EXPECT_FALSE(run("MC"));
    EXPECT_EQ(title(), "ARE YOU SURE YOU WANT TO CLEAR ALL THE MACRO'S ?");
    SetUp();
    EXPECT_FALSE(run("MC{Left}"));
    EXPECT_EQ(status(), "CLEAR ALL EXISTING MACRO'S TO NUL (EMPTY).");
}

struct SaveCase {
    const char* script;
    const char* file;  // written, or nullptr for none
};

// In the save file-number menu a digit writes that file at once; X and Esc
// return to the macro menu without writing.
TEST_F(MainMenu, SaveFileNumberMenu) {
    const SaveCase cases[] = {{"MS7", "MACROS_7.DAT"},
                              {"MS{Enter}", "MACROS_1.DAT"},
                              {"MSX", nullptr},
                              {"MS{Esc}", nullptr}};
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.script);
        SetUp();
        EXPECT_FALSE(run(c.script));
        EXPECT_EQ(title(), "MACRO MENU");
        for (int n = 1; n <= 9; ++n) {
            std::string name = "MACROS_" + std::to_string(n) + ".DAT";
            EXPECT_EQ(headless_has_file(name), c.file && name == c.file) << name;
        }
        if (c.file) {
            EXPECT_EQ(headless_file(c.file).size(), 1010u);
        }
    }
}

// The file-number menu names each file in its help line.
TEST_F(MainMenu, FileNumberHelpLines) {
    EXPECT_FALSE(run("MS{Right}{Right}"));
    EXPECT_EQ(title(), "SAVE MACROS");
    EXPECT_EQ(status(), "SAVE ACTIVE MACROS TO DISK FILE #  3.");
    SetUp();
    EXPECT_FALSE(run("ML{Right}"));
    EXPECT_EQ(title(), "LOAD MACROS");
    EXPECT_EQ(status(), "LOAD MACRO DISK FILE #  2.");
}

// Saving and loading through the menus brings the macros back.
TEST_F(MainMenu, SaveThenLoadThroughTheMenus) {
    set_macro(2, std::string("\0HZ", 3));
    EXPECT_FALSE(run("MS4C{Left}{Enter}L4"));
    EXPECT_EQ(program->ui.macros.entry[1].length, 3);
    EXPECT_EQ(program->ui.macros.entry[1].bytes[1], 'H');
}
