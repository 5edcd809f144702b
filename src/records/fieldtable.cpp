// The field table: built once at start-up from the built-in definitions.
// It holds what every routine that walks the fields reads by field number:
// the form position and colours, the flags, the export label and separator,
// the byte offset of each field in a TaskRecord, and the number format of the
// numeric fields.

#include <cstring>

#include "data/data.h"
#include "records/records.h"

// True for the type letters the field editor treats as numbers.
static bool is_numeric_type(char fieldType) {
    return fieldType == 'R' || fieldType == 'B' || fieldType == 'I' || fieldType == 'G';
}

// Fills `fields` from FIELD_DEFINITIONS: the definitions with an empty
// separator stored as CR LF, the offsets from the widths (field 1 at byte 0,
// each next field right after the last), the point position, decimals and
// scale of the numeric fields (0 for the others) and the search fields 1, 12,
// 13. Reads nothing else and cannot fail.
void BUILDFIELDTABLE(FieldTable& fields) {
    fields.fieldCount = FIELD_COUNT;

    fields.def[0] = FieldDef{' ', 0, 0, 0, 0, 0, ' ', ' ', ' '};
    fields.offset[0] = 0;
    fields.pointPosition[0] = 0;
    fields.decimals[0] = 0;
    fields.scale[0] = 0.0;

    std::int16_t offset = 0;
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        const FieldDefinitionData& data = FIELD_DEFINITIONS[f - 1];
        FieldDef& def = fields.def[f];
        def.fieldType = data.type[0];
        def.width = static_cast<std::int16_t>(data.width);
        def.row = static_cast<std::int16_t>(data.row);
        def.column = static_cast<std::int16_t>(data.column);
        def.foreground = static_cast<std::int16_t>(data.foreground);
        def.background = static_cast<std::int16_t>(data.background);
        def.reservedFlag = data.reserved[0];
        def.requiredFlag = data.required[0];
        def.skipFlag = data.skip[0];

        fields.computedMark[f] = data.computed;
        fields.label[f] = data.label;
        fields.separator[f] = data.separator[0] == '\0' ? "\r\n" : data.separator;

        fields.offset[f] = offset;
        offset = static_cast<std::int16_t>(offset + def.width);
    }
    fields.offset[FIELD_COUNT + 1] = offset;

    // The number format of a value field comes from its picture: the point's
    // place gives the decimals, and totals are scaled one place beyond them.
    // The pictures are the ones the store's picture record is filled with.
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        fields.pointPosition[f] = 0;
        fields.decimals[f] = 0;
        fields.scale[f] = 0.0;
        if (!is_numeric_type(fields.def[f].fieldType)) continue;

        const char* picture = FIELD_DEFINITIONS[f - 1].picture;
        const char* point = std::strchr(picture, '.');
        if (point != nullptr) {
            fields.pointPosition[f] = static_cast<std::int16_t>(point - picture + 1);
            fields.decimals[f] =
                static_cast<std::int16_t>(fields.def[f].width - fields.pointPosition[f]);
        }
        double scale = 10.0;
        for (int d = 0; d < fields.decimals[f]; ++d) scale *= 10.0;
        fields.scale[f] = scale;
    }

    fields.searchFields = SearchFields{3, {1, 12, 13}};
}
