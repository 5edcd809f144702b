// Task records: the field table, the 512-byte record layout and the record
// store that holds the open task file in memory with its special slots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "files/files.h"
#include "ui/ui.h"

constexpr int FIELD_COUNT = 21;
constexpr int RECORD_LENGTH = 512;  // bytes of one TaskRecord, the unit of a task file

// Special slots of the RecordStore.
constexpr int SEARCH_SLOT = -12;   // the search criteria
constexpr int PICTURE_SLOT = -11;  // the input picture of every field
constexpr int PASTE_SLOT_1 = -1;   // paste buffer Bn is slot -n, n = 1..10
constexpr int PASTE_BUFFERS = 10;
constexpr int TEMPLATE_SLOT = 0;  // the empty form of every field
constexpr int FIRST_SLOT = -12;
constexpr int DEFAULT_MAX_RECORDS = 225;

// One task: 21 fixed-width fields of code-page-437 text, blank-padded, no
// separators. The layout is the task file format.
struct TaskRecord {
    std::uint8_t bytes[RECORD_LENGTH];
};

// One field of the record form.
struct FieldDef {
    char fieldType;           // "S" text, "D" date, "B" decimal; "I", "R", "G" numeric too
    std::int16_t width;       // characters, 1..49; the picture and the record slot have it too
    std::int16_t row;         // row 1..25 of the field on the record form
    std::int16_t column;      // column 1..80 of its first character
    std::int16_t foreground;  // 0..15
    std::int16_t background;  // 0..7
    char reservedFlag;        // 'N'; kept, never acted on
    char requiredFlag;        // 'Y': the field may not be left empty
    char skipFlag;            // 'N': the field-by-field editor visits the field
};

// The fields the search matches against, in order.
struct SearchFields {
    std::int16_t count;     // 3
    std::int16_t field[3];  // 1 Task, 12 Main Index, 13 Secondary Index
};

// The 21 fields, indexed 1..FIELD_COUNT (index 0 unused). Built once at
// start-up from the built-in definitions; never changed afterwards.
// Invariant: offset[f] + def[f].width == offset[f + 1], offset[1] == 0 and
// offset[FIELD_COUNT + 1] == RECORD_LENGTH.
struct FieldTable {
    std::int16_t fieldCount;                      // FIELD_COUNT
    FieldDef def[FIELD_COUNT + 1];                // the definitions
    std::int16_t offset[FIELD_COUNT + 2];         // byte offset of field f in a TaskRecord
    std::string computedMark[FIELD_COUNT + 1];    // unused tenth item of a definition
    std::string label[FIELD_COUNT + 1];           // written before the value in a document
    std::string separator[FIELD_COUNT + 1];       // written after it; empty stored as CR LF
    std::int16_t pointPosition[FIELD_COUNT + 1];  // 1-based "." in a numeric picture, else 0
    std::int16_t decimals[FIELD_COUNT + 1];       // places after the point, numeric fields only
    double scale[FIELD_COUNT + 1];                // 10^(decimals + 1), numeric fields only
    SearchFields searchFields;                    // 1, 12, 13
};

// The records of the open task file and the special slots, one array of
// TaskRecords indexed by slot -12..maxRecords. Created once at start-up with
// its capacity fixed for the run.
// Invariants: 0 <= recordCount <= maxRecords; slots -11 and 0 never change
// after start-up; slots recordCount+1..maxRecords are not part of the file.
struct RecordStore {
    std::unique_ptr<TaskRecord[]> slots;  // maxRecords + 13 records; slot s at [s + 12]
    std::int16_t maxRecords;              // capacity in records, 11..31999
    std::int16_t recordCount;             // records held in slots 1..recordCount
    std::string currentFileName;          // base name of the task file, "" for a new one
    std::string lastDirectory;            // DOS directory of the file last opened or saved, "" none
    FileStamp fileStamp;                  // that file on disk as it was read or written
    std::int32_t fileRecords;             // the records it held then, loaded or not
};

// Builds the table from the built-in definitions and derives the offsets and
// the numeric formats from the pictures.
void BUILDFIELDTABLE(FieldTable& fields);

