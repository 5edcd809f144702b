// The title card: its still parts in colour and monochrome, the walking
// figure's timing, the slogans it leaves, its pauses and the key that ends it;
// the texts of the credits box and the slogans; the information page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/data.h"
#include "info/info.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/screen_helpers.h"
#include "ui/ui.h"

static const std::string HEADING = " *** S U R E   S T R I D E   S O F T W A R E *** ";

static std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

static std::string repeat(std::string_view text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

static std::string waits(int n) { return repeat("{Wait}", n); }

static std::string glyph(std::uint8_t ch) { return cp437_to_utf8(ch); }

// A row of attributes given as runs of (count, attribute).
static std::vector<std::uint8_t> runs(std::initializer_list<std::pair<int, std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& [count, a] : parts) out.insert(out.end(), static_cast<std::size_t>(count), a);
    return out;
}

// --- The clock rule the tests expect -----------------------------------------------------
// On the headless platform every poll that finds no key moves the clock one
// tick. The card reads the clock before each poll, so at its k-th poll (from
// 1) it sees k - 1 ticks; the poll takes a step when that reading has reached
// the step's due time: 0.1 s for the first, 0.05 s more for each next one.

static int column_after(int polls) {
    double next = 0.1;
    int c = 0;
    for (int k = 1; k <= polls; ++k) {
        double elapsed = (k - 1) / TICKS_PER_SECOND;
        if (elapsed >= next) {
            next += 0.05;
            ++c;
        }
    }
    return c;
}

// Polls of the first walk, up to the one whose step reaches column 77.
static int first_walk_polls() {
    int polls = 0;
    while (column_after(polls) < 77) ++polls;
    return polls;
}

// Polls of a pause: it ends with the first poll after which more than 5 s passed.
static int pause_polls() {
    int p = 1;
    while (p / TICKS_PER_SECOND <= 5.0) ++p;
    return p;
}

// A later walk steps on every poll: its first step is already due when the
// pause ends, and a tick is longer than a step.
constexpr int LATER_WALK_POLLS = 77;

// The polls from the start to the end of walk k (its step at column 77).
static int walk_end(int k) {
    return first_walk_polls() + (k - 1) * (pause_polls() + LATER_WALK_POLLS);
}

class TitleCard : public ::testing::Test {
protected:
    void start(int videoMode = 3) {
        HeadlessOptions options;
        options.videoModeByte = static_cast<std::uint8_t>(videoMode);
        headless_reset(options);
        ui = std::make_unique<Ui>();
        INITUI(*ui, videoMode);
    }
    void run(const std::string& script) {
        headless_keys(script);
        TITLECARD(*ui);
    }
    static std::string slogan(int j) { return TITLE_SLOGANS[j - 1]; }
    // Rows 2..4 show no figure and no slogan.
    static void expect_walk_rows_blank() {
        for (int row = 2; row <= 4; ++row) {
            SCOPED_TRACE(::testing::Message() << "row " << row);
            EXPECT_EQ(headless_row_text(row), blanks(80));
        }
    }
    // The figure stands at column c of slogan j, having written its first c
    // characters. Its legs alternate with every step, walk after walk.
    static void expect_figure(int c, int j) {
        int steps = 77 * (j - 1) + c;
        bool stride = steps % 2 == 1;
        std::string legs = stride ? "   " + glyph(223) : " " + glyph(223) + "  ";
        EXPECT_EQ(headless_row_text(2), blanks(c - 1) + "  " + glyph(220) + " " + blanks(77 - c));
        EXPECT_EQ(headless_row_text(3),
                  slogan(j).substr(0, c) + " " + glyph(219) + glyph(223) + blanks(77 - c));
        EXPECT_EQ(headless_row_text(4), blanks(c - 1) + legs + blanks(77 - c));
        EXPECT_EQ(plat_cell_attr(3, c), attr(12, 0));
        EXPECT_EQ(plat_cell_attr(3, c + 2), attr(12, 0));
    }
    std::unique_ptr<Ui> ui;
};

