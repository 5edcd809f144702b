// The one way from korvel to the operating system: the PC text screen, the
// keyboard, the clock, the speaker and the few DOS and BIOS facts the program
// asks for. Two implementations sit behind these free functions, chosen by
// what is linked: the terminal one (terminal*.cpp) and the headless one used
// by the tests (headless.cpp).
//
// Divided into: cells and keys, code page 437, life of the platform, the
// screen layer, the keyboard, the clock and the speaker, DOS and BIOS services.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// --- Cells and keys -------------------------------------------------------

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLS = 80;
constexpr int SCREEN_CELLS = SCREEN_ROWS * SCREEN_COLS;

// One character cell of the PC text screen.
struct Cell {
    std::uint8_t ch;    // code-page-437 character
    std::uint8_t attr;  // foreground + 16 * background, bit 7 blink
};

// A key as the PC keyboard BIOS delivers it: nothing, one character code, or
// byte 0 followed by the scan code of an extended key.
struct KeyCode {
    std::uint8_t len;      // 0 no key, 1 ordinary key, 2 extended key
    std::uint8_t code[2];  // code[0] the character (0 for extended), code[1] the scan code
};

constexpr KeyCode NO_KEY = {0, {0, 0}};
constexpr KeyCode plain_key(std::uint8_t ch) { return KeyCode{1, {ch, 0}}; }
constexpr KeyCode extended_key(std::uint8_t scan) { return KeyCode{2, {0, scan}}; }
constexpr bool same_key(KeyCode a, KeyCode b) {
    return a.len == b.len && (a.len < 1 || a.code[0] == b.code[0]) &&
           (a.len < 2 || a.code[1] == b.code[1]);
}

// Scan codes of the extended keys the program knows by name.
constexpr std::uint8_t SCAN_F1 = 59;  // F1..F10 are 59..68
constexpr std::uint8_t SCAN_F10 = 68;
constexpr std::uint8_t SCAN_F11 = 133;
constexpr std::uint8_t SCAN_F12 = 134;
constexpr std::uint8_t SCAN_HOME = 71;
constexpr std::uint8_t SCAN_UP = 72;
constexpr std::uint8_t SCAN_PGUP = 73;
constexpr std::uint8_t SCAN_LEFT = 75;
constexpr std::uint8_t SCAN_RIGHT = 77;
constexpr std::uint8_t SCAN_END = 79;
constexpr std::uint8_t SCAN_DOWN = 80;
constexpr std::uint8_t SCAN_PGDN = 81;
constexpr std::uint8_t SCAN_INS = 82;
constexpr std::uint8_t SCAN_DEL = 83;
constexpr std::uint8_t SCAN_SHIFT_TAB = 15;
constexpr std::uint8_t SCAN_CTRL_LEFT = 115;
constexpr std::uint8_t SCAN_CTRL_RIGHT = 116;
constexpr std::uint8_t SCAN_CTRL_END = 117;
constexpr std::uint8_t SCAN_CTRL_PGDN = 118;
constexpr std::uint8_t SCAN_CTRL_HOME = 119;
constexpr std::uint8_t SCAN_CTRL_PGUP = 132;
constexpr std::uint8_t SCAN_ALT_D = 32;
constexpr std::uint8_t SCAN_ALT_M = 50;
constexpr std::uint8_t SCAN_ALT_P = 25;
constexpr std::uint8_t SCAN_ALT_T = 20;

// The PC scan code of Alt with a letter ('a'..'z' or 'A'..'Z'); 0 for others.
std::uint8_t alt_scan_code(char letter);

// --- Code page 437 ------------------------------------------------------------
// The PC's character set, which the screen cells and the program's files hold,
// and the UTF-8 text of the program's built-in texts and of the host.

// The UTF-8 bytes of the glyph of character c (1 to 3 bytes, NUL-terminated).
// Character 0 is a blank; 1..31 and 127 are the PC's picture glyphs.
const char* cp437_to_utf8(std::uint8_t c);

// Converts UTF-8 text to code page 437; a character the code page lacks, or
// bytes that are not UTF-8, become '?', counted in *replaced when given. Used
// to turn the program's readable built-in texts into cells, and imported text.
std::string cp437_from_utf8(std::string_view utf8, int* replaced = nullptr);

// Converts code-page-437 bytes to UTF-8 text.
std::string cp437_string_to_utf8(std::string_view cp437);

