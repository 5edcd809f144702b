// Replacing real files on the host: the scenarios both platforms share, and
// what only the host has: other processes holding temporary files, pipes
// and links named like them, permissions, owners and symbolic links.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "replace_scenarios.h"
#include "tests/platform/host_dir.h"

namespace fs = std::filesystem;

// Each test runs in a fresh directory of its own, made the current one.
class ReplaceHost : public HostDirTest {
protected:
    // The host names in a directory, sorted, each followed by a blank.
    static std::string host_names(const fs::path& where) {
        std::set<std::string> all;
        for (const auto& entry : fs::directory_iterator(where)) all.insert(entry.path().filename());
        std::string joined;
        for (const std::string& name : all) joined += name + " ";
        return joined;
    }
    // Saves bytes to a DOS path as a program does; the error number, 0 when saved.
    static int save(std::string_view path, const std::string& bytes) {
        auto ui = std::make_unique<Ui>();
        INITUI(*ui, 3);
        ReplaceFile file;
        REPLACESTART(*ui, file, path);
        REPLACEWRITE(*ui, file, bytes.data(), bytes.size());
        REPLACEEND(*ui, file);
        return ui->errors.fileErrorNumber;
    }
    static struct stat status_of(const fs::path& path) {
        struct stat status {};
        EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
        return status;
    }
};

TEST_F(ReplaceHost, InterleavedSavesToTwoNamesAreWhole) { expect_interleaved_saves_whole(false); }

TEST_F(ReplaceHost, InterleavedSavesToOneNameAreWhole) { expect_interleaved_saves_whole(true); }

TEST_F(ReplaceHost, OpenFilesFollowTheHostRules) { expect_open_files_follow_host_rules(); }

TEST_F(ReplaceHost, ReplacementReportsItsStamp) { expect_replacement_stamp(); }

// A temporary file that another running process holds is neither removed nor
// renamed by a save beside it; once that process has ended it is a leftover,
// and the next save removes it.
TEST_F(ReplaceHost, TemporaryFileHeldByAnotherProcessStays) {
    put(dir / "JOBS.TSK", "OLD");
    int ready[2];
    int go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int fd = open("KVSAVE00.TMP", O_RDWR | O_CREAT | O_EXCL, 0600);
        bool held = fd >= 0 && write(fd, "CHILD", 5) == 5 && flock(fd, LOCK_EX) == 0;
        char byte = held ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) _exit(2);
        _exit(held ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    EXPECT_EQ(save("JOBS.TSK", "NEW"), 0);
    EXPECT_EQ(content(dir / "JOBS.TSK"), "NEW");
    EXPECT_EQ(content(dir / "KVSAVE00.TMP"), "CHILD");
    EXPECT_EQ(host_names(dir), "JOBS.TSK KVSAVE00.TMP ");
    ASSERT_EQ(write(go[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(status, 0);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
    EXPECT_EQ(save("JOBS.TSK", "NEWER"), 0);
    EXPECT_EQ(host_names(dir), "JOBS.TSK ");
}

// A pipe, a link to a file and a link to the pipe named like leftovers are
// neither waited on, nor followed, nor removed; a plain leftover is removed.
TEST_F(ReplaceHost, PipesAndLinksNamedLikeLeftoversAreLeftAlone) {
    fs::create_directory(dir / "elsewhere");
    put(dir / "elsewhere" / "victim.txt", "VICTIM");
    ASSERT_EQ(mkfifo((dir / "KVSAVE00.TMP").c_str(), 0600), 0);
    fs::create_symlink(dir / "elsewhere" / "victim.txt", dir / "KVSAVE01.TMP");
    fs::create_symlink("KVSAVE00.TMP", dir / "KVSAVE02.TMP");
    put(dir / "KVSAVE03.TMP", "LEFT BY A KILLED SAVE");
    alarm(60);  // a save that waited on the pipe would never end
    EXPECT_EQ(save("JOBS.TSK", "NEW"), 0);
    alarm(0);
    EXPECT_EQ(content(dir / "JOBS.TSK"), "NEW");
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "KVSAVE00.TMP")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "KVSAVE01.TMP")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "KVSAVE02.TMP")));
    EXPECT_EQ(content(dir / "elsewhere" / "victim.txt"), "VICTIM");
    EXPECT_EQ(host_names(dir), "JOBS.TSK KVSAVE00.TMP KVSAVE01.TMP KVSAVE02.TMP elsewhere ");
}

