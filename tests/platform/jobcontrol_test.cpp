// Whether a job-control shell could resume the program after a stop, from
// the process ids the terminal platform reads.
#include "platform/jobcontrol.h"

#include <gtest/gtest.h>

// Only a parent in the same session and in another process group (a shell
// that started the program as a job) can resume it.
TEST(JobControl, OnlyAShellWithJobsCanResume) {
    const struct {
        const char* what;
        long group;
        long parentGroup;
        long session;
        long parentSession;
        bool resumable;
    } cases[] = {
        {"a job of an interactive shell", 4200, 4100, 4100, 4100, true},
        {"a job of a shell that is not its session's leader", 4200, 4150, 4000, 4000, true},
        {"started by a shell without job control", 4100, 4100, 4000, 4000, false},
        {"started by a terminal emulator or tmux, in its own session", 4200, 300, 4200, 300, false},
        {"parent gone, adopted by init", 4200, 1, 4100, 1, false},
        {"parent's group cannot be read", 4200, -1, 4100, 4100, false},
        {"parent's session cannot be read", 4200, 4100, 4100, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shell_can_resume(c.group, c.parentGroup, c.session, c.parentSession),
                  c.resumable);
    }
}