// The byte position of the first bytes in text that are not well-formed
// UTF-8, or text.size() when all of it is.
std::size_t utf8_invalid_at(std::string_view text);

// The capital of a letter in code page 437: a..z, and the small letters of the
// upper half whose capital the code page holds (ç ü é ä å æ ö ñ). Any other
// character, a small letter without a capital here (á, ß, ÿ ...) included,
// comes back as it is.
std::uint8_t cp437_capital(std::uint8_t c);

// --- Life of the platform --------------------------------------------------

// Takes over the display and the keyboard. Returns 0, or 1 with one line
// written to stderr when the program cannot run here (no terminal).
int plat_open();

// Gives the display and keyboard back as they were and writes the text left on
// the screen (the closing notice or a stop message) where the user sees it.
void plat_close();

// The one routine the platform calls back, with what it asks of the program.
// It runs in the normal flow of the program, inside the wait it is in (the
// key read, a sleep, a printer wait), never in a signal handler.
// - RESCUE: the program is ended from outside (hang-up, terminate, the
//   terminal gone). Called within a second, before the terminal is given
//   back, so that work not yet saved can be rescued. Then the program ends.
// - UNSAVED: true when ending now would lose work (changes not saved, a
//   field being typed into). Changes nothing; asked while the terminal is
//   too small (see below).
// - CLOSE: the user leaves from the size notice with nothing unsaved. The
//   routine puts up the closing notice, as the program's own exit does; the
//   platform then ends the program with status 0, as plat_exit(0) does.
// Without a routine nothing counts as unsaved and CLOSE draws nothing.
enum class RescueAsk { RESCUE, UNSAVED, CLOSE };
using RescueRoutine = bool (*)(void* context, RescueAsk ask);
void plat_set_rescue(RescueRoutine rescue, void* context);

// While the terminal is smaller than SCREEN_COLS x SCREEN_ROWS the screen
// cannot be shown: the platform shows a notice of the size needed instead,
// centred and wrapped to the terminal's width, and keys typed meanwhile are
// dropped, never kept for later, so nothing happens unseen. Q, q or Esc on
// the notice ends the program (CLOSE above) when nothing is unsaved;
// otherwise the notice says the work is kept and waits for a larger
// terminal. At start-up a terminal too small is asked once to grow.

// Ends the program from anywhere with the given status, after plat_close.
// Used only by the program's fatal stops, and by the platform when the user
// leaves from the size notice.
[[noreturn]] void plat_exit(int status);

// --- The screen layer --------------------------------------------------------
// Rows 1..25, columns 1..80. The current position and colours belong to the
// screen, as on the PC; writing never scrolls.

void plat_set_color(int fg, int bg);  // fg 0..15, or 16..31 for fg - 16 blinking; bg 0..7
void plat_set_attr(std::uint8_t attr);
std::uint8_t plat_attr();            // the current attribute
void plat_locate(int row, int col);  // out-of-range values are clamped
int plat_row();
int plat_col();
// Writes the bytes at the current position and advances; past column 80 the
// next row follows; past the last cell of row 25 the rest is not shown.
void plat_print(std::string_view text);
std::uint8_t plat_cell_char(int row, int col);
std::uint8_t plat_cell_attr(int row, int col);
void plat_cls();  // blanks in the current colours, position (1, 1)
// Scrolls the rectangle (1-based, inclusive) by one line, up or down, filling
// the freed line with blanks in fillAttr.
void plat_scroll(int top, int left, int bottom, int right, std::uint8_t fillAttr, bool up);
void plat_read_screen(Cell* out);        // copies all SCREEN_CELLS cells out
void plat_write_screen(const Cell* in);  // copies all SCREEN_CELLS cells in
void plat_show_cursor(bool visible);     // the hardware cursor, at the current position
void plat_flush();                       // brings the display up to date with the cells

// --- The keyboard --------------------------------------------------------------

// The next key, or NO_KEY. When no key is waiting the display is brought up to
// date and the call waits: until a key arrives when the clock was not read
// since the previous call, otherwise at most until the next clock tick.
// Ctrl-Z (character 26) typed where a job-control shell can resume the
// program (its parent is in the same session and in another process group)
// is not returned: it stops the program as a stop signal does, with the
// terminal given back; when continued, the platform takes the terminal over
// again and repaints the screen. Elsewhere Ctrl-Z is an ordinary key.
KeyCode plat_read_key();

// --- The clock and the speaker --------------------------------------------------

