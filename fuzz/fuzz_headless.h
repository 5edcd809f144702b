// The headless run every program-driving fuzz target starts from: when an
// input's keys run out, the run ends after a few virtual seconds of polling
// instead of ten minutes of a blinking cursor, so executions stay fast.
#pragma once

#include "platform/headless.h"

// Long enough for a timed message of the program to pass.
constexpr double FUZZ_IDLE_SECONDS = 5.0;

inline void fuzz_headless_reset() {
    HeadlessOptions options;
    options.idleSeconds = FUZZ_IDLE_SECONDS;
    headless_reset(options);
}
