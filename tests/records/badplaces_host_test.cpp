// Bad files and places at the edges, on the real host file system: each is
// refused with a message box and loses nothing, and none of them blocks.
// The boxes are answered with Esc keys fed through a pipe on standard input;
// the terminal itself is never opened.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "records/records.h"

namespace fs = std::filesystem;

class BadPlaces : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "KBXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        saved = fs::current_path();
        fs::current_path(dir);
        ASSERT_EQ(pipe(keys), 0);
        savedStdin = dup(STDIN_FILENO);
        dup2(keys[0], STDIN_FILENO);
        std::string escapes(16, 27);  // one Esc for each box a test may show
        ASSERT_EQ(write(keys[1], escapes.data(), escapes.size()),
                  static_cast<ssize_t>(escapes.size()));
        ui = std::make_unique<Ui>();
        INITUI(*ui, 3);
        BUILDFIELDTABLE(fields);
        CREATESTORE(store, fields, 20);
        for (int i = 1; i <= 3; ++i) INSERTRECORD(store, i);
    }
    void TearDown() override {
        dup2(savedStdin, STDIN_FILENO);
        close(savedStdin);
        close(keys[0]);
        close(keys[1]);
        fs::current_path(saved);
        fs::remove_all(dir);
    }
    static std::string content(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    fs::path dir, saved;
    int keys[2];
    int savedStdin = -1;
    std::unique_ptr<Ui> ui;
    FieldTable fields;
    RecordStore store;
};

// A directory given as the name to save to is refused; it stays a directory.
TEST_F(BadPlaces, SaveOntoADirectory) {
    fs::create_directory(dir / "JOBS.TSK");
    EXPECT_FALSE(SAVETASKFILE(*ui, store, "JOBS.TSK"));
    EXPECT_EQ(ui->errors.fileErrorNumber, ERR_PATH_FILE_ACCESS);
    EXPECT_TRUE(fs::is_directory(dir / "JOBS.TSK"));
}

// A pipe given as the name to save to is refused and left in place; loading
// one (put where a listed file was) does not block and is refused.
TEST_F(BadPlaces, PipeInPlaceOfAFile) {
    ASSERT_EQ(mkfifo((dir / "PIPE.TSK").c_str(), 0600), 0);
    EXPECT_FALSE(SAVETASKFILE(*ui, store, "PIPE.TSK"));
    EXPECT_EQ(ui->errors.fileErrorNumber, ERR_PATH_FILE_ACCESS);
    EXPECT_TRUE(fs::is_fifo(dir / "PIPE.TSK"));
    LOADTASKFILE(*ui, store, "PIPE.TSK");
    EXPECT_EQ(ui->errors.fileErrorNumber, ERR_PATH_FILE_ACCESS);
}

// A device in place of a listed file is refused on loading.
TEST_F(BadPlaces, DeviceInPlaceOfAFile) {
    fs::create_symlink("/dev/zero", dir / "ZERO.TSK");
    LOADTASKFILE(*ui, store, "ZERO.TSK");
    EXPECT_EQ(ui->errors.fileErrorNumber, ERR_PATH_FILE_ACCESS);
}

// A file that disappeared after it was listed gives FILE NOT FOUND.
TEST_F(BadPlaces, FileGoneBeforeTheLoad) {
    LOADTASKFILE(*ui, store, "GONE.TSK");
    EXPECT_EQ(ui->errors.fileErrorNumber, ERR_FILE_NOT_FOUND);
}

// Saving into a directory removed while the program ran gives PATH NOT FOUND.
TEST_F(BadPlaces, DirectoryRemovedBeforeTheSave) {
    fs::create_directory(dir / "SUB");
    fs::remove(dir / "SUB");
    EXPECT_FALSE(SAVETASKFILE(*ui, store, "SUB\\JOBS.TSK"));
    EXPECT_EQ(ui->errors.fileErrorNumber, ERR_PATH_NOT_FOUND);
}

// A name whose bytes are not UTF-8 is listed under its short alias and opens
// normally through it: no fault, no box.
TEST_F(BadPlaces, NameThatIsNotUtf8OpensThroughItsAlias) {
    std::string name = std::string("caf") + static_cast<char>(0xE9) + ".tsk";
    std::ofstream(dir / name, std::ios::binary) << std::string(512, 'Q');
    FindData found{};
    ASSERT_EQ(plat_find_first("*.TSK", 0, found), 0);
    std::string alias = found.name;
    EXPECT_NE(alias.find('~'), std::string::npos) << alias;
    LOADTASKFILE(*ui, store, alias);
    EXPECT_EQ(ui->errors.fileErrorNumber, 0);
    EXPECT_EQ(store.recordCount, 1);
    EXPECT_EQ(SLOTRECORD(store, 1)->bytes[0], 'Q');
}
