// The terminal platform's printer devices on the real host: jobs appended to
// a file, fed to a shell command, or handed to a stand-in print spooler put
// first on PATH; commands and devices that stop taking bytes or never end;
// and the end request while the program waits, in a child process that runs
// the terminal platform on a pseudo-terminal. The test program itself never
// opens the terminal.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/platform.h"
#include "platform/terminal_shared.h"

namespace fs = std::filesystem;

// What a job's three steps returned.
struct JobResult {
    int open;
    int write;
    int close;
};

// Each test runs with a fresh directory of its own and gets the environment
// variables it changes back as they were.
class PrinterTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korvel-lpt-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(VARIABLES[i]);
            if (value != nullptr) saved[i] = value;
        }
        unsetenv("KORVEL_LPT1");
        unsetenv("KORVEL_LPT2");
    }
    void TearDown() override {
        for (int i = 0; i < 8; ++i) plat_close_printer(i);
        printer_set_timeout_for_tests(PRINTER_TIMEOUT);
        for (int i = 0; i < 3; ++i) {
            if (saved[i]) {
                setenv(VARIABLES[i], saved[i]->c_str(), 1);
            } else {
                unsetenv(VARIABLES[i]);
            }
        }
        fs::remove_all(dir);
    }

    static std::string content(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Puts an executable shell script at `path`.
    static void script(const fs::path& path, const std::string& body) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    }
    // A stand-in spooler named `name` in `where`, copying its input to `out`.
    static void spooler(const fs::path& where, const char* name, const fs::path& out) {
        script(where / name, "exec /bin/cat > '" + out.string() + "'");
    }
    // Prints one job, written in pieces of `piece` bytes.
    static JobResult print(std::string_view device, std::string_view bytes,
                           std::size_t piece = 4096) {
        JobResult result = {0, 0, 0};
        int handle = -1;
        result.open = plat_open_printer(device, handle);
        if (result.open != 0) return result;
        for (std::size_t at = 0; at < bytes.size() && result.write == 0; at += piece) {
            std::string_view part = bytes.substr(at, piece);
            result.write = plat_write_printer(handle, part.data(), part.size());
        }
        result.close = plat_close_printer(handle);
        return result;
    }
    static bool sigpipe_pending_or_blocked() {
        sigset_t pending;
        sigset_t blocked;
        sigpending(&pending);
        sigprocmask(SIG_BLOCK, nullptr, &blocked);
        return sigismember(&pending, SIGPIPE) == 1 || sigismember(&blocked, SIGPIPE) == 1;
    }

    static constexpr double PRINTER_TIMEOUT = 20;  // the time limit the program runs with
    static constexpr const char* VARIABLES[3] = {"KORVEL_LPT1", "KORVEL_LPT2", "PATH"};
    std::optional<std::string> saved[3];
    fs::path dir;
};

// A job with every kind of byte a printer is sent (ESC sequences, character
// 14, code-page-437 characters, CR LF, NUL).
static std::string printer_bytes() {
    const char raw[] =
        "\x1bG\r\nTask: A\xCD\xCD\r\n\x0e"
        "WIDE\0\xB3\xDB\r\n\x1bx1\x1bH";
    return std::string(raw, sizeof raw - 1);
}

// --- A file ----------------------------------------------------------------------------------

