// The macro files: ten records of 101 bytes, saved over the start of the
// file and loaded with missing records completed, and every disk error
// reported in one box with the file closed and the status line blank.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "files/files.h"
#include "platform/headless.h"

static const std::string BLANK_ROW(80, ' ');

// The 101 bytes of a record: the bytes blank-filled to 100, then the length byte.
static std::string record(const std::string& bytes, int lengthByte) {
    std::string r = bytes + std::string(100 - bytes.size(), ' ');
    r += static_cast<char>(lengthByte);
    return r;
}

static std::string empty_record() { return record("", 0); }

// A macro file whose record k holds the text "MACRO k".
static std::string numbered_file() {
    std::string file;
    for (int k = 1; k <= 10; ++k) {
        std::string text = "MACRO " + std::to_string(k);
        file += record(text, static_cast<int>(text.size()));
    }
    return file;
}

class MacroFiles : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        ui = std::make_unique<Ui>();
        INITUI(*ui, 3);
        plat_set_color(7, 1);
        PRINTAT(25, 1, "EDIT MENU");
    }
    void set_macro(int k, const std::string& bytes) {
        Macro& macro = ui->macros.entry[k - 1];
        std::memcpy(macro.bytes, bytes.data(), bytes.size());
        macro.length = static_cast<std::uint8_t>(bytes.size());
    }
    std::string macro(int k) const {
        const Macro& m = ui->macros.entry[k - 1];
        return std::string(reinterpret_cast<const char*>(m.bytes), m.length);
    }
    // Gives every macro a text of its own that no file holds.
    void fill_macros() {
        for (int k = 1; k <= 10; ++k) set_macro(k, "IN MEMORY " + std::to_string(k));
    }
    // The state every macro-file operation leaves, failed or not.
    void expect_finished() {
        EXPECT_EQ(ui->errors.trap, Trap::NONE);
        EXPECT_EQ(headless_open_files(), 0);
        EXPECT_EQ(headless_row_text(25), BLANK_ROW);
        EXPECT_EQ(headless_keys_left(), 0);
    }
    std::unique_ptr<Ui> ui;
};

// Saved macros, extended keys and a full 100-byte macro among them, load
// back identical; loading leaves the recorder alone.
TEST_F(MacroFiles, SaveAndLoadRoundTrip) {
    std::string full;
    for (int i = 0; i < 100; ++i) full += static_cast<char>(i % 7 == 0 ? 0 : 'a' + i % 26);
    set_macro(1, std::string("\0\x3b", 2) + "X");
    set_macro(2, full);
    set_macro(5, std::string("\0\x48\0\x50\r", 5));
    set_macro(10, "LAST");
    SAVEMACROS(*ui, 4);
    expect_finished();
    EXPECT_EQ(ui->errors.fileErrorNumber, 0);
    std::string file = headless_file("MACROS_4.DAT");
    ASSERT_EQ(file.size(), 1010u);
    EXPECT_EQ(file.substr(101, 101), full + '\x64');

    MacroSet saved = ui->macros;
    fill_macros();
    ui->recorder.recordingSlot = 3;
    ui->recorder.keyLength = 7;
    LOADMACROS(*ui, 4);
    expect_finished();
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(::testing::Message() << "macro " << k);
        const Macro& m = saved.entry[k - 1];
        EXPECT_EQ(macro(k), std::string(reinterpret_cast<const char*>(m.bytes), m.length));
    }
    EXPECT_EQ(ui->recorder.recordingSlot, 3);
    EXPECT_EQ(ui->recorder.keyLength, 7);
}

// Right arrow and A is stored as 0, 77, 65, 97 blanks and the length byte 3;
// an empty macro as 100 blanks and 0.
TEST_F(MacroFiles, RecordLayout) {
    set_macro(2, std::string("\0\x4d"
                             "A",
                             3));
    SAVEMACROS(*ui, 1);
    std::string file = headless_file("MACROS_1.DAT");
    ASSERT_EQ(file.size(), 1010u);
    EXPECT_EQ(file.substr(0, 101), empty_record());
    EXPECT_EQ(file.substr(101, 101), std::string("\0\x4d"
                                                 "A",
                                                 3) +
                                         std::string(97, ' ') + '\3');
    LOADMACROS(*ui, 1);
    EXPECT_EQ(macro(2), std::string("\0\x4d"
                                    "A",
                                    3));
}

// A file number outside 1..9 is file 1.
TEST_F(MacroFiles, NumbersOutsideTheRangeAreFileOne) {
    for (int n : {0, 10, -3}) {
        SCOPED_TRACE(::testing::Message() << "n = " << n);
        headless_reset_files();
        set_macro(1, "N");
        SAVEMACROS(*ui, n);
        EXPECT_EQ(headless_file("MACROS_1.DAT").substr(0, 1), "N");
        headless_put_file("MACROS_1.DAT", numbered_file());
        LOADMACROS(*ui, n);
        EXPECT_EQ(macro(1), "MACRO 1");
    }
    SAVEMACROS(*ui, 9);
    EXPECT_TRUE(headless_has_file("MACROS_9.DAT"));
}

