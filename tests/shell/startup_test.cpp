// Start-up and exit: the opening notice, the configuration from the switches
// and the machine, the shared tables, the drives, and the closing notice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless.h"
#include "shell/shell.h"

class Startup : public ::testing::Test {
protected:
    void start(std::string_view tail, std::uint8_t videoModeByte = 3) {
        HeadlessOptions options;
        options.videoModeByte = videoModeByte;
        headless_reset(options);
        program = std::make_unique<Program>();
        STARTUP(*program, tail);
    }
    std::unique_ptr<Program> program;
};

static std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The opening notice stands from row 3, white on black, with the wait line last.
TEST_F(Startup, OpeningNotice) {
    start("");
    EXPECT_EQ(trimmed(headless_row_text(1)), "");
    EXPECT_EQ(trimmed(headless_row_text(2)), "");
    EXPECT_NE(trimmed(headless_row_text(3)), "");
    EXPECT_NE(trimmed(headless_row_text(4)), "");
    EXPECT_EQ(trimmed(headless_row_text(5)), "");
    EXPECT_EQ(trimmed(headless_row_text(7)),
              "   It is part of our SURE STRIDE software line for the IBM PC.");
    EXPECT_EQ(trimmed(headless_row_text(8)),
              "   Please examine the AD section on the Main Menu for more information");
    EXPECT_EQ(trimmed(headless_row_text(9)),
              "   about our other products which can only be purchased directly from us.");
    EXPECT_EQ(trimmed(headless_row_text(10)), "");
    EXPECT_EQ(trimmed(headless_row_text(11)),
              "           Please wait a moment for the program to start ...");
    EXPECT_EQ(headless_row_attrs(11)[11], 0x07);
    EXPECT_GE(headless_flushes(), 1);
}

// The notice is written with the cursor showing; start-up hides it at the end.
TEST_F(Startup, CursorHiddenAfterStartup) {
    start("");
    EXPECT_FALSE(headless_cursor_visible());
}

struct ConfigCase {
    const char* tail;
    std::uint8_t biosMode;
    int videoMode;
    int maxRecords;
    const char* printer;
};

// The configuration follows the switches; the video mode follows the BIOS
// unless /C or /M says otherwise; the store has the asked-for capacity.
TEST_F(Startup, ConfigurationFromSwitchesAndMachine) {
    const ConfigCase cases[] = {
        {"", 3, 3, 225, "LPT1:"},           {"", 7, 7, 225, "LPT1:"},
        {"/M", 3, 7, 225, "LPT1:"},         {"/c", 7, 3, 225, "LPT1:"},
        {"/R=500 /P2", 3, 3, 500, "LPT2:"}, {"/R=11", 3, 3, 11, "LPT1:"},
        {"/R=31999", 3, 3, 31999, "LPT1:"}, {"/R=10", 3, 3, 225, "LPT1:"},
        {"/X/M", 3, 3, 225, "LPT1:"},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(c.tail);
        start(c.tail, c.biosMode);
        EXPECT_EQ(program->ui.videoMode, c.videoMode);
        EXPECT_EQ(program->store.maxRecords, c.maxRecords);
        EXPECT_EQ(program->store.recordCount, 0);
        EXPECT_EQ(program->store.currentFileName, "");
        EXPECT_EQ(program->config.printerDevice, c.printer);
        EXPECT_EQ(program->config.recordLength, 512);
        EXPECT_EQ(program->config.defaultExtension, ".TSK");
        EXPECT_NE(SLOTRECORD(program->store, c.maxRecords), nullptr);
        EXPECT_EQ(SLOTRECORD(program->store, c.maxRecords + 1), nullptr);
    }
}

// The store's fixed slots are ready: template, pictures, blank criteria, buffers.
TEST_F(Startup, FixedSlotsFilled) {
    start("");
    const FieldTable& fields = program->fields;
    const RecordStore& store = program->store;
    EXPECT_EQ(GETFIELD(fields, store, 2, TEMPLATE_SLOT), "  /  /  ");
    EXPECT_EQ(GETFIELD(fields, store, 2, SEARCH_SLOT), "        ");
    EXPECT_EQ(GETPICTURE(fields, store, 15), "#######.99");
    for (int n = 1; n <= PASTE_BUFFERS; ++n)
        EXPECT_EQ(GETFIELD(fields, store, 21, -n), "       .  ");
}

// The machine has no diskette drives; A: and B: exist without disks, C: is
// the host, and the probe stops at the first drive missing.
TEST_F(Startup, DrivesProbed) {
    start("");
    EXPECT_EQ(program->config.diskDriveCount, 0);
    EXPECT_EQ(program->drives.present[0], 1);
    EXPECT_EQ(program->drives.present[1], 1);
    EXPECT_EQ(program->drives.present[2], 1);
    for (int d = 3; d < DRIVE_COUNT; ++d) EXPECT_EQ(program->drives.present[d], 0);
    EXPECT_EQ(plat_current_drive(), 2);
}

// The screens are rendered: the main banner is ready in slot 1.
TEST_F(Startup, ScreensRendered) {
    start("");
    SHOWSCREEN(program->ui, BANK_MAIN_BANNER);
    EXPECT_EQ(headless_row_text(20).rfind("╚══", 0), 0u);
}

// The exit sequence clears the screen and leaves the closing notice.
TEST_F(Startup, ClosingNotice) {
    start("");
    plat_set_color(14, 1);
    EXITSEQUENCE();
    EXPECT_EQ(trimmed(headless_row_text(1)), "Thank you for using our software !");
    EXPECT_EQ(trimmed(headless_row_text(2)), "");
    EXPECT_EQ(trimmed(headless_row_text(3)),
              "If you like this program, please give it to your friends and upload it");
    EXPECT_EQ(trimmed(headless_row_text(4)), "to other BBS's.");
    EXPECT_EQ(headless_row_attrs(1)[0], 0x07);
    EXPECT_EQ(headless_row_attrs(24)[79], 0x07);
}

// The whole run: start-up, the main menu over the banner, and after EXIT
// and YES the closing notice.
TEST_F(Startup, RunShowsTheMenuThenEndsThroughExit) {
    headless_reset();
    headless_keys("q{Wait}xy");  // q ends the title card
    EXPECT_EQ(RUNPROGRAM(""), 0);
    EXPECT_EQ(headless_keys_left(), 0);
    EXPECT_EQ(trimmed(headless_row_text(1)), "Thank you for using our software !");
}

// Without a key the run does not hang: the headless keyboard ends it.
TEST_F(Startup, RunWithoutKeysEndsTheTest) {
    headless_reset();
    try {
        RUNPROGRAM("");
        FAIL() << "the run returned without a key";
    } catch (const HeadlessScriptEnded& ended) {
        EXPECT_NE(std::string(ended.what()).find("S U R E"), std::string::npos);
        EXPECT_NE(std::string(ended.what()).find("MAIN MENU"), std::string::npos);
    }
}
