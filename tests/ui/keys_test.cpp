// The key reader and the keyboard macros: recording, playback, the record
// prompt, the date and time macros, the waits and the insert indicator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "ui/ui.h"

class Keys : public ::testing::Test {
protected:
    void SetUp() override { reset(HeadlessOptions{}); }
    void reset(const HeadlessOptions& options) {
        headless_reset(options);
        ui = std::make_unique<Ui>();
        INITUI(*ui, 3);
    }
    // The next n results of GETKEY.
    std::vector<KeyCode> poll(int n) {
        std::vector<KeyCode> keys;
        for (int i = 0; i < n; ++i) keys.push_back(GETKEY(*ui));
        return keys;
    }
    std::string macro(int n) {
        const Macro& m = ui->macros.entry[n - 1];
        return std::string(reinterpret_cast<const char*>(m.bytes), m.length);
    }
    void set_macro(int n, const std::string& bytes) {
        Macro& m = ui->macros.entry[n - 1];
        std::copy(bytes.begin(), bytes.end(), m.bytes);
        m.length = static_cast<std::uint8_t>(bytes.size());
    }
    std::unique_ptr<Ui> ui;
};

static bool is(KeyCode key, KeyCode expected) { return same_key(key, expected); }

// Recording A, B and Right arrow stores 65, 66, 0, 77; the function key then
// plays them back one KeyCode per poll, and the fourth poll reads the keyboard.
TEST_F(Keys, RecordAndPlayBack) {
    headless_keys("{Ctrl-R}{F3}AB{Right}{Ctrl-E}{F3}z");
    auto keys = poll(9);
    EXPECT_EQ(keys[0].len, 0);  // Ctrl-R and the prompt
    EXPECT_TRUE(is(keys[1], plain_key('A')));
    EXPECT_TRUE(is(keys[2], plain_key('B')));
    EXPECT_TRUE(is(keys[3], extended_key(SCAN_RIGHT)));
    EXPECT_EQ(keys[4].len, 0);  // Ctrl-E ends the recording
    EXPECT_EQ(keys[5].len, 0);  // F3 starts the playback
    EXPECT_EQ(macro(3), std::string("AB\0M", 4));
    EXPECT_TRUE(is(keys[6], plain_key('A')));
    EXPECT_TRUE(is(keys[7], plain_key('B')));
    EXPECT_TRUE(is(keys[8], extended_key(SCAN_RIGHT)));
    EXPECT_TRUE(is(GETKEY(*ui), plain_key('z')));
    EXPECT_EQ(ui->recorder.recordingSlot, 0);
    EXPECT_EQ(ui->recorder.playLen, 0);
}

// Fifty extended keys fill the 100 bytes; the 51st ends the recording with a
// beep, is not stored, and still reaches the caller.
TEST_F(Keys, RecordingStopsAtOneHundredBytes) {
    headless_keys("{Ctrl-R}{F1}");
    for (int i = 0; i < 51; ++i) headless_keys("{Down}");
    GETKEY(*ui);
    int beeps = headless_beeps();
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(is(GETKEY(*ui), extended_key(SCAN_DOWN)));
    EXPECT_EQ(ui->recorder.recordingSlot, 1);
    EXPECT_TRUE(is(GETKEY(*ui), extended_key(SCAN_DOWN)));
    EXPECT_EQ(headless_beeps(), beeps + 1);
    EXPECT_EQ(ui->recorder.recordingSlot, 0);
    EXPECT_EQ(ui->macros.entry[0].length, 100);
}