// Loading a missing file creates it with ten empty records and empties every
// macro, without a message.
TEST_F(MacroFiles, LoadingMissingFileCreatesEmptySet) {
    fill_macros();
    LOADMACROS(*ui, 6);
    expect_finished();
    EXPECT_EQ(ui->errors.fileErrorNumber, 0);
    std::string expected;
    for (int k = 1; k <= 10; ++k) expected += empty_record();
    EXPECT_EQ(headless_file("MACROS_6.DAT"), expected);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(macro(k), "") << "macro " << k;
}

// A 500-byte file gives macros 1..4, then gets empty records 5..10 from byte
// 404 on, so that it is 1010 bytes long, and macros 5..10 are empty.
TEST_F(MacroFiles, ShortFileIsCompleted) {
    std::string file = numbered_file().substr(0, 500);
    headless_put_file("MACROS_2.DAT", file);
    fill_macros();
    LOADMACROS(*ui, 2);
    expect_finished();
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(macro(k), "MACRO " + std::to_string(k));
    for (int k = 5; k <= 10; ++k) EXPECT_EQ(macro(k), "") << "macro " << k;
    std::string after = headless_file("MACROS_2.DAT");
    ASSERT_EQ(after.size(), 1010u);
    EXPECT_EQ(after.substr(0, 404), file.substr(0, 404));
    for (int k = 5; k <= 10; ++k) EXPECT_EQ(after.substr((k - 1) * 101, 101), empty_record());
}

// Saving over a longer file changes only its first 1010 bytes; loading it
// reads the ten records and changes nothing.
TEST_F(MacroFiles, LongerFileKeepsItsTail) {
    std::string tail(490, 'T');
    headless_put_file("MACROS_3.DAT", numbered_file() + tail);
    LOADMACROS(*ui, 3);
    EXPECT_EQ(macro(10), "MACRO 10");
    EXPECT_EQ(headless_file("MACROS_3.DAT"), numbered_file() + tail);
    set_macro(10, "NEW");
    SAVEMACROS(*ui, 3);
    std::string after = headless_file("MACROS_3.DAT");
    ASSERT_EQ(after.size(), 1500u);
    EXPECT_EQ(after.substr(909, 101), record("NEW", 3));
    EXPECT_EQ(after.substr(1010), tail);
}

// A length byte above 100 gives the record's 100 bytes and nothing past them.
TEST_F(MacroFiles, OversizedLengthByteTakesTheWholeRecord) {
    std::string file = numbered_file();
    std::string hundred(100, 'Q');
    file.replace(101, 101, hundred + '\xff');
    headless_put_file("MACROS_5.DAT", file);
    LOADMACROS(*ui, 5);
    EXPECT_EQ(macro(2), hundred);
    EXPECT_EQ(macro(3), "MACRO 3");
}

struct FailureCase {
    const char* what;
    bool save;         // SAVEMACROS, else LOADMACROS
    bool readOnly;     // the file is read-only
    FileOp op;         // the operation that fails, when not read-only
    int skip;          // calls of it that succeed first
    int error;         // the error number expected
    const char* text;  // its message
};