// Creates the store for maxRecords records and fills its fixed slots: the
// pictures, the template, blank search criteria and ten template paste buffers.
void CREATESTORE(RecordStore& store, const FieldTable& fields, std::int16_t maxRecords);

// The record in slot s, or nullptr when the store has no such slot.
TaskRecord* SLOTRECORD(RecordStore& store, int s);
const TaskRecord* SLOTRECORD(const RecordStore& store, int s);

// The text of field f of slot s, exactly width characters; "" for f outside
// 1..21 or a slot the store does not have.
std::string GETFIELD(const FieldTable& fields, const RecordStore& store, int f, int s);

// Stores t into field f of slot s, cut or blank-padded to the width; nothing
// for f outside 1..21 or a slot the store does not have.
void PUTFIELD(const FieldTable& fields, RecordStore& store, int f, int s, std::string_view t);

// The input picture of field f.
std::string GETPICTURE(const FieldTable& fields, const RecordStore& store, int f);

// Copies the 512 bytes of slot `from` over slot `to`.
void COPYRECORD(RecordStore& store, int from, int to);

// Makes room for a new record at slot `at` (1..recordCount + 1): the records
// from `at` on move up by one as one block, recordCount grows by one, and
// slot `at` becomes a copy of the template. Nothing happens when the store
// is full or `at` is out of range; returns whether the record was made.
bool INSERTRECORD(RecordStore& store, int at);

// Removes the record at slot `at` (1..recordCount): the records after it move
// down by one as one block and recordCount shrinks by one.
bool DELETERECORD(RecordStore& store, int at);

// Resets the store for a new, empty task file: no name, no records, every
// record slot a copy of the template. Paste buffers and criteria survive.
void NEWFILE(RecordStore& store);

// The empty value of a picture: "Y", "T" for "L", "+" kept, blanks for
// "X", "A", "N", "!", "#" and "9", every other character copied.
std::string BLANKPICTURE(std::string_view picture);

// --- Task files -------------------------------------------------------------------------
// A task file is the records 1..recordCount, 512 bytes each, in order, with
// nothing before, between or after them.

constexpr int TASK_FILE_MAX_RECORDS = 32750;  // the most records a file's length is taken to hold

// The file chooser's tables, which the save dialogues hand on to it.
struct ChooserTables {
    DirectoryListing& listing;
    const DriveTable& drives;
    FileLocations& locations;
    KnownFiles& known;  // the files read and written in the run, for the overwrite question
};

enum class SaveOutcome {
    SAVED,      // the file was written
    CANCELLED,  // the user cancelled the name prompt; nothing was written
    FAILED,     // writing failed; the old file is as it was
};

// The records a file of `length` bytes holds: length / 512 rounded to the
// nearest whole number, a half to the even one, at most 32750.
int TASKFILERECORDS(std::int64_t length);

// Replaces the records with the file's; sets currentFileName, fileStamp and
// fileRecords. On failure a box reports it and ui.errors.fileErrorNumber
// stays set; a file of more records than the store holds loads what fits and
// says how many were left.
void LOADTASKFILE(Ui& ui, RecordStore& store, std::string_view path);
// LOADTASKFILE, then the file is known as opened, with what it held.
void OPENTASKFILE(Ui& ui, RecordStore& store, KnownFiles& known, std::string_view path);

// REPLACEEND, then after a failure the disk error box with "FILE NOT SAVED
// - THE OLD FILE IS UNCHANGED.".
bool REPLACEFINISH(Ui& ui, ReplaceFile& file);

// Writes records 1..recordCount to path. The records go to a temporary file
// in the same directory, which is synced and then renamed over the old file,
// so a failed save leaves the old file as it was; a read-only file is
// refused. Only a save that wrote the file sets currentFileName,
// lastDirectory, fileStamp and fileRecords. Returns whether it was written.
bool SAVETASKFILE(Ui& ui, RecordStore& store, std::string_view path);

// The path chosen in the file chooser's save mode, or CANCELLED_NAME when
// the user cancelled or the chooser could not start (startFailed then says
// which, when given).
std::string ASKSAVENAME(Ui& ui, ChooserTables& chooser, std::string_view name,
                        std::string_view extension, bool* startFailed = nullptr);

