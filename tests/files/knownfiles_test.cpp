// The files a copy read or wrote, and the overwrite question that warns
// when a save would replace what another program wrote since, or records
// that were never loaded.
#include <gtest/gtest.h>

#include <string>

#include "files/files.h"
#include "platform/headless.h"

namespace {

const std::string PLAIN = "FILE EXISTS!|| OVERWRITE (Y/N)? |";
const std::string CHANGED =
    "FILE EXISTS!|IT HAS BEEN CHANGED ON DISK|SINCE IT WAS OPENED OR SAVED.|| OVERWRITE (Y/N)? |";
const std::string PARTLY =
    "FILE EXISTS!|ONLY 225 OF ITS 300 RECORDS WERE LOADED:|SAVING IT DROPS THE OTHER 75.|"
    "| OVERWRITE (Y/N)? |";
const std::string PARTLY_AND_CHANGED =
    "FILE EXISTS!|ONLY 225 OF ITS 300 RECORDS WERE LOADED:|SAVING IT DROPS THE OTHER 75.|"
    "IT HAS BEEN CHANGED ON DISK|SINCE IT WAS OPENED OR SAVED.|| OVERWRITE (Y/N)? |";

class KnownFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        headless_put_file("/work/JOBS.TSK", std::string(1024, 'x'));
        headless_put_file("/work/OTHER.TSK", "y");
        headless_set_current_dir("/work");
    }
    KnownFiles known{};
};

}  // namespace

// What another program can do to a file this copy knows, and the question a
// save over it then asks.
TEST_F(KnownFilesTest, QuestionFollowsWhatHappenedOnDisk) {
    struct Case {
        const char* what;
        void (*change)();
        const std::string& question;
    };
    const Case cases[] = {
        {"untouched", [] {}, PLAIN},
        {"rewritten, same size",
         [] { headless_put_file("/work/JOBS.TSK", std::string(1024, 'z')); }, CHANGED},
        {"grown", [] { headless_put_file("/work/JOBS.TSK", std::string(1536, 'x')); }, CHANGED},
        {"replaced by a rename",
         [] {
             headless_put_file("/work/NEW.TMP", std::string(1024, 'x'));
             plat_rename_file("C:\\WORK\\NEW.TMP", "C:\\WORK\\JOBS.TSK");
         },
         CHANGED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        known = KnownFiles{};
        KNOWFILE(known, "C:\\WORK\\JOBS.TSK", 0, 0);
        c.change();
        EXPECT_EQ(OVERWRITEQUESTION(known, "C:\\WORK\\JOBS.TSK"), c.question);
        EXPECT_EQ(OVERWRITEQUESTION(known, "c:\\work\\jobs.tsk"), c.question);
        EXPECT_EQ(OVERWRITEQUESTION(known, "C:\\WORK\\OTHER.TSK"), PLAIN);
    }
}

// A file opened only in part says how many records a save would drop, and
// both warnings stand together when it also changed.
TEST_F(KnownFilesTest, PartlyLoadedFile) {
    KNOWFILE(known, "C:\\WORK\\JOBS.TSK", 300, 225);
    EXPECT_EQ(OVERWRITEQUESTION(known, "C:\\WORK\\JOBS.TSK"), PARTLY);
    headless_put_file("/work/JOBS.TSK", "changed");
    EXPECT_EQ(OVERWRITEQUESTION(known, "C:\\WORK\\JOBS.TSK"), PARTLY_AND_CHANGED);
    // Written again by this copy, it is whole and its own once more.
    KNOWFILE(known, "C:\\WORK\\JOBS.TSK", 225, 225);
    EXPECT_EQ(OVERWRITEQUESTION(known, "C:\\WORK\\JOBS.TSK"), PLAIN);
}

// The same file reached under another name (an alias of a long host name)
// is the known file.
TEST_F(KnownFilesTest, SameFileUnderAnotherName) {
    headless_put_file("/work/my long tasks.tsk", "abc");
    KNOWFILE(known, "C:\\WORK\\MYLONG~1.TSK", 0, 0);
    headless_put_file("/work/my long tasks.tsk", "abcd");
    EXPECT_EQ(OVERWRITEQUESTION(known, "C:\\WORK\\my long tasks.tsk"), CHANGED);
}

// The table holds the last files of the run; a new one replaces the oldest,
// and a file that cannot be stamped is forgotten rather than kept stale.
TEST_F(KnownFilesTest, FixedTableForgetsTheOldest) {
    for (int i = 0; i <= KNOWN_FILES; ++i) {
        std::string path = "C:\\WORK\\F" + std::to_string(i) + ".TSK";
        headless_put_file(path, "x");
        KNOWFILE(known, path, 0, 0);
        headless_put_file(path, "xx");
    }
    EXPECT_EQ(KNOWNFILE(known, "C:\\WORK\\F0.TSK"), nullptr);
    EXPECT_EQ(OVERWRITEQUESTION(known, "C:\\WORK\\F1.TSK"), CHANGED);
    plat_delete_file("C:\\WORK\\F1.TSK");
    KNOWFILE(known, "C:\\WORK\\F1.TSK", 0, 0);
    EXPECT_EQ(KNOWNFILE(known, "C:\\WORK\\F1.TSK"), nullptr);
}
