// The files this copy read or wrote in the run, each with what it was on
// disk then, and the overwrite question that warns when a save would replace
// work that another program put there since, or records never loaded.
#include <string>

#include "files/files.h"

// Compares case-blind by upper-casing only ASCII a..z; other bytes, including those above 127,
// must match exactly, and paths of different lengths never match.
static bool same_path(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
        char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 'a' + 'A') : b[i];
        if (x != y) return false;
    }
    return true;
}

// An empty path marks an unused entry, so it is skipped even if path is empty too.
static KnownFile* entry_of(KnownFiles& known, std::string_view path) {
    for (KnownFile& file : known.file) {
        if (!file.path.empty() && same_path(file.path, path)) return &file;
    }
    return nullptr;
}

void KNOWFILESTAMP(KnownFiles& known, std::string_view path, const FileStamp& stamp,
                   std::int32_t held, std::int32_t loaded) {
    // Reusing the entry of the same path keeps the one-entry-per-path invariant; otherwise the
    // first unused entry is taken.
    KnownFile* file = entry_of(known, path);
    for (int i = 0; file == nullptr && i < KNOWN_FILES; ++i) {
        if (known.file[i].path.empty()) file = &known.file[i];
    }
    // All eight entries are used: the oldest goes, and nextEvicted advances in turn, 7 wrapping to
    // 0.
    if (file == nullptr) {
        file = &known.file[known.nextEvicted];
        known.nextEvicted = (known.nextEvicted + 1) % KNOWN_FILES;
    }
    *file = KnownFile{std::string(path), stamp, held, loaded};
}

void KNOWFILE(KnownFiles& known, std::string_view path, std::int32_t held, std::int32_t loaded) {
    FileStamp stamp{};
    // A path whose stamp cannot be taken is dropped from the table, so a later save is not
    // compared against a stamp from before.
    if (plat_file_stamp(path, stamp) == 0) {
        KNOWFILESTAMP(known, path, stamp, held, loaded);
    } else if (KnownFile* file = entry_of(known, path)) {
        file->path.clear();
    }
}

const KnownFile* KNOWNFILE(const KnownFiles& known, std::string_view path) {
    FileStamp now{};
    // The disk stamp of path is taken once; the alias check below needs it, so a path not on disk
    // matches only by name.
    bool onDisk = plat_file_stamp(path, now) == 0;
    for (const KnownFile& file : known.file) {
        if (file.path.empty()) continue;
        if (same_path(file.path, path)) return &file;
        // The same file reached by another name now (an alias, a link).
        FileStamp there{};
        // Equal device and inode mean both names reach one file on disk.
        if (onDisk && plat_file_stamp(file.path, there) == 0 && there.device == now.device &&
            there.inode == now.inode)
            return &file;
    }
    return nullptr;
}

std::string OVERWRITEQUESTION(const KnownFiles& known, std::string_view path) {
    std::string question = "FILE EXISTS!|";
    if (const KnownFile* file = KNOWNFILE(known, path)) {
        // With 500 records held and 200 loaded, this adds "ONLY 200 OF ITS 500 RECORDS WERE
        // LOADED:|SAVING IT DROPS THE OTHER 300.|".
        if (file->heldRecords > file->loadedRecords) {
            question += "ONLY " + std::to_string(file->loadedRecords) + " OF ITS " +
                        std::to_string(file->heldRecords) + " RECORDS WERE LOADED:|" +
                        "SAVING IT DROPS THE OTHER " +
                        std::to_string(file->heldRecords - file->loadedRecords) + ".|";
        }
        FileStamp now{};
        // A file whose stamp cannot be read now gets no changed-on-disk line.
        if (plat_file_stamp(path, now) == 0 && !same_stamp(now, file->stamp))
            question += "IT HAS BEEN CHANGED ON DISK|SINCE IT WAS OPENED OR SAVED.|";
    }
    return question + "| OVERWRITE (Y/N)? |";
}
