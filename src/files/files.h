// Files and disks: the directory listing and disk queries, the file chooser,
// and the macro files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/ui.h"

// --- Drives and remembered locations ----------------------------------------------------

constexpr int DRIVE_COUNT = 21;     // A: .. U:
constexpr int CHOOSER_DRIVES = 16;  // the chooser offers A: .. P:
constexpr int DRIVE_C = 2;          // C:, the host's own file system, always there

// Which drives exist, filled by the start-up probe.
struct DriveTable {
    std::uint8_t present[DRIVE_COUNT];  // 1: drive d (0 = A:) exists
};

// A drive and directory the file chooser remembers for its next call.
struct FileLocation {
    std::int16_t drive;     // 0 = A:; -1 nothing chosen yet
    std::string directory;  // a prefix ending in "\", e.g. C:\TASKS\ .
};

// The last successful choices of the two chooser modes, kept for the run.
struct FileLocations {
    FileLocation lastOpen;  // LastOpenLocation
    FileLocation lastSave;  // LastSaveLocation
};

// --- Files this copy read or wrote (one shared table) -------------------------------------

constexpr int KNOWN_FILES = 8;  // the task file and the last export targets of the run

// A file as this copy last left it on disk: read by an open, or written by a
// save or an export. A save over it asks first when it changed since.
struct KnownFile {
    std::string path;            // the full DOS path it was read or written by; "" unused
    FileStamp stamp;             // identity, size and write time then
    std::int32_t heldRecords;    // task file: the records it held when opened or saved; else 0
    std::int32_t loadedRecords;  // of those, the records in memory; fewer: opened in part
};

// Invariant: at most one entry per path (compared case-blind); when every
// entry is used, they are replaced in turn, the oldest first.
struct KnownFiles {
    KnownFile file[KNOWN_FILES];  // the entries, in no order
    std::int32_t nextEvicted;     // the entry a new path replaces when all are used, 0..7
};

// Remembers path as read or written now, with its stamp on disk; a path
// whose stamp cannot be taken is forgotten. held > loaded marks a file that
// was opened only in part.
void KNOWFILE(KnownFiles& known, std::string_view path, std::int32_t held, std::int32_t loaded);
// Remembers path with a stamp the caller took from the open file.
void KNOWFILESTAMP(KnownFiles& known, std::string_view path, const FileStamp& stamp,
                   std::int32_t held, std::int32_t loaded);
// The entry of the file a write to path would replace: the same path, or
// the same file on disk under another name; nullptr when none.
const KnownFile* KNOWNFILE(const KnownFiles& known, std::string_view path);
// The question the chooser asks before a save replaces the existing file at
// path: the plain "FILE EXISTS!|| OVERWRITE (Y/N)? |", with lines added
// when the file was opened only in part and when it changed on disk since
// this copy read or wrote it.
std::string OVERWRITEQUESTION(const KnownFiles& known, std::string_view path);

// --- The directory listing (one shared table) ------------------------------------------

constexpr int LISTING_CAPACITY = 256;

// One directory entry formatted for display: four fixed-width texts.
struct DirEntry {
    std::string name;        // 12: "  ..        ", "PROG    .C  ", "README      "
    std::string sizeColumn;  // 10: " 1234567" right-aligned, or "   <DIR>  "
    std::string date;        // 10: " 3-07-1991"
    std::string time;        // 8: " 9:05am "
};

// Entries of the directories and files listed, and their sorted order.
// Invariant: 0 <= count <= LISTING_CAPACITY; order[first-1..last-1] of a
// listing run holds the entry numbers first..last sorted by name.
struct DirectoryListing {
    int count;                             // entries held; setting it to 0 empties the table
    DirEntry entry[LISTING_CAPACITY];      // entry i at index i - 1, in the order found
    std::int16_t order[LISTING_CAPACITY];  // sorted position p holds an entry number at p - 1
};

// One directory search result formatted for display.
DirEntry FORMATENTRY(const FindData& found);

// Appends the entries matching pattern whose attribute, masked with 1Fh,
// equals `attribute`, under the file trap (ui.errors).
void LISTENTRIES(Ui& ui, DirectoryListing& listing, std::string_view pattern,
                 std::uint16_t attribute);
