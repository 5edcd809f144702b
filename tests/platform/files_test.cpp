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

// Every errno a file, directory or device call can give becomes the DOS
// error of the closest meaning; only a value no such call gives is internal.
TEST(ErrnoMapping, HostFailuresMapByMeaning) {
    const struct {
        int hostErrno;
        int dosError;
    } cases[] = {
        {ENOENT, 53},
        {ENOTDIR, 76},
        {ELOOP, 76},
        {ENAMETOOLONG, 76},
        {EINVAL, 64},
        {EILSEQ, 64},
        {EEXIST, 58},
        {EXDEV, 74},
        {EACCES, 70},
        {EPERM, 70},
        {EROFS, 70},
        {ETXTBSY, 70},
        {ENOKEY, 70},
        {EKEYEXPIRED, 70},
        {EKEYREVOKED, 70},
        {EKEYREJECTED, 70},
        {EISDIR, 75},
        {ENOTEMPTY, 75},
        {EBUSY, 75},
        {ESPIPE, 75},
        {ENOTBLK, 75},
        {ESTALE, 75},
        {EOVERFLOW, 75},
        {ENOLCK, 75},
        {EDEADLK, 75},
        {ENODATA, 75},
        {EBADF, 52},
        {ENOSPC, 61},
        {EDQUOT, 61},
        {EFBIG, 61},
        {EMFILE, 67},
        {ENFILE, 67},
        {EMLINK, 67},
        {ENOMEM, 67},
        {ENOBUFS, 67},
        {EIO, 57},
        {EREMOTEIO, 57},
        {EINTR, 57},
        {EUCLEAN, 72},
        {EBADMSG, 72},
        {EMEDIUMTYPE, 72},
        {ENOMEDIUM, 71},
        {ENOTCONN, 71},
        {ECONNREFUSED, 71},
        {ECONNRESET, 71},
        {ECONNABORTED, 71},
        {ENETDOWN, 71},
        {ENETUNREACH, 71},
        {ENETRESET, 71},
        {EHOSTDOWN, 71},
        {EHOSTUNREACH, 71},
        {ENOLINK, 71},
        {ECOMM, 71},
        {ENODEV, 68},
        {ENXIO, 68},
        {ENOTTY, 68},
        {EPIPE, 25},
        {ETIMEDOUT, 24},
        {EAGAIN, 24},
        {EWOULDBLOCK, 24},
        {EOPNOTSUPP, 73},
        {ENOTSUP, 73},
        {ENOSYS, 73},
        {EDEADLOCK, 75},
        {EFAULT, ERR_INTERNAL},
        {ECHILD, ERR_INTERNAL},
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

// Deleting removes the file; a missing file is not found; an open file is
// deleted as on the host, and its handle still reads it until closed.
TEST_F(FilesHeadless, Delete) {
    headless_put_file("OLD.TSK", "X");
    int handle = open("OLD.TSK", FileMode::READ);
    EXPECT_EQ(plat_delete_file("old.tsk"), 0);
    EXPECT_FALSE(headless_has_file("OLD.TSK"));
    EXPECT_EQ(read(handle, 0, 5), "X");
    EXPECT_EQ(plat_close_file(handle), 0);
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

// --- The headless tree: directories, DOS names and searches ----------------------------------

// /work holds ".hidden.tsk", "Jobs.tsk", "My Projects/", "Sub/",
// "mytasklist.tsk" and "notes.txt" and is the current directory; the root
// also holds "readme".
class FilesTree : public FilesHeadless {
protected:
    void SetUp() override {
        headless_reset();
        headless_put_file("/work/Jobs.tsk", "JOBS");
        headless_put_file("/work/mytasklist.tsk", "LONG");
        headless_put_file("/work/.hidden.tsk", "H");
        headless_make_dir("/work/Sub");
        headless_make_dir("/work/My Projects");
        headless_put_file("/work/notes.txt", "N");
        headless_put_file("/readme", "R");
        headless_set_current_dir("/work");
    }
    // The names a search finds, each followed by a blank, or "error N".
    static std::string found(std::string_view pattern, std::uint16_t mask) {
        FindData data{};
        int result = plat_find_first(pattern, mask, data);
        std::string names;
        while (result == 0) {
            names += std::string(data.name) + " ";
            result = plat_find_next(data);
        }
        if (result != FIND_NO_MORE) return "error " + std::to_string(result);
        return names;
    }
    static std::string current_dir(int drive = 2) {
        std::string dir = "untouched";
        int error = plat_current_dir(drive, dir);
        return error != 0 ? "error " + std::to_string(error) : dir;
    }
};

// A search lists "." and ".." first in a subdirectory, then the entries in
// the host's sorted order under their DOS names; the mask and the wildcards
// choose among them as DOS does; the root has no "." or "..".
TEST_F(FilesTree, SearchesListDosNames) {
    const struct {
        const char* pattern;
        std::uint16_t mask;
        const char* names;
    } cases[] = {
        {"*.*", ATTR_DIRECTORY, ". .. JOBS.TSK MYPROJ~1 SUB MYTASK~1.TSK NOTES.TXT "},
        {"*.*", ATTR_DIRECTORY | ATTR_HIDDEN,
         ". .. HIDDEN~1.TSK JOBS.TSK MYPROJ~1 SUB MYTASK~1.TSK NOTES.TXT "},
        {"*.*", 0, "JOBS.TSK MYTASK~1.TSK NOTES.TXT "},
        {"*.tsk", 0, "JOBS.TSK MYTASK~1.TSK "},
        {"*", ATTR_DIRECTORY, ". .. MYPROJ~1 SUB "},
        {"MY*.*", ATTR_DIRECTORY, "MYPROJ~1 MYTASK~1.TSK "},
        {"C:\\*.*", ATTR_DIRECTORY, "README WORK "},
        {"\\WORK\\SUB\\*.*", ATTR_DIRECTORY, ". .. "},
        {"sub\\..\\..\\*.*", ATTR_DIRECTORY, "README WORK "},
        {"MYPROJ~1\\*.*", 0, ""},
        {"*.DOC", 0x16, ""},
        {"NOWHERE\\*.*", ATTR_DIRECTORY, "error 76"},
        {"JOBS.TSK\\*.*", ATTR_DIRECTORY, "error 76"},
        {"A:*.*", ATTR_DIRECTORY, "error 71"},
        {"b:\\*.*", ATTR_DIRECTORY, "error 71"},
        {"D:\\*.*", ATTR_DIRECTORY, "error 76"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pattern << " mask " << c.mask);
        EXPECT_EQ(found(c.pattern, c.mask), c.names);
    }
}

// A search reports the attribute, the DOS date and time of the modification
// time, and the size; directories have size 0.
TEST_F(FilesTree, SearchReportsTimesSizesAndAttributes) {
    headless_set_file_time("/work/Jobs.tsk", DateTime{2024, 2, 29, 13, 5, 30});
    headless_set_read_only("JOBS.TSK", true);
    headless_set_file_time("SUB", DateTime{1975, 6, 1, 8, 0, 0});
    FindData data{};
    ASSERT_EQ(plat_find_first("JOBS.TSK", 0, data), 0);
    EXPECT_STREQ(data.name, "JOBS.TSK");
    EXPECT_EQ(data.attribute, ATTR_ARCHIVE | ATTR_READ_ONLY);
    EXPECT_EQ(data.size, 4u);
    EXPECT_EQ(data.date, 44 * 512 + 2 * 32 + 29);
    EXPECT_EQ(data.time, 13 * 2048 + 5 * 32 + 15);
    EXPECT_EQ(plat_find_next(data), FIND_NO_MORE);
    ASSERT_EQ(plat_find_first("SUB", ATTR_DIRECTORY, data), 0);
    EXPECT_EQ(data.attribute, ATTR_DIRECTORY);
    EXPECT_EQ(data.size, 0u);
    EXPECT_EQ(data.date, 33);  // before 1980 shows 1980-01-01
    EXPECT_EQ(data.time, 0);
    ASSERT_EQ(plat_find_first("NOTES.TXT", 0, data), 0);
    EXPECT_EQ(data.date, 11 * 512 + 3 * 32 + 7);  // the default time, 1991-03-07 10:00
    EXPECT_EQ(data.time, 10 * 2048);
}

// One search at a time: a new search replaces the old; past the end the
// search keeps answering FIND_NO_MORE.
TEST_F(FilesTree, NewSearchReplacesTheOld) {
    FindData data{};
    ASSERT_EQ(plat_find_first("*.*", ATTR_DIRECTORY, data), 0);
    EXPECT_STREQ(data.name, ".");
    ASSERT_EQ(plat_find_first("*.TSK", 0, data), 0);
    EXPECT_STREQ(data.name, "JOBS.TSK");
    ASSERT_EQ(plat_find_next(data), 0);
    EXPECT_STREQ(data.name, "MYTASK~1.TSK");
    EXPECT_EQ(plat_find_next(data), FIND_NO_MORE);
    EXPECT_EQ(plat_find_next(data), FIND_NO_MORE);
    EXPECT_EQ(plat_find_first("*.XYZ", 0, data), FIND_NO_MORE);
    EXPECT_EQ(plat_find_next(data), FIND_NO_MORE);
}

// Files open through their aliases and through relative paths; a new file
// takes the name as typed and then shows under its alias.
TEST_F(FilesTree, AliasesAndPathsReachHostFiles) {
    int handle = open("MYTASK~1.TSK", FileMode::READ);
    EXPECT_EQ(read(handle, 0, 10), "LONG");
    plat_close_file(handle);
    handle = open("sub\\..\\.\\jobs.tsk", FileMode::READ);
    EXPECT_EQ(read(handle, 0, 10), "JOBS");
    plat_close_file(handle);
    plat_close_file(open("C:\\WORK\\MYPROJ~1\\New Plan.tsk", FileMode::CREATE));
    EXPECT_EQ(headless_dir_names("/work/My Projects"), "New Plan.tsk");
    EXPECT_EQ(found("MYPROJ~1\\*.*", 0), "NEWPLA~1.TSK ");
    EXPECT_EQ(headless_file("\\WORK\\MYPROJ~1\\NEWPLA~1.TSK"), "");
    EXPECT_TRUE(headless_has_file("/work/My Projects/New Plan.tsk"));
    EXPECT_EQ(plat_delete_file("MYTASK~1.TSK"), 0);
    EXPECT_EQ(headless_dir_names("/work"), ".hidden.tsk|Jobs.tsk|My Projects|Sub|notes.txt");
    int none = 0;
    EXPECT_EQ(plat_open_file("NOWHERE\\X.TSK", FileMode::CREATE, none), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(plat_open_file("SUB", FileMode::READ, none), ERR_PATH_FILE_ACCESS);
    EXPECT_EQ(plat_open_file("*.TSK", FileMode::CREATE, none), ERR_BAD_FILE_NAME);
    EXPECT_EQ(plat_open_file("A:\\X.TSK", FileMode::READ, none), ERR_DISK_NOT_READY);
    EXPECT_EQ(plat_open_file("E:\\X.TSK", FileMode::CREATE, none), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(plat_delete_file("B:X.TSK"), ERR_DISK_NOT_READY);
    EXPECT_EQ(plat_delete_file("SUB"), ERR_PATH_FILE_ACCESS);
}

// Host names differing only in case all get aliases; each opens its own file,
// and a name matching them only by case is refused, never one picked or a
// third made beside them.
TEST_F(FilesTree, CaseClashesGetAliases) {
    headless_put_file("/work/Clash.txt", "MIXED");
    headless_put_file("/work/CLASH.TXT", "UPPER");
    EXPECT_EQ(found("CLASH*.*", 0), "CLASH~1.TXT CLASH~2.TXT ");
    EXPECT_EQ(headless_file("CLASH~1.TXT"), "UPPER");
    EXPECT_EQ(headless_file("clash~2.txt"), "MIXED");
    // The exact host name still reaches its own file.
    EXPECT_EQ(headless_file("Clash.txt"), "MIXED");
    int none = 0;
    EXPECT_EQ(plat_open_file("clash.txt", FileMode::READ, none), ERR_FILE_EXISTS);
    EXPECT_EQ(plat_open_file("CLASH.txt", FileMode::CREATE, none), ERR_FILE_EXISTS);
    EXPECT_EQ(plat_rename_file("CLASH~1.TXT", "clash.TXT"), ERR_FILE_EXISTS);
    std::uint8_t attribute = 0;
    EXPECT_EQ(plat_file_attributes("clash.txt", attribute), ERR_FILE_EXISTS);
    EXPECT_EQ(headless_dir_names("/work"),
              ".hidden.tsk|CLASH.TXT|Clash.txt|Jobs.tsk|My Projects|Sub|mytasklist.tsk|notes.txt");
}

// Attributes of existing entries: archive on files, read-only on files that
// cannot be written, hidden on dot names, directory on directories.
TEST_F(FilesTree, FileAttributes) {
    headless_set_read_only("/work/notes.txt", true);
    headless_set_dir_read_only("/work/Sub", true);
    const struct {
        const char* path;
        int error;
        std::uint8_t attribute;
    } cases[] = {
        {"JOBS.TSK", 0, ATTR_ARCHIVE},
        {"NOTES.TXT", 0, ATTR_ARCHIVE | ATTR_READ_ONLY},
        {"HIDDEN~1.TSK", 0, ATTR_ARCHIVE | ATTR_HIDDEN},
        {"SUB", 0, ATTR_DIRECTORY},
        {"C:\\WORK", 0, ATTR_DIRECTORY},
        {".", 0, ATTR_DIRECTORY},
        {"..", 0, ATTR_DIRECTORY},
        {"MISSING.TSK", ERR_FILE_NOT_FOUND, 0},
        {"NOWHERE\\X.TSK", ERR_PATH_NOT_FOUND, 0},
        {"A:X.TSK", ERR_DISK_NOT_READY, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::uint8_t attribute = 0xFF;
        EXPECT_EQ(plat_file_attributes(c.path, attribute), c.error);
        if (c.error == 0) {
            EXPECT_EQ(attribute, c.attribute);
        }
    }
}

// The current directory of C: reads as DOS names without the leading "\";
// A: and B: have no disk; there is no drive after C:.
TEST_F(FilesTree, CurrentDirectory) {
    EXPECT_EQ(current_dir(), "WORK");
    headless_set_current_dir("/work/My Projects");
    EXPECT_EQ(current_dir(), "WORK\\MYPROJ~1");
    plat_close_file(open("PLAN.TSK", FileMode::CREATE));
    EXPECT_TRUE(headless_has_file("/work/My Projects/PLAN.TSK"));
    headless_set_current_dir("/");
    EXPECT_EQ(current_dir(), "");
    EXPECT_EQ(current_dir(0), "error 71");
    EXPECT_EQ(current_dir(1), "error 71");
    EXPECT_EQ(current_dir(3), "error 76");
}

// C: reports the free bytes set, capped at 2,147,483,647; A: and B: have no disk.
TEST_F(FilesTree, DiskFree) {
    std::uint32_t bytes = 0;
    EXPECT_EQ(plat_disk_free(2, bytes), 0);
    EXPECT_EQ(bytes, 1000000u);
    headless_set_disk_free(5);
    EXPECT_EQ(plat_disk_free(2, bytes), 0);
    EXPECT_EQ(bytes, 5u);
    headless_set_disk_free(0xFFFFFFFFu);
    EXPECT_EQ(plat_disk_free(2, bytes), 0);
    EXPECT_EQ(bytes, 2147483647u);
    bytes = 9;
    EXPECT_EQ(plat_disk_free(0, bytes), ERR_DISK_NOT_READY);
    EXPECT_EQ(plat_disk_free(1, bytes), ERR_DISK_NOT_READY);
    EXPECT_EQ(plat_disk_free(3, bytes), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(bytes, 9u);
}

// A rename replaces a file of the new name, open or not (its handle keeps
// the old file), finds both names as DOS paths, and keeps an open handle on
// its file; syncing needs an open handle.
TEST_F(FilesTree, RenameAndSync) {
    int handle = open("MYTASK~1.TSK", FileMode::READ_WRITE);
    EXPECT_EQ(plat_sync_file(handle), 0);
    EXPECT_EQ(plat_rename_file("MYTASK~1.TSK", "Task List.tmp"), 0);
    EXPECT_EQ(headless_dir_names("/work"),
              ".hidden.tsk|Jobs.tsk|My Projects|Sub|Task List.tmp|notes.txt");
    EXPECT_EQ(read(handle, 0, 10), "LONG");
    plat_close_file(handle);
    handle = open("JOBS.TSK", FileMode::READ);
    EXPECT_EQ(plat_rename_file("TASKLI~1.TMP", "jobs.TSK"), 0);
    EXPECT_EQ(read(handle, 0, 10), "JOBS");
    plat_close_file(handle);
    EXPECT_EQ(headless_dir_names("/work"), ".hidden.tsk|Jobs.tsk|My Projects|Sub|notes.txt");
    EXPECT_EQ(headless_file("JOBS.TSK"), "LONG");
    EXPECT_EQ(plat_rename_file("NOTES.TXT", "SUB\\NOTES.TXT"), 0);
    EXPECT_EQ(headless_file("/work/Sub/NOTES.TXT"), "N");
    EXPECT_EQ(plat_rename_file("MISSING.TSK", "X.TSK"), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(plat_rename_file("JOBS.TSK", "NOWHERE\\X.TSK"), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(plat_rename_file("JOBS.TSK", "SUB"), ERR_PATH_FILE_ACCESS);
    EXPECT_EQ(plat_rename_file("A:JOBS.TSK", "X.TSK"), ERR_DISK_NOT_READY);
    EXPECT_EQ(plat_rename_file("JOBS.TSK", "jobs.tsk"), 0);
    EXPECT_EQ(headless_file("/work/Jobs.tsk"), "LONG");
    EXPECT_EQ(plat_sync_file(handle), ERR_BAD_FILE_NUMBER);
}

// A renamed directory takes its files and the current directory with it.
TEST_F(FilesTree, RenameDirectory) {
    headless_put_file("/work/Sub/inner.tsk", "IN");
    headless_set_current_dir("/work/Sub");
    EXPECT_EQ(plat_rename_file("C:\\WORK\\SUB", "C:\\WORK\\Moved"), 0);
    EXPECT_EQ(current_dir(), "WORK\\MOVED");
    EXPECT_EQ(headless_file("INNER.TSK"), "IN");
    EXPECT_EQ(plat_rename_file("C:\\WORK", "C:\\WORK\\MOVED\\W"), ERR_PATH_FILE_ACCESS);
}

// A read-only directory refuses new files, deletions and renames in it; its
// existing files can still be written.
TEST_F(FilesTree, ReadOnlyDirectory) {
    headless_put_file("/work/Sub/keep.tsk", "KEEP");
    headless_set_dir_read_only("/work/Sub", true);
    int none = 0;
    EXPECT_EQ(plat_open_file("SUB\\NEW.TSK", FileMode::CREATE, none), ERR_PERMISSION_DENIED);
    EXPECT_EQ(plat_delete_file("SUB\\KEEP.TSK"), ERR_PERMISSION_DENIED);
    EXPECT_EQ(plat_rename_file("SUB\\KEEP.TSK", "SUB\\K2.TSK"), ERR_PERMISSION_DENIED);
    EXPECT_EQ(plat_rename_file("JOBS.TSK", "SUB\\JOBS.TSK"), ERR_PERMISSION_DENIED);
    EXPECT_EQ(plat_rename_file("SUB\\KEEP.TSK", "KEEP.TSK"), ERR_PERMISSION_DENIED);
    EXPECT_EQ(headless_dir_names("SUB"), "keep.tsk");
    int handle = open("SUB\\KEEP.TSK", FileMode::READ_WRITE);
    EXPECT_EQ(plat_write_file(handle, 0, "W", 1), 0);
    plat_close_file(handle);
    EXPECT_EQ(headless_file("SUB\\KEEP.TSK"), "WEEP");
    headless_set_dir_read_only("/work/Sub", false);
    EXPECT_EQ(plat_delete_file("SUB\\KEEP.TSK"), 0);
}

// Calls one file service of the kind op on the tree (handle open on
// JOBS.TSK for the services that take one) and returns its result.
static int call_service(FileOp op, int handle) {
    char byte = 'X';
    std::size_t got = 0;
    std::int64_t length = 0;
    int opened = -1;
    FindData data{};
    std::string dir;
    std::uint32_t bytes = 0;
    std::uint8_t attribute = 0;
    switch (op) {
        case FileOp::OPEN:
            return plat_open_file("NEW.TSK", FileMode::CREATE, opened);
        case FileOp::READ:
            return plat_read_file(handle, 0, &byte, 1, got);
        case FileOp::WRITE:
            return plat_write_file(handle, 0, &byte, 1);
        case FileOp::LENGTH:
            return plat_file_length(handle, length);
        case FileOp::CLOSE:
            return plat_close_file(handle);
        case FileOp::DELETE:
            return plat_delete_file("NOTES.TXT");
        case FileOp::SYNC:
            return plat_sync_file(handle);
        case FileOp::RENAME:
            return plat_rename_file("NOTES.TXT", "RENAMED.TXT");
        case FileOp::FIND:
            return plat_find_first("*.*", ATTR_DIRECTORY, data);
        case FileOp::CURDIR:
            return plat_current_dir(2, dir);
        case FileOp::DISKFREE:
            return plat_disk_free(2, bytes);
        case FileOp::ATTRIBUTES:
            return plat_file_attributes("JOBS.TSK", attribute);
    }
    return -1;
}

// A fault can be injected into every kind of file service: the call fails
// with the error and changes nothing; the next call of the kind succeeds.
TEST_F(FilesTree, EveryOperationTakesAFault) {
    const FileOp ops[] = {FileOp::OPEN,  FileOp::READ,   FileOp::WRITE,    FileOp::LENGTH,
                          FileOp::CLOSE, FileOp::DELETE, FileOp::SYNC,     FileOp::RENAME,
                          FileOp::FIND,  FileOp::CURDIR, FileOp::DISKFREE, FileOp::ATTRIBUTES};
    for (FileOp op : ops) {
        SCOPED_TRACE(::testing::Message() << "operation " << static_cast<int>(op));
        SetUp();
        int handle = open("JOBS.TSK", FileMode::READ_WRITE);
        headless_fail_file(op, ERR_DEVICE_IO);
        EXPECT_EQ(call_service(op, handle), ERR_DEVICE_IO);
        EXPECT_EQ(headless_dir_names("/work"),
                  ".hidden.tsk|Jobs.tsk|My Projects|Sub|mytasklist.tsk|notes.txt");
        EXPECT_EQ(headless_file("JOBS.TSK"), "JOBS");
        EXPECT_EQ(headless_open_files(), 1);
        EXPECT_EQ(call_service(op, handle), 0);
        for (int i = 0; i < FILE_HANDLES; ++i) plat_close_file(i);
    }
}

// Both find_first and find_next count as searches for a fault's skip.
TEST_F(FilesTree, SearchFaultCountsEveryStep) {
    headless_fail_file(FileOp::FIND, ERR_DISK_NOT_READY, 2);
    FindData data{};
    EXPECT_EQ(plat_find_first("*.*", ATTR_DIRECTORY, data), 0);
    EXPECT_EQ(plat_find_next(data), 0);
    EXPECT_EQ(plat_find_next(data), ERR_DISK_NOT_READY);
    EXPECT_EQ(plat_find_next(data), 0);
    EXPECT_STREQ(data.name, "JOBS.TSK");
}

// A reset empties the tree and sets the current directory and free space back.
TEST_F(FilesTree, ResetEmptiesTheTree) {
    headless_set_disk_free(5);
    headless_reset_files();
    EXPECT_EQ(current_dir(), "");
    EXPECT_EQ(headless_dir_names("/"), "");
    std::uint32_t bytes = 0;
    EXPECT_EQ(plat_disk_free(2, bytes), 0);
    EXPECT_EQ(bytes, 1000000u);
}
