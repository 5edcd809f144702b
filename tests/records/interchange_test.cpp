// Task files as CSV and JSON and back: the exact texts of an export, the
// round trip of files written through the field editor, how each kind of
// cell is stored, and every refusal of the import.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/data.h"
#include "platform/headless.h"
#include "records/records.h"

namespace {

class Interchange : public ::testing::Test {
protected:
    void SetUp() override { BUILDFIELDTABLE(fields); }

    // The template record: every field's empty form.
    std::string blank_record() const {
        std::string record;
        for (int f = 1; f <= FIELD_COUNT; ++f)
            record += BLANKPICTURE(FIELD_DEFINITIONS[f - 1].picture);
        return record;
    }
    // Puts text (code-page-437 bytes) into field f, blank-padded.
    void put(std::string& record, int f, std::string text) const {
        text.resize(static_cast<std::size_t>(fields.def[f].width), ' ');
        record.replace(static_cast<std::size_t>(fields.offset[f]), text.size(), text);
    }
    std::string field(const std::string& records, int record, int f) const {
        return records.substr(
            static_cast<std::size_t>((record - 1) * RECORD_LENGTH + fields.offset[f]),
            static_cast<std::size_t>(fields.def[f].width));
    }
    // A CSV of the header and one row whose cells are blank but for `cells`.
    static std::string csv_row(const std::vector<std::pair<int, std::string>>& cells) {
        std::string csv = header();
        std::vector<std::string> row(FIELD_COUNT);
        for (const auto& [f, text] : cells) row[static_cast<std::size_t>(f - 1)] = text;
        for (int f = 1; f <= FIELD_COUNT; ++f) csv += (f > 1 ? "," : "") + row[f - 1];
        return csv + "\r\n";
    }
    // The cells of the first row after the header of a CSV, unquoted.
    static std::vector<std::string> first_row(const std::string& csv) {
        std::size_t start = csv.find("\r\n") + 2;
        std::string row = csv.substr(start, csv.find("\r\n", start) - start);
        std::vector<std::string> cells(1);
        bool quotedCell = false;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (row[i] == '"') {
                if (quotedCell && i + 1 < row.size() && row[i + 1] == '"') {
                    cells.back() += '"';
                    ++i;
                } else {
                    quotedCell = !quotedCell;
                }
            } else if (row[i] == ',' && !quotedCell) {
                cells.emplace_back();
            } else {
                cells.back() += row[i];
            }
        }
        return cells;
    }
    static std::string header() {
        std::string line;
        for (int f = 1; f <= FIELD_COUNT; ++f)
            line += (f > 1 ? "," : "") + std::string(FIELD_NAMES[f - 1]);
        return line + "\r\n";
    }

    FieldTable fields;
};

}  // namespace

static const char* const HEADER =
    "Task,Date Assigned,Date to be Done,Time,Description line 1,Description line 2,"
    "Description line 3,Description line 4,Description line 5,Description line 6,"
    "Description line 7,Main Index,Secondary Index,User Label 1,User Value 1,User Label 2,"
    "User Value 2,User Label 3,User Value 3,User Label 4,User Value 4";

// --- Export -----------------------------------------------------------------------------------

// The CSV of a small file: header, CR LF, code page 437 as UTF-8, quoting
// where a comma or quote needs it, trailing blanks gone, dates as written,
// values trimmed, and an empty date or value an empty cell.
TEST_F(Interchange, ExportCsvText) {
    std::string first = blank_record();
    put(first, 1,
        "Caf\x82 \"Ren\xAB\", pay \x9C"
        "5");
    put(first, 2, "12/25/91");
    put(first, 4, "10:30am");
    put(first, 5, "  indented line");
    put(first, 6, "\xB0\xB1\xB2 shaded, then \xFE");
    put(first, 12, "HOME");
    put(first, 14, "RENT");
    put(first, 15, "    125.50");
    put(first, 17, "       . 0");
    std::string records = first + blank_record();

    std::string expected = std::string(HEADER) + "\r\n" +
                           "\"Café \"\"Ren½\"\", pay £5\",12/25/91,,10:30am,  indented line,"
                           "\"░▒▓ shaded, then ■\",,,,,,HOME,,RENT,125.50,,. 0,,,,\r\n" +
                           std::string(FIELD_COUNT - 1, ',') + "\r\n";
    EXPECT_EQ(EXPORTCSV(fields, records), expected);
}

