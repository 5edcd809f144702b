// Task files as CSV and JSON, and CSV back into task records: what scripts
// and today's tools read and write. Nothing here touches a file; the command
// line reads and writes the bytes.
//
// Divided into: the fields as text, dates and values out (empty, trimmed,
// JSON numbers), CSV and JSON out, reading CSV, turning a cell into a field
// the way the field editor would store it, the import.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "data/data.h"
#include "platform/platform.h"
#include "records/records.h"

// --- The fields as text ---------------------------------------------------------------------

// Field f of a record as UTF-8, its trailing blanks removed.
static std::string field_text(const FieldTable& fields, const char* record, int f) {
    std::string text;
    const char* start = record + fields.offset[f];
    for (int i = 0; i < fields.def[f].width; ++i) {
        auto c = static_cast<std::uint8_t>(start[i]);
        if (c >= 32 && c < 127) {
            text += static_cast<char>(c);  // plain ASCII, most of any file
        } else {
            text += cp437_to_utf8(c);
        }
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// --- Dates and values out ---------------------------------------------------------------------

static bool is_value_type(char type) { return type == 'B' || type == 'R'; }

static std::string trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Whether field f of a record holds no entry: only blanks and the literals of
// its picture, as the template's "  /  /  " and "       .  " do.
static bool holds_no_entry(const FieldTable& fields, const char* record, int f) {
    const std::string_view picture = FIELD_DEFINITIONS[f - 1].picture;
    const std::string blank = BLANKPICTURE(picture);
    const char* start = record + fields.offset[f];
    for (std::size_t i = 0; i < blank.size(); ++i)
        if (start[i] != ' ' && start[i] != blank[i]) return false;
    return true;
}

// Field f as a script reads it: an empty date or value as "", a value without
// the blanks before it, other fields as field_text.
static std::string script_text(const FieldTable& fields, const char* record, int f) {
    const char type = fields.def[f].fieldType;
    if ((type == 'D' || is_value_type(type)) && holds_no_entry(fields, record, f)) return "";
    std::string text = field_text(fields, record, f);
    return is_value_type(type) ? trimmed(text) : text;
}

// A value in JSON's form of a number when it is a plain decimal: an optional
// sign, digits, a point or both, with at least one digit ("120.50" gives
// 120.5, "-.05" gives -0.05, "001.00" gives 1). Blanks in the decimal places
// before the digits stand for zeros, as in the field editor's ". 0". The
// digits are moved as text, so nothing is rounded. "" when the value is no
// such number.
static std::string json_number(std::string_view value, int decimals) {
    std::size_t at = 0;
    bool negative = false;
    if (at < value.size() && (value[at] == '+' || value[at] == '-')) negative = value[at++] == '-';
    std::string whole;
    while (at < value.size() && value[at] >= '0' && value[at] <= '9') whole += value[at++];
    std::string fraction;
    if (at < value.size() && value[at] == '.') {
        ++at;
        while (at < value.size() && value[at] == ' ') {
            fraction += '0';
            ++at;
        }
        const std::size_t blanks = fraction.size();
        while (at < value.size() && value[at] >= '0' && value[at] <= '9') fraction += value[at++];
        // Blanks count only as unfilled decimal places with a digit after them.
        if (blanks > 0 && (fraction.size() == blanks || fraction.size() > std::size_t(decimals)))
            return "";
    }
    if (at != value.size() || (whole.empty() && fraction.empty())) return "";
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (whole.empty()) whole = "0";
    std::string number = negative && (whole != "0" || !fraction.empty()) ? "-" : "";
    number += whole;
    if (!fraction.empty()) number += "." + fraction;
    return number;
}

// --- CSV and JSON out -------------------------------------------------------------------------

static void append_csv_cell(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string EXPORTCSV(const FieldTable& fields, std::string_view records) {
    std::string out;
    out.reserve(records.size() * 5 / 4 + 512);
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        if (f > 1) out += ',';
        append_csv_cell(out, FIELD_NAMES[f - 1]);
    }
    out += "\r\n";
    for (std::size_t at = 0; at + RECORD_LENGTH <= records.size(); at += RECORD_LENGTH) {
        for (int f = 1; f <= FIELD_COUNT; ++f) {
            if (f > 1) out += ',';
            append_csv_cell(out, script_text(fields, records.data() + at, f));
        }
        out += "\r\n";
    }
    return out;
}

static void append_json_string(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// Field f as a JSON value: null when an empty date or value, a number when a
// value holds a plain decimal, else a string.
static void append_json_field(std::string& out, const FieldTable& fields, const char* record,
                              int f) {
    const char type = fields.def[f].fieldType;
    if ((type == 'D' || is_value_type(type)) && holds_no_entry(fields, record, f)) {
        out += "null";
        return;
    }
    std::string text = script_text(fields, record, f);
    std::string number = is_value_type(type) ? json_number(text, fields.decimals[f]) : "";
    if (number.empty()) {
        append_json_string(out, text);
    } else {
        out += number;
    }
}

std::string EXPORTJSON(const FieldTable& fields, std::string_view records) {
    std::string out = "[\n";
    out.reserve(records.size() * 2 + 16);
    for (std::size_t at = 0; at + RECORD_LENGTH <= records.size(); at += RECORD_LENGTH) {
        if (at > 0) out += ",\n";
        out += '{';
        for (int f = 1; f <= FIELD_COUNT; ++f) {
            if (f > 1) out += ',';
            append_json_string(out, FIELD_NAMES[f - 1]);
            out += ':';
            append_json_field(out, fields, records.data() + at, f);
        }
        out += '}';
    }
    if (records.size() >= RECORD_LENGTH) out += '\n';
    out += "]\n";
    return out;
}

// --- Reading CSV ------------------------------------------------------------------------------

namespace {

struct CsvRow {
    int line;                        // line of the input where the row begins
    std::vector<std::string> cells;  // unquoted
};

// A reader over the whole text, one row at a time.
struct CsvReader {
    std::string_view text;
    std::size_t pos;
    int line;  // line of the input at pos
};

}  // namespace

static bool at_line_end(const CsvReader& in) {
    return in.pos >= in.text.size() || in.text[in.pos] == '\n' || in.text[in.pos] == '\r';
}

// Steps over a line end ("\r\n", "\n" or "\r") at pos, if there is one.
static void skip_line_end(CsvReader& in) {
    if (in.pos < in.text.size() && in.text[in.pos] == '\r') ++in.pos;
    if (in.pos < in.text.size() && in.text[in.pos] == '\n') ++in.pos;
    ++in.line;
}

// Reads the next row; false at the end of the text or on an error, which
// `error` then says.
static bool read_row(CsvReader& in, CsvRow& row, std::string& error) {
    row.cells.clear();
    row.line = in.line;
    if (in.pos >= in.text.size()) return false;
    while (true) {
        std::string cell;
        if (in.pos < in.text.size() && in.text[in.pos] == '"') {
            ++in.pos;
            while (true) {
                if (in.pos >= in.text.size()) {
                    error = "line " + std::to_string(row.line) + ": a quoted field is not closed";
                    return false;
                }
                char c = in.text[in.pos++];
                if (c == '"') {
                    if (in.pos < in.text.size() && in.text[in.pos] == '"') {
                        ++in.pos;
                    } else {
                        break;
                    }
                }
                if (c == '\n') ++in.line;
                cell += c;
            }
            if (!at_line_end(in) && in.text[in.pos] != ',') {
                error = "line " + std::to_string(in.line) + ": text after a closing quote";
                return false;
            }
        } else {
            while (!at_line_end(in) && in.text[in.pos] != ',') {
                if (in.text[in.pos] == '"') {
                    error =
                        "line " + std::to_string(in.line) + ": a quote inside an unquoted field";
                    return false;
                }
                cell += in.text[in.pos++];
            }
        }
        row.cells.push_back(std::move(cell));
        if (at_line_end(in)) break;
        ++in.pos;  // the comma
    }
    skip_line_end(in);
    return true;
}

// --- A cell as the field editor would store it ------------------------------------------------

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A date as the field editor leaves it: digits or blanks where the picture
// has "9", its literals elsewhere, and a day that exists in its month.
static bool editor_date(std::string_view value, std::string_view picture) {
    for (std::size_t i = 0; i < picture.size(); ++i) {
        bool digitPlace = picture[i] == '9';
        if (digitPlace ? !(is_digit(value[i]) || value[i] == ' ') : value[i] != picture[i])
            return false;
    }
    std::string checked(value);
    return CHECKFIELD(checked, 'D');
}

// A date written as people write it, with blanks around it ignored: month
// and day of one or two digits, a year of two or four ("2/7/1991",
// "12/1/24"), in the form of the picture "99/99/99": zero-padded, with the
// last two digits of the year ("02/07/91"). "" when it is no such date.
static std::string loose_date(std::string_view text, std::string_view picture) {
    if (picture != "99/99/99") return "";
    std::string parts[3];
    int part = 0;
    for (char c : trimmed(text)) {
        if (c == '/') {
            if (++part > 2) return "";
        } else if (is_digit(c)) {
            parts[part] += c;
        } else {
            return "";
        }
    }
    if (part != 2) return "";
    std::string& year = parts[2];
    for (std::string* monthOrDay : {&parts[0], &parts[1]}) {
        if (monthOrDay->empty() || monthOrDay->size() > 2) return "";
        if (monthOrDay->size() == 1) monthOrDay->insert(0, "0");
    }
    if (year.size() != 2 && year.size() != 4) return "";
    return parts[0] + "/" + parts[1] + "/" + year.substr(year.size() - 2);
}

// A value as the field editor leaves it: the point in its place, the digits
// shifted in from the right behind blanks, and the decimals completed as
// leaving the field completes them ("       . 0" stays, "       . 5" never).
static bool editor_value(std::string_view value, std::string_view picture, char type) {
    std::size_t dot = picture.find('.');
    if (dot != std::string_view::npos && value[dot] != '.') return false;
    bool digitsBegun = false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (i == dot) continue;
        if (value[i] == ' ') {
            if (digitsBegun) return false;
        } else if (is_digit(value[i])) {
            digitsBegun = true;
        } else {
            return false;
        }
    }
    std::string checked(value);
    return CHECKFIELD(checked, type) && checked == value;
}

// A number written plainly ("12.5", ".5", "7") in the form of the value's
// picture: its digits as written, the decimals completed with 0, right-aligned.
// Empty when it is no number or does not fit.
static std::string plain_value(std::string_view text, std::string_view picture) {
    std::size_t dot = picture.find('.');
    if (dot == std::string_view::npos) return "";
    std::size_t decimals = picture.size() - dot - 1;
    std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) return "";
    if (whole.size() > dot || fraction.size() > decimals) return "";
    for (std::string_view part : {whole, fraction})
        for (char c : part)
            if (!is_digit(c)) return "";
    std::string value(whole);
    value += '.';
    value += fraction;
    value.append(decimals - fraction.size(), '0');
    return std::string(picture.size() - value.size(), ' ') + value;
}

static std::string quoted(std::string_view cell) {
    std::string text(1, '"');
    text.append(cell);
    text += '"';
    return text;
}

// Field f from a cell, as the field editor would have stored it; "" with
// `why` set when the editor could not have.
static std::string field_from_cell(const FieldTable& fields, int f, std::string_view cell,
                                   int& replaced, std::string& why) {
    const std::string_view picture = FIELD_DEFINITIONS[f - 1].picture;
    const std::size_t width = static_cast<std::size_t>(fields.def[f].width);
    const char type = fields.def[f].fieldType;
    const std::size_t invalid = utf8_invalid_at(cell);
    if (invalid < cell.size()) {
        // Most likely a file saved in an older 8-bit code page: guessing which
        // one would store wrong letters without a word, so it is refused.
        std::size_t character = 1;
        for (std::size_t i = 0; i < invalid; ++i)
            if ((static_cast<std::uint8_t>(cell[i]) & 0xC0) != 0x80) ++character;
        why =
            "character " + std::to_string(character) + " is not UTF-8 text (save the CSV as UTF-8)";
        return "";
    }
    std::string text = cp437_from_utf8(cell, &replaced);
    std::replace(text.begin(), text.end(), '\0', ' ');  // NUL is no text; it shows as a blank
    text.erase(text.find_last_not_of(' ') + 1);

    if (type == 'D') {
        if (text.empty()) return BLANKPICTURE(picture);
        if (text.size() <= width) {
            std::string padded = text;
            padded.resize(width, ' ');
            if (editor_date(padded, picture)) return padded;
        }
        std::string date = loose_date(text, picture);
        if (!date.empty() && editor_date(date, picture)) return date;
        why = quoted(cell) + " is not a date the field editor takes (MM/DD/YY or MM/DD/YYYY)";
        return "";
    }
    if (type == 'B' || type == 'R') {
        const std::string number = trimmed(text);
        if (number.empty()) return BLANKPICTURE(picture);
        if (text.size() <= width) {
            // As the field editor stores it, or as an export trims that: ". 0"
            // stays "       . 0", where a plain number would gain its decimals.
            std::string padded = text;
            padded.resize(width, ' ');
            if (editor_value(padded, picture, type)) return padded;
            padded = std::string(width - number.size(), ' ') + number;
            if (editor_value(padded, picture, type)) return padded;
        }
        std::string value = plain_value(number, picture);
        if (!value.empty()) return value;
        why = quoted(cell) + " is not a value that fits " + std::string(picture);
        return "";
    }
    if (text.size() > width) {
        why = "a text of " + std::to_string(text.size()) + " characters is longer than the " +
              std::to_string(width) + " of its field";
        return "";
    }
    if (picture.find_first_not_of('!') == std::string_view::npos) {
        for (char& c : text) c = static_cast<char>(cp437_capital(static_cast<std::uint8_t>(c)));
    }
    text.resize(width, ' ');
    return text;
}

// --- The import -------------------------------------------------------------------------------

static std::string lower_case(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The field of each column of the header, 1..21: any of the field names, in
// any order, each at most once, blanks around a name and its case ignored.
// False with `error` set for a name no field has or a field named twice.
static bool header_fields(const std::vector<std::string>& cells, std::vector<int>& fieldOf,
                          std::string& error) {
    fieldOf.assign(cells.size(), 0);
    int columnOf[FIELD_COUNT + 1] = {};
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const std::string column = "line 1, column " + std::to_string(c + 1) + ": ";
        const std::string name = lower_case(trimmed(cells[c]));
        for (int f = 1; f <= FIELD_COUNT && fieldOf[c] == 0; ++f)
            if (name == lower_case(FIELD_NAMES[f - 1])) fieldOf[c] = f;
        const int f = fieldOf[c];
        if (f == 0) {
            error = column + quoted(cells[c]) +
                    " is not one of the 21 field names, \"Task\" to \"User Value 4\"";
            return false;
        }
        if (columnOf[f] != 0) {
            error = column + quoted(cells[c]) + " names the same field as column " +
                    std::to_string(columnOf[f]);
            return false;
        }
        columnOf[f] = static_cast<int>(c + 1);
    }
    return true;
}

static ImportResult refused(std::string error) { return ImportResult{"", 0, std::move(error)}; }

ImportResult IMPORTCSV(const FieldTable& fields, std::string_view csv) {
    constexpr std::string_view BOM = "\xEF\xBB\xBF";
    if (csv.substr(0, BOM.size()) == BOM) csv.remove_prefix(BOM.size());
    CsvReader in{csv, 0, 1};
    CsvRow row;
    std::string error;
    if (!read_row(in, row, error))
        return refused(error.empty() ? "line 1: no header of field names" : error);
    std::vector<int> fieldOf;
    if (!header_fields(row.cells, fieldOf, error)) return refused(error);
    const std::size_t columns = fieldOf.size();

    // A field without a column keeps the empty form a new record has.
    std::string blankRecord;
    for (int f = 1; f <= FIELD_COUNT; ++f)
        blankRecord += BLANKPICTURE(FIELD_DEFINITIONS[f - 1].picture);

    ImportResult result{"", 0, ""};
    result.records.reserve(csv.size() + RECORD_LENGTH);
    int count = 0;
    while (read_row(in, row, error)) {
        std::string line = "line " + std::to_string(row.line);
        if (++count > IMPORT_MOST_RECORDS)
            return refused(line + ": more than " + std::to_string(IMPORT_MOST_RECORDS) +
                           " records");
        if (row.cells.size() != columns)
            return refused(line + ": " + std::to_string(row.cells.size()) +
                           " fields where the header has " + std::to_string(columns));
        std::string record = blankRecord;
        for (std::size_t c = 0; c < columns; ++c) {
            const int f = fieldOf[c];
            std::string why;
            std::string field = field_from_cell(fields, f, row.cells[c], result.replaced, why);
            if (!why.empty())
                return refused(line + ", column " + std::to_string(c + 1) + " (" +
                               FIELD_NAMES[f - 1] + "): " + why);
            record.replace(static_cast<std::size_t>(fields.offset[f]), field.size(), field);
        }
        result.records += record;
    }
    if (!error.empty()) return refused(error);
    return result;
}
