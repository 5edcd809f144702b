// Fuzzes the field editor: the first byte picks one of the pictures the
// program edits, the rest are keys (byte 0 and the next byte an extended
// key) typed into GETINPUT. Whatever is typed, the value fits its picture,
// and a date field that was left holds a real date or none.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_headless.h"
#include "fuzz_target.h"
#include "platform/headless.h"
#include "ui/ui.h"

struct PictureCase {
    std::string_view picture;
    char type;
};

static const std::string WIDE_TEXT(49, 'X');

static bool is_digit_char(char ch) { return ch >= '0' && ch <= '9'; }

// A text or date field: each place holds what its picture character lets
// one type there, or the blank it started with; other places stay blank.
static bool fits_text_picture(const std::string& value, std::string_view picture) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char ch = value[i];
        const auto code = static_cast<std::uint8_t>(ch);
        if (ch == ' ') continue;
        if (code < 32 || code == 127) return false;
        switch (picture[i]) {
            case 'X':
                break;
            case '!':
                if (ch >= 'a' && ch <= 'z') return false;
                break;
            case '9':
                if (!is_digit_char(ch)) return false;
                break;
            default:
                return false;
        }
    }
    return true;
}

// A numeric field filled from the right: blanks, then digits, with the
// point in the picture's place once anything was typed.
static bool fits_numeric_picture(const std::string& value, std::string_view picture) {
    const std::size_t dot = picture.find('.');
    bool digitSeen = false;
    bool typed = false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char ch = value[i];
        if (i == dot) {
            if (ch != '.' && ch != ' ') return false;
            typed = typed || ch == '.';
        } else if (is_digit_char(ch)) {
            digitSeen = true;
            typed = true;
        } else if (ch != ' ' || digitSeen) {
            return false;
        }
    }
    return !typed || dot == std::string_view::npos || value[dot] == '.';
}

// The number of a two-character part of a date, blanks left out (all blank is 0).
static int date_number(const std::string& value, std::size_t first) {
    int number = 0;
    for (std::size_t i = first; i < first + 2; ++i)
        if (is_digit_char(value[i])) number = number * 10 + (value[i] - '0');
    return number;
}

// "MM/DD/YY" with a real month and day (every fourth year a leap year), or all blank.
static bool is_real_date_or_none(const std::string& value) {
    if (value.find_first_not_of(' ') == std::string::npos) return true;
    const int month = date_number(value, 0);
    const int day = date_number(value, 3);
    const int year = date_number(value, 6);
    static const int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    const int last = month == 2 && year % 4 == 0 ? 29 : DAYS[month - 1];
    return day <= last;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const PictureCase cases[] = {
        {WIDE_TEXT, 'S'},    {"99/99/99", 'D'},   {"XXXXXXXX", 'S'}, {"!!!!!!!!!!", 'S'},
        {"#######.99", 'B'}, {"#######.99", 'R'}, {"9999", 'I'},     {"99999", 'I'},
    };
    const PictureCase& pick = cases[data[0] % (sizeof cases / sizeof cases[0])];
    fuzz_headless_reset();
    auto ui = std::make_unique<Ui>();
    INITUI(*ui, (data[0] & 0x80) != 0 ? VIDEO_MODE_MONO : 3);
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            if (i + 1 < size) headless_key(extended_key(data[++i]));
        } else {
            headless_key(plain_key(data[i]));
        }
    }
    std::string value(pick.picture.size(), ' ');
    KeyCode key = NO_KEY;
    try {
        GETINPUT(*ui, value, pick.type, pick.picture, 10, 20, 15, 1, key);
    } catch (const HeadlessScriptEnded&) {
        // The keys ran out before one left the field.
    }
    const bool numeric = pick.type == 'B' || pick.type == 'R' || pick.type == 'I';
    fuzz_check(value.size() == pick.picture.size(), "the value keeps the picture's length");
    fuzz_check(numeric ? fits_numeric_picture(value, pick.picture)
                       : fits_text_picture(value, pick.picture),
               "the value fits its picture");
    const bool left = key.len != 0;  // NO_KEY when the keys ran out inside the field
    fuzz_check(!left || pick.type != 'D' || is_real_date_or_none(value),
               "a date field is left only with a real date or none");
    fuzz_check(!left || headless_row_bytes(10).substr(19, value.size()) == value,
               "a field left shows the value it returns");
    return 0;
}
