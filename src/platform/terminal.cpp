// The terminal platform: the PC screen shown on an xterm-compatible terminal
// through termios and escape sequences, the keyboard read from it, the clock
// from the host, and the restoring of the terminal on every way out.
//
// Divided into: the terminal's state, modes and their undo, signals, life of
// the platform, output, the keyboard, waiting, the clock and the speaker, DOS
// and BIOS facts, the screen. The screen layer's calls themselves are shared
// with the headless platform (screen_layer.cpp).
#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>  // mallinfo2, glibc's own
#endif
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/cells.h"
#include "platform/cp437.h"
#include "platform/jobcontrol.h"
#include "platform/keydecode.h"
#include "platform/platform.h"
#include "platform/render.h"
#include "platform/sizenotice.h"
#include "platform/terminal_shared.h"

namespace {

constexpr int KEY_QUEUE_SIZE = 256;  // keys typed ahead; more are dropped, as a full PC buffer does
constexpr int RESTORE_MAX = 128;     // bytes of the prebuilt restore string
constexpr double LONGEST_POLL = 3600;  // seconds of one poll; longer waits poll again
constexpr std::uint8_t KEY_CTRL_Z = 26;
constexpr int CRASH_SIGNAL_COUNT = 5;  // entries of CRASH_SIGNALS

// Everything the terminal platform keeps. One per process: the terminal is.
struct Terminal {
    CellScreen screen;             // what the program drew
    TerminalView view;             // what the terminal shows
    ColourMode colourMode;         // how cells are coloured
    std::uint8_t videoModeByte;    // 3 colour, 7 when NO_COLOR asks for monochrome
    char out[RENDER_BUFFER_SIZE];  // one flush's bytes
    KeyDecoder decoder;            // bytes of an unfinished key
    KeyCode keys[KEY_QUEUE_SIZE];  // decoded keys not yet read, a ring
    int keyHead;                   // index of the oldest key
    int keyCount;                  // keys in the ring
    bool clockRead;                // the clock was read since the previous key poll
    bool inputSeenEmpty;           // the last wait ended with no input pending
    struct termios original;       // the terminal's modes before plat_open
    struct termios raw;            // the modes the program runs in
    bool open;                     // plat_open succeeded and plat_close not yet run
    char restore[RESTORE_MAX];     // undoes every mode entered, in reverse order
    int restoreLen;                // bytes in restore
    int wakePipe[2] = {-1, -1};    // written by the resize and continue signals
    bool tooSmall;                 // the terminal is smaller than 80 x 25: the size notice shows
    bool quitAsked;                // Q or Esc typed on the size notice, not yet acted on
    RescueRoutine rescue;          // saves unsaved work when ended from outside
    void* rescueContext;           // handed to rescue
    bool terminalGone;             // reading the terminal gave end of file or an I/O error
    bool ending;                   // ended from outside: the rescue and the restore are running
    int drive = 2;                 // current drive, 0 = A:; C: from the start
    struct timespec start;         // the monotonic clock at plat_open
    // The crash handlers found at plat_open, by CRASH_SIGNALS index, for a
    // crash to hand over to and for plat_close to put back.
    struct sigaction previousCrashAction[CRASH_SIGNAL_COUNT];
};

Terminal terminal;

// Set by signal handlers, read by the main flow.
volatile sig_atomic_t resizePending = 0;
volatile sig_atomic_t continuePending = 0;
volatile sig_atomic_t endPending = 0;  // SIGHUP or SIGTERM received: end after the rescue

}  // namespace

// --- Modes and their undo ------------------------------------------------------------
// Each mode the terminal is put into pushes its undo onto the front of the
// restore string, so that one write undoes all of them in reverse order.

static void push_undo(const char* undo) {
    int len = static_cast<int>(std::strlen(undo));
    if (terminal.restoreLen + len > RESTORE_MAX) return;
    std::memmove(terminal.restore + len, terminal.restore, terminal.restoreLen);
    std::memcpy(terminal.restore, undo, len);
    terminal.restoreLen += len;
}

// Once an end request is pending, drawing stops: a terminal that takes no
// output must not keep the program from its rescue. The restore at the end
// is written all the same.
static void write_all(const char* data, std::size_t len) {
    while (len > 0) {
        if (endPending && !terminal.ending) return;
        ssize_t n = write(STDOUT_FILENO, data, len);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;  // the terminal is gone; nothing more can be shown
        }
        data += n;
        len -= static_cast<std::size_t>(n);
    }
}

