// The terminal platform's printer devices. Where a job on LPT1: or LPT2: goes
// is read from the environment when it opens: a file (or device node) the
// exact bytes are appended to, a shell command fed the exact bytes, or the
// host's print spooler fed the job as UTF-8 text once it is complete. Every
// failure becomes a DOS error number where it happens, its errno kept for
// diagnostics; a reader that goes away never ends the program by SIGPIPE.
// A command or device that takes no bytes for PRINTER_TIMEOUT seconds, or a
// command still running that long after its input ended, fails the job with
// DEVICE TIMEOUT; such a command is ended with its whole process group.
//
// Divided into: the open jobs, writing, child processes, the spooler, the
// printer services.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/platform.h"
#include "platform/terminal_shared.h"

namespace {

constexpr int PRINTER_JOBS = 2;  // jobs open at once
constexpr char SHELL_PATH[] = "/bin/sh";
constexpr char DEFAULT_PATH[] = "/usr/bin:/bin";  // searched when PATH is not set
constexpr int CHILD_FAILED = 127;                 // a child that could not start the program
constexpr double PRINTER_TIMEOUT = 20;            // seconds a job may go without progress
constexpr int GRACE_STEPS = 50;                   // looks, GRACE_STEP_NS apart, whether a
constexpr long GRACE_STEP_NS = 20000000;          // command ended after SIGTERM: a second
constexpr double REFUSED_PAUSE = 0.05;            // seconds between looks that poll cannot do

enum class PrintRoute {
    FILE,     // the bytes are appended to a file as they are written
    COMMAND,  // the bytes are fed to a shell command as they are written
    SPOOLER,  // the bytes are kept, and fed to lp or lpr as text at the close
};

// Invariant: while used, fd is open for FILE, for COMMAND until the job
// timed out, and for SPOOLER while the spooler runs at the close; child is a
// process not yet waited for exactly while a command or spooler runs, and
// then leads a process group of the same number, noted in
// commandGroup[handle] for the signal handlers.
struct PrintJob {
    bool used = false;                    // the handle is open
    PrintRoute route = PrintRoute::FILE;  // where the bytes go
    int fd = -1;                          // the file, or the write end of the command's pipe
    pid_t child = 0;                      // the running command or spooler; 0 none
    int childEnd = -1;                    // polls readable once child ended; -1 none
    bool timedOut = false;                // failed with DEVICE TIMEOUT, its command ended
    std::string spooler;                  // SPOOLER: the path of lp or lpr, found at the open
    std::string bytes;                    // SPOOLER: everything written so far
};

struct HostPrinters {
    PrintJob job[PRINTER_JOBS];        // by handle
    double timeout = PRINTER_TIMEOUT;  // seconds; lowered only by tests
};

HostPrinters hostPrinters;

// The process group of each job's running command, 0 for none: read by the
// signal handlers of a dying program.
volatile sig_atomic_t commandGroup[PRINTER_JOBS];

}  // namespace

// --- The open jobs ---------------------------------------------------------------------------

// Records a host failure and gives the DOS number the caller decided on.
static int fail_as(int hostErrno, int dosError) {
    host_keep_errno(hostErrno);
    return dosError;
}

static int fail_errno(int hostErrno) { return fail_as(hostErrno, dos_error_from_errno(hostErrno)); }

static bool is_open(int handle) {
    return handle >= 0 && handle < PRINTER_JOBS && hostPrinters.job[handle].used;
}

// --- Writing ----------------------------------------------------------------------------------

