// Tests of the record store: the fixed slots filled at creation, field access
// by number, the slot range, record copies and the new-file reset.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/data.h"
#include "records/records.h"

namespace {

struct StoreTest : ::testing::Test {
    FieldTable fields;
    RecordStore store{};

    void SetUp() override {
        BUILDFIELDTABLE(fields);
        CREATESTORE(store, fields, DEFAULT_MAX_RECORDS);
    }

    // Every byte of every slot, to show that an operation changed nothing.
    std::vector<std::uint8_t> all_bytes() const {
        std::vector<std::uint8_t> bytes;
        for (int s = FIRST_SLOT; s <= store.maxRecords; ++s) {
            const TaskRecord* record = SLOTRECORD(store, s);
            bytes.insert(bytes.end(), record->bytes, record->bytes + RECORD_LENGTH);
        }
        return bytes;
    }

    bool same_record(int a, int b) const {
        return std::memcmp(SLOTRECORD(store, a)->bytes, SLOTRECORD(store, b)->bytes,
                           RECORD_LENGTH) == 0;
    }
};

const std::string VALUE_EMPTY = "       .  ";

}  // namespace

// A new store holds the empty forms in the template and all blanks, dates
// included, in the search record.
TEST_F(StoreTest, FixedSlotsHoldEmptyForms) {
    struct Row {
        int field;
        int slot;
        std::string text;
    };
    const Row rows[] = {
        {1, TEMPLATE_SLOT, std::string(49, ' ')},
        {2, TEMPLATE_SLOT, "  /  /  "},
        {3, TEMPLATE_SLOT, "  /  /  "},
        {4, TEMPLATE_SLOT, std::string(8, ' ')},
        {11, TEMPLATE_SLOT, std::string(45, ' ')},
        {12, TEMPLATE_SLOT, std::string(10, ' ')},
        {14, TEMPLATE_SLOT, std::string(16, ' ')},
        {15, TEMPLATE_SLOT, VALUE_EMPTY},
        {21, TEMPLATE_SLOT, VALUE_EMPTY},
        {2, SEARCH_SLOT, std::string(8, ' ')},
        {3, SEARCH_SLOT, std::string(8, ' ')},
        {15, SEARCH_SLOT, std::string(10, ' ')},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("field " + std::to_string(row.field) + " slot " + std::to_string(row.slot));
        EXPECT_EQ(GETFIELD(fields, store, row.field, row.slot), row.text);
    }
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        SCOPED_TRACE("field " + std::to_string(f));
        EXPECT_EQ(GETFIELD(fields, store, f, SEARCH_SLOT), std::string(fields.def[f].width, ' '));
        EXPECT_EQ(GETFIELD(fields, store, f, TEMPLATE_SLOT),
                  BLANKPICTURE(FIELD_DEFINITIONS[f - 1].picture));
    }
}

// The picture record holds each field's picture at the field's place.
TEST_F(StoreTest, PictureRecordHoldsThePictures) {
    EXPECT_EQ(GETPICTURE(fields, store, 1), std::string(49, 'X'));
    EXPECT_EQ(GETPICTURE(fields, store, 2), "99/99/99");
    EXPECT_EQ(GETPICTURE(fields, store, 4), "XXXXXXXX");
    EXPECT_EQ(GETPICTURE(fields, store, 7), std::string(45, 'X'));
    EXPECT_EQ(GETPICTURE(fields, store, 13), "!!!!!!!!!!");
    EXPECT_EQ(GETPICTURE(fields, store, 20), std::string(16, '!'));
    EXPECT_EQ(GETPICTURE(fields, store, 21), "#######.99");
    const TaskRecord* pictures = SLOTRECORD(store, PICTURE_SLOT);
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        SCOPED_TRACE("field " + std::to_string(f));
        const char* picture = FIELD_DEFINITIONS[f - 1].picture;
        EXPECT_EQ(std::memcmp(pictures->bytes + fields.offset[f], picture, std::strlen(picture)),
                  0);
    }
}

