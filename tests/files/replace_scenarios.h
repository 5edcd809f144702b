// Replacements and open files seen only through the platform's interface,
// run on both platforms (korvel_tests on the headless tree, and
// korvel_terminal_tests on real files in a directory of their own), so that
// the two are held to the same results. Each scenario works in the current
// directory, which it expects empty.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "files/files.h"

// Makes a file of these bytes through the platform.
inline void put_through_platform(std::string_view name, std::string_view bytes) {
    int handle = -1;
    ASSERT_EQ(plat_open_file(name, FileMode::CREATE, handle), 0) << name;
    ASSERT_EQ(plat_write_file(handle, 0, bytes.data(), bytes.size()), 0);
    ASSERT_EQ(plat_close_file(handle), 0);
}

// What an open handle reads from the start, up to 100 bytes.
inline std::string read_through(int handle) {
    char buffer[100];
    std::size_t got = 0;
    if (plat_read_file(handle, 0, buffer, sizeof buffer, got) != 0) return "read error";
    return std::string(buffer, got);
}

// The whole of a file through the platform, or "error N".
inline std::string text_of(std::string_view name) {
    int handle = -1;
    if (int error = plat_open_file(name, FileMode::READ, handle))
        return "error " + std::to_string(error);
    std::int64_t length = 0;
    plat_file_length(handle, length);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    std::size_t got = 0;
    plat_read_file(handle, 0, bytes.data(), bytes.size(), got);
    plat_close_file(handle);
    bytes.resize(got);
    return bytes;
}

// The DOS names in the current directory, each followed by a blank.
inline std::string names_here() {
    FindData found{};
    std::string names;
    for (int result = plat_find_first("*.*", 0, found); result == 0; result = plat_find_next(found))
        names += std::string(found.name) + " ";
    return names;
}

// A handle refers to its file, not to its name: deleting it, renaming it or
// renaming another file over it goes ahead while it is open, and the handle
// keeps reading and writing that file. A held temporary file can be deleted
// too (its hold only keeps other replacements off); its replacement then
// fails and leaves the old file.
inline void expect_open_files_follow_host_rules() {
    put_through_platform("A.TSK", "AAA");
    put_through_platform("B.TSK", "BBB");
    put_through_platform("C.TSK", "CCC");
    int a = -1;
    int b = -1;
    int c = -1;
    ASSERT_EQ(plat_open_file("A.TSK", FileMode::READ_WRITE, a), 0);
    EXPECT_EQ(plat_delete_file("A.TSK"), 0);
    EXPECT_EQ(text_of("A.TSK"), "error 53");
    EXPECT_EQ(plat_write_file(a, 3, "a", 1), 0);
    EXPECT_EQ(read_through(a), "AAAa");

    ASSERT_EQ(plat_open_file("B.TSK", FileMode::READ_WRITE, b), 0);
    EXPECT_EQ(plat_rename_file("B.TSK", "D.TSK"), 0);
    EXPECT_EQ(plat_write_file(b, 3, "b", 1), 0);
    EXPECT_EQ(text_of("D.TSK"), "BBBb");

    ASSERT_EQ(plat_open_file("C.TSK", FileMode::READ, c), 0);
    EXPECT_EQ(plat_rename_file("D.TSK", "C.TSK"), 0);
    EXPECT_EQ(read_through(c), "CCC");
    EXPECT_EQ(text_of("C.TSK"), "BBBb");
    for (int handle : {a, b, c}) EXPECT_EQ(plat_close_file(handle), 0);

    int temporary = -1;
    ASSERT_EQ(plat_create_temporary("C.TSK", temporary), 0);
    EXPECT_EQ(plat_write_file(temporary, 0, "NEW", 3), 0);
    EXPECT_EQ(names_here(), "C.TSK KVSAVE00.TMP ");
    EXPECT_EQ(plat_delete_file("KVSAVE00.TMP"), 0);
    EXPECT_EQ(plat_commit_temporary(temporary), ERR_PATH_FILE_ACCESS);
    EXPECT_EQ(text_of("C.TSK"), "BBBb");
    EXPECT_EQ(names_here(), "C.TSK ");
}

// One save of its own program: the steps of REPLACESTART, REPLACEWRITE and
// REPLACEEND taken one at a time.
struct SteppedSave {
    std::unique_ptr<Ui> ui;
    ReplaceFile file;
    std::string path;    // the file saved
    std::string bytes;   // what this save writes, in two halves
    int step = 0;        // the steps taken: start, two writes, end
    bool saved = false;  // what REPLACEEND returned
    SteppedSave(std::string name, char mark)
        : ui(std::make_unique<Ui>()), path(std::move(name)), bytes(5000, mark) {
        INITUI(*ui, 3);
    }
    void next() {
        std::size_t half = bytes.size() / 2;
        switch (step++) {
            case 0:
                REPLACESTART(*ui, file, path);
                break;
            case 1:
                REPLACEWRITE(*ui, file, bytes.data(), half);
                break;
            case 2:
                REPLACEWRITE(*ui, file, bytes.data() + half, bytes.size() - half);
                break;
            default:
                saved = REPLACEEND(*ui, file);
        }
    }
};

// Two programs save into one directory, to two names or to one, with the
// four steps of each interleaved in every order: both saves succeed, each
// named file is whole (all of one save's bytes), and no temporary file is
// left.
inline void expect_interleaved_saves_whole(bool oneName) {
    const int steps = 8;
    for (unsigned order = 0; order < (1u << steps); ++order) {
        if (__builtin_popcount(order) != steps / 2) continue;  // four steps each
        SCOPED_TRACE(::testing::Message() << "order " << order << (oneName ? " one name" : ""));
        put_through_platform("A.TSK", "OLD A");
        put_through_platform("B.TSK", "OLD B");
        SteppedSave first("A.TSK", 'a');
        SteppedSave second(oneName ? "A.TSK" : "B.TSK", 'b');
        for (int i = 0; i < steps; ++i) (order >> i & 1 ? first : second).next();
        EXPECT_TRUE(first.saved);
        EXPECT_TRUE(second.saved);
        std::string a = text_of("A.TSK");
        if (oneName) {
            EXPECT_TRUE(a == first.bytes || a == second.bytes) << a.substr(0, 20);
            EXPECT_EQ(text_of("B.TSK"), "OLD B");
        } else {
            EXPECT_EQ(a, first.bytes);
            EXPECT_EQ(text_of("B.TSK"), second.bytes);
        }
        EXPECT_EQ(names_here(), "A.TSK B.TSK ");
        EXPECT_EQ(plat_delete_file("A.TSK"), 0);
        EXPECT_EQ(plat_delete_file("B.TSK"), 0);
    }
}

// A replacement reports the stamp of the file it wrote: the file's own
// stamp after the save, another identity than the old file's.
inline void expect_replacement_stamp() {
    put_through_platform("JOBS.TSK", "OLD");
    FileStamp before{};
    ASSERT_EQ(plat_file_stamp("JOBS.TSK", before), 0);
    SteppedSave save("JOBS.TSK", 'n');
    for (int i = 0; i < 4; ++i) save.next();
    ASSERT_TRUE(save.saved);
    FileStamp after{};
    ASSERT_EQ(plat_file_stamp("JOBS.TSK", after), 0);
    EXPECT_TRUE(same_stamp(save.file.written, after));
    EXPECT_FALSE(before.inode == after.inode && before.device == after.device);
    EXPECT_EQ(after.size, 5000);
}
