// The monkey: random keys from a seed drive the whole program on the headless
// platform, and the program's tables are checked before every key.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct MonkeyResult {
    long keys;           // keys the program read
    int runs;            // times the program was started (it starts again after EXIT)
    int bottomLines;     // different bottom rows seen: how far the keys got around
    std::string fault;   // what went wrong and where; empty when every check held
    std::string screen;  // the screen's text when the run ended
    std::vector<std::pair<std::string, std::string>> files;  // host path and bytes of every file
};

// Runs the program over `keys` random keys made from `seed`. The same seed
// gives the same run, key for key.
MonkeyResult run_monkey(unsigned seed, long keys);
