// The field editor: GETINPUT edits one fixed-width value in place on the
// screen under a picture that says, position by position, what may be typed
// there; CHECKFIELD accepts or refuses the value when the user leaves it.
//
// Divided into: the picture (what a position takes, where the cursor stops),
// numeric fields (their parts and the cash-register entry), CHECKFIELD, and
// the edit itself (cursor blink, keys of text and numeric fields, the loop).
//
// Every position is 1-based, as the cursor p is; p stays within 1..n, and
// every read or write of the value goes through a check against its length.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "ui/ui.h"

constexpr std::uint8_t KEY_BACKSPACE = 8;
constexpr std::uint8_t KEY_TAB = 9;
constexpr std::uint8_t KEY_ENTER = 13;
constexpr int MESSAGE_ROW = SCREEN_ROWS;
constexpr int MESSAGE_COLUMN = 63;
constexpr double MESSAGE_SECONDS = 2.0;
constexpr std::string_view IMPROPER_DATE = "< IMPROPER DATE  >";
constexpr std::string_view INCORRECT_DATA = "< INCORRECT DATA >";
constexpr std::string_view MESSAGE_BLANKS = "                  ";  // as wide as the messages

// --- The picture -----------------------------------------------------------------------

static bool is_one_of(int ch, std::string_view set) {
    return ch >= 0 && ch <= 255 && set.find(static_cast<char>(ch)) != std::string_view::npos;
}

// The character at 1-based position p, or a blank when p is outside the text.
static char char_at(std::string_view text, int p) {
    return p >= 1 && p <= static_cast<int>(text.size()) ? text[static_cast<std::size_t>(p - 1)]
                                                        : ' ';
}

static bool is_letter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
static bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// Positions the cursor moves to. The sign place "+" is not one of them: the
// cursor only starts there.
static bool is_stop(char pictureChar) { return is_one_of(pictureChar, "XYLAN!#9"); }

static bool is_numeric_type(char type) { return is_one_of(type, "IRBG"); }

// The first position the cursor may start at in a text or date field; 0 none.
static int start_position(std::string_view picture) {
    for (int p = 1; p <= static_cast<int>(picture.size()); ++p)
        if (is_one_of(char_at(picture, p), "XYLAN!#9+")) return p;
    return 0;
}

// A text field whose picture is one input character over its whole width:
// the only kind where characters can be inserted and deleted, since shifting
// them never moves one across a literal.
static bool is_insert_capable(char type, std::string_view picture) {
    if (is_numeric_type(type) || picture.empty() || !is_one_of(picture[0], "X!#9")) return false;
    return picture.find_first_not_of(picture[0]) == std::string_view::npos;
}

// The next position left (step -1) or right (step +1) of p where the cursor
// stops; p itself when there is none.
static int move(std::string_view picture, int p, int step) {
    for (int q = p + step; q >= 1 && q <= static_cast<int>(picture.size()); q += step)
        if (is_stop(char_at(picture, q))) return q;
    return p;
}

// Moves as far as the cursor goes in one direction.
static int move_to_end(std::string_view picture, int p, int step) {
    for (int q = move(picture, p, step); q != p; q = move(picture, p, step)) p = q;
    return p;
}

// What typing ch at a position of this picture character stores, or -1 when
// the position takes nothing or refuses the character. Control characters
// are never stored. The upper half of the code page (accented letters,
// symbols, the no-break space) goes only where any character may: as typed
// in "X", as its capital, where the code page has one, in "!".
static int stored_char(char pictureChar, char ch) {
    const std::uint8_t code = static_cast<std::uint8_t>(ch);
    if (code < 32 || code == 127) return -1;
    if (pictureChar == 'X') return code;
    if (pictureChar == '!') return cp437_capital(code);
    if (code > 127) return -1;
    switch (pictureChar) {
        case 'A':
            return is_letter(ch) ? code : -1;
        case 'N':
            return is_letter(ch) || is_digit(ch) ? code : -1;
        case 'Y':
            return is_one_of(ch, "YNyn") ? cp437_capital(code) : -1;
        case 'L':
            return is_one_of(ch, "YNynTFtf") ? cp437_capital(code) : -1;
        case '#':
            return is_one_of(ch, "0123456789.- ") ? code : -1;
        case '9':
            return is_one_of(ch, "0123456789 ") ? code : -1;
        case '+':
            return is_one_of(ch, "+- ") ? code : -1;
        default:
            return -1;
    }
}

