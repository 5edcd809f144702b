// What the terminal platform's file services share between their files:
// system calls repeated when a signal interrupts them, and the replacement
// of a host file through a temporary file (terminal_replace.cpp), used by
// the program's saves and by the command line's import alike.
#pragma once

#include <cerrno>
#include <string>

// Runs a system call again for as long as a signal interrupts it.
template <typename Call>
auto retry_interrupted(Call call) {
    auto result = call();
    while (result == -1 && errno == EINTR) result = call();
    return result;
}

// A temporary file being written in place of a host file. Invariant: while
// holdFd is open the temporary file is held (an flock of its open file) and
// named by path, unless someone outside the program removed it.
struct HostTemporary {
    int fd = -1;         // the descriptor written through; -1 once closed
    int holdFd = -1;     // a second descriptor of the same open file, keeping the lock
                         // until the file is renamed or removed; -1 when none
    std::string path;    // the temporary file's host path
    std::string target;  // the file it replaces, links followed
    std::string dir;     // the directory holding both
};

// Starts replacing the file at a host path (relative to the current
// directory, or absolute), under the rules of platform.h: links followed,
// the target checked, leftovers removed, the temporary file created, held and
// given the old file's permissions and owner. Returns 0 with temp ready for
// writing, or a DOS error (with nothing left behind); a host failure's errno
// goes to lastErrno.
int host_start_temporary(const std::string& targetPath, HostTemporary& temp, int& lastErrno);
// Syncs, closes, and renames the temporary file over the target, then syncs
// the directory. Returns 0, or a DOS error after removing the temporary file.
// Either way temp is finished.
int host_commit_temporary(HostTemporary& temp, int& lastErrno);
// Closes the temporary file and removes it while it is still the one named.
void host_abandon_temporary(HostTemporary& temp);