// Seconds since an arbitrary start, for the time limits.
static double seconds_now() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Writes all the bytes to a descriptor that does not block, waiting while it
// takes none: 24 once it took nothing for the time limit. SIGPIPE is held
// back meanwhile and the one a vanished reader raises is taken back before
// it can be delivered, so that reader costs the job (57), never the program.
static int write_all(int fd, const char* bytes, std::size_t count) {
    sigset_t pipeSignal;
    sigset_t before;
    sigset_t pending;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    sigpending(&pending);
    bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    int failure = 0;
    double deadline = seconds_now() + hostPrinters.timeout;
    bool saidReady = false;  // the last wait said there is room
    while (count > 0 && failure == 0) {
        ssize_t wrote = write(fd, bytes, count);
        if (wrote > 0) {
            bytes += wrote;
            count -= static_cast<std::size_t>(wrote);
            deadline = seconds_now() + hostPrinters.timeout;
            saidReady = false;
        } else if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            double left = deadline - seconds_now();
            if (left <= 0) {
                failure = ETIMEDOUT;
            } else if (saidReady) {
                // A device that says it has room and takes nothing is given a
                // pause, so that this loop never spins.
                terminal_wait(-1, 0, std::min(left, REFUSED_PAUSE));
                saidReady = false;
            } else {
                saidReady = terminal_wait(fd, POLLOUT, left);
            }
        } else if (wrote == 0 || errno != EINTR) {
            failure = wrote == 0 ? EIO : errno;
        }
    }
    if (failure == EPIPE && !alreadyPending) {
        struct timespec noWait = {0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &noWait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (failure == EPIPE) return fail_as(EPIPE, ERR_DEVICE_IO);
    if (failure == ETIMEDOUT) return fail_as(ETIMEDOUT, ERR_DEVICE_TIMEOUT);
    return failure != 0 ? fail_errno(failure) : 0;
}

// --- Child processes ---------------------------------------------------------------------------

// The child's side of start_child; never returns. Only async-signal-safe
// calls here. The child leads a process group of its own, so that it can be
// ended with everything it started, and nothing else. The program's signal
// handlers must not run in the child, so every signal it catches goes back
// to the default before the mask opens; SIGPIPE too, so that the command
// stops as usual when its own reader goes.
[[noreturn]] static void run_child(int input, const char* path, char* const argv[]) {
    setpgid(0, 0);
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig) {
        struct sigaction now {};
        if (sigaction(sig, nullptr, &now) != 0) continue;
        bool ignored = !(now.sa_flags & SA_SIGINFO) && now.sa_handler == SIG_IGN;
        if (!ignored || sig == SIGPIPE) sigaction(sig, &defaults, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(quiet, STDOUT_FILENO) < 0 ||
        dup2(quiet, STDERR_FILENO) < 0)
        _exit(CHILD_FAILED);
    execv(path, argv);
    _exit(CHILD_FAILED);
}

// Starts the program at `path` for the job at `slot`, reading its standard
// input from a new pipe, with its output and errors going to /dev/null,
// where they cannot scribble over the screen. Sets the job's fd (the pipe's
// write end, not blocking), child and childEnd. Every job's descriptor is
// close-on-exec: a command holding another job's pipe open would keep that
// job's command waiting for the end of its input. The process group is set
// on both sides of the fork, so that it exists before anyone may end it.
static int start_child(int slot, const char* path, char* const argv[]) {
    PrintJob& job = hostPrinters.job[slot];
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return fail_errno(errno);
    if (fcntl(ends[1], F_SETFL, O_NONBLOCK) != 0) {
        int failure = errno;
        close(ends[0]);
        close(ends[1]);
        return fail_errno(failure);
    }
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    pid_t pid = fork();
    if (pid == 0) run_child(ends[0], path, argv);
    int forkErrno = errno;
    if (pid > 0) {
        setpgid(pid, pid);
        commandGroup[slot] = pid;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    close(ends[0]);
    if (pid < 0) {
        close(ends[1]);
        return fail_errno(forkErrno);
    }
    job.fd = ends[1];
    job.child = pid;
    // A descriptor of the process that shows its end to poll (Linux 5.3 and
    // later); where the call is missing or refused, the wait looks in steps.
    job.childEnd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    return 0;
}

// Whether the process has ended, without collecting it: while it is not
// collected its number, and so its process group's, cannot be reused. One
// that is no child any more (collected already) counts as ended.
static bool has_ended(pid_t pid) {
    siginfo_t info;
    info.si_pid = 0;
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return errno == ECHILD;
    return info.si_pid == pid;
}

// Collects the ended child; gives its wait status.
static int collect(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Ends the command of a job slot with its whole process group: SIGTERM, up
// to a second for the command to go, then SIGKILL for all that is left, and
// the command collected. Async-signal-safe; nothing when none runs.
static void end_group(int slot) {
    pid_t group = commandGroup[slot];
    if (group <= 0) return;
    kill(-group, SIGTERM);
    struct timespec step = {0, GRACE_STEP_NS};
    for (int i = 0; i < GRACE_STEPS && !has_ended(group); ++i) nanosleep(&step, nullptr);
    kill(-group, SIGKILL);
    commandGroup[slot] = 0;
    collect(group);
}

void printer_end_commands() {
    for (int slot = 0; slot < PRINTER_JOBS; ++slot) end_group(slot);
}

void printer_set_timeout_for_tests(double seconds) { hostPrinters.timeout = seconds; }

// Forgets the job's child, once it has been collected.
static void forget_child(PrintJob& job) {
    if (job.childEnd >= 0) close(job.childEnd);
    job.childEnd = -1;
    job.child = 0;
}

// A job that timed out: its command is ended with its group and the pipe
// closed. Gives 24.
static int time_out(int slot) {
    PrintJob& job = hostPrinters.job[slot];
    if (job.fd >= 0) close(job.fd);
    job.fd = -1;
    end_group(slot);
    forget_child(job);
    job.timedOut = true;
    return fail_as(ETIMEDOUT, ERR_DEVICE_TIMEOUT);
}

// Closes the child's input, so it sees the end of the job, and waits for it
// to end: 57 when it exited non-zero or died of a signal, 24 when it still
// runs after the time limit (it is ended then). Without a descriptor that
// shows the end, the wait looks again every REFUSED_PAUSE seconds.
static int end_child(int slot) {
    PrintJob& job = hostPrinters.job[slot];
    close(job.fd);
    job.fd = -1;
    double deadline = seconds_now() + hostPrinters.timeout;
    while (!has_ended(job.child)) {
        double left = deadline - seconds_now();
        if (left <= 0) return time_out(slot);
        terminal_wait(job.childEnd, POLLIN,
                      job.childEnd >= 0 ? left : std::min(left, REFUSED_PAUSE));
    }
    commandGroup[slot] = 0;
    int status = collect(job.child);
    forget_child(job);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : ERR_DEVICE_IO;
}

// --- The spooler -----------------------------------------------------------------------------

// Looks for an executable file of this name in the directories of PATH (an
// empty entry is the current directory, as for the shell).
static bool find_program(const char* name, std::string& path) {
    const char* search = std::getenv("PATH");
    std::string_view dirs = search != nullptr ? search : DEFAULT_PATH;
    while (true) {
        std::size_t colon = dirs.find(':');
        std::string_view dir = dirs.substr(0, colon);
        path.assign(dir.empty() ? std::string_view(".") : dir);
        path += '/';
        path += name;
        struct stat info;
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(path.c_str(), X_OK) == 0)
            return true;
        if (colon == std::string_view::npos) return false;
        dirs.remove_prefix(colon + 1);
    }
}

// The job as text a spooler prints well: code-page-437 characters as their
// UTF-8 glyphs, line ends as LF, and what a printer takes as commands left
// out: ESC with the one character of its command (two after "x"), CR, and
// the other control characters (14 is double width) but tab and form feed.
static std::string spooler_text(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c == 27) {
            i += i + 1 < bytes.size() && bytes[i + 1] == 'x' ? 2 : 1;
        } else if (c == '\t' || c == '\n' || c == '\f') {
            text += static_cast<char>(c);
        } else if (c >= 32 && c != 127) {
            text += cp437_to_utf8(c);
        }
    }
    return text;
}