// The JSON of the same kind of file: an array of objects keyed by the field
// names, one record per line, quotes and backslashes escaped, a value a
// number and an empty date or value null.
TEST_F(Interchange, ExportJsonText) {
    std::string first = blank_record();
    put(first, 1, "Say \"hi\" \\ go, \x82t\xE9");
    put(first, 3, "01/02/93");
    put(first, 19, "      7.00");
    std::string records = first + blank_record();
    std::string blankRest =
        "\"Description line 1\":\"\",\"Description line 2\":\"\",\"Description line 3\":\"\","
        "\"Description line 4\":\"\",\"Description line 5\":\"\",\"Description line 6\":\"\","
        "\"Description line 7\":\"\",\"Main Index\":\"\",\"Secondary Index\":\"\","
        "\"User Label 1\":\"\",\"User Value 1\":null,\"User Label 2\":\"\","
        "\"User Value 2\":null,\"User Label 3\":\"\",";
    std::string expected =
        "[\n"
        "{\"Task\":\"Say \\\"hi\\\" \\\\ go, étΘ\",\"Date Assigned\":null,"
        "\"Date to be Done\":\"01/02/93\",\"Time\":\"\"," +
        blankRest +
        "\"User Value 3\":7,\"User Label 4\":\"\",\"User Value 4\":null},\n"
        "{\"Task\":\"\",\"Date Assigned\":null,\"Date to be Done\":null,\"Time\":\"\"," +
        blankRest +
        "\"User Value 3\":null,\"User Label 4\":\"\",\"User Value 4\":null}\n"
        "]\n";
    EXPECT_EQ(EXPORTJSON(fields, records), expected);
}

// Each kind of date and value as a CSV cell and as a JSON value: empty ones
// are empty cells and null; a value is trimmed, and in JSON a plain decimal
// is a number in JSON's own form, its digits kept exactly, while any other
// text stays a string. Text fields keep their leading blanks.
TEST_F(Interchange, ExportOfDatesAndValues) {
    struct Case {
        int field;
        const char* stored;
        const char* cell;
        const char* json;
    };
    const Case cases[] = {
        {15, "    120.50", "120.50", "120.5"},
        {15, "       .05", ".05", "0.05"},
        {15, "       .50", ".50", "0.5"},
        {15, "       . 0", ". 0", "0"},  // the field editor's zero typed once
        {15, "       .00", ".00", "0"},
        {15, "      0.10", "0.10", "0.1"},
        {15, "      7.00", "7.00", "7"},
        {15, "    001.00", "001.00", "1"},
        {15, "   1000.00", "1000.00", "1000"},
        {15, "1234567.89", "1234567.89", "1234567.89"},
        {15, "       .  ", "", "null"},
        {15, "          ", "", "null"},
        // Values no field editor stores, from files made elsewhere.
        {17, "   -.05   ", "-.05", "-0.05"},
        {17, "  +7      ", "+7", "7"},
        {17, "      7.  ", "7.", "7"},
        {17, "      -0.0", "-0.0", "0"},
        {17, "     1.5E2", "1.5E2", "\"1.5E2\""},
        {17, "    12 .50", "12 .50", "\"12 .50\""},
        {17, "     1,5  ", "1,5", "\"1,5\""},
        {17, "      -.  ", "-.", "\"-.\""},
        {17, "     .. 5 ", ".. 5", "\".. 5\""},
        {17, "      . 5 ", ". 5", "0.05"},
        {17, "     .  5 ", ".  5", "\".  5\""},
        {17, "    1. 0  ", "1. 0", "1"},
        {17, "    1 .0  ", "1 .0", "\"1 .0\""},
        {17, "    --5   ", "--5", "\"--5\""},
        {17, "      0x10", "0x10", "\"0x10\""},
        {2, "  /  /  ", "", "null"},
        {2, "        ", "", "null"},
        {2, "12/31/91", "12/31/91", "\"12/31/91\""},
        {2, " 2/ 7/91", " 2/ 7/91", "\" 2/ 7/91\""},
        {2, "12/31/  ", "12/31/", "\"12/31/\""},
        {5, "  indented  ", "  indented", "\"  indented\""},
        {5, "", "", "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(FIELD_NAMES[c.field - 1]) + " holding \"" + c.stored + "\"");
        std::string record = blank_record();
        put(record, c.field, c.stored);
        const std::string name = FIELD_NAMES[c.field - 1];
        std::string csv = EXPORTCSV(fields, record);
        std::vector<std::string> cells = first_row(csv);
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(FIELD_COUNT));
        EXPECT_EQ(cells[static_cast<std::size_t>(c.field - 1)], c.cell);
        for (int f = 1; f <= FIELD_COUNT; ++f) {
            if (f == c.field) continue;
            EXPECT_EQ(cells[static_cast<std::size_t>(f - 1)], "") << f;
        }

        std::string json = EXPORTJSON(fields, record);
        std::string pair = "\"" + name + "\":" + c.json;
        std::size_t at = json.find(pair);
        ASSERT_NE(at, std::string::npos) << json;
        EXPECT_TRUE(json[at + pair.size()] == ',' || json[at + pair.size()] == '}') << json;
    }
}

