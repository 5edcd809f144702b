// Reading a number from text: the one reader CALC and the /R= switch share.
#include <gtest/gtest.h>

#include <string>

#include "ui/ui.h"

namespace {

struct ReadCase {
    const char* text;
    const char* exponentLetters;
    bool negative;
    const char* digits;
    long exponent;
};

// Each text read as sign, significant digits and the power of ten of the last.
constexpr ReadCase READ_CASES[] = {
    {"", "E", false, "", 0},
    {"ABC", "E", false, "", 0},
    {"0", "E", false, "", 0},
    {"-0.000E5", "E", false, "", 0},  // zero, whatever its sign and exponent
    {"500", "E", false, "5", 2},
    {"5 0 0", "E", false, "5", 2},  // blanks anywhere are skipped
    {" -12.5", "E", true, "125", -1},
    {"+007.250", "E", false, "725", -2},
    {".5", "E", false, "5", -1},
    {"5.", "E", false, "5", 0},
    {"1.2.3", "E", false, "12", -1},  // a second point ends the number
    {"12X9", "E", false, "12", 0},
    {"1E3", "E", false, "1", 3},
    {"1E+3", "E", false, "1", 3},
    {"25E-3", "E", false, "25", -3},
    {"1E", "E", false, "1", 0},  // no exponent digits: no exponent
    {"1E-", "E", false, "1", 0},
    {"E5", "E", false, "", 0},    // no digit before the exponent: 0
    {"1e3", "E", false, "1", 0},  // only the letters given start an exponent
    {"1e3", "EeDd", false, "1", 3},
    {"2D2", "EeDd", false, "2", 2},
    {"2D2", "E", false, "2", 0},
    {"1,5", "E", false, "1", 0},               // the same in every locale: a comma is no point
    {"1E999999999", "E", false, "1", 999999},  // the exponent stops growing
    {"1E-999999999", "E", false, "1", -999999},
    {"0.000000000000000000000000000000000000000001", "E", false, "1", -42},
    {"123456789012345678901234567890", "E", false, "12345678901234567890123456789", 1},
};

TEST(ReadDecimal, TableOfTexts) {
    for (const ReadCase& c : READ_CASES) {
        const DecimalNumber number = read_decimal(c.text, c.exponentLetters);
        EXPECT_EQ(number.negative, c.negative) << c.text;
        EXPECT_EQ(number.digits, c.digits) << c.text;
        EXPECT_EQ(number.exponent, c.exponent) << c.text;
    }
}

}  // namespace
