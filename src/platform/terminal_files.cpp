// The terminal platform's file services: DOS names found among the host's
// files, a fixed table of open files, and reads and writes at a position.
// Every failure is turned into a DOS error number where it happens, and its
// errno is kept for diagnostics.
//
// Divided into: the open files, DOS names on the host, the file services.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace {

// The files open through the platform; a handle is an index into the table.
// Invariant: fd[i] is a host descriptor owned by the table exactly while used[i].
struct HostFiles {
    int fd[FILE_HANDLES];         // host descriptor of each handle
    bool used[FILE_HANDLES];      // the handle is open
    bool writable[FILE_HANDLES];  // opened READ_WRITE or CREATE
    int lastErrno;                // errno of the last failure, for diagnostics; 0 none yet
};

HostFiles hostFiles;

}  // namespace

// --- The open files ------------------------------------------------------------------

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

// --- DOS names on the host -------------------------------------------------------------
// Drive C: is the host's file tree: "C:\" and a leading "\" its root, a name
// with no drive, or "C:" and no leading "\", the host's current directory.
// Each part of a name matches a host name of any case, as DOS names do; a new
// file takes its name as typed. A: and B: are diskette drives with no disk.

static bool is_separator(char c) { return c == '\\' || c == '/'; }

// The name in directory `dir` equal to `part` but for case. An exact match
// wins; among others the lowest in byte order, so that the choice does not
// depend on the order the directory lists its names in. False when none.
static bool find_any_case(const std::string& dir, const std::string& part, std::string& found) {
    DIR* listing = opendir(dir.c_str());
    if (listing == nullptr) return false;
    bool any = false;
    while (const dirent* entry = readdir(listing)) {
        if (strcasecmp(entry->d_name, part.c_str()) != 0) continue;
        if (part == entry->d_name) {
            found = part;
            any = true;
            break;
        }
        if (!any || found.compare(entry->d_name) > 0) found = entry->d_name;
        any = true;
    }
    closedir(listing);
    return any;
}

static std::string join_path(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

// The host path of a DOS path. Returns 0, ERR_DISK_NOT_READY for A: and B:,
// ERR_PATH_NOT_FOUND for another drive or a directory on the way that does not
// exist, ERR_BAD_FILE_NAME for a name with an empty part.
static int host_path(std::string_view dosPath, std::string& path) {
    std::string_view rest = dosPath;
    if (rest.find('\0') != std::string_view::npos) return ERR_BAD_FILE_NAME;
    if (rest.size() >= 2 && rest[1] == ':') {
        int drive = std::toupper(static_cast<unsigned char>(rest[0]));
        if (drive == 'A' || drive == 'B') return ERR_DISK_NOT_READY;
        if (drive < 'A' || drive > 'Z') return ERR_BAD_FILE_NAME;
        if (drive != 'C') return ERR_PATH_NOT_FOUND;
        rest.remove_prefix(2);
    }
    std::string dir = ".";
    if (!rest.empty() && is_separator(rest[0])) {
        dir = "/";
        rest.remove_prefix(1);
    }
    while (true) {
        std::size_t end = 0;
        while (end < rest.size() && !is_separator(rest[end])) ++end;
        std::string part(rest.substr(0, end));
        if (part.empty()) return ERR_BAD_FILE_NAME;
        std::string found;
        bool exists = find_any_case(dir, part, found);
        if (end == rest.size()) {
            path = join_path(dir, exists ? found : part);
            return 0;
        }
        if (!exists) return ERR_PATH_NOT_FOUND;
        dir = join_path(dir, found);
        rest.remove_prefix(end + 1);
    }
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
    std::string path;
    int error = host_path(dosPath, path);
    if (error != 0) return error;
    int fd;
    do {
        fd = open(path.c_str(), open_flags(mode) | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return fail_errno(errno);
    // A directory opens for reading on the host; DOS refuses it as a file.
    struct stat status;
    int failure = fstat(fd, &status) != 0 ? errno : S_ISDIR(status.st_mode) ? EISDIR : 0;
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
    if (fstat(hostFiles.fd[handle], &status) != 0) return fail_errno(errno);
    length = static_cast<std::int64_t>(status.st_size);
    return 0;
}

int plat_close_file(int handle) {
    if (!is_open(handle)) return 0;
    hostFiles.used[handle] = false;
    // The descriptor is gone even when close reports a failure; on Linux an
    // interrupted close has closed it too, so only other failures count.
    if (close(hostFiles.fd[handle]) != 0 && errno != EINTR) return fail_errno(errno);
    return 0;
}

int plat_delete_file(std::string_view dosPath) {
    std::string path;
    int error = host_path(dosPath, path);
    if (error != 0) return error;
    if (unlink(path.c_str()) != 0) return fail_errno(errno);
    return 0;
}
