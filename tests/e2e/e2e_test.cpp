// End-to-end: the built program in a real terminal (tmux at 80 x 25), from the
// shell prompt to the shell prompt again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/tmux.h"

static const std::string PROGRAM = KORVEL_BINARY;

class EndToEnd : public ::testing::Test {
protected:
    // Without tmux these tests cannot run: a skip with the reason, or under CI a failure.
    void SetUp() override {
        if (tool_installed("tmux")) return;
        if (running_under_ci()) FAIL() << "tmux is not installed";
        GTEST_SKIP() << "tmux is not installed";
    }
    void TearDown() override {
        tmux_stop(session);
        if (!output.empty()) run_command("rm -f " + output);
        temp_dirs_remove(tempDirs);
    }
    void start(int cols = 80, int rows = 25, const std::string& env = "") {
        ASSERT_TRUE(tmux_start(session, cols, rows, env)) << "tmux did not start";
        output = "/tmp/korvel-e2e-" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 session.socket + ".out";
    }
    // The terminal is back in its normal modes: main screen, canonical input with echo.
    void expect_terminal_restored() {
        EXPECT_EQ(tmux_format(session, "#{alternate_on}"), "0");
        EXPECT_EQ(tmux_format(session, "#{cursor_flag}"), "1");
        tmux_type_line(session,
                       "stty -a | tr ' ' '\\n' | grep -x -e icanon -e echo -e isig | tr '\\n' ' '; "
                       "echo STTY-DONE");
        EXPECT_TRUE(tmux_wait_for(session, "isig icanon echo STTY-DONE")) << tmux_capture(session);
    }
    // Waits for the title card, ends it with a key and waits for the main menu.
    void enter_program() {
        ASSERT_TRUE(tmux_wait_for(session, "PRESS: ANY KEY TO CONTINUE")) << tmux_capture(session);
        tmux_send(session, "Space");
        ASSERT_TRUE(tmux_wait_for(session, "MAIN MENU")) << tmux_capture(session);
    }
    // Waits until the file chooser has gone, so that a key sent next is not
    // read together with an Esc before it as an Alt key.
    bool chooser_closed() {
        auto deadline = std::chrono::steady_clock::now() + e2e_time(5);
        while (std::chrono::steady_clock::now() < deadline) {
            if (tmux_capture(session).find("<ESC>") == std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // CREATE, then ADD at the end of the file: the field editor waits in the
    // new record's Task field.
    void add_to_new_file() {
        tmux_send(session, "c");
        ASSERT_TRUE(tmux_wait_for(session, "NO RECORDS !")) << tmux_capture(session);
        tmux_send(session, "a");
        ASSERT_TRUE(tmux_wait_for(session, "ADD RECORD TO END OF FILE")) << tmux_capture(session);
        tmux_send(session, "a");
        ASSERT_TRUE(tmux_wait_for(session, "-MOVE  <ALT>P-PRINT  ESC-EXIT"))
            << tmux_capture(session);
    }
    // Leaves through EXIT and YES in the exit question.
    void quit() {
        ASSERT_TRUE(tmux_wait_for(session, "MAIN MENU")) << tmux_capture(session);
        tmux_send(session, "x");
        ASSERT_TRUE(tmux_wait_for(session, "ARE YOU SURE YOU WANT TO EXIT"))
            << tmux_capture(session);
        tmux_send(session, "y");
    }
    TmuxSession session{};
    std::string output;
    TempDirs tempDirs;
};

// The tests of the script commands, which need no terminal.
class CommandLine : public ::testing::Test {
protected:
    void TearDown() override { temp_dirs_remove(tempDirs); }
    TempDirs tempDirs;
};

// Start, see the opening notice and the banner under the main menu, leave
// through the exit question, and find the closing notice in the shell with
// the terminal back in its normal modes.
TEST_F(EndToEnd, StartBannerKeyAndCleanExit) {
    start();
    tmux_send(session, "-l " + std::string("'clear'"));
    tmux_send(session, "Enter");
    // Everything the program sends is kept, to see the notice that the banner replaces.
    run_command("tmux -L " + session.socket + " pipe-pane -t e2e -o 'cat >> " + output + "'");
    tmux_type_line(session, PROGRAM + "; echo EXIT=$?");
    enter_program();
    std::string screen = tmux_capture(session);
    EXPECT_NE(screen.find("╔══════"), std::string::npos);
    EXPECT_NE(screen.find("KOR-VEL Task Filer"), std::string::npos);
    EXPECT_EQ(tmux_format(session, "#{alternate_on}"), "1");
    std::string sent = run_command("cat " + output);
    EXPECT_NE(sent.find("Please wait a moment for the program to start ..."), std::string::npos);
    EXPECT_NE(sent.find("It is part of our SURE STRIDE software line for the IBM PC."),
              std::string::npos);

    quit();
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=0")) << tmux_capture(session);
    screen = tmux_capture(session);
    EXPECT_NE(screen.find("Thank you for using our software !"), std::string::npos);
    EXPECT_NE(screen.find("to other BBS's."), std::string::npos);
    expect_terminal_restored();
    run_command("rm -f " + output);
}

// A terminate signal from outside ends the program with the terminal restored.
TEST_F(EndToEnd, TerminateSignalRestoresTheTerminal) {
    start();
    tmux_type_line(session, PROGRAM + "; echo EXIT=$?");
    enter_program();
    std::string shellPid = tmux_format(session, "#{pane_pid}");
    run_command("pkill -TERM -P " + shellPid);
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=143")) << tmux_capture(session);
    expect_terminal_restored();
}

struct SignalCase {
    const char* signal;
    const char* exitText;  // what the shell shows once the program is gone
};

// A hang-up, interrupt or crash from outside ends the program with the
// terminal restored: main screen, canonical input with echo, cursor shown.
TEST_F(EndToEnd, DeadlySignalsRestoreTheTerminal) {
    const SignalCase cases[] = {
        {"HUP", "EXIT=129"},
        {"INT", "\n$"},     // bash drops the rest of the line after an interrupt
        {"SEGV", "EXIT="},  // the status is the sanitizer's in the test build
        {"ABRT", "EXIT="},
    };
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.signal);
        start();
        tmux_type_line(session, PROGRAM + " 2>/dev/null; echo EXIT=$?");
        enter_program();
        std::string shellPid = tmux_format(session, "#{pane_pid}");
        run_command(std::string("pkill -") + c.signal + " -P " + shellPid);
        ASSERT_TRUE(tmux_wait_for(session, c.exitText)) << tmux_capture(session);
        expect_terminal_restored();
        tmux_stop(session);
    }
}

// A stop from outside gives the terminal back; "fg" takes it over again and
// repaints the screen, and the program goes on.
TEST_F(EndToEnd, StopAndContinue) {
    start();
    tmux_type_line(session, PROGRAM);
    enter_program();
    std::string shellPid = tmux_format(session, "#{pane_pid}");
    run_command("pkill -TSTP -P " + shellPid);
    ASSERT_TRUE(tmux_wait_for(session, "Stopped")) << tmux_capture(session);
    expect_terminal_restored();
    tmux_type_line(session, "fg");
    ASSERT_TRUE(tmux_wait_for(session, "MAIN MENU")) << tmux_capture(session);
    EXPECT_EQ(tmux_format(session, "#{alternate_on}"), "1");
    quit();
    ASSERT_TRUE(tmux_wait_for(session, "Thank you for using our software !"));
}

struct ColourCase {
    const char* env;
    const char* expected;   // a code that must be sent
    const char* forbidden;  // a code that must never be sent
};

// The colour codes follow the environment: 16 colours by default, exact
// 24-bit colours with COLORTERM=truecolor, none at all with NO_COLOR.
TEST_F(EndToEnd, ColourModesFollowTheEnvironment) {
    const ColourCase cases[] = {
        {"", "\x1b[0;30;46m", "38;2;"},
        {"COLORTERM=truecolor", "38;2;0;0;0;48;2;0;170;170m", "\x1b[0;30;46m"},
        {"NO_COLOR=1", "\x1b[0", "\x1b[0;3"},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.env);
        start(80, 25, c.env);
        run_command("tmux -L " + session.socket + " pipe-pane -t e2e -o 'cat >> " + output + "'");
        tmux_type_line(session, PROGRAM + "; echo EXIT=$?");
        enter_program();
        quit();
        ASSERT_TRUE(tmux_wait_for(session, "EXIT=0"));
        std::string sent = run_command("cat " + output);
        EXPECT_NE(sent.find(c.expected), std::string::npos);
        EXPECT_EQ(sent.find(c.forbidden), std::string::npos);
        run_command("rm -f " + output);
        tmux_stop(session);
    }
}

