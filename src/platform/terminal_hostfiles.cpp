// Whole files by host path, for the script commands of the command line:
// reading a task file or a CSV, and replacing the task file an import writes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/platform.h"

// The directory part of a host path, "." for a bare name.
static std::string directory_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A missing file, or a missing directory on the way to it, as DOS tells them apart.
static int missing_error(const std::string& path) {
    struct stat status;
    std::string directory = directory_of(path);
    bool directoryThere = stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    return directoryThere ? ERR_FILE_NOT_FOUND : ERR_PATH_NOT_FOUND;
}

static int open_plain_file(const std::string& path, int flags, int& fd) {
    do {
        fd = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno == ENOENT ? missing_error(path) : dos_error_from_errno(errno);
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        fd = -1;
        return ERR_PATH_FILE_ACCESS;
    }
    return 0;
}

int plat_read_host_file(std::string_view hostPath, std::string& bytes) {
    bytes.clear();
    int fd = -1;
    if (int error = open_plain_file(std::string(hostPath), O_RDONLY, fd)) return error;
    char buffer[65536];
    while (true) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            int failure = errno;
            close(fd);
            bytes.clear();
            return dos_error_from_errno(failure);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return 0;
}

// Writes all bytes to fd, then syncs it; the errno of a failure, else 0.
static int write_all(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return fsync(fd) != 0 ? errno : 0;
}

int plat_replace_host_file(std::string_view hostPath, std::string_view bytes) {
    std::string path(hostPath);
    if (path.empty() || path.back() == '/') return ERR_BAD_FILE_NAME;
    mode_t mode = 0666;
    bool replacing = false;
    struct stat status;
    if (stat(path.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) return ERR_PATH_FILE_ACCESS;
        if (access(path.c_str(), W_OK) != 0) return ERR_PERMISSION_DENIED;
        mode = status.st_mode & 07777;
        replacing = true;
    } else if (errno != ENOENT) {
        return errno == ENOTDIR ? ERR_PATH_NOT_FOUND : dos_error_from_errno(errno);
    }

    std::string directory = directory_of(path);
    std::string temporary = directory + "/.korvel-XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) return errno == ENOENT ? ERR_PATH_NOT_FOUND : dos_error_from_errno(errno);
    // A new file gets the permissions the user's umask gives any new file.
    if (!replacing) {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    int failure = fchmod(fd, mode) != 0 ? errno : write_all(fd, bytes);
    if (close(fd) != 0 && failure == 0 && errno != EINTR) failure = errno;
    if (failure == 0 && rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
    if (failure != 0) {
        unlink(temporary.c_str());
        return dos_error_from_errno(failure);
    }
    // The rename itself survives a crash once the directory is synced.
    int dirFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return 0;
}
