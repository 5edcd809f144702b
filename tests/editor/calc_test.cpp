// CALC: reading numbers from value fields, the fixed-point layout of a total,
// and DOCALC's confirmation menu, summation, overflow box and result box.
#include <gtest/gtest.h>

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

// A total as exact decimal text: "-7.125", "1500", "0.000000000000000001".
std::string exact_text(const ExactTotal& total) {
    Int128 v = total.units;
    std::string digits;
    do {
        int digit = static_cast<int>(v % 10);
        digits.insert(digits.begin(), static_cast<char>('0' + (digit < 0 ? -digit : digit)));
        v /= 10;
    } while (v != 0);
    if (digits.size() < 19) digits.insert(0, 19 - digits.size(), '0');
    digits.insert(digits.size() - 18, ".");
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') digits.pop_back();
    return (total.units < 0 ? "-" : "") + digits;
}

// The total of a list of texts; "overflow" when one of them does not add.
std::string sum_text(const std::vector<std::string>& texts) {
    ExactTotal total{0};
    for (const std::string& text : texts)
        if (!ADDVALUE(total, text)) return "overflow";
    return exact_text(total);
}

struct NumberCase {
    const char* text;
    const char* value;  // exact
};

// The value of a text: blanks anywhere ignored, a sign, digits, a point and an
// exponent with E or D; reading stops where the number cannot go on; no
// number is 0. Values are exact to 18 decimals, below which they round down.
TEST(AddValue, ReadsTheNumberAtTheStart) {
    const NumberCase cases[] = {
        {"", "0"},
        {"          ", "0"},
        {"       .  ", "0"},
        {"00", "0"},
        {"12.34", "12.34"},
        {"   12.34  ", "12.34"},
        {"1 234 . 5 6", "1234.56"},
        {"-7.125", "-7.125"},
        {"- 7", "-7"},
        {"+5", "5"},
        {"+.5", "0.5"},
        {"5.", "5"},
        {".05", "0.05"},
        {"0.10", "0.1"},
        {"1.5E3", "1500"},
        {"1.5e+3", "1500"},
        {"25D-1", "2.5"},
        {"25d2", "2500"},
        {"2 E 2", "200"},
        {"3E", "3"},
        {"3E+", "3"},
        {"3Ex5", "3"},
        {"1.2.3", "1.2"},
        {"12ABC", "12"},
        {"ABC", "0"},
        {"-", "0"},
        {"+-5", "0"},
        {"--5", "0"},
        {".", "0"},
        {"E5", "0"},
        {"1E-400", "0"},
        {"0E99999999999999999999", "0"},
        {"999999.99", "999999.99"},
        {"9999999999", "9999999999"},
        {"1E20", "100000000000000000000"},
        {"-1E20", "-100000000000000000000"},
        {"1E-18", "0.000000000000000001"},
        {"1E-19", "0"},
        {"-1E-19", "-0.000000000000000001"},
        {"123456789E-20", "0.000000000001234567"},
        {"-123456789E-20", "-0.000000000001234568"},
        {"100000000000000000000000E-20", "1000"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(sum_text({c.text}), c.value);
    }
}

// A number beyond what a total holds (about 1.7e20), or a sum that would go
// beyond it, does not add: the totals see the overflow, and the total keeps
// what it had.
TEST(AddValue, TooLargeDoesNotAdd) {
    for (const char* text : {"1E400", "1E999", "-1D999", "0.001E99999999999999999999", "1E21",
                             "-1E21", "1E308", "170141183460469231732"}) {
        SCOPED_TRACE(text);
        ExactTotal total{0};
        ASSERT_TRUE(ADDVALUE(total, "7"));
        EXPECT_FALSE(ADDVALUE(total, text));
        EXPECT_EQ(exact_text(total), "7");
    }
    EXPECT_EQ(sum_text({"1" + std::string(400, '0')}), "overflow");
    EXPECT_EQ(sum_text({"170141183460469231731"}), "170141183460469231731");
    EXPECT_EQ(sum_text({"1E20", "7E19"}), "170000000000000000000");
    EXPECT_EQ(sum_text({"1E20", "8E19"}), "overflow");
    EXPECT_EQ(sum_text({"-1E20", "-8E19"}), "overflow");
    EXPECT_EQ(sum_text({"1E20", "-1E20", "1E20"}), "100000000000000000000");
}

// --- Laying out totals --------------------------------------------------------------------

class FormatTotal : public ::testing::Test {
protected:
    void SetUp() override { BUILDFIELDTABLE(fields); }
    // The total of the texts as value field f lays it out.
    std::string format(const std::vector<std::string>& texts, int f = 15) {
        ExactTotal total{0};
        for (const std::string& text : texts) EXPECT_TRUE(ADDVALUE(total, text)) << text;
        return FORMATTOTAL(total, fields, f);
    }
    FieldTable fields;
};

struct FormatCase {
    std::vector<std::string> values;  // the texts summed
    const char* text;                 // the total shown, without the leading blanks
};

// A total takes 17 integer columns, a point and two decimals; a non-zero
// third decimal rounds the second up at any size, a negative total is cut
// towards zero, and the minus sign stands before the point when there is no
// integer part. The total shown is the exact decimal sum.
TEST_F(FormatTotal, ValueFieldLayout) {
    const FormatCase cases[] = {
        {{}, ".00"},
        {{"5"}, "5.00"},
        {{"12.34"}, "12.34"},
        {{"12.345"}, "12.35"},
        {{"12.342"}, "12.35"},
        {{"12.3401"}, "12.34"},
        {{"12.3409"}, "12.34"},
        {{"7.125"}, "7.13"},
        {{"0.005"}, ".01"},
        {{"0.05"}, ".05"},
        {{"-7.125"}, "-7.12"},
        {{"-0.5"}, "-.50"},
        {{"9.999"}, "10.00"},
        {{"1234567.891"}, "1234567.90"},
        {{"0.1", "0.2"}, ".30"},
        {{"0.29"}, ".29"},
        {{"-12.34"}, "-12.34"},
        {{"-0.1", "-0.2"}, "-.30"},
        {{"-0.05"}, "-.05"},
        {{"-0.07"}, "-.07"},
        {{"-0.005"}, "-.00"},
        {{"0.0005", "0.0005"}, ".01"},
        {{"0.0009", "-0.0009"}, ".00"},
        // Around 2147483.647, where the scaled total passes 32 bits.
        {{"2147483.64"}, "2147483.64"},
        {{"2147483.641"}, "2147483.65"},
        {{"2147483.646"}, "2147483.65"},
        {{"2147483.647"}, "2147483.65"},
        {{"2147483.648"}, "2147483.65"},
        {{"2147483.65"}, "2147483.65"},
        {{"2147483.651"}, "2147483.66"},
        {{"-2147483.647"}, "-2147483.64"},
        {{"-2147483.649"}, "-2147483.64"},
        {{"3000000.125"}, "3000000.13"},
        {{"12345678.5"}, "12345678.50"},
        // Sums a double gets wrong in the last place.
        {{"999999.99", "999999.99", "999999.99"}, "2999999.97"},
        {{"2442725.09", "763972.51"}, "3206697.60"},
        {{"9999999.99", "9999999.99", "9999999.99", "9999999.99"}, "39999999.96"},
        // The widest totals: 17 integer columns, the minus sign taking one.
        {{"99999999E9", ".99"}, "99999999000000000.99"},
        {{"1E17", "-.01"}, "99999999999999999.99"},
        {{"-1E16", ".01"}, "-9999999999999999.99"},
        {{"1E16", "1E16", "-1E16"}, "10000000000000000.00"},
    };
    for (int f : {15, 17, 19, 21}) {
        for (const FormatCase& c : cases) {
            SCOPED_TRACE("field " + std::to_string(f) + ", total " + c.text);
            EXPECT_EQ(format(c.values, f), shown(c.text));
        }
    }
}

// Every power of ten up to the widest total shows exactly, a hundredth
// below it, at it and lifted by a thousandth above it; negative ones too.
TEST_F(FormatTotal, PowersOfTenUpToTheWidest) {
    for (int k = 0; k <= 16; ++k) {
        SCOPED_TRACE("10^" + std::to_string(k));
        const std::string power = "1E" + std::to_string(k);
        const std::string nines = k == 0 ? "" : std::string(static_cast<std::size_t>(k), '9');
        const std::string one = "1" + std::string(static_cast<std::size_t>(k), '0');
        EXPECT_EQ(format({power, "-.01"}), shown(nines + ".99"));
        EXPECT_EQ(format({power}), shown(one + ".00"));
        EXPECT_EQ(format({power, ".001"}), shown(one + ".01"));
        EXPECT_EQ(format({power, ".009"}), shown(one + ".01"));
        EXPECT_EQ(format({power, ".011"}), shown(one + ".02"));
        if (k <= 15) {
            EXPECT_EQ(format({"-" + power, ".01"}), shown("-" + nines + ".99"));
            EXPECT_EQ(format({"-" + power}), shown("-" + one + ".00"));
            EXPECT_EQ(format({"-" + power, "-.001"}), shown("-" + one + ".00"));
        }
    }
}

// A total that needs more than its 20 characters is not shown cut on the
// left: the layout is empty, and DOCALC shows the overflow box for it.
TEST_F(FormatTotal, TooWideTotalsAreNotLaidOut) {
    for (const std::vector<std::string>& values : std::vector<std::vector<std::string>>{
             {"1E17"},
             {"99999999E9", "99999999E9"},
             {"1E17", "-.001"},
             {"-1E16"},
             {"-1E16", "-.01"},
             {"1E20"},
             {"-1E20"},
             {"170141183460469231731"},
         }) {
        SCOPED_TRACE(values.front());
        EXPECT_EQ(format(values), "");
    }
}

// A field without a point shows 20 integer columns; the last digit of the
// scaled total is dropped all the same.
TEST_F(FormatTotal, FieldWithoutPoint) {
    fields.pointPosition[15] = 0;
    fields.decimals[15] = 0;
    fields.scale[15] = 10;
    EXPECT_EQ(format({"42"}), shown("42"));
    EXPECT_EQ(format({"4.2"}), shown("5"));
    EXPECT_EQ(format({"-42.9"}), shown("-42"));
    EXPECT_EQ(format({}), shown(""));
    EXPECT_EQ(format({"99999999999999999999"}), "99999999999999999999");
    EXPECT_EQ(format({"-9999999999999999999"}), "-9999999999999999999");
    EXPECT_EQ(format({"1E20"}), "");
    EXPECT_EQ(format({"-1E19"}), "");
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

// The totals are the exact decimal sums, also where a double's sum lies a
// hair off and past the 32-bit range of the scaled total, up to the widest
// total shown.
TEST_F(Calc, TotalsAreExactAtAnySize) {
    int a = add({"999999.99", "2442725.09", "1E17", "-2147483.6"});
    int b = add({"999999.99", "763972.51", "-.01", "-.047"});
    int c = add({"999999.99", "", "", ""});
    find({a, b, c});
    ASSERT_FALSE(calc("C"));
    EXPECT_EQ(total(1), shown("2999999.97"));
    EXPECT_EQ(total(2), shown("3206697.60"));
    EXPECT_EQ(total(3), shown("99999999999999999.99"));
    EXPECT_EQ(total(4), shown("-2147483.64"));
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

// A value or a sum beyond what a total holds, or a total wider than its 20
// characters, shows the error box instead of the totals and leaves the flag
// set.
TEST_F(Calc, OverflowShowsTheErrorBox) {
    const std::vector<std::vector<std::vector<std::string>>> cases = {
        {{"1E999"}},
        {{"1", "2", "3", "-1D400"}},
        {{"1E308"}, {"1E308"}},
        {{"1", "1E308"}, {"1", "1E308"}, {"1", "1E308"}},
        {{"1E308"}},
        {{"1", "2", "3", "1E17"}},
        {{"9E16"}, {"9E16"}},
        {{"-1E16"}, {"-.01"}},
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
