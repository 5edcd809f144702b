// Task files: loading a whole file into the record store, saving the store
// safely over a file, the save dialogue with its name prompt, and the base
// name shown in the record header.
#include <algorithm>
#include <string>

#include "records/records.h"

namespace {

// Loads and saves move this many consecutive slots per platform call, which works because records
// 1..recordCount lie back to back in the slot array; 64 records of 512 bytes make the 32 KB.
constexpr int CHUNK_RECORDS = 64;  // records read or written by one call: 32 KB

}  // namespace

// Counts the records in a file of the given length, rounding a partial record to the nearest
// whole. A length of 0 or less gives 0, and the result is capped at TASK_FILE_MAX_RECORDS. With
// 512-byte records, 1280 bytes gives 2 and 1792 bytes gives 4 (ties go to the even count), while
// 1300 bytes gives 3.
int TASKFILERECORDS(std::int64_t length) {
    if (length <= 0) return 0;
    std::int64_t whole = length / RECORD_LENGTH;
    std::int64_t rest = length % RECORD_LENGTH;
    // A half rounds to the even count.
    if (rest * 2 > RECORD_LENGTH || (rest * 2 == RECORD_LENGTH && whole % 2 == 1)) ++whole;
    return static_cast<int>(std::min<std::int64_t>(whole, TASK_FILE_MAX_RECORDS));
}

// Strips a leading drive such as "C:", then everything up to the last backslash, then everything
// from the first dot. For example, "C:\TASKS\WORK.TSK" gives "WORK" and "A:NOTES.V2.TSK" gives
// "NOTES". Only a backslash counts as a separator.
std::string BASENAME(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') path.remove_prefix(2);
    std::size_t slash = path.rfind('\\');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    return std::string(path.substr(0, path.find('.')));
}

// The '|' characters split the box text into lines. Esc is the only key accepted, and the answer
// is discarded.
static void show_disk_error(Ui& ui, const std::string& lines) {
    std::string answer;
    MSGBOX(ui, "WARNING! DISK ERROR.|" + lines + "|PRESS <ESC>|", std::string(1, KEY_ESC), answer);
}

void LOADTASKFILE(Ui& ui, RecordStore& store, std::string_view path) {
    SHOWSTATUS(" LOADING FILE ...");
    bool complete = true;
    int dropped = 0;
    // The name and directory are taken before any file step, so they stay set even when the open
    // or a read fails.
    store.currentFileName = BASENAME(path);
    store.lastDirectory = DIRECTORYOF(path);
    ErrorState& errors = ui.errors;
    TRAPON(errors, Trap::FILES);

    int handle = -1;
    std::int64_t length = 0;
    // Each platform step runs only while every step before it has succeeded, so the first failure
    // skips the rest.
    bool failed = FILESTEPFAILED(errors, plat_open_file(path, FileMode::READ, handle));
    if (!failed) failed = FILESTEPFAILED(errors, plat_file_length(handle, length));
    if (!failed) failed = FILESTEPFAILED(errors, plat_handle_stamp(handle, store.fileStamp));
    if (!failed) {
        // fileRecords keeps the file's own count, while recordCount keeps only the part that fits
        // in the store.
        int n = TASKFILERECORDS(length);
        store.fileRecords = n;
        store.recordCount = static_cast<std::int16_t>(std::min<int>(n, store.maxRecords));
        if (n > store.maxRecords) {
            dropped = n - store.maxRecords;
            complete = false;
        }
        // Whole chunks of records straight into their slots; the bytes of a
        // last slot beyond the end of the file keep the template.
        for (int first = 1; first <= store.recordCount && !failed; first += CHUNK_RECORDS) {
            // With 150 records, the chunks are 64 records from slot 1, 64 from slot 65, and 22
            // from slot 129.
            int count = std::min(CHUNK_RECORDS, store.recordCount - first + 1);
            for (int s = first; s < first + count; ++s) COPYRECORD(store, TEMPLATE_SLOT, s);
            std::size_t got = 0;
            // The file offset of slot first is (first - 1) × 512, so the chunk at slot 65 is read
            // from byte 32768.
            failed = FILESTEPFAILED(
                errors, plat_read_file(handle, static_cast<std::int64_t>(first - 1) * RECORD_LENGTH,
                                       SLOTRECORD(store, first)->bytes,
                                       static_cast<std::size_t>(count) * RECORD_LENGTH, got));
        }
    }
    // Closing the file and turning the trap off happen on every path, before any message box
    // appears.
    plat_close_file(handle);
    TRAPOFF(errors);
    SHOWSTATUS("");
    // A read failure is reported instead of the too-large message; the two never both show.
    if (failed) {
        show_disk_error(ui, errors.errorMessage);
    } else if (!complete) {
        errors.errorMessage =
            "FILE TO LARGE FOR MEMORY !|LAST " + NUMTEXT(dropped) + " RECORDS NOT LOADED.";
        show_disk_error(ui, errors.errorMessage);
    }
}