void LISTDIRS(Ui& ui, DirectoryListing& listing, std::string_view pattern);
void LISTFILES(Ui& ui, DirectoryListing& listing, std::string_view pattern);
void SORTENTRIES(DirectoryListing& listing, int first, int last);
// True when at least one plain file matches path; the listing is untouched.
bool FILEEXISTS(Ui& ui, std::string_view path);
int CURDRIVE();
void SETDRIVE(int drive);
std::string CURDRIVENAME();   // "C:"
std::string CURDIR(Ui& ui);   // "\" or "\WORK\SUB\"; "" after a trapped error
std::string CURPATH(Ui& ui);  // "C:\WORK\"
// The free bytes of a drive; left unchanged after a trapped error.
void DISKSPACE(Ui& ui, int drive, std::int32_t& free);

// --- The file chooser -------------------------------------------------------------------

// What CHOOSEFILE leaves in resultArg when the user cancels: the one
// character Esc, which no path can be.
constexpr char CANCELLED_NAME[] = {static_cast<char>(KEY_ESC), '\0'};

// Open mode (mode 0): nameArg is the pattern ("*.TSK"); resultArg receives
// the chosen path or CANCELLED_NAME. Save mode (mode not 0): nameArg is the
// proposed name and receives the chosen path; resultArg is the extension
// and becomes CANCELLED_NAME when cancelled; mode becomes 1 when the user
// confirmed overwriting an existing file, -1 when the chooser could not
// start (after its warning box), else 0. The overwrite question comes from
// OVERWRITEQUESTION over `known`. A remembered directory that is gone or
// unreadable is replaced by its nearest readable ancestor, else the current
// directory, else C:\, so that a chooser can always be reached.
void CHOOSEFILE(Ui& ui, DirectoryListing& listing, const DriveTable& drives,
                FileLocations& locations, const KnownFiles& known, std::string& nameArg,
                std::string& resultArg, int& mode);

// --- Replacing a file safely --------------------------------------------------------------

// A file being written in place of another: the bytes go to a temporary
// file beside it, which is synced and renamed over the old file only when
// everything was written. The old file is never touched before that. The
// platform holds the temporary file for as long as it exists, so copies of
// the program saving into one directory at once never take each other's,
// and the new file keeps the old one's permissions and owner; a symbolic
// link is followed and stays a link (see platform.h).
struct ReplaceFile {
    std::string path;       // the file to replace or create
    int handle;             // the open temporary file, -1 when none
    std::int64_t position;  // where the next bytes go
    FileStamp written;      // after a replacement: the stamp of the file as written
    bool failed;            // a step failed; ui.errors says which
};

// The directory part of a DOS path with its drive: "C:\WORK\" of
// "C:\WORK\JOBS.TSK", "A:" of "A:PLAN.TSK", "" of "JOBS.TSK".
std::string DIRECTORYOF(std::string_view path);

// Starts a replacement under the file trap: clears out the temporary files
// of killed saves in the directory and creates this one. A read-only file,
// a directory, pipe or device in the file's place, and a link that may not
// be followed are refused. Returns false once a step failed.
bool REPLACESTART(Ui& ui, ReplaceFile& file, std::string_view path);
// Appends bytes; does nothing after a failure.
bool REPLACEWRITE(Ui& ui, ReplaceFile& file, const void* bytes, std::size_t count);
// Syncs, closes and renames over the old file; after any failure removes the
// temporary file. Blanks the status line and switches the trap off; shows
// no box. Returns whether the file was replaced.
bool REPLACEEND(Ui& ui, ReplaceFile& file);

// --- Macro files --------------------------------------------------------------------------

// Writes the ten macros to MACROS_n.DAT in the current directory (n outside
// 1..9 is taken as 1). A disk error is reported in a message box.
void SAVEMACROS(Ui& ui, int n);
// Replaces the ten macros with those of MACROS_n.DAT, creating or completing
// the file when it is missing or short. A disk error is reported in a box.
void LOADMACROS(Ui& ui, int n);
