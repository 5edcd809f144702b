// Replacing a host file through a temporary file beside it, safely when
// several copies of the program save into one directory: the target found
// through its links, the leftovers of killed saves removed, the temporary
// file created exclusively and held by an flock for as long as it exists,
// the old file's permissions and owner kept, and the rename made while the
// lock is still held. See platform.h for the rules.
//
// Divided into: names and links, leftovers, the temporary file's attributes,
// the steps of a replacement.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/dosfs.h"
#include "platform/platform.h"
#include "platform/terminal_files.h"

namespace {

// Links followed in a row before the chain counts as a loop, as the kernel counts.
constexpr int MOST_LINKS = 40;
constexpr std::size_t LINK_ROOM = 4096;  // the longest link text the host allows (PATH_MAX)

}  // namespace

// Records a host failure and gives its DOS number.
static int failed_with(int hostErrno, int& lastErrno) {
    lastErrno = hostErrno;
    return dos_error_from_errno(hostErrno);
}

// --- Names and links -----------------------------------------------------------------------

// The directory part of a host path, "." for a bare name.
static std::string directory_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

static std::string name_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

static bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the name still names the file open on fd.
static bool names_file(int fd, const std::string& path) {
    struct stat opened;
    struct stat named;
    return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 && same_file(opened, named);
}

// A link may be followed when it belongs to the user or to the owner of the
// directory it stands in, so that nobody else can steer a save to a file of
// their choosing.
static bool may_follow(const struct stat& link, const std::string& dir) {
    if (link.st_uid == geteuid()) return true;
    struct stat owner;
    return stat(dir.c_str(), &owner) == 0 && owner.st_uid == link.st_uid;
}

// Follows the links at the end of path to the file they name. Returns 0 with
// path that file's and `exists` saying whether it is there (status filled),
// ERR_PERMISSION_DENIED for a link not to be followed, or the host's error.
static int follow_links(std::string& path, bool& exists, struct stat& status, int& lastErrno) {
    for (int links = 0;; ++links) {
        if (retry_interrupted([&] { return lstat(path.c_str(), &status); }) != 0) {
            // A new file; a missing directory on its way shows when it is created.
            exists = false;
            return errno == ENOENT ? 0 : failed_with(errno, lastErrno);
        }
        exists = true;
        if (!S_ISLNK(status.st_mode)) return 0;
        if (links == MOST_LINKS) return failed_with(ELOOP, lastErrno);
        std::string dir = directory_of(path);
        if (!may_follow(status, dir)) return ERR_PERMISSION_DENIED;
        std::string text(LINK_ROOM, '\0');
        ssize_t length =
            retry_interrupted([&] { return readlink(path.c_str(), text.data(), text.size()); });
        if (length < 0) return failed_with(errno, lastErrno);
        if (static_cast<std::size_t>(length) >= text.size())
            return failed_with(ENAMETOOLONG, lastErrno);
        text.resize(static_cast<std::size_t>(length));
        path = !text.empty() && text[0] == '/' ? text : dir + "/" + text;
    }
}

// --- Leftovers ----------------------------------------------------------------------------

