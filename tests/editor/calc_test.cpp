// CALC: reading numbers from value fields, the fixed-point layout of a total,
// and DOCALC's confirmation menu, summation, overflow box and result box.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/shell.h"

namespace {

// A total as shown: right-aligned in the 20 columns of a value field.
std::string shown(const std::string& text) { return std::string(20 - text.size(), ' ') + text; }

std::string repeated(int n, int ch) {
    return std::string(static_cast<std::size_t>(n), static_cast<char>(ch));
}

// --- Reading numbers ---------------------------------------------------------------------

struct NumberCase {
    const char* text;
    double value;
};

// The value of a text: blanks anywhere ignored, a sign, digits, a point and an
// exponent with E or D; reading stops where the number cannot go on; no
// number is 0.
TEST(NumberValue, ReadsTheNumberAtTheStart) {
    const NumberCase cases[] = {
        {"", 0.0},
        {"          ", 0.0},
        {"       .  ", 0.0},
        {"00", 0.0},
        {"12.34", 12.34},
        {"   12.34  ", 12.34},
        {"1 234 . 5 6", 1234.56},
        {"-7.125", -7.125},
        {"- 7", -7.0},
        {"+5", 5.0},
        {"+.5", 0.5},
        {"5.", 5.0},
        {".05", 0.05},
        {"0.10", 0.10},
        {"1.5E3", 1500.0},
        {"1.5e+3", 1500.0},
        {"25D-1", 2.5},
        {"25d2", 2500.0},
        {"2 E 2", 200.0},
        {"3E", 3.0},
        {"3E+", 3.0},
        {"3Ex5", 3.0},
        {"1.2.3", 1.2},
        {"12ABC", 12.0},
        {"ABC", 0.0},
        {"-", 0.0},
        {"+-5", 0.0},
        {"--5", 0.0},
        {".", 0.0},
        {"E5", 0.0},
        {"1E-400", 0.0},
        {"0E99999999999999999999", 0.0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(NUMBERVALUE(c.text), c.value);
    }
}

// A number beyond the range of a double reads as an infinity of its sign, so
// the totals can see the overflow.
TEST(NumberValue, TooLargeGivesInfinity) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NUMBERVALUE("1E400"), inf);
    EXPECT_EQ(NUMBERVALUE("1E999"), inf);
    EXPECT_EQ(NUMBERVALUE("-1D999"), -inf);
    EXPECT_EQ(NUMBERVALUE("0.001E99999999999999999999"), inf);
    EXPECT_EQ(NUMBERVALUE("1" + std::string(400, '0')), inf);
    EXPECT_EQ(NUMBERVALUE("1E308"), 1e308);
}

// --- Laying out totals --------------------------------------------------------------------

class FormatTotal : public ::testing::Test {
protected:
    void SetUp() override { BUILDFIELDTABLE(fields); }
    FieldTable fields;
};

struct FormatCase {
    double total;
    const char* text;  // without the leading blanks
};

// A total takes 17 integer columns, a point and two decimals; a non-zero
// third decimal rounds the second up, a negative total is cut towards zero,
// and the minus sign stands before the point when there is no integer part.
TEST_F(FormatTotal, ValueFieldLayout) {
    const FormatCase cases[] = {
        {0.0, ".00"},
        {5.0, "5.00"},
        {12.34, "12.34"},
        {12.345, "12.35"},
        {12.342, "12.35"},
        {7.125, "7.13"},
        {0.005, ".01"},
        {0.05, ".05"},
        {-7.125, "-7.12"},
        {-0.5, "-.50"},
        {9.999, "10.00"},
        {1234567.891, "1234567.90"},
        {0.1 + 0.2, ".30"},  // a hair above the exact sum
        {0.29, ".29"},       // a hair below it
        {-12.34, "-12.34"},
        {-0.05, "-.05"},
        {-0.07, "-.07"},
        {-0.005, "-.00"},
        {2147483.6461, "2147483.65"},  // v = 2147483646: still rounded
        {2147483.6471, "2147483.64"},  // v = 2147483647: no longer rounded
        {3000000.125, "3000000.12"},   // far above it
        {12345678.5, "12345678.50"},
    };
    for (int f : {15, 17, 19, 21}) {
        for (const FormatCase& c : cases) {
            SCOPED_TRACE("field " + std::to_string(f) + ", total " + c.text);
            EXPECT_EQ(FORMATTOTAL(c.total, fields, f), shown(c.text));
        }
    }
}