struct StillCase {
    int videoMode;
    std::uint8_t heading;  // the heading on row 1
    std::uint8_t band;     // rows 6..20
    std::uint8_t createdBy;
    std::uint8_t credits;
};

// The heading, the band with its edges, " SOFTWARE CREATED BY:", the credits
// box and the key prompt stand in their places and colours, in colour and on
// a monochrome display; the rest is blank in white on black, the cursor hidden.
TEST_F(TitleCard, StillParts) {
    const StillCase cases[] = {
        {3, attr(15, 1), attr(15, 3), attr(1, 3), attr(15, 1)},
        {7, attr(7, 0), attr(0, 7), attr(0, 7), attr(15, 0)},
    };
    for (const StillCase& s : cases) {
        SCOPED_TRACE(::testing::Message() << "video mode " << s.videoMode);
        start(s.videoMode);
        plat_show_cursor(true);
        run("x");
        const std::uint8_t plain = attr(7, 0);
        EXPECT_EQ(headless_row_text(1), blanks(15) + HEADING + blanks(16));
        EXPECT_EQ(headless_row_attrs(1), runs({{15, plain}, {49, s.heading}, {16, plain}}));
        EXPECT_EQ(headless_row_text(6), repeat(glyph(220), 80));
        EXPECT_EQ(headless_row_text(20), repeat(glyph(223), 80));
        EXPECT_EQ(headless_row_text(8), blanks(27) + " SOFTWARE CREATED BY:" + blanks(32));
        EXPECT_EQ(headless_row_attrs(8), runs({{27, s.band}, {21, s.createdBy}, {32, s.band}}));
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(::testing::Message() << "credits line " << i + 1);
            EXPECT_EQ(headless_row_text(10 + i), blanks(26) + TITLE_CREDITS[i] + blanks(28));
            EXPECT_EQ(headless_row_attrs(10 + i),
                      runs({{26, s.band}, {26, s.credits}, {28, s.band}}));
        }
        for (int row : {6, 7, 9, 19, 20}) {
            SCOPED_TRACE(::testing::Message() << "band row " << row);
            EXPECT_EQ(headless_row_attrs(row), runs({{80, s.band}}));
        }
        EXPECT_EQ(headless_row_text(23), blanks(26) + "PRESS: ANY KEY TO CONTINUE" + blanks(28));
        EXPECT_EQ(headless_row_attrs(23), runs({{26, plain}, {26, attr(14, 0)}, {28, plain}}));
        for (int row : {2, 3, 4, 5, 21, 22, 24, 25}) {
            SCOPED_TRACE(::testing::Message() << "row " << row);
            EXPECT_EQ(headless_row_text(row), blanks(80));
            EXPECT_EQ(headless_row_attrs(row), runs({{80, plain}}));
        }
        EXPECT_FALSE(headless_cursor_visible());
    }
}

// The figure takes its first step 0.1 s after the card is drawn and one more
// each 0.05 s, so after n empty polls it stands at the column the clock rule
// gives, having written the first slogan up to that column.
TEST_F(TitleCard, FigurePositionFollowsTheClock) {
    ASSERT_EQ(column_after(2), 0);  // 1 tick is 0.055 s: too early
    ASSERT_EQ(column_after(3), 1);  // 2 ticks are 0.11 s
    for (int polls : {1, 2, 3, 4, 5, 12, 40, 60, first_walk_polls() - 1}) {
        SCOPED_TRACE(::testing::Message() << polls << " polls");
        start();
        run(waits(polls) + "x");
        int c = column_after(polls);
        if (c == 0)
            expect_walk_rows_blank();
        else
            expect_figure(c, 1);
    }
}

