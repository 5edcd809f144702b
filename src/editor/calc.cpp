// CALC: the totals of the four user values over the records the last search
// found. Three parts: reading a number from a field's text into an exact
// total, laying a total out in the columns of its value field, and DOCALC,
// which asks, sums under the calculation trap and shows the totals with the
// search that chose them.
//
// Totals are kept in 128-bit integers of 10^-18, not in floating point: a
// double cannot hold 0.10 or 999999.99 exactly, and its rounding error grows
// with the total until the last decimal shown is wrong.
#include <algorithm>
#include <cstdint>
#include <string>

#include "editor/editor.h"

// --- Reading a number --------------------------------------------------------------------

namespace {

constexpr int TOTAL_DECIMALS = 18;  // the places an ExactTotal keeps
constexpr int INT128_DIGITS = 39;   // no Int128 has more decimal digits

// The number in units of 10^-18, rounded down; false when it lies beyond an
// Int128.
bool to_units(const DecimalNumber& number, Int128& units) {
    units = 0;
    if (number.digits.empty()) return true;
    const long digitCount = static_cast<long>(number.digits.size());
    const long shift = number.exponent + TOTAL_DECIMALS;  // places to move the digits left
    if (digitCount + shift > INT128_DIGITS) return false;
    const long kept = std::max(0L, digitCount + std::min(shift, 0L));
    Int128 magnitude = 0;
    for (long k = 0; k < kept; ++k) {
        const int digit = number.digits[static_cast<std::size_t>(k)] - '0';
        if (__builtin_mul_overflow(magnitude, 10, &magnitude) ||
            __builtin_add_overflow(magnitude, digit, &magnitude))
            return false;
    }
    for (long k = 0; k < shift; ++k)
        if (__builtin_mul_overflow(magnitude, 10, &magnitude)) return false;
    // The digits are trimmed, so any dropped below the 18th decimal hold a
    // non-zero one: rounding down moves a negative number one unit away from 0.
    const bool dropped = kept < digitCount;
    if (number.negative && dropped && __builtin_add_overflow(magnitude, 1, &magnitude))
        return false;
    units = number.negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

bool ADDVALUE(ExactTotal& total, std::string_view text) {
    Int128 units = 0;
    Int128 sum = 0;
    if (!to_units(read_decimal(text, "EeDd"), units) ||
        __builtin_add_overflow(total.units, units, &sum))
        return false;
    total.units = sum;
    return true;
}

// --- Laying out a total ---------------------------------------------------------------------

namespace {

constexpr int TOTAL_WIDTH = 20;      // characters of a formatted total
constexpr int TOTAL_MIN_WIDTH = 16;  // a shorter result is blank-padded to this

Int128 power_of_ten(int n) {
    Int128 power = 1;
    for (int k = 0; k < n; ++k) power *= 10;
    return power;
}

// The largest whole number not above a / b, for b > 0.
Int128 floor_divide(Int128 a, Int128 b) {
    Int128 quotient = a / b;
    if (a % b != 0 && a < 0) --quotient;
    return quotient;
}

// The decimal digits of a whole number, without its sign.
std::string whole_digits(Int128 v) {
    std::string digits;
    do {
        const int digit = static_cast<int>(v % 10);
        digits += static_cast<char>('0' + (digit < 0 ? -digit : digit));
        v /= 10;
    } while (v != 0);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// Places of the field's scale, 10 to the power of its decimals + 1: the
// places a total is cut to before its last one is dropped.
int scale_places(double scale) {
    int places = 0;
    for (double power = 1; power < scale && places < TOTAL_DECIMALS; power *= 10) ++places;
    return places;
}

std::string right_aligned(const std::string& text, int columns) {
    return std::string(static_cast<std::size_t>(columns) - text.size(), ' ') + text;
}

}  // namespace

// The total times the field's scale is cut down to a whole number v. A v whose
// last digit (the third decimal of a value field) is not zero and that is
// positive is lifted by one unit of the second decimal; so 12.342 shows 12.35
// and -7.125 shows -7.12. The last digit of v is then dropped. A negative
// total carries its minus sign before its integer part even when that part is
// empty, so -0.05 reads "-.05" and -0.005 reads "-.00". An integer part wider
// than its columns gives "": no total is shown cut.
std::string FORMATTOTAL(const ExactTotal& total, const FieldTable& fields, int f) {
    const bool hasPoint = fields.pointPosition[f] != 0;
    const int decimals = hasPoint ? fields.decimals[f] : 0;
    const int integerColumns = hasPoint ? std::max(0, TOTAL_WIDTH - 1 - decimals) : TOTAL_WIDTH;

    const int places = scale_places(fields.scale[f]);
    Int128 v = floor_divide(total.units, power_of_ten(TOTAL_DECIMALS - places));
    if (v % 10 > 0) v += 10;

    const bool negative = v < 0;
    std::string digits = whole_digits(v);
    digits.pop_back();

    std::string integer;
    std::string fraction;
    if (hasPoint) {
        std::size_t d = static_cast<std::size_t>(decimals);
        fraction = digits.size() >= d ? digits.substr(digits.size() - d)
                                      : std::string(d - digits.size(), '0') + digits;
        integer = digits.size() > d ? digits.substr(0, digits.size() - d) : "";
    } else {
        integer = digits;
    }
    if (negative) integer = "-" + integer;
    if (integer.size() > static_cast<std::size_t>(integerColumns)) return "";
    std::string result = right_aligned(integer, integerColumns);
    if (hasPoint) result += "." + fraction;
    if (result.size() < TOTAL_MIN_WIDTH) result.resize(TOTAL_MIN_WIDTH, ' ');
    return result;
}

// --- DOCALC -----------------------------------------------------------------------------------

namespace {

constexpr int VALUE_FIELDS = 4;        // USER VALUE #1..#4
constexpr int FIRST_VALUE_FIELD = 15;  // USER VALUE #k is field 13 + 2k

// Marks of code page 437; the frame characters come from ui.h.
constexpr char BLOCK = '\xFE';  // the small square that ends the rule under the title
constexpr char SOLID = '\xDB';
constexpr char NO_DATE = '\xB0';  // a date cell of a search that ignored dates

constexpr int TASK_CELL = 49;
constexpr int INDEX_CELL = 10;
constexpr int FILLER_CELL = 9;
constexpr int DATE_CELL = 8;

// Text cut or blank-padded to exactly n characters.
std::string fitted(std::string text, int n) {
    text.resize(static_cast<std::size_t>(n), ' ');
    return text;
}

std::string date_cell(const std::string& date) {
    if (date.empty()) return std::string(DATE_CELL, NO_DATE);
    return fitted(date, DATE_CELL);
}

// A rule across the criteria table: left end, the five cells' lines with
// `joint` between them, right end.
std::string table_rule(char left, char joint, char right) {
    std::string line(1, left);
    const int cells[] = {INDEX_CELL, INDEX_CELL, FILLER_CELL, DATE_CELL, DATE_CELL};
    bool first = true;
    for (int width : cells) {
        if (!first) line += joint;
        line.append(static_cast<std::size_t>(width), SINGLE_HORIZONTAL);
        first = false;
    }
    return line + right;
}

// The result box: the title, the criteria of the search as a small table,
// and one line per total, already laid out.
std::string result_text(const Workspace& work, const std::string (&shown)[VALUE_FIELDS]) {
    const FieldTable& fields = work.fields;
    const std::string bar(1, SINGLE_VERTICAL);
    std::string text = "CALCULATION RESULTS:|";
    text += BLOCK + std::string(18, DOUBLE_HORIZONTAL) + BLOCK + "|";
    text += SINGLE_TOP_LEFT + std::string(TASK_CELL, SINGLE_HORIZONTAL) + SINGLE_TOP_RIGHT + "|";
    text += bar + fitted(GETFIELD(fields, work.store, 1, SEARCH_SLOT), TASK_CELL) + bar + "|";
    text += table_rule(SINGLE_TEE_RIGHT, SINGLE_TEE_DOWN, SINGLE_TEE_LEFT) + "|";
    text += bar + fitted(GETFIELD(fields, work.store, 12, SEARCH_SLOT), INDEX_CELL) + bar +
            fitted(GETFIELD(fields, work.store, 13, SEARCH_SLOT), INDEX_CELL) + bar +
            std::string(FILLER_CELL, SOLID) + bar + date_cell(work.found.startDateText) + bar +
            date_cell(work.found.stopDateText) + bar + "|";
    text += table_rule(SINGLE_BOTTOM_LEFT, SINGLE_TEE_UP, SINGLE_BOTTOM_RIGHT) + "|";
    for (int k = 1; k <= VALUE_FIELDS; ++k)
        text +=
            "   Total for USER VALUE #" + std::to_string(k) + " Field = " + shown[k - 1] + "  |";
    text += " |PRESS: <ESC>-EXIT|";
    return text;
}

// Adds the four values of every found record into total and lays the totals
// out in shown, under the calculation trap. A value or a sum beyond what a
// total holds, or a total too wide for its 20 characters, is the overflow the
// trap catches; the flag it sets ends the work at once. Returns whether every
// total was summed and laid out.
bool sum_values(Workspace& work, ExactTotal (&total)[VALUE_FIELDS],
                std::string (&shown)[VALUE_FIELDS]) {
    ErrorState& errors = work.ui.errors;
    const FoundList& found = work.found;
    for (int i = 0; i < found.foundCount; ++i) {
        int r = found.record[i];
        for (int k = 1; k <= VALUE_FIELDS; ++k) {
            int f = FIRST_VALUE_FIELD + 2 * (k - 1);
            if (!ADDVALUE(total[k - 1], GETFIELD(work.fields, work.store, f, r)))
                TRAPERROR(errors, ERR_OVERFLOW);
            if (errors.calcErrorFlag != 0) return false;
        }
    }
    for (int k = 1; k <= VALUE_FIELDS; ++k) {
        shown[k - 1] = FORMATTOTAL(total[k - 1], work.fields, FIRST_VALUE_FIELD + 2 * (k - 1));
        if (shown[k - 1].empty()) TRAPERROR(errors, ERR_OVERFLOW);
        if (errors.calcErrorFlag != 0) return false;
    }
    return true;
}

}  // namespace

// Reads work.found, the value fields of the found records, the search
// criteria in the SearchRecord and the date texts; writes calcErrorFlag and
// the screen. EXIT or Esc in the confirmation menu returns before anything
// is summed. An overflow shows the error box instead of the totals. Both
// boxes wait for Esc and give the screen back as it was, with the progress
// text on row 25.
void DOCALC(Workspace& work) {
    Ui& ui = work.ui;
    int choice = 1;
    SETMENU(ui, {" DO CALCULATIONS ", " EXIT "});
    DOMENULINE(ui, choice, "CX");
    if (choice != 1) return;

    SHOWSTATUS(" CALCULATION IS IN PROGRESS ... ");
    ExactTotal total[VALUE_FIELDS] = {};
    std::string shown[VALUE_FIELDS];
    TRAPON(ui.errors, Trap::CALC);
    sum_values(work, total, shown);
    TRAPOFF(ui.errors);

    const std::string esc(1, 27);
    std::string answer;
    if (ui.errors.calcErrorFlag != 0) {
        MSGBOX(ui,
               "ERROR DURING CALCULATIONS!|CALCULATION RESULT IS TOO LARGE.|PRESS: <ESC> - EXIT|",
               esc, answer);
        return;
    }
    MSGBOX(ui, result_text(work, shown), esc, answer);
}
