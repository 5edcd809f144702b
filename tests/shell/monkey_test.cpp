// The monkey test: 20,000 random keys drive the whole program on the
// headless platform. Whatever they do, the program neither crashes, nor
// reads or writes outside a buffer (the sanitizers watch), nor hangs, and
// its tables keep their invariants between keys. `make monkey` runs more.
#include "tests/shell/monkey.h"

#include <gtest/gtest.h>

TEST(Monkey, TwentyThousandKeys) {
    for (unsigned seed : {1u, 2u}) {
        MonkeyResult result = run_monkey(seed, 10000);
        EXPECT_EQ(result.fault, "");
        EXPECT_EQ(result.keys, 10000) << "seed " << seed;
        // The keys get around: menus, the editor, the chooser, boxes.
        EXPECT_GT(result.bottomLines, 20) << "seed " << seed;
    }
}

TEST(Monkey, ASeedReplaysTheSameRun) {
    MonkeyResult first = run_monkey(7, 2000);
    MonkeyResult second = run_monkey(7, 2000);
    EXPECT_EQ(first.fault, "");
    EXPECT_EQ(first.keys, second.keys);
    EXPECT_EQ(first.runs, second.runs);
    EXPECT_EQ(first.bottomLines, second.bottomLines);
    EXPECT_EQ(first.screen, second.screen);
    ASSERT_FALSE(first.files.empty());
    EXPECT_EQ(first.files, second.files);
}
