// The notice of a terminal too small: its words, how it wraps and centres at
// every size, the bytes that draw it, the request to grow and the keys that
// quit from it.
#include "platform/sizenotice.h"

#include <gtest/gtest.h>

#include <string>

const std::string SENTENCE_80X24 =
    "Make this terminal at least 80 x 25 (it is 80 x 24), or press Q to quit.";

// The notice says the size needed and the size there is, and either how to
// quit or, with work unsaved, that it is kept.
TEST(SizeNotice, SaysTheSizesAndHowToGoOn) {
    const struct {
        int cols;
        int rows;
        bool unsaved;
        const char* text;
    } cases[] = {
        {80, 24, false, "Make this terminal at least 80 x 25 (it is 80 x 24), or press Q to quit."},
        {70, 20, false, "Make this terminal at least 80 x 25 (it is 70 x 20), or press Q to quit."},
        {132, 10, false,
         "Make this terminal at least 80 x 25 (it is 132 x 10), or press Q to quit."},
        {80, 24, true,
         "Make this terminal at least 80 x 25 (it is 80 x 24). Your unsaved work is kept."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows));
        EXPECT_EQ(size_notice_text(c.cols, c.rows, c.unsaved), c.text);
    }
}

// On the common 80 x 24 terminal the sentence fits on one line, centred in
// the middle row.
TEST(SizeNotice, OneCentredLineOnEightyByTwentyFour) {
    std::vector<NoticeLine> layout = size_notice_layout(80, 24, false);
    ASSERT_EQ(layout.size(), 1u);
    EXPECT_EQ(layout[0].text, SENTENCE_80X24);
    EXPECT_EQ(layout[0].row, 12);
    EXPECT_EQ(layout[0].col, 5);  // 72 characters: 4 blanks on the left, 4 on the right
}

// A narrow terminal gets the words wrapped at blanks, each line centred, the
// block centred from top to bottom.
TEST(SizeNotice, WrapsAtBlanksOnANarrowTerminal) {
    std::vector<NoticeLine> layout = size_notice_layout(30, 10, false);
    const NoticeLine expected[] = {
        {4, 1, "Make this terminal at least 80"},
        {5, 1, "x 25 (it is 30 x 10), or press"},
        {6, 11, "Q to quit."},
    };
    ASSERT_EQ(layout.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layout[i].row, expected[i].row) << i;
        EXPECT_EQ(layout[i].col, expected[i].col) << i;
        EXPECT_EQ(layout[i].text, expected[i].text) << i;
    }
}

// At every size smaller than 80 x 25 (and a few wider ones) each line fits
// the width, is centred, takes as many words as fit, the lines follow one
// another on rows that exist, and when they all fit nothing of the text is lost.
TEST(SizeNotice, FitsAndKeepsEveryWordAtEverySize) {
    for (bool unsaved : {false, true}) {
        for (int cols = 1; cols <= 140; ++cols) {
            for (int rows = 1; rows <= 30; ++rows) {
                if (cols >= 80 && rows >= 25) continue;
                SCOPED_TRACE(std::to_string(cols) + " x " + std::to_string(rows));
                std::string text = size_notice_text(cols, rows, unsaved);
                std::vector<NoticeLine> layout = size_notice_layout(cols, rows, unsaved);
                ASSERT_FALSE(layout.empty());
                std::string joined;
                for (std::size_t i = 0; i < layout.size(); ++i) {
                    const NoticeLine& line = layout[i];
                    int width = static_cast<int>(line.text.size());
                    ASSERT_GE(width, 1);
                    ASSERT_LE(width, cols);
                    ASSERT_EQ(line.col, (cols - width) / 2 + 1);
                    ASSERT_EQ(line.row, layout[0].row + static_cast<int>(i));
                    ASSERT_GE(line.row, 1);
                    ASSERT_LE(line.row, rows);
                    if (i + 1 < layout.size()) {
                        std::string next = layout[i + 1].text;
                        std::string firstWord = next.substr(0, next.find(' '));
                        ASSERT_GT(width + 1 + static_cast<int>(firstWord.size()), cols)
                            << "\"" << firstWord << "\" would fit after \"" << line.text << "\"";
                    }
                    joined += line.text;
                }
                std::string compact;
                for (char ch : text)
                    if (ch != ' ') compact += ch;
                std::string joinedCompact;
                for (char ch : joined)
                    if (ch != ' ') joinedCompact += ch;
                if (layout.back().row < rows || joinedCompact.size() == compact.size()) {
                    ASSERT_EQ(joinedCompact, compact);
                    int count = static_cast<int>(layout.size());
                    ASSERT_EQ(layout[0].row, (rows - count) / 2 + 1);
                } else {
                    ASSERT_EQ(compact.rfind(joinedCompact, 0), 0u);  // the top of it
                    ASSERT_EQ(layout[0].row, 1);
                }
            }
        }
    }
}

// No room at all gives no lines.
TEST(SizeNotice, NothingOnATerminalOfNoSize) {
    EXPECT_TRUE(size_notice_layout(0, 24, false).empty());
    EXPECT_TRUE(size_notice_layout(80, 0, false).empty());
}

// The bytes reset the colours, clear the terminal and put each line at its place.
TEST(SizeNotice, BytesClearThenPlaceEachLine) {
    EXPECT_EQ(size_notice_bytes(80, 24, false), "\x1b[0m\x1b[2J\x1b[12;5H" + SENTENCE_80X24);
    EXPECT_EQ(size_notice_bytes(30, 10, false),
              "\x1b[0m\x1b[2J"
              "\x1b[4;1HMake this terminal at least 80"
              "\x1b[5;1Hx 25 (it is 30 x 10), or press"
              "\x1b[6;11HQ to quit.");
}

// The request to grow asks for at least 80 x 25 and never shrinks a side.
TEST(SizeNotice, GrowRequestNeverShrinks) {
    const struct {
        int cols;
        int rows;
        const char* bytes;
    } cases[] = {
        {80, 24, "\x1b[8;25;80t"},
        {70, 20, "\x1b[8;25;80t"},
        {132, 20, "\x1b[8;25;132t"},
        {60, 50, "\x1b[8;50;80t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows));
        EXPECT_EQ(size_grow_request(c.cols, c.rows), c.bytes);
    }
}

// Q in either case and Esc quit from the notice; no other key does.
TEST(SizeNotice, QAndEscQuit) {
    const struct {
        const char* name;
        KeyCode key;
        bool quits;
    } cases[] = {
        {"q", plain_key('q'), true},
        {"Q", plain_key('Q'), true},
        {"Esc", plain_key(27), true},
        {"x", plain_key('x'), false},
        {"Enter", plain_key(13), false},
        {"Ctrl-Q", plain_key(17), false},
        {"Alt-Q", extended_key(alt_scan_code('q')), false},
        {"F1", extended_key(SCAN_F1), false},
        {"none", NO_KEY, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(size_notice_quits(c.key), c.quits);
    }
}
