// The rescue copy when the program is ended from outside with changes not
// saved, and the saves that survive being killed at any write.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless.h"
#include "shell/shell.h"

class Rescue : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        program = std::make_unique<Program>();
        STARTUP(*program, "");
        plat_set_rescue(RESCUE, program.get());
    }
    void TearDown() override { plat_set_rescue(nullptr, nullptr); }
    // Runs the main menu on the script, which ends with {HangUp}; returns
    // the exit status.
    int run(std::string_view script) {
        headless_keys(script);
        try {
            MAINMENU(*program);
        } catch (const HeadlessExit& exit) {
            return exit.status;
        } catch (const HeadlessScriptEnded&) {
            return -1;
        }
        return 0;
    }
    static std::string file_of(int n) {
        std::string bytes;
        for (int i = 1; i <= n; ++i) {
            std::string record(512, ' ');
            std::string task = "R" + std::to_string(i);
            record.replace(0, task.size(), task);
            bytes += record;
        }
        return bytes;
    }
    std::unique_ptr<Program> program;
};

// A hang-up in the editor with a change not saved writes RESCUE.TSK beside
// the file that was opened, holding the change.
TEST_F(Rescue, HangUpWritesTheRecordsBesideTheFile) {
    headless_make_dir("/work");
    headless_put_file("/work/JOBS.TSK", file_of(3));
    headless_set_current_dir("/work");
    EXPECT_EQ(run("O{Down}{Enter}EEX{Esc}{HangUp}"), 129);
    std::string rescued = headless_file("C:\\WORK\\RESCUE.TSK");
    ASSERT_EQ(rescued.size(), 3u * 512);
    EXPECT_EQ(rescued.substr(0, 2), "X1");
    EXPECT_EQ(headless_file("C:\\WORK\\JOBS.TSK"), file_of(3));
}