// A saved file keeps its permission bits; the temporary file has them, and
// nothing else, before a byte is written. A new file gets what the umask gives.
TEST_F(ReplaceHost, PermissionBitsAreKept) {
    const mode_t modes[] = {0600, 0640, 0604, 0664, 0444 | 0200, 0700};
    for (mode_t mode : modes) {
        SCOPED_TRACE(::testing::Message() << std::oct << mode);
        put(dir / "JOBS.TSK", "OLD");
        ASSERT_EQ(chmod((dir / "JOBS.TSK").c_str(), mode), 0);
        auto ui = std::make_unique<Ui>();
        INITUI(*ui, 3);
        ReplaceFile file;
        ASSERT_TRUE(REPLACESTART(*ui, file, "JOBS.TSK"));
        struct stat temporary = status_of(dir / "KVSAVE00.TMP");
        EXPECT_EQ(temporary.st_mode & 07777, mode);
        EXPECT_EQ(temporary.st_size, 0);
        REPLACEWRITE(*ui, file, "NEW", 3);
        ASSERT_TRUE(REPLACEEND(*ui, file));
        EXPECT_EQ(status_of(dir / "JOBS.TSK").st_mode & 07777, mode);
        EXPECT_EQ(content(dir / "JOBS.TSK"), "NEW");
    }
    mode_t mask = umask(022);
    EXPECT_EQ(save("FRESH.TSK", "X"), 0);
    umask(mask);
    EXPECT_EQ(status_of(dir / "FRESH.TSK").st_mode & 07777, 0644u);
}

// Root keeps a saved file's owner and group, whoever they are.
TEST_F(ReplaceHost, OwnerAndGroupAreKeptByRoot) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give files to others";
    put(dir / "JOBS.TSK", "OLD");
    ASSERT_EQ(chown((dir / "JOBS.TSK").c_str(), 4242, 4343), 0);
    ASSERT_EQ(chmod((dir / "JOBS.TSK").c_str(), 0660), 0);
    EXPECT_EQ(save("JOBS.TSK", "NEW"), 0);
    struct stat status = status_of(dir / "JOBS.TSK");
    EXPECT_EQ(status.st_uid, 4242u);
    EXPECT_EQ(status.st_gid, 4343u);
    EXPECT_EQ(status.st_mode & 07777, 0660u);
    EXPECT_EQ(content(dir / "JOBS.TSK"), "NEW");
}

// A user who may not keep the owner, or the group, owns the new file with
// no wider access for anyone than the old file gave; a member of the file's
// group keeps the group. The user is a child process that gave up root; it
// replaces the file as the import does.
TEST_F(ReplaceHost, OtherUsersGetNoWiderAccess) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    const struct {
        gid_t group;     // the old file's group
        mode_t mode;     // its bits
        bool member;     // the user is a member of that group
        gid_t newGroup;  // the group of the new file
        mode_t newMode;  // its bits
    } cases[] = {
        {0, 0646, false, 65534, 0644},     // the group's members had only read
        {4343, 0660, true, 4343, 0660},    // the group is kept, and with it its access
        {4343, 0666, false, 65534, 0666},  // everyone could write before
        {4343, 0602, false, 65534, 0200},  // only write for others: the owner gets just that
        {4343, 0664, false, 0, 0},         // the user may not write it: refused
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << std::oct << c.mode << std::dec << " group " << c.group);
        fs::path path = dir / "JOBS.TSK";
        put(path, "OLD");
        ASSERT_EQ(chown(path.c_str(), 0, c.group), 0);
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            gid_t groups[] = {c.group};
            if (setgroups(c.member ? 1 : 0, groups) != 0 || setgid(65534) != 0 ||
                setuid(65534) != 0)
                _exit(100);
            _exit(plat_replace_host_file(path.string(), "NEW"));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // A user who could not write the old file is refused, as DOS refuses a read-only one.
        if ((c.mode & 02) == 0 && !c.member) {
            EXPECT_EQ(WEXITSTATUS(status), ERR_PERMISSION_DENIED);
            continue;
        }
        ASSERT_EQ(WEXITSTATUS(status), 0);
        struct stat made = status_of(path);
        EXPECT_EQ(made.st_uid, 65534u);
        EXPECT_EQ(made.st_gid, c.newGroup);
        EXPECT_EQ(made.st_mode & 07777, c.newMode);
        EXPECT_EQ(content(path), "NEW");
    }
}

