// The host file system as DOS sees it, without a host: 8.3 names, aliases,
// wildcards, attributes, date and time words, paths and the walk of a path
// through a directory tree given as data.
#include "platform/dosfs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

HostEntry file_entry(const std::string& name) {
    return HostEntry{name, HostKind::REGULAR, true, 0, {1991, 3, 7, 10, 0, 0}, ""};
}

HostEntry dir_entry(const std::string& name) {
    return HostEntry{name, HostKind::DIRECTORY, true, 0, {1991, 3, 7, 10, 0, 0}, ""};
}

// "host=DOS host=DOS ..." in the order dos_name_entries leaves them.
std::string named(std::vector<HostEntry> entries) {
    dos_name_entries(entries);
    std::string text;
    for (const HostEntry& entry : entries) {
        if (!text.empty()) text += ' ';
        text += entry.hostName + "=" + entry.dosName;
    }
    return text;
}

std::vector<HostEntry> files(const std::vector<std::string>& names) {
    std::vector<HostEntry> entries;
    for (const std::string& name : names) entries.push_back(file_entry(name));
    return entries;
}

}  // namespace

// --- Names -----------------------------------------------------------------------------------

// A valid 8.3 name has 1..8 allowed characters, optionally a dot and 1..3 more.
TEST(DosNames, ShortNameValidity) {
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"JOBS.TSK", true},
        {"jobs.tsk", true},
        {"A", true},
        {"ABCDEFGH.IJK", true},
        {"ABCDEFGHI", false},
        {"ABC.DEFG", false},
        {"ABC.", false},
        {".ABC", false},
        {"", false},
        {"A.B.C", false},
        {"MY FILE", false},
        {"A+B", false},
        {"A,B", false},
        {"A;B", false},
        {"A=B", false},
        {"A[1]", false},
        {"A\"B", false},
        {"A*", false},
        {"A?", false},
        {"!#$%&'()", true},
        {"-@^_`{}~.~~~", true},
        {"\x80\xFF.\xE9", false},  // host bytes above 127 are not the PC's characters
        {"caf\xC3\xA9.txt", false},
        {".", false},
        {"..", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dos_is_short_name(c.name), c.valid);
    }
}

