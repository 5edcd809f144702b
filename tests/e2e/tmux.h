// A small driver for tmux, to run the built program in a real terminal of a
// chosen size, type into it and read its screen.
#pragma once

#include <string>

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

// Waits until the pane shows the text, up to the timeout; returns whether it did.
bool tmux_wait_for(TmuxSession& session, const std::string& text, double timeoutSeconds = 10);

// Runs a shell command and returns its standard output.
std::string run_command(const std::string& command, int* status = nullptr);