// --- Numeric fields ------------------------------------------------------------------

namespace {

// A numeric field taken apart for the cash-register entry: digits come in at
// the right end of the digit string and move left past the decimal point.
// The sign place counts only as the picture's first character; a "+" anywhere
// else is one more place of the digit string. So 0 <= sign < dot when there is
// a dot, and rebuilding always gives back n characters.
struct NumericParts {
    int dot;               // position of the first "." of the picture; 0 none
    int sign;              // 1 when the picture starts with "+"; 0 none
    std::string signPart;  // the value's first `sign` characters
    std::string digits;    // the value after the sign place, without the dot place
};

}  // namespace

static NumericParts numeric_parts(const std::string& value, std::string_view picture) {
    NumericParts parts;
    std::size_t dot = picture.find('.');
    parts.dot = dot == std::string_view::npos ? 0 : static_cast<int>(dot) + 1;
    parts.sign = char_at(picture, 1) == '+' ? 1 : 0;
    parts.signPart = value.substr(0, static_cast<std::size_t>(parts.sign));
    for (int p = parts.sign + 1; p <= static_cast<int>(value.size()); ++p)
        if (p != parts.dot) parts.digits += char_at(value, p);
    return parts;
}

// The value of n characters that the parts stand for: the sign and the digit
// string, with the point put back in its place.
static std::string rebuild(const NumericParts& parts, std::size_t n) {
    std::string whole = parts.signPart + parts.digits;
    std::string value;
    if (parts.dot == 0) {
        value = whole.substr(0, n);
    } else {
        std::size_t before = static_cast<std::size_t>(parts.dot - 1);
        std::size_t after = n - std::min(n, before + 1);
        after = std::min(after, parts.digits.size());
        value = whole.substr(0, before) + "." + parts.digits.substr(parts.digits.size() - after);
    }
    value.resize(n, ' ');
    return value;
}

// --- CHECKFIELD ------------------------------------------------------------------------

// The number a text stands for, blanks ignored: an optional sign, digits and
// one point, read up to the first character that does not fit. Read by hand
// so that no locale can change what a point means.
static double numeric_value(std::string_view text) {
    double whole = 0;
    double scale = 1;
    bool negative = false;
    bool signAllowed = true;
    bool fraction = false;
    for (char ch : text) {
        if (ch == ' ') continue;
        if (signAllowed && (ch == '+' || ch == '-')) {
            negative = ch == '-';
        } else if (!fraction && ch == '.') {
            fraction = true;
        } else if (is_digit(ch)) {
            if (fraction) {
                scale /= 10;
                whole += (ch - '0') * scale;
            } else {
                whole = whole * 10 + (ch - '0');
            }
        } else {
            break;
        }
        signAllowed = false;
    }
    return negative ? -whole : whole;
}

// Characters first..first+1 of a date, blanks where the value is too short.
static std::string date_part(std::string_view value, int first) {
    return std::string{char_at(value, first), char_at(value, first + 1)};
}

static bool is_valid_date(std::string_view value) {
    std::string monthText = date_part(value, 1);
    std::string dayText = date_part(value, 4);
    std::string yearText = date_part(value, 7);
    if (monthText == "  " && dayText == "  " && yearText == "  ") return true;  // no date
    long month = static_cast<long>(numeric_value(monthText));
    long day = static_cast<long>(numeric_value(dayText));
    long year = static_cast<long>(numeric_value(yearText));
    // Two-digit years: a blank year is 0, a leap year like every multiple of 4.
    long february = year % 4 == 0 ? 29 : 28;
    if (day < 1) return false;
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return day <= 31;
        case 2:
            return day <= february;
        case 4:
        case 6:
        case 9:
        case 11:
            return day <= 30;
        default:
            return false;
    }
}

// Checks a field being left. "R" and "B" values with a point and a number
// other than 0 get a 0 in every blank after the point: the cash-register entry
// leaves blanks there when fewer decimals were typed than the field has, and
// the last digit typed is the last decimal place. "D" values must be a real
// date with a two-digit year, or all blank. Other types are always accepted.
bool CHECKFIELD(std::string& value, char type) {
    if (type == 'R' || type == 'B') {
        std::size_t point = value.find('.');
        if (point != std::string::npos && numeric_value(value) != 0) {
            for (std::size_t i = point + 1; i < value.size(); ++i)
                if (value[i] == ' ') value[i] = '0';
        }
        return true;
    }
    if (type == 'D') return is_valid_date(value);
    return true;
}

