// Replacing a file on the headless tree: the scenarios both platforms share
// (two saves interleaved, open files under the host's rules, the stamp of a
// replacement), and the headless steps that faults and kills reach.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "replace_scenarios.h"

class ReplaceHeadless : public ::testing::Test {
protected:
    void SetUp() override { headless_reset(); }
};

TEST_F(ReplaceHeadless, InterleavedSavesToTwoNamesAreWhole) {
    expect_interleaved_saves_whole(false);
}

TEST_F(ReplaceHeadless, InterleavedSavesToOneNameAreWhole) { expect_interleaved_saves_whole(true); }

TEST_F(ReplaceHeadless, OpenFilesFollowTheHostRules) { expect_open_files_follow_host_rules(); }

TEST_F(ReplaceHeadless, ReplacementReportsItsStamp) { expect_replacement_stamp(); }

// A temporary file that a killed save left is held by nothing and goes at
// the next save; one that a running save holds stays, and its save ends well.
TEST_F(ReplaceHeadless, OnlyUnheldLeftoversAreRemoved) {
    put_through_platform("JOBS.TSK", "OLD");
    SteppedSave running("JOBS.TSK", 'r');
    running.next();
    running.next();
    headless_kill_at_file(FileOp::WRITE);
    SteppedSave killed("OTHER.TSK", 'k');
    killed.next();
    EXPECT_THROW(killed.next(), HeadlessKilled);
    // The kill closed every handle of the program, the running save's too:
    // start again with one that lives.
    EXPECT_EQ(names_here(), "JOBS.TSK KVSAVE00.TMP KVSAVE01.TMP ");
    SteppedSave second("JOBS.TSK", 's');
    second.next();
    EXPECT_EQ(names_here(), "JOBS.TSK KVSAVE00.TMP ");
    SteppedSave third("OTHER.TSK", 't');
    for (int i = 0; i < 4; ++i) third.next();
    EXPECT_TRUE(third.saved);
    EXPECT_EQ(names_here(), "JOBS.TSK KVSAVE00.TMP OTHER.TSK ");
    for (int i = 1; i < 4; ++i) second.next();
    EXPECT_TRUE(second.saved);
    EXPECT_EQ(text_of("JOBS.TSK"), second.bytes);
    EXPECT_EQ(names_here(), "JOBS.TSK OTHER.TSK ");
}