// An integer part wider than its 17 columns loses its leftmost characters,
// also far beyond the range of 64-bit integers; nothing overflows.
TEST_F(FormatTotal, WideTotalsAreCutOnTheLeft) {
    const double big = std::ldexp(1.0, 60);  // 1152921504606846976
    EXPECT_EQ(FORMATTOTAL(big, fields, 15), "52921504606846976.00");
    EXPECT_EQ(FORMATTOTAL(-big, fields, 15), "52921504606846976.00");
    EXPECT_EQ(FORMATTOTAL(123456789012345678.0, fields, 15), "23456789012345680.00");
    std::string largest = FORMATTOTAL(std::numeric_limits<double>::max(), fields, 15);
    EXPECT_EQ(largest.size(), 20u);
    EXPECT_EQ(largest.substr(17), ".00");
}

// A field without a point shows 20 integer columns; the last digit of the
// scaled total is dropped all the same.
TEST_F(FormatTotal, FieldWithoutPoint) {
    fields.pointPosition[15] = 0;
    fields.decimals[15] = 0;
    fields.scale[15] = 10;
    EXPECT_EQ(FORMATTOTAL(42, fields, 15), shown("42"));
    EXPECT_EQ(FORMATTOTAL(4.2, fields, 15), shown("5"));
    EXPECT_EQ(FORMATTOTAL(-42.9, fields, 15), shown("-42"));
    EXPECT_EQ(FORMATTOTAL(0, fields, 15), shown(""));
}

// --- DOCALC ----------------------------------------------------------------------------------

class Calc : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        program = std::make_unique<Program>();
        STARTUP(*program, "");
    }
    // Appends a record whose user values 1..4 hold the given texts.
    int add(std::vector<std::string> values) {
        int r = program->store.recordCount + 1;
        INSERTRECORD(program->store, r);
        for (std::size_t k = 0; k < values.size(); ++k)
            PUTFIELD(program->fields, program->store, 15 + 2 * static_cast<int>(k), r, values[k]);
        return r;
    }
    void find(std::vector<int> records) {
        program->found.foundCount = 0;
        for (int r : records)
            program->found.record[program->found.foundCount++] = static_cast<std::int16_t>(r);
    }
    // Runs DOCALC on the keys; true when it returned, false when it still
    // waited for a key (a box stays on the screen).
    bool calc(std::string_view keys) {
        headless_keys(keys);
        try {
            DOCALC(program->work);
            return true;
        } catch (const HeadlessScriptEnded&) {
            return false;
        }
    }
    // Line k (1-based) of the message box on the screen, as wide as the box's
    // text area; empty when no box shows `first` as a line.
    std::string box_line(int k, const std::string& first) {
        for (int row = 1; row <= 25; ++row) {
            std::string bytes = headless_row_bytes(row);
            if (bytes.find(first) == std::string::npos) continue;
            std::size_t left = bytes.find('\xBA');
            std::size_t right = bytes.rfind('\xBA');
            if (left == std::string::npos || right <= left) return "";
            return headless_row_bytes(row + k - 1).substr(left + 1, right - left - 1);
        }
        return "";
    }
    // The total shown for user value k in the result box.
    std::string total(int k) {
        std::string label = "Total for USER VALUE #" + std::to_string(k) + " Field = ";
        for (int row = 1; row <= 25; ++row) {
            std::string bytes = headless_row_bytes(row);
            std::size_t at = bytes.find(label);
            if (at != std::string::npos) return bytes.substr(at + label.size(), 20);
        }
        return "";
    }
    std::unique_ptr<Program> program;
};

