// Adding, inserting and deleting records, going to a record by number, and
// the paste buffers, driven through the editor's menus.
#include <string>

#include "tests/editor/editor_fixture.h"

class RecordOps : public EditorFixture {};

// The block moves of the store: insert makes room, delete closes the gap,
// both refuse slots outside the file and a full store.
TEST(RecordBlocks, InsertAndDeleteMoveTheRecords) {
    FieldTable fields;
    BUILDFIELDTABLE(fields);
    RecordStore store;
    CREATESTORE(store, fields, 11);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(INSERTRECORD(store, i));
        PUTFIELD(fields, store, 1, i, std::string(1, static_cast<char>('A' + i - 1)));
    }
    ASSERT_TRUE(INSERTRECORD(store, 1));
    EXPECT_EQ(store.recordCount, 4);
    EXPECT_EQ(GETFIELD(fields, store, 1, 1), std::string(49, ' '));
    EXPECT_EQ(GETFIELD(fields, store, 2, 1), "  /  /  ");
    EXPECT_EQ(GETFIELD(fields, store, 1, 4).substr(0, 1), "C");
    EXPECT_FALSE(INSERTRECORD(store, 0));
    EXPECT_FALSE(INSERTRECORD(store, 6));
    ASSERT_TRUE(DELETERECORD(store, 2));
    EXPECT_EQ(GETFIELD(fields, store, 1, 2).substr(0, 1), "B");
    EXPECT_EQ(store.recordCount, 3);
    EXPECT_FALSE(DELETERECORD(store, 0));
    EXPECT_FALSE(DELETERECORD(store, 4));
    while (store.recordCount < 11) ASSERT_TRUE(INSERTRECORD(store, store.recordCount + 1));
    EXPECT_FALSE(INSERTRECORD(store, 1));
    EXPECT_TRUE(DELETERECORD(store, 11));
    EXPECT_TRUE(DELETERECORD(store, 1));
    EXPECT_EQ(store.recordCount, 9);
}

// On an empty store the ADD menu has only ADD and EXIT; EXIT leaves it.
TEST_F(RecordOps, AddMenuOnEmptyStore) {
    EXPECT_FALSE(edit("A"));
    EXPECT_NE(headless_row_bytes(25).find(" ADD RECORD TO END OF FILE "), std::string::npos);
    EXPECT_NE(headless_row_bytes(25).find(" EXIT "), std::string::npos);
    EXPECT_EQ(headless_row_bytes(25).find("INSERT"), std::string::npos);
    SetUp();
    EXPECT_FALSE(edit("A{Right}{Enter}"));
    EXPECT_EQ(highlighted(), " ADD ");
    EXPECT_EQ(program->store.recordCount, 0);
}

// An appended record to which nothing was typed stays and marks the file
// changed; the ADD menu names the insert place.
TEST_F(RecordOps, AppendBlankRecord) {
    fill(2);
    EXPECT_FALSE(edit("AA{Esc}"));
    EXPECT_EQ(program->store.recordCount, 3);
    EXPECT_EQ(task(3), "");
    EXPECT_EQ(header(), "    3 of    3 ");
    EXPECT_NE(headless_row_bytes(25).find(" INSERT RECORD (# 3) "), std::string::npos);
    SetUp();
    fill(2);
    EXPECT_FALSE(edit("AA{Esc}XXy"));
    EXPECT_NE(headless_screen_text().find("THIS FILE NEEDS TO BE SAVED !"), std::string::npos);
}

// Inserting at record 1 of 3 moves 1, 2, 3 to 2, 3, 4 and shows the blank
// record as 1 of 4; a second insert goes in front of it.
TEST_F(RecordOps, InsertAtTheFirstRecord) {
    fill(3);
    EXPECT_FALSE(edit("AINEW{Esc}"));
    EXPECT_EQ(tasks(), "[NEW][TASK 1][TASK 2][TASK 3]");
    EXPECT_EQ(header(), "    1 of    4 ");
    EXPECT_EQ(highlighted(), " INSERT RECORD (# 1) ");
    SetUp();
    fill(3);
    EXPECT_FALSE(edit("AINEW{Esc}{Enter}OLDER{Esc}"));
    EXPECT_EQ(tasks(), "[OLDER][NEW][TASK 1][TASK 2][TASK 3]");
}