// Hands the complete job to the spooler: 57 when it cannot take it all or
// exits non-zero, 24 when it stops taking it or does not end in time. A job
// with nothing to print is not sent, as lp refuses it.
static int spool(int slot) {
    PrintJob& job = hostPrinters.job[slot];
    std::string text = spooler_text(job.bytes);
    if (text.empty()) return 0;
    std::string name = job.spooler.substr(job.spooler.rfind('/') + 1);
    char* argv[] = {name.data(), nullptr};
    if (int error = start_child(slot, job.spooler.c_str(), argv)) return error;
    int written = write_all(job.fd, text.data(), text.size());
    if (written == ERR_DEVICE_TIMEOUT) return time_out(slot);
    int ended = end_child(slot);
    return written != 0 ? written : ended;
}

// --- The printer services --------------------------------------------------------------------

// Opening the file without waiting: a named pipe nobody reads is a printer
// that is not there (ENXIO, 68) instead of a program that hangs. The
// descriptor stays non-blocking, so that a pipe or device that stops taking
// bytes times out. With O_CREAT, ENOENT can only mean a directory on the way
// is missing.
static int open_file(PrintJob& job, const char* path) {
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) return errno == ENOENT ? fail_as(ENOENT, ERR_PATH_NOT_FOUND) : fail_errno(errno);
    job.route = PrintRoute::FILE;
    job.fd = fd;
    return 0;
}

