// The terminal platform's file services: the host's file system seen as DOS
// drive C: (through the names, aliases and searches of dosfs.h), a fixed table
// of open files, and reads and writes at a position. Every failure is turned
// into a DOS error number where it happens, and its errno is kept for
// diagnostics.
//
// Divided into: the open files, the host's directories, the file services,
// replacing a file, directories and disks.
#include "platform/terminal_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dosfs.h"
#include "platform/platform.h"
#include "platform/terminal_shared.h"

namespace {

constexpr std::uint64_t MOST_DISK_FREE = 2147483647;

// The files open through the platform; a handle is an index into the table.
// Invariant: fd[i] is a host descriptor owned by the table exactly while
// used[i]; for a temporary file it is temporary[i].fd, and temporary[i] owns
// the rest of it.
struct HostFiles {
    int fd[FILE_HANDLES];                   // host descriptor of each handle
    bool used[FILE_HANDLES];                // the handle is open
    bool writable[FILE_HANDLES];            // opened READ_WRITE or CREATE
    bool isTemporary[FILE_HANDLES];         // a replacement's temporary file
    HostTemporary temporary[FILE_HANDLES];  // when isTemporary: the replacement
    int lastErrno;     // errno of the last failure, for plat_last_error_text; 0 none
    DosSearch search;  // the directory search under way
};

HostFiles hostFiles;

// The host's directories as the host of the DOS path walk. With details off
// only names and kinds are filled, which is all a walk needs.
struct DiskHost {
    bool details;  // fill size, time and the writable mark too
    int list(const std::string& hostDir, std::vector<HostEntry>& entries);
};

}  // namespace

// --- The open files ------------------------------------------------------------------

void host_keep_errno(int hostErrno) { hostFiles.lastErrno = hostErrno; }

std::string plat_last_error_text() {
    return hostFiles.lastErrno == 0 ? std::string()
                                    : std::string(std::strerror(hostFiles.lastErrno));
}

// Records a host failure and gives its DOS number.
static int fail_errno(int hostErrno) {
    hostFiles.lastErrno = hostErrno;
    return dos_error_from_errno(hostErrno);
}

static int free_handle() {
    for (int i = 0; i < FILE_HANDLES; ++i) {
        if (!hostFiles.used[i]) return i;
    }
    return -1;
}

static bool is_open(int handle) {
    return handle >= 0 && handle < FILE_HANDLES && hostFiles.used[handle];
}

// --- The host's directories -----------------------------------------------------------------

