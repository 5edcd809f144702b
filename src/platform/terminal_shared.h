// What the terminal platform's own files share, outside the platform
// boundary: the one wait every blocking step goes through, so that an end
// request from outside is honoured wherever the program waits, and the
// ending of the print commands still running when the program ends.
#pragma once

// Waits until fd (none when negative) reports one of `events` (poll's
// POLLIN, POLLOUT), an error or a hang-up, or `seconds` pass (no limit when
// negative). When a hang-up or terminate signal arrives, or the terminal
// goes, during the wait or before it, the program ends through the rescue
// instead: this call does not return then. Other wake-ups (a resize, the
// program continued) return early; callers look again. True when fd is ready.
bool terminal_wait(int fd, short events, double seconds);

// Keeps a host failure's errno as the one plat_last_error_text describes;
// 0 forgets it. The file and printer services call it where they fail.
void host_keep_errno(int hostErrno);

// Ends every print command still running, each with its whole process
// group (terminate, a second to go, then kill), and collects it. Uses only
// async-signal-safe calls, for the signal handlers of a dying program.
void printer_end_commands();

// For tests: the seconds a print command or device may take no bytes, or
// run on after its input ended, before its job fails with DEVICE TIMEOUT.
void printer_set_timeout_for_tests(double seconds);
