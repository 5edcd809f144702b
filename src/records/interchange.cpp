// Task files as CSV and JSON, and CSV back into task records: what scripts
// and today's tools read and write. Nothing here touches a file; the command
// line reads and writes the bytes.
//
// Divided into: the fields as text, CSV and JSON out, reading CSV, turning a
// cell into a field the way the field editor would store it, the import.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "data/data.h"
#include "platform/cp437.h"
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
            append_csv_cell(out, field_text(fields, records.data() + at, f));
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
            append_json_string(out, field_text(fields, records.data() + at, f));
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

static std::string trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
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
            text.resize(width, ' ');
            if (editor_date(text, picture)) return text;
        }
        why = quoted(cell) + " is not a date the field editor takes (MM/DD/YY)";
        return "";
    }
    if (type == 'B' || type == 'R') {
        if (trimmed(text).empty()) return BLANKPICTURE(picture);
        if (text.size() <= width) {
            std::string padded = text;
            padded.resize(width, ' ');
            if (editor_value(padded, picture, type)) return padded;
        }
        std::string value = plain_value(trimmed(text), picture);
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

static bool header_matches(const std::vector<std::string>& cells) {
    if (cells.size() != FIELD_COUNT) return false;
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        std::string name = trimmed(cells[f - 1]);
        std::string_view wanted = FIELD_NAMES[f - 1];
        if (name.size() != wanted.size()) return false;
        for (std::size_t i = 0; i < name.size(); ++i) {
            auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
            if (lower(name[i]) != lower(wanted[i])) return false;
        }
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
    if (!header_matches(row.cells))
        return refused(
            "line 1: the header is not the 21 field names, \"Task\" to \"User Value 4\"");

    ImportResult result{"", 0, ""};
    result.records.reserve(csv.size() + RECORD_LENGTH);
    int count = 0;
    while (read_row(in, row, error)) {
        std::string line = "line " + std::to_string(row.line);
        if (++count > IMPORT_MOST_RECORDS)
            return refused(line + ": more than " + std::to_string(IMPORT_MOST_RECORDS) +
                           " records");
        if (row.cells.size() != FIELD_COUNT)
            return refused(line + ": " + std::to_string(row.cells.size()) +
                           " fields where the header has 21");
        for (int f = 1; f <= FIELD_COUNT; ++f) {
            std::string why;
            std::string field = field_from_cell(fields, f, row.cells[f - 1], result.replaced, why);
            if (!why.empty())
                return refused(line + ", column " + std::to_string(f) + " (" + FIELD_NAMES[f - 1] +
                               "): " + why);
            result.records += field;
        }
    }
    if (!error.empty()) return refused(error);
    return result;
}
