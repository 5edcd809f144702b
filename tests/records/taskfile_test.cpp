// Task files: the record count of a file's length, loading with its limits,
// the safe save that never harms the old file, the save dialogue, and the
// base name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless.h"
#include "shell/shell.h"

struct LengthCase {
    std::int64_t length;
    int records;
};

// The count is the length in records rounded to the nearest, a half to the
// even count, and at most 32750.
TEST(TaskFileRecords, CountFromLength) {
    const LengthCase cases[] = {
        {0, 0},
        {1, 0},
        {256, 0},
        {257, 1},
        {512, 1},
        {768, 2},
        {1024, 2},
        {1279, 2},
        {1280, 2},
        {1281, 3},
        {1792, 4},
        {2304, 4},
        {32750LL * 512, 32750},
        {32751LL * 512, 32750},
        {1LL << 40, 32750},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(TASKFILERECORDS(c.length), c.records);
    }
}

struct BaseNameCase {
    const char* path;
    const char* base;
};

// The base name drops the drive, the directories and the extension.
TEST(BaseName, DropsDriveDirectoriesAndExtension) {
    const BaseNameCase cases[] = {
        {"C:\\WORK\\JOBS.TSK", "JOBS"},
        {"A:PLAN.TSK", "PLAN"},
        {"\\X.Y.Z", "X"},
        {"NOTES", "NOTES"},
        {"C:\\A.B\\C", "C"},
        {"", ""},
    };
    for (const BaseNameCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(BASENAME(c.path), c.base);
    }
}

