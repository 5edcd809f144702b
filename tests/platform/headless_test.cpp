// The headless platform as a test instrument: scripted keys, the virtual
// clock, the beep log, and a run that ends instead of hanging.
#include "platform/headless.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

class Headless : public ::testing::Test {
protected:
    void SetUp() override { headless_reset(); }
};

struct ScriptCase {
    const char* script;
    KeyCode key;
};

// Key names in braces give the PC key codes; other characters stand for themselves.
TEST_F(Headless, ScriptNamesGiveKeyCodes) {
    const ScriptCase cases[] = {
        {"a", plain_key('a')},
        {"{Enter}", plain_key(13)},
        {"{Esc}", plain_key(27)},
        {"{Backspace}", plain_key(8)},
        {"{Tab}", plain_key(9)},
        {"{{", plain_key('{')},
        {"{Up}", extended_key(72)},
        {"{PgDn}", extended_key(81)},
        {"{F1}", extended_key(59)},
        {"{F10}", extended_key(68)},
        {"{F12}", extended_key(134)},
        {"{Ctrl-R}", plain_key(18)},
        {"{Ctrl-E}", plain_key(5)},
        {"{Alt-D}", extended_key(32)},
        {"{Alt-T}", extended_key(20)},
        {"{Alt-M}", extended_key(50)},
        {"{Alt-P}", extended_key(25)},
        {"{Ctrl-Left}", extended_key(115)},
        {"{Ctrl-Right}", extended_key(116)},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.script);
        headless_keys(c.script);
        KeyCode key = plat_read_key();
        EXPECT_TRUE(same_key(key, c.key));
    }
}

// A misspelt key name is the test's mistake and is reported at once.
TEST_F(Headless, BadKeyNameIsRejected) {
    EXPECT_THROW(headless_keys("{Enterr}"), std::invalid_argument);
}

// {Wait} is one poll that finds no key, and the clock moves one tick.
TEST_F(Headless, WaitIsAnEmptyPollThatMovesTheClock) {
    headless_keys("{Wait}x");
    double before = plat_monotonic();
    EXPECT_EQ(plat_read_key().len, 0);
    EXPECT_NEAR(plat_monotonic() - before, 1 / TICKS_PER_SECOND, 1e-9);
    EXPECT_TRUE(same_key(plat_read_key(), plain_key('x')));
}

// A program that waits for a key after the script ran out fails the test
// with the screen instead of hanging.
TEST_F(Headless, WaitingForAKeyPastTheScriptEndsTheRun) {
    plat_locate(1, 1);
    plat_print("WAITING HERE");
    try {
        plat_read_key();
        FAIL() << "no failure";
    } catch (const HeadlessScriptEnded& ended) {
        EXPECT_NE(std::string(ended.what()).find("WAITING HERE"), std::string::npos);
    }
}

// A program timing something (a blinking cursor) keeps getting empty polls
// with the clock moving, but not for ever.
TEST_F(Headless, TimedPollingEndsAfterAVirtualLimit) {
    int polls = 0;
    EXPECT_THROW(
        for (;;) {
            plat_timer();
            plat_read_key();
            ++polls;
        },
        HeadlessScriptEnded);
    EXPECT_GT(polls, 1000);
    EXPECT_GE(headless_virtual_seconds(), 600.0);
}

// The idle limit is an option, so that fuzz runs end soon after their keys:
// the polling goes on for that long and no longer.
TEST_F(Headless, TheIdleLimitIsAnOption) {
    for (double idleSeconds : {0.5, 2.0}) {
        SCOPED_TRACE(idleSeconds);
        HeadlessOptions options;
        options.idleSeconds = idleSeconds;
        headless_reset(options);
        EXPECT_THROW(
            for (;;) {
                plat_timer();
                plat_read_key();
            },
            HeadlessScriptEnded);
        EXPECT_GE(headless_virtual_seconds(), idleSeconds);
        EXPECT_LT(headless_virtual_seconds(), idleSeconds + 0.2);
    }
}

