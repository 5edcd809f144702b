// The directory listing and disk queries on the headless platform's tree:
// entries formatted for display, which entries a listing takes, the sort
// order, the 256-entry limit, FILEEXISTS, the drive and directory queries,
// and failures recorded under the file trap.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "files/files.h"
#include "platform/headless.h"

// What a directory search reports for a name, attribute, size and local time.
static FindData find_data(const char* name, std::uint8_t attribute, std::uint32_t size,
                          const DateTime& t) {
    FindData found{};
    found.attribute = attribute;
    found.size = size;
    found.date = static_cast<std::uint16_t>((t.year - 1980) * 512 + t.month * 32 + t.day);
    found.time = static_cast<std::uint16_t>(t.hour * 2048 + t.minute * 32 + t.second / 2);
    std::snprintf(found.name, sizeof found.name, "%s", name);
    return found;
}

constexpr DateTime SOME_TIME = {1991, 3, 7, 10, 0, 0};

// Names take the 8 + "." + 3 form, the parent entry its own form, and a name
// without a dot is blank-filled to 12.
TEST(ListingFormat, Names) {
    struct Case {
        const char* found;
        const char* shown;
    };
    const Case cases[] = {
        {"PROG.C", "PROG    .C  "}, {"JOBS.TSK", "JOBS    .TSK"}, {"ABCDEFGH.TXT", "ABCDEFGH.TXT"},
        {"README", "README      "}, {"..", "  ..        "},       {"A.B", "A       .B  "},
        {"X", "X           "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found);
        EXPECT_EQ(FORMATENTRY(find_data(c.found, 0, 0, SOME_TIME)).name, c.shown);
    }
}

// A file's size is its decimal digits after a blank, right-aligned in 10; a
// text of 11 loses its blank; a directory shows <DIR>.
TEST(ListingFormat, SizeColumn) {
    struct Case {
        std::uint8_t attribute;
        std::uint32_t size;
        const char* shown;
    };
    const Case cases[] = {
        {0, 0, "         0"},
        {0, 1234567, "   1234567"},
        {0, 123456789, " 123456789"},
        {0, 1234567890, "1234567890"},
        {0, 4294967295u, "4294967295"},
        {ATTR_DIRECTORY, 0, "   <DIR>  "},
        {ATTR_ARCHIVE, 512, "       512"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(FORMATENTRY(find_data("F.TSK", c.attribute, c.size, SOME_TIME)).sizeColumn,
                  c.shown);
    }
}

// The date is month, day with a leading zero and the four-digit year; the
// time is the hour 1..12 with am or pm, minutes with a leading zero, no
// seconds, and a trailing blank.
TEST(ListingFormat, DateAndTime) {
    struct Case {
        DateTime when;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {{1980, 1, 1, 0, 15, 0}, " 1-01-1980", "12:15am "},
        {{1991, 12, 25, 12, 0, 0}, "12-25-1991", "12:00pm "},
        {{1991, 3, 7, 13, 5, 0}, " 3-07-1991", " 1:05pm "},
        {{1999, 10, 31, 23, 59, 58}, "10-31-1999", "11:59pm "},
        {{2024, 2, 9, 9, 5, 30}, " 2-09-2024", " 9:05am "},
        {{2107, 12, 31, 11, 59, 0}, "12-31-2107", "11:59am "},
        {{1990, 6, 15, 0, 0, 0}, " 6-15-1990", "12:00am "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        DirEntry entry = FORMATENTRY(find_data("F.TSK", 0, 1, c.when));
        EXPECT_EQ(entry.date, c.date);
        EXPECT_EQ(entry.time, c.time);
    }
}

class Listing : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        ui = std::make_unique<Ui>();
        INITUI(*ui, 3);
        listing = std::make_unique<DirectoryListing>();
        listing->count = 0;
    }
    // The names of the listing in sorted order, from sorted position first on.
    std::vector<std::string> sorted_names(int first = 1) const {
        std::vector<std::string> names;
        for (int p = first; p <= listing->count; ++p)
            names.push_back(listing->entry[listing->order[p - 1] - 1].name);
        return names;
    }
    std::unique_ptr<Ui> ui;
    std::unique_ptr<DirectoryListing> listing;
};

// A file found by the search is stored with its name, size, date and time.
TEST_F(Listing, FileEntryFromTheDisk) {
    headless_put_file("/work/jobs.tsk", std::string(1234, 'x'));
    headless_set_file_time("/work/jobs.tsk", {1991, 12, 25, 13, 5, 40});
    LISTFILES(*ui, *listing, "C:\\WORK\\*.TSK");
    ASSERT_EQ(listing->count, 1);
    const DirEntry& entry = listing->entry[0];
    EXPECT_EQ(entry.name, "JOBS    .TSK");
    EXPECT_EQ(entry.sizeColumn, "      1234");
    EXPECT_EQ(entry.date, "12-25-1991");
    EXPECT_EQ(entry.time, " 1:05pm ");
    EXPECT_EQ(ui->errors.fileErrorNumber, 0);
    EXPECT_EQ(ui->errors.trap, Trap::FILES);
}