class TaskFile : public ::testing::Test {
protected:
    void SetUp() override { start(""); }
    void start(std::string_view tail) {
        headless_reset();
        program = std::make_unique<Program>();
        STARTUP(*program, tail);
    }
    // A file of n records whose tasks are "R1".."Rn".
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
    void fill(int n) {
        for (int i = 1; i <= n; ++i) {
            INSERTRECORD(program->store, i);
            PUTFIELD(program->fields, program->store, 1, i, "NEW " + std::to_string(i));
        }
    }
    std::string task(int slot) {
        std::string text = GETFIELD(program->fields, program->store, 1, slot);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    // Runs an operation that may show a box: true when it returned, false
    // when it waited for a key at the end of the script.
    template <typename Operation>
    bool run(std::string_view script, Operation operation) {
        headless_keys(script);
        try {
            operation();
            return true;
        } catch (const HeadlessScriptEnded&) {
            return false;
        }
    }
    bool load(std::string_view path, std::string_view script = "") {
        return run(script, [&] { LOADTASKFILE(program->ui, program->store, path); });
    }
    // Runs the record editor on the keys; true when the user left it.
    bool edit(std::string_view keys) {
        return run(keys, [&] { EDITRECORDS(program->work); });
    }
    bool saved = false;
    bool save(std::string_view path, std::string_view script = "") {
        return run(script, [&] { saved = SAVETASKFILE(program->ui, program->store, path); });
    }
    std::unique_ptr<Program> program;
};

// A file of 0 bytes loads as no records, without a message.
TEST_F(TaskFile, EmptyFileLoadsNoRecords) {
    headless_put_file("C:\\EMPTY.TSK", "");
    EXPECT_TRUE(load("C:\\EMPTY.TSK"));
    EXPECT_EQ(program->store.recordCount, 0);
    EXPECT_EQ(program->store.currentFileName, "EMPTY");
    EXPECT_EQ(program->ui.errors.fileErrorNumber, 0);
}

// Records are read into their slots in file order.
TEST_F(TaskFile, LoadsEveryRecord) {
    start("/R=500");
    headless_put_file("C:\\JOBS.TSK", file_of(300));
    EXPECT_TRUE(load("C:\\JOBS.TSK"));
    EXPECT_EQ(program->store.recordCount, 300);
    EXPECT_EQ(task(1), "R1");
    EXPECT_EQ(task(65), "R65");
    EXPECT_EQ(task(300), "R300");
}

// A file ending inside a record that rounds up: the bytes past the end of
// the file keep the template.
TEST_F(TaskFile, PartialLastRecordKeepsTheTemplate) {
    headless_put_file("C:\\CUT.TSK", file_of(2) + std::string(257, 'Z'));
    EXPECT_TRUE(load("C:\\CUT.TSK"));
    EXPECT_EQ(program->store.recordCount, 3);
    std::string third = GETFIELD(program->fields, program->store, 13, 3);  // bytes 398..407
    EXPECT_EQ(third, std::string(10, ' '));
    EXPECT_EQ(GETFIELD(program->fields, program->store, 21, 3), "       .  ");
    EXPECT_EQ(task(3), std::string(49, 'Z'));
}

// More records than the store holds: the first maxRecords load, and a box
// tells how many were left, without a file error.
TEST_F(TaskFile, TooLargeForMemory) {
    headless_put_file("C:\\BIG.TSK", file_of(230));
    EXPECT_FALSE(load("C:\\BIG.TSK"));
    std::string screen = headless_screen_text();
    EXPECT_NE(screen.find("FILE TO LARGE FOR MEMORY !"), std::string::npos) << screen;
    EXPECT_NE(screen.find("LAST  5 RECORDS NOT LOADED."), std::string::npos) << screen;
    SetUp();
    headless_put_file("C:\\BIG.TSK", file_of(230));
    EXPECT_TRUE(load("C:\\BIG.TSK", "{Esc}"));
    EXPECT_EQ(program->store.recordCount, 225);
    EXPECT_EQ(task(225), "R225");
    EXPECT_EQ(program->ui.errors.fileErrorNumber, 0);
}

// A file longer than 32750 records counts as 32750.
TEST_F(TaskFile, HugeFileCountsAs32750) {
    headless_put_file("C:\\HUGE.TSK", std::string(32760LL * 512, ' '));
    EXPECT_FALSE(load("C:\\HUGE.TSK"));
    EXPECT_NE(headless_screen_text().find("LAST  32525 RECORDS NOT LOADED."), std::string::npos);
}

struct LoadFailure {
    FileOp op;
    int error;
    const char* message;
};

// A failure while opening, sizing or reading shows the disk error box and
// leaves the file error number set.
TEST_F(TaskFile, LoadFailures) {
    const LoadFailure cases[] = {
        {FileOp::OPEN, 71, "DISK NOT READY"},
        {FileOp::LENGTH, 57, "DEVICE I/O ERROR"},
        {FileOp::READ, 72, "DISK MEDIA ERROR"},
    };
    for (const LoadFailure& c : cases) {
        SCOPED_TRACE(c.message);
        SetUp();
        headless_put_file("C:\\JOBS.TSK", file_of(3));
        headless_fail_file(c.op, c.error);
        EXPECT_FALSE(load("C:\\JOBS.TSK"));
        std::string screen = headless_screen_text();
        EXPECT_NE(screen.find("WARNING! DISK ERROR."), std::string::npos);
        EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
        EXPECT_EQ(program->ui.errors.fileErrorNumber, c.error);
        EXPECT_EQ(headless_open_files(), 0);
    }
    SetUp();
    EXPECT_TRUE(load("C:\\MISSING.TSK", "{Esc}"));
    EXPECT_EQ(program->ui.errors.fileErrorNumber, ERR_FILE_NOT_FOUND);
}

// Saving writes exactly the records, 512 bytes each; 0 records give an empty
// file; no temporary file is left behind.
TEST_F(TaskFile, SaveWritesTheRecords) {
    fill(70);
    EXPECT_TRUE(save("C:\\OUT.TSK"));
    EXPECT_TRUE(saved);
    std::string bytes = headless_file("C:\\OUT.TSK");
    ASSERT_EQ(bytes.size(), 70u * 512);
    EXPECT_EQ(bytes.substr(69 * 512, 6), "NEW 70");
    EXPECT_EQ(bytes.substr(49, 8), "  /  /  ");
    EXPECT_EQ(program->store.currentFileName, "OUT");
    EXPECT_EQ(headless_dir_names("/"), "OUT.TSK");
    SetUp();
    EXPECT_TRUE(save("C:\\NONE.TSK"));
    EXPECT_TRUE(headless_has_file("C:\\NONE.TSK"));
    EXPECT_EQ(headless_file("C:\\NONE.TSK"), "");
}

// Saving over an existing plain file replaces it.
TEST_F(TaskFile, SaveReplacesAnExistingFile) {
    headless_put_file("C:\\OLD.TSK", file_of(5));
    fill(2);
    EXPECT_TRUE(save("C:\\OLD.TSK"));
    EXPECT_EQ(headless_file("C:\\OLD.TSK").size(), 2u * 512);
    EXPECT_EQ(headless_dir_names("/"), "OLD.TSK");
}

struct SaveFailure {
    FileOp op;
    int error;
    int skip;
    const char* message;
    const char* what;
};

// Whatever step of a save fails, the old file stays byte for byte, no
// temporary file remains, and the box says the old file is unchanged.
TEST_F(TaskFile, FailedSaveLeavesTheOldFile) {
    const SaveFailure cases[] = {
        {FileOp::OPEN, 61, 0, "DISK IS FULL", "creating the new file"},
        {FileOp::WRITE, 61, 0, "DISK IS FULL", "the first write"},
        {FileOp::WRITE, 57, 1, "DEVICE I/O ERROR", "a later write"},
        {FileOp::SYNC, 57, 0, "DEVICE I/O ERROR", "the flush"},
        {FileOp::CLOSE, 61, 0, "DISK IS FULL", "the close"},
        {FileOp::RENAME, 70, 0, "PERMISSION DENIED", "the rename"},
    };
    std::string old = file_of(5);
    for (const SaveFailure& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        headless_put_file("C:\\KEEP.TSK", old);
        fill(200);
        headless_fail_file(c.op, c.error, c.skip);
        EXPECT_FALSE(save("C:\\KEEP.TSK"));
        std::string screen = headless_screen_text();
        EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
        EXPECT_NE(screen.find("FILE NOT SAVED - THE OLD FILE IS UNCHANGED."), std::string::npos);
        EXPECT_EQ(headless_file("C:\\KEEP.TSK"), old);
        EXPECT_EQ(headless_dir_names("/"), "KEEP.TSK");
        EXPECT_EQ(headless_open_files(), 0);
        EXPECT_EQ(program->ui.errors.fileErrorNumber, c.error);
    }
}

// A read-only file is refused as DOS refuses it, and so is a save into a
// directory where no file may be made.
TEST_F(TaskFile, ReadOnlyFileAndDirectory) {
    std::string old = file_of(2);
    headless_put_file("C:\\LOCKED.TSK", old);
    headless_set_read_only("C:\\LOCKED.TSK", true);
    fill(1);
    EXPECT_TRUE(save("C:\\LOCKED.TSK", "{Esc}"));
    EXPECT_FALSE(saved);
    EXPECT_EQ(program->ui.errors.fileErrorNumber, ERR_PERMISSION_DENIED);
    EXPECT_EQ(headless_file("C:\\LOCKED.TSK"), old);

    SetUp();
    headless_make_dir("/shut");
    headless_put_file("/shut/A.TSK", old);
    headless_set_dir_read_only("/shut", true);
    fill(1);
    EXPECT_TRUE(save("C:\\SHUT\\A.TSK", "{Esc}"));
    EXPECT_FALSE(saved);
    EXPECT_EQ(program->ui.errors.fileErrorNumber, ERR_PERMISSION_DENIED);
    EXPECT_EQ(headless_file("C:\\SHUT\\A.TSK"), old);
}

// The save dialogue: a cancelled name leaves fileChanged set and writes
// nothing; a failed save keeps it set; a good one clears it.
TEST_F(TaskFile, SaveDialogueAndFileChanged) {
    fill(1);
    program->store.currentFileName = "JOBS";
    bool changed = true;
    SaveOutcome outcome = SaveOutcome::SAVED;
    EXPECT_TRUE(run("{Esc}", [&] {
        outcome = SAVEDIALOG(program->ui, program->store, program->chooser, ".TSK", changed);
    }));
    EXPECT_EQ(outcome, SaveOutcome::CANCELLED);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(headless_has_file("C:\\JOBS.TSK"));

    headless_fail_file(FileOp::WRITE, 61);
    EXPECT_TRUE(run("{Enter}{Esc}", [&] {
        outcome = SAVEDIALOG(program->ui, program->store, program->chooser, ".TSK", changed);
    }));
    EXPECT_EQ(outcome, SaveOutcome::FAILED);
    EXPECT_TRUE(changed);

    EXPECT_TRUE(run("{Enter}", [&] {
        outcome = SAVEDIALOG(program->ui, program->store, program->chooser, ".TSK", changed);
    }));
    EXPECT_EQ(outcome, SaveOutcome::SAVED);
    EXPECT_FALSE(changed);
    EXPECT_EQ(headless_file("C:\\JOBS.TSK").substr(0, 5), "NEW 1");
}

// A save at EXIT that fails keeps the user in the editor with the records.
TEST_F(TaskFile, FailedSaveAtExitStaysInTheEditor) {
    fill(1);
    program->store.currentFileName = "JOBS";
    headless_fail_file(FileOp::RENAME, 70);
    EXPECT_FALSE(edit("AA{Esc}XXyy{Enter}{Esc}")) << "the editor was left";
    EXPECT_EQ(program->store.recordCount, 2);
    EXPECT_NE(headless_row_bytes(25).find(" ADD "), std::string::npos);
    EXPECT_NE(headless_row_bytes(1).find("    2 of    2"), std::string::npos);
    EXPECT_FALSE(headless_has_file("C:\\JOBS.TSK"));
}

// --- Files that others touch ------------------------------------------------------------------

// The row of the screen holding text, 0 when none.
static int row_with(const std::string& wanted) {
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        if (headless_row_text(row).find(wanted) != std::string::npos) return row;
    }
    return 0;
}

