// Tests of the field table: the record layout it derives, the definitions it
// stores, the export labels and separators, the number formats of the value
// fields, and the empty form of a picture.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/data.h"
#include "records/records.h"

namespace {

FieldTable built_table() {
    FieldTable fields;
    BUILDFIELDTABLE(fields);
    return fields;
}

const std::string CRLF = "\r\n";

}  // namespace

// The fields follow each other without gaps from byte 0, field 21 ends at
// byte 511, and every byte of the record belongs to exactly one field.
TEST(FieldTable, FieldsTileTheRecordExactly) {
    const FieldTable fields = built_table();
    EXPECT_EQ(fields.fieldCount, FIELD_COUNT);
    EXPECT_EQ(fields.offset[1], 0);
    std::vector<int> owners(RECORD_LENGTH, 0);
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        SCOPED_TRACE("field " + std::to_string(f));
        EXPECT_EQ(fields.offset[f] + fields.def[f].width, fields.offset[f + 1]);
        for (int b = fields.offset[f]; b < fields.offset[f] + fields.def[f].width; ++b) {
            ASSERT_GE(b, 0);
            ASSERT_LT(b, RECORD_LENGTH);
            ++owners[b];
        }
    }
    EXPECT_EQ(fields.offset[FIELD_COUNT] + fields.def[FIELD_COUNT].width - 1, 511);
    EXPECT_EQ(fields.offset[FIELD_COUNT + 1], RECORD_LENGTH);
    for (int b = 0; b < RECORD_LENGTH; ++b) {
        SCOPED_TRACE("byte " + std::to_string(b));
        EXPECT_EQ(owners[b], 1);
    }
}

// A field's picture, its width and its place in the record have one length.
TEST(FieldTable, PictureWidthAndSlotAgree) {
    const FieldTable fields = built_table();
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        SCOPED_TRACE("field " + std::to_string(f));
        const int width = fields.def[f].width;
        EXPECT_EQ(static_cast<int>(std::strlen(FIELD_DEFINITIONS[f - 1].picture)), width);
        EXPECT_EQ(fields.offset[f + 1] - fields.offset[f], width);
    }
}

// The byte offsets are those of the task file layout.
TEST(FieldTable, OffsetsMatchTheFileLayout) {
    struct Row {
        int field;
        int offset;
    };
    std::vector<Row> rows = {{1, 0}, {2, 49}, {3, 57}, {4, 65}, {12, 388}, {13, 398}};
    for (int n = 5; n <= 11; ++n) rows.push_back({n, 73 + 45 * (n - 5)});
    for (int i = 1; i <= 4; ++i) {
        rows.push_back({12 + 2 * i, 408 + 26 * (i - 1)});  // user label i
        rows.push_back({13 + 2 * i, 424 + 26 * (i - 1)});  // user value i
    }
    const FieldTable fields = built_table();
    for (const Row& row : rows) {
        SCOPED_TRACE("field " + std::to_string(row.field));
        EXPECT_EQ(fields.offset[row.field], row.offset);
    }
    EXPECT_EQ(fields.offset[11], 343);
}

// Each definition stores its type, width, form position, colours and the
// three "N" flags, with an empty computed mark.
TEST(FieldTable, DefinitionsAreStored) {
    struct Row {
        char type;
        int width, row, column, foreground, background;
    };
    const Row rows[FIELD_COUNT] = {
        {'S', 49, 7, 24, 1, 7},   {'D', 8, 9, 24, 1, 7},    {'D', 8, 9, 51, 1, 7},
        {'S', 8, 9, 67, 1, 7},    {'S', 45, 11, 18, 1, 7},  {'S', 45, 12, 18, 1, 7},
        {'S', 45, 13, 18, 1, 7},  {'S', 45, 14, 18, 1, 7},  {'S', 45, 15, 18, 1, 7},
        {'S', 45, 16, 18, 1, 7},  {'S', 45, 17, 18, 1, 7},  {'S', 10, 19, 17, 4, 7},
        {'S', 10, 21, 17, 4, 7},  {'S', 16, 19, 50, 15, 5}, {'B', 10, 19, 67, 1, 7},
        {'S', 16, 20, 50, 15, 5}, {'B', 10, 20, 67, 1, 7},  {'S', 16, 21, 50, 15, 5},
        {'B', 10, 21, 67, 1, 7},  {'S', 16, 22, 50, 15, 5}, {'B', 10, 22, 67, 1, 7},
    };
    const FieldTable fields = built_table();
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        SCOPED_TRACE("field " + std::to_string(f));
        const Row& row = rows[f - 1];
        const FieldDef& def = fields.def[f];
        EXPECT_EQ(def.fieldType, row.type);
        EXPECT_EQ(def.width, row.width);
        EXPECT_EQ(def.row, row.row);
        EXPECT_EQ(def.column, row.column);
        EXPECT_EQ(def.foreground, row.foreground);
        EXPECT_EQ(def.background, row.background);
        EXPECT_EQ(def.reservedFlag, 'N');
        EXPECT_EQ(def.requiredFlag, 'N');
        EXPECT_EQ(def.skipFlag, 'N');
        EXPECT_EQ(fields.computedMark[f], "");
    }
}

