// A save onto a real file system that is full: the old file stays as it was
// and no temporary file is left. Runs on the terminal platform's file
// services; the disk error box is answered with an Esc fed through a pipe
// on standard input, so the terminal itself is never opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "records/records.h"

namespace fs = std::filesystem;

static bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

static std::string content(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The records reach a disk with no room: SAVETASKFILE fails with DISK IS
// FULL and the old file is byte for byte what it was.
TEST(TaskFileOnAFullDisk, OldFileSurvives) {
    std::string pattern = (fs::temp_directory_path() / "korvel-full-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path dir = pattern;
    if (geteuid() != 0 ||
        !run("mount -t tmpfs -o size=64k tmpfs '" + dir.string() + "' 2>/dev/null")) {
        fs::remove_all(dir);
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    fs::path saved = fs::current_path();
    fs::current_path(dir);
    std::string old(1024, 'O');
    std::ofstream(dir / "KEEP.TSK", std::ios::binary) << old;

    // The box after the failure reads one key: an Esc waits in a pipe.
    int keys[2];
    ASSERT_EQ(pipe(keys), 0);
    int savedStdin = dup(STDIN_FILENO);
    dup2(keys[0], STDIN_FILENO);
    ASSERT_EQ(write(keys[1], "\x1b", 1), 1);

    auto ui = std::make_unique<Ui>();
    INITUI(*ui, 3);
    FieldTable fields;
    BUILDFIELDTABLE(fields);
    RecordStore store;
    CREATESTORE(store, fields, 400);
    while (store.recordCount < 400) INSERTRECORD(store, store.recordCount + 1);  // 200 KB
    bool written = SAVETASKFILE(*ui, store, "KEEP.TSK");

    dup2(savedStdin, STDIN_FILENO);
    close(savedStdin);
    close(keys[0]);
    close(keys[1]);
    EXPECT_FALSE(written);
    EXPECT_EQ(ui->errors.fileErrorNumber, ERR_DISK_FULL);
    EXPECT_EQ(content(dir / "KEEP.TSK"), old);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        ++files;
        (void)entry;
    }
    EXPECT_EQ(files, 1);
    fs::current_path(saved);
    run("umount '" + dir.string() + "'");
    fs::remove_all(dir);
}
