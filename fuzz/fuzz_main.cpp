// A stand-in for libFuzzer's driver, for compilers without it: runs
// LLVMFuzzerTestOneInput once over every file of the directories (or files)
// named on the command line. Exits non-zero when a path cannot be read or
// none was given; a failed check aborts inside the target.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz_target.h"

static bool run_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A copy of exactly the input's size, so AddressSanitizer sees a read past its end.
    std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(input.data(), input.size());
    return true;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY-OR-FILE...\n", argv[0]);
        return 2;
    }
    int runs = 0;
    bool ok = true;
    for (int a = 1; a < argc; ++a) {
        std::filesystem::path root(argv[a]);
        std::error_code error;
        if (!std::filesystem::is_directory(root, error)) {
            ok = run_file(root) && ok;
            ++runs;
            continue;
        }
        // Sorted, so that a run is the same on every machine.
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(root)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            ok = run_file(file) && ok;
            ++runs;
        }
    }
    std::printf("ran %d inputs\n", runs);
    return ok && runs > 0 ? 0 : 1;
}