// A file written by another program after this copy opened it: the save
// warns, N keeps the other program's work, the warning stays until Y, and
// after that the file is this copy's own again.
TEST_F(TaskFile, FileChangedOnDiskWarnsBeforeTheSave) {
    headless_put_file("C:\\JOBS.TSK", file_of(3));
    ASSERT_TRUE(run(
        "", [&] { OPENTASKFILE(program->ui, program->store, program->known, "C:\\JOBS.TSK"); }));
    std::string theirs = file_of(4);
    headless_put_file("C:\\JOBS.TSK", theirs);
    bool changed = true;
    SaveOutcome outcome = SaveOutcome::SAVED;
    auto save_dialog = [&] {
        outcome = SAVEDIALOG(program->ui, program->store, program->chooser, ".TSK", changed);
    };
    for (int asked = 0; asked < 2; ++asked) {
        EXPECT_FALSE(run("{Enter}", save_dialog));
        int row = row_with("IT HAS BEEN CHANGED ON DISK");
        ASSERT_GT(row, 0);
        EXPECT_NE(headless_row_text(row + 1).find("SINCE IT WAS OPENED OR SAVED."),
                  std::string::npos);
        EXPECT_TRUE(run("{Enter}N{Esc}", save_dialog));
        EXPECT_EQ(outcome, SaveOutcome::CANCELLED);
        EXPECT_EQ(headless_file("C:\\JOBS.TSK"), theirs);
    }
    EXPECT_TRUE(run("{Enter}Y", save_dialog));
    EXPECT_EQ(outcome, SaveOutcome::SAVED);
    EXPECT_EQ(headless_file("C:\\JOBS.TSK"), file_of(3));
    EXPECT_FALSE(run("{Enter}", save_dialog));
    EXPECT_GT(row_with("FILE EXISTS!"), 0);
    EXPECT_EQ(row_with("CHANGED ON DISK"), 0);
}