// --- The edit --------------------------------------------------------------------------

namespace {

// One field being edited: where it stands and how it is entered.
struct Field {
    std::string_view picture;  // as long as the value
    char type;                 // the field type letter
    int n;                     // the width, >= 1
    int row, column;           // the first cell
    int fg, bg;                // the field's colours
    bool numeric;              // type "I", "R", "B" or "G"
    bool insertCapable;        // text field with a uniform picture
};

}  // namespace

static void write_char(const Field& f, int p, char ch) {
    PRINTAT(f.row, f.column + p - 1, {&ch, 1});
}

// The value in the inverted colours of a field under edit.
static void redraw(const Ui& ui, const Field& f, const std::string& value) {
    SETCOLORINV(ui, f.fg, f.bg);
    PRINTAT(f.row, f.column, value);
}

// Blinks the cell at p between the field's colours and their inverse until a
// key arrives, then leaves it inverted like the rest of the field. The
// inverted colours stay the current ones.
static KeyCode blink_cursor(Ui& ui, const Field& f, const std::string& value, int p) {
    char ch = char_at(value, p);
    KeyCode key = BLINKCELL(ui, f.row, f.column + p - 1, ch, f.fg, f.bg);
    SETCOLORINV(ui, f.fg, f.bg);
    write_char(f, p, ch);
    return key;
}

// The keys that end the edit: Tab, Enter and Esc, and extended keys other
// than the six the editor moves and edits with (which a numeric field takes
// and ignores). Every other character is typed or ignored, never taken as a
// way out: leaving a field on a stray control key or an accented letter would
// start it again from its first place and scramble what comes next.
static bool is_ending_key(KeyCode key) {
    if (key.len == 1)
        return key.code[0] == KEY_TAB || key.code[0] == KEY_ENTER || key.code[0] == KEY_ESC;
    switch (key.code[1]) {
        case SCAN_CTRL_LEFT:
        case SCAN_CTRL_RIGHT:
        case SCAN_HOME:
        case SCAN_END:
        case SCAN_INS:
        case SCAN_DEL:
            return false;
        default:
            return true;
    }
}

// Removes the character at position q, shifting the rest left and putting a
// blank at the end, so the width stays.
static void remove_at(std::string& value, int q) {
    if (q < 1 || q > static_cast<int>(value.size())) return;
    value.erase(static_cast<std::size_t>(q - 1), 1);
    value.push_back(' ');
}

// Acts on a key that does not end the edit of a text or date field; returns
// the new cursor position.
static int text_key(Ui& ui, const Field& f, std::string& value, int p, KeyCode key) {
    if (key.len == 2) {
        switch (key.code[1]) {
            case SCAN_CTRL_LEFT:
                return move(f.picture, p, -1);
            case SCAN_CTRL_RIGHT:
                return move(f.picture, p, +1);
            case SCAN_HOME:
                return move_to_end(f.picture, p, -1);
            case SCAN_END:
                return move_to_end(f.picture, p, +1);
            case SCAN_INS:
                if (f.insertCapable) {
                    ui.insertMode = !ui.insertMode;
                    SHOWINSERT(ui);
                }
                return p;
            case SCAN_DEL:
                if (f.insertCapable) {
                    remove_at(value, p);
                    redraw(ui, f, value);
                }
                return p;
            default:
                return p;
        }
    }
    char ch = static_cast<char>(key.code[0]);
    if (key.code[0] == KEY_BACKSPACE) {
        if (ui.insertMode) {
            if (p <= 1) return p;
            remove_at(value, p - 1);
            redraw(ui, f, value);
            return p - 1;
        }
        p = move(f.picture, p, -1);
        if (is_one_of(char_at(f.picture, p), "X!#9")) {
            value[static_cast<std::size_t>(p - 1)] = ' ';
            redraw(ui, f, value);
        } else {
            plat_beep();
        }
        return p;
    }
    int stored = stored_char(char_at(f.picture, p), ch);
    if (stored < 0) return p;
    char c = static_cast<char>(stored);
    if (ui.insertMode) {
        value = value.substr(0, static_cast<std::size_t>(p - 1)) + c +
                value.substr(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(f.n - p));
        redraw(ui, f, value);
    } else {
        SETCOLORINV(ui, f.fg, f.bg);
        write_char(f, p, c);
        value[static_cast<std::size_t>(p - 1)] = c;
    }
    return move(f.picture, p, +1);
}