static void write_text(const char* text) { write_all(text, std::strlen(text)); }

static const char ENTER_SCREEN[] =
    "\x1b[?1049h"  // alternate screen
    "\x1b[?7l"     // no autowrap: writing the last cell never scrolls
    "\x1b[?25l";   // hide cursor

// Keys typed before the modes change stay to be read (TCSANOW, no flush).
static void enter_modes() {
    tcsetattr(STDIN_FILENO, TCSANOW, &terminal.raw);
    write_text(ENTER_SCREEN);
    terminal.view.valid = false;
    terminal.view.cursorVisible = false;
}

// Async-signal-safe: one write and one tcsetattr. Input the program did not
// read is dropped, so that raw key bytes never reach the shell as a command.
static void restore_terminal() {
    ssize_t ignored = write(STDOUT_FILENO, terminal.restore, terminal.restoreLen);
    (void)ignored;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminal.original);
}

// --- Signals ----------------------------------------------------------------------------

static const int DEADLY_SIGNALS[] = {SIGINT, SIGQUIT};
static const int ENDING_SIGNALS[] = {SIGTERM, SIGHUP};
static const int CRASH_SIGNALS[CRASH_SIGNAL_COUNT] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL};

static void wake_main_flow() {
    char byte = 1;
    ssize_t ignored =
        write(terminal.wakePipe[1], &byte, 1);  // a full pipe already wakes the reader
    (void)ignored;
}

// A hang-up or terminate only asks the main flow to end, so that unsaved
// records can be rescued outside the handler.
static void on_ending_signal(int sig) {
    int saved = errno;
    endPending = sig;
    wake_main_flow();
    errno = saved;
}

// Dying of a signal ends the print commands too, so that none is left running.
static void on_deadly_signal(int sig) {
    restore_terminal();
    printer_end_commands();
    signal(sig, SIG_DFL);
    raise(sig);
}

// A crash restores the terminal and ends the print commands, then lets the
// handler that was there before (a sanitizer's report, or the default death)
// take over.
static void on_crash_signal(int sig, siginfo_t* info, void* context) {
    restore_terminal();
    printer_end_commands();
    for (std::size_t i = 0; i < sizeof CRASH_SIGNALS / sizeof CRASH_SIGNALS[0]; ++i) {
        if (CRASH_SIGNALS[i] != sig) continue;
        struct sigaction& before = terminal.previousCrashAction[i];
        if ((before.sa_flags & SA_SIGINFO) && before.sa_sigaction) {
            before.sa_sigaction(sig, info, context);
        } else if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler != SIG_DFL &&
                   before.sa_handler != SIG_IGN) {
            before.sa_handler(sig);
        }
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

// A SIGTSTP, sent from outside or by the key read for a typed Ctrl-Z, stops
// the program with the terminal given back; SIGCONT then asks the main flow
// to re-enter its modes and repaint.
static void on_stop_signal(int) {
    int saved = errno;
    restore_terminal();
    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);
    // Running again.
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTSTP, &action, nullptr);
    continuePending = 1;
    wake_main_flow();
    errno = saved;
}

static void on_wake_signal(int sig) {
    int saved = errno;
    if (sig == SIGWINCH) resizePending = 1;
    if (sig == SIGCONT) continuePending = 1;
    wake_main_flow();
    errno = saved;
}

static void install_signals() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = on_deadly_signal;
    for (int sig : DEADLY_SIGNALS) sigaction(sig, &action, nullptr);
    action.sa_handler = on_ending_signal;
    for (int sig : ENDING_SIGNALS) sigaction(sig, &action, nullptr);

    struct sigaction crash {};
    sigemptyset(&crash.sa_mask);
    crash.sa_sigaction = on_crash_signal;
    crash.sa_flags = SA_SIGINFO;
    for (std::size_t i = 0; i < sizeof CRASH_SIGNALS / sizeof CRASH_SIGNALS[0]; ++i)
        sigaction(CRASH_SIGNALS[i], &crash, &terminal.previousCrashAction[i]);

    struct sigaction stop {};
    sigemptyset(&stop.sa_mask);
    stop.sa_handler = on_stop_signal;
    sigaction(SIGTSTP, &stop, nullptr);

    struct sigaction wake {};
    sigemptyset(&wake.sa_mask);
    wake.sa_handler = on_wake_signal;
    wake.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &wake, nullptr);
    sigaction(SIGCONT, &wake, nullptr);
}