// An empty task file gives the header alone, and an empty array.
TEST_F(Interchange, ExportOfNoRecords) {
    EXPECT_EQ(EXPORTCSV(fields, ""), std::string(HEADER) + "\r\n");
    EXPECT_EQ(EXPORTJSON(fields, ""), "[\n]\n");
}

// --- The round trip -----------------------------------------------------------------------------

// A value as the field editor stores it: digits typed in from the right, then
// the decimals completed on leaving the field.
static std::string typed_value(std::mt19937& random) {
    int digits = static_cast<int>(random() % 10);
    std::string shifted(9, ' ');
    for (int i = 9 - digits; i < 9; ++i) shifted[i] = static_cast<char>('0' + random() % 10);
    std::string value = shifted.substr(0, 7) + "." + shifted.substr(7);
    CHECKFIELD(value, 'B');
    return value;
}

static std::string typed_date(std::mt19937& random) {
    if (random() % 5 == 0) return "  /  /  ";
    int month = 1 + static_cast<int>(random() % 12);
    int year = static_cast<int>(random() % 100);
    int days = month == 2                                                ? (year % 4 == 0 ? 29 : 28)
               : (month == 4 || month == 6 || month == 9 || month == 11) ? 30
                                                                         : 31;
    int day = 1 + static_cast<int>(random() % static_cast<unsigned>(days));
    char text[9];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", month, day, year);
    std::string date = text;
    if (random() % 4 == 0 && date[0] == '0') date[0] = ' ';  // the editor keeps a blank there
    return date;
}

