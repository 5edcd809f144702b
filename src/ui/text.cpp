// Numbers written as text, and read from it, the way the whole program does.
#include <cstdio>
#include <string>

#include "ui/ui.h"

std::string NUMTEXT(long n) {
    char text[24];
    std::snprintf(text, sizeof text, n >= 0 ? " %ld" : "%ld", n);
    return text;
}

namespace {

// An exponent beyond this is far past the range of any number the program
// keeps; the reader stops counting there.
constexpr long EXPONENT_LIMIT = 100000;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

DecimalNumber read_decimal(std::string_view text, std::string_view exponentLetters) {
    std::string s;
    for (char c : text)
        if (c != ' ') s += c;
    DecimalNumber number{false, "", 0};
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number.negative = s[i++] == '-';

    long places = 0;  // digits after the point
    for (bool point = false; i < s.size(); ++i) {
        if (s[i] == '.' && !point) {
            point = true;
            continue;
        }
        if (!is_digit(s[i])) break;
        if (point) ++places;
        if (!number.digits.empty() || s[i] != '0') number.digits += s[i];
    }
    if (number.digits.empty()) return DecimalNumber{false, "", 0};  // no digits, or all zeros

    long exponent = 0;
    if (i < s.size() && exponentLetters.find(s[i]) != std::string_view::npos) {
        ++i;
        bool exponentNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponentNegative = s[i++] == '-';
        for (; i < s.size() && is_digit(s[i]); ++i)
            if (exponent < EXPONENT_LIMIT) exponent = exponent * 10 + (s[i] - '0');
        if (exponentNegative) exponent = -exponent;
    }
    number.exponent = exponent - places;
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
        ++number.exponent;
    }
    return number;
}