// At column 77 the figure leaves: rows 2 and 4 are blank and row 3 keeps the
// slogan's first 77 characters, for each of the five walks.
TEST_F(TitleCard, WalkLeavesItsSlogan) {
    for (int j = 1; j <= 5; ++j) {
        SCOPED_TRACE(::testing::Message() << "slogan " << j);
        start();
        run(waits(walk_end(j) + 10) + "x");
        EXPECT_EQ(headless_row_text(2), blanks(80));
        EXPECT_EQ(headless_row_text(3), slogan(j).substr(0, 77) + blanks(3));
        EXPECT_EQ(headless_row_text(4), blanks(80));
    }
}

// After a walk the slogan stands for more than 5 seconds; the next walk's
// first step, clearing the rows and starting the next slogan, comes on the
// first poll after the pause.
TEST_F(TitleCard, PauseOfFiveSeconds) {
    int pauseEnd = walk_end(1) + pause_polls();
    ASSERT_GT((pause_polls() - 1) / TICKS_PER_SECOND, 4.9);

    start();
    run(waits(pauseEnd) + "x");
    EXPECT_EQ(headless_row_text(3), slogan(1).substr(0, 77) + blanks(3));
    EXPECT_EQ(headless_row_text(2), blanks(80));

    start();
    run(waits(pauseEnd + 1) + "x");
    expect_figure(1, 2);

    start();
    run(waits(pauseEnd + 30) + "x");
    expect_figure(30, 2);
}

// Without a key the card ends by itself after the fifth slogan's pause,
// leaving that slogan on row 3 and the rest of the script unread.
TEST_F(TitleCard, EndsAfterTheFifthSlogan) {
    const int scripted = 2000;
    start();
    run(waits(scripted));
    int used = walk_end(5) + pause_polls();
    EXPECT_EQ(headless_keys_left(), scripted - used);
    EXPECT_DOUBLE_EQ(headless_virtual_seconds(), used / TICKS_PER_SECOND);
    EXPECT_EQ(headless_row_text(3), slogan(5).substr(0, 77) + blanks(3));
    EXPECT_EQ(headless_row_text(2), blanks(80));
    EXPECT_EQ(headless_row_text(23), blanks(26) + "PRESS: ANY KEY TO CONTINUE" + blanks(28));
}

struct KeyCase {
    const char* when;
    int polls;  // empty polls before the key
    const char* key;
};

// Any key ends the card at once, during a walk or during a pause: the key is
// consumed, nothing after it is read and no more time passes.
TEST_F(TitleCard, KeyEndsItAtOnce) {
    const KeyCase cases[] = {
        {"first walk", 10, "x"},
        {"first walk", 50, "{Enter}"},
        {"first pause", first_walk_polls() + 1, "{Esc}"},
        {"first pause", first_walk_polls() + 60, "{Down}"},
        {"third walk", walk_end(2) + pause_polls() + 20, " "},
        {"fifth pause", walk_end(5) + 5, "q"},
    };
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.when << ", " << k.polls << " polls, " << k.key);
        start();
        run(waits(k.polls) + k.key);
        EXPECT_EQ(headless_keys_left(), 0);
        EXPECT_DOUBLE_EQ(headless_virtual_seconds(), k.polls / TICKS_PER_SECOND);

        start();
        run(waits(k.polls) + k.key + "y");
        EXPECT_EQ(headless_keys_left(), 1);
        EXPECT_TRUE(same_key(GETKEY(*ui), plain_key('y')));
    }
}

// A key typed ahead ends the card once its still parts are drawn, before the
// figure's first step: rows 2..4 stay blank and the next key stays unread.
TEST_F(TitleCard, KeyTypedAheadEndsItBeforeTheFirstStep) {
    start();
    run("xy");
    expect_walk_rows_blank();
    EXPECT_EQ(headless_row_text(1), blanks(15) + HEADING + blanks(16));
    EXPECT_EQ(headless_row_text(23), blanks(26) + "PRESS: ANY KEY TO CONTINUE" + blanks(28));
    EXPECT_EQ(headless_virtual_seconds(), 0.0);
    EXPECT_EQ(headless_keys_left(), 1);
}