// Ctrl-R while recording and Ctrl-E while idle give nothing and change nothing.
TEST_F(Keys, CtrlRWhileRecordingAndCtrlEWhileIdleDoNothing) {
    set_macro(2, "XY");
    headless_keys("{Ctrl-E}{Ctrl-R}{F2}a{Ctrl-R}b{Ctrl-E}");
    EXPECT_EQ(GETKEY(*ui).len, 0);  // Ctrl-E while idle
    EXPECT_EQ(macro(2), "XY");
    EXPECT_EQ(ui->recorder.recordingSlot, 0);
    EXPECT_EQ(GETKEY(*ui).len, 0);  // Ctrl-R and F2 in the prompt
    EXPECT_TRUE(is(GETKEY(*ui), plain_key('a')));
    EXPECT_EQ(GETKEY(*ui).len, 0);  // Ctrl-R while recording
    EXPECT_EQ(ui->recorder.recordingSlot, 2);
    EXPECT_TRUE(is(GETKEY(*ui), plain_key('b')));
    EXPECT_EQ(GETKEY(*ui).len, 0);
    EXPECT_EQ(macro(2), "ab");
}

// Function keys and the system macros are neither recorded nor acted on
// while a recording runs, and are not returned.
TEST_F(Keys, MacroKeysIgnoredWhileRecording) {
    set_macro(5, "QQ");
    headless_keys("{Ctrl-R}{F1}a{F5}{Alt-D}{Alt-T}{Alt-M}b{Ctrl-E}c");
    auto keys = poll(9);
    EXPECT_TRUE(is(keys[1], plain_key('a')));
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(keys[i].len, 0) << i;
    EXPECT_TRUE(is(keys[6], plain_key('b')));
    EXPECT_TRUE(is(keys[8], plain_key('c')));
    EXPECT_EQ(macro(1), "ab");
}

// The record prompt: " RECORD  <F#> " in light red with a blinking "#", a
// beep; other keys beep; Esc records nothing and restores the 14 cells.
TEST_F(Keys, RecordPromptEscapeRestoresTheCells) {
    plat_set_color(3, 1);
    PRINTAT(12, 30, "0123456789ABCDEFGHIJ");
    std::string before = headless_row_bytes(12);
    auto attrsBefore = headless_row_attrs(12);
    set_macro(4, "KEEP");
    headless_keys("{Ctrl-R}x{Esc}");
    int beeps = headless_beeps();
    EXPECT_EQ(GETKEY(*ui).len, 0);
    EXPECT_EQ(headless_beeps(), beeps + 2);  // the prompt's beep and the refused "x"
    EXPECT_EQ(headless_row_bytes(12), before);
    EXPECT_EQ(headless_row_attrs(12), attrsBefore);
    EXPECT_EQ(ui->recorder.recordingSlot, 0);
    EXPECT_EQ(macro(4), "KEEP");
}

// While the prompt waits it shows its text, and the F-key answer is shown
// before the half-second pause.
TEST_F(Keys, RecordPromptDrawing) {
    headless_keys("{Ctrl-R}");
    try {
        GETKEY(*ui);
        FAIL() << "the prompt did not wait";
    } catch (const HeadlessScriptEnded&) {
    }
    EXPECT_EQ(headless_row_text(12).substr(33, 14), " RECORD  <F#> ");
    EXPECT_EQ(plat_cell_attr(12, 34), 12);
    EXPECT_EQ(plat_cell_attr(12, 45), 0x80 + 12);
    EXPECT_EQ(plat_cell_char(12, 45), '#');

    reset(HeadlessOptions{});
    headless_keys("{Ctrl-R}{F10}");
    double before = headless_virtual_seconds();
    GETKEY(*ui);
    EXPECT_GT(headless_virtual_seconds() - before, 0.5);
    EXPECT_EQ(ui->recorder.recordingSlot, 10);
}

// A macro whose last byte is 0 gives an empty KeyCode for it and ends.
TEST_F(Keys, FinalLoneZeroGivesNoKey) {
    set_macro(7, std::string("A\0", 2));
    headless_keys("{F7}b");
    auto keys = poll(4);
    EXPECT_EQ(keys[0].len, 0);
    EXPECT_TRUE(is(keys[1], plain_key('A')));
    EXPECT_EQ(keys[2].len, 0);
    EXPECT_EQ(ui->recorder.playLen, 0);
    EXPECT_TRUE(is(keys[3], plain_key('b')));
}