// The result box: the title, the criteria table of the last search with its
// dates (eight characters 176 when dates were ignored) and the four totals,
// each line centred in the 57-character box.
TEST_F(Calc, ResultBoxText) {
    for (bool dated : {false, true}) {
        SCOPED_TRACE(dated ? "with dates" : "dates ignored");
        SetUp();
        find({add({"      1.50", "      2.25", "       .  ", "   -100.00"})});
        PUTFIELD(program->fields, program->store, 1, SEARCH_SLOT, "FIX");
        PUTFIELD(program->fields, program->store, 12, SEARCH_SLOT, "HOME");
        PUTFIELD(program->fields, program->store, 13, SEARCH_SLOT, "ROOF");
        std::string start = dated ? "01/01/91" : repeated(8, 176);
        std::string stop = dated ? "12/31/91" : repeated(8, 176);
        program->found.startDateText = start;
        program->found.stopDateText = stop;
        ASSERT_FALSE(calc("C"));
        const std::string pad(3, ' ');
        const std::string v(1, '\xB3');
        const std::vector<std::string> expected = {
            repeated(18, ' ') + "CALCULATION RESULTS:" + repeated(19, ' '),
            repeated(18, ' ') + '\xFE' + repeated(18, 205) + '\xFE' + repeated(19, ' '),
            pad + '\xDA' + repeated(49, 196) + '\xBF' + pad,
            pad + v + "FIX" + repeated(46, ' ') + v + pad,
            pad + '\xC3' + repeated(10, 196) + '\xC2' + repeated(10, 196) + '\xC2' +
                repeated(9, 196) + '\xC2' + repeated(8, 196) + '\xC2' + repeated(8, 196) + '\xB4' +
                pad,
            pad + v + "HOME      " + v + "ROOF      " + v + repeated(9, 219) + v + start + v +
                stop + v + pad,
            pad + '\xC0' + repeated(10, 196) + '\xC1' + repeated(10, 196) + '\xC1' +
                repeated(9, 196) + '\xC1' + repeated(8, 196) + '\xC1' + repeated(8, 196) + '\xD9' +
                pad,
            "   Total for USER VALUE #1 Field = " + shown("1.50") + "  ",
            "   Total for USER VALUE #2 Field = " + shown("2.25") + "  ",
            "   Total for USER VALUE #3 Field = " + shown(".00") + "  ",
            "   Total for USER VALUE #4 Field = " + shown("-100.00") + "  ",
            repeated(57, ' '),
            repeated(20, ' ') + "PRESS: <ESC>-EXIT" + repeated(20, ' '),
        };
        for (std::size_t k = 0; k < expected.size(); ++k) {
            SCOPED_TRACE("line " + std::to_string(k + 1));
            EXPECT_EQ(box_line(static_cast<int>(k) + 1, "CALCULATION RESULTS:"), expected[k]);
        }
    }
}

// Before any search the date texts are empty; the box shows the cells of a
// search that ignored dates.
TEST_F(Calc, NoSearchYetShowsUndatedCells) {
    find({add({"1"})});
    program->found.startDateText.clear();
    program->found.stopDateText.clear();
    ASSERT_FALSE(calc("C"));
    std::string line6 = box_line(6, "CALCULATION RESULTS:");
    ASSERT_EQ(line6.size(), 57u);
    EXPECT_EQ(line6.substr(36, 17), repeated(8, 176) + '\xB3' + repeated(8, 176));
}

// Only the found records count, each of its four values to its own total;
// sums of two-decimal values show their exact decimal sum.
TEST_F(Calc, SumsTheFoundRecords) {
    int a = add({"0.10", "1", "-5.25", "1E2"});
    add({"1000", "1000", "1000", "1000"});  // not found
    int b = add({"0.20", "2", "-1.875", "2D1"});
    int c = add({"0.30", "", "", ""});
    int d = add({"0.40", "0000000.01", "", "  .5"});
    find({a, b, c, d});
    ASSERT_FALSE(calc("C"));
    EXPECT_EQ(total(1), shown("1.00"));
    EXPECT_EQ(total(2), shown("3.01"));
    EXPECT_EQ(total(3), shown("-7.12"));
    EXPECT_EQ(total(4), shown("120.50"));

    SetUp();
    std::vector<int> tenths;
    for (int i = 0; i < 10; ++i) tenths.push_back(add({"0.10"}));
    find(tenths);
    ASSERT_FALSE(calc("C"));
    EXPECT_EQ(total(1), shown("1.00"));
}

