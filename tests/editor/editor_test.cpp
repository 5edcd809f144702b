// The record editor: the header, EDIT MENU #1 and #2 with their disabled
// items and highlights, the field-by-field editor, the exit dialogue, and
// the way in from the main menu's CREATE.
#include <string>

#include "tests/editor/editor_fixture.h"

class Editor : public EditorFixture {};

constexpr int HIGHLIGHT = 15 + 16 * 4;
constexpr int DISABLED = 2;

// An empty store shows " NO RECORDS ! ", the template, and only ADD, HELP
// and EXIT enabled; a file without a name shows "        ?.TSK ".
TEST_F(Editor, EmptyStore) {
    EXPECT_FALSE(edit(""));
    EXPECT_EQ(header(), " NO RECORDS ! ");
    EXPECT_EQ(headless_row_bytes(1).substr(0, 14), "        ?.TSK ");
    EXPECT_EQ(headless_row_bytes(9).substr(23, 8), "  /  /  ");
    EXPECT_EQ(item_attr(" ADD "), HIGHLIGHT);
    for (const char* item : {" EDIT ", " NEXT ", " PREVIOUS ", " FIRST ", " LAST ", " MENU 2 "})
        EXPECT_EQ(item_attr(item), DISABLED) << item;
    for (const char* item : {" HELP ", " EXIT "}) EXPECT_NE(item_attr(item), DISABLED) << item;
}

struct HeaderCase {
    const char* name;
    int records;
    const char* left;
    const char* right;
};

// The header: the file name cut to its last 9 characters with the
// extension, and the record number and count right-aligned in 5 columns.
TEST_F(Editor, Header) {
    const HeaderCase cases[] = {
        {"", 1, "        ?.TSK ", "    1 of    1 "},
        {"JOBS", 12, "     JOBS.TSK ", "    1 of   12 "},
        {"ABCDEFGHIJK", 3, "CDEFGHIJK.TSK ", "    1 of    3 "},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        fill(c.records);
        program->store.currentFileName = c.name;
        EXPECT_FALSE(edit(""));
        EXPECT_EQ(headless_row_bytes(1).substr(0, 14), c.left);
        EXPECT_EQ(header(), c.right);
        EXPECT_EQ(plat_cell_attr(1, 1), 15 + 16 * 1);
    }
}

// With one record NEXT and PREVIOUS are disabled; FIRST and LAST do nothing.
TEST_F(Editor, OneRecord) {
    fill(1);
    EXPECT_FALSE(edit("FL"));
    EXPECT_EQ(header(), "    1 of    1 ");
    EXPECT_EQ(item_attr(" NEXT "), DISABLED);
    EXPECT_EQ(item_attr(" PREVIOUS "), DISABLED);
    EXPECT_NE(item_attr(" FIRST "), DISABLED);
    EXPECT_EQ(item_attr(" LAST "), HIGHLIGHT);
}

// NEXT reaching the last record moves the highlight to PREVIOUS; PREVIOUS
// reaching record 1 moves it to NEXT.
TEST_F(Editor, NextAndPreviousMoveTheHighlight) {
    fill(3);
    EXPECT_FALSE(edit("NN"));
    EXPECT_EQ(header(), "    3 of    3 ");
    EXPECT_EQ(item_attr(" PREVIOUS "), HIGHLIGHT);
    EXPECT_EQ(item_attr(" NEXT "), DISABLED);
    SetUp();
    fill(3);
    EXPECT_FALSE(edit("LPP"));
    EXPECT_EQ(header(), "    1 of    3 ");
    EXPECT_EQ(item_attr(" NEXT "), HIGHLIGHT);
    EXPECT_EQ(headless_row_bytes(7).substr(23, 6), "TASK 1");
}

// Esc asks whether the user has finished; N returns with HELP highlighted.
TEST_F(Editor, EscAsksAndNoReturnsToHelp) {
    fill(2);
    EXPECT_FALSE(edit("{Esc}"));
    EXPECT_NE(headless_screen_text().find("ARE YOU FINISHED EDITING THIS FILE ?"),
              std::string::npos);
    SetUp();
    fill(2);
    EXPECT_FALSE(edit("{Esc}n"));
    EXPECT_EQ(item_attr(" HELP "), HIGHLIGHT);
    SetUp();
    fill(2);
    EXPECT_TRUE(edit("{Esc}y"));  // nothing changed: no save question
}