// Played-back bytes are plain keys: Ctrl-R and Ctrl-E reach the caller.
TEST_F(Keys, PlayedControlKeysAreNotInterpreted) {
    set_macro(1, "\x12\x05");
    headless_keys("{F1}");
    auto keys = poll(3);
    EXPECT_TRUE(is(keys[1], plain_key(18)));
    EXPECT_TRUE(is(keys[2], plain_key(5)));
    EXPECT_EQ(ui->recorder.recordingSlot, 0);
}

// Keys typed during a playback are read after it ends.
TEST_F(Keys, TypedKeysWaitForThePlayback) {
    set_macro(2, "xy");
    headless_keys("{F2}z");
    auto keys = poll(4);
    EXPECT_TRUE(is(keys[1], plain_key('x')));
    EXPECT_TRUE(is(keys[2], plain_key('y')));
    EXPECT_TRUE(is(keys[3], plain_key('z')));
}

// A function key with an empty macro leaves the reader idle.
TEST_F(Keys, EmptyMacroPlaysNothing) {
    headless_keys("{F9}q");
    EXPECT_EQ(GETKEY(*ui).len, 0);
    EXPECT_EQ(ui->recorder.playLen, 0);
    EXPECT_EQ(ui->recorder.playPos, 1);
    EXPECT_TRUE(is(GETKEY(*ui), plain_key('q')));
}

struct ClockCase {
    int hour, minute;
    const char* time12;
    const char* time24;
};

// The system macros type the date and the time of the clock when pressed.
TEST_F(Keys, SystemMacrosTypeDateAndTime) {
    const ClockCase cases[] = {
        {0, 5, "12:05 AM", " 0:05"},   {0, 40, "12:40 AM", " 0:40"},  {9, 5, " 9:05 AM", " 9:05"},
        {12, 30, "12:30 PM", "12:30"}, {13, 45, " 1:45 PM", "13:45"}, {23, 59, "11:59 PM", "23:59"},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.time12);
        HeadlessOptions options;
        options.date = {1991, 3, 7, c.hour, c.minute, 0};
        reset(options);
        headless_keys("{Alt-D}{Alt-T}{Alt-M}");
        std::string typed;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(GETKEY(*ui).len, 0);
            for (KeyCode key = GETKEY(*ui); key.len == 1; key = GETKEY(*ui)) {
                typed += static_cast<char>(key.code[0]);
                if (ui->recorder.playLen == 0) break;
            }
            typed += '|';
        }
        EXPECT_EQ(typed, std::string("03-07-91|") + c.time12 + "|" + c.time24 + "|");
    }
}

// WAITSECS lets more than the time pass, at most 25 seconds.
TEST_F(Keys, WaitSecondsWithLimit) {
    double start = headless_virtual_seconds();
    WAITSECS(2.0);
    EXPECT_GT(headless_virtual_seconds() - start, 2.0);
    EXPECT_LT(headless_virtual_seconds() - start, 2.2);
    start = headless_virtual_seconds();
    WAITSECS(100);
    EXPECT_LE(headless_virtual_seconds() - start, 25.1);
}

// The insert indicator at columns 73..80 of row 25, in colour and monochrome.
TEST_F(Keys, InsertIndicator) {
    ui->insertMode = true;
    SHOWINSERT(*ui);
    EXPECT_EQ(headless_row_text(25).substr(72), "<INSERT>");
    EXPECT_EQ(plat_cell_attr(25, 73), 15 + 16 * 4);
    ui->videoMode = VIDEO_MODE_MONO;
    SHOWINSERT(*ui);
    EXPECT_EQ(plat_cell_attr(25, 80), 0 + 16 * 7);
    HIDEINSERT(*ui);
    EXPECT_EQ(headless_row_text(25).substr(72), "        ");
    EXPECT_EQ(plat_cell_attr(25, 73), 7);
    EXPECT_TRUE(ui->insertMode);
    ui->insertMode = false;
    SHOWINSERT(*ui);
    EXPECT_EQ(headless_row_text(25).substr(72), "        ");
}