// A symbolic link, or a chain of them, is followed: the file it names is
// replaced beside itself, the links stay links, and no temporary file is
// left in either directory. A link to a missing file makes that file.
TEST_F(ReplaceHost, LinksAreFollowedAndStayLinks) {
    fs::create_directory(dir / "data");
    put(dir / "data" / "Real.tsk", "OLD");
    fs::create_symlink("data/Real.tsk", dir / "JOBS.TSK");
    fs::create_symlink(dir / "JOBS.TSK", dir / "CHAIN.TSK");
    EXPECT_EQ(save("JOBS.TSK", "NEW"), 0);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "JOBS.TSK")));
    EXPECT_EQ(content(dir / "data" / "Real.tsk"), "NEW");
    EXPECT_EQ(save("CHAIN.TSK", "NEWER"), 0);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "CHAIN.TSK")));
    EXPECT_EQ(content(dir / "data" / "Real.tsk"), "NEWER");
    EXPECT_EQ(host_names(dir), "CHAIN.TSK JOBS.TSK data ");
    EXPECT_EQ(host_names(dir / "data"), "Real.tsk ");

    fs::create_symlink("data/Later.tsk", dir / "LATER.TSK");
    EXPECT_EQ(save("LATER.TSK", "MADE"), 0);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "LATER.TSK")));
    EXPECT_EQ(content(dir / "data" / "Later.tsk"), "MADE");

    // The import replaces through links the same way.
    EXPECT_EQ(plat_replace_host_file("JOBS.TSK", "IMPORTED"), 0);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "JOBS.TSK")));
    EXPECT_EQ(content(dir / "data" / "Real.tsk"), "IMPORTED");
}

// A link is followed only when it belongs to the user or to the owner of
// its directory; any other is refused with PERMISSION DENIED, its file
// untouched. A loop of links is a path not found, for saving and loading.
TEST_F(ReplaceHost, LinksOfOthersAndLoops) {
    fs::create_symlink("JOBS.TSK", dir / "LOOP.TSK");
    fs::create_symlink("LOOP.TSK", dir / "JOBS.TSK");
    EXPECT_EQ(save("LOOP.TSK", "NEW"), ERR_PATH_NOT_FOUND);
    int handle = -1;
    EXPECT_EQ(plat_open_file("LOOP.TSK", FileMode::READ, handle), ERR_PATH_NOT_FOUND);
    EXPECT_EQ(plat_replace_host_file("LOOP.TSK", "NEW"), ERR_PATH_NOT_FOUND);

    if (geteuid() != 0) GTEST_SKIP() << "needs root to give links to others";
    put(dir / "real.tsk", "OLD");
    fs::create_symlink("real.tsk", dir / "LINK.TSK");
    const struct {
        uid_t linkOwner;
        uid_t dirOwner;
        bool followed;
    } cases[] = {
        {0, 0, true},         // the user's own link
        {4242, 0, false},     // someone else's link in the user's directory
        {4242, 4242, true},   // the directory owner's link
        {4343, 4242, false},  // a third person's link
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "link " << c.linkOwner << " dir " << c.dirOwner);
        put(dir / "real.tsk", "OLD");
        ASSERT_EQ(lchown((dir / "LINK.TSK").c_str(), c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(chown(dir.c_str(), c.dirOwner, c.dirOwner), 0);
        EXPECT_EQ(save("LINK.TSK", "NEW"), c.followed ? 0 : ERR_PERMISSION_DENIED);
        EXPECT_EQ(content(dir / "real.tsk"), c.followed ? "NEW" : "OLD");
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "LINK.TSK")));
    }
    ASSERT_EQ(chown(dir.c_str(), 0, 0), 0);
}