static void remove_signals() {
    for (int sig : DEADLY_SIGNALS) signal(sig, SIG_DFL);
    for (int sig : ENDING_SIGNALS) signal(sig, SIG_DFL);
    for (std::size_t i = 0; i < sizeof CRASH_SIGNALS / sizeof CRASH_SIGNALS[0]; ++i)
        sigaction(CRASH_SIGNALS[i], &terminal.previousCrashAction[i], nullptr);
    signal(SIGTSTP, SIG_DFL);
    signal(SIGWINCH, SIG_DFL);
    signal(SIGCONT, SIG_DFL);
}

// --- Life of the platform -------------------------------------------------------------

static bool env_set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

static ColourMode choose_colours() {
    if (env_set("NO_COLOR")) return ColourMode::MONO;
    const char* colorterm = std::getenv("COLORTERM");
    if (colorterm &&
        (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
        return ColourMode::TRUECOLOR;
    return ColourMode::ANSI16;
}

// The terminal's size in cells; false when it cannot be told.
static bool read_size(int& cols, int& rows) {
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return false;
    cols = size.ws_col;
    rows = size.ws_row;
    return true;
}

// Whether the program holds work that ending now would lose.
static bool work_unsaved() {
    return terminal.rescue != nullptr &&
           terminal.rescue(terminal.rescueContext, RescueAsk::UNSAVED);
}

int plat_open() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("korvel: standard input and output must be a terminal\n", stderr);
        return 1;
    }
    const char* term = std::getenv("TERM");
    if (!term || !*term || std::strcmp(term, "dumb") == 0) {
        std::fputs("korvel: this terminal cannot show a full screen (TERM is unset or dumb)\n",
                   stderr);
        return 1;
    }
    if (tcgetattr(STDIN_FILENO, &terminal.original) != 0 || pipe(terminal.wakePipe) != 0) {
        std::fputs("korvel: cannot take over the terminal\n", stderr);
        return 1;
    }
    for (int fd : terminal.wakePipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    clock_gettime(CLOCK_MONOTONIC, &terminal.start);
    terminal.colourMode = choose_colours();
    terminal.videoModeByte = terminal.colourMode == ColourMode::MONO ? 7 : 3;
    cells_reset(terminal.screen);
    keydec_reset(terminal.decoder);
    terminal.drive = 2;

    // Raw mode without signal keys: Ctrl-C, Ctrl-S and Ctrl-Q are keys, and
    // the key read decides what Ctrl-Z is.
    terminal.raw = terminal.original;
    terminal.raw.c_iflag &= ~(BRKINT | ICRNL | INPCK | ISTRIP | IXON | IXOFF);
    terminal.raw.c_oflag &= ~OPOST;
    terminal.raw.c_cflag |= CS8;
    terminal.raw.c_lflag &= ~(ECHO | ICANON | IEXTEN | ISIG);
    terminal.raw.c_cc[VMIN] = 0;
    terminal.raw.c_cc[VTIME] = 0;

    terminal.restoreLen = 0;
    push_undo("\x1b[?1049l");  // leave the alternate screen
    push_undo("\x1b[?7h");     // autowrap on
    push_undo("\x1b[?25h");    // show cursor
    push_undo("\x1b[0m");      // default colours
    install_signals();
    enter_modes();
    terminal.open = true;
    terminal.tooSmall = false;
    terminal.quitAsked = false;
    int cols = 0;
    int rows = 0;
    if (read_size(cols, rows) && (cols < SCREEN_COLS || rows < SCREEN_ROWS)) {
        std::string grow = size_grow_request(cols, rows);
        write_all(grow.data(), grow.size());
    }
    resizePending = 1;
    return 0;
}

// Writes the text left on the screen to the normal screen, so the closing
// notice or a stop message stays readable in the shell.
static void print_final_screen() {
    int last = 0;
    for (int row = 1; row <= SCREEN_ROWS; ++row)
        for (int col = 1; col <= SCREEN_COLS; ++col)
            if (cells_at(terminal.screen, row, col).ch != ' ' &&
                cells_at(terminal.screen, row, col).ch != 0)
                last = row;
    std::string text;
    for (int row = 1; row <= last; ++row) {
        std::string bytes;
        for (int col = 1; col <= SCREEN_COLS; ++col)
            bytes += static_cast<char>(cells_at(terminal.screen, row, col).ch);
        bytes.erase(bytes.find_last_not_of(std::string(" \0", 2)) + 1);
        text += cp437_string_to_utf8(bytes);
        text += '\n';
    }
    write_all(text.data(), text.size());
}

void plat_close() {
    if (!terminal.open) return;
    plat_flush();
    restore_terminal();
    remove_signals();
    terminal.open = false;
    print_final_screen();
}

[[noreturn]] void plat_exit(int status) {
    plat_close();
    std::exit(status);
}

// --- Output -------------------------------------------------------------------------------

// Shows the size notice, or clears what lies around the screen for a repaint.
// Keys typed for the screen before it was hidden are dropped with it.
static void query_size() {
    int cols = 0;
    int rows = 0;
    bool small = read_size(cols, rows) && (cols < SCREEN_COLS || rows < SCREEN_ROWS);
    write_text("\x1b[?25l");  // hide cursor, as the view will say
    if (small) {
        std::string notice = size_notice_bytes(cols, rows, work_unsaved());
        write_all(notice.data(), notice.size());
        terminal.keyCount = 0;
    } else {
        write_text("\x1b[0m\x1b[2J");  // default colours, clear what lies around the screen
        terminal.quitAsked = false;
    }
    terminal.tooSmall = small;
    terminal.view.valid = false;
    terminal.view.cursorVisible = false;
}

static void take_size_change() {
    if (!resizePending) return;
    resizePending = 0;
    query_size();
}

// Back from a stop: the terminal was given back in its normal modes, so take
// it over again before anything is read or drawn.
static void resume_if_continued() {
    if (!continuePending) return;
    continuePending = 0;
    enter_modes();
    resizePending = 1;
}

void plat_flush() {
    if (!terminal.open) return;
    resume_if_continued();
    take_size_change();
    if (terminal.tooSmall) return;
    std::size_t len =
        render_frame(terminal.view, terminal.screen.cells, terminal.screen.cursorVisible,
                     terminal.screen.row, terminal.screen.col, terminal.colourMode, terminal.out);
    write_all(terminal.out, len);
}

// --- The keyboard --------------------------------------------------------------------------

static double monotonic_now() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec - terminal.start.tv_sec) +
           static_cast<double>(now.tv_nsec - terminal.start.tv_nsec) / 1e9;
}

