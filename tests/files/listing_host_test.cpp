// The directory listing on a real directory of the host, through the
// terminal platform's directory services. This test program never opens the
// terminal; drive C:'s current directory is the host's.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "files/files.h"

namespace fs = std::filesystem;

// Each test runs in a fresh directory of its own, made the current one.
class ListingHost : public ::testing::Test {
protected:
    void SetUp() override {
        // A valid 8.3 name, so that no alias of it changes while other tests
        // add long names beside it.
        std::string pattern = (fs::temp_directory_path() / "KVXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        saved = fs::current_path();
        fs::current_path(dir);
        // The terminal makes C: current when it opens, which this program never does.
        SETDRIVE(2);
        ui = std::make_unique<Ui>();
        INITUI(*ui, 3);
        listing = std::make_unique<DirectoryListing>();
        listing->count = 0;
    }
    void TearDown() override {
        fs::current_path(saved);
        fs::remove_all(dir);
    }
    // A file of `size` bytes modified at the given local time.
    void put(const std::string& name, std::size_t size, const DateTime& t) {
        std::ofstream(dir / name, std::ios::binary) << std::string(size, 'x');
        set_time(dir / name, t);
    }
    static void set_time(const fs::path& path, const DateTime& t) {
        std::tm local{};
        local.tm_year = t.year - 1900;
        local.tm_mon = t.month - 1;
        local.tm_mday = t.day;
        local.tm_hour = t.hour;
        local.tm_min = t.minute;
        local.tm_sec = t.second;
        local.tm_isdst = -1;
        auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
        fs::last_write_time(path, std::chrono::file_clock::from_sys(when));
    }
    // The entry of the listing with that 12-character name, or nullptr.
    const DirEntry* find(const std::string& name) const {
        for (int i = 0; i < listing->count; ++i) {
            if (listing->entry[i].name == name) return &listing->entry[i];
        }
        return nullptr;
    }
    std::vector<std::string> sorted_names() const {
        std::vector<std::string> names;
        for (int p = 1; p <= listing->count; ++p)
            names.push_back(listing->entry[listing->order[p - 1] - 1].name);
        return names;
    }
    fs::path dir;
    fs::path saved;
    std::unique_ptr<Ui> ui;
    std::unique_ptr<DirectoryListing> listing;
};

// Host files show their sizes, dates and times in the list form.
TEST_F(ListingHost, FilesFormatted) {
    put("JOBS.TSK", 1234, {1991, 12, 25, 13, 5, 0});
    put("EARLY.TSK", 0, {1990, 6, 15, 0, 15, 0});
    put("NOON.TSK", 5, {2001, 1, 2, 12, 0, 0});
    LISTFILES(*ui, *listing, "*.TSK");
    ASSERT_EQ(ui->errors.fileErrorNumber, 0);
    struct Case {
        const char* name;
        const char* size;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {"JOBS    .TSK", "      1234", "12-25-1991", " 1:05pm "},
        {"EARLY   .TSK", "         0", " 6-15-1990", "12:15am "},
        {"NOON    .TSK", "         5", " 1-02-2001", "12:00pm "},
    };
    ASSERT_EQ(listing->count, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DirEntry* entry = find(c.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->sizeColumn, c.size);
        EXPECT_EQ(entry->date, c.date);
        EXPECT_EQ(entry->time, c.time);
    }
    EXPECT_EQ(sorted_names(),
              (std::vector<std::string>{"EARLY   .TSK", "JOBS    .TSK", "NOON    .TSK"}));
}

// A dot file is left out, a subdirectory is listed with <DIR> after the
// parent entry, and the pattern picks the files.
TEST_F(ListingHost, DirectoriesAndPatterns) {
    put("JOBS.TSK", 10, {1991, 3, 7, 9, 5, 0});
    put("NOTES.TXT", 10, {1991, 3, 7, 9, 5, 0});
    put(".hidden.tsk", 10, {1991, 3, 7, 9, 5, 0});
    fs::create_directory(dir / "SUB");
    LISTDIRS(*ui, *listing, "*.*");
    LISTFILES(*ui, *listing, "*.TSK");
    EXPECT_EQ(ui->errors.fileErrorNumber, 0);
    EXPECT_EQ(sorted_names(),
              (std::vector<std::string>{"  ..        ", "SUB         ", "JOBS    .TSK"}));
    ASSERT_NE(find("SUB         "), nullptr);
    EXPECT_EQ(find("SUB         ")->sizeColumn, "   <DIR>  ");
    EXPECT_EQ(find("JOBS    .TSK")->time, " 9:05am ");
    EXPECT_TRUE(FILEEXISTS(*ui, "JOBS.TSK"));
    EXPECT_FALSE(FILEEXISTS(*ui, "SUB"));
    EXPECT_EQ(listing->count, 3);
}

// CURPATH names drive C: and the host's current directory in DOS form.
TEST_F(ListingHost, CurrentPath) {
    fs::create_directory(dir / "WORK");
    fs::current_path(dir / "WORK");
    std::string path = CURPATH(*ui);
    EXPECT_EQ(ui->errors.fileErrorNumber, 0);
    EXPECT_EQ(path.substr(0, 3), "C:\\");
    ASSERT_GE(path.size(), 6u);
    EXPECT_EQ(path.substr(path.size() - 6), "\\WORK\\");
    EXPECT_EQ(CURDIR(*ui), path.substr(2));

    LISTFILES(*ui, *listing, path + "*.*");
    EXPECT_EQ(ui->errors.fileErrorNumber, 0);
    EXPECT_EQ(listing->count, 0);
}