// Text typed into a field and not yet left is rescued as it stands, even when
// nothing else changed and even when it would fail the field's check (a 13th
// month); typing a field back to what it held is no change.
TEST_F(Rescue, HangUpWhileTypingRescuesTheField) {
    struct Case {
        const char* keys;   // from the main menu; JOBS.TSK holds R1..R3
        int records;        // records in the rescue copy; 0 for no copy
        int field;          // the field to look at in record 1
        const char* value;  // its text there
    };
    const Case cases[] = {
        {"O{Down}{Enter}EEX{HangUp}", 3, 1, "X1"},
        {"O{Down}{Enter}EE{Down}{Down}{Down}{Down}{Ins}caf\x82 {HangUp}", 3, 5, "caf\x82 "},
        {"CAA{Enter}1345{HangUp}", 1, 2, "13/45/  "},
        {"O{Down}{Enter}EEX{Ctrl-Left}R{HangUp}", 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        headless_put_file("C:\\JOBS.TSK", file_of(3));
        EXPECT_EQ(run(c.keys), 129);
        EXPECT_EQ(headless_file("C:\\JOBS.TSK"), file_of(3));
        if (c.records == 0) {
            EXPECT_FALSE(headless_has_file("C:\\RESCUE.TSK"));
            continue;
        }
        std::string rescued = headless_file("C:\\RESCUE.TSK");
        ASSERT_EQ(rescued.size(), static_cast<std::size_t>(c.records) * 512);
        const FieldTable& fields = program->fields;
        std::string expected = c.value;
        expected.resize(static_cast<std::size_t>(fields.def[c.field].width), ' ');
        EXPECT_EQ(rescued.substr(static_cast<std::size_t>(fields.offset[c.field]), expected.size()),
                  expected);
        if (c.records == 3) {
            EXPECT_EQ(rescued.substr(512), file_of(3).substr(512));
        }
    }
}

// Nothing changed, or not in the editor: no rescue file.
TEST_F(Rescue, NothingToRescue) {
    headless_put_file("C:\\JOBS.TSK", file_of(2));
    EXPECT_EQ(run("O{Down}{Enter}{HangUp}"), 129);
    EXPECT_FALSE(headless_has_file("C:\\RESCUE.TSK"));
    SetUp();
    EXPECT_EQ(run("{HangUp}"), 129);
    EXPECT_FALSE(headless_has_file("C:\\RESCUE.TSK"));
}

// A rescue never overwrites: RESCUE.TSK taken in any case gives RESCUE1.TSK,
// and so on up to RESCUE9.TSK.
TEST_F(Rescue, NeverOverwrites) {
    headless_put_file("/rescue.tsk", "MINE");
    headless_put_file("/RESCUE1.TSK", "MINE TOO");
    EXPECT_EQ(run("CAANEW{Esc}{HangUp}"), 129);
    EXPECT_EQ(headless_file("C:\\RESCUE.TSK"), "MINE");
    EXPECT_EQ(headless_file("C:\\RESCUE1.TSK"), "MINE TOO");
    EXPECT_EQ(headless_file("C:\\RESCUE2.TSK").substr(0, 3), "NEW");
}

// When the file's directory can take no file, the rescue goes to the
// directory the program was started in.
TEST_F(Rescue, FallsBackToTheStartDirectory) {
    headless_make_dir("/shut");
    headless_put_file("/shut/JOBS.TSK", file_of(1));
    headless_set_dir_read_only("/shut", true);
    LOADTASKFILE(program->ui, program->store, "C:\\SHUT\\JOBS.TSK");
    headless_keys("EEZ{Esc}{HangUp}");
    try {
        EDITRECORDS(program->work);
    } catch (const HeadlessExit&) {
    }
    EXPECT_FALSE(headless_has_file("C:\\SHUT\\RESCUE.TSK"));
    EXPECT_EQ(headless_file("C:\\RESCUE.TSK").substr(0, 2), "Z1");
}

// When neither the file's directory nor the start directory can take the
// copy (here all ten names are taken in the start directory), it goes home.
TEST_F(Rescue, FallsBackToTheHomeDirectory) {
    headless_make_dir("/shut");
    headless_make_dir("/home/ann");
    headless_set_home_dir("/home/ann");
    headless_put_file("/shut/JOBS.TSK", file_of(1));
    headless_set_dir_read_only("/shut", true);
    headless_put_file("/RESCUE.TSK", "TAKEN");
    for (int n = 1; n <= 9; ++n) headless_put_file("/RESCUE" + std::to_string(n) + ".TSK", "TAKEN");
    LOADTASKFILE(program->ui, program->store, "C:\\SHUT\\JOBS.TSK");
    headless_keys("EEZ{Esc}{HangUp}");
    EXPECT_THROW(EDITRECORDS(program->work), HeadlessExit);
    EXPECT_EQ(headless_file("C:\\HOME\\ANN\\RESCUE.TSK").substr(0, 2), "Z1");
    EXPECT_EQ(headless_file("C:\\RESCUE9.TSK"), "TAKEN");
}

// On the notice of a terminal too small, Q or Esc ends the program as EXIT
// does, closing notice and status 0, only when nothing would be lost: not
// with changes unsaved, nor with a field being typed into that differs from
// its record. Then the notice says the work is kept, and the program goes
// on once the terminal is large enough.
TEST_F(Rescue, SizeNoticeQuitsOnlyWithNothingUnsaved) {
    const struct {
        const char* keys;  // from the main menu; JOBS.TSK holds R1..R3
        bool quits;
    } cases[] = {
        {"{Size=80x24}q", true},
        {"{Size=79x25}{Esc}", true},
        {"O{Down}{Enter}{Size=80x24}Q", true},
        {"O{Down}{Enter}EEX{Ctrl-Left}R{Size=80x24}q", true},  // typed back to what it held
        {"O{Down}{Enter}EEX{Size=80x24}q{Esc}Q", false},       // a field being typed
        {"O{Down}{Enter}EEX{Esc}{Size=80x24}q{Esc}Q", false},  // a change not saved
        {"CAA{Size=80x24}q", true},    // a blank record added: nothing typed, nothing to lose
        {"CAAT{Size=80x24}q", false},  // typed into the new record
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        headless_put_file("C:\\JOBS.TSK", file_of(3));
        EXPECT_EQ(run(c.keys), c.quits ? 0 : -1);
        EXPECT_EQ(headless_closed(), c.quits);
        if (c.quits) {
            EXPECT_EQ(headless_row_text(1).substr(0, 34), "Thank you for using our software !");
        } else {
            EXPECT_NE(headless_size_notice().find("Your unsaved work is kept."), std::string::npos)
                << headless_size_notice();
        }
        EXPECT_EQ(headless_file("C:\\JOBS.TSK"), file_of(3));
        EXPECT_FALSE(headless_has_file("C:\\RESCUE.TSK"));
    }
}

// With work unsaved the keys typed on the notice are dropped, and the
// program goes on where it was once the terminal is large enough.
TEST_F(Rescue, WorkGoesOnAfterTheTerminalGrows) {
    headless_put_file("C:\\JOBS.TSK", file_of(3));
    EXPECT_EQ(run("O{Down}{Enter}EEX{Size=80x24}qYZ{Esc}{Size=80x25}W{HangUp}"), 129);
    EXPECT_EQ(headless_file("C:\\RESCUE.TSK").substr(0, 3), "XW ");
}

// A whole run on a terminal too small: keys typed on the notice do nothing
// unseen (x and y would have left through the exit question), and Q on it
// at the title card ends the run as EXIT does, with the closing notice.
TEST(RunOnASmallTerminal, KeysAreDroppedAndQEndsAsExitDoes) {
    headless_reset();
    headless_keys(" {Size=80x24}xy{Size=80x25}");
    try {
        RUNPROGRAM("");
        FAIL() << "the run ended";
    } catch (const HeadlessScriptEnded& ended) {
        std::string screen = ended.what();
        EXPECT_NE(screen.find("MAIN MENU"), std::string::npos) << screen;
        EXPECT_EQ(screen.find("ARE YOU SURE"), std::string::npos) << screen;
    }

    headless_reset();
    headless_set_size(80, 24);
    headless_keys("x{Enter}q");
    try {
        RUNPROGRAM("");
        FAIL() << "the run returned";
    } catch (const HeadlessExit& exit) {
        EXPECT_EQ(exit.status, 0);
    }
    EXPECT_TRUE(headless_closed());
    EXPECT_EQ(headless_row_text(1).substr(0, 34), "Thank you for using our software !");
    EXPECT_EQ(headless_row_text(4).substr(0, 15), "to other BBS's.");
}
