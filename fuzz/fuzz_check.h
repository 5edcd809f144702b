// What every fuzz target uses to report a broken rule: the rule's text on
// standard error, then an abort, which both libFuzzer and the corpus runner
// treat as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void fuzz_check(bool holds, const char* rule) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", rule);
    std::abort();
}
