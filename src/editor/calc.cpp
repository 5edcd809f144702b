// CALC: the totals of the four user values over the records the last search
// found. Three parts: reading a number from a field's text, laying a total
// out in the columns of its value field, and DOCALC, which asks, sums under
// the calculation trap and shows the totals with the search that chose them.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "editor/editor.h"

// --- Reading a number --------------------------------------------------------------------

namespace {

// An exponent beyond this is far past the range of a double either way; the
// reader stops counting there so that no digit string can overflow it.
constexpr long EXPONENT_LIMIT = 100000;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The characters of a text with every blank taken out.
std::string without_blanks(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (c != ' ') kept += c;
    return kept;
}

}  // namespace

// Reads sign, digits, point, digits and an exponent introduced by E, e, D or
// d, stopping at the first character that cannot continue the number. The
// digits go to the library's correctly rounded conversion, so "0.10" gives the
// same double a compiler makes of 0.10. A value too large for a double gives
// an infinity of its sign, one too small gives 0: the totals see the infinity
// and report the overflow.
double NUMBERVALUE(std::string_view text) {
    const std::string s = without_blanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    std::string mantissa;
    bool anyDigit = false;
    long leadExponent = 0;  // power of ten of the first significant digit, + 1
    bool significant = false;
    while (i < s.size() && is_digit(s[i])) {
        if (s[i] != '0') significant = true;
        if (significant && leadExponent < EXPONENT_LIMIT) ++leadExponent;
        mantissa += s[i++];
        anyDigit = true;
    }
    if (i < s.size() && s[i] == '.') {
        mantissa += s[i++];
        while (i < s.size() && is_digit(s[i])) {
            if (!significant && s[i] == '0' && leadExponent > -EXPONENT_LIMIT) --leadExponent;
            if (s[i] != '0') significant = true;
            mantissa += s[i++];
            anyDigit = true;
        }
    }
    if (!anyDigit || !significant) return 0.0;

    long exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        bool exponentNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponentNegative = s[i++] == '-';
        while (i < s.size() && is_digit(s[i])) {
            if (exponent < EXPONENT_LIMIT) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (exponentNegative) exponent = -exponent;
    }

    std::string number = mantissa + "e" + std::to_string(exponent);
    double value = 0.0;
    std::from_chars_result read =
        std::from_chars(number.data(), number.data() + number.size(), value);
    if (read.ec == std::errc::result_out_of_range)
        value = leadExponent + exponent > 0 ? HUGE_VAL : 0.0;
    else if (read.ec != std::errc{})
        value = 0.0;
    return negative ? -value : value;
}

// --- Laying out a total ---------------------------------------------------------------------

namespace {

constexpr int TOTAL_WIDTH = 20;      // characters of a formatted total
constexpr int TOTAL_MIN_WIDTH = 16;  // a shorter result is blank-padded to this
// At and above this v the third decimal is no longer rounded into the second.
constexpr long double ROUNDING_LIMIT = 2147483647.0L;

// The decimal digits of a whole, non-negative long double, exactly.
std::string whole_digits(long double v) {
    // A long double below 1e4933 has at most 4933 digits before the point.
    std::array<char, 5000> buffer;
    std::to_chars_result written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::fixed, 0);
    if (written.ec != std::errc{}) return "0";
    return std::string(buffer.data(), written.ptr);
}

// The rightmost `columns` characters of text, right-aligned in that many.
std::string right_aligned(const std::string& text, int columns) {
    std::size_t n = static_cast<std::size_t>(columns);
    if (text.size() >= n) return text.substr(text.size() - n);
    return std::string(n - text.size(), ' ') + text;
}

}  // namespace

// The total times the field's scale is taken in long double, where the
// product of a double and a scale of 1000 is exact, then cut down to a whole
// number v. A v whose third decimal is not zero (and that is positive and
// below 2147483647) is lifted by one unit of the second decimal, so a sum
// whose double lies a hair under its exact decimal value still shows that
// value. The last digit of v is then dropped. A negative total carries its
// minus sign before its integer part even when that part is empty, so -0.05
// reads "-.05" and -0.005 reads "-.00". An integer part wider than its columns
// loses its leftmost characters. A total that is not finite (never handed in
// by DOCALC) fills every column with "*".
std::string FORMATTOTAL(double total, const FieldTable& fields, int f) {
    const bool hasPoint = fields.pointPosition[f] != 0;
    const int decimals = hasPoint ? fields.decimals[f] : 0;
    const int integerColumns = hasPoint ? std::max(0, TOTAL_WIDTH - 1 - decimals) : TOTAL_WIDTH;

    long double v = std::floor(static_cast<long double>(total) * fields.scale[f]);
    if (!std::isfinite(v)) return std::string(TOTAL_WIDTH, '*');
    if (v >= 0 && v < ROUNDING_LIMIT && std::fmod(v, 10.0L) > 0) v += 10;

    const bool negative = v < 0;
    std::string digits = whole_digits(std::fabs(v));
    digits.pop_back();

    std::string result;
    if (hasPoint) {
        std::size_t d = static_cast<std::size_t>(decimals);
        std::string fraction = digits.size() >= d ? digits.substr(digits.size() - d)
                                                  : std::string(d - digits.size(), '0') + digits;
        std::string integer = digits.size() > d ? digits.substr(0, digits.size() - d) : "";
        if (negative) integer = "-" + integer;
        result = right_aligned(integer, integerColumns) + "." + fraction;
    } else {
        result = right_aligned((negative ? "-" : "") + digits, integerColumns);
    }
    if (result.size() < TOTAL_MIN_WIDTH) result.resize(TOTAL_MIN_WIDTH, ' ');
    return result;
}

