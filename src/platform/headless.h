// The headless platform: a test instrument behind the same interface as the
// terminal. Keys come from a script, the clock is virtual and moves one tick
// on every poll that finds no key, beeps are counted, and every cell can be
// read back as text and attributes. Nothing waits in real time.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// Thrown by plat_exit, so a test sees a fatal stop of the program.
struct HeadlessExit : std::runtime_error {
    int status;
    explicit HeadlessExit(int code)
        : std::runtime_error("program ended with status " + std::to_string(code)), status(code) {}
};

// Thrown by a file service armed with headless_kill_at_file: the program
// stops there as if killed, and the in-memory files stay as they are.
struct HeadlessKilled : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Thrown by the headless keyboard when the program waits for a key that the
// script no longer holds, so that a test fails with a message instead of
// hanging. Only the headless platform throws it; the program never catches it.
struct HeadlessScriptEnded : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Thrown when the program keeps reading the clock without ever asking for a
// key: on the terminal it would spin there for ever.
struct HeadlessStuck : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct HeadlessOptions {
    std::uint32_t freeMemory = 135000;       // what plat_free_memory reports
    std::uint32_t freeTextMemory = 42000;    // what plat_free_text_memory reports
    std::uint8_t videoModeByte = 3;          // 7 for a monochrome display
    double startTimer = 10 * 3600.0;         // seconds since midnight when the run starts
    DateTime date = {1991, 3, 7, 10, 0, 0};  // the local date and time at the start
    // Virtual seconds the program may go on reading the clock and polling (a
    // blinking cursor) after the script ran out, before HeadlessScriptEnded
    // ends the run. Fuzz targets and the monkey make it short: their runs end
    // soon after the keys do.
    double idleSeconds = 600.0;
};

// Starts a fresh run: blank screen in white on black, empty script, no beeps,
// the clock at the start time, drive C: current.
void headless_reset(const HeadlessOptions& options = HeadlessOptions{});

// Appends keys to the script. Plain characters stand for themselves; names in
// braces stand for other keys: {Enter} {Esc} {Tab} {Backspace} {Up} {Down}
// {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del} {F1}..{F12}
// {Ctrl-Left} {Ctrl-Right} {Ctrl-A}..{Ctrl-Z} {Alt-A}..{Alt-Z} {Wait} (one
// poll that finds no key), {HangUp} (the program is ended from outside: the
// rescue routine runs, then plat_exit(129) throws HeadlessExit),
// {Size=80x24} (the terminal becomes that size, in columns and rows, and the
// poll finds no key) and {{ for a literal brace. A Ctrl-Z is an ordinary key
// here, as on a terminal no job-control shell could resume.
void headless_keys(std::string_view script);
// Appends one KeyCode to the script.
void headless_key(KeyCode key);
// Keys of the script not yet read.
int headless_keys_left();

// The size of the simulated terminal, 80 x 25 after a reset. While it is
// smaller, keys of the script are dropped as the terminal platform drops
// them: a key read takes one and finds no key, and Q, q or Esc with nothing
// unsaved ends the program as it does (the rescue routine's CLOSE, then
// plat_exit(0) throws HeadlessExit).
void headless_set_size(int cols, int rows);
// The size notice the terminal platform would show instead of the screen,
// as last shown (on a change of size, and again on a quit key refused), its
// lines joined by '\n'; empty while the terminal is large enough.
std::string headless_size_notice();

// Calls check before every key the script delivers, with the context the
// program handed to plat_set_rescue (its shared tables), so that a test can
// look at them between keys; nullptr stops it. Kept across headless_reset.
void headless_set_key_check(void (*check)(void* context));

// The screen as the program drew it.
std::string headless_row_text(int row);   // the 80 characters of a row, as UTF-8
std::string headless_row_bytes(int row);  // the 80 code-page-437 bytes of a row
std::vector<std::uint8_t> headless_row_attrs(int row);
std::string headless_rect_text(int top, int left, int bottom, int right);  // rows joined by '\n'
std::string headless_screen_text();  // all 25 rows, joined by '\n'

