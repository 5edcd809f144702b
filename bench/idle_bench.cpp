// What an idle program costs on the real terminal platform. A child runs on a
// pseudo-terminal in two ways the program waits: at a menu (nothing timed,
// the key read should sleep until a key comes) and with a blinking cursor
// (the clock is read, so the read wakes at most once a clock tick). After the
// measuring time the parent types "q"; the child reports its wake-ups and the
// parent its processor time.
//
// Targets: no wake-up at a menu; under 0.05% of a core with a blinking cursor.
// Processor time is read from the scheduler (/proc/self/schedstat), which
// counts nanoseconds rather than sampling at timer ticks. A third child that
// only sleeps until each clock tick shows what the machine itself charges for
// that many wake-ups; on a virtual machine that floor can exceed the target.
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"

enum class Scenario { MENU, BLINK, FLOOR };

// Nanoseconds this process has run, from the scheduler's own accounting.
static long long cpu_nanoseconds() {
    FILE* file = std::fopen("/proc/self/schedstat", "r");
    long long ns = -1;
    if (file) {
        if (std::fscanf(file, "%lld", &ns) != 1) ns = -1;
        std::fclose(file);
    }
    return ns;
}

static void report(int reportFd, long wakeups) {
    std::string text = std::to_string(wakeups) + " " + std::to_string(cpu_nanoseconds());
    ssize_t ignored = write(reportFd, text.data(), text.size());
    (void)ignored;
}

// The floor: sleep until each clock tick and do nothing else, until "q".
static int floor_loop(int reportFd) {
    long wakeups = 0;
    for (;;) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
        double nextTick =
            static_cast<double>(static_cast<long long>(seconds * TICKS_PER_SECOND) + 1);
        double wait = nextTick / TICKS_PER_SECOND - seconds;
        struct pollfd fd = {STDIN_FILENO, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(wait * 1000) + 1) > 0) {
            char c = 0;
            if (read(STDIN_FILENO, &c, 1) == 1 && c == 'q') break;
        } else {
            ++wakeups;
        }
    }
    report(reportFd, wakeups);
    return 0;
}

// The child: waits like a menu, or blinks a cursor cell four times a second.
static int child_loop(Scenario scenario, int reportFd) {
    if (scenario == Scenario::FLOOR) return floor_loop(reportFd);
    bool blink = scenario == Scenario::BLINK;
    if (plat_open() != 0) return 1;
    plat_set_color(7, 0);
    plat_cls();
    plat_locate(12, 30);
    plat_print(blink ? "BLINKING CURSOR" : "WAITING AT A MENU");
    long wakeups = 0;
    double lastBlink = 0;
    bool on = false;
    for (;;) {
        if (blink) {
            double now = plat_timer();
            if (now - lastBlink >= 0.25 || now < lastBlink) {
                lastBlink = now;
                on = !on;
                plat_locate(14, 40);
                plat_set_color(on ? 0 : 7, on ? 7 : 0);
                plat_print(" ");
            }
        }
        KeyCode key = plat_read_key();
        if (key.len == 1 && key.code[0] == 'q') break;
        if (key.len == 0) ++wakeups;
    }
    plat_close();
    report(reportFd, wakeups);
    return 0;
}

struct Result {
    long wakeups;
    double cpuSeconds;
};

static bool measure(Scenario scenario, double seconds, Result& result) {
    int report[2];
    if (pipe(report) != 0) return false;
    struct winsize size = {25, 80, 0, 0};
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) return false;
    if (pid == 0) {
        close(report[0]);
        setenv("TERM", "xterm-256color", 1);
        _exit(child_loop(scenario, report[1]));
    }
    close(report[1]);

    // Drain the child's output for the measuring time so it never blocks.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    char sink[65536];
    while (std::chrono::steady_clock::now() < end) {
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(master, &fds);
        struct timeval tv = {0, 100000};
        if (select(master + 1, &fds, nullptr, nullptr, &tv) > 0) {
            if (read(master, sink, sizeof sink) <= 0) break;
        }
    }
    ssize_t ignored = write(master, "q\r", 2);  // a line, for the floor child's cooked terminal
    (void)ignored;
    int status = 0;
    for (;;) {
        // Keep draining until the child is gone.
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(master, &fds);
        struct timeval tv = {0, 50000};
        if (select(master + 1, &fds, nullptr, nullptr, &tv) > 0 &&
            read(master, sink, sizeof sink) <= 0) {
        }
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return false;
    }
    char text[64] = {0};
    ssize_t n = read(report[0], text, sizeof text - 1);
    close(report[0]);
    close(master);
    if (n <= 0) return false;
    char* rest = nullptr;
    result.wakeups = std::strtol(text, &rest, 10);
    result.cpuSeconds = static_cast<double>(std::strtoll(rest, nullptr, 10)) / 1e9;
    return result.cpuSeconds >= 0;
}

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (!(seconds > 0)) seconds = 10.0;
    std::printf("Idle cost over %.1f s on a pseudo-terminal\n", seconds);
    struct Row {
        Scenario scenario;
        const char* name;
    };
    const Row rows[] = {{Scenario::MENU, "menu"},
                        {Scenario::BLINK, "blinking cursor"},
                        {Scenario::FLOOR, "machine floor"}};
    bool ok = true;
    for (const Row& row : rows) {
        Result result{};
        if (!measure(row.scenario, seconds, result)) {
            std::printf("%-16s could not be measured\n", row.name);
            ok = false;
            continue;
        }
        double percent = 100.0 * result.cpuSeconds / seconds;
        const char* verdict = "";
        if (row.scenario == Scenario::MENU)
            verdict = result.wakeups == 0 ? "target met (no wake-up)" : "TARGET MISSED";
        if (row.scenario == Scenario::BLINK)
            verdict = percent < 0.05 ? "target met (< 0.05%)" : "over 0.05%: compare the floor";
        if (row.scenario == Scenario::FLOOR) verdict = "bare sleeps to each tick";
        std::printf("%-16s wake-ups %6ld (%5.1f/s)  cpu %8.5f s = %7.4f%% of a core  %s\n",
                    row.name, result.wakeups, static_cast<double>(result.wakeups) / seconds,
                    result.cpuSeconds, percent, verdict);
    }
    return ok ? 0 : 1;
}