// Keys typed while the size notice shows are dropped, so that nothing
// happens unseen; Q and Esc among them ask to quit.
static void queue_key(KeyCode key) {
    if (key.len == 0) return;
    if (terminal.tooSmall) {
        if (size_notice_quits(key)) terminal.quitAsked = true;
        return;
    }
    if (terminal.keyCount == KEY_QUEUE_SIZE) return;
    terminal.keys[(terminal.keyHead + terminal.keyCount) % KEY_QUEUE_SIZE] = key;
    ++terminal.keyCount;
}

// Whether a shell with job control started the program and would resume it
// after a stop.
static bool shell_could_resume() {
    pid_t parent = getppid();
    return shell_can_resume(getpgrp(), getpgid(parent), getsid(0), getsid(parent));
}

// The clock in the key decoder's whole microseconds.
static KeyDecTime decoder_time() { return std::llround(monotonic_now() * 1e6); }

// A typed Ctrl-Z stops the program's process group, as the terminal itself
// does with its signal keys on; the stop handler gives the terminal back.
// Bytes read after it are dropped, like the input the restore flushes.
static void stop_as_typed() {
    keydec_reset(terminal.decoder);
    kill(0, SIGTSTP);
}

// Decodes the bytes into the key queue; false when a Ctrl-Z among them
// stopped the program, which runs again now with the terminal not yet taken
// over (its reads would block).
static bool feed_bytes(const unsigned char* bytes, ssize_t count) {
    keydec_arrived(terminal.decoder, decoder_time());
    for (ssize_t i = 0; i < count; ++i) {
        KeyCode key = NO_KEY;
        KeyDecodeResult result = keydec_feed(terminal.decoder, bytes[i], key);
        if (result == KeyDecodeResult::KEY_REFEED) --i;
        if (result != KeyDecodeResult::KEY && result != KeyDecodeResult::KEY_REFEED) continue;
        if (same_key(key, plain_key(KEY_CTRL_Z)) && shell_could_resume()) {
            stop_as_typed();
            return false;
        }
        queue_key(key);
    }
    return true;
}

