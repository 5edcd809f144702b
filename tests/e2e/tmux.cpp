// Drives tmux through its command line.
#include "tests/e2e/tmux.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

// Returns only what the command writes to standard output, since callers append 2>&1 when they
// want errors too; status gets the exit code, or -1 when popen fails or the child ended without a
// normal exit, such as by a signal.
std::string run_command(const std::string& command, int* status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        if (status) *status = -1;
        return output;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    int result = pclose(pipe);
    if (status) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
}

// Wraps text for the shell in single quotes, turning each quote into '\'' (close, escaped quote,
// reopen), so it's becomes 'it'\''s'.
static std::string quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Every call goes to the session's private server, and stderr is merged so tmux's own errors come
// back as the returned text.
static std::string tmux(const TmuxSession& session, const std::string& args) {
    return run_command("tmux -L " + session.socket + " " + args + " 2>&1");
}

bool tmux_start(TmuxSession& session, int cols, int rows, const std::string& env) {
    static int counter = 0;
    // The pid and a per-process counter keep socket names distinct across test processes and
    // across sessions in one process.
    session.socket = "korvel-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    // env -i drops the caller's environment, so the shell sees only these variables and the given
    // env; PS1 gives the "$ " prompt waited for below.
    std::string shell = "env -i PATH=/usr/bin:/bin HOME=/tmp TERM=xterm-256color LANG=C.UTF-8 " +
                        env + " PS1='$ ' bash --norc --noprofile -i";
    int status = 0;
    // -f /dev/null keeps any user tmux configuration out of the session.
    run_command("tmux -L " + session.socket + " -f /dev/null new-session -d -s e2e -x " +
                    std::to_string(cols) + " -y " + std::to_string(rows) + " " + quote(shell),
                &status);
    session.started = status == 0;
    if (session.started) {
        tmux(session, "set-option -g status off");
        tmux(session,
             "resize-window -t e2e -x " + std::to_string(cols) + " -y " + std::to_string(rows));
        // Waits for the first prompt; a timeout here is ignored and start still reports success.
        tmux_wait_for(session, "$", 5);
    }
    return session.started;
}

void tmux_stop(TmuxSession& session) {
    if (session.started) tmux(session, "kill-server");
    session.started = false;
}

void tmux_send(TmuxSession& session, const std::string& keys) {
    tmux(session, "send-keys -t e2e " + keys);
}

void tmux_type_line(TmuxSession& session, const std::string& line) {
    // -l sends the text as literal characters, so words like Enter inside it are not read as key
    // names.
    tmux(session, "send-keys -t e2e -l " + quote(line));
    tmux(session, "send-keys -t e2e Enter");
}

std::string tmux_capture(TmuxSession& session) { return tmux(session, "capture-pane -p -t e2e"); }

std::string tmux_format(TmuxSession& session, const std::string& format) {
    std::string value = tmux(session, "display-message -p -t e2e " + quote(format));
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
    return value;
}

bool tmux_wait_for(TmuxSession& session, const std::string& text, double timeoutSeconds) {
    auto deadline = std::chrono::steady_clock::now() + e2e_time(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (tmux_capture(session).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

double e2e_timeout_scale() {
    const char* text = std::getenv("KORVEL_E2E_TIMEOUT_SCALE");
    if (text == nullptr) return 1;
    char* end = nullptr;
    double scale = std::strtod(text, &end);
    // Only a fully parsed positive number counts: "2.5" gives 2.5, while "3x", "0" or "" give 1.
    return end != text && *end == '\0' && scale > 0 ? scale : 1;
}

std::chrono::milliseconds e2e_time(double seconds) {
    // With scale 3, 10 seconds becomes 30000 ms; fractions of a millisecond are cut off.
    return std::chrono::milliseconds(static_cast<long>(seconds * e2e_timeout_scale() * 1000));
}

std::string temp_dir_make(TempDirs& dirs, const std::string& prefix) {
    std::string dir = run_command("mktemp -d /tmp/" + prefix + "XXXXXX");
    // Strips mktemp's trailing newline; on empty output npos+1 is 0, leaving the string empty, and
    // it is then not recorded.
    dir.erase(dir.find_last_not_of('\n') + 1);
    if (!dir.empty()) dirs.paths.push_back(dir);
    return dir;
}

void temp_dirs_remove(TempDirs& dirs) {
    for (const std::string& dir : dirs.paths) run_command("rm -rf " + quote(dir));
    dirs.paths.clear();
}

bool tool_installed(const std::string& name) {
    int status = 0;
    run_command("command -v " + quote(name) + " >/dev/null 2>&1", &status);
    return status == 0;
}

bool running_under_ci() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}