// A directory listing takes ".." but never ".", nor files, nor hidden
// directories; each name sorted, ".." first.
TEST_F(Listing, DirectoriesWithParentWithoutDot) {
    headless_make_dir("/work/sub/beta");
    headless_make_dir("/work/sub/ALPHA");
    headless_make_dir("/work/sub/.git");
    headless_put_file("/work/sub/file.tsk", "x");
    headless_set_current_dir("/work/sub");
    LISTDIRS(*ui, *listing, "*.*");
    EXPECT_EQ(sorted_names(),
              (std::vector<std::string>{"  ..        ", "ALPHA       ", "BETA        "}));
    for (int i = 0; i < listing->count; ++i) EXPECT_EQ(listing->entry[i].sizeColumn, "   <DIR>  ");
}

// A file listing leaves out hidden and read-only files and directories.
TEST_F(Listing, FilesOnlyPlainOnes) {
    headless_put_file("/work/JOBS.TSK", "x");
    headless_put_file("/work/.secret.tsk", "x");
    headless_put_file("/work/LOCKED.TSK", "x");
    headless_set_read_only("C:\\WORK\\LOCKED.TSK", true);
    headless_make_dir("/work/DIR.TSK");
    LISTFILES(*ui, *listing, "C:\\WORK\\*.*");
    EXPECT_EQ(sorted_names(), (std::vector<std::string>{"JOBS    .TSK"}));
}

// Directories listed first and files second each form their own sorted run,
// so every directory precedes every file.
TEST_F(Listing, DirectoriesThenFilesEachSorted) {
    headless_put_file("/work/AAA.TSK", "x");
    headless_put_file("/work/MMM.TSK", "x");
    headless_make_dir("/work/ZZZ");
    headless_make_dir("/work/BBB");
    headless_set_current_dir("/work");
    LISTDIRS(*ui, *listing, "*.*");
    LISTFILES(*ui, *listing, "*.TSK");
    EXPECT_EQ(sorted_names(),
              (std::vector<std::string>{"  ..        ", "BBB         ", "ZZZ         ",
                                        "AAA     .TSK", "MMM     .TSK"}));
}

// The table holds the first 256 entries found, sorted; later ones are
// dropped, also by a following listing run.
TEST_F(Listing, HoldsAtMost256Entries) {
    for (int i = 0; i < 300; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/big/F%03d.TSK", 299 - i);
        headless_put_file(name, "x");
    }
    headless_make_dir("/big/SUB");
    LISTFILES(*ui, *listing, "C:\\BIG\\*.TSK");
    ASSERT_EQ(listing->count, LISTING_CAPACITY);
    std::vector<std::string> names = sorted_names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 256u);
    LISTDIRS(*ui, *listing, "C:\\BIG\\*.*");
    EXPECT_EQ(listing->count, LISTING_CAPACITY);
    EXPECT_EQ(ui->errors.fileErrorNumber, 0);
}

// A search that matches nothing is no error; a listing clears an earlier error.
TEST_F(Listing, NothingFoundIsNoError) {
    headless_make_dir("/empty");
    ui->errors.fileErrorNumber = ERR_FILE_NOT_FOUND;
    LISTFILES(*ui, *listing, "C:\\EMPTY\\*.TSK");
    EXPECT_EQ(listing->count, 0);
    EXPECT_EQ(ui->errors.fileErrorNumber, 0);
}

// A failing search is recorded under the file trap, which stays on; the
// entries found before the failure stay in the listing.
TEST_F(Listing, FailureIsTrapped) {
    headless_put_file("/A.TSK", "x");
    headless_put_file("/B.TSK", "x");
    headless_put_file("/C.TSK", "x");
    headless_fail_file(FileOp::FIND, ERR_DISK_NOT_READY);
    LISTFILES(*ui, *listing, "C:\\*.TSK");
    EXPECT_EQ(listing->count, 0);
    EXPECT_EQ(ui->errors.fileErrorNumber, ERR_DISK_NOT_READY);
    EXPECT_EQ(ui->errors.errorMessage, "DISK NOT READY");
    EXPECT_EQ(ui->errors.trap, Trap::FILES);

    headless_fail_file(FileOp::FIND, ERR_DISK_MEDIA, 2);
    LISTFILES(*ui, *listing, "C:\\*.TSK");
    EXPECT_EQ(listing->count, 2);
    EXPECT_EQ(ui->errors.fileErrorNumber, ERR_DISK_MEDIA);

    listing->count = 0;
    LISTFILES(*ui, *listing, "C:\\NOWHERE\\*.TSK");
    EXPECT_EQ(ui->errors.fileErrorNumber, ERR_PATH_NOT_FOUND);
}