// Returns REPLACEEND's result. On failure, adds a line saying the old file is unchanged.
bool REPLACEFINISH(Ui& ui, ReplaceFile& file) {
    bool written = REPLACEEND(ui, file);
    if (!written)
        show_disk_error(ui,
                        ui.errors.errorMessage + "|FILE NOT SAVED - THE OLD FILE IS UNCHANGED.");
    return written;
}

// Writes records 1..recordCount in chunks, and stops writing once file.failed is set. An empty
// store writes nothing but still finishes the replacement.
bool SAVETASKFILE(Ui& ui, RecordStore& store, std::string_view path) {
    SHOWSTATUS(" SAVING FILE ...");
    ReplaceFile file;
    REPLACESTART(ui, file, path);
    for (int first = 1; first <= store.recordCount && !file.failed; first += CHUNK_RECORDS) {
        int count = std::min(CHUNK_RECORDS, store.recordCount - first + 1);
        REPLACEWRITE(ui, file, SLOTRECORD(store, first)->bytes,
                     static_cast<std::size_t>(count) * RECORD_LENGTH);
    }
    if (!REPLACEFINISH(ui, file)) return false;
    // The header names the file only once it holds the records.
    store.currentFileName = BASENAME(path);
    store.lastDirectory = DIRECTORYOF(path);
    store.fileRecords = store.recordCount;
    store.fileStamp = file.written;
    return true;
}

// An extension with no dot, or none at all, becomes ".DAT". CHOOSEFILE fills name and extension in
// place. Mode 1 goes in, and a negative mode coming back is reported through startFailed.
std::string ASKSAVENAME(Ui& ui, ChooserTables& chooser, std::string_view name,
                        std::string_view extension, bool* startFailed) {
    std::string ext(extension);
    if (ext.empty() || ext.find('.') == std::string::npos) ext = ".DAT";
    std::string nameArg(name);
    int mode = 1;
    CHOOSEFILE(ui, chooser.listing, chooser.drives, chooser.locations, chooser.known, nameArg, ext,
               mode);
    if (startFailed != nullptr) *startFailed = mode < 0;
    if (ext == CANCELLED_NAME) return ext;
    return nameArg;
}

// The file is added to the known files only when the load left fileErrorNumber at zero. Both the
// file's count and the loaded count are passed.
void OPENTASKFILE(Ui& ui, RecordStore& store, KnownFiles& known, std::string_view path) {
    LOADTASKFILE(ui, store, path);
    if (ui.errors.fileErrorNumber == 0)
        KNOWFILESTAMP(known, path, store.fileStamp, store.fileRecords, store.recordCount);
}

// A cancel whose chooser failed to start reports FAILED. fileChanged is cleared only on SAVED, and
// the known-file entry gets recordCount twice because the file now holds exactly those records.
SaveOutcome SAVEDIALOG(Ui& ui, RecordStore& store, ChooserTables& chooser,
                       std::string_view defaultExtension, bool& fileChanged) {
    bool startFailed = false;
    std::string path =
        ASKSAVENAME(ui, chooser, store.currentFileName, defaultExtension, &startFailed);
    if (path == CANCELLED_NAME) return startFailed ? SaveOutcome::FAILED : SaveOutcome::CANCELLED;
    if (!SAVETASKFILE(ui, store, path)) return SaveOutcome::FAILED;
    KNOWFILESTAMP(chooser.known, path, store.fileStamp, store.recordCount, store.recordCount);
    fileChanged = false;
    return SaveOutcome::SAVED;
}
