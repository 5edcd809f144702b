// `make monkey KEYS=n SEED=s`: the monkey over as many keys as asked, from
// one seed or from several in a row ("1,2,3"). Prints the seed and key of a
// failure so that the run can be replayed.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/shell/monkey.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: korvel_monkey KEYS SEED[,SEED...]\n");
        return 2;
    }
    long keys = std::strtol(argv[1], nullptr, 10);
    std::stringstream seeds(argv[2]);
    std::string seed;
    int status = 0;
    while (std::getline(seeds, seed, ',')) {
        unsigned value = static_cast<unsigned>(std::strtoul(seed.c_str(), nullptr, 10));
        MonkeyResult result = run_monkey(value, keys);
        std::printf("seed %u: %ld keys, %d start%s of the program, %d different bottom rows: %s\n",
                    value, result.keys, result.runs, result.runs == 1 ? "" : "s",
                    result.bottomLines,
                    result.fault.empty() ? "every check held" : result.fault.c_str());
        std::fflush(stdout);
        if (!result.fault.empty()) status = 1;
    }
    return status;
}