// Inserting before the last record moves only that one.
TEST_F(RecordOps, InsertBeforeTheLastRecord) {
    fill(3);
    EXPECT_FALSE(edit("LAI"));
    EXPECT_EQ(tasks(), "[TASK 1][TASK 2][][TASK 3]");
    EXPECT_EQ(header(), "    3 of    4 ");
}

struct DeleteCase {
    int at;
    const char* tasks;
    const char* header;
    const char* shown;  // the task shown afterwards
};

// Deleting record 3 of 5 shows the former record 4 as 3 of 4; deleting 5
// of 5 shows 4 of 4; deleting the only record leaves no records.
TEST_F(RecordOps, Delete) {
    const DeleteCase cases[] = {
        {3, "[TASK 1][TASK 2][TASK 4][TASK 5]", "    3 of    4 ", "TASK 4"},
        {5, "[TASK 1][TASK 2][TASK 3][TASK 4]", "    4 of    4 ", "TASK 4"},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.at);
        SetUp();
        fill(5);
        EXPECT_FALSE(edit("MR" + std::to_string(c.at) + "{Enter}DD"));
        EXPECT_EQ(tasks(), c.tasks);
        EXPECT_EQ(header(), c.header);
        EXPECT_EQ(headless_row_bytes(7).substr(23, 6), c.shown);
    }
    SetUp();
    fill(1);
    EXPECT_FALSE(edit("MDD"));
    EXPECT_EQ(program->store.recordCount, 0);
    EXPECT_EQ(header(), " NO RECORDS ! ");
}

// The DELETE menu starts on EXIT; leaving it deletes nothing.
TEST_F(RecordOps, DeleteMenuStartsOnExit) {
    fill(2);
    EXPECT_FALSE(edit("MD"));
    EXPECT_EQ(highlighted(), " EXIT ");
    SetUp();
    fill(2);
    EXPECT_FALSE(edit("MD{Enter}"));
    EXPECT_EQ(program->store.recordCount, 2);
}

// With room for 11 records, the append that fills the store closes the ADD
// menu after the field editor, and ADD is disabled.
TEST_F(RecordOps, StoreReachesItsCapacity) {
    start("/R=11");
    fill(10);
    EXPECT_FALSE(edit("AA{Esc}"));
    EXPECT_EQ(program->store.recordCount, 11);
    EXPECT_EQ(item_attr(" ADD "), 2);
    EXPECT_NE(item_attr(" EDIT "), 2);
    EXPECT_EQ(header(), "   11 of   11 ");
}

struct GotoCase {
    const char* typed;
    const char* header;
};

// Going to a record: a number in range moves there; 0, a number above the
// count and Esc keep the current record and redraw the header.
TEST_F(RecordOps, GotoRecord) {
    const GotoCase cases[] = {
        {"4{Enter}", "    4 of    5 "}, {"0{Enter}", "    1 of    5 "},
        {"6{Enter}", "    1 of    5 "}, {"9999{Enter}", "    1 of    5 "},
        {"4{Esc}", "    1 of    5 "},   {"4{Up}", "    1 of    5 "},
        {"{Enter}", "    1 of    5 "},
    };
    for (const GotoCase& c : cases) {
        SCOPED_TRACE(c.typed);
        SetUp();
        fill(5);
        EXPECT_FALSE(edit(std::string("MR") + c.typed));
        EXPECT_EQ(header(), c.header);
    }
}

// The number input lies over the record number of the header: four digits
// at column 68, or five at column 67 when the store holds more than 9999.
TEST_F(RecordOps, GotoInputPlace) {
    fill(5);
    EXPECT_FALSE(edit("MR12"));
    EXPECT_EQ(headless_row_bytes(1).substr(66, 6), "   12 ");  // columns 68..71
    start("/R=12000");
    fill(10005);
    EXPECT_FALSE(edit("MR10004"));
    EXPECT_EQ(headless_row_bytes(1).substr(66, 5), "10004");
    start("/R=12000");
    fill(10005);
    EXPECT_FALSE(edit("MR10004{Enter}"));
    EXPECT_EQ(header(), "10004 of10005 ");
    EXPECT_EQ(task(10004), "TASK 10004");
    EXPECT_EQ(headless_row_bytes(7).substr(23, 10), "TASK 10004");
}