static int open_command(int slot, const char* command) {
    char shell[] = "sh";
    char option[] = "-c";
    std::string text = command;
    char* argv[] = {shell, option, text.data(), nullptr};
    hostPrinters.job[slot].route = PrintRoute::COMMAND;
    return start_child(slot, SHELL_PATH, argv);
}

static int open_spooler(PrintJob& job) {
    if (!find_program("lp", job.spooler) && !find_program("lpr", job.spooler))
        return ERR_DEVICE_UNAVAILABLE;
    job.route = PrintRoute::SPOOLER;
    return 0;
}

// The screen is brought up to date first, so that what the program drew
// before the job stays visible while it runs (a spooler or command may take
// a while). An empty KORVEL_LPTn counts as not set.
int plat_open_printer(std::string_view device, int& handle) {
    handle = -1;
    plat_flush();
    int number = printer_device_number(device);
    if (number < 0) return ERR_DEVICE_UNAVAILABLE;
    int slot = 0;
    while (slot < PRINTER_JOBS && hostPrinters.job[slot].used) ++slot;
    if (slot == PRINTER_JOBS) return ERR_TOO_MANY_FILES;
    PrintJob& job = hostPrinters.job[slot];
    job = PrintJob{};
    const char* where = std::getenv(number == 0 ? "KORVEL_LPT1" : "KORVEL_LPT2");
    int error = 0;
    if (where != nullptr && where[0] == '|') {
        error = open_command(slot, where + 1);
    } else if (where != nullptr && where[0] != '\0') {
        error = open_file(job, where);
    } else {
        error = open_spooler(job);
    }
    if (error != 0) {
        job = PrintJob{};
        return error;
    }
    job.used = true;
    handle = slot;
    return 0;
}

// A job that timed out takes nothing more (24).
int plat_write_printer(int handle, const void* bytes, std::size_t count) {
    if (!is_open(handle)) return ERR_BAD_FILE_NUMBER;
    PrintJob& job = hostPrinters.job[handle];
    if (job.timedOut) return ERR_DEVICE_TIMEOUT;
    if (job.route == PrintRoute::SPOOLER) {
        job.bytes.append(static_cast<const char*>(bytes), count);
        return 0;
    }
    int error = write_all(job.fd, static_cast<const char*>(bytes), count);
    if (error == ERR_DEVICE_TIMEOUT && job.route == PrintRoute::COMMAND) return time_out(handle);
    if (error == ERR_DEVICE_TIMEOUT) job.timedOut = true;
    return error;
}

// The handle is free afterwards whatever the outcome; a job that timed out
// closes with 24 again. A close interrupted by a signal has closed the file
// all the same on this host.
int plat_close_printer(int handle) {
    if (!is_open(handle)) return 0;
    PrintJob& job = hostPrinters.job[handle];
    int error = 0;
    if (job.route == PrintRoute::FILE) {
        if (close(job.fd) != 0 && errno != EINTR) error = fail_errno(errno);
        if (job.timedOut) error = ERR_DEVICE_TIMEOUT;
    } else if (job.timedOut) {
        error = ERR_DEVICE_TIMEOUT;
    } else if (job.route == PrintRoute::COMMAND) {
        error = end_child(handle);
    } else {
        error = spool(handle);
    }
    job = PrintJob{};
    return error;
}
