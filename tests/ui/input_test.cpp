// The field editor: what each picture position takes, the cash-register entry
// of numbers, insert mode and its indicator, the keys that leave a field and
// the check that may refuse them, the colours of a field under edit and its
// blinking cursor, and the fatal stop on a picture of the wrong length.
//
// A field caught while it waits for a key is read through Ctrl-R: the record
// prompt reads the keyboard directly, so an empty script ends the run there at
// once, with the field as the editor left it. The prompt draws on row 12 (so
// the fields stand elsewhere) and beeps once.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "tests/screen_helpers.h"
#include "ui/ui.h"

namespace {

constexpr int ROW = 5;
constexpr int COL = 10;
constexpr KeyCode UNTOUCHED = extended_key(SCAN_F12);  // the key a call is given
constexpr KeyCode ENTER = plain_key(13);
constexpr KeyCode ESC = plain_key(27);
constexpr KeyCode TAB = plain_key(9);

const char* const NO_DATE = "  /  /  ";
const char* const NO_AMOUNT = "       .  ";  // the empty form of "#######.99"

std::string waits(int n) {
    std::string script;
    for (int i = 0; i < n; ++i) script += "{Wait}";
    return script;
}

// Characters first..last (1-based) of a row.
std::string cells(int row, int first, int last) {
    return headless_row_bytes(row).substr(static_cast<std::size_t>(first - 1),
                                          static_cast<std::size_t>(last - first + 1));
}

// The attributes of a row's cells first..last, all expected to be `expected`.
bool all_attrs(int row, int first, int last, std::uint8_t expected) {
    std::vector<std::uint8_t> attrs = headless_row_attrs(row);
    for (int c = first; c <= last; ++c)
        if (attrs[static_cast<std::size_t>(c - 1)] != expected) return false;
    return true;
}

std::string key_text(KeyCode key) {
    return key.len == 0   ? std::string("none")
           : key.len == 1 ? "char " + std::to_string(key.code[0])
                          : "scan " + std::to_string(key.code[1]);
}

}  // namespace

class Input : public ::testing::Test {
protected:
    void SetUp() override { reset(HeadlessOptions{}); }
    void reset(const HeadlessOptions& options) {
        headless_reset(options);
        ui = std::make_unique<Ui>();
        INITUI(*ui, 3);
    }
    // Edits value at (ROW, COL) in yellow on blue; returns the ending key.
    KeyCode edit(std::string& value, char type, std::string_view picture) {
        KeyCode key = UNTOUCHED;
        GETINPUT(*ui, value, type, picture, ROW, COL, 14, 1, key);
        return key;
    }
    std::unique_ptr<Ui> ui;
};

// --- Editing: one table of pictures, keys and outcomes --------------------------------

struct EditCase {
    const char* name;
    const char* picture;
    char type;
    std::string start;
    bool insert;        // insert mode when the edit starts
    const char* keys;   // the whole script; the last key leaves the field
    std::string value;  // the value afterwards
    KeyCode key;        // the key returned
    int beeps;
    int messages;  // refusals, each shown for two seconds
};