// Text as typed into a field: printable characters, letters in capitals
// where the picture makes them so, trailing blanks as padding.
static std::string typed_text(std::mt19937& random, int width, bool capitals) {
    std::string text(static_cast<std::size_t>(random() % static_cast<unsigned>(width + 1)), ' ');
    for (char& c : text) {
        c = static_cast<char>(32 + random() % 95);
        if (capitals && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// 1,000 records as the field editor writes them come back byte for byte.
TEST_F(Interchange, RoundTripOfEditorFiles) {
    std::mt19937 random(11);
    std::string records;
    for (int r = 0; r < 1000; ++r) {
        std::string record = blank_record();
        for (int f = 1; f <= FIELD_COUNT; ++f) {
            std::string_view picture = FIELD_DEFINITIONS[f - 1].picture;
            char type = fields.def[f].fieldType;
            if (type == 'D') {
                put(record, f, typed_date(random));
            } else if (type == 'B') {
                put(record, f, typed_value(random));
            } else {
                put(record, f, typed_text(random, fields.def[f].width, picture[0] == '!'));
            }
        }
        records += record;
    }
    ImportResult back = IMPORTCSV(fields, EXPORTCSV(fields, records));
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(back.replaced, 0);
    ASSERT_EQ(back.records.size(), records.size());
    EXPECT_TRUE(back.records == records);
}

// Any code-page-437 text in the fields that keep letters as typed comes back
// byte for byte, however it is quoted (every character but NUL, which
// shows as a blank).
TEST_F(Interchange, RoundTripOfAnyCodePageText) {
    std::mt19937 random(5);
    std::string records;
    for (int r = 0; r < 300; ++r) {
        std::string record = blank_record();
        for (int f : {1, 4, 5, 6, 7, 8, 9, 10, 11}) {
            std::string text(static_cast<std::size_t>(fields.def[f].width), ' ');
            for (char& c : text) c = static_cast<char>(1 + random() % 255);
            put(record, f, text);
        }
        records += record;
    }
    ImportResult back = IMPORTCSV(fields, EXPORTCSV(fields, records));
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(back.replaced, 0);
    EXPECT_TRUE(back.records == records);
}

// Values and dates typed into the field editor, starting from the template's
// empty form or from what an earlier edit stored, come back byte for byte
// from their CSV cells: a value is exported trimmed (the editor's zero typed
// once, "       . 0", as ". 0") and imported in the editor's own form, its
// decimals not completed.
TEST_F(Interchange, RoundTripOfEditorTypedFields) {
    struct Case {
        int field;
        const char* start;  // "" for the template's empty form
        const char* keys;   // the last key leaves the field
        const char* stored;
        const char* cell;
    };
    const Case cases[] = {
        {15, "", "{Enter}", "       .  ", ""},
        {15, "", "0{Enter}", "       . 0", ". 0"},
        {15, "", "00{Enter}", "       .00", ".00"},
        {15, "", "000{Enter}", "      0.00", "0.00"},
        {15, "", "5{Enter}", "       .05", ".05"},
        {15, "", "50{Enter}", "       .50", ".50"},
        {15, "", "125{Enter}", "      1.25", "1.25"},
        {15, "", "1250{Enter}", "     12.50", "12.50"},
        {15, "", "12050{Enter}", "    120.50", "120.50"},
        {15, "", "00100{Enter}", "    001.00", "001.00"},
        {15, "", "1234567890{Enter}", "1234567.89", "1234567.89"},
        {15, "", "1{Backspace}{Enter}", "       .  ", ""},
        {15, "", "0{Backspace}0{Tab}", "       . 0", ". 0"},
        {15, "", "50{Backspace}{Enter}", "       .05", ".05"},
        {15, "     12.50", "{Backspace}{Backspace}{Backspace}{Enter}", "       .01", ".01"},
        {15, "       . 0", "{Enter}", "       . 0", ". 0"},
        {15, "       . 0", "5{Esc}", "       .05", ".05"},
        {15, "       .50", "{Backspace}{Up}", "       .05", ".05"},
        {2, "", "{Enter}", "  /  /  ", ""},
        {2, "", "123191{Enter}", "12/31/91", "12/31/91"},
        {2, "", "1231{Enter}", "12/31/  ", "12/31/"},
        {2, "", " 2 791{Enter}", " 2/ 7/91", " 2/ 7/91"},
        {2, "", "022992{Enter}", "02/29/92", "02/29/92"},
        {2, "12/31/91", "{Home}      {Enter}", "  /  /  ", ""},
    };
    std::unique_ptr<Ui> ui;
    // Types keys into field f starting from value, as the record form does.
    auto type = [&](int f, std::string value, const std::string& keys) {
        headless_reset();
        ui = std::make_unique<Ui>();
        INITUI(*ui, 3);
        headless_keys(keys);
        KeyCode key = NO_KEY;
        GETINPUT(*ui, value, fields.def[f].fieldType, FIELD_DEFINITIONS[f - 1].picture, 5, 10, 1, 7,
                 key);
        EXPECT_EQ(headless_keys_left(), 0);
        return value;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(FIELD_NAMES[c.field - 1]) + " from \"" + c.start + "\" typed " +
                     c.keys);
        std::string start =
            *c.start ? std::string(c.start) : BLANKPICTURE(FIELD_DEFINITIONS[c.field - 1].picture);
        std::string value = type(c.field, start, c.keys);
        ASSERT_EQ(value, c.stored);
        std::string record = blank_record();
        put(record, c.field, value);
        std::string csv = EXPORTCSV(fields, record);
        EXPECT_EQ(first_row(csv)[static_cast<std::size_t>(c.field - 1)], c.cell);
        ImportResult back = IMPORTCSV(fields, csv);
        ASSERT_EQ(back.error, "");
        EXPECT_TRUE(back.records == record) << field(back.records, 1, c.field);
    }

    // A long run of edits of the four values, each going on from what the
    // last one stored, as a user changing amounts again and again.
    std::mt19937 random(3);
    std::string records;
    std::string values[4];
    for (std::string& value : values) value = BLANKPICTURE(FIELD_DEFINITIONS[14].picture);
    for (int r = 0; r < 150; ++r) {
        std::string record = blank_record();
        for (int v = 0; v < 4; ++v) {
            std::string keys;
            for (int k = static_cast<int>(random() % 5); k > 0; --k)
                keys += random() % 3 == 0 ? std::string("{Backspace}")
                                          : std::string(1, static_cast<char>('0' + random() % 10));
            values[v] = type(15 + 2 * v, values[v], keys + "{Enter}");
            put(record, 15 + 2 * v, values[v]);
        }
        records += record;
    }
    ImportResult back = IMPORTCSV(fields, EXPORTCSV(fields, records));
    ASSERT_EQ(back.error, "");
    EXPECT_TRUE(back.records == records);
}

// --- How cells are stored
// -------------------------------------------------------------------------

// Each kind of cell in the field it lands in, as the field editor would
// have stored it.
TEST_F(Interchange, CellsStoredAsTheFieldEditorWould) {
    struct Case {
        int field;
        const char* cell;
        const char* stored;
    };
    const Case cases[] = {
        {15, "12.5", "     12.50"},
        {15, "0.5", "      0.50"},
        {15, ".5", "       .50"},
        {15, "7", "      7.00"},
        {15, "7.", "      7.00"},
        {15, "1234567.89", "1234567.89"},
        {15, "  42.10  ", "     42.10"},
        {15, "       . 0", "       . 0"},
        {15, "       .", "       .  "},
        {15, "", "       .  "},
        {15, "001.00", "    001.00"},
        {2, "", "  /  /  "},
        {2, "  /  /", "  /  /  "},
        {2, "02/29/92", "02/29/92"},
        {2, " 1/ 2/91", " 1/ 2/91"},
        {2, "12/31/", "12/31/  "},
        // Month and day of one or two digits, the year of two or four.
        {2, "12/01/2024", "12/01/24"},
        {2, "2/7/1991", "02/07/91"},
        {2, "12/1/24", "12/01/24"},
        {2, "1/2/91", "01/02/91"},
        {3, " 2/29/2024 ", "02/29/24"},
        {3, "12/31/1900", "12/31/00"},
        {3, "1/1/2000", "01/01/00"},
        // A value in the editor's own form, trimmed as an export writes it.
        {15, ". 0", "       . 0"},
        {15, "  . 0 ", "       . 0"},
        {15, ".00", "       .00"},
        {15, "120.50", "    120.50"},
        {12, "home", "HOME      "},
        {18, "rent \xC3\xA9", "RENT \x90"},  // é becomes É, as the field editor types it
        {12, "\xC3\xBC\xC3\xB1\xC3\xA7\xC3\xA5\xC3\xA6\xC3\xA4\xC3\xB6",
         "\x9A\xA5\x80\x8F\x92\x8E\x99"},       // üñçåæäö: ÜÑÇÅÆÄÖ
        {13, "straße á", "STRA\xE1\x45 \xA0"},  // ß and á have no capital in the code page
        {1, "caf\xC3\xA9", "caf\x82"},          // a Task keeps its case
        {1, "a, \"b\"", "a, \"b\""},
        {4, "10:30am", "10:30am "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(FIELD_NAMES[c.field - 1]) + " <- \"" + c.cell + "\"");
        std::string cell = c.cell;
        if (cell.find_first_of(",\"") != std::string::npos) {
            std::string quoted = "\"";
            for (char ch : cell) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            cell = quoted + "\"";
        }
        ImportResult result = IMPORTCSV(fields, csv_row({{c.field, cell}}));
        ASSERT_EQ(result.error, "");
        ASSERT_EQ(result.records.size(), static_cast<std::size_t>(RECORD_LENGTH));
        std::string expected = c.stored;
        expected.resize(static_cast<std::size_t>(fields.def[c.field].width), ' ');
        EXPECT_EQ(field(result.records, 1, c.field), expected);
    }
}

// A header may name only some of the fields, in any order, in any case and
// with blanks around the names; each cell lands in its own field and every
// other field holds the template's empty form, as in a new record.
TEST_F(Interchange, ImportOfSomeColumns) {
    ImportResult result = IMPORTCSV(fields,
                                    "User Value 1,task, Date to be Done ,MAIN INDEX\r\n"
                                    "12.5,Paint,2/7/1991,home\r\n"
                                    ",,,\r\n"
                                    ". 0,Mow,12/31/91,\r\n");
    ASSERT_EQ(result.error, "");
    std::string first = blank_record();
    put(first, 1, "Paint");
    put(first, 3, "02/07/91");
    put(first, 12, "HOME");
    put(first, 15, "     12.50");
    std::string third = blank_record();
    put(third, 1, "Mow");
    put(third, 3, "12/31/91");
    put(third, 15, "       . 0");
    EXPECT_TRUE(result.records == first + blank_record() + third);

    result = IMPORTCSV(fields, "Secondary Index\nboth\nnone\n");
    ASSERT_EQ(result.error, "");
    std::string both = blank_record();
    put(both, 13, "BOTH");
    std::string none = blank_record();
    put(none, 13, "NONE");
    EXPECT_TRUE(result.records == both + none);
}

// Characters the code page lacks become "?" and are counted; a byte-order
// mark, LF line ends, a last line without an end and a quoted line break
// are all read.
TEST_F(Interchange, ReplacementsAndLineEnds) {
    ImportResult result = IMPORTCSV(fields, csv_row({{1, "Pay €5 ✓ now"}}));
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.replaced, 2);
    EXPECT_EQ(field(result.records, 1, 1).substr(0, 12), "Pay ?5 ? now");

    std::string lf = "\xEF\xBB\xBF" + header();
    lf.replace(lf.size() - 2, 2, "\n");
    lf += "one" + std::string(FIELD_COUNT - 1, ',') + "\n\"two\nlines\"" +
          std::string(FIELD_COUNT - 1, ',');
    result = IMPORTCSV(fields, lf);
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.records.size(), 2u * RECORD_LENGTH);
    EXPECT_EQ(field(result.records, 1, 1).substr(0, 4), "one ");
    EXPECT_EQ(field(result.records, 2, 1).substr(0, 10), "two\nlines ");
}