// Reads whatever the terminal has sent, without waiting. When the wait said
// there is input and none comes, or the read fails, the terminal is gone.
static void drain_input(bool readable) {
    unsigned char bytes[256];
    for (bool first = true;; first = false) {
        ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
        if (n < 0 && errno == EINTR) continue;
        if ((n < 0 && errno != EAGAIN) || (n == 0 && readable && first))
            terminal.terminalGone = true;
        if (n > 0 && !feed_bytes(bytes, n)) return;
        if (n < static_cast<ssize_t>(sizeof bytes)) return;  // nothing more waiting
    }
}

void plat_set_rescue(RescueRoutine rescue, void* context) {
    terminal.rescue = rescue;
    terminal.rescueContext = context;
}

// Ended from outside: rescue what is unsaved, end the print commands, give
// the terminal back and die of the signal, so the shell sees how the program
// ended. Waits during the rescue no longer look at the end request.
[[noreturn]] static void end_from_outside(int sig) {
    terminal.ending = true;
    if (terminal.rescue) terminal.rescue(terminal.rescueContext, RescueAsk::RESCUE);
    printer_end_commands();
    plat_close();
    signal(sig, SIG_DFL);
    raise(sig);
    _exit(128 + sig);
}

static void end_if_asked() {
    if (terminal.ending) return;
    if (endPending) end_from_outside(endPending);
    if (terminal.terminalGone) end_from_outside(SIGHUP);
}

// Q or Esc on the size notice: with nothing unsaved the program ends as its
// own exit does, closing notice and status 0; otherwise the notice, drawn
// again, says the work is kept and stays until the terminal grows.
static void quit_if_asked() {
    if (!terminal.quitAsked) return;
    terminal.quitAsked = false;
    if (work_unsaved()) {
        resizePending = 1;
        return;
    }
    if (terminal.rescue) terminal.rescue(terminal.rescueContext, RescueAsk::CLOSE);
    printer_end_commands();
    plat_exit(0);
}

static void expire_escape() {
    if (keydec_waiting(terminal.decoder))
        queue_key(keydec_expire(terminal.decoder, decoder_time()));
}

static void drain_wake_pipe() {
    char sink[64];
    while (read(terminal.wakePipe[0], sink, sizeof sink) > 0) {
    }
}

static KeyCode pop_key() {
    KeyCode key = terminal.keys[terminal.keyHead];
    terminal.keyHead = (terminal.keyHead + 1) % KEY_QUEUE_SIZE;
    --terminal.keyCount;
    return key;
}

// How long the key read may sleep: not at all past a pending Esc's delay,
// until the next clock tick when the program is timing something, and
// otherwise until input arrives.
static int wait_timeout_ms(bool clockWasRead) {
    double wait = -1;
    if (clockWasRead) {
        double now = monotonic_now();
        double nextTick = (std::floor(now * TICKS_PER_SECOND) + 1) / TICKS_PER_SECOND;
        wait = nextTick - now;
    }
    const KeyDecTime escapeLeft = keydec_wait_left(terminal.decoder, decoder_time());
    if (escapeLeft >= 0) {
        const double escape = static_cast<double>(escapeLeft) / 1e6;
        if (wait < 0 || escape < wait) wait = escape;
    }
    if (wait < 0) return -1;
    return static_cast<int>(std::ceil(wait * 1000.0));
}

KeyCode plat_read_key() {
    bool clockWasRead = terminal.clockRead;
    terminal.clockRead = false;
    resume_if_continued();
    // Keys typed ahead are taken before anything is drawn. Right after a wait
    // that ended with no input there is nothing to look for, which saves a
    // system call on every clock tick of a blinking cursor.
    end_if_asked();
    take_size_change();  // keys read next are judged by the size the terminal has now
    if (terminal.keyCount == 0 && !terminal.inputSeenEmpty) drain_input(false);
    terminal.inputSeenEmpty = false;
    expire_escape();
    quit_if_asked();
    if (terminal.keyCount > 0) return pop_key();

    plat_flush();
    struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {terminal.wakePipe[0], POLLIN, 0}};
    int ready = poll(fds, 2, wait_timeout_ms(clockWasRead));
    if (ready == 0) terminal.inputSeenEmpty = true;
    if (ready > 0 && (fds[1].revents & POLLIN)) drain_wake_pipe();
    resume_if_continued();
    take_size_change();
    if (ready > 0 && (fds[0].revents & POLLIN)) drain_input(true);
    if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) &&
        !(fds[0].revents & POLLIN))
        terminal.terminalGone = true;
    end_if_asked();
    expire_escape();
    quit_if_asked();
    if (terminal.keyCount > 0) return pop_key();
    return NO_KEY;
}

