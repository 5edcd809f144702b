// Whether a job-control shell could resume the program after a stop. Pure,
// on the ids the terminal platform reads from the host, so it is tested on
// its own.
#pragma once

// A shell that started the program as a job put it in a process group of its
// own and stays in the same session, so it can continue the group with `fg`.
// When the parent shares the program's group (a shell without job control)
// or lives in another session (a terminal emulator, a tmux server, or no
// parent left), nothing would resume a stopped program: the group is
// orphaned. A parent id that could not be read is negative.
constexpr bool shell_can_resume(long processGroup, long parentGroup, long session,
                                long parentSession) {
    return parentGroup > 0 && parentSession > 0 && parentSession == session &&
           parentGroup != processGroup;
}
