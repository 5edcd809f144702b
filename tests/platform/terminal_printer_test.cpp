// The terminal platform's printer devices on the real host: jobs appended to
// a file, fed to a shell command, or handed to a stand-in print spooler put
// first on PATH. This test program links the terminal platform; it never
// opens the terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/platform.h"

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
