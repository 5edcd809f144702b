// A small driver for tmux, to run the built program in a real terminal of a
// chosen size, type into it and read its screen.
#pragma once

#include <chrono>
#include <string>
#include <vector>

// One tmux server of its own (so tests never touch the user's tmux) with one
// pane running an interactive shell. The server is killed on destruction.
struct TmuxSession {
    std::string socket;  // the -L name of the private server
    bool started;        // the session exists
};

// Starts a shell in a detached pane of cols x rows, with TERM and any extra
// environment assignments ("NO_COLOR=1") given.
bool tmux_start(TmuxSession& session, int cols, int rows, const std::string& env = "");
void tmux_stop(TmuxSession& session);

// Types keys into the pane, in tmux's send-keys words ("Enter", "C-c", "-l text").
void tmux_send(TmuxSession& session, const std::string& keys);
// Types the text literally, then Enter.
void tmux_type_line(TmuxSession& session, const std::string& line);

// The visible pane as text, one line per row.
std::string tmux_capture(TmuxSession& session);
// A tmux format value of the pane, such as "#{alternate_on}".
std::string tmux_format(TmuxSession& session, const std::string& format);

// Waits until the pane shows the text, up to the timeout (scaled by
// e2e_timeout_scale); returns whether it did.
bool tmux_wait_for(TmuxSession& session, const std::string& text, double timeoutSeconds = 10);

// The factor every deadline and settling pause of the end-to-end tests is
// multiplied by: KORVEL_E2E_TIMEOUT_SCALE from the environment (say 3 on a
// loaded machine), 1 when it is unset or not a positive number.
double e2e_timeout_scale();
// A time of the tests in seconds, scaled by e2e_timeout_scale.
std::chrono::milliseconds e2e_time(double seconds);

// Temporary directories a test makes under /tmp, removed together when it
// ends, whether it passed or not.
struct TempDirs {
    std::vector<std::string> paths;
};
// Makes a new empty directory "/tmp/<prefix>XXXXXX" and returns its path.
std::string temp_dir_make(TempDirs& dirs, const std::string& prefix);
void temp_dirs_remove(TempDirs& dirs);

// Whether a program of that name is on the PATH.
bool tool_installed(const std::string& name);
// Whether the tests run under continuous integration (CI=true), where a
// missing tool is a failure instead of a reason to skip.
bool running_under_ci();

// Runs a shell command and returns its standard output.
std::string run_command(const std::string& command, int* status = nullptr);