// The ten paste buffers and every record slot start as copies of the
// template, with no records and no file name.
TEST_F(StoreTest, BuffersAndRecordSlotsStartAsTemplate) {
    EXPECT_EQ(store.maxRecords, DEFAULT_MAX_RECORDS);
    EXPECT_EQ(store.recordCount, 0);
    EXPECT_EQ(store.currentFileName, "");
    for (int n = 1; n <= PASTE_BUFFERS; ++n) {
        SCOPED_TRACE("buffer B" + std::to_string(n));
        EXPECT_TRUE(same_record(-n, TEMPLATE_SLOT));
    }
    for (int s = 1; s <= store.maxRecords; ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        EXPECT_TRUE(same_record(s, TEMPLATE_SLOT));
    }
}

// Field numbers outside 1..21 and slots outside -12..maxRecords read as
// empty text and are never written.
TEST_F(StoreTest, FieldsAndSlotsOutsideTheStoreAreInert) {
    struct Row {
        int field;
        int slot;
    };
    const int max = store.maxRecords;
    const Row rows[] = {{0, 1},      {22, 1},    {-1, 1},      {0, TEMPLATE_SLOT},
                        {22, max},   {1, -13},   {1, max + 1}, {21, max + 1},
                        {1, -32768}, {1, 32767}, {22, -13}};
    const std::vector<std::uint8_t> before = all_bytes();
    for (const Row& row : rows) {
        SCOPED_TRACE("field " + std::to_string(row.field) + " slot " + std::to_string(row.slot));
        EXPECT_EQ(GETFIELD(fields, store, row.field, row.slot), "");
        PUTFIELD(fields, store, row.field, row.slot, std::string(600, 'Z'));
        EXPECT_TRUE(all_bytes() == before);
    }
    EXPECT_EQ(GETPICTURE(fields, store, 0), "");
    EXPECT_EQ(GETPICTURE(fields, store, 22), "");
}

// PUTFIELD cuts a long text and blank-pads a short one to the width, and
// writes no byte outside the field (Main Index, bytes 388..397).
TEST_F(StoreTest, PutFieldFitsTheTextToTheField) {
    struct Row {
        std::string text;
        std::string stored;
    };
    const Row rows[] = {
        {"ABCDEFGHIJKL", "ABCDEFGHIJ"},
        {"AB", "AB        "},
        {"", "          "},
        {"0123456789", "0123456789"},
        {std::string("\0\xff", 2), std::string("\0\xff", 2) + std::string(8, ' ')},
    };
    const int slot = 5;
    TaskRecord* record = SLOTRECORD(store, slot);
    for (const Row& row : rows) {
        SCOPED_TRACE("text \"" + row.text + "\"");
        for (int b = 0; b < RECORD_LENGTH; ++b) record->bytes[b] = static_cast<std::uint8_t>(b);
        PUTFIELD(fields, store, 12, slot, row.text);
        EXPECT_EQ(GETFIELD(fields, store, 12, slot), row.stored);
        for (int b = 0; b < RECORD_LENGTH; ++b) {
            if (b >= 388 && b <= 397) continue;
            ASSERT_EQ(record->bytes[b], static_cast<std::uint8_t>(b)) << "byte " << b;
        }
    }
}

// Every field written with its own number reads back from its own place in
// every kind of slot, without disturbing the others.
TEST_F(StoreTest, EachFieldRoundTripsInEverySlotKind) {
    const int slots[] = {SEARCH_SLOT, -10, -1, 1, store.maxRecords};
    for (int s : slots) {
        for (int f = 1; f <= FIELD_COUNT; ++f) {
            PUTFIELD(fields, store, f, s,
                     std::string(fields.def[f].width, static_cast<char>('A' + f)));
        }
        for (int f = 1; f <= FIELD_COUNT; ++f) {
            SCOPED_TRACE("slot " + std::to_string(s) + " field " + std::to_string(f));
            EXPECT_EQ(GETFIELD(fields, store, f, s),
                      std::string(fields.def[f].width, static_cast<char>('A' + f)));
        }
    }
    EXPECT_EQ(GETFIELD(fields, store, 1, TEMPLATE_SLOT), std::string(49, ' '));
    EXPECT_EQ(GETPICTURE(fields, store, 2), "99/99/99");
}