// Each position takes only what its picture character allows, a numeric field
// fills from the right past its point, a date must be real to be left, and
// every key the editor has no use for leaves the field once the check passes.
TEST_F(Input, EditsUnderThePicture) {
    const std::string AMOUNT = "#######.99";
    const EditCase cases[] = {
        // Dates: the cursor jumps the slashes; a refusal keeps the user in the field.
        {"date typed", "99/99/99", 'D', NO_DATE, false, "123191{Enter}", "12/31/91", ENTER, 0, 0},
        {"leap day of 92", "99/99/99", 'D', NO_DATE, false, "022992{Enter}", "02/29/92", ENTER, 0,
         0},
        {"29 February 91 refused, corrected", "99/99/99", 'D', NO_DATE, false,
         "022991{Enter}{Home}022891{Enter}", "02/28/91", ENTER, 1, 1},
        {"31 April refused, blanked", "99/99/99", 'D', NO_DATE, false,
         "043191{Enter}{Home}      {Enter}", NO_DATE, ENTER, 1, 1},
        {"month 13 refused", "99/99/99", 'D', NO_DATE, false, "130191{Enter}{Home}12{Enter}",
         "12/01/91", ENTER, 1, 1},
        {"month 00 refused", "99/99/99", 'D', NO_DATE, false, "001091{Enter}{Home}01{Enter}",
         "01/10/91", ENTER, 1, 1},
        {"day 00 refused", "99/99/99", 'D', NO_DATE, false,
         "010091{Enter}{Home}{Ctrl-Right}{Ctrl-Right}01{Enter}", "01/01/91", ENTER, 1, 1},
        {"blank month refused", "99/99/99", 'D', NO_DATE, false,
         "{Ctrl-Right}{Ctrl-Right}3191{Enter}{Home}12{Enter}", "12/31/91", ENTER, 1, 1},
        {"blank day refused", "99/99/99", 'D', NO_DATE, false,
         "12{Ctrl-Right}{Ctrl-Right}91{Enter}{Home}{Ctrl-Right}{Ctrl-Right}31{Tab}", "12/31/91",
         TAB, 1, 1},
        {"blank year is year 0", "99/99/99", 'D', NO_DATE, false, "1231{Enter}", "12/31/  ", ENTER,
         0, 0},
        {"refused twice", "99/99/99", 'D', NO_DATE, false, "023091{Esc}{Esc}{Home}      {Esc}",
         NO_DATE, ESC, 2, 2},
        {"edit goes on where it was", "99/99/99", 'D', NO_DATE, false, "1{Enter}231{Enter}",
         "12/31/  ", ENTER, 1, 1},
        {"backspace over a slash", "99/99/99", 'D', "12/31/91", false,
         "{Ctrl-Right}{Ctrl-Right}{Backspace}0{Enter}", "10/31/91", ENTER, 0, 0},
        {"ins and del ignored", "99/99/99", 'D', "11/30/91", false, "{Ins}{Del}0{Enter}",
         "01/30/91", ENTER, 0, 0},
        {"date macro", "99/99/99", 'D', NO_DATE, false, "{Alt-D}{Enter}", "03/07/91", ENTER, 0, 0},
        // Numbers: digits come in at the right of the 9-place digit string.
        {"1 2 5", AMOUNT.c_str(), 'R', NO_AMOUNT, false, "125{Enter}", "      1.25", ENTER, 0, 0},
        {"backspace drops the last digit", AMOUNT.c_str(), 'R', NO_AMOUNT, false,
         "125{Backspace}{Enter}", "       .12", ENTER, 0, 0},
        {"10th digit refused", AMOUNT.c_str(), 'R', NO_AMOUNT, false, "1234567890{Enter}",
         "1234567.89", ENTER, 0, 0},
        {"R fills decimal blanks", AMOUNT.c_str(), 'R', NO_AMOUNT, false, "5{Enter}", "       .05",
         ENTER, 0, 0},
        {"B fills decimal blanks", AMOUNT.c_str(), 'B', "       . 5", false, "{PgDn}", "       .05",
         extended_key(SCAN_PGDN), 0, 0},
        {"I keeps decimal blanks", AMOUNT.c_str(), 'I', NO_AMOUNT, false, "5{Enter}", "       . 5",
         ENTER, 0, 0},
        {"no digits stays blank", AMOUNT.c_str(), 'R', NO_AMOUNT, false, "{Enter}", NO_AMOUNT,
         ENTER, 0, 0},
        {"backspace to nothing", AMOUNT.c_str(), 'R', NO_AMOUNT, false,
         "1{Backspace}{Backspace}{Enter}", NO_AMOUNT, ENTER, 0, 0},
        {"sign, point and letters ignored without a sign place", AMOUNT.c_str(), 'R', NO_AMOUNT,
         false, "-.a+ 7{Enter}", "       .07", ENTER, 0, 0},
        {"moving and insert keys do nothing", AMOUNT.c_str(), 'R', NO_AMOUNT, false,
         "12{Home}{End}{Ctrl-Left}{Ctrl-Right}{Ins}{Del}3{Enter}", "      1.23", ENTER, 0, 0},
        {"sign typed first", "+#####.99", 'R', "+     .  ", false, "-12{Enter}", "-     .12", ENTER,
         0, 0},
        {"sign typed between digits", "+#####.99", 'B', "+     .  ", false, "-5 3{Enter}",
         "      .53", ENTER, 0, 0},
        {"whole numbers", "99999", 'I', "     ", false, "-42{Backspace}7{Enter}", "   47", ENTER, 0,
         0},
        {"arrows leave a numeric field", AMOUNT.c_str(), 'G', NO_AMOUNT, false, "7{Left}",
         "       . 7", extended_key(SCAN_LEFT), 0, 0},
        // Insert mode in a field of one repeated input character.
        {"insert at 3", "XXXXXXXX", 'S', "ABCDEFGH", true, "{Ctrl-Right}{Ctrl-Right}Z{Enter}",
         "ABZCDEFG", ENTER, 0, 0},
        {"cursor at 4 after the insert", "XXXXXXXX", 'S', "ABCDEFGH", true,
         "{Ctrl-Right}{Ctrl-Right}ZY{Enter}", "ABZYCDEF", ENTER, 0, 0},
        {"backspace takes the insert back", "XXXXXXXX", 'S', "ABCDEFGH", true,
         "{Ctrl-Right}{Ctrl-Right}Z{Backspace}{Enter}", "ABCDEFG ", ENTER, 0, 0},
        {"del in insert mode", "XXXXXXXX", 'S', "ABCDEFGH", true,
         "{Ctrl-Right}{Ctrl-Right}{Del}{Enter}", "ABDEFGH ", ENTER, 0, 0},
        {"del in overwrite mode", "XXXXXXXX", 'S', "ABCDEFGH", false, "{Ctrl-Right}{Del}{Enter}",
         "ACDEFGH ", ENTER, 0, 0},
        {"insert backspace at 1 does nothing", "XXXXXXXX", 'S', "ABCDEFGH", true,
         "{Backspace}{Enter}", "ABCDEFGH", ENTER, 0, 0},
        {"insert at the last place", "XXXXXXXX", 'S', "ABCDEFGH", true, "{End}Z{Enter}", "ABCDEFGZ",
         ENTER, 0, 0},
        {"ins toggles", "XXXXXXXX", 'S', "ABCDEFGH", false, "{Ins}Z{Ins}Y{Enter}", "ZYBCDEFG",
         ENTER, 0, 0},
        {"overwrite", "XXXXXXXX", 'S', "ABCDEFGH", false, "{Ctrl-Right}xy{Enter}", "AxyDEFGH",
         ENTER, 0, 0},
        {"overwrite backspace", "XXXXXXXX", 'S', "ABCDEFGH", false, "{End}{Backspace}{Enter}",
         "ABCDEF H", ENTER, 0, 0},
        {"overwrite backspace at 1", "XXXXXXXX", 'S', "ABCDEFGH", false, "{Backspace}{Enter}",
         " BCDEFGH", ENTER, 0, 0},
        {"home, end, ctrl-arrows", "XXXXXXXX", 'S', "ABCDEFGH", false,
         "{End}{Ctrl-Left}q{Home}r{Enter}", "rBCDEFqH", ENTER, 0, 0},
        {"typing stops at the end", "XXX", 'S', "   ", false, "abcd{Enter}", "abd", ENTER, 0, 0},
        // What each picture character takes.
        {"Y", "YYY", 'S', "   ", false, "yxn{Enter}", "YN ", ENTER, 0, 0},
        {"A", "AAA", 'S', "   ", false, "a1b{Enter}", "ab ", ENTER, 0, 0},
        {"L", "LLLLL", 'S', "     ", false, "ytfnq{Enter}", "YTFN ", ENTER, 0, 0},
        {"N", "NNN", 'S', "   ", false, "a1-{Enter}", "a1 ", ENTER, 0, 0},
        {"!", "!!!!", 'S', "    ", false, "ab1-{Enter}", "AB1-", ENTER, 0, 0},
        {"# in text", "###", 'S', "   ", false, "1a.{Enter}", "1. ", ENTER, 0, 0},
        {"9 in text", "999", 'S', "   ", false, "1.2{Enter}", "12 ", ENTER, 0, 0},
        {"X takes anything printable", "XXX", 'S', "   ", false, "~{{ {Enter}", "~{ ", ENTER, 0, 0},
        {"+ starts a text field", "+99", 'S', "   ", false, "-42{Enter}", "-42", ENTER, 0, 0},
        {"literals skipped", "(999)999-9999", 'S', "(   )   -    ", false, "5551234567{Enter}",
         "(555)123-4567", ENTER, 0, 0},
        {"time macro", "XXXXXXXX", 'S', "        ", false, "{Alt-T}{Enter}", "10:00 AM", ENTER, 0,
         0},
        // Backspace onto a place that cannot be blanked beeps.
        {"backspace onto Y", "YYY", 'S', "   ", false, "y{Backspace}{Enter}", "Y  ", ENTER, 1, 0},
        {"backspace onto A", "AAA", 'S', "abc", false, "{Backspace}{Enter}", "abc", ENTER, 1, 0},
        {"backspace on the sign place", "+99", 'S', "+12", false, "{Backspace}{Enter}", "+12",
         ENTER, 1, 0},
        // The keys that leave a field.
        {"Left", "XXXX", 'S', "ABCD", false, "z{Left}", "zBCD", extended_key(SCAN_LEFT), 0, 0},
        {"Right", "XXXX", 'S', "ABCD", false, "z{Right}", "zBCD", extended_key(SCAN_RIGHT), 0, 0},
        {"Up", "XXXX", 'S', "ABCD", false, "z{Up}", "zBCD", extended_key(SCAN_UP), 0, 0},
        {"Down", "XXXX", 'S', "ABCD", false, "z{Down}", "zBCD", extended_key(SCAN_DOWN), 0, 0},
        {"PgUp", "XXXX", 'S', "ABCD", false, "z{PgUp}", "zBCD", extended_key(SCAN_PGUP), 0, 0},
        {"PgDn", "XXXX", 'S', "ABCD", false, "z{PgDn}", "zBCD", extended_key(SCAN_PGDN), 0, 0},
        {"Tab", "XXXX", 'S', "ABCD", false, "z{Tab}", "zBCD", TAB, 0, 0},
        {"Enter", "XXXX", 'S', "ABCD", false, "z{Enter}", "zBCD", ENTER, 0, 0},
        {"Esc", "XXXX", 'S', "ABCD", false, "z{Esc}", "zBCD", ESC, 0, 0},
        {"Alt-P", "XXXX", 'S', "ABCD", false, "z{Alt-P}", "zBCD", extended_key(SCAN_ALT_P), 0, 0},
        {"F11", "XXXX", 'S', "ABCD", false, "z{F11}", "zBCD", extended_key(SCAN_F11), 0, 0},
        {"Up from a number", AMOUNT.c_str(), 'B', NO_AMOUNT, false, "42{Up}", "       .42",
         extended_key(SCAN_UP), 0, 0},
        // Nothing to edit: the value is shown and the call returns at once.
        {"literals only", "--/--", 'S', "ab/cd", false, "", "ab/cd", UNTOUCHED, 0, 0},
        {"empty text", "", 'S', "", false, "", "", UNTOUCHED, 0, 0},
        {"empty number", "", 'R', "", false, "", "", UNTOUCHED, 0, 0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset(HeadlessOptions{});
        ui->insertMode = c.insert;
        headless_keys(c.keys);
        std::string value = c.start;
        KeyCode key = edit(value, c.type, c.picture);
        EXPECT_EQ(value, c.value);
        EXPECT_TRUE(same_key(key, c.key)) << key_text(key) << " instead of " << key_text(c.key);
        EXPECT_EQ(headless_beeps(), c.beeps);
        EXPECT_GE(headless_virtual_seconds(), 2.0 * c.messages);
        EXPECT_LT(headless_virtual_seconds(), 2.0 * c.messages + 0.5);
        EXPECT_EQ(headless_keys_left(), 0);
        EXPECT_EQ(cells(ROW, COL, COL + static_cast<int>(value.size()) - 1), value);
    }
}

// --- Characters beyond the printable ASCII ones ------------------------------------------

// The upper half of code page 437 (é is 130, ü 129, ñ 164, £ 156, the
// no-break space 255) is typed where any character goes: as typed in "X",
// capitalised in "!" where the code page has the capital. Other pictures
// ignore it. Control characters other than Backspace, Tab, Enter and Esc
// change nothing, and the cursor stays where it was; Ctrl-R, Ctrl-E and the
// F-keys belong to the macros and never reach the field.
TEST_F(Input, UpperHalfAndControlKeys) {
    struct Case {
        const char* name;
        std::string picture;
        char type;
        std::string start;
        bool insert;
        std::string keys;   // the whole script; the last key leaves the field
        std::string value;  // the value afterwards
        KeyCode key;        // the key returned
        int beeps;
    };
    // Characters of the code page's upper half, named by their glyph.
    const std::string e = "\x82", E = "\x90", u = "\x81", U = "\x9A", n = "\xA4", N = "\xA5";
    const std::string c = "\x87", C = "\x80", a = "\x84", A = "\x8E", ring = "\x86", RING = "\x8F";
    const std::string ae = "\x91", AE = "\x92", o = "\x94", O = "\x99";
    const std::string aAcute = "\xA0", sharpS = "\xE1", yDiaeresis = "\x98", pound = "\x9C";
    const std::string degree = "\xF8", noBreak = "\xFF", line = "\xC4";
    const std::string AMOUNT = "#######.99";
    const std::string typed = "Hardware store; caf" + e + " next door";
    const Case cases[] = {
        {"a task with an accent", std::string(49, 'X'), 'S', std::string(49, ' '), false,
         typed + "{Enter}", typed + std::string(49 - typed.size(), ' '), ENTER, 0},
        {"accent in insert mode", "XXXXXX", 'S', "cafe  ", true,
         "{End}{Ctrl-Left}{Ctrl-Left}" + e + "{Enter}", "caf" + e + "e ", ENTER, 0},
        {"symbols and the no-break space in X", "XXXX", 'S', "    ", false,
         pound + degree + noBreak + line + "{Enter}", pound + degree + noBreak + line, ENTER, 0},
        {"capitals of the code page in !", "!!!!!!!!", 'S', "        ", false,
         c + u + e + a + ring + ae + o + n + "{Enter}", C + U + E + A + RING + AE + O + N, ENTER,
         0},
        {"capitals stay capitals in !", "!!!!", 'S', "    ", false, U + E + N + "e{Enter}",
         U + E + N + "E", ENTER, 0},
        {"letters without a capital stay in !", "!!!!", 'S', "    ", false,
         aAcute + sharpS + yDiaeresis + pound + "{Enter}", aAcute + sharpS + yDiaeresis + pound,
         ENTER, 0},
        {"A refuses accents", "AAA", 'S', "   ", false, "a" + e + "b{Enter}", "ab ", ENTER, 0},
        {"N refuses accents", "NNN", 'S', "   ", false, n + "1" + u + "{Enter}", "1  ", ENTER, 0},
        {"Y and L refuse accents", "YL", 'S', "  ", false, yDiaeresis + "y" + e + "t{Enter}", "YT",
         ENTER, 0},
        {"date refuses accents", "99/99/99", 'D', NO_DATE, false,
         "12" + e + "31" + noBreak + "91{Enter}", "12/31/91", ENTER, 0},
        {"number refuses accents", AMOUNT, 'R', NO_AMOUNT, false,
         "1" + e + "2" + noBreak + "{Enter}", "       .12", ENTER, 0},
        // Control keys: nothing moves, nothing changes, the edit goes on.
        {"ctrl keys in text", "XXXXXX", 'S', "      ", false,
         "ab{Ctrl-C}c{Ctrl-A}{Ctrl-Z}{Ctrl-S}d{Ctrl-Q}{Ctrl-D}{Enter}", "abcd  ", ENTER, 0},
        {"ctrl keys in insert mode", "XXXXXX", 'S', "ABCD  ", true, "{Ctrl-Right}{Ctrl-C}z{Enter}",
         "AzBCD ", ENTER, 0},
        {"ctrl keys in a date", "99/99/99", 'D', NO_DATE, false,
         "12{Ctrl-C}{Ctrl-Z}31{Ctrl-A}91{Enter}", "12/31/91", ENTER, 0},
        {"ctrl keys in a number", AMOUNT, 'B', NO_AMOUNT, false,
         "1{Ctrl-C}2{Ctrl-Z}{Ctrl-A}{Enter}", "       .12", ENTER, 0},
        {"DEL and LF bytes change nothing", "XXXX", 'S', "    ", false,
         "a\x7F"
         "b\ncd{Tab}",
         "abcd", TAB, 0},
        {"Ctrl-E and an empty F1 do nothing", "XXXX", 'S', "    ", false, "a{Ctrl-E}b{F1}c{Enter}",
         "abc ", ENTER, 0},
        {"Ctrl-R asks for a macro key, Esc declines", "XXXX", 'S', "    ", false,
         "a{Ctrl-R}{Esc}b{Enter}", "ab  ", ENTER, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reset(HeadlessOptions{});
        ui->insertMode = k.insert;
        headless_keys(k.keys);
        std::string value = k.start;
        KeyCode key = edit(value, k.type, k.picture);
        EXPECT_EQ(value, k.value);
        EXPECT_TRUE(same_key(key, k.key)) << key_text(key) << " instead of " << key_text(k.key);
        EXPECT_EQ(headless_beeps(), k.beeps);
        EXPECT_EQ(headless_keys_left(), 0);
        EXPECT_EQ(cells(ROW, COL, COL + static_cast<int>(value.size()) - 1), value);
    }
}

// Every extended key the editor does not move or edit with ends the edit, as
// Tab does, with the value as typed.
TEST_F(Input, ExtendedKeysStillEndTheEdit) {
    const std::uint8_t scans[] = {SCAN_UP,        SCAN_DOWN,      SCAN_LEFT,  SCAN_RIGHT,
                                  SCAN_PGUP,      SCAN_PGDN,      SCAN_F11,   SCAN_F12,
                                  SCAN_SHIFT_TAB, SCAN_CTRL_PGDN, SCAN_ALT_P, alt_scan_code('x')};
    for (std::uint8_t scan : scans) {
        SCOPED_TRACE("scan " + std::to_string(scan));
        reset(HeadlessOptions{});
        headless_keys("caf\x82");
        headless_key(extended_key(scan));
        std::string value = "      ";
        EXPECT_TRUE(same_key(edit(value, 'S', "XXXXXX"), extended_key(scan)));
        EXPECT_EQ(value, "caf\x82  ");
        EXPECT_EQ(headless_keys_left(), 0);
    }
}

// --- Insert mode ------------------------------------------------------------------------

// Insert mode outlives a call; a field that cannot insert (a date) switches it
// off without showing anything, so the next text field starts overwriting.
TEST_F(Input, InsertModeCarriesAcrossFields) {
    std::string task = "ABCD";
    headless_keys("{Ins}{Enter}");
    edit(task, 'S', "XXXX");
    EXPECT_TRUE(ui->insertMode);
    EXPECT_EQ(cells(25, 73, 80), "        ");

    headless_keys("Z{Enter}");
    edit(task, 'S', "XXXX");
    EXPECT_EQ(task, "ZABC");
    EXPECT_TRUE(ui->insertMode);

    std::string date = NO_DATE;
    headless_keys("{Ctrl-R}");
    EXPECT_THROW(edit(date, 'D', "99/99/99"), HeadlessScriptEnded);
    EXPECT_FALSE(ui->insertMode);
    EXPECT_EQ(cells(25, 73, 80), "        ");

    headless_keys("Y{Enter}");
    edit(task, 'S', "XXXX");
    EXPECT_EQ(task, "YABC");
    EXPECT_FALSE(ui->insertMode);
}

// The indicator on row 25, columns 73..80, shows insert mode while an
// insert-capable field is edited, follows Ins, and is blanked on leaving.
TEST_F(Input, InsertIndicator) {
    for (bool mono : {false, true}) {
        SCOPED_TRACE(mono ? "monochrome" : "colour");
        reset(HeadlessOptions{});
        ui->videoMode = mono ? VIDEO_MODE_MONO : 3;
        ui->insertMode = true;
        std::uint8_t shown = mono ? attr(0, 7) : attr(15, 4);
        std::string value = "ABCD";

        headless_keys("{Ctrl-R}");
        EXPECT_THROW(edit(value, 'S', "!!!!"), HeadlessScriptEnded);
        EXPECT_EQ(cells(25, 73, 80), "<INSERT>");
        EXPECT_TRUE(all_attrs(25, 73, 80, shown));

        headless_keys("{Ins}{Ctrl-R}");
        EXPECT_THROW(edit(value, 'S', "!!!!"), HeadlessScriptEnded);
        EXPECT_EQ(cells(25, 73, 80), "        ");
        EXPECT_TRUE(all_attrs(25, 73, 80, attr(7, 0)));
        EXPECT_FALSE(ui->insertMode);

        headless_keys("{Ins}{Enter}");
        edit(value, 'S', "!!!!");
        EXPECT_TRUE(ui->insertMode);
        EXPECT_EQ(cells(25, 73, 80), "        ");
        EXPECT_TRUE(all_attrs(25, 73, 80, attr(7, 0)));
    }
}

// --- The refusal message ----------------------------------------------------------------

// A refused check beeps, waits two seconds, then leaves 18 blanks in white on
// black over columns 63..80 of row 25, the rest of the row untouched; the
// field keeps its value and the user stays in it.
TEST_F(Input, RefusalMessageIsClearedAfterTwoSeconds) {
    for (bool mono : {false, true}) {
        SCOPED_TRACE(mono ? "monochrome" : "colour");
        reset(HeadlessOptions{});
        ui->videoMode = mono ? VIDEO_MODE_MONO : 3;
        plat_set_color(2, 0);
        PRINTAT(25, 1, std::string(80, '.'));
        std::string value = "13/01/91";
        headless_keys("{Enter}{Ctrl-R}");
        EXPECT_THROW(edit(value, 'D', "99/99/99"), HeadlessScriptEnded);
        EXPECT_EQ(value, "13/01/91");
        EXPECT_EQ(headless_beeps(), 2);  // the refusal and the record prompt
        EXPECT_GE(headless_virtual_seconds(), 2.0);
        EXPECT_EQ(cells(25, 1, 62), std::string(62, '.'));
        EXPECT_TRUE(all_attrs(25, 1, 62, attr(2, 0)));
        EXPECT_EQ(cells(25, 63, 80), std::string(18, ' '));
        EXPECT_TRUE(all_attrs(25, 63, 80, attr(7, 0)));
    }
}

// The message covers the insert indicator, which stays blank (insert mode
// still on) until Ins draws it again.
TEST_F(Input, RefusalHidesTheInsertIndicator) {
    ui->insertMode = true;
    std::string value = "00000000";  // a date field whose picture can insert: month 0
    headless_keys("{Enter}{Ctrl-R}");
    EXPECT_THROW(edit(value, 'D', "99999999"), HeadlessScriptEnded);
    EXPECT_EQ(headless_beeps(), 2);  // the refusal and the record prompt
    EXPECT_TRUE(ui->insertMode);
    EXPECT_EQ(cells(25, 63, 80), std::string(18, ' '));

    headless_keys("{Ins}{Ins}{Ctrl-R}");
    EXPECT_THROW(edit(value, 'D', "99999999"), HeadlessScriptEnded);
    EXPECT_EQ(cells(25, 73, 80), "<INSERT>");
}

// --- What the field looks like ----------------------------------------------------------

struct LookCase {
    bool mono;
    int fg, bg;
    std::uint8_t normal;   // SETCOLOR of the field's colours
    std::uint8_t inverse;  // SETCOLORINV of them
};

const LookCase LOOKS[] = {
    {false, 14, 1, attr(14, 1), attr(1, 6)},
    {false, 15, 5, attr(15, 5), attr(5, 7)},
    {true, 14, 1, attr(0, 7), attr(7, 0)},
    {true, 14, 0, attr(7, 0), attr(0, 7)},
};

// Under edit the field shows inverted, the cursor cell in the field's own
// colours at the start of a blink; a cell the cursor left is inverted again.
// After leaving, the whole field shows in its own colours. Monochrome
// displays get the mapped pairs.
TEST_F(Input, InvertedWhileEditedNormalAfter) {
    for (const LookCase& c : LOOKS) {
        SCOPED_TRACE(::testing::Message()
                     << (c.mono ? "mono " : "colour ") << c.fg << " on " << c.bg);
        reset(HeadlessOptions{});
        ui->videoMode = c.mono ? VIDEO_MODE_MONO : 3;
        std::string value = "    ";
        KeyCode key = UNTOUCHED;
        headless_keys("A{Ctrl-Right}{Ctrl-R}");
        EXPECT_THROW(GETINPUT(*ui, value, 'S', "XXXX", ROW, COL, c.fg, c.bg, key),
                     HeadlessScriptEnded);
        std::vector<std::uint8_t> attrs = headless_row_attrs(ROW);
        EXPECT_EQ(cells(ROW, COL, COL + 3), "A   ");
        EXPECT_EQ(attrs[COL - 2], attr(7, 0));  // the cells around are left alone
        EXPECT_EQ(attrs[COL - 1], c.inverse);
        EXPECT_EQ(attrs[COL], c.inverse);
        EXPECT_EQ(attrs[COL + 1], c.normal);  // the cursor, on position 3
        EXPECT_EQ(attrs[COL + 2], c.inverse);
        EXPECT_EQ(attrs[COL + 3], attr(7, 0));

        headless_keys("{Enter}");
        GETINPUT(*ui, value, 'S', "XXXX", ROW, COL, c.fg, c.bg, key);
        EXPECT_TRUE(all_attrs(ROW, COL, COL + 3, c.normal));

        // A field with nothing to edit is only shown, in its own colours.
        std::string literals = "--";
        GETINPUT(*ui, literals, 'S', "--", ROW + 1, COL, c.fg, c.bg, key);
        EXPECT_EQ(cells(ROW + 1, COL, COL + 1), "--");
        EXPECT_TRUE(all_attrs(ROW + 1, COL, COL + 1, c.normal));
    }
}

// A numeric field's cursor stays on its last place, and a redrawn value is
// inverted like the rest of the field.
TEST_F(Input, NumericCursorOnTheLastPlace) {
    std::string value = NO_AMOUNT;
    headless_keys("12{Home}{Ctrl-R}");
    EXPECT_THROW(edit(value, 'R', "#######.99"), HeadlessScriptEnded);
    EXPECT_EQ(cells(ROW, COL, COL + 9), "       .12");
    EXPECT_TRUE(all_attrs(ROW, COL, COL + 8, attr(1, 6)));
    EXPECT_TRUE(all_attrs(ROW, COL + 9, COL + 9, attr(14, 1)));
}

struct BlinkCase {
    int waits;     // empty polls before the key that catches the cursor
    bool inverse;  // the cursor cell shows the inverse colours then
};

// The cursor cell changes between the field's colours and their inverse once
// more than 0.33 s passed: six clock ticks are not enough, seven are. The
// clock is monotonic, so the blink goes on across midnight.
TEST_F(Input, CursorBlinksWithTheClock) {
    const BlinkCase cases[] = {
        {0, false}, {6, false}, {7, true}, {13, true}, {14, false}, {21, true}, {30, false},
    };
    for (double start : {10 * 3600.0, 86399.8}) {
        for (const BlinkCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << "start " << start << ", " << c.waits << " waits");
            HeadlessOptions options;
            options.startTimer = start;
            reset(options);
            std::string value = "AB";
            headless_keys(waits(c.waits) + "{Ctrl-R}");
            EXPECT_THROW(edit(value, 'S', "XX"), HeadlessScriptEnded);
            EXPECT_EQ(cells(ROW, COL, COL + 1), "AB");
            EXPECT_EQ(plat_cell_attr(ROW, COL), c.inverse ? attr(1, 6) : attr(14, 1));
            EXPECT_EQ(plat_cell_attr(ROW, COL + 1), attr(1, 6));
        }
    }
}

// --- The fatal stop ---------------------------------------------------------------------

// A picture and a value of different lengths end the program with the message
// on row 1 of a cleared screen; the value is not touched.
TEST_F(Input, BadPictureStopsTheProgram) {
    plat_set_color(14, 1);
    PRINTAT(ROW, 1, "SOMETHING ON THE SCREEN");
    std::string value = "AB";
    EXPECT_THROW(edit(value, 'S', "XXX"), HeadlessExit);
    std::string message = "ERROR IN GETINPUT: BAD PICTURE VALUE";
    EXPECT_EQ(headless_row_text(1), message + std::string(80 - message.size(), ' '));
    EXPECT_EQ(headless_row_text(ROW), std::string(80, ' '));
    EXPECT_EQ(value, "AB");
}

// --- Any keys at all --------------------------------------------------------------------

struct FuzzField {
    const char* picture;
    char type;
    const char* start;
};

// Whatever keys come, a value keeps its width and its literals, a numeric
// field keeps its point, and nothing is drawn outside the field and row 25.
TEST_F(Input, AnyKeysStayWithinTheField) {
    const FuzzField fields[] = {
        {"XXXXXXXX", 'S', "ABCDEFGH"},
        {"!!!!", 'S', "    "},
        {"99/99/99", 'D', NO_DATE},
        {"#######.99", 'R', NO_AMOUNT},
        {"+#####.99", 'B', "+     .  "},
        {"99999", 'I', "     "},
        {"(999)999-9999", 'S', "(   )   -    "},
        {"+XYLAN!#9", 'S', "         "},
        {"X", 'S', " "},
        {".", 'R', "."},
        {"+", 'B', "+"},
        {"99999999", 'D', "        "},
    };
    const char* const pool[] = {
        "a",       "Z",      "0",           "7",           "9",
        ".",       "-",      "+",           " ",           "/",
        "y",       "t",      "{Backspace}", "{Backspace}", "{Ins}",
        "{Del}",   "{Home}", "{End}",       "{Ctrl-Left}", "{Ctrl-Right}",
        "{Enter}", "{Esc}",  "{Left}",      "{Wait}",
    };
    const int poolSize = static_cast<int>(sizeof pool / sizeof pool[0]);
    std::uint32_t seed = 12345;
    for (const FuzzField& f : fields) {
        for (int run = 0; run < 25; ++run) {
            SCOPED_TRACE(::testing::Message() << f.picture << " run " << run);
            reset(HeadlessOptions{});
            ui->insertMode = run % 2 == 0;
            plat_set_color(2, 0);
            for (int row = 1; row < SCREEN_ROWS; ++row) PRINTAT(row, 1, std::string(80, '.'));
            std::string script;
            for (int k = 0; k < 60; ++k) {
                seed = seed * 1103515245u + 12345u;
                script += pool[(seed >> 16) % static_cast<std::uint32_t>(poolSize)];
            }
            headless_keys(script + "{Ctrl-R}");
            std::string picture = f.picture;
            std::string value = f.start;
            std::string::size_type n = picture.size();
            std::string::size_type dot = picture.find('.');
            bool numeric = f.type == 'R' || f.type == 'B' || f.type == 'I';
            for (;;) {
                try {
                    edit(value, f.type, picture);
                } catch (const HeadlessScriptEnded&) {
                    break;
                }
                ASSERT_EQ(value.size(), n);
                for (std::string::size_type i = 0; i < n; ++i) {
                    bool literal = std::string("XYLAN!#9+").find(picture[i]) == std::string::npos;
                    if (!numeric && literal) {
                        EXPECT_EQ(value[i], f.start[i]) << "place " << i + 1;
                    }
                }
                if (numeric && dot != std::string::npos) {
                    EXPECT_EQ(value[dot], '.');
                }
                for (int row = 1; row < SCREEN_ROWS; ++row) {
                    std::string text = headless_row_bytes(row);
                    if (row == ROW) text.replace(COL - 1, n, std::string(n, '.'));
                    EXPECT_EQ(text, std::string(80, '.')) << "row " << row;
                }
            }
            EXPECT_EQ(value.size(), n);
            EXPECT_EQ(headless_keys_left(), 0);
        }
    }
}

// --- CHECKFIELD -------------------------------------------------------------------------

struct CheckCase {
    const char* value;
    char type;
    bool ok;
    const char* after;
};

// "R" and "B" values with a point and a number other than 0 get a 0 in every
// blank after the point; "D" values must be real dates with two-digit years
// (a blank year is 0, a leap year) or wholly blank; other types always pass.
TEST(CheckField, CompletesDecimalsAndChecksDates) {
    const CheckCase cases[] = {
        {"       . 5", 'R', true, "       .05"},
        {"       . 5", 'B', true, "       .05"},
        {"       . 5", 'I', true, "       . 5"},
        {"       . 5", 'G', true, "       . 5"},
        {"       .  ", 'R', true, "       .  "},
        {"      0.0 ", 'R', true, "      0.0 "},
        {"-     .1 ", 'B', true, "-     .10"},
        {"  -1. 5", 'R', true, "  -1.05"},
        {"1 2. 5 ", 'R', true, "1 2.050"},
        {"   12    ", 'R', true, "   12    "},
        {"1.2.  ", 'R', true, "1.2.00"},
        {"", 'R', true, ""},
        {"12/31/91", 'D', true, "12/31/91"},
        {"  /  /  ", 'D', true, "  /  /  "},
        {"02/29/92", 'D', true, "02/29/92"},
        {"02/29/00", 'D', true, "02/29/00"},
        {"02/29/  ", 'D', true, "02/29/  "},
        {"02/28/91", 'D', true, "02/28/91"},
        {"02/29/91", 'D', false, "02/29/91"},
        {"02/30/92", 'D', false, "02/30/92"},
        {"04/30/91", 'D', true, "04/30/91"},
        {"04/31/91", 'D', false, "04/31/91"},
        {"06/31/91", 'D', false, "06/31/91"},
        {"09/31/91", 'D', false, "09/31/91"},
        {"11/31/91", 'D', false, "11/31/91"},
        {"01/31/91", 'D', true, "01/31/91"},
        {"08/31/91", 'D', true, "08/31/91"},
        {"10/32/91", 'D', false, "10/32/91"},
        {"13/01/91", 'D', false, "13/01/91"},
        {"00/10/91", 'D', false, "00/10/91"},
        {"01/00/91", 'D', false, "01/00/91"},
        {"  /31/91", 'D', false, "  /31/91"},
        {"12/  /91", 'D', false, "12/  /91"},
        {"  /  /91", 'D', false, "  /  /91"},
        {"12/31/  ", 'D', true, "12/31/  "},
        {" 1/ 5/91", 'D', true, " 1/ 5/91"},
        {"1 / 5/ 1", 'D', true, "1 / 5/ 1"},
        {"12/31", 'D', true, "12/31"},
        {"1", 'D', false, "1"},
        {"", 'D', true, ""},
        {"13/45/99", 'S', true, "13/45/99"},
        {"ab . c", 'S', true, "ab . c"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.value << "\" " << c.type);
        std::string value = c.value;
        EXPECT_EQ(CHECKFIELD(value, c.type), c.ok);
        EXPECT_EQ(value, c.after);
    }
}
