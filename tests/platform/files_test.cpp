// The platform's file services: the mapping of host failures to DOS error
// numbers, and the headless platform's in-memory files with their injected
// faults.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/headless.h"

namespace fs = std::filesystem;

// --- Host failures ----------------------------------------------------------------------

// Each host failure becomes the DOS error of the same meaning; others are internal.
TEST(ErrnoMapping, HostFailuresMapByMeaning) {
    const struct {
        int hostErrno;
        int dosError;
    } cases[] = {
        {ENOENT, 53},          {ENOTDIR, 76},
        {EACCES, 70},          {EPERM, 70},
        {EROFS, 70},           {ETXTBSY, 70},
        {ENOSPC, 61},          {EDQUOT, 61},
        {EFBIG, 61},           {EIO, 57},
        {EMFILE, 67},          {ENFILE, 67},
        {ENAMETOOLONG, 64},    {EINVAL, 64},
        {EILSEQ, 64},          {EISDIR, 75},
        {EBUSY, 75},           {EEXIST, 58},
        {ENODEV, 68},          {ENXIO, 68},
        {ETIMEDOUT, 24},       {EAGAIN, ERR_INTERNAL},
        {EBADF, ERR_INTERNAL}, {ENOMEM, ERR_INTERNAL},
        {0, ERR_INTERNAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "errno " << c.hostErrno);
        EXPECT_EQ(dos_error_from_errno(c.hostErrno), c.dosError);
    }
}

// --- The headless platform's files ---------------------------------------------------------

class FilesHeadless : public ::testing::Test {
protected:
    void SetUp() override { headless_reset(); }
    // Opens a file that must open.
    int open(std::string_view name, FileMode mode) {
        int handle = -1;
        EXPECT_EQ(plat_open_file(name, mode, handle), 0) << name;
        return handle;
    }
    std::string read(int handle, std::int64_t offset, std::size_t count, int expectedError = 0) {
        std::string buffer(count, '?');
        std::size_t got = 99;
        EXPECT_EQ(plat_read_file(handle, offset, buffer.data(), count, got), expectedError);
        return buffer.substr(0, got);
    }
};

// A created file takes writes at any offset; reads at an offset return what
// is there, less at the end of the file without an error; the length follows.
TEST_F(FilesHeadless, WriteReadAtOffsetsAndShortReadAtEnd) {
    int handle = open("NOTES.TXT", FileMode::CREATE);
    ASSERT_EQ(plat_write_file(handle, 0, "HELLO WORLD", 11), 0);
    ASSERT_EQ(plat_write_file(handle, 6, "THERE", 5), 0);
    EXPECT_EQ(read(handle, 0, 11), "HELLO THERE");
    EXPECT_EQ(read(handle, 6, 100), "THERE");
    EXPECT_EQ(read(handle, 11, 5), "");
    EXPECT_EQ(read(handle, 500, 5), "");
    std::int64_t length = -1;
    EXPECT_EQ(plat_file_length(handle, length), 0);
    EXPECT_EQ(length, 11);
    ASSERT_EQ(plat_write_file(handle, 13, "!", 1), 0);
    EXPECT_EQ(headless_file("NOTES.TXT"), std::string("HELLO THERE\0\0!", 14));
    EXPECT_EQ(plat_close_file(handle), 0);
}

// Names are DOS names: any case finds the file, kept under its upper-case name.
TEST_F(FilesHeadless, NamesIgnoreCase) {
    headless_put_file("Macros_1.dat", "OLD");
    EXPECT_TRUE(headless_has_file("MACROS_1.DAT"));
    int handle = open("macros_1.DAT", FileMode::READ);
    EXPECT_EQ(read(handle, 0, 10), "OLD");
    plat_close_file(handle);
}