constexpr double TICKS_PER_SECOND = 1193180.0 / 65536.0;  // the PC timer, about 18.2

struct DateTime {
    int year;    // four digits
    int month;   // 1..12
    int day;     // 1..31
    int hour;    // 0..23
    int minute;  // 0..59
    int second;  // 0..59
};

double plat_timer();              // seconds since midnight, at clock-tick resolution
double plat_monotonic();          // seconds since an arbitrary start, never going back
DateTime plat_now();              // local date and time
void plat_sleep(double seconds);  // brings the display up to date, then sleeps
void plat_beep();

// --- DOS and BIOS services -------------------------------------------------------

std::uint16_t plat_equipment_word();  // INT 11h
// The memory the system still has available for the program, at most 2,147,483,647 bytes.
std::uint32_t plat_free_memory();
// The free bytes of the program's own space for texts, at most 65,535.
std::uint32_t plat_free_text_memory();
int plat_memory_kb();  // INT 12h
void plat_dos_version(int& major, int& minor);
std::uint8_t plat_video_mode_byte();  // 0040:0049; 7 on a monochrome display
int plat_current_drive();             // 0 = A:
void plat_select_drive(int drive);    // becomes current only if the drive exists

// --- Files -------------------------------------------------------------------------
// Every file service returns 0 or a DOS error number of the same meaning as
// the host's failure. Names are DOS paths ("MACROS_1.DAT", "C:\\WORK\\JOBS.TSK");
// a name without drive or directory is in the current directory.
//
// Open files follow the host's (POSIX) rules on both platforms. A handle
// refers to the file itself, not to its name: deleting a file, renaming it,
// or renaming another file over it is neither refused nor delayed because the
// file is open or held, and the handle goes on reading and writing the same
// file, under its new name or with none, until it is closed. Only the
// read-only mark refuses a delete, as DOS does. Holding a file (the lock of a
// temporary file, below) keeps only other replacements from taking it.

constexpr int ERR_DEVICE_TIMEOUT = 24;
constexpr int ERR_DEVICE_FAULT = 25;
constexpr int ERR_BAD_FILE_NUMBER = 52;
constexpr int ERR_FILE_NOT_FOUND = 53;
constexpr int ERR_BAD_FILE_MODE = 54;
constexpr int ERR_FILE_ALREADY_OPEN = 55;
constexpr int ERR_DEVICE_IO = 57;
constexpr int ERR_FILE_EXISTS = 58;
constexpr int ERR_BAD_RECORD_LENGTH = 59;
constexpr int ERR_DISK_FULL = 61;
constexpr int ERR_INPUT_PAST_END = 62;
constexpr int ERR_BAD_RECORD_NUMBER = 63;
constexpr int ERR_BAD_FILE_NAME = 64;
constexpr int ERR_TOO_MANY_FILES = 67;
constexpr int ERR_DEVICE_UNAVAILABLE = 68;
constexpr int ERR_PERMISSION_DENIED = 70;
constexpr int ERR_DISK_NOT_READY = 71;
constexpr int ERR_DISK_MEDIA = 72;
constexpr int ERR_ADVANCED_FEATURE = 73;
constexpr int ERR_RENAME_ACROSS_DISKS = 74;
constexpr int ERR_PATH_FILE_ACCESS = 75;
constexpr int ERR_PATH_NOT_FOUND = 76;
constexpr int ERR_INTERNAL = 51;  // a failure with no number of its own

constexpr int FILE_HANDLES = 8;  // files open at once

enum class FileMode {
    READ,        // an existing file, for reading
    READ_WRITE,  // for reading and writing, created empty when missing, kept when present
    CREATE,      // created empty, or emptied when present, for writing
};

// The DOS error number for a host errno value (ERR_INTERNAL when none fits).
int dos_error_from_errno(int hostErrno);

int plat_open_file(std::string_view dosPath, FileMode mode, int& handle);
// Reads up to count bytes at offset; `got` is what was read (less at the end
// of the file, which is not an error).
int plat_read_file(int handle, std::int64_t offset, void* buffer, std::size_t count,
                   std::size_t& got);
int plat_write_file(int handle, std::int64_t offset, const void* buffer, std::size_t count);
int plat_file_length(int handle, std::int64_t& length);
// Closing a handle that is not open does nothing; closing a temporary file's
// handle abandons it (plat_abandon_temporary).
int plat_close_file(int handle);
int plat_delete_file(std::string_view dosPath);
int plat_sync_file(int handle);  // the file's data is on the disk when this returns 0
// Renames a file within its directory, replacing a file of the new name; the
// directory is synced so that the rename survives a crash.
int plat_rename_file(std::string_view fromDosPath, std::string_view toDosPath);