// A record copy replaces all 512 bytes; a copy from or to a missing slot does
// nothing.
TEST_F(StoreTest, CopyRecordReplacesTheWholeRecord) {
    for (int f = 1; f <= FIELD_COUNT; ++f) PUTFIELD(fields, store, f, 3, "COPY ME");
    COPYRECORD(store, 3, -7);
    EXPECT_TRUE(same_record(3, -7));
    const std::vector<std::uint8_t> before = all_bytes();
    COPYRECORD(store, 3, -13);
    COPYRECORD(store, store.maxRecords + 1, 3);
    EXPECT_TRUE(all_bytes() == before);
}

// NEWFILE empties the file and resets every record slot to the template, but
// keeps the paste buffers, the search criteria and the pictures.
TEST_F(StoreTest, NewFileResetsRecordsAndKeepsBuffers) {
    for (int s = 1; s <= store.maxRecords; ++s) PUTFIELD(fields, store, 1, s, "OLD TASK");
    PUTFIELD(fields, store, 15, store.maxRecords, "   1234.50");
    store.recordCount = 40;
    store.currentFileName = "WORK";
    COPYRECORD(store, 2, -3);
    PUTFIELD(fields, store, 12, SEARCH_SLOT, "HOME");

    NEWFILE(store);

    EXPECT_EQ(store.recordCount, 0);
    EXPECT_EQ(store.currentFileName, "");
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        SCOPED_TRACE("field " + std::to_string(f));
        EXPECT_EQ(GETFIELD(fields, store, f, store.maxRecords),
                  GETFIELD(fields, store, f, TEMPLATE_SLOT));
        EXPECT_EQ(GETFIELD(fields, store, f, PICTURE_SLOT), FIELD_DEFINITIONS[f - 1].picture);
    }
    for (int s = 1; s <= store.maxRecords; ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        EXPECT_TRUE(same_record(s, TEMPLATE_SLOT));
    }
    EXPECT_EQ(GETFIELD(fields, store, 1, -3), "OLD TASK" + std::string(41, ' '));
    EXPECT_EQ(GETFIELD(fields, store, 2, -3), "  /  /  ");
    EXPECT_EQ(GETFIELD(fields, store, 12, SEARCH_SLOT), "HOME      ");
}

// The capacity is fixed at creation: slots -12..maxRecords exist and no
// others, at the smallest and the largest capacity the switches allow.
TEST(StoreCapacity, LastSlotReachableAndNoFurther) {
    FieldTable fields;
    BUILDFIELDTABLE(fields);
    const std::int16_t capacities[] = {11, 31999};
    for (std::int16_t max : capacities) {
        SCOPED_TRACE("maxRecords " + std::to_string(max));
        RecordStore store{};
        CREATESTORE(store, fields, max);
        EXPECT_EQ(store.maxRecords, max);
        ASSERT_NE(SLOTRECORD(store, max), nullptr);
        ASSERT_NE(SLOTRECORD(store, FIRST_SLOT), nullptr);
        EXPECT_EQ(SLOTRECORD(store, max + 1), nullptr);
        EXPECT_EQ(SLOTRECORD(store, FIRST_SLOT - 1), nullptr);
        EXPECT_EQ(GETFIELD(fields, store, 15, max), VALUE_EMPTY);
        PUTFIELD(fields, store, 21, max, "LAST");
        EXPECT_EQ(GETFIELD(fields, store, 21, max), "LAST      ");
        PUTFIELD(fields, store, 1, FIRST_SLOT, "FIRST");
        EXPECT_EQ(GETFIELD(fields, store, 1, FIRST_SLOT), "FIRST" + std::string(44, ' '));
        EXPECT_EQ(SLOTRECORD(store, max) - SLOTRECORD(store, FIRST_SLOT), max + 12);
    }
}

// A store that was never created has no slots at all.
TEST(StoreCapacity, UncreatedStoreHasNoSlots) {
    FieldTable fields;
    BUILDFIELDTABLE(fields);
    RecordStore store{};
    EXPECT_EQ(SLOTRECORD(store, TEMPLATE_SLOT), nullptr);
    EXPECT_EQ(GETFIELD(fields, store, 1, TEMPLATE_SLOT), "");
    PUTFIELD(fields, store, 1, TEMPLATE_SLOT, "NOWHERE");
    NEWFILE(store);
    EXPECT_EQ(store.recordCount, 0);
}