// READ needs the file; READ_WRITE creates a missing one and keeps a present
// one; CREATE empties a present one.
TEST_F(FilesHeadless, OpenModes) {
    int handle = -1;
    EXPECT_EQ(plat_open_file("MISSING.TSK", FileMode::READ, handle), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(handle, -1);
    EXPECT_FALSE(headless_has_file("MISSING.TSK"));

    plat_close_file(open("NEW.TSK", FileMode::READ_WRITE));
    EXPECT_TRUE(headless_has_file("NEW.TSK"));
    EXPECT_EQ(headless_file("NEW.TSK"), "");

    headless_put_file("KEEP.TSK", "CONTENT");
    plat_close_file(open("KEEP.TSK", FileMode::READ_WRITE));
    EXPECT_EQ(headless_file("KEEP.TSK"), "CONTENT");

    plat_close_file(open("KEEP.TSK", FileMode::CREATE));
    EXPECT_TRUE(headless_has_file("KEEP.TSK"));
    EXPECT_EQ(headless_file("KEEP.TSK"), "");
}

// A handle opened for reading refuses writes; a handle not open is a bad number.
TEST_F(FilesHeadless, HandlesAndModesAreChecked) {
    headless_put_file("A.TSK", "ABC");
    int handle = open("A.TSK", FileMode::READ);
    EXPECT_EQ(plat_write_file(handle, 0, "X", 1), ERR_BAD_FILE_MODE);
    EXPECT_EQ(headless_file("A.TSK"), "ABC");
    plat_close_file(handle);
    std::int64_t length = 0;
    EXPECT_EQ(plat_file_length(handle, length), ERR_BAD_FILE_NUMBER);
    EXPECT_EQ(plat_write_file(-1, 0, "X", 1), ERR_BAD_FILE_NUMBER);
    EXPECT_EQ(plat_close_file(handle), 0);
    EXPECT_EQ(plat_close_file(FILE_HANDLES), 0);
}

// Deleting removes the file; a missing file is not found; an open file
// cannot be deleted.
TEST_F(FilesHeadless, Delete) {
    headless_put_file("OLD.TSK", "X");
    int handle = open("OLD.TSK", FileMode::READ);
    EXPECT_EQ(plat_delete_file("OLD.TSK"), ERR_FILE_ALREADY_OPEN);
    plat_close_file(handle);
    EXPECT_EQ(plat_delete_file("old.tsk"), 0);
    EXPECT_FALSE(headless_has_file("OLD.TSK"));
    EXPECT_EQ(plat_delete_file("OLD.TSK"), ERR_FILE_NOT_FOUND);
}

// A read-only file opens for reading only and cannot be deleted.
TEST_F(FilesHeadless, ReadOnlyFileRefusesWriting) {
    headless_put_file("LOCKED.DAT", "KEEP");
    headless_set_read_only("LOCKED.DAT", true);
    int handle = -1;
    EXPECT_EQ(plat_open_file("LOCKED.DAT", FileMode::READ_WRITE, handle), ERR_PERMISSION_DENIED);
    EXPECT_EQ(plat_open_file("LOCKED.DAT", FileMode::CREATE, handle), ERR_PERMISSION_DENIED);
    EXPECT_EQ(plat_delete_file("LOCKED.DAT"), ERR_PERMISSION_DENIED);
    EXPECT_EQ(headless_file("LOCKED.DAT"), "KEEP");
    EXPECT_EQ(headless_open_files(), 0);
    plat_close_file(open("LOCKED.DAT", FileMode::READ));
    headless_set_read_only("LOCKED.DAT", false);
    EXPECT_EQ(plat_delete_file("LOCKED.DAT"), 0);
}

// At most FILE_HANDLES files are open at once; closing gives the handle back.
TEST_F(FilesHeadless, TooManyFilesAndHandlesReleasedOnClose) {
    int handles[FILE_HANDLES];
    for (int i = 0; i < FILE_HANDLES; ++i)
        handles[i] = open("F" + std::to_string(i), FileMode::CREATE);
    EXPECT_EQ(headless_open_files(), FILE_HANDLES);
    int extra = -1;
    EXPECT_EQ(plat_open_file("EXTRA", FileMode::CREATE, extra), ERR_TOO_MANY_FILES);
    EXPECT_FALSE(headless_has_file("EXTRA"));
    EXPECT_EQ(plat_close_file(handles[3]), 0);
    EXPECT_EQ(headless_open_files(), FILE_HANDLES - 1);
    EXPECT_EQ(plat_open_file("EXTRA", FileMode::CREATE, extra), 0);
    EXPECT_EQ(extra, handles[3]);
    for (int i = 0; i < FILE_HANDLES; ++i) plat_close_file(i);
    EXPECT_EQ(headless_open_files(), 0);
}

// An injected fault lets `skip` successful calls of its kind through, fails
// the next one with the given error and without any effect, and is then gone.
TEST_F(FilesHeadless, InjectedFaultAfterSkippedCalls) {
    int handle = open("DATA.DAT", FileMode::CREATE);
    headless_fail_file(FileOp::WRITE, ERR_DISK_FULL, 2);
    EXPECT_EQ(plat_write_file(handle, 0, "A", 1), 0);
    EXPECT_EQ(plat_write_file(handle, 1, "B", 1), 0);
    EXPECT_EQ(plat_write_file(handle, 2, "C", 1), ERR_DISK_FULL);
    EXPECT_EQ(headless_file("DATA.DAT"), "AB");
    EXPECT_EQ(plat_write_file(handle, 2, "D", 1), 0);
    EXPECT_EQ(headless_file("DATA.DAT"), "ABD");

    // A call that fails by itself does not count as one let through.
    headless_fail_file(FileOp::READ, ERR_DISK_MEDIA, 1);
    std::size_t got = 0;
    char byte = 0;
    EXPECT_EQ(plat_read_file(-1, 0, &byte, 1, got), ERR_BAD_FILE_NUMBER);
    EXPECT_EQ(plat_read_file(handle, 0, &byte, 1, got), 0);
    EXPECT_EQ(plat_read_file(handle, 0, &byte, 1, got), ERR_DISK_MEDIA);
    EXPECT_EQ(got, 0u);
    plat_close_file(handle);
}

// A fault of each kind leaves the files and handles as they were.
TEST_F(FilesHeadless, EachOperationFailsWithoutEffect) {
    headless_put_file("KEEP.DAT", "12345");

    headless_fail_file(FileOp::OPEN, ERR_DISK_NOT_READY);
    int handle = 7;
    EXPECT_EQ(plat_open_file("NEW.DAT", FileMode::CREATE, handle), ERR_DISK_NOT_READY);
    EXPECT_EQ(handle, -1);
    EXPECT_FALSE(headless_has_file("NEW.DAT"));
    EXPECT_EQ(headless_open_files(), 0);

    handle = open("KEEP.DAT", FileMode::READ_WRITE);
    headless_fail_file(FileOp::LENGTH, ERR_DEVICE_IO);
    std::int64_t length = 0;
    EXPECT_EQ(plat_file_length(handle, length), ERR_DEVICE_IO);

    headless_fail_file(FileOp::CLOSE, ERR_DEVICE_IO);
    EXPECT_EQ(plat_close_file(handle), ERR_DEVICE_IO);
    EXPECT_EQ(headless_open_files(), 1);
    EXPECT_EQ(plat_close_file(handle), 0);

    headless_fail_file(FileOp::DELETE, ERR_PERMISSION_DENIED);
    EXPECT_EQ(plat_delete_file("KEEP.DAT"), ERR_PERMISSION_DENIED);
    EXPECT_EQ(headless_file("KEEP.DAT"), "12345");
}

// A reset forgets the files, the open handles and the faults.
TEST_F(FilesHeadless, ResetForgetsEverything) {
    headless_put_file("A.DAT", "A");
    open("A.DAT", FileMode::READ);
    headless_fail_file(FileOp::OPEN, ERR_DISK_NOT_READY);
    headless_reset();
    EXPECT_FALSE(headless_has_file("A.DAT"));
    EXPECT_EQ(headless_open_files(), 0);
    plat_close_file(open("B.DAT", FileMode::CREATE));
}