// --- The texts ---------------------------------------------------------------------------

// The longest run of digits, counting digits joined by the marks telephone
// numbers are written with ("(555) 123-4567" is a run of 10).
static int longest_number_run(std::string_view text) {
    int best = 0;
    int run = 0;
    for (char ch : text) {
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            best = std::max(best, ++run);
        } else if (std::string_view(" -./()").find(ch) == std::string_view::npos) {
            run = 0;
        }
    }
    return best;
}

static std::string upper(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

// Every text the card and the information page show.
static std::vector<std::string> all_texts() {
    std::vector<std::string> texts;
    for (const char* line : TITLE_CREDITS) texts.push_back(line);
    for (const char* line : TITLE_SLOGANS) texts.push_back(line);
    for (const char* row : INFO_PAGE.picture) texts.push_back(row ? row : "");
    return texts;
}

// The checker itself finds the numbers it is meant to find.
TEST(TitleCardTexts, NumberRunsAreMeasured) {
    EXPECT_EQ(longest_number_run("(555) 123-4567"), 10);
    EXPECT_EQ(longest_number_run("555.0199 or"), 7);
    EXPECT_EQ(longest_number_run("17 Quill Lane, RELEASED IN 1991"), 4);
}

// The credits box is nine 26-character lines of code page 437 forming a
// double-line box, naming the maker, the team and a year.
TEST(TitleCardTexts, CreditsFormADoubleLineBox) {
    const std::string ruleLine = glyph(199) + repeat(glyph(196), 24) + glyph(182);
    EXPECT_EQ(std::string(TITLE_CREDITS[0]), glyph(201) + repeat(glyph(205), 24) + glyph(187));
    EXPECT_EQ(std::string(TITLE_CREDITS[8]), glyph(200) + repeat(glyph(205), 24) + glyph(188));
    std::string all;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(::testing::Message() << "line " << i + 1);
        std::string line = TITLE_CREDITS[i];
        std::string cells = cp437_from_utf8(line);
        ASSERT_EQ(cells.size(), 26u);
        EXPECT_EQ(cp437_string_to_utf8(cells), line) << "not all in code page 437";
        if (i > 0 && i < 8 && line != ruleLine) {
            EXPECT_EQ(static_cast<std::uint8_t>(cells.front()), 186);
            EXPECT_EQ(static_cast<std::uint8_t>(cells.back()), 186);
        }
        all += line + "\n";
    }
    EXPECT_NE(all.find(ruleLine), std::string::npos);
    EXPECT_NE(all.find("SURE STRIDE SOFTWARE"), std::string::npos);
    EXPECT_NE(all.find("THE KOR-VEL TEAM"), std::string::npos);
    EXPECT_EQ(longest_number_run(all), 4) << "no year";
}

// Each slogan is 78 characters: a sentence about the program or its maker,
// centred, with at least two blanks after it because the figure blanks
// column 77 as it leaves.
TEST(TitleCardTexts, SlogansAreCentredSentences) {
    for (int j = 0; j < 5; ++j) {
        SCOPED_TRACE(::testing::Message() << "slogan " << j + 1);
        std::string text = TITLE_SLOGANS[j];
        ASSERT_EQ(cp437_from_utf8(text).size(), 78u);
        ASSERT_EQ(text.size(), 78u) << "plain ASCII expected";
        std::size_t first = text.find_first_not_of(' ');
        std::size_t last = text.find_last_not_of(' ');
        ASSERT_NE(first, std::string::npos);
        std::size_t lead = first;
        std::size_t trail = 77 - last;
        EXPECT_LE(std::max(lead, trail) - std::min(lead, trail), 1u);
        EXPECT_GE(trail, 2u);
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(text[first])));
        EXPECT_TRUE(text[last] == '.' || text[last] == '!');
        bool aboutUs = text.find("KOR-VEL") != std::string::npos ||
                       text.find("Task Filer") != std::string::npos ||
                       text.find("SURE STRIDE") != std::string::npos;
        EXPECT_TRUE(aboutUs);
    }
}

