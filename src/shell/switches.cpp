// The command-line switches: /C and /M force colour or monochrome colours,
// /P2 prints on LPT2:, /R=n asks for room for n records. Switches may be typed
// in either case and with blanks anywhere; anything not understood is ignored
// without a message.

#include <charconv>
#include <cmath>
#include <string>

#include "shell/shell.h"

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads the number at the start of `text` (no blanks in it): an optional
// sign, decimal digits with an optional fraction, and an optional exponent
// "E" with optional sign and digits. Reading stops at the first character
// that does not fit; no digits at all reads as 0. Returns false when the
// number is too large or too small for a double, so that no exponent or digit
// count can overflow.
static bool read_leading_number(std::string_view text, double& value) {
    value = 0.0;
    std::size_t end = 0;
    bool negative = false;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
        negative = text[end] == '-';
        ++end;
    }
    const std::size_t digitsStart = end;
    while (end < text.size() && is_digit(text[end])) ++end;
    bool anyDigit = end > digitsStart;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionStart = ++end;
        while (end < text.size() && is_digit(text[end])) ++end;
        anyDigit = anyDigit || end > fractionStart;
    }
    if (!anyDigit) return true;

    // An exponent counts only when digits follow the "E" and its sign.
    if (end < text.size() && text[end] == 'E') {
        std::size_t e = end + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        if (e < text.size() && is_digit(text[e])) {
            while (e < text.size() && is_digit(text[e])) ++e;
            end = e;
        }
    }

    // from_chars is used rather than strtod because it ignores the locale and
    // reports a value beyond the range of a double instead of saturating.
    double magnitude = 0.0;
    const char* first = text.data() + digitsStart;
    const char* last = text.data() + end;
    const std::from_chars_result result =
        std::from_chars(first, last, magnitude, std::chars_format::general);
    if (result.ec != std::errc()) return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

// v rounded to the nearest integer, a half going to the even neighbour.
// Done by hand so that it does not depend on the floating-point rounding mode.
static double round_half_even(double v) {
    double r = std::floor(v);
    const double fraction = v - r;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return r;
}

// Sets recordSwitch from the text of an /R= switch when it reads as a number
// above 10 and below 32000; otherwise leaves it as it was.
static void apply_record_switch(std::string_view text, Config& config) {
    double number = 0.0;
    if (!read_leading_number(text, number)) return;
    if (number > 10.0 && number < 32000.0) {
        config.recordSwitch = static_cast<std::int16_t>(round_half_even(number));
    }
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