// LISTENTRIES appends in found order and touches neither the order array
// nor the entries already held.
TEST_F(Listing, EntriesAppendInFoundOrder) {
    headless_put_file("/B.TSK", "x");
    headless_put_file("/A.TSK", "x");
    listing->count = 1;
    listing->entry[0] = DirEntry{"KEEP        ", "         1", " 1-01-1980", "12:00am "};
    listing->order[1] = 77;
    LISTENTRIES(*ui, *listing, "*.TSK", 0);
    ASSERT_EQ(listing->count, 3);
    EXPECT_EQ(listing->entry[0].name, "KEEP        ");
    std::set<std::string> added = {listing->entry[1].name, listing->entry[2].name};
    EXPECT_EQ(added, (std::set<std::string>{"A       .TSK", "B       .TSK"}));
    EXPECT_EQ(listing->order[1], 77);
}

// FILEEXISTS is true only for a plain file matching the path; read-only
// files, directories and hidden files do not count.
TEST_F(Listing, FileExists) {
    headless_put_file("/work/JOBS.TSK", "x");
    headless_put_file("/work/LOCKED.TSK", "x");
    headless_set_read_only("C:\\WORK\\LOCKED.TSK", true);
    headless_put_file("/work/.hidden", "x");
    headless_make_dir("/work/SUB.TSK");
    headless_set_current_dir("/work");
    struct Case {
        const char* path;
        bool exists;
    };
    const Case cases[] = {
        {"JOBS.TSK", true},     {"jobs.tsk", true},    {"C:\\WORK\\JOBS.TSK", true},
        {"*.TSK", true},        {"LOCKED.TSK", false}, {"SUB.TSK", false},
        {"MISSING.TSK", false}, {"HIDDEN~1", false},   {"C:\\NOWHERE\\JOBS.TSK", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FILEEXISTS(*ui, c.path), c.exists);
    }
}

// FILEEXISTS leaves the listing as it was, and answers even when it is full.
TEST_F(Listing, FileExistsLeavesTheListingAlone) {
    for (int i = 0; i < 260; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/big/F%03d.TSK", i);
        headless_put_file(name, "x");
    }
    headless_put_file("/work/JOBS.TSK", "x");
    LISTFILES(*ui, *listing, "C:\\BIG\\*.TSK");
    ASSERT_EQ(listing->count, LISTING_CAPACITY);
    std::vector<std::string> before = sorted_names();
    std::string lastEntry = listing->entry[LISTING_CAPACITY - 1].name;
    EXPECT_TRUE(FILEEXISTS(*ui, "C:\\WORK\\JOBS.TSK"));
    EXPECT_FALSE(FILEEXISTS(*ui, "C:\\WORK\\NONE.TSK"));
    EXPECT_EQ(listing->count, LISTING_CAPACITY);
    EXPECT_EQ(sorted_names(), before);
    EXPECT_EQ(listing->entry[LISTING_CAPACITY - 1].name, lastEntry);
}

// A failing FILEEXISTS search answers false with the error recorded.
TEST_F(Listing, FileExistsFailureIsTrapped) {
    headless_put_file("/JOBS.TSK", "x");
    headless_fail_file(FileOp::FIND, ERR_DISK_NOT_READY);
    EXPECT_FALSE(FILEEXISTS(*ui, "JOBS.TSK"));
    EXPECT_EQ(ui->errors.fileErrorNumber, ERR_DISK_NOT_READY);
    EXPECT_TRUE(FILEEXISTS(*ui, "JOBS.TSK"));
    EXPECT_EQ(ui->errors.fileErrorNumber, 0);
}

