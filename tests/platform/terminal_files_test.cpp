// The terminal platform's file services on a real directory of the host.
// This test program links the terminal platform; it never opens the terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/platform.h"
#include "tests/platform/host_dir.h"

namespace fs = std::filesystem;

// Runs a shell command quietly; true when it succeeded.
static bool run(const std::string& command) {
    return std::system((command + " 2>/dev/null").c_str()) == 0;
}

// Each test runs in a fresh directory of its own, made the current one.
class FilesTerminal : public HostDirTest {
protected:
    // The names in the directory, sorted.
    std::string names() const {
        std::set<std::string> all;
        for (const auto& entry : fs::directory_iterator(dir)) all.insert(entry.path().filename());
        std::string joined;
        for (const std::string& name : all) joined += name + " ";
        return joined;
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
    static std::uint8_t attributes(std::string_view path) {
        std::uint8_t attribute = 0xFF;
        EXPECT_EQ(plat_file_attributes(path, attribute), 0) << path;
        return attribute;
    }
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

    // The temporary directory's long name is reached through its alias, which
    // the current directory reports, or through its exact host spelling.
    std::string current;
    ASSERT_EQ(plat_current_dir(2, current), 0);
    std::string absolute = "C:\\" + current + "\\WORK\\JOBS.TSK";
    ASSERT_EQ(plat_open_file(absolute, FileMode::READ, handle), 0) << absolute;
    plat_close_file(handle);
    std::string exact = "C:" + (dir / "Work" / "jobs.TSK").string();
    for (char& c : exact) c = c == '/' ? '\\' : c;
    ASSERT_EQ(plat_open_file(exact, FileMode::READ, handle), 0) << exact;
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

// --- Directories and disks on the host ------------------------------------------------------

// A search of the current directory lists "." and ".." first, then the host
// names in byte order as DOS names: short names upper-cased, others and case
// clashes aliased; a file opens through its alias.
TEST_F(FilesTerminal, SearchesShowDosNamesAndAliases) {
    put(dir / "Jobs.tsk", "JOBS");
    put(dir / "mytasklist.tsk", "LONG");
    put(dir / ".profile", "P");
    put(dir / "Clash.txt", "MIXED");
    put(dir / "CLASH.TXT", "UPPER");
    fs::create_directory(dir / "My Projects");
    EXPECT_EQ(found("*.*", ATTR_DIRECTORY),
              ". .. CLASH~1.TXT CLASH~2.TXT JOBS.TSK MYPROJ~1 MYTASK~1.TSK ");
    EXPECT_EQ(found("*.*", 0x16),
              ". .. PROFIL~1 CLASH~1.TXT CLASH~2.TXT JOBS.TSK MYPROJ~1 MYTASK~1.TSK ");
    EXPECT_EQ(found("*.TSK", 0), "JOBS.TSK MYTASK~1.TSK ");
    EXPECT_EQ(found("MYPROJ~1\\*.*", ATTR_DIRECTORY), ". .. ");
    EXPECT_EQ(found("NOWHERE\\*.*", ATTR_DIRECTORY), "error 76");
    EXPECT_EQ(found("A:\\*.*", ATTR_DIRECTORY), "error 71");
    EXPECT_EQ(found("C:\\*.*", 0x16).rfind(". ", 0), std::string::npos);

    int handle = -1;
    char buffer[8] = {};
    std::size_t got = 0;
    ASSERT_EQ(plat_open_file("mytask~1.tsk", FileMode::READ, handle), 0);
    EXPECT_EQ(plat_read_file(handle, 0, buffer, sizeof buffer, got), 0);
    EXPECT_EQ(std::string(buffer, got), "LONG");
    plat_close_file(handle);
    ASSERT_EQ(plat_open_file("CLASH~2.TXT", FileMode::READ, handle), 0);
    EXPECT_EQ(plat_read_file(handle, 0, buffer, sizeof buffer, got), 0);
    EXPECT_EQ(std::string(buffer, got), "MIXED");
    plat_close_file(handle);
    ASSERT_EQ(plat_open_file("MYPROJ~1\\Plan For Today.tsk", FileMode::CREATE, handle), 0);
    plat_close_file(handle);
    EXPECT_TRUE(fs::exists(dir / "My Projects" / "Plan For Today.tsk"));
}

// Dot names are hidden; pipes and dangling links are system entries; a link
// is what it points to.
TEST_F(FilesTerminal, HiddenAndSystemEntries) {
    put(dir / ".hidden", "H");
    put(dir / "plain.txt", "X");
    fs::create_directory(dir / "real");
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
    fs::create_symlink(dir / "gone", dir / "dangling");
    fs::create_symlink(dir / "real", dir / "linkdir");
    fs::create_symlink(dir / "plain.txt", dir / "linkfile");
    EXPECT_EQ(attributes("HIDDEN~1"), ATTR_ARCHIVE | ATTR_HIDDEN);
    EXPECT_EQ(attributes("PIPE"), ATTR_SYSTEM);
    EXPECT_EQ(attributes("DANGLING"), ATTR_SYSTEM);
    EXPECT_EQ(attributes("LINKDIR"), ATTR_DIRECTORY);
    EXPECT_EQ(attributes("LINKFILE"), ATTR_ARCHIVE);
    EXPECT_EQ(attributes("REAL"), ATTR_DIRECTORY);
    EXPECT_EQ(attributes("."), ATTR_DIRECTORY);
    std::uint8_t attribute = 0;
    EXPECT_EQ(plat_file_attributes("MISSING", attribute), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(plat_file_attributes("NOWHERE\\X", attribute), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(found("*.*", ATTR_DIRECTORY), ". .. LINKDIR LINKFILE PLAIN.TXT REAL ");
    EXPECT_EQ(found("*", ATTR_SYSTEM), "DANGLING LINKFILE PIPE ");
    // Opening a pipe that has no writer does not wait for one; it is refused
    // as no file of the program's.
    int handle = -1;
    EXPECT_EQ(plat_open_file("PIPE", FileMode::READ, handle), ERR_PATH_FILE_ACCESS);
    EXPECT_EQ(handle, -1);
}

// A file the user cannot write is read-only: its attribute says so, and it
// can be neither opened for writing nor deleted. Root may write anything, so
// as root the file is made read-only by a read-only mount instead.
TEST_F(FilesTerminal, ReadOnlyFiles) {
    fs::create_directory(dir / "ro");
    put(dir / "ro" / "locked.tsk", "KEEP");
    bool mounted = false;
    if (geteuid() == 0) {
        std::string ro = (dir / "ro").string();
        if (!run("mount --bind '" + ro + "' '" + ro + "'")) GTEST_SKIP() << "no bind mount as root";
        mounted = true;
        if (!run("mount -o remount,bind,ro '" + ro + "'")) {
            run("umount '" + ro + "'");
            GTEST_SKIP() << "no read-only remount as root";
        }
    } else {
        fs::permissions(dir / "ro" / "locked.tsk", fs::perms(0444));
    }
    EXPECT_EQ(attributes("RO\\LOCKED.TSK"), ATTR_ARCHIVE | ATTR_READ_ONLY);
    EXPECT_EQ(attributes("RO"), ATTR_DIRECTORY);
    EXPECT_EQ(found("RO\\*.*", 0), "LOCKED.TSK ");
    int handle = -1;
    EXPECT_EQ(plat_open_file("RO\\LOCKED.TSK", FileMode::READ_WRITE, handle),
              ERR_PERMISSION_DENIED);
    EXPECT_EQ(plat_delete_file("RO\\LOCKED.TSK"), ERR_PERMISSION_DENIED);
    ASSERT_EQ(plat_open_file("RO\\LOCKED.TSK", FileMode::READ, handle), 0);
    plat_close_file(handle);
    if (mounted) {
        EXPECT_TRUE(run("umount '" + (dir / "ro").string() + "'"));
    }
    EXPECT_EQ(content(dir / "ro" / "locked.tsk"), "KEEP");
}

// A search reports the modification time as DOS date and time words in
// local time, 1980-01-01 00:00 for earlier times, and the size.
TEST_F(FilesTerminal, SearchReportsTimesAndSizes) {
    const struct {
        int year, month, day, hour, minute, second;
        std::uint16_t date, time;
    } cases[] = {
        {2024, 2, 29, 13, 5, 30, 44 * 512 + 2 * 32 + 29, 13 * 2048 + 5 * 32 + 15},
        {1991, 3, 7, 10, 0, 0, 11 * 512 + 3 * 32 + 7, 10 * 2048},
        {1975, 6, 1, 12, 0, 0, 33, 0},
    };
    put(dir / "dated.txt", "0123456789");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        std::tm local{};
        local.tm_year = c.year - 1900;
        local.tm_mon = c.month - 1;
        local.tm_mday = c.day;
        local.tm_hour = c.hour;
        local.tm_min = c.minute;
        local.tm_sec = c.second;
        local.tm_isdst = -1;
        struct timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (dir / "dated.txt").c_str(), times, 0), 0);
        FindData data{};
        ASSERT_EQ(plat_find_first("DATED.TXT", 0, data), 0);
        EXPECT_EQ(data.date, c.date);
        EXPECT_EQ(data.time, c.time);
        EXPECT_EQ(data.size, 10u);
        EXPECT_EQ(data.attribute, ATTR_ARCHIVE);
    }
}

// The current directory of C: is the host's, in DOS names; A: and B: have no
// disk and no drive follows C:.
TEST_F(FilesTerminal, CurrentDirectoryThroughAliases) {
    fs::create_directory(dir / "My Projects");
    fs::current_path(dir / "My Projects");
    std::string current;
    ASSERT_EQ(plat_current_dir(2, current), 0);
    EXPECT_EQ(current.front() == '\\', false);
    ASSERT_GE(current.size(), 9u);
    EXPECT_EQ(current.substr(current.size() - 9), "\\MYPROJ~1") << current;
    int handle = -1;
    ASSERT_EQ(plat_open_file("C:\\" + current + "\\NEW.TSK", FileMode::CREATE, handle), 0);
    plat_close_file(handle);
    EXPECT_TRUE(fs::exists(dir / "My Projects" / "NEW.TSK"));
    fs::current_path("/");
    ASSERT_EQ(plat_current_dir(2, current), 0);
    EXPECT_EQ(current, "");
    EXPECT_EQ(plat_current_dir(0, current), ERR_DISK_NOT_READY);
    EXPECT_EQ(plat_current_dir(1, current), ERR_DISK_NOT_READY);
    EXPECT_EQ(plat_current_dir(3, current), ERR_PATH_NOT_FOUND);
}

// C: has free space, reported capped at 2,147,483,647; A: and B: have no disk.
TEST_F(FilesTerminal, DiskFree) {
    std::uint32_t bytes = 0;
    EXPECT_EQ(plat_disk_free(2, bytes), 0);
    EXPECT_GT(bytes, 0u);
    EXPECT_LE(bytes, 2147483647u);
    EXPECT_EQ(plat_disk_free(0, bytes), ERR_DISK_NOT_READY);
    EXPECT_EQ(plat_disk_free(3, bytes), ERR_PATH_NOT_FOUND);
}

// A rename replaces a file of the new name, found by its DOS name; a missing
// source or target directory fails; syncing an open file succeeds.
TEST_F(FilesTerminal, RenameReplacesAndSync) {
    put(dir / "Jobs.tsk", "OLD");
    int handle = -1;
    ASSERT_EQ(plat_open_file("Jobs New.tmp", FileMode::CREATE, handle), 0);
    ASSERT_EQ(plat_write_file(handle, 0, "NEW", 3), 0);
    EXPECT_EQ(plat_sync_file(handle), 0);
    plat_close_file(handle);
    EXPECT_EQ(plat_sync_file(handle), ERR_BAD_FILE_NUMBER);
    EXPECT_EQ(plat_rename_file("JOBSNE~1.TMP", "JOBS.TSK"), 0);
    EXPECT_EQ(names(), "Jobs.tsk ");
    EXPECT_EQ(content(dir / "Jobs.tsk"), "NEW");
    EXPECT_EQ(plat_rename_file("MISSING.TSK", "X.TSK"), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(plat_rename_file("JOBS.TSK", "NOWHERE\\X.TSK"), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(plat_rename_file("JOBS.TSK", "A:X.TSK"), ERR_DISK_NOT_READY);
    EXPECT_EQ(plat_rename_file("jobs.tsk", "Jobs.tsk"), 0);
    EXPECT_EQ(names(), "Jobs.tsk ");
}

// Writing to a full file system gives 61 DISK IS FULL. Needs root to mount
// a small file system; skipped where that is not possible.
TEST_F(FilesTerminal, FullDiskGivesDiskFull) {
    fs::create_directory(dir / "small");
    std::string small = (dir / "small").string();
    if (geteuid() != 0 || !run("mount -t tmpfs -o size=64k tmpfs '" + small + "'"))
        GTEST_SKIP() << "cannot mount tmpfs";
    int handle = -1;
    int error = 0;
    if (plat_open_file("SMALL\\FILL.DAT", FileMode::CREATE, handle) == 0) {
        std::string block(4096, 'x');
        for (int i = 0; i < 64 && error == 0; ++i)
            error = plat_write_file(handle, std::int64_t{i} * 4096, block.data(), block.size());
        plat_close_file(handle);
    }
    EXPECT_TRUE(run("umount '" + small + "'"));
    EXPECT_EQ(error, ERR_DISK_FULL);
}

// The home directory comes from HOME as a DOS path a file can be made in;
// a HOME that is no directory counts as none.
TEST_F(FilesTerminal, HomeDirectory) {
    const char* before = std::getenv("HOME");
    std::string saved_home = before ? before : "";
    fs::create_directory(dir / "Ann Smith");
    setenv("HOME", (dir / "Ann Smith").c_str(), 1);
    std::string home;
    ASSERT_EQ(plat_home_dir(home), 0);
    EXPECT_EQ(home.substr(0, 3), "C:\\");
    EXPECT_EQ(home.back(), '\\');
    int handle = -1;
    EXPECT_EQ(plat_open_file(home + "NOTE.TXT", FileMode::CREATE, handle), 0);
    plat_close_file(handle);
    EXPECT_TRUE(fs::exists(dir / "Ann Smith" / "NOTE.TXT"));

    setenv("HOME", (dir / "missing").c_str(), 1);
    EXPECT_EQ(plat_home_dir(home), ERR_PATH_NOT_FOUND);
    if (before) setenv("HOME", saved_home.c_str(), 1);
}

// Whole files by host path: a pipe or a directory is refused at once (never
// waited on), and a replaced file keeps its permissions with no temporary
// file left beside it.
TEST_F(FilesTerminal, WholeHostFiles) {
    put(dir / "jobs.tsk", "OLD");
    ASSERT_EQ(chmod((dir / "jobs.tsk").c_str(), 0640), 0);
    std::string bytes;
    EXPECT_EQ(plat_read_host_file((dir / "jobs.tsk").string(), bytes), 0);
    EXPECT_EQ(bytes, "OLD");
    EXPECT_EQ(plat_read_host_file("missing.tsk", bytes), ERR_FILE_NOT_FOUND);

    ASSERT_EQ(mkfifo((dir / "pipe.csv").c_str(), 0600), 0);
    EXPECT_EQ(plat_read_host_file("pipe.csv", bytes), ERR_PATH_FILE_ACCESS);
    fs::create_directory(dir / "sub");
    EXPECT_EQ(plat_read_host_file("sub", bytes), ERR_PATH_FILE_ACCESS);
    EXPECT_EQ(plat_replace_host_file("sub", "NEW"), ERR_PATH_FILE_ACCESS);
    EXPECT_EQ(plat_replace_host_file("pipe.csv", "NEW"), ERR_PATH_FILE_ACCESS);

    EXPECT_EQ(plat_replace_host_file("jobs.tsk", "NEW BYTES"), 0);
    EXPECT_EQ(content(dir / "jobs.tsk"), "NEW BYTES");
    EXPECT_EQ(fs::status(dir / "jobs.tsk").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(plat_replace_host_file("sub/new.tsk", "X"), 0);
    EXPECT_EQ(content(dir / "sub" / "new.tsk"), "X");
    EXPECT_EQ(plat_replace_host_file("nowhere/new.tsk", "X"), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(names(), "jobs.tsk pipe.csv sub ");
}

// A failed whole-file service keeps the host's reason; one that fails on a
// fault the program found itself (a directory in the file's place) keeps
// none, however an earlier call failed.
TEST_F(FilesTerminal, HostReasonOfAFailure) {
    std::string bytes;
    EXPECT_EQ(plat_read_host_file("nowhere/a.tsk", bytes), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(plat_last_error_text(), std::strerror(ENOENT));
    fs::create_directory(dir / "sub");
    EXPECT_EQ(plat_read_host_file("sub", bytes), ERR_PATH_FILE_ACCESS);
    EXPECT_EQ(plat_last_error_text(), "");
    EXPECT_EQ(plat_replace_host_file("nowhere/new.tsk", "X"), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(plat_last_error_text(), std::strerror(ENOENT));
    EXPECT_EQ(plat_read_host_file("missing.tsk", bytes), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(plat_last_error_text(), std::strerror(ENOENT));
}
