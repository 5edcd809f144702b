// The macro files MACROS_1.DAT to MACROS_9.DAT: the ten macros of the
// MacroSet as ten records of 101 bytes, each the macro's bytes left-aligned
// and blank-filled to 100 bytes and then its length. Both routines run their
// file work under the file trap and report a failure in one message box.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "files/files.h"

namespace {

constexpr int MACRO_RECORD_SIZE = MACRO_MAX_LEN + 1;  // the bytes, then the length byte
constexpr int MACRO_FILES = 9;                        // MACROS_1.DAT .. MACROS_9.DAT
constexpr std::uint8_t BLANK = 32;                    // fills a record after the macro's bytes

struct MacroRecord {
    std::uint8_t bytes[MACRO_RECORD_SIZE];  // bytes 0..99 the keys, byte 100 the length
};

}  // namespace

static std::string macro_file_name(int n) {
    if (n < 1 || n > MACRO_FILES) n = 1;
    return "MACROS_" + std::to_string(n) + ".DAT";
}

static std::int64_t record_offset(int k) {
    return static_cast<std::int64_t>(k - 1) * MACRO_RECORD_SIZE;
}

static MacroRecord record_of(const Macro& macro) {
    MacroRecord record;
    int length = std::min<int>(macro.length, MACRO_MAX_LEN);
    std::memset(record.bytes, BLANK, MACRO_MAX_LEN);
    std::memcpy(record.bytes, macro.bytes, static_cast<std::size_t>(length));
    record.bytes[MACRO_MAX_LEN] = static_cast<std::uint8_t>(length);
    return record;
}

// A length byte above 100 cannot be right; the record holds at most its own
// 100 bytes, so the macro takes those and nothing past them.
static void macro_of(const MacroRecord& record, Macro& macro) {
    int length = std::min<int>(record.bytes[MACRO_MAX_LEN], MACRO_MAX_LEN);
    std::memset(macro.bytes, BLANK, MACRO_MAX_LEN);
    std::memcpy(macro.bytes, record.bytes, static_cast<std::size_t>(length));
    macro.length = static_cast<std::uint8_t>(length);
}

// Records a step's result under the file trap; true once the operation has failed.
static bool step_failed(ErrorState& errors, int result) {
    TRAPERROR(errors, result);
    return errors.fileErrorNumber != 0;
}

// Ends a guarded macro-file operation. The close of the failure path is not
// checked: the error the user must see is the one that stopped the operation.
static void finish(Ui& ui, int handle, bool failed) {
    if (!failed && step_failed(ui.errors, plat_close_file(handle))) failed = true;
    if (failed) plat_close_file(handle);
    TRAPOFF(ui.errors);
    SHOWSTATUS("");
    if (!failed) return;
    std::string answer;
    MSGBOX(ui, "WARNING! DISK ERROR.|" + ui.errors.errorMessage + "|PRESS <ESC>|",
           std::string(1, KEY_ESC), answer);
}

// Copies the bytes of an existing file beyond its first 1010 to the end of
// the replacement, so that a longer file keeps its tail.
static void keep_tail(Ui& ui, ReplaceFile& file, const std::string& name) {
    int handle = -1;
    if (plat_open_file(name, FileMode::READ, handle) != 0) return;  // no old file: no tail
    std::int64_t length = 0;
    if (!step_failed(ui.errors, plat_file_length(handle, length))) {
        std::uint8_t chunk[4096];
        for (std::int64_t at = record_offset(MACRO_COUNT + 1); at < length && !file.failed;) {
            std::size_t got = 0;
            if (step_failed(ui.errors, plat_read_file(handle, at, chunk, sizeof chunk, got)) ||
                got == 0) {
                file.failed = true;
                break;
            }
            REPLACEWRITE(ui, file, chunk, got);
            at += static_cast<std::int64_t>(got);
        }
    }
    if (ui.errors.fileErrorNumber != 0) file.failed = true;
    if (step_failed(ui.errors, plat_close_file(handle))) {
        plat_close_file(handle);
        file.failed = true;
    }
}

// Writes the ten macros as the first 1010 bytes of the file, creating it
// when missing; bytes past them are kept. The file is replaced safely: the
// new content goes to a temporary file that is renamed over the old one, so
// a failed or killed save leaves the old file as it was. Reads ui.macros;
// writes ui.errors. On a disk error fileErrorNumber stays set and a box
// waiting for Esc reports it.
void SAVEMACROS(Ui& ui, int n) {
    SHOWSTATUS(" SAVING MACRO FILE ...");
    std::string name = macro_file_name(n);
    ReplaceFile file;
    REPLACESTART(ui, file, name);
    for (int k = 1; k <= MACRO_COUNT && !file.failed; ++k) {
        MacroRecord record = record_of(ui.macros.entry[k - 1]);
        REPLACEWRITE(ui, file, record.bytes, MACRO_RECORD_SIZE);
    }
    if (!file.failed) keep_tail(ui, file, name);
    if (REPLACEEND(ui, file)) return;
    std::string answer;
    MSGBOX(ui, "WARNING! DISK ERROR.|" + ui.errors.errorMessage + "|PRESS <ESC>|",
           std::string(1, KEY_ESC), answer);
}

// Replaces the ten macros in key order with the file's complete records, and
// writes an empty record, emptying the macro, for each record the file lacks,
// so that a missing or short file becomes a whole set. Writes ui.macros and
// ui.errors, never ui.recorder. On a disk error the macros before the failing
// record are already replaced and it and those after it are unchanged.
void LOADMACROS(Ui& ui, int n) {
    SHOWSTATUS(" LOADING MACRO FILE ...");
    TRAPON(ui.errors, Trap::FILES);
    int handle = -1;
    std::int64_t length = 0;
    bool failed =
        step_failed(ui.errors, plat_open_file(macro_file_name(n), FileMode::READ_WRITE, handle));
    if (!failed) failed = step_failed(ui.errors, plat_file_length(handle, length));
    std::int64_t complete = length / MACRO_RECORD_SIZE;
    for (int k = 1; k <= MACRO_COUNT && !failed; ++k) {
        Macro& macro = ui.macros.entry[k - 1];
        if (k <= complete) {
            MacroRecord record;
            std::size_t got = 0;
            failed = step_failed(ui.errors, plat_read_file(handle, record_offset(k), record.bytes,
                                                           MACRO_RECORD_SIZE, got));
            // The file shrank under us: the record is no longer all there.
            if (!failed && got < MACRO_RECORD_SIZE)
                failed = step_failed(ui.errors, ERR_INPUT_PAST_END);
            if (!failed) macro_of(record, macro);
        } else {
            MacroRecord record = record_of(Macro{});
            failed = step_failed(ui.errors, plat_write_file(handle, record_offset(k), record.bytes,
                                                            MACRO_RECORD_SIZE));
            if (!failed) macro = Macro{};
        }
    }
    finish(ui, handle, failed);
}
