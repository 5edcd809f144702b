// The terminal platform's file services on a real directory of the host.
// This test program links the terminal platform; it never opens the terminal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/platform.h"

namespace fs = std::filesystem;

// Each test runs in a fresh directory of its own, made the current one.
class FilesTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korvel-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        saved = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override {
        for (int i = 0; i < FILE_HANDLES; ++i) plat_close_file(i);
        fs::current_path(saved);
        fs::remove_all(dir);
    }
    static void put(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string content(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The names in the directory, sorted.
    std::string names() const {
        std::set<std::string> all;
        for (const auto& entry : fs::directory_iterator(dir)) all.insert(entry.path().filename());
        std::string joined;
        for (const std::string& name : all) joined += name + " ";
        return joined;
    }
    fs::path dir;
    fs::path saved;
};

// The services read and write at offsets on a host file; a short read at the
// end is not an error, and the length is the host file's.
TEST_F(FilesTerminal, WriteReadAndLength) {
    int handle = -1;
    ASSERT_EQ(plat_open_file("NOTES.TXT", FileMode::CREATE, handle), 0);
    ASSERT_EQ(plat_write_file(handle, 0, "HELLO WORLD", 11), 0);
    ASSERT_EQ(plat_write_file(handle, 6, "THERE", 5), 0);
    char buffer[32] = {};
    std::size_t got = 0;
    EXPECT_EQ(plat_read_file(handle, 6, buffer, sizeof buffer, got), 0);
    EXPECT_EQ(std::string(buffer, got), "THERE");
    EXPECT_EQ(plat_read_file(handle, 40, buffer, sizeof buffer, got), 0);
    EXPECT_EQ(got, 0u);
    std::int64_t length = 0;
    EXPECT_EQ(plat_file_length(handle, length), 0);
    EXPECT_EQ(length, 11);
    EXPECT_EQ(plat_close_file(handle), 0);
    EXPECT_EQ(content(dir / "NOTES.TXT"), "HELLO THERE");
    fs::perms perms = fs::status(dir / "NOTES.TXT").permissions();
    EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(perms & fs::perms::owner_exec, fs::perms::none);
}

// READ needs the file; READ_WRITE keeps a present file and creates a missing
// one; CREATE empties; a READ handle refuses writes.
TEST_F(FilesTerminal, OpenModes) {
    int handle = -1;
    EXPECT_EQ(plat_open_file("MISSING.TSK", FileMode::READ, handle), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(handle, -1);
    put(dir / "KEEP.TSK", "CONTENT");
    ASSERT_EQ(plat_open_file("KEEP.TSK", FileMode::READ_WRITE, handle), 0);
    EXPECT_EQ(plat_write_file(handle, 0, "K", 1), 0);
    plat_close_file(handle);
    EXPECT_EQ(content(dir / "KEEP.TSK"), "KONTENT");
    ASSERT_EQ(plat_open_file("KEEP.TSK", FileMode::READ, handle), 0);
    EXPECT_EQ(plat_write_file(handle, 0, "X", 1), ERR_BAD_FILE_MODE);
    plat_close_file(handle);
    ASSERT_EQ(plat_open_file("KEEP.TSK", FileMode::CREATE, handle), 0);
    plat_close_file(handle);
    EXPECT_EQ(content(dir / "KEEP.TSK"), "");
    ASSERT_EQ(plat_open_file("NEW.TSK", FileMode::READ_WRITE, handle), 0);
    plat_close_file(handle);
    EXPECT_TRUE(fs::exists(dir / "NEW.TSK"));
}

// A DOS name finds a host file or directory of any case; a new file takes
// the name as typed; "C:\" is the host's root.
TEST_F(FilesTerminal, NamesMatchHostNamesOfAnyCase) {
    fs::create_directory(dir / "Work");
    put(dir / "Work" / "Jobs.tsk", "JOBS");
    put(dir / "macros_1.dat", "OLD");
    int handle = -1;
    char buffer[8] = {};
    std::size_t got = 0;

    ASSERT_EQ(plat_open_file("MACROS_1.DAT", FileMode::READ_WRITE, handle), 0);
    EXPECT_EQ(plat_write_file(handle, 0, "NEW", 3), 0);
    plat_close_file(handle);
    EXPECT_EQ(content(dir / "macros_1.dat"), "NEW");

    ASSERT_EQ(plat_open_file("WORK\\JOBS.TSK", FileMode::READ, handle), 0);
    EXPECT_EQ(plat_read_file(handle, 0, buffer, sizeof buffer, got), 0);
    EXPECT_EQ(std::string(buffer, got), "JOBS");
    plat_close_file(handle);

    std::string absolute = "C:" + (dir / "WORK" / "JOBS.TSK").string();
    for (char& c : absolute) c = c == '/' ? '\\' : static_cast<char>(std::toupper(c));
    ASSERT_EQ(plat_open_file(absolute, FileMode::READ, handle), 0) << absolute;
    plat_close_file(handle);

    ASSERT_EQ(plat_open_file("work\\Report.Doc", FileMode::CREATE, handle), 0);
    plat_close_file(handle);
    EXPECT_EQ(names(), "Work macros_1.dat ");
    EXPECT_TRUE(fs::exists(dir / "Work" / "Report.Doc"));
}

struct NameCase {
    const char* name;
    FileMode mode;
    int error;
};

// Names that cannot be opened fail with the DOS error of the reason.
TEST_F(FilesTerminal, NamesThatCannotOpen) {
    fs::create_directory(dir / "SUB");
    put(dir / "PLAIN.TXT", "X");
    const NameCase cases[] = {
        {"NOWHERE\\FILE.TXT", FileMode::CREATE, ERR_PATH_NOT_FOUND},
        {"PLAIN.TXT\\FILE.TXT", FileMode::CREATE, ERR_PATH_NOT_FOUND},
        {"SUB\\MISSING.TXT", FileMode::READ, ERR_FILE_NOT_FOUND},
        {"A:\\FILE.TXT", FileMode::READ, ERR_DISK_NOT_READY},
        {"b:FILE.TXT", FileMode::CREATE, ERR_DISK_NOT_READY},
        {"Q:\\FILE.TXT", FileMode::CREATE, ERR_PATH_NOT_FOUND},
        {"SUB", FileMode::READ, ERR_PATH_FILE_ACCESS},
        {"SUB", FileMode::READ_WRITE, ERR_PATH_FILE_ACCESS},
        {"SUB\\", FileMode::CREATE, ERR_BAD_FILE_NAME},
        {"", FileMode::CREATE, ERR_BAD_FILE_NAME},
        {"C:", FileMode::CREATE, ERR_BAD_FILE_NAME},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "name \"" << c.name << "\"");
        int handle = 5;
        EXPECT_EQ(plat_open_file(c.name, c.mode, handle), c.error);
        EXPECT_EQ(handle, -1);
    }
    EXPECT_EQ(names(), "PLAIN.TXT SUB ");
}

// At most FILE_HANDLES files are open at once; closing gives the handle back.
TEST_F(FilesTerminal, TooManyFiles) {
    int handles[FILE_HANDLES];
    for (int i = 0; i < FILE_HANDLES; ++i)
        ASSERT_EQ(plat_open_file("F" + std::to_string(i), FileMode::CREATE, handles[i]), 0);
    int extra = -1;
    EXPECT_EQ(plat_open_file("EXTRA", FileMode::CREATE, extra), ERR_TOO_MANY_FILES);
    EXPECT_FALSE(fs::exists(dir / "EXTRA"));
    EXPECT_EQ(plat_close_file(handles[2]), 0);
    EXPECT_EQ(plat_close_file(handles[2]), 0);
    EXPECT_EQ(plat_open_file("EXTRA", FileMode::CREATE, extra), 0);
    EXPECT_EQ(extra, handles[2]);
}

// Deleting finds the file by any case; a missing file is not found.
TEST_F(FilesTerminal, Delete) {
    put(dir / "Old.Tsk", "X");
    EXPECT_EQ(plat_delete_file("OLD.TSK"), 0);
    EXPECT_FALSE(fs::exists(dir / "Old.Tsk"));
    EXPECT_EQ(plat_delete_file("OLD.TSK"), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(plat_delete_file("GONE\\OLD.TSK"), ERR_PATH_NOT_FOUND);
}
