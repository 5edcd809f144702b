// The record store: every record of the open task file and the special
// slots, in one array created at start-up. This file holds, in order, the
// creation of the store with its fixed slots, slot and field access, the
// new-file reset, and the empty form of a picture.

#include <algorithm>
#include <cstring>
#include <memory>

#include "data/data.h"
#include "records/records.h"

// Slot s lives at index s + SLOT_BIAS of the array.
constexpr int SLOT_BIAS = -FIRST_SLOT;

// Allocates slots -12..maxRecords (a negative capacity is taken as 0) and
// fills the fixed ones: the pictures in slot -11, the template in slot 0, a
// blank search record in slot -12 and ten paste buffers, plus every record
// slot, as template copies. No records, no file name. `fields` must be built.
void CREATESTORE(RecordStore& store, const FieldTable& fields, std::int16_t maxRecords) {
    if (maxRecords < 0) maxRecords = 0;
    store.slots = std::make_unique<TaskRecord[]>(static_cast<std::size_t>(maxRecords) + 13);
    store.maxRecords = maxRecords;
    store.recordCount = 0;
    store.currentFileName.clear();
    store.fileStamp = FileStamp{};
    store.fileRecords = 0;

    for (int f = 1; f <= FIELD_COUNT; ++f) {
        PUTFIELD(fields, store, f, PICTURE_SLOT, FIELD_DEFINITIONS[f - 1].picture);
    }
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        PUTFIELD(fields, store, f, TEMPLATE_SLOT, BLANKPICTURE(GETPICTURE(fields, store, f)));
    }
    // The criteria start as all blanks, dates included: an empty criterion is
    // blanks, not the template's empty form.
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        PUTFIELD(fields, store, f, SEARCH_SLOT, std::string(fields.def[f].width, ' '));
    }
    for (int n = 1; n <= PASTE_BUFFERS; ++n) COPYRECORD(store, TEMPLATE_SLOT, -n);
    NEWFILE(store);
}

// The record of slot s; nullptr before CREATESTORE or for s outside
// -12..maxRecords.
TaskRecord* SLOTRECORD(RecordStore& store, int s) {
    if (!store.slots || s < FIRST_SLOT || s > store.maxRecords) return nullptr;
    return &store.slots[static_cast<std::size_t>(s + SLOT_BIAS)];
}

const TaskRecord* SLOTRECORD(const RecordStore& store, int s) {
    if (!store.slots || s < FIRST_SLOT || s > store.maxRecords) return nullptr;
    return &store.slots[static_cast<std::size_t>(s + SLOT_BIAS)];
}

// True when field f exists and its byte range lies inside a record, so that
// no table contents can lead an access outside the 512 bytes.
static bool field_in_record(const FieldTable& fields, int f) {
    if (f < 1 || f > FIELD_COUNT) return false;
    const int offset = fields.offset[f];
    const int width = fields.def[f].width;
    return offset >= 0 && width >= 0 && offset + width <= RECORD_LENGTH;
}

// The width bytes of field f of slot s as text; "" for a field or slot that
// does not exist.
std::string GETFIELD(const FieldTable& fields, const RecordStore& store, int f, int s) {
    const TaskRecord* record = SLOTRECORD(store, s);
    if (record == nullptr || !field_in_record(fields, f)) return std::string();
    const std::uint8_t* start = record->bytes + fields.offset[f];
    return std::string(start, start + fields.def[f].width);
}

// Writes t over field f of slot s: cut to the width, blank-padded when
// shorter. Touches no byte outside the field; does nothing for a field or
// slot that does not exist.
void PUTFIELD(const FieldTable& fields, RecordStore& store, int f, int s, std::string_view t) {
    TaskRecord* record = SLOTRECORD(store, s);
    if (record == nullptr || !field_in_record(fields, f)) return;
    std::uint8_t* start = record->bytes + fields.offset[f];
    const std::size_t width = static_cast<std::size_t>(fields.def[f].width);
    const std::size_t kept = std::min(width, t.size());
    std::memcpy(start, t.data(), kept);
    std::memset(start + kept, ' ', width - kept);
}

std::string GETPICTURE(const FieldTable& fields, const RecordStore& store, int f) {
    return GETFIELD(fields, store, f, PICTURE_SLOT);
}

// Copies slot `from` over slot `to`; nothing when either slot does not exist.
void COPYRECORD(RecordStore& store, int from, int to) {
    const TaskRecord* source = SLOTRECORD(static_cast<const RecordStore&>(store), from);
    TaskRecord* destination = SLOTRECORD(store, to);
    if (source == nullptr || destination == nullptr || source == destination) return;
    *destination = *source;
}

bool INSERTRECORD(RecordStore& store, int at) {
    if (store.recordCount >= store.maxRecords || at < 1 || at > store.recordCount + 1) return false;
    TaskRecord* first = SLOTRECORD(store, at);
    std::size_t moving = static_cast<std::size_t>(store.recordCount - at + 1);
    std::memmove(first + 1, first, moving * sizeof(TaskRecord));
    ++store.recordCount;
    COPYRECORD(store, TEMPLATE_SLOT, at);
    return true;
}

bool DELETERECORD(RecordStore& store, int at) {
    if (at < 1 || at > store.recordCount) return false;
    TaskRecord* gone = SLOTRECORD(store, at);
    std::size_t moving = static_cast<std::size_t>(store.recordCount - at);
    std::memmove(gone, gone + 1, moving * sizeof(TaskRecord));
    --store.recordCount;
    return true;
}

// Empties the store for a new file: no name, no records, every record slot
// the template. Slots -12..-1 are left alone so the paste buffers and the
// search criteria carry over from one file to the next.
void NEWFILE(RecordStore& store) {
    store.currentFileName.clear();
    store.recordCount = 0;
    for (int s = 1; s <= store.maxRecords; ++s) COPYRECORD(store, TEMPLATE_SLOT, s);
}

// The empty form of a picture, as a field shows it before anything is typed:
// input places become blanks, the literals stay, and the logical and sign
// places show their neutral value.
std::string BLANKPICTURE(std::string_view picture) {
    std::string blank(picture);
    for (char& c : blank) {
        switch (c) {
            case 'L':
                c = 'T';
                break;
            case 'X':
            case 'A':
            case 'N':
            case '!':
            case '#':
            case '9':
                c = ' ';
                break;
            default:  // "Y", "+" and the literal characters stay as they are
                break;
        }
    }
    return blank;
}