// Asks for the name and saves the whole file; fileChanged is cleared only
// when the file was written, and the file is known as saved. A chooser that
// could not start counts as a failure, not a cancel.
SaveOutcome SAVEDIALOG(Ui& ui, RecordStore& store, ChooserTables& chooser,
                       std::string_view defaultExtension, bool& fileChanged);

// The path without drive, directories and extension: C:\WORK\JOBS.TSK gives JOBS.
std::string BASENAME(std::string_view path);

// --- Export of searched records ------------------------------------------------------------
// `found` holds `count` record numbers (1..recordCount) in the order of the search.

// Writes the found records as a task file of their own, replacing any file
// of that name safely. Returns whether the file was written.
bool SAVEFOUND(Ui& ui, const RecordStore& store, const std::int16_t* found, int count,
               std::string_view path);
// Writes the found records as a text document of 22-line blocks, CR LF line
// ends, replacing any file of that name safely.
bool SAVEDOCUMENT(Ui& ui, const FieldTable& fields, const RecordStore& store,
                  const std::int16_t* found, int count, std::string_view path);
// The document block of one record, 22 lines each ended by CR LF.
std::string DOCUMENTBLOCK(const FieldTable& fields, const RecordStore& store, int record);
// Asks for a name (proposed empty, extension .TSK) and runs SAVEFOUND.
void SAVEFOUNDDIALOG(Ui& ui, const RecordStore& store, ChooserTables& chooser,
                     const std::int16_t* found, int count);
// Asks for a name (proposed currentFileName, extension .DOC) and runs SAVEDOCUMENT.
void SAVEDOCDIALOG(Ui& ui, const FieldTable& fields, const RecordStore& store,
                   ChooserTables& chooser, const std::int16_t* found, int count);

// --- Task files as CSV and JSON, for scripts -------------------------------------------------
// The text of the records of a task file in today's formats. The field names
// of FIELD_NAMES head the columns; text goes from code page 437 to UTF-8 with
// the trailing blanks of each field removed. A date or value that holds no
// entry (only blanks and its picture's literals, as "  /  /  ") is empty, and
// a value loses its blanks on both sides, so "    120.50" reads "120.50".

constexpr int IMPORT_MOST_RECORDS = 31999;

// Records (whole 512-byte records) as CSV: a header row, then one row per
// record, CR LF line ends, fields quoted when they hold a comma or a quote;
// an empty date or value is an empty cell.
std::string EXPORTCSV(const FieldTable& fields, std::string_view records);
// Records as a JSON array of objects keyed by the field names, one per line.
// An empty date or value is null; a value that is a plain decimal (optional
// sign, digits, a point or both) is a JSON number written from its digits
// without rounding ("-.05" gives -0.05, "120.50" gives 120.5); any other
// value, and every text and date, is a string.
std::string EXPORTJSON(const FieldTable& fields, std::string_view records);

struct ImportResult {
    std::string records;  // the task file, whole records; empty after a refusal
    int replaced;         // characters code page 437 lacks, imported as '?'
    std::string error;    // why the CSV was refused: "line 3, column 2 (Date Assigned): ..."
};

// A CSV whose header names some or all of the fields, in any order (names as
// EXPORTCSV writes them, case and blanks around them ignored), turned back
// into task records the way the field editor would store what it holds; a
// field without a column holds the template's empty form. A value is stored
// in the editor's form when it is one, trimmed or not (". 0" gives
// "       . 0"), else as a plain number with its decimals completed ("12.5"
// gives "     12.50"); a date in the editor's form as it stands, else as
// M/D/YY or M/D/YYYY zero-padded with the year's last two digits
// ("2/7/1991" gives "02/07/91"). Refuses (error set, records empty) a header
// with a name no field has or a field named twice, a row of another number
// of cells, a cell that is not UTF-8 text, a text longer than its field, a
// date or value the field editor would not store, and more than
// IMPORT_MOST_RECORDS records.
ImportResult IMPORTCSV(const FieldTable& fields, std::string_view csv);
