// Record editing: the record form with its edit menus and field-by-field
// editor, and the operations that add, insert, delete, reach and copy records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "info/info.h"
#include "print/print.h"
#include "records/records.h"
#include "ui/ui.h"

// Which paste buffers hold a copied record. They belong to the run, not to a
// file: creating or opening another file leaves them as they are.
struct PasteBufferFlags {
    bool bufferUsed[PASTE_BUFFERS];  // buffer Bn at index n - 1; true once a record was copied in
};

// The records that matched the last search, shared by the find menu, the
// totals and the export. Results never outlive one opening of the find menu.
// Invariant: 0 <= foundCount <= capacity; 0 <= foundPos <= foundCount;
// record[0..foundCount-1] ascending record numbers.
struct FoundList {
    std::unique_ptr<std::int16_t[]> record;  // record numbers, room for maxRecords
    int capacity;                            // maxRecords
    int foundCount;                          // records found by the last search
    int foundPos;                            // 1-based position shown, 0 none
    std::string startDateText;               // the range of the last search as typed,
    std::string stopDateText;                //   or 8 characters 176 when dates were ignored
};

// Creates the list with room for maxRecords record numbers.
void CREATEFOUNDLIST(FoundList& found, int maxRecords);

struct EditSession;

// The shared tables the editor works on, handed over by the main menu.
struct Workspace {
    Ui& ui;
    const FieldTable& fields;
    RecordStore& store;
    PasteBufferFlags& paste;
    const std::string& defaultExtension;  // ".TSK"
    ChooserTables& chooser;               // for the save dialogue's file chooser
    FoundList& found;                     // the last search's result
    PrinterCodes& printer;                // set by the print menu, read by the printing
    const std::string& printerDevice;     // "LPT1:" or "LPT2:"
    EditSession* session;                 // the editor's state while it runs, else nullptr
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
    std::int16_t editingField;  // field of currentRecord in GETINPUT, 1..21, its text as typed
                                // so far in currentText; 0 while no field is being typed into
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

// The FIND MENU: search, browse the found records, edit, save, total.
void FINDMENU(Workspace& work, EditSession& session);
// Reads the criteria, the method and the date range and fills work.found.
void SEARCHRECORDS(Workspace& work);
// yy * 10000 + mm * 100 + dd of a "99/99/99" date text; blanks count as nothing.
long DATEKEY(std::string_view date);

// What a search looks for: up to three texts on the search fields, the way
// they are matched, and an optional range of dates.
struct SearchCriteria {
    std::string text[3];  // criteria on fields 1, 12, 13, blanks trimmed; "" is ignored
    bool findWithin;      // method 2: anywhere in the field; method 1: from its left
    bool checkDate;       // only records whose date lies in the range
    int dateField;        // 2 Date Assigned or 3 Date to be Done
    long startKey;        // DATEKEY of the range's ends, inclusive
    long stopKey;
};

// Puts the numbers of the records matching the criteria, in record order,
// into found.record and their count into found.foundCount. One pass over the
// records, which are read in place.
void MATCHRECORDS(const FieldTable& fields, const RecordStore& store,
                  const SearchCriteria& criteria, FoundList& found);

// A 128-bit integer: totals near the 20 characters they are shown in need
// more than 64 bits at 18 decimals.
__extension__ typedef __int128 Int128;

// A total of value texts, exact to 18 decimals, so that what it shows is the
// decimal sum of what the fields hold at any size.
struct ExactTotal {
    Int128 units;  // the total in units of 10^-18, about +-1.7e20 at most
};

// CALC: totals the four user values of the found records and shows them.
void DOCALC(Workspace& work);
// Adds the number at the start of a text to total, exactly: blanks ignored,
// sign, digits, point, exponent with E or D; no number adds 0. Digits beyond
// the 18th decimal are rounded down. Returns false, leaving total as it was,
// when the number or the sum lies beyond what the total holds.
bool ADDVALUE(ExactTotal& total, std::string_view text);
// A total laid out as the value field f shows totals: 20 characters, integer
// columns, point and decimals; "" when it needs more than 20 characters.
std::string FORMATTOTAL(const ExactTotal& total, const FieldTable& fields, int f);

// Fills the MenuTable with the items of a one-line menu.
void SETMENU(Ui& ui, std::initializer_list<std::string_view> items);