int headless_beeps();
int headless_flushes();
bool headless_cursor_visible();
bool headless_closed();             // plat_close was called
double headless_virtual_seconds();  // virtual time passed since the reset

// --- Files ---------------------------------------------------------------------------
// The headless platform keeps an in-memory host file system: drive C: is its
// root "/", holding directories and files under host names (case kept, any
// length), each with a modification time and a writable flag. Its current
// directory is the root unless a test sets another. Paths given to the
// functions below are DOS paths ("C:\\WORK\\JOBS.TSK", "MACROS_1.DAT"),
// resolved like the program's own, except headless_make_dir and
// headless_put_file, which take host paths when they begin with "/"
// ("/work/My Tasks.tsk"), creating missing directories.

enum class FileOp {
    OPEN,
    READ,
    WRITE,
    LENGTH,
    CLOSE,
    DELETE,
    SYNC,
    RENAME,
    FIND,
    CURDIR,
    DISKFREE,
    ATTRIBUTES
};

// The steps of a replacement count as the host's calls: plat_create_temporary
// (and plat_replace_host_file's start) as an OPEN, plat_commit_temporary as a
// SYNC, a CLOSE and a RENAME in that order; plat_abandon_temporary as none.
// A temporary file is held by its handle until it is renamed, removed or its
// handle closed, and a kill closes every handle.

// Makes a later call of a file service fail with a DOS error: after `skip`
// calls of that operation succeed, the next one fails, changing nothing.
void headless_fail_file(FileOp op, int dosError, int skip = 0);
// Stops the program, as a SIGKILL would, just before a later call of a file
// service: after `skip` calls of that operation the next one throws
// HeadlessKilled without doing anything.
void headless_kill_at_file(FileOp op, int skip = 0);
void headless_put_file(std::string_view dosPath, std::string_view bytes);
bool headless_has_file(std::string_view dosPath);
std::string headless_file(std::string_view dosPath);  // "" when missing
void headless_set_read_only(std::string_view dosPath, bool readOnly);
int headless_open_files();  // handles still open
void headless_make_dir(std::string_view path);
// Removes a directory and all it holds, as another program may while this
// one runs; the current directory may be left pointing at nothing.
void headless_remove_dir(std::string_view hostPath);
void headless_set_current_dir(std::string_view hostPath);  // "/work"
void headless_set_file_time(std::string_view path, const DateTime& time);
void headless_set_disk_free(std::uint32_t bytes);  // what plat_disk_free reports for C:
// The user's home directory plat_home_dir reports ("/home/ann"); none after a reset.
void headless_set_home_dir(std::string_view hostPath);
// Makes a directory refuse new files and renames in it, as a read-only
// directory of the host does.
void headless_set_dir_read_only(std::string_view path, bool readOnly);
// Makes listing a directory fail with PERMISSION DENIED, as a directory the
// user may not read does; the names in it are then unknown too.
void headless_set_dir_unreadable(std::string_view path, bool unreadable);
// The host names in a directory, sorted, joined by "|" (to see temporary files).
std::string headless_dir_names(std::string_view path);

struct HeadlessFileInfo {
    std::string hostPath;  // "/work/Jobs.tsk"
    std::size_t size;      // bytes
};
// Every file of the in-memory tree, in the order of their host paths.
std::vector<HeadlessFileInfo> headless_all_files();

// Empties the in-memory files and forgets injected faults; part of headless_reset.
void headless_reset_files();

// --- Printers -------------------------------------------------------------------------------
// The headless printers keep what each device received, job after job.

enum class PrinterOp { OPEN, WRITE, CLOSE };

// After `skip` calls of that operation succeed, the next fails with dosError.
void headless_fail_printer(PrinterOp op, int dosError, int skip = 0);
std::string headless_printed(std::string_view device);  // all bytes sent to "LPT1:" so far
int headless_print_jobs(std::string_view device);       // jobs opened and closed

// Forgets what the printers received and any injected fault; part of headless_reset.
void headless_reset_printers();