// A file deleted meanwhile does not exist: it is simply saved.
TEST_F(TaskFile, FileDeletedMeanwhileIsSavedWithoutAQuestion) {
    headless_put_file("C:\\JOBS.TSK", file_of(2));
    ASSERT_TRUE(run(
        "", [&] { OPENTASKFILE(program->ui, program->store, program->known, "C:\\JOBS.TSK"); }));
    plat_delete_file("C:\\JOBS.TSK");
    bool changed = true;
    EXPECT_TRUE(run("{Enter}", [&] {
        SAVEDIALOG(program->ui, program->store, program->chooser, ".TSK", changed);
    }));
    EXPECT_EQ(headless_file("C:\\JOBS.TSK"), file_of(2));
    EXPECT_FALSE(changed);
}

// A file opened only in part: the save says how many records it would drop,
// and N leaves all of them on disk.
TEST_F(TaskFile, PartlyLoadedFileWarnsBeforeTheSave) {
    std::string whole = file_of(300);
    headless_put_file("C:\\BIG.TSK", whole);
    ASSERT_TRUE(run("{Esc}", [&] {
        OPENTASKFILE(program->ui, program->store, program->known, "C:\\BIG.TSK");
    }));
    ASSERT_EQ(program->store.recordCount, 225);
    bool changed = true;
    auto save_dialog = [&] {
        SAVEDIALOG(program->ui, program->store, program->chooser, ".TSK", changed);
    };
    EXPECT_FALSE(run("{Enter}", save_dialog));
    int row = row_with("ONLY 225 OF ITS 300 RECORDS WERE LOADED:");
    ASSERT_GT(row, 0);
    EXPECT_NE(headless_row_text(row + 1).find("SAVING IT DROPS THE OTHER 75."), std::string::npos);
    EXPECT_EQ(row_with("CHANGED ON DISK"), 0);
    EXPECT_TRUE(run("{Enter}N{Esc}", save_dialog));
    EXPECT_EQ(headless_file("C:\\BIG.TSK"), whole);

    headless_put_file("C:\\BIG.TSK", file_of(301));
    EXPECT_FALSE(run("{Enter}", save_dialog));
    row = row_with("ONLY 225 OF ITS 300 RECORDS WERE LOADED:");
    ASSERT_GT(row, 0);
    EXPECT_NE(headless_row_text(row + 2).find("IT HAS BEEN CHANGED ON DISK"), std::string::npos);
}