// Ctrl-C, Ctrl-S and Ctrl-Q are keys for the program, not signals or flow
// control: the menu ignores them and goes on. So is Ctrl-Z where no
// job-control shell could resume the program: started by a shell without
// job control, in that shell's process group.
TEST_F(EndToEnd, ControlKeysAreKeys) {
    const struct {
        const char* what;
        std::string command;
        std::vector<const char*> keys;
    } cases[] = {
        {"a job of an interactive shell", PROGRAM + "; echo EXIT=$?", {"C-c", "C-s", "C-q"}},
        {"started by a shell without job control",
         "bash -c '" + PROGRAM + "; echo EXIT=$?'",
         {"C-c", "C-z", "C-s", "C-q"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        tmux_type_line(session, c.command);
        enter_program();
        for (const char* key : c.keys) tmux_send(session, key);
        tmux_send(session, "h");
        ASSERT_TRUE(tmux_wait_for(session, "PAGE # 1")) << tmux_capture(session);
        tmux_send(session, "Escape");
        ASSERT_TRUE(tmux_wait_for(session, "DISPLAY HELP SCREENS")) << tmux_capture(session);
        quit();
        ASSERT_TRUE(tmux_wait_for(session, "EXIT=0")) << tmux_capture(session);
        EXPECT_NE(tmux_capture(session).find("Thank you for using our software !"),
                  std::string::npos);
        tmux_stop(session);
    }
}

// Ctrl-Z typed in a job of an interactive shell suspends the program as a
// stop signal does: the terminal is given back, "fg" repaints the screen and
// the program goes on. The Ctrl-Z is not recorded into the macro being
// recorded: F2 holds only the Right key typed before it.
TEST_F(EndToEnd, CtrlZSuspendsAndFgResumes) {
    start();
    std::string dir = temp_dir_make(tempDirs, "korvel-e2e-");
    tmux_type_line(session, "cd " + dir + " && " + PROGRAM + "; echo EXIT=$?");
    enter_program();
    tmux_send(session, "m");
    ASSERT_TRUE(tmux_wait_for(session, "SAVE ACTIVE MACROS TO DISK FILE."))
        << tmux_capture(session);
    tmux_send(session, "C-r");
    ASSERT_TRUE(tmux_wait_for(session, "RECORD  <F#>")) << tmux_capture(session);
    tmux_send(session, "F2");
    tmux_send(session, "Right");
    ASSERT_TRUE(tmux_wait_for(session, "LOAD MACROS FROM DISK FILE.")) << tmux_capture(session);

    tmux_send(session, "C-z");
    ASSERT_TRUE(tmux_wait_for(session, "Stopped")) << tmux_capture(session);
    expect_terminal_restored();
    tmux_type_line(session, "clear; fg; echo EXIT=$?");  // a stopped job ends its command list
    ASSERT_TRUE(tmux_wait_for(session, "LOAD MACROS FROM DISK FILE.")) << tmux_capture(session);
    ASSERT_TRUE(tmux_wait_for(session, "MACRO MENU")) << tmux_capture(session);
    EXPECT_EQ(tmux_format(session, "#{alternate_on}"), "1");

    tmux_send(session, "C-e");
    tmux_send(session, "Left");
    ASSERT_TRUE(tmux_wait_for(session, "SAVE ACTIVE MACROS TO DISK FILE."))
        << tmux_capture(session);
    tmux_send(session, "s");
    ASSERT_TRUE(tmux_wait_for(session, "SAVE MACROS")) << tmux_capture(session);
    tmux_send(session, "1");
    ASSERT_TRUE(tmux_wait_for(session, "SAVE ACTIVE MACROS TO DISK FILE."))
        << tmux_capture(session);
    tmux_send(session, "Escape");
    quit();
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=0")) << tmux_capture(session);
    std::string macros = run_command("cat " + dir + "/MACROS_1.DAT");
    ASSERT_EQ(macros.size(), 10u * 101);
    EXPECT_EQ(macros[101 + 100], 2) << "F2 holds " << static_cast<int>(macros[201]) << " bytes";
    EXPECT_EQ(macros.substr(101, 2), std::string("\0M", 2));  // extended key 77: Right
}

// A Ctrl-Z played back from a macro never suspends, even in a job of an
// interactive shell: F1, loaded from a macro file as Ctrl-Z then h, opens
// the help pages.
TEST_F(EndToEnd, CtrlZPlayedFromAMacroIsAKey) {
    start();
    std::string dir = temp_dir_make(tempDirs, "korvel-e2e-");
    std::string macros(10 * 101, ' ');
    for (int k = 0; k < 10; ++k) macros[static_cast<std::size_t>(k) * 101 + 100] = 0;
    macros.replace(0, 2, "\x1ah");
    macros[100] = 2;
    FILE* out = std::fopen((dir + "/MACROS_1.DAT").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(macros.data(), 1, macros.size(), out);
    std::fclose(out);
    tmux_type_line(session, "cd " + dir + " && " + PROGRAM + "; echo EXIT=$?");
    enter_program();
    tmux_send(session, "m");
    ASSERT_TRUE(tmux_wait_for(session, "SAVE ACTIVE MACROS TO DISK FILE."))
        << tmux_capture(session);
    tmux_send(session, "l");
    ASSERT_TRUE(tmux_wait_for(session, "LOAD MACROS")) << tmux_capture(session);
    tmux_send(session, "1");
    ASSERT_TRUE(tmux_wait_for(session, "LOAD MACROS FROM DISK FILE.")) << tmux_capture(session);
    tmux_send(session, "Escape");
    ASSERT_TRUE(tmux_wait_for(session, "MAIN MENU")) << tmux_capture(session);
    tmux_send(session, "F1");
    ASSERT_TRUE(tmux_wait_for(session, "PAGE # 1")) << tmux_capture(session);
    EXPECT_EQ(tmux_capture(session).find("Stopped"), std::string::npos);
    tmux_send(session, "Escape");
    ASSERT_TRUE(tmux_wait_for(session, "DISPLAY HELP SCREENS")) << tmux_capture(session);
    quit();
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=0")) << tmux_capture(session);
}

// The size notice of the common 80 x 24 terminal, centred on its middle row.
static const std::string NOTICE_80X24 =
    "    Make this terminal at least 80 x 25 (it is 80 x 24), or press Q to quit.";

// Started on an 80 x 24 terminal the program asks it once to grow, shows
// what size it needs and how to quit, and drops the keys typed meanwhile
// (Space would end the title card, x and y leave through the exit
// question): once the terminal is 80 x 25 the title card is still there.
TEST_F(EndToEnd, EightyByTwentyFourDropsKeysUntilItGrows) {
    start(80, 24);
    run_command("tmux -L " + session.socket + " pipe-pane -t e2e -o 'cat >> " + output + "'");
    tmux_type_line(session, PROGRAM + "; echo EXIT=$?");
    ASSERT_TRUE(tmux_wait_for(session, NOTICE_80X24)) << tmux_capture(session);
    std::string screen = tmux_capture(session);
    std::size_t at = screen.find(NOTICE_80X24);
    EXPECT_EQ(std::count(screen.begin(), screen.begin() + static_cast<long>(at), '\n'), 11)
        << screen;  // row 12
    for (const char* key : {"Space", "x", "y", "Enter", "F1"}) tmux_send(session, key);
    std::this_thread::sleep_for(e2e_time(0.5));
    run_command("tmux -L " + session.socket + " resize-window -t e2e -x 80 -y 25");
    ASSERT_TRUE(tmux_wait_for(session, "PRESS: ANY KEY TO CONTINUE")) << tmux_capture(session);
    std::this_thread::sleep_for(e2e_time(0.3));
    EXPECT_EQ(tmux_capture(session).find("MAIN MENU"), std::string::npos);
    enter_program();
    quit();
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=0"));
    std::string sent = run_command("cat " + output);
    std::size_t grow = sent.find("\x1b[8;25;80t");
    EXPECT_NE(grow, std::string::npos);
    EXPECT_EQ(sent.find("\x1b[8;25;80t", grow + 1), std::string::npos) << "asked to grow twice";
    run_command("rm -f " + output);
}

// A smaller terminal gets the notice wrapped to its width; growing it
// shows the program.
TEST_F(EndToEnd, SmallTerminalShowsTheSizeNeeded) {
    start(40, 20);
    tmux_type_line(session, PROGRAM + "; echo EXIT=$?");
    ASSERT_TRUE(tmux_wait_for(session, "Make this terminal at least 80 x 25 (it"))
        << tmux_capture(session);
    ASSERT_TRUE(tmux_wait_for(session, "    is 40 x 20), or press Q to quit."))
        << tmux_capture(session);
    run_command("tmux -L " + session.socket + " resize-window -t e2e -x 80 -y 25");
    enter_program();
    quit();
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=0"));
}

// Q, q or Esc on the notice with nothing unsaved ends the program as EXIT
// does: the closing notice in the shell, status 0, the terminal restored.
TEST_F(EndToEnd, QuitFromTheSizeNotice) {
    for (const char* key : {"q", "Q", "Escape"}) {
        SCOPED_TRACE(key);
        start(80, 24);
        tmux_type_line(session, PROGRAM + "; echo EXIT=$?");
        ASSERT_TRUE(tmux_wait_for(session, NOTICE_80X24)) << tmux_capture(session);
        tmux_send(session, key);
        ASSERT_TRUE(tmux_wait_for(session, "EXIT=0")) << tmux_capture(session);
        std::string screen = tmux_capture(session);
        EXPECT_NE(screen.find("Thank you for using our software !"), std::string::npos) << screen;
        EXPECT_NE(screen.find("to other BBS's."), std::string::npos) << screen;
        expect_terminal_restored();
        tmux_stop(session);
    }
}

// With a field being typed into, the notice says the work is kept and Q and
// Esc do not quit; once the terminal is large enough again the field editor
// goes on with the text typed.
TEST_F(EndToEnd, SizeNoticeKeepsUnsavedWork) {
    start();
    std::string dir = temp_dir_make(tempDirs, "korvel-e2e-");
    tmux_type_line(session, "cd " + dir + " && " + PROGRAM + "; echo EXIT=$?");
    enter_program();
    ASSERT_NO_FATAL_FAILURE(add_to_new_file());
    tmux_send(session, "-l JOB");
    ASSERT_TRUE(tmux_wait_for(session, "Task to be done    JOB")) << tmux_capture(session);
    run_command("tmux -L " + session.socket + " resize-window -t e2e -x 80 -y 24");
    ASSERT_TRUE(tmux_wait_for(
        session, "Make this terminal at least 80 x 25 (it is 80 x 24). Your unsaved work is kept."))
        << tmux_capture(session);
    for (const char* key : {"q", "Escape", "Q"}) tmux_send(session, key);
    std::this_thread::sleep_for(e2e_time(0.5));
    EXPECT_EQ(tmux_capture(session).find("EXIT="), std::string::npos) << tmux_capture(session);
    run_command("tmux -L " + session.socket + " resize-window -t e2e -x 80 -y 25");
    ASSERT_TRUE(tmux_wait_for(session, "Task to be done    JOB")) << tmux_capture(session);
    tmux_send(session, "-l S");
    tmux_send(session, "Escape");
    ASSERT_TRUE(tmux_wait_for(session, "INSERT RECORD (# 1)")) << tmux_capture(session);
    EXPECT_NE(tmux_capture(session).find("Task to be done    JOBS"), std::string::npos)
        << tmux_capture(session);
    tmux_send(session, "x");
    ASSERT_TRUE(tmux_wait_for(session, "PREVIOUS   FIRST   LAST")) << tmux_capture(session);
    tmux_send(session, "x");
    ASSERT_TRUE(tmux_wait_for(session, "ARE YOU FINISHED EDITING THIS FILE ?"))
        << tmux_capture(session);
    tmux_send(session, "y");
    ASSERT_TRUE(tmux_wait_for(session, "THIS FILE NEEDS TO BE SAVED !")) << tmux_capture(session);
    tmux_send(session, "n");
    quit();
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=0")) << tmux_capture(session);
}

// Record a macro on F2 in the macro menu that moves the highlight, play it
// back, and leave through the exit question.
TEST_F(EndToEnd, RecordAndPlayAMacro) {
    start();
    tmux_type_line(session, PROGRAM + "; echo EXIT=$?");
    enter_program();
    tmux_send(session, "m");
    ASSERT_TRUE(tmux_wait_for(session, "SAVE ACTIVE MACROS TO DISK FILE."))
        << tmux_capture(session);
    tmux_send(session, "C-r");
    ASSERT_TRUE(tmux_wait_for(session, "RECORD  <F#>")) << tmux_capture(session);
    tmux_send(session, "F2");
    ASSERT_TRUE(tmux_wait_for(session, "LOAD MACRO FILE")) << tmux_capture(session);
    tmux_send(session, "Right");
    ASSERT_TRUE(tmux_wait_for(session, "LOAD MACROS FROM DISK FILE.")) << tmux_capture(session);
    tmux_send(session, "C-e");
    tmux_send(session, "F2");
    ASSERT_TRUE(tmux_wait_for(session, "CLEARS ALL EXISTING MACROS TO NUL (EMPTY)"))
        << tmux_capture(session);
    tmux_send(session, "Escape");
    quit();
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=0")) << tmux_capture(session);
    EXPECT_NE(tmux_capture(session).find("Thank you for using our software !"), std::string::npos);
}

// CREATE, add a record with a task, a date and a value, see the record form
// on the real terminal, and leave without saving.
TEST_F(EndToEnd, CreateAddAndLeaveWithoutSaving) {
    start();
    tmux_type_line(session, PROGRAM + "; echo EXIT=$?");
    enter_program();
    ASSERT_NO_FATAL_FAILURE(add_to_new_file());
    tmux_send(session, "-l 'Buy milk'");
    tmux_send(session, "Enter");
    tmux_send(session, "-l 031591");
    for (int i = 0; i < 13; ++i) tmux_send(session, "Enter");  // to the first value
    tmux_send(session, "-l 1250");
    tmux_send(session, "Escape");
    ASSERT_TRUE(tmux_wait_for(session, "INSERT RECORD (# 1)")) << tmux_capture(session);
    tmux_send(session, "x");
    ASSERT_TRUE(tmux_wait_for(session, "PREVIOUS   FIRST   LAST")) << tmux_capture(session);
    ASSERT_TRUE(tmux_wait_for(session, "    1 of    1")) << tmux_capture(session);
    std::string screen = tmux_capture(session);
    EXPECT_NE(screen.find("S U R E    S T R I D E    K O R - V E L"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Task to be done    Buy milk"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Date assigned      03/15/91"), std::string::npos) << screen;
    EXPECT_NE(screen.find("     12.50"), std::string::npos) << screen;
    EXPECT_NE(screen.find("?.TSK"), std::string::npos) << screen;
    tmux_send(session, "x");
    ASSERT_TRUE(tmux_wait_for(session, "ARE YOU FINISHED EDITING THIS FILE ?"))
        << tmux_capture(session);
    tmux_send(session, "y");
    ASSERT_TRUE(tmux_wait_for(session, "THIS FILE NEEDS TO BE SAVED !")) << tmux_capture(session);
    tmux_send(session, "n");
    quit();
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=0")) << tmux_capture(session);
}

// Create a file of two records, save it as TEST.TSK in a temporary
// directory, leave, open it again through the file chooser and find both.
TEST_F(EndToEnd, SaveAndOpenAgain) {
    start();
    std::string dir = temp_dir_make(tempDirs, "korvel-e2e-");
    tmux_type_line(session, "cd " + dir + " && " + PROGRAM + "; echo EXIT=$?");
    enter_program();
    ASSERT_NO_FATAL_FAILURE(add_to_new_file());
    tmux_send(session, "-l FIRST");
    tmux_send(session, "Escape");
    ASSERT_TRUE(tmux_wait_for(session, "INSERT RECORD (# 1)")) << tmux_capture(session);
    tmux_send(session, "a");
    ASSERT_TRUE(tmux_wait_for(session, "    2 of    2")) << tmux_capture(session);
    tmux_send(session, "-l SECOND");
    tmux_send(session, "Escape");
    ASSERT_TRUE(tmux_wait_for(session, "INSERT RECORD (# 2)")) << tmux_capture(session);
    tmux_send(session, "x");
    tmux_send(session, "x");
    ASSERT_TRUE(tmux_wait_for(session, "ARE YOU FINISHED")) << tmux_capture(session);
    tmux_send(session, "y");
    ASSERT_TRUE(tmux_wait_for(session, "THIS FILE NEEDS TO BE SAVED !")) << tmux_capture(session);
    tmux_send(session, "y");
    ASSERT_TRUE(tmux_wait_for(session, "SAVE FILE")) << tmux_capture(session);
    tmux_send(session, "-l test");
    tmux_send(session, "Enter");
    ASSERT_TRUE(tmux_wait_for(session, "MAIN MENU")) << tmux_capture(session);
    EXPECT_EQ(run_command("wc -c < " + dir + "/TEST.TSK"), "1024\n");

    tmux_send(session, "o");
    ASSERT_TRUE(tmux_wait_for(session, "OPEN FILE")) << tmux_capture(session);
    ASSERT_TRUE(tmux_wait_for(session, "TEST    .TSK")) << tmux_capture(session);
    tmux_send(session, "Down");
    ASSERT_TRUE(tmux_wait_for(session, "PRESS <ENTER> TO OPEN FILE.")) << tmux_capture(session);
    tmux_send(session, "Enter");
    ASSERT_TRUE(tmux_wait_for(session, "    1 of    2")) << tmux_capture(session);
    ASSERT_TRUE(tmux_wait_for(session, "Task to be done    FIRST")) << tmux_capture(session);
    EXPECT_NE(tmux_capture(session).find("TEST.TSK"), std::string::npos);
    tmux_send(session, "l");
    ASSERT_TRUE(tmux_wait_for(session, "Task to be done    SECOND")) << tmux_capture(session);
    tmux_send(session, "x");
    tmux_send(session, "y");
    quit();
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=0")) << tmux_capture(session);
}

// A file of five records: a FIND WITHIN search finds two, NEXT shows the
// second, CALC totals them, and SAVE AS DOCUMENT writes them to disk.
TEST_F(EndToEnd, FindCalcAndSaveAsDocument) {
    start();
    std::string dir = temp_dir_make(tempDirs, "korvel-e2e-");
    std::string file;
    const char* tasks[] = {"BUY MILK", "PAINT FENCE", "MILK THE COW", "FIX ROOF", "READ"};
    const char* values[] = {"      2.50", "      9.00", "     10.25", "      1.00", "       .  "};
    for (int i = 0; i < 5; ++i) {
        std::string record(512, ' ');
        record.replace(0, std::string(tasks[i]).size(), tasks[i]);
        record.replace(49, 8, "  /  /  ");
        record.replace(57, 8, "  /  /  ");
        for (int v = 0; v < 4; ++v) record.replace(424 + 26 * v, 10, "       .  ");
        record.replace(424, 10, values[i]);
        file += record;
    }
    FILE* out = std::fopen((dir + "/TASKS.TSK").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);

    tmux_type_line(session, "cd " + dir + " && " + PROGRAM + "; echo EXIT=$?");
    enter_program();
    tmux_send(session, "o");
    ASSERT_TRUE(tmux_wait_for(session, "TASKS   .TSK")) << tmux_capture(session);
    tmux_send(session, "Down");
    tmux_send(session, "Enter");
    ASSERT_TRUE(tmux_wait_for(session, "    1 of    5")) << tmux_capture(session);
    tmux_send(session, "m");
    ASSERT_TRUE(tmux_wait_for(session, "GOTO RECORD #")) << tmux_capture(session);
    tmux_send(session, "f");
    ASSERT_TRUE(tmux_wait_for(session, "PRINT ALL")) << tmux_capture(session);
    tmux_send(session, "s");
    ASSERT_TRUE(tmux_wait_for(session, "SEARCH MODE ?")) << tmux_capture(session);
    tmux_send(session, "-l MILK");
    tmux_send(session, "Escape");
    ASSERT_TRUE(tmux_wait_for(session, "SEARCH METHOD #2 (FIND WITHIN)")) << tmux_capture(session);
    tmux_send(session, "w");
    ASSERT_TRUE(tmux_wait_for(session, "IGNORE DATE")) << tmux_capture(session);
    tmux_send(session, "i");
    ASSERT_TRUE(tmux_wait_for(session, " 2 RECORDS FOUND !")) << tmux_capture(session);
    tmux_send(session, "Enter");
    ASSERT_TRUE(tmux_wait_for(session, "    1 of    5")) << tmux_capture(session);
    tmux_send(session, "n");
    ASSERT_TRUE(tmux_wait_for(session, "    3 of    5")) << tmux_capture(session);
    EXPECT_TRUE(tmux_wait_for(session, "MILK THE COW")) << tmux_capture(session);
    tmux_send(session, "c");
    ASSERT_TRUE(tmux_wait_for(session, "DO CALCULATIONS")) << tmux_capture(session);
    tmux_send(session, "c");
    ASSERT_TRUE(tmux_wait_for(session, "CALCULATION RESULTS:")) << tmux_capture(session);
    EXPECT_TRUE(tmux_wait_for(session, "Total for USER VALUE #1 Field =                12.75"))
        << tmux_capture(session);
    tmux_send(session, "Escape");
    ASSERT_TRUE(tmux_wait_for(session, "PRINT ALL")) << tmux_capture(session);
    tmux_send(session, "v");
    ASSERT_TRUE(tmux_wait_for(session, "SAVE SEARCHED RECORDS AS DOCUMENT"))
        << tmux_capture(session);
    tmux_send(session, "d");
    ASSERT_TRUE(tmux_wait_for(session, "SAVE FILE")) << tmux_capture(session);
    ASSERT_TRUE(tmux_wait_for(session, "TASKS.DOC")) << tmux_capture(session);
    tmux_send(session, "Enter");
    ASSERT_TRUE(tmux_wait_for(session, "PRINT ALL")) << tmux_capture(session);

    std::string document = run_command("cat " + dir + "/TASKS.DOC");
    EXPECT_NE(document.find("Task: BUY MILK"), std::string::npos);
    EXPECT_NE(document.find("     Record #  1\r\n"), std::string::npos);
    EXPECT_NE(document.find("Task: MILK THE COW"), std::string::npos);
    EXPECT_NE(document.find("     Record #  3\r\n"), std::string::npos);
    EXPECT_EQ(document.find("PAINT FENCE"), std::string::npos);
    EXPECT_EQ(std::count(document.begin(), document.end(), '\n'), 44);

    tmux_send(session, "x");
    tmux_send(session, "m");
    tmux_send(session, "x");
    ASSERT_TRUE(tmux_wait_for(session, "ARE YOU FINISHED")) << tmux_capture(session);
    tmux_send(session, "y");
    quit();
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=0")) << tmux_capture(session);
}

// Alt-P on a record with IBM COMPATIBLE PRINTER and LETTER QUALITY, with
// LPT1: sent to a file: the file holds the record's 22 printed lines.
TEST_F(EndToEnd, PrintARecordToAFile) {
    std::string dir = temp_dir_make(tempDirs, "korvel-e2e-");
    std::string printed = dir + "/lpt1.out";
    start(80, 25, "KORVEL_LPT1=" + printed);
    tmux_type_line(session, "cd " + dir + " && " + PROGRAM + "; echo EXIT=$?");
    enter_program();
    ASSERT_NO_FATAL_FAILURE(add_to_new_file());
    tmux_send(session, "-l 'Call the plumber'");
    tmux_send(session, "M-p");
    ASSERT_TRUE(tmux_wait_for(session, "PRINT RECORD # 1")) << tmux_capture(session);
    tmux_send(session, "p");
    ASSERT_TRUE(tmux_wait_for(session, "IBM COMPATIBLE PRINTER")) << tmux_capture(session);
    tmux_send(session, "i");
    ASSERT_TRUE(tmux_wait_for(session, "LETTER QUALITY")) << tmux_capture(session);
    tmux_send(session, "l");
    ASSERT_TRUE(tmux_wait_for(session, "-MOVE  <ALT>P-PRINT")) << tmux_capture(session);
    for (int i = 0; i < 50 && run_command("wc -l < " + printed + " 2>/dev/null") != "22\n"; ++i)
        run_command("sleep 0.1");
    std::string bytes = run_command("cat " + printed);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 22) << bytes;
    EXPECT_EQ(bytes.rfind(std::string(1, 27) + "G\r\n", 0), 0u);
    EXPECT_NE(bytes.find("Task: Call the plumber"), std::string::npos);
    EXPECT_NE(bytes.find("        Record #  1\r\n"), std::string::npos);
    EXPECT_NE(bytes.find(std::string(80, static_cast<char>(205))), std::string::npos);
    EXPECT_NE(bytes.find(std::string(1, 27) + "H\r\n"), std::string::npos);
    tmux_send(session, "Escape");
    ASSERT_TRUE(tmux_wait_for(session, "INSERT RECORD (# 1)")) << tmux_capture(session);
    tmux_send(session, "x");
    tmux_send(session, "x");
    ASSERT_TRUE(tmux_wait_for(session, "ARE YOU FINISHED")) << tmux_capture(session);
    tmux_send(session, "y");
    ASSERT_TRUE(tmux_wait_for(session, "THIS FILE NEEDS TO BE SAVED !")) << tmux_capture(session);
    tmux_send(session, "n");
    quit();
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=0")) << tmux_capture(session);
}

// The title card walks its figure until a key; then HELP pages to page 5
// and back, EQUIPMENT shows the machine, and EXIT leaves.
TEST_F(EndToEnd, TitleCardHelpAndEquipment) {
    start();
    tmux_type_line(session, PROGRAM + "; echo EXIT=$?");
    ASSERT_TRUE(tmux_wait_for(session, "PRESS: ANY KEY TO CONTINUE")) << tmux_capture(session);
    ASSERT_TRUE(tmux_wait_for(session, "S O F T W A R E")) << tmux_capture(session);
    // The figure walks: row 3 changes from one look to the next.
    auto row3 = [&] {
        std::string screen = tmux_capture(session);
        std::size_t first = screen.find('\n');
        std::size_t second = screen.find('\n', first + 1);
        std::size_t third = screen.find('\n', second + 1);
        return screen.substr(second + 1, third - second - 1);
    };
    std::string before = row3();
    bool moved = false;
    auto deadline = std::chrono::steady_clock::now() + e2e_time(4);
    while (!moved && std::chrono::steady_clock::now() < deadline) {
        run_command("sleep 0.1");
        moved = row3() != before;
    }
    EXPECT_TRUE(moved) << before;
    tmux_send(session, "Space");
    ASSERT_TRUE(tmux_wait_for(session, "MAIN MENU")) << tmux_capture(session);
    tmux_send(session, "h");
    ASSERT_TRUE(tmux_wait_for(session, "PAGE # 1")) << tmux_capture(session);
    EXPECT_NE(tmux_capture(session).find("HELP INDEX"), std::string::npos);
    for (int page = 2; page <= 5; ++page) {
        tmux_send(session, "PageDown");
        ASSERT_TRUE(tmux_wait_for(session, "PAGE # " + std::to_string(page)))
            << tmux_capture(session);
    }
    EXPECT_NE(tmux_capture(session).find("FIND MENU"), std::string::npos);
    tmux_send(session, "PageDown");
    for (int page = 4; page >= 1; --page) {
        tmux_send(session, "PageUp");
        ASSERT_TRUE(tmux_wait_for(session, "PAGE # " + std::to_string(page)))
            << tmux_capture(session);
    }
    tmux_send(session, "Escape");
    ASSERT_TRUE(tmux_wait_for(session, "DISPLAY HELP SCREENS")) << tmux_capture(session);
    tmux_send(session, "e");
    ASSERT_TRUE(tmux_wait_for(session, "YOUR COMPUTER IS EQUIPPED WITH:")) << tmux_capture(session);
    EXPECT_NE(tmux_capture(session).find("DOS VERSION 6.22"), std::string::npos);
    EXPECT_NE(tmux_capture(session).find(" 640  KILOBYTES"), std::string::npos)
        << tmux_capture(session);
    tmux_send(session, "Escape");
    quit();
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=0")) << tmux_capture(session);
}

// Whether a process still runs. One that has ended but waits for its parent
// to collect it (a zombie: its shell died with the pane, and whoever adopts
// it may reap it late) has finished all it does, so it counts as gone.
static bool process_running(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    std::size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) return false;
    char state = line[close + 2];
    return state != 'Z' && state != 'X';
}

// Ended from outside with a change not saved, the program writes RESCUE.TSK
// beside the opened file and is gone: by a hang-up signal, and by closing
// the terminal itself.
TEST_F(EndToEnd, RescueCopyWhenEndedFromOutside) {
    for (bool closePane : {false, true}) {
        SCOPED_TRACE(closePane ? "pane closed" : "SIGHUP");
        start();
        std::string dir = temp_dir_make(tempDirs, "korvel-e2e-");
        std::string file(1024, ' ');
        file.replace(0, 3, "ONE");
        file.replace(512, 3, "TWO");
        FILE* out = std::fopen((dir + "/JOBS.TSK").c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(file.data(), 1, file.size(), out);
        std::fclose(out);
        tmux_type_line(session, "cd " + dir + " && " + PROGRAM);
        enter_program();
        tmux_send(session, "o");
        ASSERT_TRUE(tmux_wait_for(session, "JOBS    .TSK")) << tmux_capture(session);
        tmux_send(session, "Down");
        tmux_send(session, "Enter");
        ASSERT_TRUE(tmux_wait_for(session, "    1 of    2")) << tmux_capture(session);
        tmux_send(session, "e");
        tmux_send(session, "e");
        ASSERT_TRUE(tmux_wait_for(session, "-MOVE")) << tmux_capture(session);
        tmux_send(session, "-l Z");
        tmux_send(session, "Escape");
        ASSERT_TRUE(tmux_wait_for(session, "CUT & PASTE")) << tmux_capture(session);
        std::string shellPid = tmux_format(session, "#{pane_pid}");
        std::string pid = run_command("pgrep -P " + shellPid);
        pid.erase(pid.find_last_not_of('\n') + 1);
        ASSERT_FALSE(pid.empty());
        auto started = std::chrono::steady_clock::now();
        if (closePane)
            run_command("tmux -L " + session.socket + " kill-pane -t e2e");
        else
            run_command("kill -HUP " + pid);
        bool gone = false;
        while (!gone && std::chrono::steady_clock::now() - started < e2e_time(10)) {
            gone = !process_running(pid);
            if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_TRUE(gone) << "still running after " << took << " s";
        std::cout << "[ program gone after " << took << " s ]" << std::endl;
        std::string rescued = run_command("cat " + dir + "/RESCUE.TSK 2>/dev/null");
        ASSERT_EQ(rescued.size(), 1024u);
        EXPECT_EQ(rescued.substr(0, 3), "ZNE");
        EXPECT_EQ(rescued.substr(512, 3), "TWO");
        tmux_stop(session);
    }
}

// The processes of the process group that still run (zombies count as gone).
static std::string group_members(const std::string& group) {
    return run_command("ps -e -o pgid= -o stat= | awk '$1 == " + group + " && $2 !~ /^Z/'");
}

// Whether the process group is gone within two seconds: a process killed
// goes a moment after the signal.
static bool group_gone(const std::string& group) {
    auto deadline = std::chrono::steady_clock::now() + e2e_time(2);
    while (!group_members(group).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return group_members(group).empty();
}

// A print command that never ends keeps the program waiting at the end of
// the job; a terminate signal then ends it at once: the rescue copy holds
// the change typed before the print, the terminal is restored, and nothing
// of the command's process group is left running.
TEST_F(EndToEnd, TerminateWhilePrintingToAStuckCommand) {
    std::string dir = temp_dir_make(tempDirs, "korvel-e2e-");
    start(80, 25, "KORVEL_LPT1='|sleep 1000'");
    tmux_type_line(session, "cd " + dir + " && " + PROGRAM + "; echo EXIT=$?");
    enter_program();
    ASSERT_NO_FATAL_FAILURE(add_to_new_file());
    tmux_send(session, "-l 'Call the plumber'");
    tmux_send(session, "Enter");
    tmux_send(session, "M-p");
    ASSERT_TRUE(tmux_wait_for(session, "PRINT RECORD # 1")) << tmux_capture(session);
    tmux_send(session, "p");
    ASSERT_TRUE(tmux_wait_for(session, "IBM COMPATIBLE PRINTER")) << tmux_capture(session);
    tmux_send(session, "i");
    ASSERT_TRUE(tmux_wait_for(session, "LETTER QUALITY")) << tmux_capture(session);
    tmux_send(session, "l");
    ASSERT_TRUE(tmux_wait_for(session, "PRINTING RECORD #  1 ...")) << tmux_capture(session);
    std::string shellPid = tmux_format(session, "#{pane_pid}");
    std::string pid = run_command("pgrep -P " + shellPid);
    pid.erase(pid.find_last_not_of('\n') + 1);
    ASSERT_FALSE(pid.empty());
    std::string group;  // the command, leader of its process group, starts after the status
    auto groupDeadline = std::chrono::steady_clock::now() + e2e_time(5);
    while (group.empty() && std::chrono::steady_clock::now() < groupDeadline) {
        group = run_command("pgrep -P " + pid);
        group.erase(group.find_last_not_of('\n') + 1);
        if (group.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(group.empty()) << "no print command running";
    ASSERT_FALSE(group_members(group).empty()) << "the command has no group of its own";
    std::this_thread::sleep_for(e2e_time(0.3));  // well into the wait
    auto started = std::chrono::steady_clock::now();
    run_command("kill -TERM " + pid);
    bool gone = false;
    while (!gone && std::chrono::steady_clock::now() - started < e2e_time(10)) {
        gone = !process_running(pid);
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_TRUE(gone) << "still running after " << took << " s";
    EXPECT_LT(took, 5.0 * e2e_timeout_scale());
    std::cout << "[ program gone after " << took << " s ]" << std::endl;
    EXPECT_TRUE(group_gone(group)) << "print command's group " << group << " still runs";
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=143")) << tmux_capture(session);
    expect_terminal_restored();
    std::string rescued = run_command("cat " + dir + "/RESCUE.TSK 2>/dev/null");
    ASSERT_EQ(rescued.size(), 512u);
    EXPECT_EQ(rescued.substr(0, 16), "Call the plumber");
}

// A key typed while the program is still starting is not lost: it ends the
// title card as soon as that is drawn, and the main menu opens at once.
TEST_F(EndToEnd, KeyTypedAheadEndsTheTitleCard) {
    start();
    tmux_type_line(session, "sleep 1; " + PROGRAM + "; echo EXIT=$?");
    tmux_send(session, "Space");  // typed while the shell still sleeps
    ASSERT_TRUE(tmux_wait_for(session, "MAIN MENU", 6)) << tmux_capture(session);
    quit();
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=0")) << tmux_capture(session);
}

// Without a terminal the program refuses to start, with one line and status 1.
TEST_F(CommandLine, RefusesWithoutATerminal) {
    int status = 0;
    std::string out = run_command(PROGRAM + " </dev/null 2>&1 >/dev/null", &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    out = run_command("TERM=dumb script -qc '" + PROGRAM + "' /dev/null 2>&1 </dev/null", &status);
    EXPECT_NE(out.find("TERM"), std::string::npos) << out;
}

// --help and --version print to standard output and exit 0 without a terminal.
TEST_F(CommandLine, HelpAndVersion) {
    int status = 1;
    std::string help = run_command(PROGRAM + " --help </dev/null", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(help.find("/R=n"), std::string::npos);
    EXPECT_NE(help.find("NO_COLOR"), std::string::npos);
    EXPECT_NE(help.find("COLORTERM"), std::string::npos);
    std::string version = run_command(PROGRAM + " --version </dev/null", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(version, "korvel " KORVEL_VERSION "\n");
}

// A script command that cannot read its file says why in one line: the DOS
// error's text and, in brackets, the host's own reason.
TEST_F(CommandLine, ScriptFailureGivesTheHostReason) {
    int status = 0;
    std::string err = run_command(
        PROGRAM + " --export csv /korvel-nowhere/X.TSK </dev/null 2>&1 >/dev/null", &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "korvel: cannot read /korvel-nowhere/X.TSK: PATH NOT FOUND (" +
                       std::string(std::strerror(ENOENT)) + ")\n");
}

// The script commands work without a terminal: a task file goes out as CSV
// and JSON and comes back byte for byte; a refused import says why in one
// line and leaves the old file alone.
TEST_F(CommandLine, ExportAndImportWithoutATerminal) {
    std::string dir = temp_dir_make(tempDirs, "korvel-cli-");
    std::string record(512, ' ');
    record.replace(0, 12, "Caf\x82, \"open\"");
    record.replace(49, 8, "12/25/91");
    record.replace(57, 8, "  /  /  ");
    for (int value = 0; value < 4; ++value) record.replace(424 + 26 * value, 10, "       .  ");
    record.replace(424, 10, "     12.50");
    std::FILE* file = std::fopen((dir + "/JOBS.TSK").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(record.data(), 1, record.size(), file);
    std::fclose(file);

    int status = 1;
    std::string csv = run_command(
        "cd " + dir + " && " + PROGRAM + " --export csv JOBS.TSK </dev/null 2>&1 | tee out.csv",
        &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(csv.substr(0, 20), "Task,Date Assigned,D");
    EXPECT_NE(csv.find("\r\n\"Café, \"\"open\"\"\",12/25/91,,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",12.50,,,,,,\r\n"), std::string::npos) << csv;
    std::string json =
        run_command(PROGRAM + " --export json " + dir + "/JOBS.TSK </dev/null", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(json.find("{\"Task\":\"Café, \\\"open\\\"\",\"Date Assigned\":\"12/25/91\","
                        "\"Date to be Done\":null,"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"User Value 1\":12.5,"), std::string::npos) << json;

    run_command("cd " + dir + " && " + PROGRAM + " --import csv out.csv BACK.TSK </dev/null",
                &status);
    EXPECT_EQ(status, 0);
    run_command("cmp " + dir + "/JOBS.TSK " + dir + "/BACK.TSK", &status);
    EXPECT_EQ(status, 0);

    run_command("cd " + dir + " && sed 's#12/25/91#12/45/91#' out.csv > bad.csv", &status);
    std::string refusal = run_command(
        "cd " + dir + " && " + PROGRAM + " --import csv bad.csv BACK.TSK 2>&1 </dev/null", &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(refusal,
              "korvel: bad.csv line 2, column 2 (Date Assigned): \"12/45/91\" is not a date the "
              "field editor takes (MM/DD/YY or MM/DD/YYYY); nothing written\n");
    run_command("cmp " + dir + "/JOBS.TSK " + dir + "/BACK.TSK", &status);
    EXPECT_EQ(status, 0);
}

// A CSV imported at the shell prompt opens in the full-screen program with
// its text, date and value in place.
TEST_F(EndToEnd, ImportedFileOpensInTheProgram) {
    start();
    std::string dir = temp_dir_make(tempDirs, "korvel-e2e-");
    std::string header =
        "Task,Date Assigned,Date to be Done,Time,Description line 1,Description line 2,"
        "Description line 3,Description line 4,Description line 5,Description line 6,"
        "Description line 7,Main Index,Secondary Index,User Label 1,User Value 1,User Label 2,"
        "User Value 2,User Label 3,User Value 3,User Label 4,User Value 4";
    std::FILE* file = std::fopen((dir + "/in.csv").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::string rows =
        header + "\r\nPaint the fence,03/07/91,,,,,,,,,,garden,,paint,12.5,,,,,,\r\n";
    std::fwrite(rows.data(), 1, rows.size(), file);
    std::fclose(file);
    tmux_type_line(session,
                   "cd " + dir + " && " + PROGRAM + " --import csv in.csv FENCE.TSK && " + PROGRAM);
    enter_program();
    tmux_send(session, "o");
    ASSERT_TRUE(tmux_wait_for(session, "FENCE   .TSK")) << tmux_capture(session);
    tmux_send(session, "Down");
    tmux_send(session, "Enter");
    ASSERT_TRUE(tmux_wait_for(session, "    1 of    1")) << tmux_capture(session);
    // The form may still be arriving behind its header.
    ASSERT_TRUE(tmux_wait_for(session, "12.50")) << tmux_capture(session);
    std::string screen = tmux_capture(session);
    EXPECT_NE(screen.find("Paint the fence"), std::string::npos) << screen;
    EXPECT_NE(screen.find("03/07/91"), std::string::npos) << screen;
    EXPECT_NE(screen.find("GARDEN"), std::string::npos) << screen;
    EXPECT_NE(screen.find("PAINT"), std::string::npos) << screen;
    EXPECT_NE(screen.find("12.50"), std::string::npos) << screen;
    tmux_send(session, "x");
    tmux_send(session, "x");
    ASSERT_TRUE(tmux_wait_for(session, "ARE YOU FINISHED")) << tmux_capture(session);
    tmux_send(session, "y");
    quit();
}

// Another program (here korvel --import) rewrites the open task file: SAVE
// warns that it changed on disk, N keeps the other program's records, and
// the warning stands until the user answers Y.
TEST_F(EndToEnd, SaveWarnsWhenAnotherProgramChangedTheFile) {
    start();
    std::string dir = temp_dir_make(tempDirs, "korvel-e2e-");
    std::string record = "MINE" + std::string(508, ' ');
    std::FILE* file = std::fopen((dir + "/JOBS.TSK").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(record.data(), 1, record.size(), file);
    std::fclose(file);
    tmux_type_line(session, "cd " + dir + " && " + PROGRAM);
    enter_program();
    tmux_send(session, "o");
    ASSERT_TRUE(tmux_wait_for(session, "JOBS    .TSK")) << tmux_capture(session);
    tmux_send(session, "Down");
    tmux_send(session, "Enter");
    ASSERT_TRUE(tmux_wait_for(session, "    1 of    1")) << tmux_capture(session);
    tmux_send(session, "a");
    tmux_send(session, "a");
    ASSERT_TRUE(tmux_wait_for(session, "-MOVE")) << tmux_capture(session);
    tmux_send(session, "-l ADDED");
    tmux_send(session, "Escape");
    ASSERT_TRUE(tmux_wait_for(session, "INSERT RECORD (# 2)")) << tmux_capture(session);
    tmux_send(session, "x");

    // Meanwhile another program replaces the file with its own records.
    std::FILE* csv = std::fopen((dir + "/theirs.csv").c_str(), "wb");
    ASSERT_NE(csv, nullptr);
    std::string rows =
        "Task,Date Assigned,Date to be Done,Time,Description line 1,Description line 2,"
        "Description line 3,Description line 4,Description line 5,Description line 6,"
        "Description line 7,Main Index,Secondary Index,User Label 1,User Value 1,User Label 2,"
        "User Value 2,User Label 3,User Value 3,User Label 4,User Value 4\r\n"
        "Theirs 1,,,,,,,,,,,,,,,,,,,,\r\nTheirs 2,,,,,,,,,,,,,,,,,,,,\r\n"
        "Theirs 3,,,,,,,,,,,,,,,,,,,,\r\n";
    std::fwrite(rows.data(), 1, rows.size(), csv);
    std::fclose(csv);
    int status = -1;
    run_command("cd " + dir + " && " + PROGRAM + " --import csv theirs.csv JOBS.TSK", &status);
    ASSERT_EQ(status, 0);

    tmux_send(session, "m");
    tmux_send(session, "s");
    ASSERT_TRUE(tmux_wait_for(session, "SAVE FILE")) << tmux_capture(session);
    tmux_send(session, "Enter");
    ASSERT_TRUE(tmux_wait_for(session, "IT HAS BEEN CHANGED ON DISK")) << tmux_capture(session);
    EXPECT_NE(tmux_capture(session).find("SINCE IT WAS OPENED OR SAVED."), std::string::npos);
    tmux_send(session, "n");
    tmux_send(session, "Escape");
    ASSERT_TRUE(chooser_closed()) << tmux_capture(session);
    EXPECT_EQ(run_command("wc -c < " + dir + "/JOBS.TSK"), "1536\n");

    tmux_send(session, "s");
    tmux_send(session, "Enter");
    ASSERT_TRUE(tmux_wait_for(session, "IT HAS BEEN CHANGED ON DISK")) << tmux_capture(session);
    tmux_send(session, "y");
    ASSERT_TRUE(chooser_closed()) << tmux_capture(session);
    EXPECT_EQ(run_command("wc -c < " + dir + "/JOBS.TSK"), "1024\n");
    EXPECT_EQ(run_command("head -c 4 " + dir + "/JOBS.TSK"), "MINE");

    // Saved by this copy, the file is its own again: the plain question.
    tmux_send(session, "s");
    tmux_send(session, "Enter");
    ASSERT_TRUE(tmux_wait_for(session, "OVERWRITE (Y/N)?")) << tmux_capture(session);
    EXPECT_EQ(tmux_capture(session).find("CHANGED ON DISK"), std::string::npos);
    tmux_send(session, "n");
    tmux_send(session, "Escape");
    ASSERT_TRUE(chooser_closed()) << tmux_capture(session);
    tmux_send(session, "m");
    tmux_send(session, "x");
    ASSERT_TRUE(tmux_wait_for(session, "ARE YOU FINISHED")) << tmux_capture(session);
    tmux_send(session, "y");
    quit();
}

// In a UTF-8 terminal, a task with an accented letter, and a Ctrl-C typed
// along the way, stays in the Task field as typed: neither ends the field and
// starts it again from its first place.
TEST_F(EndToEnd, TypedAccentsStayInTheField) {
    start();
    tmux_type_line(session, PROGRAM + "; echo EXIT=$?");
    enter_program();
    ASSERT_NO_FATAL_FAILURE(add_to_new_file());
    tmux_send(session, "-l 'Hardware store; café'");
    tmux_send(session, "C-c");
    tmux_send(session, "-l ' next door'");
    ASSERT_TRUE(tmux_wait_for(session, "Task to be done    Hardware store; café next door"))
        << tmux_capture(session);
    tmux_send(session, "Escape");
    ASSERT_TRUE(tmux_wait_for(session, "INSERT RECORD (# 1)")) << tmux_capture(session);
    tmux_send(session, "x");
    ASSERT_TRUE(tmux_wait_for(session, "PREVIOUS   FIRST   LAST")) << tmux_capture(session);
    EXPECT_NE(tmux_capture(session).find("Task to be done    Hardware store; café next door"),
              std::string::npos)
        << tmux_capture(session);
    tmux_send(session, "x");
    ASSERT_TRUE(tmux_wait_for(session, "ARE YOU FINISHED EDITING THIS FILE ?"))
        << tmux_capture(session);
    tmux_send(session, "y");
    ASSERT_TRUE(tmux_wait_for(session, "THIS FILE NEEDS TO BE SAVED !")) << tmux_capture(session);
    tmux_send(session, "n");
    quit();
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=0")) << tmux_capture(session);
}

// -h is --help; an unknown option, or two task files, gets the usage on
// standard error and status 2, and a task file that cannot be opened one
// line and status 1, all before a terminal is needed.
TEST_F(CommandLine, OptionsAndFilesRefusedWithoutTheScreen) {
    int status = 1;
    std::string help = run_command(PROGRAM + " -h </dev/null", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(help.find("FILE.TSK"), std::string::npos) << help;
    struct Case {
        const char* args;
        int status;
        const char* said;
    };
    const Case cases[] = {
        {"--bogus", 2, "korvel: unknown option --bogus"},
        {"-x /M", 2, "korvel: unknown option -x"},
        {"A.TSK B.TSK", 2, "korvel: one task file at a time"},
        {"/nowhere/jobs.tsk", 1, "korvel: cannot open /nowhere/jobs.tsk: PATH NOT FOUND\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out = run_command(PROGRAM + " " + c.args + " </dev/null 2>/dev/null", &status);
        EXPECT_EQ(out, "");
        EXPECT_EQ(status, c.status);
        std::string err = run_command(PROGRAM + " " + c.args + " </dev/null 2>&1 >/dev/null");
        EXPECT_EQ(err.rfind(c.said, 0), 0u) << err;
        if (c.status == 2) {
            EXPECT_NE(err.find("Usage: korvel"), std::string::npos) << err;
        }
    }
}

// A task file named on the command line opens in the record editor after the
// title card; a new name starts an empty file that the first save writes
// under that name, in that directory.
TEST_F(EndToEnd, TaskFileOnTheCommandLine) {
    start();
    std::string dir = temp_dir_make(tempDirs, "korvel-e2e-");
    std::string record = "FROM THE FILE" + std::string(499, ' ');
    std::FILE* file = std::fopen((dir + "/JOBS.TSK").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(record.data(), 1, record.size(), file);
    std::fwrite(record.data(), 1, record.size(), file);
    std::fclose(file);
    tmux_type_line(session, "cd /tmp && " + PROGRAM + " /M " + dir + "/jobs.tsk; echo EXIT=$?");
    ASSERT_TRUE(tmux_wait_for(session, "PRESS: ANY KEY TO CONTINUE")) << tmux_capture(session);
    tmux_send(session, "Space");
    ASSERT_TRUE(tmux_wait_for(session, "    1 of    2")) << tmux_capture(session);
    ASSERT_TRUE(tmux_wait_for(session, "Task to be done    FROM THE FILE"))
        << tmux_capture(session);
    EXPECT_NE(tmux_capture(session).find("JOBS.TSK"), std::string::npos) << tmux_capture(session);
    tmux_send(session, "x");
    ASSERT_TRUE(tmux_wait_for(session, "ARE YOU FINISHED")) << tmux_capture(session);
    tmux_send(session, "y");
    quit();
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=0")) << tmux_capture(session);

    tmux_type_line(session, "clear; cd " + dir + " && " + PROGRAM + " new.tsk; echo EXIT=$?");
    ASSERT_TRUE(tmux_wait_for(session, "PRESS: ANY KEY TO CONTINUE")) << tmux_capture(session);
    tmux_send(session, "Space");
    ASSERT_TRUE(tmux_wait_for(session, "NO RECORDS !")) << tmux_capture(session);
    ASSERT_TRUE(tmux_wait_for(session, "NEW.TSK")) << tmux_capture(session);
    tmux_send(session, "a");
    tmux_send(session, "a");
    ASSERT_TRUE(tmux_wait_for(session, "-MOVE")) << tmux_capture(session);
    tmux_send(session, "-l FIRST");
    tmux_send(session, "Escape");
    ASSERT_TRUE(tmux_wait_for(session, "INSERT RECORD (# 1)")) << tmux_capture(session);
    tmux_send(session, "x");
    tmux_send(session, "x");
    ASSERT_TRUE(tmux_wait_for(session, "ARE YOU FINISHED")) << tmux_capture(session);
    tmux_send(session, "y");
    ASSERT_TRUE(tmux_wait_for(session, "THIS FILE NEEDS TO BE SAVED !")) << tmux_capture(session);
    tmux_send(session, "y");
    // The save proposes the name in the directory it was given in.
    ASSERT_TRUE(tmux_wait_for(session, "\\NEW.TSK")) << tmux_capture(session);
    tmux_send(session, "Enter");
    quit();
    ASSERT_TRUE(tmux_wait_for(session, "EXIT=0")) << tmux_capture(session);
    EXPECT_EQ(run_command("head -c 5 " + dir + "/NEW.TSK"), "FIRST");
}