// Acts on a key that does not end the edit of a numeric field, whose cursor
// stays on the last position: Backspace drops the last digit, a digit comes
// in at the right while the digit string has room, a sign key sets the sign.
static void numeric_key(const Ui& ui, const Field& f, std::string& value, NumericParts& parts,
                        KeyCode key) {
    if (key.len != 1) return;  // Home, End, Ctrl-Left, Ctrl-Right, Ins and Del do nothing here
    char ch = static_cast<char>(key.code[0]);
    std::string& digits = parts.digits;
    if (key.code[0] == KEY_BACKSPACE) {
        if (!digits.empty()) {
            digits.pop_back();
            digits.insert(digits.begin(), ' ');
        }
    } else if (!is_one_of(char_at(f.picture, f.n), "#9")) {
        return;
    } else if (is_digit(ch)) {
        if (digits.empty() || digits[0] != ' ') return;  // every place holds a digit
        digits = digits.substr(1) + ch;
    } else if (is_one_of(ch, "+- ") && parts.sign == 1) {
        parts.signPart = std::string(1, ch);
    } else {
        return;
    }
    value = rebuild(parts, value.size());
    redraw(ui, f, value);
}

// Tells for two seconds why the field cannot be left, over columns 63..80 of
// the status line, then blanks them. The insert indicator there stays blank.
static void show_refusal(const Ui& ui, char type) {
    SETCOLOR(ui, 14, 4);
    PRINTAT(MESSAGE_ROW, MESSAGE_COLUMN, type == 'D' ? IMPROPER_DATE : INCORRECT_DATA);
    plat_beep();
    WAITSECS(MESSAGE_SECONDS);
    SETCOLOR(ui, 7, 0);
    PRINTAT(MESSAGE_ROW, MESSAGE_COLUMN, MESSAGE_BLANKS);
}

// Edits value in place at (row, column) under picture and returns the key that
// left the field in key. Reads and writes ui.insertMode and draws its
// indicator; keys come from GETKEY, so macros type into fields too. The field
// shows inverted while it is edited and in (fg, bg) afterwards. A field is
// left only by Tab, Enter, Esc or an extended key the editor has no other use
// for, and only when CHECKFIELD accepts the value. Every key is applied to
// value itself, so between keys it holds exactly what the user sees. A
// picture with no place for the cursor only shows the value and leaves key
// alone; one whose length differs from the value's is a programming error
// that stops the program.
void GETINPUT(Ui& ui, std::string& value, char type, std::string_view picture, int row, int column,
              int fg, int bg, KeyCode& key) {
    if (picture.size() != value.size()) STOPPROGRAM("ERROR IN GETINPUT: BAD PICTURE VALUE");
    Field f{picture,
            type,
            static_cast<int>(value.size()),
            row,
            column,
            fg,
            bg,
            is_numeric_type(type),
            is_insert_capable(type, picture)};
    int p = f.numeric ? f.n : start_position(picture);
    if (p == 0) {
        SETCOLOR(ui, fg, bg);
        PRINTAT(row, column, value);
        return;
    }
    NumericParts parts;
    if (f.numeric) parts = numeric_parts(value, picture);

    redraw(ui, f, value);
    if (f.insertCapable)
        SHOWINSERT(ui);
    else
        ui.insertMode = false;

    for (;;) {
        KeyCode pressed = blink_cursor(ui, f, value, p);
        if (is_ending_key(pressed)) {
            if (CHECKFIELD(value, type)) {
                SETCOLOR(ui, fg, bg);
                PRINTAT(row, column, value);
                HIDEINSERT(ui);
                key = pressed;
                return;
            }
            show_refusal(ui, type);
        } else if (f.numeric) {
            numeric_key(ui, f, value, parts, pressed);
        } else {
            p = text_key(ui, f, value, p, pressed);
        }
    }
}