// EXIT with unsaved changes asks to save; N leaves without a further question
// and the screen from before the editor is back.
TEST_F(Editor, UnsavedChangesAskToSave) {
    fill(1);
    plat_locate(3, 3);
    plat_print("BEFORE");
    EXPECT_FALSE(edit("EEX{Esc}{Esc}Xy"));
    EXPECT_NE(headless_screen_text().find("THIS FILE NEEDS TO BE SAVED !"), std::string::npos);
    SetUp();
    fill(1);
    plat_locate(3, 3);
    plat_print("BEFORE");
    EXPECT_TRUE(edit("EEX{Esc}{Esc}Xyn"));
    EXPECT_EQ(task(1), "XASK 1");
    EXPECT_EQ(headless_row_text(3).substr(2, 6), "BEFORE");
}

// The field-by-field editor: Enter, Down and Right go to the next field,
// Up and Left to the one before; the ends hold; Enter never leaves.
TEST_F(Editor, FieldByFieldMoves) {
    fill(1);
    // Field 1, Up stays; Down to the first date; type it; Up back to the task.
    EXPECT_FALSE(edit("EE{Up}{Down}010191{Up}Z"));
    EXPECT_EQ(GETFIELD(program->fields, program->store, 2, 1), "01/01/91");
    EXPECT_EQ(headless_row_bytes(7).substr(23, 6), "ZASK 1");
    // Enter 25 times reaches the last field and stays there.
    SetUp();
    fill(1);
    std::string script = "EE";
    for (int i = 0; i < 25; ++i) script += "{Enter}";
    script += "7";
    EXPECT_FALSE(edit(script));
    EXPECT_EQ(GETFIELD(program->fields, program->store, 21, 1), "       .  ");
    EXPECT_EQ(headless_row_bytes(22).substr(66, 10), "       . 7");
}

// The status line of the field-by-field editor shows the keys with the
// PC's arrow glyphs.
TEST_F(Editor, FieldEditorStatusLine) {
    fill(1);
    EXPECT_FALSE(edit("EE"));
    EXPECT_EQ(headless_row_text(25).rfind("<←><→><↑><↓>-MOVE  <ALT>P-PRINT  ESC-EXIT   ", 0), 0u);
}

// A field left unchanged does not mark the file changed, even when edited
// back to its old text within the same input.
TEST_F(Editor, UnchangedFieldDoesNotMarkTheFile) {
    fill(1);
    EXPECT_TRUE(edit("EEQ{Ctrl-Left}T{Esc}{Esc}Xy"));  // T overwritten with Q, then with T again
    EXPECT_EQ(task(1), "TASK 1");
}

// Typing into the record form keeps what was typed: an accented letter and a
// stray control key neither leave the field nor start it again from its
// first place.
TEST_F(Editor, TypedTextIsNeverScrambled) {
    EXPECT_FALSE(edit("AAHardware store; caf\x82{Ctrl-C} next door{Esc}"));
    EXPECT_EQ(task(1), "Hardware store; caf\x82 next door");
    EXPECT_EQ(headless_row_bytes(7).substr(23, 30), "Hardware store; caf\x82 next door");
}

// EDIT MENU #2 disables its first four items when the store is empty, and
// Esc goes back to EDIT MENU #1.
TEST_F(Editor, EditMenu2) {
    fill(1);
    EXPECT_FALSE(edit("MDD"));
    EXPECT_EQ(program->store.recordCount, 0);
    EXPECT_EQ(header(), " NO RECORDS ! ");
    for (const char* item : {" GOTO RECORD # ", " DELETE ", " EDIT ", " FIND MENU "})
        EXPECT_EQ(item_attr(item), DISABLED) << item;
    EXPECT_EQ(item_attr(" SAVE "), HIGHLIGHT);
}

// CREATE leads into the editor on an empty store; EXIT returns to the main
// menu; paste buffers survive a second CREATE.
TEST_F(Editor, CreateFromTheMainMenu) {
    EXPECT_FALSE(from_main_menu("CAAFIRST{Esc}XECR{Enter}XXynC"));
    EXPECT_EQ(program->store.recordCount, 0);
    EXPECT_TRUE(program->paste.bufferUsed[0]);
    std::string b1 = GETFIELD(program->fields, program->store, 1, -1);
    EXPECT_EQ(b1.substr(0, 5), "FIRST");
    EXPECT_EQ(header(), " NO RECORDS ! ");
}