// Blank value fields, in every form they come in, add nothing.
TEST_F(Calc, BlankFieldsAddNothing) {
    std::vector<int> records;
    records.push_back(add({}));  // the template's "       .  "
    records.push_back(add({"          ", ".", "00", ""}));
    find(records);
    ASSERT_FALSE(calc("C"));
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("value " + std::to_string(k));
        EXPECT_EQ(total(k), repeated(17, ' ') + ".00");
    }
}

// Esc closes the result box and gives back the screen, with the progress
// text left on row 25; the trap is off again and its flag clear.
TEST_F(Calc, EscClosesTheBox) {
    find({add({"5"})});
    PRINTAT(3, 1, "UNDER THE BOX");
    std::string before = headless_rect_text(1, 1, 24, 80);
    program->ui.errors.calcErrorFlag = -1;
    ASSERT_TRUE(calc("C{Esc}"));
    EXPECT_EQ(headless_rect_text(1, 1, 24, 80), before);
    EXPECT_EQ(headless_row_bytes(25), " CALCULATION IS IN PROGRESS ... " + std::string(48, ' '));
    EXPECT_EQ(program->ui.errors.calcErrorFlag, 0);
    EXPECT_EQ(program->ui.errors.trap, Trap::NONE);
}

// A value too large for a double, or a sum that overflows, shows the error
// box instead of the totals and leaves the flag set.
TEST_F(Calc, OverflowShowsTheErrorBox) {
    const std::vector<std::vector<std::vector<std::string>>> cases = {
        {{"1E999"}},
        {{"1", "2", "3", "-1D400"}},
        {{"1E308"}, {"1E308"}},
        {{"1", "1E308"}, {"1", "1E308"}, {"1", "1E308"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        SetUp();
        std::vector<int> records;
        for (const std::vector<std::string>& values : cases[i]) records.push_back(add(values));
        find(records);
        ASSERT_FALSE(calc("C"));
        const char* lines[] = {"ERROR DURING CALCULATIONS!", "CALCULATION RESULT IS TOO LARGE.",
                               "PRESS: <ESC> - EXIT"};
        for (int k = 0; k < 3; ++k) {
            std::string line = box_line(k + 1, "ERROR DURING CALCULATIONS!");
            std::string text = lines[k];
            std::size_t left = (line.size() - text.size()) / 2;
            EXPECT_EQ(line, std::string(left, ' ') + text +
                                std::string(line.size() - left - text.size(), ' '));
        }
        EXPECT_EQ(headless_screen_text().find("Total for"), std::string::npos);
        EXPECT_EQ(program->ui.errors.calcErrorFlag, -1);
    }
    SetUp();
    find({add({"1E999"})});
    ASSERT_TRUE(calc("C{Enter}x{Esc}"));
    EXPECT_EQ(program->ui.errors.calcErrorFlag, -1);
    EXPECT_EQ(program->ui.errors.trap, Trap::NONE);
}

// EXIT or Esc in the confirmation menu returns at once: nothing is summed,
// no box opens and the status line is left blank by the menu.
TEST_F(Calc, ExitLeavesWithoutSumming) {
    find({add({"1E999"})});
    PRINTAT(3, 1, "THE RECORD");
    std::string before = headless_rect_text(1, 1, 24, 80);
    for (const char* keys : {"X", "{Esc}", "{Right}{Enter}"}) {
        SCOPED_TRACE(keys);
        program->ui.errors.calcErrorFlag = 7;  // TRAPON would clear it
        ASSERT_TRUE(calc(keys));
        EXPECT_EQ(program->ui.errors.calcErrorFlag, 7);
        EXPECT_EQ(headless_rect_text(1, 1, 24, 80), before);
        EXPECT_EQ(headless_row_bytes(25), std::string(80, ' '));
    }
}

// The confirmation menu offers DO CALCULATIONS first and EXIT.
TEST_F(Calc, ConfirmationMenu) {
    find({add({"1"})});
    ASSERT_FALSE(calc(""));
    std::string row = headless_row_bytes(25);
    std::size_t doAt = row.find(" DO CALCULATIONS ");
    std::size_t exitAt = row.find(" EXIT ");
    ASSERT_NE(doAt, std::string::npos);
    ASSERT_NE(exitAt, std::string::npos);
    EXPECT_LT(doAt, exitAt);
}

}  // namespace
