// The command-line switches: /C and /M force colour or monochrome colours,
// /P2 prints on LPT2:, /R=n asks for room for n records. Switches may be typed
// in either case and with blanks anywhere; anything not understood is ignored
// without a message.

#include <algorithm>
#include <string>

#include "shell/shell.h"

// The record count an /R= text asks for, when it reads as a number above 10
// and below 32000: the number rounded to the nearest integer, a half going to
// the even neighbour; 0 otherwise. Decided on the exact decimal digits, so no
// binary rounding moves a number across a bound.
static int record_count_asked(std::string_view text) {
    const DecimalNumber number = read_decimal(text, "E");
    if (number.negative || number.digits.empty()) return 0;
    const long digitCount = static_cast<long>(number.digits.size());
    const long wholeDigits = digitCount + number.exponent;  // digits before the point
    if (wholeDigits < 2 || wholeDigits > 5) return 0;       // below 10, or 100000 or more
    long whole = 0;
    for (long k = 0; k < wholeDigits; ++k) {
        const char digit = k < digitCount ? number.digits[static_cast<std::size_t>(k)] : '0';
        whole = whole * 10 + (digit - '0');
    }
    // The digits after the point (the digits carry no trailing zeros).
    const std::size_t point = std::min(static_cast<std::size_t>(wholeDigits), number.digits.size());
    const std::string_view fraction = std::string_view(number.digits).substr(point);
    if (whole < 10 || (whole == 10 && fraction.empty()) || whole >= 32000) return 0;
    const bool up =
        !fraction.empty() &&
        (fraction[0] > '5' || (fraction[0] == '5' && (fraction.size() > 1 || whole % 2 != 0)));
    if (up) ++whole;
    return static_cast<int>(whole);
}

// Sets recordSwitch from the text of an /R= switch when it reads as a number
// above 10 and below 32000; otherwise leaves it as it was.
static void apply_record_switch(std::string_view text, Config& config) {
    const int count = record_count_asked(text);
    if (count > 0) config.recordSwitch = static_cast<std::int16_t>(count);
}

// Reads the command line tail and changes printerDevice, videoSwitch and
// recordSwitch as its switches say; the caller sets the defaults first.
// Blanks are skipped everywhere, which also removes the leading ones. A token
// starts at "/" and grows until it spells a switch; one that never does runs
// to the end of the line and swallows any switch after it. The value of /R=
// runs to the next "/", where the scan resumes.
void PARSESWITCHES(std::string_view tail, Config& config) {
    std::string token;
    std::size_t i = 0;
    while (i < tail.size()) {
        char c = tail[i++];
        if (c == ' ') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (token.empty()) {
            if (c == '/') token.push_back('/');
            continue;
        }
        token += c;

        if (token == "/R=") {
            std::string value;
            while (i < tail.size() && tail[i] != '/') {
                char v = tail[i++];
                if (v == ' ') continue;
                if (v >= 'a' && v <= 'z') v = static_cast<char>(v - 'a' + 'A');
                value += v;
            }
            apply_record_switch(value, config);
            token.clear();
        } else if (token == "/C") {
            config.videoSwitch = "COLOR";
            token.clear();
        } else if (token == "/M") {
            config.videoSwitch = "MONO";
            token.clear();
        } else if (token == "/P2") {
            config.printerDevice = "LPT2:";
            token.clear();
        }
    }
}