// CURDIR has a "\" at both ends, "\" alone at the root; CURPATH puts the
// drive in front.
TEST_F(Listing, CurrentDirectory) {
    struct Case {
        const char* hostDir;
        const char* dir;
        const char* path;
    };
    const Case cases[] = {
        {"/", "\\", "C:\\"},
        {"/work", "\\WORK\\", "C:\\WORK\\"},
        {"/work/sub", "\\WORK\\SUB\\", "C:\\WORK\\SUB\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostDir);
        headless_set_current_dir(c.hostDir);
        EXPECT_EQ(CURDIR(*ui), c.dir);
        EXPECT_EQ(CURPATH(*ui), c.path);
        EXPECT_EQ(ui->errors.fileErrorNumber, 0);
    }
}

// CURDIR gives "" after a trapped error; the trap stays on with the number.
TEST_F(Listing, CurrentDirectoryFailure) {
    headless_set_current_dir("/work");
    headless_fail_file(FileOp::CURDIR, ERR_DEVICE_IO);
    EXPECT_EQ(CURDIR(*ui), "");
    EXPECT_EQ(ui->errors.fileErrorNumber, ERR_DEVICE_IO);
    EXPECT_EQ(ui->errors.trap, Trap::FILES);
    SETDRIVE(0);
    EXPECT_EQ(CURPATH(*ui), "A:");
    EXPECT_EQ(ui->errors.fileErrorNumber, ERR_DISK_NOT_READY);
    EXPECT_EQ(ui->errors.errorMessage, "DISK NOT READY");
}

// SETDRIVE makes an existing drive current and leaves a missing one alone;
// CURDRIVENAME is its letter and a colon.
TEST_F(Listing, Drives) {
    EXPECT_EQ(CURDRIVE(), 2);
    EXPECT_EQ(CURDRIVENAME(), "C:");
    SETDRIVE(0);
    EXPECT_EQ(CURDRIVE(), 0);
    EXPECT_EQ(CURDRIVENAME(), "A:");
    SETDRIVE(9);
    EXPECT_EQ(CURDRIVE(), 0);
    SETDRIVE(2);
    EXPECT_EQ(CURDRIVENAME(), "C:");
}

// DISKSPACE gives the free bytes, a positive figure for a large disk, and
// keeps the old value after a trapped error.
TEST_F(Listing, DiskSpace) {
    std::int32_t free = 42;
    headless_set_disk_free(123456);
    DISKSPACE(*ui, 2, free);
    EXPECT_EQ(free, 123456);
    headless_set_disk_free(3000000000u);
    DISKSPACE(*ui, 2, free);
    EXPECT_EQ(free, 2147483647);
    EXPECT_EQ(ui->errors.fileErrorNumber, 0);

    headless_fail_file(FileOp::DISKFREE, ERR_DISK_MEDIA);
    DISKSPACE(*ui, 2, free);
    EXPECT_EQ(free, 2147483647);
    EXPECT_EQ(ui->errors.fileErrorNumber, ERR_DISK_MEDIA);
    EXPECT_EQ(ui->errors.trap, Trap::FILES);
    DISKSPACE(*ui, 0, free);
    EXPECT_EQ(ui->errors.fileErrorNumber, ERR_DISK_NOT_READY);
    EXPECT_EQ(free, 2147483647);
}

// --- Sorting ------------------------------------------------------------------------------

class SortEntries : public ::testing::Test {
protected:
    void SetUp() override {
        listing = std::make_unique<DirectoryListing>();
        listing->count = 0;
    }
    void add(const std::string& name) {
        listing->entry[listing->count] = DirEntry{name, "", "", ""};
        ++listing->count;
    }
    std::vector<int> order(int first, int last) const {
        std::vector<int> numbers;
        for (int p = first; p <= last; ++p) numbers.push_back(listing->order[p - 1]);
        return numbers;
    }
    std::unique_ptr<DirectoryListing> listing;
};

// Names compare byte by byte as code-page-437 codes: the blank below every
// letter and digit, characters above 127 after Z.
TEST_F(SortEntries, ByteOrderOfTheTwelveCharacterForms) {
    struct Case {
        std::vector<std::string> found;
        std::vector<int> sorted;
    };
    const Case cases[] = {
        {{"AB      .TSK", "A       .TSK"}, {2, 1}},
        {{"ZZZ         ", "  ..        ", "1           ", "A           "}, {2, 3, 4, 1}},
        {{"\x80"
          "           ",
          "Z           ", "a           "},
         {2, 3, 1}},
        {{"E", "D", "C", "B", "A"}, {5, 4, 3, 2, 1}},
        {{"B", "A", "D", "C", "F", "E"}, {2, 1, 4, 3, 6, 5}},
        {{"A"}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found.front());
        listing->count = 0;
        for (const std::string& name : c.found) add(name);
        SORTENTRIES(*listing, 1, listing->count);
        EXPECT_EQ(order(1, listing->count), c.sorted);
    }
}

// Equal names keep the order in which they were found.
TEST_F(SortEntries, EqualNamesKeepFoundOrder) {
    for (const char* name : {"B", "A", "B", "A", "C", "A"}) add(name);
    SORTENTRIES(*listing, 1, 6);
    EXPECT_EQ(order(1, 6), (std::vector<int>{2, 4, 6, 1, 3, 5}));
}

// Only positions first..last are filled; the rest of the order array stays.
TEST_F(SortEntries, SortsOnlyTheRun) {
    for (const char* name : {"Z", "C", "B", "A"}) add(name);
    listing->order[0] = 1;
    SORTENTRIES(*listing, 2, 4);
    EXPECT_EQ(order(1, 4), (std::vector<int>{1, 4, 3, 2}));
    SORTENTRIES(*listing, 3, 3);
    EXPECT_EQ(listing->order[2], 3);
}