// Labels and separators are stored byte for byte; an empty separator in a
// definition is stored as CR LF.
TEST(FieldTable, LabelsAndSeparatorsAreExact) {
    struct Row {
        std::string label;
        std::string separator;
    };
    const std::string fifteen(15, ' ');
    const Row rows[FIELD_COUNT] = {
        {"Task: ", CRLF},
        {"Date Assigned: ", std::string(5, ' ')},
        {"Date to be Done: ", std::string(5, ' ')},
        {"Time: ", CRLF},
        {"Description:   ", CRLF},
        {fifteen, CRLF},
        {fifteen, CRLF},
        {fifteen, CRLF},
        {fifteen, CRLF},
        {fifteen, CRLF},
        {fifteen, CRLF},
        {std::string(10, ' ') + "Main Index: ", std::string(10, ' ')},
        {"Secondary Index: ", CRLF},
        {std::string(5, ' '), " "},
        {"", std::string(10, ' ')},
        {"", " "},
        {"", CRLF},
        {std::string(5, ' '), " "},
        {"", std::string(10, ' ')},
        {"", " "},
        {"", CRLF},
    };
    const FieldTable fields = built_table();
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        SCOPED_TRACE("field " + std::to_string(f));
        EXPECT_EQ(fields.label[f], rows[f - 1].label);
        EXPECT_EQ(fields.separator[f], rows[f - 1].separator);
    }
    EXPECT_EQ(fields.label[5].size(), 15u);
    EXPECT_EQ(fields.label[12].size(), 22u);
}

// Only the four value fields get a number format: point at 8, two decimals,
// scale 1000; the 17 text and date fields have all three 0.
TEST(FieldTable, NumberFormatsOnlyForValueFields) {
    const FieldTable fields = built_table();
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        SCOPED_TRACE("field " + std::to_string(f));
        const bool value = f == 15 || f == 17 || f == 19 || f == 21;
        EXPECT_EQ(fields.def[f].fieldType == 'B', value);
        EXPECT_EQ(fields.pointPosition[f], value ? 8 : 0);
        EXPECT_EQ(fields.decimals[f], value ? 2 : 0);
        EXPECT_EQ(fields.scale[f], value ? 1000.0 : 0.0);
    }
}

// The search matches fields 1, 12 and 13, in that order.
TEST(FieldTable, SearchFieldsAreTaskAndIndexes) {
    const FieldTable fields = built_table();
    EXPECT_EQ(fields.searchFields.count, 3);
    EXPECT_EQ(fields.searchFields.field[0], 1);
    EXPECT_EQ(fields.searchFields.field[1], 12);
    EXPECT_EQ(fields.searchFields.field[2], 13);
}

// The empty form of a picture: "Y" and "+" kept, "L" becomes "T", input places
// X A N ! # 9 become blanks, every other character is copied.
TEST(BlankPicture, EmptyFormOfEachPictureCharacter) {
    struct Row {
        std::string picture;
        std::string blank;
    };
    const Row rows[] = {
        {"", ""},
        {"99/99/99", "  /  /  "},
        {"#######.99", "       .  "},
        {"XXXXXXXX", "        "},
        {"!!!!!!!!!!", "          "},
        {"XANX!#9", "       "},
        {"Y", "Y"},
        {"L", "T"},
        {"+", "+"},
        {"LY+L", "TY+T"},
        {"(999) 999-9999", "(   )    -    "},
        {"xanly", "xanly"},
        {"T-Z.,:", "T-Z.,:"},
        {std::string("\x00\xfe", 2), std::string("\x00\xfe", 2)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("picture \"" + row.picture + "\"");
        EXPECT_EQ(BLANKPICTURE(row.picture), row.blank);
    }
}
