// The platform boundary: only the terminal platform talks to the operating
// system, and nothing outside the platform writes escape sequences.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

static std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

static const char* const POSIX_HEADERS[] = {
    "<unistd.h>", "<termios.h>", "<poll.h>",      "<signal.h>", "<fcntl.h>", "<sys/",
    "<dirent.h>", "<pthread.h>", "<sys/ioctl.h>", "<csignal>",  "<pwd.h>",
};

// Only the terminal platform's files include POSIX headers.
TEST(PlatformBoundary, OnlyTerminalFilesIncludePosixHeaders) {
    fs::path src = fs::path(KORVEL_SOURCE_DIR) / "src";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        fs::path path = entry.path();
        std::string relative = fs::relative(path, src).generic_string();
        bool terminal = relative.rfind("platform/terminal", 0) == 0;
        std::string text = read_file(path);
        ++files;
        for (const char* header : POSIX_HEADERS) {
            if (terminal) continue;
            EXPECT_EQ(text.find(std::string("#include ") + header), std::string::npos)
                << relative << " includes " << header;
        }
    }
    EXPECT_GT(files, 10);
}

// The program reaches the platform through platform.h alone, and glibc's
// <malloc.h> stays inside the platform too. Code page 437's
// own header is private to platform/ in the tests, fuzz targets, benchmarks
// and tools as well (they may use the headless platform's header).
TEST(PlatformBoundary, OnlyThePlatformIncludesItsPrivateHeaders) {
    fs::path root = fs::path(KORVEL_SOURCE_DIR);
    int files = 0;
    for (const char* tree : {"src", "tests", "fuzz", "bench", "tools"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / tree)) {
            if (!entry.is_regular_file()) continue;
            std::string relative = fs::relative(entry.path(), root / tree).generic_string();
            if (relative.rfind("platform/", 0) == 0) continue;
            std::string text = read_file(entry.path());
            ++files;
            EXPECT_EQ(text.find("#include \"platform/cp437.h\""), std::string::npos)
                << tree << "/" << relative << " includes platform/cp437.h";
            if (std::string(tree) != "src") continue;
            EXPECT_EQ(text.find("#include <malloc.h>"), std::string::npos)
                << "src/" << relative << " includes <malloc.h>";
            for (std::size_t at = text.find("#include \"platform/"); at != std::string::npos;
                 at = text.find("#include \"platform/", at + 1)) {
                EXPECT_EQ(text.compare(at, 30, "#include \"platform/platform.h\""), 0)
                    << "src/" << relative << " includes "
                    << text.substr(at, text.find('\n', at) - at);
            }
        }
    }
    EXPECT_GT(files, 50);
}

// Escape sequences are written by the platform only.
TEST(PlatformBoundary, NoEscapeSequencesOutsideThePlatform) {
    fs::path src = fs::path(KORVEL_SOURCE_DIR) / "src";
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        std::string relative = fs::relative(entry.path(), src).generic_string();
        if (relative.rfind("platform/", 0) == 0) continue;
        std::string text = read_file(entry.path());
        for (const char* escape : {"\\x1b", "\\033", "\\e["})
            EXPECT_EQ(text.find(escape), std::string::npos) << relative << " writes " << escape;
    }
}