// Removes one temporary file a killed save left, when it is a plain file that
// nothing holds. It is opened without following a link and without waiting,
// and only after lstat found a plain file, so a pipe, device or link of that
// name is never opened, waited on or followed.
static void remove_leftover(const std::string& path) {
    struct stat named;
    if (lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;
    // A leftover has the bits of the file it was to replace, which may let
    // the user write it but not read it; either open can hold it.
    int fd = -1;
    for (int access : {O_RDONLY, O_WRONLY}) {
        if (fd >= 0) break;
        fd = retry_interrupted([&] {
            return open(path.c_str(), access | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        });
    }
    if (fd < 0) return;
    struct stat opened;
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && same_file(opened, named) &&
        retry_interrupted([&] { return flock(fd, LOCK_EX | LOCK_NB); }) == 0 &&
        names_file(fd, path)) {
        // Held now, and still the file of that name: no save owns it.
        unlink(path.c_str());
    }
    close(fd);
}

// Removes the leftovers of killed saves in a directory, all but keepName.
static void remove_leftovers(const std::string& dir, const std::string& keepName) {
    DIR* listing = opendir(dir.c_str());
    if (listing == nullptr) return;  // the creation beside it reports the directory's failure
    std::vector<std::string> names;
    while (const dirent* found = readdir(listing)) {
        if (dos_is_temporary_name(found->d_name) && found->d_name != keepName)
            names.emplace_back(found->d_name);
    }
    closedir(listing);
    for (const std::string& name : names) remove_leftover(dir + "/" + name);
}

// --- The temporary file's attributes ---------------------------------------------------------

static bool in_group(gid_t group) {
    if (getegid() == group) return true;
    gid_t groups[256];
    int count = getgroups(256, groups);
    for (int i = 0; i < count; ++i) {
        if (groups[i] == group) return true;
    }
    return false;
}

// The permission bits of the new file, owned as `made` is, so that nobody
// gets wider access than the old file gave them. With owner and group kept
// they are the old bits. A user who could not keep the owner owns the file
// with the access they had; the old owner, now in the group or among the
// others, gains nothing; and the members of a new group, and the others,
// get no more than any class they may have come from. Set-user, set-group
// and sticky bits are never kept.
static mode_t kept_mode(const struct stat& old, const struct stat& made) {
    mode_t owner = (old.st_mode >> 6) & 7;
    mode_t group = (old.st_mode >> 3) & 7;
    mode_t other = old.st_mode & 7;
    bool ownerKept = made.st_uid == old.st_uid;
    bool groupKept = made.st_gid == old.st_gid;
    mode_t newOwner = ownerKept ? owner : in_group(old.st_gid) ? group : other;
    mode_t newGroup = group & (groupKept ? 7 : other) & (ownerKept ? 7 : owner);
    mode_t newOther = other & (groupKept ? 7 : group) & (ownerKept ? 7 : owner);
    return newOwner << 6 | newGroup << 3 | newOther;
}

// Gives the temporary file the old file's owner and group where the process
// may set them, then the permission bits: the old file's, narrowed as
// kept_mode says, or for a new file what the umask gives. Returns 0 or errno.
static int give_attributes(int fd, bool replacing, const struct stat& old) {
    mode_t mode;
    if (replacing) {
        struct stat made;
        if (fstat(fd, &made) != 0) return errno;
        if (made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
            // Refused changes leave what the process may not set; the bits are narrowed for it.
            if (fchown(fd, old.st_uid, old.st_gid) != 0)
                fchown(fd, static_cast<uid_t>(-1), old.st_gid);
            if (fstat(fd, &made) != 0) return errno;
        }
        mode = kept_mode(old, made);
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    return retry_interrupted([&] { return fchmod(fd, mode); }) != 0 ? errno : 0;
}

// --- The steps of a replacement -------------------------------------------------------------

// Creates a temporary file of a free name in temp.dir, held from then on.
// Between the exclusive creation and the lock another save's clean-up may
// take the new file; the name is checked after locking, and a file lost so
// is given up for the next name.
static int create_held(HostTemporary& temp, const std::string& targetName, int& lastErrno) {
    for (int n = 0; n < TEMPORARY_NAMES; ++n) {
        std::string name = dos_temporary_name(n);
        if (name == targetName) continue;
        std::string path = temp.dir + "/" + name;
        int fd = retry_interrupted([&] {
            return open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        });
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            // No directory to hold the temporary file: the path is not there.
            int failure = errno;
            lastErrno = failure;
            return failure == ENOENT ? ERR_PATH_NOT_FOUND : dos_error_from_errno(failure);
        }
        // A file system that has no locks at all (EWOULDBLOCK is another
        // clean-up holding the file) gives none to clean-ups either, so they
        // never remove the file: it is used unheld.
        bool taken = retry_interrupted([&] { return flock(fd, LOCK_EX | LOCK_NB); }) != 0 &&
                     errno == EWOULDBLOCK;
        if (taken || !names_file(fd, path)) {
            close(fd);
            continue;
        }
        temp.fd = fd;
        temp.path = path;
        return 0;
    }
    return ERR_TOO_MANY_FILES;
}

int host_start_temporary(const std::string& targetPath, HostTemporary& temp, int& lastErrno) {
    temp = HostTemporary{};
    std::string target = targetPath;
    bool exists = false;
    struct stat old {};
    if (int error = follow_links(target, exists, old, lastErrno)) return error;
    if (exists && !S_ISREG(old.st_mode)) return ERR_PATH_FILE_ACCESS;
    // A file the user may not write is read-only, and DOS does not replace
    // one, though a rename in a writable directory would.
    if (exists && retry_interrupted([&] { return access(target.c_str(), W_OK); }) != 0)
        return failed_with(errno, lastErrno);
    temp.target = target;
    temp.dir = directory_of(target);
    std::string targetName = name_of(target);
    remove_leftovers(temp.dir, targetName);
    if (int error = create_held(temp, targetName, lastErrno)) return error;
    temp.holdFd = fcntl(temp.fd, F_DUPFD_CLOEXEC, 0);
    int failure = temp.holdFd < 0 ? errno : give_attributes(temp.fd, exists, old);
    if (failure != 0) {
        host_abandon_temporary(temp);
        return failed_with(failure, lastErrno);
    }
    return 0;
}

// Syncs a directory so that a name just changed in it survives a crash.
// File systems that cannot sync a directory say EINVAL; nothing more can be
// done on them, nor is anything lost: a crash leaves the old file whole.
static void sync_dir(const std::string& dir) {
    int fd =
        retry_interrupted([&] { return open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) return;
    retry_interrupted([&] { return fsync(fd); });
    close(fd);
}

int host_commit_temporary(HostTemporary& temp, int& lastErrno) {
    int failure = retry_interrupted([&] { return fsync(temp.fd); }) != 0 ? errno : 0;
    if (failure == 0) {
        // The lock stays with holdFd; on Linux an interrupted close has closed too.
        if (close(temp.fd) != 0 && errno != EINTR) failure = errno;
        temp.fd = -1;
    }
    // Held all along, the name can have changed only by a hand outside the program.
    if (failure == 0 && !names_file(temp.holdFd, temp.path)) {
        host_abandon_temporary(temp);
        return ERR_PATH_FILE_ACCESS;
    }
    if (failure == 0 &&
        retry_interrupted([&] { return rename(temp.path.c_str(), temp.target.c_str()); }) != 0)
        failure = errno;
    if (failure != 0) {
        host_abandon_temporary(temp);
        return failed_with(failure, lastErrno);
    }
    sync_dir(temp.dir);
    close(temp.holdFd);
    temp.holdFd = -1;
    return 0;
}

void host_abandon_temporary(HostTemporary& temp) {
    int held = temp.holdFd >= 0 ? temp.holdFd : temp.fd;
    if (held >= 0 && names_file(held, temp.path)) unlink(temp.path.c_str());
    if (temp.fd >= 0) close(temp.fd);
    if (temp.holdFd >= 0) close(temp.holdFd);
    temp.fd = -1;
    temp.holdFd = -1;
}