// --- Waiting ---------------------------------------------------------------------------------

// The terminal itself is watched only for its hang-up: keys typed meanwhile
// stay for the key read, except while the size notice shows, when they are
// read and dropped at once. A resize or a continue after a stop is shown at
// once, as the key read would, however long the wait.
bool terminal_wait(int fd, short events, double seconds) {
    end_if_asked();
    struct pollfd fds[3] = {
        {fd, events, 0},
        {terminal.wakePipe[0], POLLIN, 0},
        {terminal.open ? STDIN_FILENO : -1, static_cast<short>(terminal.tooSmall ? POLLIN : 0), 0},
    };
    double limit = seconds < 0 ? LONGEST_POLL : std::min(seconds, LONGEST_POLL);
    int ready = poll(fds, 3, static_cast<int>(std::ceil(limit * 1000.0)));
    if (ready > 0 && (fds[2].revents & (POLLHUP | POLLERR | POLLNVAL)) &&
        !(fds[2].revents & POLLIN))
        terminal.terminalGone = true;
    end_if_asked();
    if (ready > 0 && (fds[1].revents & POLLIN)) {
        drain_wake_pipe();
        plat_flush();
    }
    // Judged by the size just taken, so keys typed after a resize stay.
    if (ready > 0 && (fds[2].revents & POLLIN) && terminal.tooSmall) {
        drain_input(true);
        end_if_asked();
    }
    return ready > 0 && fds[0].revents != 0;
}

// --- The clock and the speaker ---------------------------------------------------------

double plat_timer() {
    terminal.clockRead = true;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm local;
    time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    double sinceMidnight = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                           static_cast<double>(now.tv_nsec) / 1e9;
    return std::floor(sinceMidnight * TICKS_PER_SECOND) / TICKS_PER_SECOND;
}

double plat_monotonic() {
    terminal.clockRead = true;
    return monotonic_now();
}

DateTime plat_now() {
    terminal.clockRead = true;
    time_t seconds = time(nullptr);
    struct tm local;
    localtime_r(&seconds, &local);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

// Sleeps in the one wait, so that an end request cuts the sleep short.
void plat_sleep(double seconds) {
    plat_flush();
    if (!(seconds > 0)) return;
    double until = monotonic_now() + seconds;
    for (double left = seconds; left > 0; left = until - monotonic_now())
        terminal_wait(-1, 0, left);
}

void plat_beep() {
    plat_flush();
    write_text("\a");  // bell
}

// --- DOS and BIOS facts --------------------------------------------------------------------

std::uint8_t plat_video_mode_byte() { return terminal.videoModeByte; }

// What the system can still give the program: Linux's MemAvailable; 0 where
// there is no /proc/meminfo.
std::uint32_t plat_free_memory() {
    std::uint64_t kilobytes = 0;
    if (FILE* meminfo = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, meminfo)) {
            unsigned long long value = 0;
            if (std::sscanf(line, "MemAvailable: %llu kB", &value) == 1) kilobytes = value;
        }
        std::fclose(meminfo);
    }
    std::uint64_t bytes = kilobytes * 1024;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, 2147483647u));
}

// The program's texts live on the heap: the bytes free in its arena, which
// only glibc reports; other C libraries grow the heap on demand, so the most
// the count can show stands for it.
std::uint32_t plat_free_text_memory() {
#if defined(__GLIBC__)
    struct mallinfo2 info = mallinfo2();
    return static_cast<std::uint32_t>(std::min<std::size_t>(info.fordblks, 65535u));
#else
    return 65535u;
#endif
}
int plat_current_drive() { return terminal.drive; }
// A: and B: exist but hold no disk; C: is the host's file system; nothing follows.
void plat_select_drive(int drive) {
    if (drive >= 0 && drive <= 2) terminal.drive = drive;
}

// --- The screen ----------------------------------------------------------------------------

// The cells the shared screen layer draws on; plat_flush shows them.
CellScreen& platform_screen() { return terminal.screen; }