// The time of day has clock-tick resolution and wraps at midnight.
TEST_F(Headless, TimerWrapsAtMidnight) {
    HeadlessOptions options;
    options.startTimer = 86400.0 - 0.1;
    headless_reset(options);
    double before = plat_timer();
    EXPECT_GT(before, 86399.0);
    plat_sleep(0.2);
    EXPECT_LT(plat_timer(), 1.0);
    EXPECT_GT(plat_monotonic(), 0.2);
}

// The date and time move with the virtual clock, across a day.
TEST_F(Headless, DateFollowsTheVirtualClock) {
    HeadlessOptions options;
    options.date = {1999, 12, 31, 23, 59, 30};
    headless_reset(options);
    plat_sleep(45);
    DateTime now = plat_now();
    EXPECT_EQ(now.year, 2000);
    EXPECT_EQ(now.month, 1);
    EXPECT_EQ(now.day, 1);
    EXPECT_EQ(now.hour, 0);
    EXPECT_EQ(now.minute, 0);
}

// Beeps are counted and flush the screen first.
TEST_F(Headless, BeepsAreCounted) {
    int flushes = headless_flushes();
    plat_beep();
    plat_beep();
    EXPECT_EQ(headless_beeps(), 2);
    EXPECT_GT(headless_flushes(), flushes);
}

// The machine is the one every platform reports.
TEST_F(Headless, MachineFacts) {
    EXPECT_EQ(plat_equipment_word() & 1, 0);          // no diskettes
    EXPECT_EQ((plat_equipment_word() >> 1) & 1, 1);   // coprocessor
    EXPECT_EQ((plat_equipment_word() >> 4) & 3, 2);   // 80 x 25 colour
    EXPECT_EQ((plat_equipment_word() >> 9) & 7, 0);   // no serial port
    EXPECT_EQ((plat_equipment_word() >> 14) & 3, 2);  // two parallel ports
    EXPECT_EQ(plat_memory_kb(), 640);
    int major = 0, minor = 0;
    plat_dos_version(major, minor);
    EXPECT_EQ(major, 6);
    EXPECT_EQ(minor, 22);
    EXPECT_EQ(plat_current_drive(), 2);
    plat_select_drive(3);
    EXPECT_EQ(plat_current_drive(), 2);
    plat_select_drive(0);
    EXPECT_EQ(plat_current_drive(), 0);
}

// {Size=CxR} changes the simulated terminal's size. While it is smaller than
// 80 x 25 the notice is there, and keys are taken from the script and dropped,
// never kept for later; once it is large enough keys arrive again.
TEST_F(Headless, KeysOnATerminalTooSmallAreDropped) {
    headless_keys("{Size=80x24}ab{Enter}{Size=80x25}c");
    EXPECT_EQ(headless_size_notice(), "");
    EXPECT_EQ(plat_read_key().len, 0);  // the resize
    EXPECT_EQ(headless_size_notice(),
              "Make this terminal at least 80 x 25 (it is 80 x 24), or press Q to quit.");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(plat_read_key().len, 0) << i;
    EXPECT_EQ(headless_size_notice(), "");
    EXPECT_TRUE(same_key(plat_read_key(), plain_key('c')));
    EXPECT_EQ(headless_keys_left(), 0);
}

// Q, q or Esc on the notice, with no routine handed over (nothing unsaved),
// ends the program with status 0 after closing the platform.
TEST_F(Headless, QuitKeysOnTheNoticeEndTheProgram) {
    for (const char* key : {"q", "Q", "{Esc}"}) {
        SCOPED_TRACE(key);
        headless_reset();
        headless_set_size(79, 25);
        headless_keys(std::string("x") + key + "y");
        EXPECT_EQ(plat_read_key().len, 0);
        try {
            plat_read_key();
            FAIL() << "the program went on";
        } catch (const HeadlessExit& exit) {
            EXPECT_EQ(exit.status, 0);
        }
        EXPECT_TRUE(headless_closed());
        EXPECT_EQ(headless_keys_left(), 1);
    }
}

// The notice wraps to the width there is.
TEST_F(Headless, NoticeWrapsToTheWidth) {
    headless_set_size(40, 10);
    EXPECT_EQ(headless_size_notice(),
              "Make this terminal at least 80 x 25 (it\nis 40 x 10), or press Q to quit.");
}