// A five-digit number beyond the count, even one that a 16-bit record
// number would wrap, keeps the current record.
TEST_F(RecordOps, GotoOutOfRangeDoesNotWrap) {
    start("/R=12000");
    fill(10005);
    EXPECT_FALSE(edit("MR65537{Enter}"));
    EXPECT_EQ(header(), "    1 of10005 ");
}

// Copying into buffers from a fresh start offers B1, then B2; the mark
// shows the used ones; with all ten used the highlight starts at B1.
TEST_F(RecordOps, BufferHighlights) {
    fill(1);
    EXPECT_FALSE(edit("ECR{Enter}CR"));
    EXPECT_EQ(highlighted(), " B2   ");
    EXPECT_NE(headless_row_text(25).find(" B1 √ "), std::string::npos);
    EXPECT_TRUE(program->paste.bufferUsed[0]);
    SetUp();
    fill(1);
    for (bool& used : program->paste.bufferUsed) used = true;
    EXPECT_FALSE(edit("ECR"));
    EXPECT_EQ(highlighted(), " B1 \xFB ");
    EXPECT_NE(headless_row_text(25).find(" B10 √"), std::string::npos);
    SetUp();
    fill(1);
    EXPECT_FALSE(edit("ECB"));
    EXPECT_EQ(highlighted(), " B1   ");
}

// Copying a record into a buffer does not change the file; pasting a buffer
// into a record does, and shows it; the key 0 picks B10.
TEST_F(RecordOps, CopyAndPaste) {
    fill(2);
    EXPECT_TRUE(edit("ECR0XXy"));  // copy record 1 into B10; no save question
    EXPECT_EQ(GETFIELD(program->fields, program->store, 1, -10).substr(0, 6), "TASK 1");
    EXPECT_TRUE(program->paste.bufferUsed[9]);
    SetUp();
    fill(2);
    COPYRECORD(program->store, 2, -3);
    EXPECT_FALSE(edit("ECB3XXy"));
    EXPECT_EQ(task(1), "TASK 2");
    EXPECT_EQ(headless_row_bytes(7).substr(23, 6), "TASK 2");
    EXPECT_NE(headless_screen_text().find("THIS FILE NEEDS TO BE SAVED !"), std::string::npos);
}

// Pasting a buffer never filled blanks the record.
TEST_F(RecordOps, PastingAnEmptyBufferBlanksTheRecord) {
    fill(1);
    EXPECT_FALSE(edit("ECB5"));
    EXPECT_EQ(task(1), "");
}

// CLEAR ALL BUFFERS (YES) empties them; EXIT in its question keeps them.
TEST_F(RecordOps, ClearAllBuffers) {
    fill(1);
    COPYRECORD(program->store, 1, -2);
    program->paste.bufferUsed[1] = true;
    EXPECT_FALSE(edit("ECC"));
    EXPECT_EQ(highlighted(), " EXIT ");
    SetUp();
    fill(1);
    COPYRECORD(program->store, 1, -2);
    program->paste.bufferUsed[1] = true;
    EXPECT_FALSE(edit("ECC{Enter}"));
    EXPECT_TRUE(program->paste.bufferUsed[1]);
    SetUp();
    fill(1);
    COPYRECORD(program->store, 1, -2);
    program->paste.bufferUsed[1] = true;
    EXPECT_FALSE(edit("ECCC"));
    EXPECT_FALSE(program->paste.bufferUsed[1]);
    EXPECT_EQ(GETFIELD(program->fields, program->store, 1, -2), std::string(49, ' '));
    EXPECT_EQ(GETFIELD(program->fields, program->store, 2, -2), "  /  /  ");
}