// --- Replacing a file ----------------------------------------------------------------
// A file is replaced through a temporary file beside it (KVSAVEnn.TMP, never
// a task file's name) that is renamed over it only once all was written and
// synced, so the old file stays whole until the new one is. Several copies of
// the program may replace files in one directory at once:
// - a temporary file is created exclusively and is held by the handle that
//   created it (an advisory lock of its own open file on the host) until it
//   is renamed or removed; no replacement takes, removes or renames a
//   temporary file it did not create;
// - the temporary files of killed replacements are held by nothing, and the
//   next replacement in their directory removes them; it skips any it cannot
//   hold, and neither opens nor follows what is not a plain file there (a
//   pipe, a device, a link), so it never waits on one.
// The replaced file keeps what it was: its permission bits, and its owner and
// group as far as the process may set them (root may; a user may keep the
// group when a member of it), never giving anyone wider access than the old
// file did. The temporary file is created private (0600) and given them
// before any data is written. A new file gets what the user's umask gives.
// A symbolic link is followed to the file it names, which is replaced (the
// temporary file goes beside that file) while the link stays a link. A link
// is followed only when it belongs to the user or to the owner of the
// directory it stands in; otherwise the replacement is refused with
// ERR_PERMISSION_DENIED.

// Starts replacing the file of a DOS path, or creating it: handle is open for
// writing on a new, empty temporary file that already has the file's
// permissions and owner. Refused: a directory, pipe or device in the file's
// place (ERR_PATH_FILE_ACCESS), a read-only file or directory
// (ERR_PERMISSION_DENIED), all temporary names taken (ERR_TOO_MANY_FILES).
int plat_create_temporary(std::string_view targetDosPath, int& handle);
// Syncs the temporary file, closes it and renames it over the file it
// replaces, then syncs the directory. The handle is closed whatever the
// result; on failure the temporary file is removed and the old file is as it
// was. Once the rename is done the file counts as replaced, even when the
// directory could not be synced.
int plat_commit_temporary(int handle);
// Closes a temporary file and removes it, leaving the file it was to replace
// as it is. A handle that is no temporary file is left alone.
void plat_abandon_temporary(int handle);

// --- Directories and disks ------------------------------------------------------------
// The host file system seen as DOS sees a disk. A: and B: hold no disk (71);
// C: is the host root, its current directory the host's current directory.
// Host names that are valid 8.3 names show upper-cased; others get a short
// alias (MYTASK~1.TSK), numbered in the sorted order of the host names. A DOS
// path resolves component by component, case-insensitively, against the
// short names and aliases, or exactly against the host names; a new file is
// created under the name as typed, unless host names differ from it only in
// case (they go by aliases then): that name is refused with ERR_FILE_EXISTS.

constexpr std::uint8_t ATTR_READ_ONLY = 0x01;
constexpr std::uint8_t ATTR_HIDDEN = 0x02;  // host names beginning with "." (not "..")
constexpr std::uint8_t ATTR_SYSTEM = 0x04;  // devices, sockets, pipes: not a file or directory
constexpr std::uint8_t ATTR_DIRECTORY = 0x10;
constexpr std::uint8_t ATTR_ARCHIVE = 0x20;

constexpr int FIND_NO_MORE = 18;  // a search found no (more) entries: not an error

// One entry found by a directory search, as DOS reports it.
struct FindData {
    std::uint8_t attribute;  // ATTR_* bits
    std::uint16_t time;      // hour * 2048 + minute * 32 + second / 2, local time
    std::uint16_t date;      // (year - 1980) * 512 + month * 32 + day; before 1980 shows 1980
    std::uint32_t size;      // bytes; 0 for directories
    char name[13];           // the 8.3 name or alias, upper case, NUL-terminated; "." and ".."
};

// Starts a search of the directory of `pattern` (DOS wildcards * and ?, any
// case) for entries whose hidden, system and directory bits are all allowed
// by attributeMask, as DOS does; returns 0 and the first entry, FIND_NO_MORE,
// or a DOS error. Subdirectories list "." and ".." first; the root neither.
int plat_find_first(std::string_view pattern, std::uint16_t attributeMask, FindData& found);
int plat_find_next(FindData& found);

