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
#include "platform/terminal_files.h"
#include "platform/terminal_shared.h"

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

// Opens a plain file without waiting on what is not one, then lets the
// descriptor block again as a file's does.
static int open_plain_file(const std::string& path, int flags, int& fd) {
    fd = retry_interrupted([&] { return open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK); });
    if (fd < 0) {
        int failure = errno;
        host_keep_errno(failure);
        return failure == ENOENT ? missing_error(path) : dos_error_from_errno(failure);
    }
    struct stat status;
    int flagsNow = 0;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        (flagsNow = fcntl(fd, F_GETFL)) < 0 || fcntl(fd, F_SETFL, flagsNow & ~O_NONBLOCK) != 0) {
        close(fd);
        fd = -1;
        return ERR_PATH_FILE_ACCESS;
    }
    return 0;
}

int plat_read_host_file(std::string_view hostPath, std::string& bytes) {
    bytes.clear();
    host_keep_errno(0);
    int fd = -1;
    if (int error = open_plain_file(std::string(hostPath), O_RDONLY, fd)) return error;
    char buffer[65536];
    while (true) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int failure = errno;
            close(fd);
            bytes.clear();
            host_keep_errno(failure);
            return dos_error_from_errno(failure);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return 0;
}

// Writes all bytes to fd; the errno of a failure, else 0.
static int write_all(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int plat_replace_host_file(std::string_view hostPath, std::string_view bytes) {
    std::string path(hostPath);
    if (path.empty() || path.back() == '/') return ERR_BAD_FILE_NAME;
    host_keep_errno(0);
    HostTemporary temp;
    int lastErrno = 0;
    int error = host_start_temporary(path, temp, lastErrno);
    if (error == 0) {
        if (int failure = write_all(temp.fd, bytes)) {
            host_abandon_temporary(temp);
            lastErrno = failure;
            error = dos_error_from_errno(failure);
        } else {
            error = host_commit_temporary(temp, lastErrno);
        }
    }
    host_keep_errno(error == 0 ? 0 : lastErrno);
    return error;
}