// Host names get their DOS names: valid short names upper-cased, others and
// case clashes an alias numbered in the byte order of the host names, never
// clashing with a short name or another alias.
TEST(DosNames, AliasTable) {
    const struct {
        const char* what;
        std::vector<std::string> names;  // in the order the host gives them
        const char* expected;            // as dos_name_entries orders them
    } cases[] = {
        {"short names upper-cased", {"jobs.tsk", "Work", "A"}, "A=A Work=WORK jobs.tsk=JOBS.TSK"},
        {"long name", {"mytasklist.tsk"}, "mytasklist.tsk=MYTASK~1.TSK"},
        {"long extension", {"page.html"}, "page.html=PAGE~1.HTM"},
        {"several dots: the last extension", {"archive.tar.gz"}, "archive.tar.gz=ARCHIV~1.GZ"},
        {"invalid characters dropped", {"my file+x.t t"}, "my file+x.t t=MYFILE~1.TT"},
        {"trailing dot", {"abc."}, "abc.=ABC~1"},
        {"leading dots dropped",
         {".profile", ".config.d"},
         ".config.d=CONFIG~1.D .profile=PROFIL~1"},
        {"nothing left of the name", {"+++.txt", "+"}, "+=~1 +++.txt=~1.TXT"},
        {"numbered in sorted order",
         {"mytaskzzz.tsk", "mytaskaaa.tsk", "mytasklist.tsk"},
         "mytaskaaa.tsk=MYTASK~1.TSK mytasklist.tsk=MYTASK~2.TSK mytaskzzz.tsk=MYTASK~3.TSK"},
        {"a real short name keeps its name",
         {"mytasklist.tsk", "MYTASK~1.TSK"},
         "MYTASK~1.TSK=MYTASK~1.TSK mytasklist.tsk=MYTASK~2.TSK"},
        {"a lower-case short name is taken too",
         {"mytasklist.tsk", "mytask~1.tsk"},
         "mytasklist.tsk=MYTASK~2.TSK mytask~1.tsk=MYTASK~1.TSK"},
        {"case clash: every member aliased",
         {"notes.txt", "Notes.txt", "NOTES.TXT", "x.txt"},
         "NOTES.TXT=NOTES~1.TXT Notes.txt=NOTES~2.TXT notes.txt=NOTES~3.TXT x.txt=X.TXT"},
        {"clashing names stay out of the aliases",
         {"a~1.txt", "A~1.TXT", "a+.txt"},
         "A~1.TXT=A~1~1.TXT a+.txt=A~2.TXT a~1.txt=A~1~2.TXT"},
        {"numbered per extension",
         {"longnames.txt", "longnames.doc"},
         "longnames.doc=LONGNA~1.DOC longnames.txt=LONGNA~1.TXT"},
        {"dot entries first and kept", {"b", "..", "a", "."}, ".=. ..=.. a=A b=B"},
        {"bytes above 127 dropped",
         {"Caf\xC3\xA9 au lait.txt"},
         "Caf\xC3\xA9 au lait.txt=CAFAUL~1.TXT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(named(files(c.names)), c.expected);
        std::vector<std::string> reversed(c.names.rbegin(), c.names.rend());
        EXPECT_EQ(named(files(reversed)), c.expected);
    }
}

// Past nine aliases of one name, two digits leave five characters of it.
TEST(DosNames, TwoDigitAliases) {
    std::vector<std::string> names;
    for (char c = 'a'; c <= 'k'; ++c) names.push_back(std::string("longname_") + c + ".txt");
    std::vector<HostEntry> entries = files(names);
    std::reverse(entries.begin(), entries.end());
    dos_name_entries(entries);
    ASSERT_EQ(entries.size(), 11u);
    EXPECT_EQ(entries[0].dosName, "LONGNA~1.TXT");
    EXPECT_EQ(entries[8].dosName, "LONGNA~9.TXT");
    EXPECT_EQ(entries[9].hostName, "longname_j.txt");
    EXPECT_EQ(entries[9].dosName, "LONGN~10.TXT");
    EXPECT_EQ(entries[10].dosName, "LONGN~11.TXT");
}

// Aliases are the same whatever order the host lists a directory in.
TEST(DosNames, AliasesIndependentOfListingOrder) {
    std::vector<std::string> names = {
        "b long name.tsk", "A long name.tsk", "a long name.tsk", "Zed", "zed", "jobs.tsk"};
    std::sort(names.begin(), names.end());
    std::string first = named(files(names));
    while (std::next_permutation(names.begin(), names.end())) {
        SCOPED_TRACE(names[0] + "," + names[1] + "," + names[2]);
        ASSERT_EQ(named(files(names)), first);
    }
    EXPECT_EQ(first,
              "A long name.tsk=ALONGN~1.TSK Zed=ZED~1 a long name.tsk=ALONGN~2.TSK "
              "b long name.tsk=BLONGN~1.TSK jobs.tsk=JOBS.TSK zed=ZED~2");
}

// A component names the entry of that DOS name in any case, or else the one
// whose host name it is exactly.
TEST(DosNames, LookupByDosNameThenHostName) {
    std::vector<HostEntry> entries = files({"mytasklist.tsk", "Jobs.tsk", "A~1.TXT", "a~1.txt"});
    dos_name_entries(entries);
    const struct {
        const char* component;
        const char* hostName;  // nullptr: none
    } cases[] = {
        {"MYTASK~1.TSK", "mytasklist.tsk"},
        {"mytask~1.tsk", "mytasklist.tsk"},
        {"mytasklist.tsk", "mytasklist.tsk"},
        {"MYTASKLIST.TSK", nullptr},
        {"jobs.TSK", "Jobs.tsk"},
        {"A~1.TXT", "A~1.TXT"},
        {"a~1~2.txt", "a~1.txt"},
        {"MYTASK~2.TSK", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        int at = dos_lookup(entries, c.component);
        if (c.hostName == nullptr) {
            EXPECT_EQ(at, -1);
        } else {
            ASSERT_GE(at, 0);
            EXPECT_EQ(entries[at].hostName, c.hostName);
        }
    }
}

// --- Attributes and masks ----------------------------------------------------------------------

// Dot names are hidden (not "." and ".."), non-writable files read-only,
// other kinds system; files carry the archive bit; directories are never
// read-only.
TEST(DosAttributes, FromHostEntries) {
    const struct {
        const char* name;
        HostKind kind;
        bool writable;
        std::uint8_t attribute;
    } cases[] = {
        {"jobs.tsk", HostKind::REGULAR, true, ATTR_ARCHIVE},
        {"jobs.tsk", HostKind::REGULAR, false, ATTR_ARCHIVE | ATTR_READ_ONLY},
        {".hidden", HostKind::REGULAR, true, ATTR_ARCHIVE | ATTR_HIDDEN},
        {".locked", HostKind::REGULAR, false, ATTR_ARCHIVE | ATTR_HIDDEN | ATTR_READ_ONLY},
        {"work", HostKind::DIRECTORY, false, ATTR_DIRECTORY},
        {".git", HostKind::DIRECTORY, true, ATTR_DIRECTORY | ATTR_HIDDEN},
        {".", HostKind::DIRECTORY, true, ATTR_DIRECTORY},
        {"..", HostKind::DIRECTORY, true, ATTR_DIRECTORY},
        {"fifo", HostKind::OTHER, true, ATTR_SYSTEM},
        {".sock", HostKind::OTHER, false, ATTR_SYSTEM | ATTR_HIDDEN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostEntry entry{c.name, c.kind, c.writable, 0, {}, ""};
        EXPECT_EQ(dos_attributes(entry), c.attribute);
    }
}

// An entry is found when its hidden, system and directory bits are all in
// the mask; read-only and archive never keep it out.
TEST(DosAttributes, SearchMask) {
    const struct {
        std::uint8_t attribute;
        std::uint16_t mask;
        bool allowed;
    } cases[] = {
        {ATTR_ARCHIVE, 0, true},
        {ATTR_ARCHIVE | ATTR_READ_ONLY, 0, true},
        {ATTR_DIRECTORY, 0, false},
        {ATTR_DIRECTORY, ATTR_DIRECTORY, true},
        {ATTR_ARCHIVE, ATTR_DIRECTORY, true},
        {ATTR_HIDDEN, ATTR_DIRECTORY, false},
        {ATTR_HIDDEN | ATTR_DIRECTORY, ATTR_DIRECTORY, false},
        {ATTR_HIDDEN | ATTR_DIRECTORY, ATTR_DIRECTORY | ATTR_HIDDEN, true},
        {ATTR_SYSTEM, ATTR_HIDDEN, false},
        {ATTR_SYSTEM, ATTR_SYSTEM, true},
        {ATTR_SYSTEM | ATTR_HIDDEN, 0x16, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.attribute) << " mask " << c.mask);
        EXPECT_EQ(dos_mask_allows(c.attribute, c.mask), c.allowed);
    }
}

// --- Wildcards and searches ------------------------------------------------------------------

// DOS wildcards compare 8-character names and 3-character extensions; "*"
// fills the rest of its part with "?", which matches anything, a blank too.
TEST(DosWildcards, MatchTable) {
    const struct {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "JOBS.TSK", true},
        {"*.*", "README", true},
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"*.TSK", "JOBS.TSK", true},
        {"*.tsk", "JOBS.TSK", true},
        {"*.TSK", "JOBS.TS", false},
        {"*.TSK", "README", false},
        {"*", "README", true},
        {"*", "JOBS.TSK", false},
        {"*.", "README", true},
        {"*.", "JOBS.TSK", false},
        {"J*.T*", "JOBS.TSK", true},
        {"J*S.TSK", "JOBX.TSK", true},
        {"J?BS.TSK", "JOBS.TSK", true},
        {"JOB?.TSK", "JOB.TSK", true},
        {"JO?.TSK", "JOBS.TSK", false},
        {"JOBS.TSK", "jobs.tsk", true},
        {"JOBS.TSK", "JOBS.TSX", false},
        {"????????.???", "A.B", true},
        {"A*.*", "MYTASK~1.TSK", false},
        {"MY*.*", "MYTASK~1.TSK", true},
        {"*.T?K", "X.TAK", true},
        {"", "JOBS.TSK", false},
        {"LONGERNAME.TSK", "LONGERNA.TSK", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pattern << " / " << c.name);
        EXPECT_EQ(dos_match(c.pattern, c.name), c.match);
    }
}