// --- Refusals ---------------------------------------------------------------------------------

// Every refusal names its line (and the column of a bad cell) and gives no records.
TEST_F(Interchange, Refusals) {
    std::string fine = std::string(FIELD_COUNT - 1, ',') + "\r\n";
    struct Case {
        std::string csv;
        std::string error;
    };
    const Case cases[] = {
        {"", "line 1: no header of field names"},
        {"Task,Date\r\n",
         "line 1, column 2: \"Date\" is not one of the 21 field names, \"Task\" to \"User Value "
         "4\""},
        {"Task,\r\n",
         "line 1, column 2: \"\" is not one of the 21 field names, \"Task\" to \"User Value 4\""},
        {"\r\nTask\r\n",
         "line 1, column 1: \"\" is not one of the 21 field names, \"Task\" to \"User Value 4\""},
        {"Task,Main Index, TASK \r\n",
         "line 1, column 3: \" TASK \" names the same field as column 1"},
        {"Time,Task\r\na,b,c\r\n", "line 2: 3 fields where the header has 2"},
        {"Time,Date Assigned\r\n10am,2/30/2024\r\n",
         "line 2, column 2 (Date Assigned): \"2/30/2024\" is not a date the field editor takes "
         "(MM/DD/YY or MM/DD/YYYY)"},
        {"User Value 2,Task\r\n1.234,x\r\n",
         "line 2, column 1 (User Value 2): \"1.234\" is not a value that fits #######.99"},
        {header() + fine + "a,b\r\n", "line 3: 2 fields where the header has 21"},
        {header() + "\"open" + fine, "line 2: a quoted field is not closed"},
        {header() + "\"a\"b" + fine, "line 2: text after a closing quote"},
        {header() + "a\"b" + fine, "line 2: a quote inside an unquoted field"},
        {csv_row({{1, std::string(50, 'x')}}),
         "line 2, column 1 (Task): a text of 50 characters is longer than the 49 of its field"},
        {csv_row({{12, "ABCDEFGHIJK"}}),
         "line 2, column 12 (Main Index): a text of 11 characters is longer than the 10 of its "
         "field"},
        {csv_row({{2, "13/01/91"}}),
         "line 2, column 2 (Date Assigned): \"13/01/91\" is not a date the field editor takes "
         "(MM/DD/YY or MM/DD/YYYY)"},
        {csv_row({{3, "02/30/91"}}),
         "line 2, column 3 (Date to be Done): \"02/30/91\" is not a date the field editor takes "
         "(MM/DD/YY or MM/DD/YYYY)"},
        {csv_row({{2, "02/29/2023"}}),
         "line 2, column 2 (Date Assigned): \"02/29/2023\" is not a date the field editor takes "
         "(MM/DD/YY or MM/DD/YYYY)"},
        {csv_row({{2, "1/2/991"}}),
         "line 2, column 2 (Date Assigned): \"1/2/991\" is not a date the field editor takes "
         "(MM/DD/YY or MM/DD/YYYY)"},
        {csv_row({{2, "1/2/19911"}}),
         "line 2, column 2 (Date Assigned): \"1/2/19911\" is not a date the field editor takes "
         "(MM/DD/YY or MM/DD/YYYY)"},
        {csv_row({{2, "123/1/91"}}),
         "line 2, column 2 (Date Assigned): \"123/1/91\" is not a date the field editor takes "
         "(MM/DD/YY or MM/DD/YYYY)"},
        {csv_row({{2, "1//91"}}),
         "line 2, column 2 (Date Assigned): \"1//91\" is not a date the field editor takes "
         "(MM/DD/YY or MM/DD/YYYY)"},
        {csv_row({{2, "/1/91"}}),
         "line 2, column 2 (Date Assigned): \"/1/91\" is not a date the field editor takes "
         "(MM/DD/YY or MM/DD/YYYY)"},
        {csv_row({{2, "1/2/3/91"}}),
         "line 2, column 2 (Date Assigned): \"1/2/3/91\" is not a date the field editor takes "
         "(MM/DD/YY or MM/DD/YYYY)"},
        {csv_row({{2, "12-01-2024"}}),
         "line 2, column 2 (Date Assigned): \"12-01-2024\" is not a date the field editor takes "
         "(MM/DD/YY or MM/DD/YYYY)"},
        {csv_row({{2, "2024/12/01"}}),
         "line 2, column 2 (Date Assigned): \"2024/12/01\" is not a date the field editor takes "
         "(MM/DD/YY or MM/DD/YYYY)"},
        {csv_row({{2, "1/ 2/91"}}),
         "line 2, column 2 (Date Assigned): \"1/ 2/91\" is not a date the field editor takes "
         "(MM/DD/YY or MM/DD/YYYY)"},
        {csv_row({{2, "0/5/2024"}}),
         "line 2, column 2 (Date Assigned): \"0/5/2024\" is not a date the field editor takes "
         "(MM/DD/YY or MM/DD/YYYY)"},
        {csv_row({{2, "1/2/"}}),
         "line 2, column 2 (Date Assigned): \"1/2/\" is not a date the field editor takes "
         "(MM/DD/YY or MM/DD/YYYY)"},
        {csv_row({{2, "1991-12-25"}}),
         "line 2, column 2 (Date Assigned): \"1991-12-25\" is not a date the field editor takes "
         "(MM/DD/YY or MM/DD/YYYY)"},
        {csv_row({{15, "12.345"}}),
         "line 2, column 15 (User Value 1): \"12.345\" is not a value that fits #######.99"},
        {csv_row({{17, "12345678"}}),
         "line 2, column 17 (User Value 2): \"12345678\" is not a value that fits #######.99"},
        {csv_row({{19, "-5"}}),
         "line 2, column 19 (User Value 3): \"-5\" is not a value that fits #######.99"},
        {csv_row({{21, "1,5"}}),
         "line 2, column 21 (User Value 4): \"1,5\" is not a value that fits #######.99"},
        {csv_row({{21, "       . 5"}}),
         "line 2, column 21 (User Value 4): \"       . 5\" is not a value that fits #######.99"},
        {csv_row({{21, ". 5"}}),
         "line 2, column 21 (User Value 4): \". 5\" is not a value that fits #######.99"},
        // Text in an 8-bit code page, such as Latin-1 from an older spreadsheet.
        {csv_row({{1, "CAF\xE9"}}),
         "line 2, column 1 (Task): character 4 is not UTF-8 text (save the CSV as UTF-8)"},
        {csv_row({{1, "\xC3\xA9t\xE9"}}),
         "line 2, column 1 (Task): character 3 is not UTF-8 text (save the CSV as UTF-8)"},
        {csv_row({{12, "caf\xC3"}}),
         "line 2, column 12 (Main Index): character 4 is not UTF-8 text (save the CSV as UTF-8)"},
        {csv_row({{15,
                   "1\xB7"
                   "5"}}),
         "line 2, column 15 (User Value 1): character 2 is not UTF-8 text (save the CSV as "
         "UTF-8)"},
        {csv_row({{1, "fine"}}) + "x,\xED\xA0\x80" + std::string(FIELD_COUNT - 2, ',') + "\r\n",
         "line 3, column 2 (Date Assigned): character 1 is not UTF-8 text (save the CSV as "
         "UTF-8)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv.substr(0, 60));
        std::string csv = c.csv;
        // A cell with a comma has to be quoted to reach the field.
        std::size_t comma = csv.find("1,5");
        if (comma != std::string::npos) csv.replace(comma, 3, "\"1,5\"");
        ImportResult result = IMPORTCSV(fields, csv);
        EXPECT_EQ(result.error, c.error);
        EXPECT_TRUE(result.records.empty());
    }
}

// At most 31,999 records: the 32,000th is refused with its line.
TEST_F(Interchange, AtMost31999Records) {
    std::string row = std::string(FIELD_COUNT - 1, ',') + "\r\n";
    std::string csv = header();
    for (int i = 0; i < IMPORT_MOST_RECORDS; ++i) csv += row;
    ImportResult result = IMPORTCSV(fields, csv);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.records.size(), static_cast<std::size_t>(IMPORT_MOST_RECORDS) * RECORD_LENGTH);
    result = IMPORTCSV(fields, csv + row);
    EXPECT_EQ(result.error, "line 32001: more than 31999 records");
}