static DateTime local_time(time_t seconds) {
    struct tm local;
    if (localtime_r(&seconds, &local) == nullptr) return DateTime{1980, 1, 1, 0, 0, 0};
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

// Fills the kind (links followed; a dangling link is OTHER) and, with
// details, the size, time and writable mark of `name` relative to dirFd.
static void describe(int dirFd, const char* name, bool details, HostEntry& entry) {
    struct stat status;
    if (retry_interrupted([&] { return fstatat(dirFd, name, &status, 0); }) != 0) {
        entry.kind = HostKind::OTHER;
        if (details && fstatat(dirFd, name, &status, AT_SYMLINK_NOFOLLOW) == 0)
            entry.modified = local_time(status.st_mtime);
        return;
    }
    entry.kind = S_ISDIR(status.st_mode)   ? HostKind::DIRECTORY
                 : S_ISREG(status.st_mode) ? HostKind::REGULAR
                                           : HostKind::OTHER;
    if (!details) return;
    entry.size = entry.kind == HostKind::REGULAR ? static_cast<std::uint64_t>(status.st_size) : 0;
    entry.modified = local_time(status.st_mtime);
    // Asked of the host rather than read from the mode bits, so that the
    // user's groups, ACLs and a read-only mount all count.
    entry.writable = entry.kind != HostKind::REGULAR || faccessat(dirFd, name, W_OK, 0) == 0;
}

int DiskHost::list(const std::string& hostDir, std::vector<HostEntry>& entries) {
    entries.clear();
    DIR* listing = opendir(hostDir.c_str());
    if (listing == nullptr) return fail_errno(errno);
    int failure = 0;
    while (true) {
        errno = 0;
        const dirent* found = readdir(listing);
        if (found == nullptr) {
            failure = errno;
            break;
        }
        std::string name = found->d_name;
        if (name == "." || name == "..") continue;
        HostEntry entry{name, HostKind::OTHER, true, 0, DateTime{1980, 1, 1, 0, 0, 0}, ""};
        if (details || (found->d_type != DT_DIR && found->d_type != DT_REG)) {
            describe(dirfd(listing), found->d_name, details, entry);
        } else {
            entry.kind = found->d_type == DT_DIR ? HostKind::DIRECTORY : HostKind::REGULAR;
        }
        entries.push_back(std::move(entry));
    }
    closedir(listing);
    return failure != 0 ? fail_errno(failure) : 0;
}

// The host's current directory, C:'s current directory. A directory removed
// from under the program is a path not found.
static int current_host_dir(std::string& dir) {
    dir.assign(256, '\0');
    while (getcwd(dir.data(), dir.size()) == nullptr) {
        int failure = errno;
        if (failure != ERANGE) {
            dir.clear();
            hostFiles.lastErrno = failure;
            return failure == ENOENT ? ERR_PATH_NOT_FOUND : fail_errno(failure);
        }
        dir.assign(dir.size() * 2, '\0');
    }
    dir.resize(dir.find('\0'));
    return 0;
}

// Resolves a DOS path against the host's directories; see dos_resolve.
static int resolve(std::string_view dosPath, DosTarget& target) {
    std::string cwd;
    current_host_dir(cwd);  // without one, relative paths fail as not found
    DiskHost host{false};
    return dos_resolve(host, dosPath, cwd, target);
}

// Syncs a directory so that a name just changed in it survives a crash.
// File systems that cannot sync a directory say EINVAL; there is nothing more
// to do on them.
static int sync_dir(const std::string& hostDir) {
    int fd = open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fail_errno(errno);
    int failure = fsync(fd) != 0 ? errno : 0;
    close(fd);
    return failure != 0 && failure != EINVAL ? fail_errno(failure) : 0;
}

// --- The file services ---------------------------------------------------------------------

static int open_flags(FileMode mode) {
    switch (mode) {
        case FileMode::READ:
            return O_RDONLY;
        case FileMode::READ_WRITE:
            return O_RDWR | O_CREAT;
        case FileMode::CREATE:
            return O_RDWR | O_CREAT | O_TRUNC;
    }
    return O_RDONLY;
}

int plat_open_file(std::string_view dosPath, FileMode mode, int& handle) {
    handle = -1;
    int slot = free_handle();
    if (slot < 0) return ERR_TOO_MANY_FILES;
    DosTarget target;
    if (int error = resolve(dosPath, target)) return error;
    int fd;
    // Not blocking on the open keeps a pipe without a writer from hanging the
    // program; the descriptor blocks again once open.
    do {
        fd = open(target.hostPath.c_str(), open_flags(mode) | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return fail_errno(errno);
    // A directory opens for reading on the host; DOS refuses it as a file,
    // and a pipe, socket or device is no file of the program's either.
    struct stat status;
    int failure = 0;
    if (retry_interrupted([&] { return fstat(fd, &status); }) != 0) {
        failure = errno;
    } else if (S_ISDIR(status.st_mode)) {
        failure = EISDIR;
    }
    if (failure == 0 && !S_ISREG(status.st_mode)) {
        close(fd);
        return ERR_PATH_FILE_ACCESS;
    }
    int flags = failure == 0 ? fcntl(fd, F_GETFL) : 0;
    if (failure == 0 && (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0))
        failure = errno;
    if (failure != 0) {
        close(fd);
        return fail_errno(failure);
    }
    hostFiles.fd[slot] = fd;
    hostFiles.used[slot] = true;
    hostFiles.writable[slot] = mode != FileMode::READ;
    handle = slot;
    return 0;
}

int plat_read_file(int handle, std::int64_t offset, void* buffer, std::size_t count,
                   std::size_t& got) {
    got = 0;
    if (!is_open(handle)) return ERR_BAD_FILE_NUMBER;
    if (offset < 0) return ERR_BAD_RECORD_NUMBER;
    char* out = static_cast<char*>(buffer);
    while (got < count) {
        ssize_t n = pread(hostFiles.fd[handle], out + got, count - got,
                          static_cast<off_t>(offset) + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail_errno(errno);
        if (n == 0) break;  // the end of the file
        got += static_cast<std::size_t>(n);
    }
    return 0;
}

int plat_write_file(int handle, std::int64_t offset, const void* buffer, std::size_t count) {
    if (!is_open(handle)) return ERR_BAD_FILE_NUMBER;
    if (!hostFiles.writable[handle]) return ERR_BAD_FILE_MODE;
    if (offset < 0) return ERR_BAD_RECORD_NUMBER;
    const char* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = pwrite(hostFiles.fd[handle], in + done, count - done,
                           static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail_errno(errno);
        // Nothing written and no error: the file system has no room left.
        if (n == 0) return fail_errno(ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int plat_file_length(int handle, std::int64_t& length) {
    length = 0;
    if (!is_open(handle)) return ERR_BAD_FILE_NUMBER;
    struct stat status;
    if (retry_interrupted([&] { return fstat(hostFiles.fd[handle], &status); }) != 0)
        return fail_errno(errno);
    length = static_cast<std::int64_t>(status.st_size);
    return 0;
}

int plat_close_file(int handle) {
    if (!is_open(handle)) return 0;
    if (hostFiles.isTemporary[handle]) {
        plat_abandon_temporary(handle);
        return 0;
    }
    hostFiles.used[handle] = false;
    // The descriptor is gone even when close reports a failure; on Linux an
    // interrupted close has closed it too, so only other failures count.
    if (close(hostFiles.fd[handle]) != 0 && errno != EINTR) return fail_errno(errno);
    return 0;
}

int plat_sync_file(int handle) {
    if (!is_open(handle)) return ERR_BAD_FILE_NUMBER;
    if (retry_interrupted([&] { return fsync(hostFiles.fd[handle]); }) != 0)
        return fail_errno(errno);
    return 0;
}

// A file the user cannot write is read-only, and DOS does not delete a
// read-only file, though the host would let the directory decide.
int plat_delete_file(std::string_view dosPath) {
    DosTarget target;
    if (int error = resolve(dosPath, target)) return error;
    if (!target.found) return ERR_FILE_NOT_FOUND;
    if (target.entry.kind == HostKind::DIRECTORY) return ERR_PATH_FILE_ACCESS;
    const char* path = target.hostPath.c_str();
    if (target.entry.kind == HostKind::REGULAR &&
        retry_interrupted([&] { return access(path, W_OK); }) != 0)
        return fail_errno(errno);
    if (retry_interrupted([&] { return unlink(path); }) != 0) return fail_errno(errno);
    return 0;
}

int plat_rename_file(std::string_view fromDosPath, std::string_view toDosPath) {
    DosTarget from;
    DosTarget to;
    if (int error = resolve(fromDosPath, from)) return error;
    if (!from.found) return ERR_FILE_NOT_FOUND;
    if (int error = resolve(toDosPath, to)) return error;
    if (from.hostPath == to.hostPath) return 0;
    if (retry_interrupted([&] { return rename(from.hostPath.c_str(), to.hostPath.c_str()); }) !=
        0) {
        // C: may span several host file systems; between them it is another disk.
        if (errno == EXDEV) {
            hostFiles.lastErrno = EXDEV;
            return ERR_RENAME_ACROSS_DISKS;
        }
        return fail_errno(errno);
    }
    if (int error = sync_dir(to.hostDir)) return error;
    return from.hostDir == to.hostDir ? 0 : sync_dir(from.hostDir);
}

// --- Replacing a file ---------------------------------------------------------------------

int plat_create_temporary(std::string_view targetDosPath, int& handle) {
    handle = -1;
    int slot = free_handle();
    if (slot < 0) return ERR_TOO_MANY_FILES;
    DosTarget target;
    if (int error = resolve(targetDosPath, target)) return error;
    HostTemporary& temp = hostFiles.temporary[slot];
    if (int error = host_start_temporary(target.hostPath, temp, hostFiles.lastErrno)) return error;
    hostFiles.fd[slot] = temp.fd;
    hostFiles.used[slot] = true;
    hostFiles.writable[slot] = true;
    hostFiles.isTemporary[slot] = true;
    handle = slot;
    return 0;
}

static bool is_temporary(int handle) { return is_open(handle) && hostFiles.isTemporary[handle]; }

int plat_commit_temporary(int handle) {
    if (!is_temporary(handle)) return ERR_BAD_FILE_NUMBER;
    hostFiles.used[handle] = false;
    hostFiles.isTemporary[handle] = false;
    return host_commit_temporary(hostFiles.temporary[handle], hostFiles.lastErrno);
}

void plat_abandon_temporary(int handle) {
    if (!is_temporary(handle)) return;
    hostFiles.used[handle] = false;
    hostFiles.isTemporary[handle] = false;
    host_abandon_temporary(hostFiles.temporary[handle]);
}

// --- Directories and disks ---------------------------------------------------------------------

// "." and ".." of a subdirectory carry the times of the directory and its parent.
static HostEntry dot_entry(const char* name, const std::string& hostDir) {
    HostEntry entry{name, HostKind::DIRECTORY, true, 0, DateTime{1980, 1, 1, 0, 0, 0}, ""};
    struct stat status;
    if (stat(hostDir.c_str(), &status) == 0) entry.modified = local_time(status.st_mtime);
    return entry;
}

int plat_find_first(std::string_view pattern, std::uint16_t attributeMask, FindData& found) {
    hostFiles.search.active = false;
    std::string cwd;
    current_host_dir(cwd);
    DiskHost walker{false};
    DosPath path;
    std::string hostDir;
    if (int error = dos_resolve_dir(walker, pattern, cwd, path, hostDir)) return error;
    DiskHost reader{true};
    std::vector<HostEntry> entries;
    int error = reader.list(hostDir, entries);
    if (error == ERR_FILE_NOT_FOUND) return ERR_PATH_NOT_FOUND;
    if (error != 0) return error;
    if (hostDir != "/") {
        entries.push_back(dot_entry(".", hostDir));
        entries.push_back(dot_entry("..", host_parent(hostDir)));
    }
    dos_name_entries(entries);
    dos_search_start(hostFiles.search, std::move(entries),
                     path.parts.empty() ? "" : path.parts.back(), attributeMask);
    return dos_search_next(hostFiles.search, found);
}

int plat_find_next(FindData& found) { return dos_search_next(hostFiles.search, found); }

int plat_current_dir(int drive, std::string& directory) {
    if (int error = dos_drive_error(drive)) return error;
    std::string cwd;
    if (int error = current_host_dir(cwd)) return error;
    DiskHost host{false};
    dos_names_of_dir(host, cwd, directory);
    return 0;
}

int plat_home_dir(std::string& directory) {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') return ERR_PATH_NOT_FOUND;
    struct stat status;
    if (stat(home, &status) != 0 || !S_ISDIR(status.st_mode)) return ERR_PATH_NOT_FOUND;
    DiskHost host{false};
    std::string names;
    dos_names_of_dir(host, home, names);
    directory = "C:\\" + names;
    if (!names.empty()) directory += '\\';
    return 0;
}

// The room left where the program works: the file system of the current
// directory, as much of it as an unprivileged user may fill.
int plat_disk_free(int drive, std::uint32_t& bytes) {
    if (int error = dos_drive_error(drive)) return error;
    struct statvfs disk;
    if (retry_interrupted([&] { return statvfs(".", &disk); }) != 0) return fail_errno(errno);
    std::uint64_t blocks = disk.f_bavail;
    std::uint64_t blockSize = disk.f_frsize;
    bool capped = blockSize != 0 && blocks > MOST_DISK_FREE / blockSize;
    bytes = static_cast<std::uint32_t>(capped ? MOST_DISK_FREE : blocks * blockSize);
    return 0;
}

int plat_file_attributes(std::string_view dosPath, std::uint8_t& attribute) {
    DosTarget target;
    if (int error = resolve(dosPath, target)) return error;
    if (!target.found) return ERR_FILE_NOT_FOUND;
    HostEntry entry = target.entry;
    describe(AT_FDCWD, target.hostPath.c_str(), true, entry);
    attribute = dos_attributes(entry);
    return 0;
}

static FileStamp stamp_of(const struct stat& status) {
    return FileStamp{
        static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
        static_cast<std::int64_t>(status.st_size),
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

int plat_file_stamp(std::string_view dosPath, FileStamp& stamp) {
    DosTarget target;
    if (int error = resolve(dosPath, target)) return error;
    if (!target.found) return ERR_FILE_NOT_FOUND;
    struct stat status;
    if (retry_interrupted([&] { return stat(target.hostPath.c_str(), &status); }) != 0)
        return fail_errno(errno);
    stamp = stamp_of(status);
    return 0;
}

int plat_handle_stamp(int handle, FileStamp& stamp) {
    if (!is_open(handle)) return ERR_BAD_FILE_NUMBER;
    struct stat status;
    if (retry_interrupted([&] { return fstat(hostFiles.fd[handle], &status); }) != 0)
        return fail_errno(errno);
    stamp = stamp_of(status);
    return 0;
}

int plat_host_task_file(std::string_view hostPath, std::string& dosPath, bool& exists) {
    exists = false;
    std::string path(hostPath);
    if (path.empty() || path.back() == '/') return ERR_PATH_FILE_ACCESS;
    std::size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The directory as the walk knows it: absolute, without links or "..".
    char* real = realpath(dir.c_str(), nullptr);
    if (real == nullptr) {
        int failure = errno;
        return failure == ENOENT || failure == ENOTDIR ? ERR_PATH_NOT_FOUND : fail_errno(failure);
    }
    std::string hostDir = real;
    std::free(real);
    DiskHost host{false};
    std::string hostFile;
    if (int error = dos_path_of_host(host, hostDir, name, dosPath, hostFile, exists)) return error;
    if (!exists) return 0;
    // Read it as the open will, without waiting on it, to refuse it now.
    int fd = -1;
    do {
        fd = open(hostFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return fail_errno(errno);
    close(fd);
    return 0;
}
