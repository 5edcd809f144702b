// Saves that survive being killed: whatever write a save is stopped at, the
// file on disk is the complete old file or the complete new one, and the
// temporary files a killed save leaves are never task files and go at the
// next save.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless.h"
#include "shell/shell.h"

class KilledSave : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        program = std::make_unique<Program>();
        STARTUP(*program, "/R=1000");
    }
    static std::string file_of(int n, char mark) {
        std::string bytes;
        for (int i = 1; i <= n; ++i) {
            std::string record(512, mark);
            std::string task = "R" + std::to_string(i);
            record.replace(0, task.size(), task);
            bytes += record;
        }
        return bytes;
    }
    void fill_new(int n) {
        for (int i = 1; i <= n; ++i) INSERTRECORD(program->store, i);
        std::string bytes = file_of(n, 'N');
        std::copy(bytes.begin(), bytes.end(), SLOTRECORD(program->store, 1)->bytes);
    }
    // True when the operation was stopped by the injected kill.
    template <typename Operation>
    bool killed(Operation operation) {
        try {
            operation();
            return false;
        } catch (const HeadlessKilled&) {
            return true;
        }
    }
    // The names in the root other than the one given, which must not end in .TSK.
    void expect_no_other_task_file(const std::string& name) {
        std::string names = headless_dir_names("/");
        std::size_t at = 0;
        while (at <= names.size()) {
            std::size_t end = names.find('|', at);
            if (end == std::string::npos) end = names.size();
            std::string entry = names.substr(at, end - at);
            if (entry != name && entry.size() >= 4) {
                EXPECT_NE(entry.substr(entry.size() - 4), ".TSK") << entry;
            }
            at = end + 1;
        }
    }
    std::unique_ptr<Program> program;
};

// A save of 1,000 records over an older file, killed before each of its
// writes, its flush, its close and its rename in turn: the file is always the
// whole old one; with no kill it is the whole new one.
TEST_F(KilledSave, TaskFileIsOldOrNewNeverMixed) {
    const std::string old = file_of(900, 'O');
    const std::string fresh = file_of(1000, 'N');
    struct Stop {
        FileOp op;
        int count;
    };
    const Stop stops[] = {
        {FileOp::WRITE, 16}, {FileOp::SYNC, 1}, {FileOp::CLOSE, 1}, {FileOp::RENAME, 1}};
    for (const Stop& stop : stops) {
        for (int n = 0; n < stop.count; ++n) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(stop.op) << " #" << n);
            SetUp();
            headless_put_file("C:\\JOBS.TSK", old);
            fill_new(1000);
            headless_kill_at_file(stop.op, n);
            EXPECT_TRUE(killed([&] { SAVETASKFILE(program->ui, program->store, "C:\\JOBS.TSK"); }));
            EXPECT_EQ(headless_file("C:\\JOBS.TSK"), old);
            expect_no_other_task_file("JOBS.TSK");
        }
    }
    SetUp();
    headless_put_file("C:\\JOBS.TSK", old);
    fill_new(1000);
    EXPECT_TRUE(SAVETASKFILE(program->ui, program->store, "C:\\JOBS.TSK"));
    EXPECT_EQ(headless_file("C:\\JOBS.TSK"), fresh);
}

// The next save into the directory, to any name, removes what a killed save left.
TEST_F(KilledSave, NextSaveRemovesLeftovers) {
    headless_put_file("C:\\JOBS.TSK", file_of(3, 'O'));
    fill_new(100);
    headless_kill_at_file(FileOp::WRITE, 1);
    EXPECT_TRUE(killed([&] { SAVETASKFILE(program->ui, program->store, "C:\\JOBS.TSK"); }));
    EXPECT_NE(headless_dir_names("/").find(".TMP"), std::string::npos);
    EXPECT_TRUE(SAVETASKFILE(program->ui, program->store, "C:\\OTHER.TSK"));
    EXPECT_EQ(headless_dir_names("/"), "JOBS.TSK|OTHER.TSK");
}

// The exports and the macro file, killed at each write, leave the old file.
TEST_F(KilledSave, ExportsAndMacroFileAreOldOrNew) {
    const std::string old = "OLD CONTENT THAT MUST SURVIVE";
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        SetUp();
        fill_new(3);
        std::int16_t found[] = {1, 2, 3};
        headless_put_file("C:\\FOUND.TSK", old);
        headless_kill_at_file(FileOp::WRITE, n);
        EXPECT_TRUE(
            killed([&] { SAVEFOUND(program->ui, program->store, found, 3, "C:\\FOUND.TSK"); }));
        EXPECT_EQ(headless_file("C:\\FOUND.TSK"), old);

        SetUp();
        fill_new(3);
        headless_put_file("C:\\FOUND.DOC", old);
        headless_kill_at_file(FileOp::WRITE, n);
        EXPECT_TRUE(killed([&] {
            SAVEDOCUMENT(program->ui, program->fields, program->store, found, 3, "C:\\FOUND.DOC");
        }));
        EXPECT_EQ(headless_file("C:\\FOUND.DOC"), old);

        SetUp();
        headless_put_file("MACROS_2.DAT", old + std::string(1100, 'T'));
        headless_kill_at_file(FileOp::WRITE, n * 4);
        EXPECT_TRUE(killed([&] { SAVEMACROS(program->ui, 2); }));
        EXPECT_EQ(headless_file("MACROS_2.DAT"), old + std::string(1100, 'T'));
    }
    SetUp();
    headless_put_file("MACROS_2.DAT", std::string(1010, 'x') + "TAIL");
    SAVEMACROS(program->ui, 2);
    std::string saved = headless_file("MACROS_2.DAT");
    ASSERT_EQ(saved.size(), 1014u);
    EXPECT_EQ(saved.substr(1010), "TAIL");
    EXPECT_EQ(static_cast<unsigned char>(saved[100]), 0);
}
