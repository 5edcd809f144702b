// Replacing a file safely: the new bytes go to a temporary file beside the
// old one, which is synced and renamed over it only when all was written.
#include <string>

#include "files/files.h"

namespace {

const char* const TEMPORARY_PREFIX = "KVSAVE";  // KVSAVEnn.TMP: the program's own, never .TSK

}  // namespace

// Records a step's result under the file trap; true once the operation failed.
static bool failed_step(ErrorState& errors, int result) {
    TRAPERROR(errors, result);
    return errors.fileErrorNumber != 0;
}

std::string DIRECTORYOF(std::string_view path) {
    std::size_t slash = path.rfind('\\');
    if (slash != std::string_view::npos) return std::string(path.substr(0, slash + 1));
    if (path.size() >= 2 && path[1] == ':') return std::string(path.substr(0, 2));
    return "";
}

// Removes the temporary files that saves killed before their end left in
// the directory; they are never anything but the program's own.
static void remove_leftovers(const std::string& directory) {
    std::string leftovers[100];
    int count = 0;
    FindData found{};
    int result = plat_find_first(directory + TEMPORARY_PREFIX + "??.TMP", 0, found);
    while (result == 0 && count < 100) {
        leftovers[count++] = directory + found.name;
        result = plat_find_next(found);
    }
    for (int i = 0; i < count; ++i) plat_delete_file(leftovers[i]);
}

// A name for the temporary file beside the target that no file has yet. It
// is the program's own and never ends in .TSK.
static std::string temporary_name(std::string_view path) {
    std::string directory = DIRECTORYOF(path);
    for (int n = 0; n < 100; ++n) {
        std::string name =
            directory + TEMPORARY_PREFIX + (n < 10 ? "0" : "") + std::to_string(n) + ".TMP";
        std::uint8_t attribute = 0;
        if (plat_file_attributes(name, attribute) != 0) return name;
    }
    return directory + TEMPORARY_PREFIX + "99.TMP";
}

bool REPLACESTART(Ui& ui, ReplaceFile& file, std::string_view path) {
    ErrorState& errors = ui.errors;
    TRAPON(errors, Trap::FILE);
    file.path = std::string(path);
    file.handle = -1;
    file.created = false;
    file.position = 0;
    file.failed = false;
    // DOS refuses to replace a read-only file; a rename would not, so look first.
    std::uint8_t attribute = 0;
    if (plat_file_attributes(path, attribute) == 0) {
        // A directory, pipe or device in the file's place is never replaced.
        if (attribute & (ATTR_DIRECTORY | ATTR_SYSTEM))
            file.failed = failed_step(errors, ERR_PATH_FILE_ACCESS);
        if (attribute & ATTR_READ_ONLY) file.failed = failed_step(errors, ERR_PERMISSION_DENIED);
    }
    if (!file.failed) remove_leftovers(DIRECTORYOF(path));
    file.temporary = temporary_name(path);
    if (!file.failed) {
        file.failed =
            failed_step(errors, plat_open_file(file.temporary, FileMode::CREATE, file.handle));
        file.created = !file.failed;
    }
    return !file.failed;
}

bool REPLACEWRITE(Ui& ui, ReplaceFile& file, const void* bytes, std::size_t count) {
    if (file.failed) return false;
    file.failed = failed_step(ui.errors, plat_write_file(file.handle, file.position, bytes, count));
    if (!file.failed) file.position += static_cast<std::int64_t>(count);
    return !file.failed;
}

bool REPLACEEND(Ui& ui, ReplaceFile& file) {
    ErrorState& errors = ui.errors;
    if (!file.failed) file.failed = failed_step(errors, plat_sync_file(file.handle));
    if (!file.failed) {
        file.failed = failed_step(errors, plat_close_file(file.handle));
        if (!file.failed) file.handle = -1;  // a close that failed is tried again below
    }
    if (!file.failed)
        file.failed = failed_step(errors, plat_rename_file(file.temporary, file.path));
    if (file.failed) {
        plat_close_file(file.handle);
        if (file.created) plat_delete_file(file.temporary);
    }
    SHOWSTATUS("");
    TRAPOFF(errors);
    return !file.failed;
}