// The current directory of a drive (0 = A:) without drive and leading "\"
// ("" at the root, "WORK\SUB" below it), as DOS reports it.
int plat_current_dir(int drive, std::string& directory);

// --- Whole files by host path, for the command line's script commands -------------
// Paths are the host's own ("/home/ann/jobs.tsk", or relative to the current
// directory), never DOS paths. Failures give DOS error numbers.

// Reads the whole file. What is not a plain file (a directory, a pipe, a
// device) is refused with ERR_PATH_FILE_ACCESS, without waiting on it.
int plat_read_host_file(std::string_view hostPath, std::string& bytes);

// Replaces the file with bytes, or creates it, as plat_create_temporary and
// plat_commit_temporary do (temporary file held beside it, permissions and
// owner kept, links followed): on any failure the old file stays as it was
// and no temporary file is left. A file the user may not write is refused with
// ERR_PERMISSION_DENIED, what is not a plain file with ERR_PATH_FILE_ACCESS.
int plat_replace_host_file(std::string_view hostPath, std::string_view bytes);

// The host's own words for the last host failure of a file or printer
// service ("No such file or directory"), "" when none is kept; for messages
// that add the reason to the DOS error's text. The two whole-file services
// above forget the old reason as they start, so after one of them fails ""
// means the program found the fault itself (not a plain file, a bad name).
std::string plat_last_error_text();

// The task file a host path on the command line names ("jobs.tsk",
// "/home/ann/Jobs.Tsk"), as the file chooser would give it: the full DOS
// path of its directory and of the file in it ("C:\HOME\ANN\JOBS.TSK"; an
// alias for a long name; a name in any case finds the file whose DOS name it
// is). A file not there yet keeps its name upper-cased, which must be a DOS
// name; `exists` says which. Errors: 76 when the directory is missing, 70
// when the file may not be read, 75 for a directory or what is not a plain
// file, 64 for a new name DOS cannot hold, 58 for a name that matches host
// files only by case.
int plat_host_task_file(std::string_view hostPath, std::string& dosPath, bool& exists);

// The user's home directory as a full DOS path ending in "\" ("C:\HOME\ANN\");
// ERR_PATH_NOT_FOUND when the user has none.
int plat_home_dir(std::string& directory);

// The bytes free on a drive (0 = A:), capped at 2,147,483,647.
int plat_disk_free(int drive, std::uint32_t& bytes);

// The attribute bits of an existing file or directory; 53 or 76 when missing.
int plat_file_attributes(std::string_view dosPath, std::uint8_t& attribute);

// What a file on disk is, so that a change made by another program can be
// noticed: the host's identity of the file (device and inode), its size and
// the time it was last written. Equal stamps: the same file, untouched.
struct FileStamp {
    std::uint64_t device;  // the file system holding the file
    std::uint64_t inode;   // the file within it; a file replaced by a rename gets another
    std::int64_t size;     // bytes
    std::int64_t written;  // nanoseconds since 1970 of the last write
};
constexpr bool same_stamp(const FileStamp& a, const FileStamp& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.written == b.written;
}

// The stamp of an existing file, links followed; 53 or 76 when missing.
int plat_file_stamp(std::string_view dosPath, FileStamp& stamp);
// The stamp of an open file: what was read or written through the handle.
int plat_handle_stamp(int handle, FileStamp& stamp);

// --- Printer devices -----------------------------------------------------------------------
// "LPT1:" and "LPT2:". Where a job's bytes go is decided when the device is
// opened: KORVEL_LPT1 (KORVEL_LPT2) naming a file appends the exact bytes to
// it; a value starting with "|" runs the rest as a shell command fed the
// exact bytes; otherwise the job goes to the print spooler (lp, or lpr) as
// UTF-8 text without the printer's control codes. Every service returns 0 or
// a DOS error number (68 DEVICE UNAVAILABLE when there is nowhere to print).
// A command, spooler or device that takes no bytes for 20 seconds, or a
// command or spooler still running 20 seconds after the end of its input,
// fails the job with 24 DEVICE TIMEOUT; such a command is ended with every
// process it started, as is one still running when the program ends on a
// signal or is ended from outside.

int plat_open_printer(std::string_view device, int& handle);
int plat_write_printer(int handle, const void* bytes, std::size_t count);
// Ends the job: closes the file, or waits for the command or spooler, whose
// failure is an error too; a job that timed out closes with 24 again.
// Closing a handle that is not open does nothing.
int plat_close_printer(int handle);