// A search walks the prepared entries in order, reporting those the mask
// allows and the pattern matches, then FIND_NO_MORE for good.
TEST(DosSearchState, WalksMatchesInOrder) {
    std::vector<HostEntry> entries = {file_entry("zeta.tsk"),  dir_entry("Sub"),
                                      file_entry("alpha.tsk"), file_entry(".hidden.tsk"),
                                      dir_entry("."),          dir_entry(".."),
                                      file_entry("notes.txt")};
    entries[0].size = 5000000000ull;
    dos_name_entries(entries);
    DosSearch search{};
    const struct {
        const char* pattern;
        std::uint16_t mask;
        const char* expected;
    } cases[] = {
        {"*.*", ATTR_DIRECTORY, ". .. SUB ALPHA.TSK NOTES.TXT ZETA.TSK "},
        {"*.*", ATTR_DIRECTORY | ATTR_HIDDEN,
         ". .. HIDDEN~1.TSK SUB ALPHA.TSK NOTES.TXT ZETA.TSK "},
        {"*.TSK", 0, "ALPHA.TSK ZETA.TSK "},
        {"*", ATTR_DIRECTORY, ". .. SUB "},
        {"*.DOC", 0xFF, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        dos_search_start(search, std::vector<HostEntry>(entries), c.pattern, c.mask);
        std::string names;
        FindData found{};
        while (dos_search_next(search, found) == 0) names += std::string(found.name) + " ";
        EXPECT_EQ(names, c.expected);
        EXPECT_EQ(dos_search_next(search, found), FIND_NO_MORE);
    }
    DosSearch none{};
    FindData found{};
    EXPECT_EQ(dos_search_next(none, found), FIND_NO_MORE);
}

// What a search reports: attribute, date and time words, size capped at
// 32 bits and 0 for directories, the DOS name NUL-terminated.
TEST(DosSearchState, FindDataOfAnEntry) {
    HostEntry big{"Huge File.dat", HostKind::REGULAR,         false,
                  5000000000ull,   {1991, 12, 25, 13, 5, 31}, ""};
    HostEntry dir{"work", HostKind::DIRECTORY, true, 4096, {1980, 1, 1, 0, 0, 0}, "WORK"};
    std::vector<HostEntry> one = {big};
    dos_name_entries(one);
    FindData found{};
    dos_find_data(one[0], found);
    EXPECT_EQ(found.attribute, ATTR_ARCHIVE | ATTR_READ_ONLY);
    EXPECT_EQ(found.size, 0xFFFFFFFFu);
    EXPECT_EQ(found.date, (1991 - 1980) * 512 + 12 * 32 + 25);
    EXPECT_EQ(found.time, 13 * 2048 + 5 * 32 + 15);
    EXPECT_STREQ(found.name, "HUGEFI~1.DAT");
    dos_find_data(dir, found);
    EXPECT_EQ(found.size, 0u);
    EXPECT_EQ(found.attribute, ATTR_DIRECTORY);
    EXPECT_STREQ(found.name, "WORK");
}

// --- Dates and times ------------------------------------------------------------------------

// Date and time words pack the local time; before 1980 shows 1980-01-01
// 00:00, after 2107 the last moment of 2107.
TEST(DosDateTime, WordTable) {
    const struct {
        DateTime local;
        std::uint16_t date;
        std::uint16_t time;
    } cases[] = {
        {{1980, 1, 1, 0, 0, 0}, 33, 0},
        {{1991, 3, 7, 10, 0, 0}, 11 * 512 + 3 * 32 + 7, 10 * 2048},
        {{2024, 2, 29, 23, 59, 59}, 44 * 512 + 2 * 32 + 29, 23 * 2048 + 59 * 32 + 29},
        {{1979, 12, 31, 23, 59, 59}, 33, 0},
        {{1970, 1, 1, 0, 0, 0}, 33, 0},
        {{2107, 12, 31, 23, 59, 59}, 127 * 512 + 12 * 32 + 31, 23 * 2048 + 59 * 32 + 29},
        {{2108, 1, 1, 0, 0, 0}, 127 * 512 + 12 * 32 + 31, 23 * 2048 + 59 * 32 + 29},
        {{2500, 6, 1, 12, 0, 0}, 127 * 512 + 12 * 32 + 31, 23 * 2048 + 59 * 32 + 29},
        {{2000, 6, 15, 12, 30, 1}, 20 * 512 + 6 * 32 + 15, 12 * 2048 + 30 * 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.local.year << "-" << c.local.month << "-" << c.local.day << " "
                     << c.local.hour << ":" << c.local.minute << ":" << c.local.second);
        std::uint16_t date = 0;
        std::uint16_t time = 0;
        dos_date_time(c.local, date, time);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(time, c.time);
    }
}

// --- Paths ---------------------------------------------------------------------------------

// A DOS path splits into drive, root and components at "\" and "/".
TEST(DosPaths, SplitTable) {
    const struct {
        const char* path;
        int error;
        int drive;
        bool absolute;
        const char* parts;  // joined by "|"
    } cases[] = {
        {"C:\\WORK\\JOBS.TSK", 0, 2, true, "WORK|JOBS.TSK"},
        {"\\WORK", 0, -1, true, "WORK"},
        {"JOBS.TSK", 0, -1, false, "JOBS.TSK"},
        {"SUB\\X.TSK", 0, -1, false, "SUB|X.TSK"},
        {"a:PLAN.TSK", 0, 0, false, "PLAN.TSK"},
        {"..", 0, -1, false, ".."},
        {".", 0, -1, false, "."},
        {"..\\..\\A", 0, -1, false, "..|..|A"},
        {"C:/work/x", 0, 2, true, "work|x"},
        {"SUB\\", 0, -1, false, "SUB|"},
        {"C:\\", 0, 2, true, ""},
        {"C:", 0, 2, false, ""},
        {"", 0, -1, false, ""},
        {"Q:X", 0, 16, false, "X"},
        {"SUB\\\\X", ERR_BAD_FILE_NAME, -1, false, ""},
        {"\\\\X", ERR_BAD_FILE_NAME, -1, false, ""},
        {"1:X", ERR_BAD_FILE_NAME, -1, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        DosPath path;
        int error = dos_split_path(c.path, path);
        EXPECT_EQ(error, c.error);
        if (error != 0) continue;
        EXPECT_EQ(path.drive, c.drive);
        EXPECT_EQ(path.absolute, c.absolute);
        std::string parts;
        for (std::size_t i = 0; i < path.parts.size(); ++i) parts += (i ? "|" : "") + path.parts[i];
        EXPECT_EQ(parts, c.parts);
    }
    DosPath path;
    EXPECT_EQ(dos_split_path(std::string_view("A\0B", 3), path), ERR_BAD_FILE_NAME);
}

// Host paths join and climb with "/"; the root has no parent.
TEST(DosPaths, HostJoinAndParent) {
    EXPECT_EQ(host_join("/", "work"), "/work");
    EXPECT_EQ(host_join("/work", "Jobs.tsk"), "/work/Jobs.tsk");
    EXPECT_EQ(host_parent("/work/sub"), "/work");
    EXPECT_EQ(host_parent("/work"), "/");
    EXPECT_EQ(host_parent("/"), "/");
}

// --- The walk through a host given as data
// ---------------------------------------------------------

namespace {

// A host whose directories are a table.
struct TableHost {
    std::map<std::string, std::vector<HostEntry>> dirs;  // by host path
    int list(const std::string& hostDir, std::vector<HostEntry>& entries) {
        auto found = dirs.find(hostDir);
        if (found == dirs.end()) return ERR_FILE_NOT_FOUND;
        entries = found->second;
        return 0;
    }
};

TableHost sample_host() {
    TableHost host;
    host.dirs["/"] = {dir_entry("home"), file_entry("notes.txt")};
    host.dirs["/home"] = {dir_entry("My Projects"), dir_entry("work"), file_entry("plain.txt")};
    host.dirs["/home/My Projects"] = {file_entry("mytasklist.tsk"), file_entry("Jobs.tsk")};
    host.dirs["/home/work"] = {};
    return host;
}

}  // namespace

// A DOS path resolves part by part through DOS names of any case; "." and
// ".." work; a missing part on the way is a path not found; a missing last
// part is a new file under the name as typed; A: and B: have no disk.
TEST(DosWalk, ResolveTable) {
    const struct {
        const char* path;
        int error;
        bool found;
        const char* hostPath;
    } cases[] = {
        {"MYTASK~1.TSK", 0, true, "/home/My Projects/mytasklist.tsk"},
        {"jobs.tsk", 0, true, "/home/My Projects/Jobs.tsk"},
        {"New Name.tsk", 0, false, "/home/My Projects/New Name.tsk"},
        {"C:\\HOME\\MYPROJ~1\\JOBS.TSK", 0, true, "/home/My Projects/Jobs.tsk"},
        {"\\home\\My Projects\\Jobs.tsk", 0, true, "/home/My Projects/Jobs.tsk"},
        {"..\\WORK\\..\\PLAIN.TXT", 0, true, "/home/plain.txt"},
        {".\\JOBS.TSK", 0, true, "/home/My Projects/Jobs.tsk"},
        {"..\\..\\NOTES.TXT", 0, true, "/notes.txt"},
        {"..", 0, true, "/home"},
        {".", 0, true, "/home/My Projects"},
        {"C:..\\..\\..\\NOTES.TXT", ERR_PATH_NOT_FOUND, false, ""},
        {"C:\\..", ERR_PATH_NOT_FOUND, false, ""},
        {"\\NOWHERE\\X.TSK", ERR_PATH_NOT_FOUND, false, ""},
        {"\\NOTES.TXT\\X.TSK", ERR_PATH_NOT_FOUND, false, ""},
        {"\\HO*\\X.TSK", ERR_PATH_NOT_FOUND, false, ""},
        {"*.TSK", ERR_BAD_FILE_NAME, false, ""},
        {"\\HOME\\", ERR_BAD_FILE_NAME, false, ""},
        {"C:", ERR_BAD_FILE_NAME, false, ""},
        {"A:\\X.TSK", ERR_DISK_NOT_READY, false, ""},
        {"b:X.TSK", ERR_DISK_NOT_READY, false, ""},
        {"D:\\X.TSK", ERR_PATH_NOT_FOUND, false, ""},
        {"Z:X.TSK", ERR_PATH_NOT_FOUND, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        TableHost host = sample_host();
        DosTarget target;
        int error = dos_resolve(host, c.path, "/home/My Projects", target);
        EXPECT_EQ(error, c.error);
        if (error != 0) continue;
        EXPECT_EQ(target.found, c.found);
        EXPECT_EQ(target.hostPath, c.hostPath);
    }
}

// The current directory reads as DOS names, aliases where needed; a
// directory that cannot be listed shows its part as if alone in it.
TEST(DosWalk, NamesOfHostDirectory) {
    TableHost host = sample_host();
    std::string dos;
    dos_names_of_dir(host, "/home/My Projects", dos);
    EXPECT_EQ(dos, "HOME\\MYPROJ~1");
    dos_names_of_dir(host, "/", dos);
    EXPECT_EQ(dos, "");
    dos_names_of_dir(host, "/home/work", dos);
    EXPECT_EQ(dos, "HOME\\WORK");
    dos_names_of_dir(host, "/unlisted/Long Folder Name/deep", dos);
    EXPECT_EQ(dos, "UNLISTED\\LONGFO~1\\DEEP");
}
