// Record editing: the record form with its edit menus and field-by-field
// editor, and the operations that add, insert, delete, reach and copy records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "records/records.h"
#include "ui/ui.h"

// Which paste buffers hold a copied record. They belong to the run, not to a
// file: creating or opening another file leaves them as they are.
struct PasteBufferFlags {
    bool bufferUsed[PASTE_BUFFERS];  // buffer Bn at index n - 1; true once a record was copied in
};

// The shared tables the editor works on, handed over by the main menu.
struct Workspace {
    Ui& ui;
    const FieldTable& fields;
    RecordStore& store;
    PasteBufferFlags& paste;
    std::string_view defaultExtension;  // ".TSK"
    ChooserTables& chooser;             // for the save dialogue's file chooser
};

// The editor's own state for one run of EDITRECORDS.
// Invariant: currentRecord is 0 exactly when store.recordCount is 0, else
// 1..recordCount.
struct EditSession {
    std::int16_t currentRecord;  // the record shown and acted on
    bool fileChanged;            // a record or the set of records changed
    std::int16_t menu1Choice;    // highlight of EDIT MENU #1, kept between showings
    std::int16_t menu2Choice;    // highlight of EDIT MENU #2, kept while the editor runs
    std::string savedText[FIELD_COUNT + 1];    // field f as stored in the record
    std::string currentText[FIELD_COUNT + 1];  // field f as being edited
};

// The record editor, from the record form to the confirmed EXIT. The screen
// shown when it was called is back on return.
void EDITRECORDS(Workspace& work);

// Draws the header and every field of slot `slot`: a record number, 0 for
// the blank template (no records), negative for the search criteria.
void SHOWRECORD(Workspace& work, int slot);

// --- The pieces of the editor, for the menus that reach them --------------------------

// Edits the fields of the current record one by one until Esc.
void FIELDEDITOR(Workspace& work, EditSession& session);
// The EDIT sub-menu: EDIT, CUT & PASTE, EXIT.
void EDITSUBMENU(Workspace& work, EditSession& session);
// Appends or inserts records until EXIT, Esc or a full store.
void ADDMENU(Workspace& work, EditSession& session);
// Deletes the current record after the DELETE menu.
void DELETEMENU(Workspace& work, EditSession& session);
// Reads a record number over the header and shows that record.
void GOTORECORD(Workspace& work, EditSession& session);
// Copies the current record to or from a paste buffer, or clears the buffers.
void CUTPASTEMENU(Workspace& work, EditSession& session);

// Fills the MenuTable with the items of a one-line menu.
void SETMENU(Ui& ui, std::initializer_list<std::string_view> items);