// No text of the card or the information page gives a telephone number.
TEST(TitleCardTexts, NoTelephoneNumbers) {
    for (const std::string& text : all_texts()) {
        SCOPED_TRACE(text);
        EXPECT_LT(longest_number_run(text), 7);
        EXPECT_EQ(upper(text).find("PHONE"), std::string::npos);
        EXPECT_EQ(upper(text).find("TEL"), std::string::npos);
    }
}

// --- The information page ----------------------------------------------------------------

class InfoPage : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        ui = std::make_unique<Ui>();
        INITUI(*ui, 3);
        BUILDSCREENS(*ui);
        SHOWSCREEN(*ui, BANK_INFO_PAGE);
    }
    std::unique_ptr<Ui> ui;
};

// Every row of the page is 80 characters of code page 437.
TEST_F(InfoPage, RowsAre80Characters) {
    for (int r = 0; r < SCREEN_DATA_ROWS; ++r) {
        SCOPED_TRACE(::testing::Message() << "row " << r + 1);
        ASSERT_NE(INFO_PAGE.picture[r], nullptr);
        std::string cells = cp437_from_utf8(INFO_PAGE.picture[r]);
        EXPECT_EQ(cells.size(), 80u);
        EXPECT_EQ(cp437_string_to_utf8(cells), INFO_PAGE.picture[r]);
        EXPECT_EQ(headless_row_text(r + 1), INFO_PAGE.picture[r]);
    }
}

// A single-line frame runs around rows 1..24.
TEST_F(InfoPage, SingleLineFrame) {
    EXPECT_EQ(plat_cell_char(1, 1), 218);
    EXPECT_EQ(plat_cell_char(1, 80), 191);
    EXPECT_EQ(plat_cell_char(24, 1), 192);
    EXPECT_EQ(plat_cell_char(24, 80), 217);
    for (int col = 2; col <= 79; ++col) {
        SCOPED_TRACE(::testing::Message() << "column " << col);
        EXPECT_EQ(plat_cell_char(1, col), 196);
        EXPECT_EQ(plat_cell_char(24, col), 196);
    }
    for (int row = 2; row <= 23; ++row) {
        SCOPED_TRACE(::testing::Message() << "row " << row);
        EXPECT_EQ(plat_cell_char(row, 1), 179);
        EXPECT_EQ(plat_cell_char(row, 80), 179);
    }
}

// The page is drawn only in bright white, yellow and light magenta on black.
TEST_F(InfoPage, Colours) {
    const std::uint8_t allowed[] = {attr(15, 0), attr(14, 0), attr(13, 0)};
    for (int row = 1; row <= 24; ++row)
        for (int col = 1; col <= 80; ++col) {
            std::uint8_t a = plat_cell_attr(row, col);
            EXPECT_NE(std::find(std::begin(allowed), std::end(allowed), a), std::end(allowed))
                << "row " << row << " column " << col << " attribute " << int(a);
        }
    EXPECT_EQ(plat_cell_attr(1, 1), attr(14, 0));
}

// The page names the maker, the program as free software, and where to mail
// an order.
TEST_F(InfoPage, ProductAndOrderingText) {
    std::string page = headless_rect_text(1, 1, 24, 80);
    for (const char* text : {"S U R E   S T R I D E   S O F T W A R E", "KOR-VEL TASK FILER",
                             "FREE SOFTWARE - A GIFT TO YOU", "HOW TO ORDER", "<ALT>P",
                             "THE KOR-VEL TEAM, SURE STRIDE SOFTWARE", "17 Quill Lane"}) {
        SCOPED_TRACE(text);
        EXPECT_NE(page.find(text), std::string::npos);
    }
}