// --- DOCALC -----------------------------------------------------------------------------------

namespace {

constexpr int VALUE_FIELDS = 4;        // USER VALUE #1..#4
constexpr int FIRST_VALUE_FIELD = 15;  // USER VALUE #k is field 13 + 2k
constexpr int ERR_OVERFLOW = 6;        // the arithmetic error number of an overflow

// Box-drawing characters of code page 437.
constexpr char BLOCK = '\xFE';  // the small square that ends the rule under the title
constexpr char DOUBLE_RULE = '\xCD';
constexpr char LINE_HORIZONTAL = '\xC4';
constexpr char LINE_VERTICAL = '\xB3';
constexpr char CORNER_TOP_LEFT = '\xDA';
constexpr char CORNER_TOP_RIGHT = '\xBF';
constexpr char CORNER_BOTTOM_LEFT = '\xC0';
constexpr char CORNER_BOTTOM_RIGHT = '\xD9';
constexpr char TEE_RIGHT = '\xC3';  // the left edge with a line to the right
constexpr char TEE_LEFT = '\xB4';   // the right edge with a line to the left
constexpr char TEE_DOWN = '\xC2';
constexpr char TEE_UP = '\xC1';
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
        line.append(static_cast<std::size_t>(width), LINE_HORIZONTAL);
        first = false;
    }
    return line + right;
}

// The result box: the title, the criteria of the search as a small table,
// and one line per total.
std::string result_text(const Workspace& work, const double (&total)[VALUE_FIELDS]) {
    const FieldTable& fields = work.fields;
    const std::string bar(1, LINE_VERTICAL);
    std::string text = "CALCULATION RESULTS:|";
    text += BLOCK + std::string(18, DOUBLE_RULE) + BLOCK + "|";
    text += CORNER_TOP_LEFT + std::string(TASK_CELL, LINE_HORIZONTAL) + CORNER_TOP_RIGHT + "|";
    text += bar + fitted(GETFIELD(fields, work.store, 1, SEARCH_SLOT), TASK_CELL) + bar + "|";
    text += table_rule(TEE_RIGHT, TEE_DOWN, TEE_LEFT) + "|";
    text += bar + fitted(GETFIELD(fields, work.store, 12, SEARCH_SLOT), INDEX_CELL) + bar +
            fitted(GETFIELD(fields, work.store, 13, SEARCH_SLOT), INDEX_CELL) + bar +
            std::string(FILLER_CELL, SOLID) + bar + date_cell(work.found.startDateText) + bar +
            date_cell(work.found.stopDateText) + bar + "|";
    text += table_rule(CORNER_BOTTOM_LEFT, TEE_UP, CORNER_BOTTOM_RIGHT) + "|";
    for (int k = 1; k <= VALUE_FIELDS; ++k) {
        int f = FIRST_VALUE_FIELD + 2 * (k - 1);
        text += "   Total for USER VALUE #" + std::to_string(k) +
                " Field = " + FORMATTOTAL(total[k - 1], fields, f) + "  |";
    }
    text += " |PRESS: <ESC>-EXIT|";
    return text;
}

// Adds the four values of every found record into total under the
// calculation trap. A value or a sum that is not finite is the overflow the
// trap catches; the flag it sets ends the summation at once. Returns whether
// every value was added.
bool sum_values(Workspace& work, double (&total)[VALUE_FIELDS]) {
    ErrorState& errors = work.ui.errors;
    const FoundList& found = work.found;
    for (int i = 0; i < found.foundCount; ++i) {
        int r = found.record[i];
        for (int k = 1; k <= VALUE_FIELDS; ++k) {
            int f = FIRST_VALUE_FIELD + 2 * (k - 1);
            double value = NUMBERVALUE(GETFIELD(work.fields, work.store, f, r));
            if (!std::isfinite(value)) TRAPERROR(errors, ERR_OVERFLOW);
            if (errors.calcErrorFlag != 0) return false;
            total[k - 1] += value;
            if (!std::isfinite(total[k - 1])) TRAPERROR(errors, ERR_OVERFLOW);
            if (errors.calcErrorFlag != 0) return false;
        }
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
    double total[VALUE_FIELDS] = {0.0, 0.0, 0.0, 0.0};
    TRAPON(ui.errors, Trap::CALC);
    sum_values(work, total);
    TRAPOFF(ui.errors);

    const std::string esc(1, 27);
    std::string answer;
    if (ui.errors.calcErrorFlag != 0) {
        MSGBOX(ui,
               "ERROR DURING CALCULATIONS!|CALCULATION RESULT IS TOO LARGE.|PRESS: <ESC> - EXIT|",
               esc, answer);
        return;
    }
    MSGBOX(ui, result_text(work, total), esc, answer);
}