// Every disk error ends the operation with the file closed, the trap off, the
// status line blank and the number and message of the error recorded, after a
// box that only Esc closes.
TEST_F(MacroFiles, DiskErrorsAreReported) {
    const FailureCase cases[] = {
        {"save read-only", true, true, FileOp::OPEN, 0, 70, "PERMISSION DENIED"},
        {"load read-only", false, true, FileOp::OPEN, 0, 70, "PERMISSION DENIED"},
        {"save open", true, false, FileOp::OPEN, 0, 71, "DISK NOT READY"},
        {"save write 1", true, false, FileOp::WRITE, 0, 61, "DISK IS FULL"},
        {"save write 7", true, false, FileOp::WRITE, 6, 57, "DEVICE I/O ERROR"},
        {"save close", true, false, FileOp::CLOSE, 0, 61, "DISK IS FULL"},
        {"save rename", true, false, FileOp::RENAME, 0, 70, "PERMISSION DENIED"},
        {"load open", false, false, FileOp::OPEN, 0, 76, "PATH NOT FOUND"},
        {"load length", false, false, FileOp::LENGTH, 0, 57, "DEVICE I/O ERROR"},
        {"load read 3", false, false, FileOp::READ, 2, 72, "DISK MEDIA ERROR"},
        {"load close", false, false, FileOp::CLOSE, 0, 25, "DEVICE FAULT"},
        {"load unknown", false, false, FileOp::READ, 0, 99,
         "PROGRAM HAS INTERNAL ERROR/SUGGEST RESTARTING PROGRAM"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        headless_reset();
        PRINTAT(25, 1, "MACRO MENU");
        headless_put_file("MACROS_7.DAT", numbered_file());
        if (c.readOnly) {
            headless_set_read_only("MACROS_7.DAT", true);
        } else {
            headless_fail_file(c.op, c.error, c.skip);
        }
        headless_keys("x{Enter}{Esc}");
        if (c.save) {
            SAVEMACROS(*ui, 7);
        } else {
            LOADMACROS(*ui, 7);
        }
        EXPECT_EQ(ui->errors.fileErrorNumber, c.error);
        EXPECT_EQ(ui->errors.errorMessage, c.text);
        expect_finished();
    }
}

// The box names the error between "WARNING! DISK ERROR." and "PRESS <ESC>".
TEST_F(MacroFiles, DiskErrorBoxText) {
    headless_put_file("MACROS_1.DAT", numbered_file());
    headless_set_read_only("MACROS_1.DAT", true);
    std::string screen;
    try {
        SAVEMACROS(*ui, 1);
    } catch (const HeadlessScriptEnded&) {
        screen = headless_screen_text();
    }
    std::size_t warning = screen.find("WARNING! DISK ERROR.");
    std::size_t message = screen.find("PERMISSION DENIED");
    std::size_t press = screen.find("PRESS <ESC>");
    ASSERT_NE(warning, std::string::npos) << screen;
    ASSERT_NE(message, std::string::npos) << screen;
    ASSERT_NE(press, std::string::npos) << screen;
    EXPECT_LT(warning, message);
    EXPECT_LT(message, press);
    EXPECT_EQ(headless_open_files(), 0);
}

// A save that fails at any step leaves the old file exactly as it was and no
// temporary file beside it: the new set goes to a temporary file first.
TEST_F(MacroFiles, FailedSaveLeavesTheOldFile) {
    const FileOp steps[] = {FileOp::OPEN, FileOp::WRITE, FileOp::SYNC, FileOp::CLOSE,
                            FileOp::RENAME};
    for (FileOp step : steps) {
        SCOPED_TRACE(static_cast<int>(step));
        headless_reset();
        headless_put_file("MACROS_8.DAT", numbered_file());
        fill_macros();
        headless_fail_file(step, ERR_DISK_FULL, step == FileOp::WRITE ? 4 : 0);
        headless_keys("{Esc}");
        SAVEMACROS(*ui, 8);
        EXPECT_EQ(headless_file("MACROS_8.DAT"), numbered_file());
        EXPECT_EQ(headless_dir_names("/"), "MACROS_8.DAT");
        EXPECT_EQ(ui->errors.fileErrorNumber, ERR_DISK_FULL);
    }
}

// A failed load leaves the macros before the failing record replaced and the
// failing one and those after it unchanged, whether reading or completing.
TEST_F(MacroFiles, FailedLoadReplacesOnlyEarlierMacros) {
    headless_put_file("MACROS_9.DAT", numbered_file());
    fill_macros();
    headless_fail_file(FileOp::READ, ERR_DISK_MEDIA, 3);
    headless_keys("{Esc}");
    LOADMACROS(*ui, 9);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(macro(k), "MACRO " + std::to_string(k));
    for (int k = 4; k <= 10; ++k) EXPECT_EQ(macro(k), "IN MEMORY " + std::to_string(k));

    headless_put_file("MACROS_9.DAT", numbered_file().substr(0, 303));
    fill_macros();
    headless_fail_file(FileOp::WRITE, ERR_DISK_FULL, 2);
    headless_keys("{Esc}");
    LOADMACROS(*ui, 9);
    EXPECT_EQ(ui->errors.fileErrorNumber, ERR_DISK_FULL);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(macro(k), "MACRO " + std::to_string(k));
    for (int k = 4; k <= 5; ++k) EXPECT_EQ(macro(k), "") << "macro " << k;
    for (int k = 6; k <= 10; ++k) EXPECT_EQ(macro(k), "IN MEMORY " + std::to_string(k));
    EXPECT_EQ(headless_file("MACROS_9.DAT").size(), 505u);
}

// After a failure the next operation starts with the number at 0 again.
TEST_F(MacroFiles, NextOperationClearsTheErrorNumber) {
    headless_fail_file(FileOp::OPEN, ERR_DISK_NOT_READY);
    headless_keys("{Esc}");
    SAVEMACROS(*ui, 1);
    EXPECT_EQ(ui->errors.fileErrorNumber, ERR_DISK_NOT_READY);
    SAVEMACROS(*ui, 1);
    EXPECT_EQ(ui->errors.fileErrorNumber, 0);
    EXPECT_EQ(ui->errors.errorMessage, "DISK NOT READY");
}