// An export over a file this copy exported earlier warns when another
// program changed that file since.
TEST_F(TaskFile, ExportOverAChangedEarlierExportWarns) {
    fill(2);
    const std::int16_t found[] = {1, 2};
    auto export_found = [&] {
        SAVEFOUNDDIALOG(program->ui, program->store, program->chooser, found, 2);
    };
    EXPECT_TRUE(run("PART{Enter}", export_found));
    EXPECT_FALSE(run("PART{Enter}", export_found));
    EXPECT_GT(row_with("FILE EXISTS!"), 0);
    EXPECT_EQ(row_with("CHANGED ON DISK"), 0);
    EXPECT_TRUE(run("PART{Enter}Y", export_found));
    headless_put_file("C:\\PART.TSK", "edited elsewhere");
    EXPECT_FALSE(run("PART{Enter}", export_found));
    EXPECT_GT(row_with("IT HAS BEEN CHANGED ON DISK"), 0);
}

// A save that did not write the file leaves the header's name and the
// remembered directory naming the file that holds the records.
TEST_F(TaskFile, FailedSaveKeepsTheFileName) {
    headless_put_file("/work/JOBS.TSK", file_of(1));
    ASSERT_TRUE(load("C:\\WORK\\JOBS.TSK"));
    headless_make_dir("/other");
    headless_fail_file(FileOp::RENAME, ERR_DISK_FULL);
    EXPECT_TRUE(save("C:\\OTHER\\ELSE.TSK", "{Esc}"));
    EXPECT_FALSE(saved);
    EXPECT_EQ(program->store.currentFileName, "JOBS");
    EXPECT_EQ(program->store.lastDirectory, "C:\\WORK\\");
    EXPECT_TRUE(save("C:\\OTHER\\ELSE.TSK"));
    EXPECT_EQ(program->store.currentFileName, "ELSE");
    EXPECT_EQ(program->store.lastDirectory, "C:\\OTHER\\");
}

// A save at EXIT whose chooser could not even start keeps the user in the
// editor with the records, as a failed write does; only a cancel leaves.
TEST_F(TaskFile, SaveAtExitThatCouldNotStartStaysInTheEditor) {
    fill(1);
    program->store.currentFileName = "JOBS";
    headless_fail_file(FileOp::DISKFREE, ERR_DISK_NOT_READY);
    EXPECT_FALSE(edit("AA{Esc}XXyy{Enter}")) << "the editor was left";
    EXPECT_EQ(program->store.recordCount, 2);
    EXPECT_NE(headless_row_bytes(25).find(" ADD "), std::string::npos);
    EXPECT_FALSE(headless_has_file("C:\\JOBS.TSK"));
}