// KORVEL_LPTn naming a file: created with mode 0666 less the umask, it gets
// the exact bytes of every job appended; each device has its own variable.
TEST_F(PrinterTerminal, FileGetsTheExactBytesJobAfterJob) {
    fs::path one = dir / "lpt1.prn";
    fs::path two = dir / "lpt2.prn";
    setenv("KORVEL_LPT1", one.c_str(), 1);
    setenv("KORVEL_LPT2", two.c_str(), 1);
    std::string job = printer_bytes();

    JobResult first = print("LPT1:", job, 5);
    EXPECT_EQ(first.open, 0);
    EXPECT_EQ(first.write, 0);
    EXPECT_EQ(first.close, 0);
    EXPECT_EQ(content(one), job);
    mode_t mask = umask(0);
    umask(mask);
    struct stat info;
    ASSERT_EQ(stat(one.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);

    EXPECT_EQ(print("lpt1", "SECOND\r\n").close, 0);
    EXPECT_EQ(content(one), job + "SECOND\r\n");
    EXPECT_EQ(print("Lpt2", "OTHER\r\n").close, 0);
    EXPECT_EQ(content(two), "OTHER\r\n");
    EXPECT_EQ(content(one), job + "SECOND\r\n");
}

// A file that cannot be opened is a printer error at the open, mapped from
// the host's failure; the job never goes to the spooler instead.
TEST_F(PrinterTerminal, UnwritableFileIsAnErrorNotAFallback) {
    fs::create_directories(dir / "adir");
    std::ofstream(dir / "plain") << "not a directory";
    const struct {
        std::string path;
        int error;       // the DOS error expected
        int alsoAccept;  // another number of the same meaning
    } cases[] = {
        {(dir / "missing" / "out.prn").string(), ERR_PATH_NOT_FOUND, ERR_FILE_NOT_FOUND},
        {(dir / "adir").string(), ERR_PATH_FILE_ACCESS, ERR_PERMISSION_DENIED},
        {(dir / "plain" / "out.prn").string(), ERR_PATH_NOT_FOUND, ERR_FILE_NOT_FOUND},
    };
    spooler(dir / "bin", "lp", dir / "spooled");
    setenv("PATH", (dir / "bin").c_str(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        setenv("KORVEL_LPT1", c.path.c_str(), 1);
        int handle = 5;
        int error = plat_open_printer("LPT1:", handle);
        EXPECT_TRUE(error == c.error || error == c.alsoAccept) << "error " << error;
        EXPECT_EQ(handle, -1);
        EXPECT_FALSE(fs::exists(dir / "spooled"));
    }
}

// --- A command -------------------------------------------------------------------------------

// KORVEL_LPTn starting with "|": the rest runs under /bin/sh for each job and
// reads the exact bytes; what it writes to its output and errors never
// reaches the program's own.
TEST_F(PrinterTerminal, CommandGetsTheExactBytes) {
    fs::path out = dir / "piped";
    fs::path noise = dir / "noise";
    std::string command = "|cat >> '" + out.string() + "'; echo out; echo err >&2";
    setenv("KORVEL_LPT2", command.c_str(), 1);
    std::string job = printer_bytes();

    std::fflush(stdout);
    std::fflush(stderr);
    int keptOut = dup(STDOUT_FILENO);
    int keptErr = dup(STDERR_FILENO);
    int capture = open(noise.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(capture, 0);
    dup2(capture, STDOUT_FILENO);
    dup2(capture, STDERR_FILENO);
    JobResult first = print("LPT2:", job, 3);
    JobResult second = print("LPT2", "AGAIN\r\n");
    dup2(keptOut, STDOUT_FILENO);
    dup2(keptErr, STDERR_FILENO);
    close(keptOut);
    close(keptErr);
    close(capture);

    EXPECT_EQ(first.open, 0);
    EXPECT_EQ(first.write, 0);
    EXPECT_EQ(first.close, 0);
    EXPECT_EQ(second.close, 0);
    EXPECT_EQ(content(out), job + "AGAIN\r\n");
    EXPECT_EQ(content(noise), "");
}

// A command that fails, dies, or stops reading is a printer error (57) at the
// write or the close; the program survives without SIGPIPE, and SIGPIPE is
// neither left pending nor left blocked.
TEST_F(PrinterTerminal, FailingCommandIsAnErrorTheProgramSurvives) {
    const int EITHER = -1;  // 0 or 57: the command may or may not be gone yet
    const struct {
        const char* command;
        std::size_t size;  // bytes in the job
        int write;
        int close;
    } cases[] = {
        {"|exit 3", 10, EITHER, ERR_DEVICE_IO},
        {"|head -c 1 >/dev/null", 1 << 20, ERR_DEVICE_IO, 0},
        {"|exit 0", 1 << 20, ERR_DEVICE_IO, 0},
        {"|kill -KILL $$", 10, EITHER, ERR_DEVICE_IO},
        {"|cat >/dev/null; exit 1", 1 << 20, 0, ERR_DEVICE_IO},
        {"|/no/such/program", 10, EITHER, ERR_DEVICE_IO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        setenv("KORVEL_LPT1", c.command, 1);
        JobResult result = print("LPT1:", std::string(c.size, 'x'));
        EXPECT_EQ(result.open, 0);
        if (c.write == EITHER) {
            EXPECT_TRUE(result.write == 0 || result.write == ERR_DEVICE_IO) << result.write;
        } else {
            EXPECT_EQ(result.write, c.write);
        }
        EXPECT_EQ(result.close, c.close);
        EXPECT_FALSE(sigpipe_pending_or_blocked());
    }
}

// --- The spooler -----------------------------------------------------------------------------

// Without KORVEL_LPTn the job goes to lp as UTF-8 text: code-page-437
// characters as their glyphs, CR LF as LF, and the printer's control codes
// left out (ESC and its command, two characters after "x", one otherwise;
// character 14; other control characters but tab and form feed), even when a
// sequence is split across writes.
TEST_F(PrinterTerminal, SpoolerGetsTextWithoutControlCodes) {
    fs::path out = dir / "spooled";
    spooler(dir / "bin", "lp", out);
    setenv("PATH", (dir / "bin").c_str(), 1);
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {
        {"\x1bG"
         "Task: A\xCD\xCD\r\n\x0e"
         "WIDE\r\n\x1bH",
         "Task: A══\nWIDE\n"},
        {"\x1bx1"
         "NLQ\r\n\x1bx0",
         "NLQ\n"},
        {"\xC9\xC4\xBB\xB3\xDB\x82\x9C\xE1\r\n", "╔─╗│█é£ß\n"},
        {"A\tB\fC\rD\nE\r\n", "A\tB\fCD\nE\n"},
        {std::string("\x07\x0f\x12X\0\x14\x7f\r\n", 9), "X\n"},
        {"LAST\x1b", "LAST"},
        {"LAST\x1bx", "LAST"},
        {"\x1b"
         "ABC",
         "BC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "expected \"" << c.text << "\"");
        fs::remove(out);
        JobResult result = print("LPT1:", c.bytes, 1);
        EXPECT_EQ(result.open, 0);
        EXPECT_EQ(result.write, 0);
        EXPECT_EQ(result.close, 0);
        EXPECT_EQ(content(out), c.text);
    }
}

// An empty KORVEL_LPTn counts as not set; a job that leaves nothing to print
// is not sent to the spooler at all.
TEST_F(PrinterTerminal, EmptyJobIsNotSpooled) {
    fs::path out = dir / "spooled";
    spooler(dir / "bin", "lp", out);
    setenv("PATH", (dir / "bin").c_str(), 1);
    setenv("KORVEL_LPT1", "", 1);
    JobResult empty = print("LPT1:", "");
    EXPECT_EQ(empty.open, 0);
    EXPECT_EQ(empty.close, 0);
    JobResult codes = print("LPT1:", "\x1bG\x0e\r\x1bH");
    EXPECT_EQ(codes.close, 0);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(print("LPT1:", "X").close, 0);
    EXPECT_EQ(content(out), "X");
}

// lp anywhere on PATH is chosen over lpr; lpr serves where there is no lp.
TEST_F(PrinterTerminal, LprServesWhereThereIsNoLp) {
    spooler(dir / "first", "lpr", dir / "by-lpr");
    spooler(dir / "second", "lp", dir / "by-lp");
    setenv("PATH", ((dir / "first").string() + ":" + (dir / "second").string()).c_str(), 1);
    EXPECT_EQ(print("LPT2:", "ONE").close, 0);
    EXPECT_EQ(content(dir / "by-lp"), "ONE");
    EXPECT_FALSE(fs::exists(dir / "by-lpr"));

    setenv("PATH", (dir / "first").c_str(), 1);
    EXPECT_EQ(print("LPT2:", "TWO").close, 0);
    EXPECT_EQ(content(dir / "by-lpr"), "TWO");
}

// Where PATH holds neither lp nor lpr as an executable file, the device is
// unavailable (68) at the open.
TEST_F(PrinterTerminal, NoSpoolerIsDeviceUnavailable) {
    fs::create_directories(dir / "bin" / "lp");
    std::ofstream(dir / "bin" / "lpr") << "#!/bin/sh\n";
    fs::permissions(dir / "bin" / "lpr", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(dir / "empty");
    const fs::path paths[] = {dir / "empty", dir / "bin"};
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.string());
        setenv("PATH", path.c_str(), 1);
        int handle = 5;
        EXPECT_EQ(plat_open_printer("LPT1:", handle), ERR_DEVICE_UNAVAILABLE);
        EXPECT_EQ(handle, -1);
    }
}

// A spooler that fails or does not take the whole job is a printer error (57).
TEST_F(PrinterTerminal, FailingSpoolerIsAnError) {
    const struct {
        const char* body;
        std::size_t size;
    } cases[] = {
        {"cat >/dev/null; exit 2", 10},
        {"exit 0", 1 << 20},
        {"kill -KILL $$", 1 << 20},
    };
    setenv("PATH", (dir / "bin").c_str(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        script(dir / "bin" / "lp", c.body);
        JobResult result = print("LPT1:", std::string(c.size, 'x'));
        EXPECT_EQ(result.open, 0);
        EXPECT_EQ(result.close, ERR_DEVICE_IO);
        EXPECT_FALSE(sigpipe_pending_or_blocked());
    }
}

// --- The jobs --------------------------------------------------------------------------------

// Only LPT1: and LPT2: open (68 for others, whatever the environment holds);
// open jobs are handles of a small fixed table (67 when full); a handle that
// is not open writes nothing (52) and closes as nothing.
TEST_F(PrinterTerminal, DevicesAndHandles) {
    fs::path out = dir / "out.prn";
    setenv("KORVEL_LPT1", out.c_str(), 1);
    setenv("KORVEL_LPT2", out.c_str(), 1);
    const char* refused[] = {"LPT3:", "PRN", "LPT1::", "", "COM1:"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        int handle = 5;
        EXPECT_EQ(plat_open_printer(name, handle), ERR_DEVICE_UNAVAILABLE);
        EXPECT_EQ(handle, -1);
    }

    int first = -1;
    int second = -1;
    int third = -1;
    ASSERT_EQ(plat_open_printer("lpt1:", first), 0);
    ASSERT_EQ(plat_open_printer("LPT2", second), 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(plat_open_printer("LPT1:", third), ERR_TOO_MANY_FILES);
    EXPECT_EQ(third, -1);
    EXPECT_EQ(plat_write_printer(first, "A", 1), 0);
    EXPECT_EQ(plat_write_printer(second, "B", 1), 0);
    EXPECT_EQ(plat_close_printer(first), 0);
    EXPECT_EQ(plat_close_printer(first), 0);
    EXPECT_EQ(plat_write_printer(first, "C", 1), ERR_BAD_FILE_NUMBER);
    EXPECT_EQ(plat_write_printer(-1, "C", 1), ERR_BAD_FILE_NUMBER);
    EXPECT_EQ(plat_close_printer(-1), 0);
    EXPECT_EQ(plat_close_printer(second), 0);
    EXPECT_EQ(content(out), "AB");
}

// --- Time limits -----------------------------------------------------------------------------

// Whether any process of the process group still runs. One that has ended
// but is not yet collected by whoever adopted it (a zombie) does nothing
// more, so it counts as gone.
static bool group_running_now(pid_t group) {
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return false;
    bool running = false;
    while (dirent* entry = readdir(proc)) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9' || !std::getline(stat, line)) continue;
        std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(line.substr(close + 2));
        char state = 0;
        long parent = 0;
        long pgrp = 0;
        fields >> state >> parent >> pgrp;
        if (pgrp == group && state != 'Z' && state != 'X') running = true;
    }
    closedir(proc);
    return running;
}

// Whether the group still runs two seconds on: a process killed goes a
// moment after the signal, and only the command itself is waited for.
static bool group_running(pid_t group) {
    for (int i = 0; i < 100 && group_running_now(group); ++i) usleep(20000);
    return group_running_now(group);
}

// The number a command wrote to a file with `echo $$`: the process id of its
// shell, which leads its process group. 0 when none came within 10 seconds.
static pid_t group_written(const fs::path& path) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        std::ifstream in(path);
        long number = 0;
        if (in >> number && number > 0) return static_cast<pid_t>(number);
        usleep(10000);
    }
    return 0;
}

static double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A command or device that takes no bytes for the time limit, or a command
// still running that long after its input ended, fails the job with DEVICE
// TIMEOUT (24); the command's whole process group is gone afterwards, even
// the processes it started and those that ignore SIGTERM. Each writes its
// shell's process id, its group, to the file named by $G first.
TEST_F(PrinterTerminal, StuckCommandOrDeviceTimesOut) {
    enum class Route { COMMAND, SPOOLER, FIFO };
    const struct {
        const char* what;
        Route route;
        const char* body;  // the command, or the stand-in lp's script
        std::size_t size;  // bytes in the job
        int write;
        int close;
    } cases[] = {
        {"never reads", Route::COMMAND, "echo $$ >\"$G\"; sleep 1000", 1 << 20, ERR_DEVICE_TIMEOUT,
         ERR_DEVICE_TIMEOUT},
        {"never exits", Route::COMMAND, "echo $$ >\"$G\"; exec sleep 1000", 10, 0,
         ERR_DEVICE_TIMEOUT},
        {"child keeps running", Route::COMMAND,
         "echo $$ >\"$G\"; sleep 1000 & cat >/dev/null; wait", 10, 0, ERR_DEVICE_TIMEOUT},
        {"ignores SIGTERM", Route::COMMAND,
         "trap '' TERM; echo $$ >\"$G\"; cat >/dev/null; sleep 1000 & sleep 1000", 10, 0,
         ERR_DEVICE_TIMEOUT},
        {"spooler never reads", Route::SPOOLER, "echo $$ >\"$G\"; exec sleep 1000", 1 << 20, 0,
         ERR_DEVICE_TIMEOUT},
        {"spooler never exits", Route::SPOOLER, "echo $$ >\"$G\"; cat >/dev/null; exec sleep 1000",
         10, 0, ERR_DEVICE_TIMEOUT},
        {"pipe never read", Route::FIFO, "", 1 << 20, ERR_DEVICE_TIMEOUT, ERR_DEVICE_TIMEOUT},
    };
    printer_set_timeout_for_tests(0.3);
    setenv("G", (dir / "G").c_str(), 1);
    fs::path fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // there, never reading
    ASSERT_GE(reader, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "G");
        unsetenv("KORVEL_LPT1");
        if (c.route == Route::COMMAND)
            setenv("KORVEL_LPT1", ("|" + std::string(c.body)).c_str(), 1);
        if (c.route == Route::FIFO) setenv("KORVEL_LPT1", fifo.c_str(), 1);
        if (c.route == Route::SPOOLER) {
            script(dir / "bin" / "lp", c.body);
            setenv("PATH", ((dir / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
        }
        auto start = std::chrono::steady_clock::now();
        JobResult result = print("LPT1:", std::string(c.size, 'x'), 1 << 20);
        EXPECT_LT(seconds_since(start), 10.0);
        EXPECT_EQ(result.open, 0);
        EXPECT_EQ(result.write, c.write);
        EXPECT_EQ(result.close, c.close);
        EXPECT_FALSE(sigpipe_pending_or_blocked());
        if (c.route == Route::FIFO) continue;
        pid_t group = group_written(dir / "G");
        ASSERT_GT(group, 0);
        EXPECT_FALSE(group_running(group)) << "group " << group;
        EXPECT_NE(group, getpgrp());
    }
    close(reader);
    unsetenv("G");
}

// The time limit counts from the last byte taken: a command that reads
// slowly but steadily prints the whole job, however long that takes.
TEST_F(PrinterTerminal, SlowButSteadyCommandIsNotTimedOut) {
    fs::path out = dir / "count";
    std::string command =
        "|n=0; while c=$(head -c 65536 | wc -c); [ \"$c\" -gt 0 ]; do n=$((n + c)); sleep 0.05; "
        "done; echo $n > '" +
        out.string() + "'";
    setenv("KORVEL_LPT1", command.c_str(), 1);
    printer_set_timeout_for_tests(0.5);
    auto start = std::chrono::steady_clock::now();
    JobResult result = print("LPT1:", std::string(1 << 20, 'x'), 1 << 20);
    EXPECT_GT(seconds_since(start), 0.5);  // the job outlasted the limit
    EXPECT_EQ(result.write, 0);
    EXPECT_EQ(result.close, 0);
    EXPECT_EQ(content(out), std::to_string(1 << 20) + "\n");
}

// --- Ended from outside while waiting ----------------------------------------------------------

// A child process running on a pseudo-terminal of its own, as the program
// runs in a terminal: the terminal is its controlling terminal, standard
// input and output. The test holds the other side.
struct PtyChild {
    pid_t pid = -1;
    int master = -1;  // the terminal's other side
    int ready = -1;   // readable once the child wrote a byte to its end
};

// Starts `body` in the child; its result is the child's exit status. The
// child's end of the ready pipe is handed to body.
template <typename Body>
static PtyChild start_on_pty(Body body) {
    PtyChild pty;
    pty.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty.master < 0 || grantpt(pty.master) != 0 || unlockpt(pty.master) != 0) return pty;
    std::string slave = ptsname(pty.master);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return pty;
    std::fflush(nullptr);
    pty.pid = fork();
    if (pty.pid == 0) {
        close(pty.master);
        close(ends[0]);
        setsid();
        int fd = open(slave.c_str(), O_RDWR);  // a session leader's first terminal is its own
        if (fd < 0 || dup2(fd, STDIN_FILENO) < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(90);
        setenv("TERM", "xterm", 1);
        _exit(body(ends[1]));
    }
    close(ends[1]);
    pty.ready = ends[0];
    return pty;
}

// Reads what the child sent to the terminal, so that it never blocks on a
// full one, for up to `seconds` or until `until` is true.
template <typename Until>
static bool serve_pty(const PtyChild& pty, double seconds, Until until) {
    auto start = std::chrono::steady_clock::now();
    while (!until()) {
        if (seconds_since(start) > seconds) return false;
        struct pollfd fds[1] = {{pty.master, POLLIN, 0}};
        if (poll(fds, 1, 20) > 0 && (fds[0].revents & POLLIN)) {
            char sink[4096];
            if (read(pty.master, sink, sizeof sink) < 0) usleep(20000);
        }
    }
    return true;
}

static bool byte_ready(int fd) {
    struct pollfd fds[1] = {{fd, POLLIN, 0}};
    return poll(fds, 1, 0) > 0;
}

// Waits up to `seconds` for the child to end; its wait status, or -1.
static int child_status(const PtyChild& pty, double seconds) {
    int status = -1;
    bool ended = serve_pty(pty, seconds, [&] { return waitpid(pty.pid, &status, WNOHANG) > 0; });
    if (!ended) {
        kill(pty.pid, SIGKILL);
        waitpid(pty.pid, &status, 0);
        return -1;
    }
    return status;
}

// The rescue routine of the child: a rescue leaves a file behind.
static bool mark_rescued(void* path, RescueAsk ask) {
    if (ask == RescueAsk::RESCUE) std::ofstream(static_cast<const char*>(path)) << "RESCUED";
    return false;
}

// A hang-up or terminate signal, or the terminal gone, ends the program
// within about a second wherever it waits: for a print command to take its
// bytes or to end, for a named pipe to take its bytes, in a sleep. The
// rescue runs first, the print command's whole process group is gone, and
// the program dies of the signal. An interrupt ends it and the command too.
TEST_F(PrinterTerminal, EndRequestEndsEveryWait) {
    enum class Wait { PRINT_WRITE, PRINT_CLOSE, PIPE_WRITE, SLEEP };
    const struct {
        const char* what;
        Wait wait;
        int signal;  // sent to the child; 0 closes the terminal instead
        int dies;    // the signal the child dies of
        bool rescued;
    } cases[] = {
        {"terminate while a command takes no bytes", Wait::PRINT_WRITE, SIGTERM, SIGTERM, true},
        {"hang-up while a command does not end", Wait::PRINT_CLOSE, SIGHUP, SIGHUP, true},
        {"terminate while a command does not end", Wait::PRINT_CLOSE, SIGTERM, SIGTERM, true},
        {"terminal gone while a command does not end", Wait::PRINT_CLOSE, 0, SIGHUP, true},
        {"interrupt while a command does not end", Wait::PRINT_CLOSE, SIGINT, SIGINT, false},
        {"terminate while a pipe takes no bytes", Wait::PIPE_WRITE, SIGTERM, SIGTERM, true},
        {"terminate in a sleep", Wait::SLEEP, SIGTERM, SIGTERM, true},
    };
    fs::path fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // there, never reading
    ASSERT_GE(reader, 0);
    std::string marker = (dir / "rescued").string();
    fs::path groupFile = dir / "G";
    std::string command = "|echo $$ >'" + groupFile.string() + "'; exec sleep 1000";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(marker);
        fs::remove(groupFile);
        setenv("KORVEL_LPT1", c.wait == Wait::PIPE_WRITE ? fifo.c_str() : command.c_str(), 1);
        PtyChild pty = start_on_pty([&](int ready) {
            if (plat_open() != 0) return 91;
            plat_set_rescue(mark_rescued, marker.data());
            std::string job(c.wait == Wait::PRINT_CLOSE ? 10 : 1 << 20, 'x');
            int handle = -1;
            if (c.wait != Wait::SLEEP && plat_open_printer("LPT1:", handle) != 0) return 92;
            if (write(ready, "R", 1) != 1) return 93;
            if (c.wait == Wait::SLEEP) {
                plat_sleep(1000);
            } else {
                plat_write_printer(handle, job.data(), job.size());
                plat_close_printer(handle);
            }
            return 94;  // the wait ended without ending the program
        });
        ASSERT_GT(pty.pid, 0);
        ASSERT_TRUE(serve_pty(pty, 10, [&] { return byte_ready(pty.ready); }));
        pid_t group = 0;
        if (c.wait == Wait::PRINT_WRITE || c.wait == Wait::PRINT_CLOSE) {
            group = group_written(groupFile);
            ASSERT_GT(group, 0);
        }
        serve_pty(pty, 0.2, [] { return false; });  // well into the wait
        auto start = std::chrono::steady_clock::now();
        if (c.signal != 0) {
            kill(pty.pid, c.signal);
        } else {
            close(pty.master);
            pty.master = -1;
        }
        int status = child_status(pty, 10);
        double took = seconds_since(start);
        EXPECT_LT(took, 5.0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.dies)
            << "wait status " << status << " after " << took << " s";
        EXPECT_EQ(fs::exists(marker), c.rescued);
        if (group > 0) {
            EXPECT_FALSE(group_running(group)) << "group " << group;
        }
        if (pty.master >= 0) close(pty.master);
        close(pty.ready);
    }
    close(reader);
}

// --- The terminal's modes ----------------------------------------------------------------------

// Keys typed before the program takes over the terminal are kept for it:
// entering raw mode discards no input.
TEST_F(PrinterTerminal, KeyTypedBeforeRawModeIsRead) {
    int go[2];
    ASSERT_EQ(pipe2(go, O_CLOEXEC), 0);
    PtyChild pty = start_on_pty([&](int ready) {
        char byte = 0;
        if (write(ready, "R", 1) != 1 || read(go[0], &byte, 1) != 1) return 91;
        if (plat_open() != 0) return 92;
        KeyCode key = NO_KEY;
        double until = plat_monotonic() + 2;
        while (key.len == 0 && plat_monotonic() < until) key = plat_read_key();
        plat_close();
        return same_key(key, plain_key('k')) ? 0 : 93;
    });
    ASSERT_GT(pty.pid, 0);
    close(go[0]);
    ASSERT_TRUE(serve_pty(pty, 10, [&] { return byte_ready(pty.ready); }));
    ASSERT_EQ(write(pty.master, "k", 1), 1);
    // The terminal echoes the key once it holds it for the reader.
    std::string echoed;
    auto echo_seen = [&] {
        char bytes[256];
        struct pollfd fds[1] = {{pty.master, POLLIN, 0}};
        if (poll(fds, 1, 20) > 0) {
            ssize_t n = read(pty.master, bytes, sizeof bytes);
            if (n > 0) echoed.append(bytes, static_cast<std::size_t>(n));
        }
        return echoed.find('k') != std::string::npos;
    };
    ASSERT_TRUE(serve_pty(pty, 10, echo_seen));
    ASSERT_EQ(write(go[1], "G", 1), 1);
    int status = child_status(pty, 10);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    close(go[1]);
    close(pty.master);
    close(pty.ready);
}

// Sets the child's terminal to cols x rows; the kernel tells it with SIGWINCH.
static bool set_terminal_size(int cols, int rows) {
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    return ioctl(STDIN_FILENO, TIOCSWINSZ, &size) == 0;
}

// A key typed during a wait (a sleep, a printer) stays for the key read on a
// terminal large enough; while the terminal is too small it is dropped then
// and there, and does not reach the program once the terminal has grown.
TEST_F(PrinterTerminal, KeysTypedInAWaitOnATerminalTooSmallAreDropped) {
    for (int rows : {25, 24}) {
        SCOPED_TRACE(rows);
        PtyChild pty = start_on_pty([&](int ready) {
            if (!set_terminal_size(80, rows) || plat_open() != 0) return 91;
            plat_flush();
            if (write(ready, "R", 1) != 1) return 92;
            plat_sleep(1.0);  // the key is typed meanwhile
            if (!set_terminal_size(80, 25)) return 93;
            KeyCode key = NO_KEY;
            double until = plat_monotonic() + 0.5;
            while (key.len == 0 && plat_monotonic() < until) key = plat_read_key();
            plat_close();
            if (key.len == 0) return 0;
            return same_key(key, plain_key('x')) ? 1 : 94;
        });
        ASSERT_GT(pty.pid, 0);
        ASSERT_TRUE(serve_pty(pty, 10, [&] { return byte_ready(pty.ready); }));
        ASSERT_EQ(write(pty.master, "x", 1), 1);
        int status = child_status(pty, 10);
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        EXPECT_EQ(WEXITSTATUS(status), rows == 25 ? 1 : 0);
        close(pty.master);
        close(pty.ready);
    }
}

// Where no job-control shell could resume the program (here it leads a
// session of its own), Ctrl-Z is an ordinary key.
TEST_F(PrinterTerminal, CtrlZIsAKeyWhereNoShellCouldResume) {
    PtyChild pty = start_on_pty([&](int ready) {
        if (!set_terminal_size(80, 25) || plat_open() != 0) return 91;
        if (write(ready, "R", 1) != 1) return 92;
        KeyCode key = NO_KEY;
        double until = plat_monotonic() + 5;
        while (key.len == 0 && plat_monotonic() < until) key = plat_read_key();
        plat_close();
        return same_key(key, plain_key(26)) ? 0 : 93;
    });
    ASSERT_GT(pty.pid, 0);
    ASSERT_TRUE(serve_pty(pty, 10, [&] { return byte_ready(pty.ready); }));
    ASSERT_EQ(write(pty.master, "\x1a", 1), 1);
    int status = child_status(pty, 10);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    close(pty.master);
    close(pty.ready);
}
