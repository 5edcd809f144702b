// Replacing a file safely: the new bytes go to a temporary file beside the
// old one, which is synced and renamed over it only when all was written.
// The platform makes, holds and renames the temporary file; this keeps the
// steps under the file trap.
#include <string>

#include "files/files.h"

std::string DIRECTORYOF(std::string_view path) {
    std::size_t slash = path.rfind('\\');
    if (slash != std::string_view::npos) return std::string(path.substr(0, slash + 1));
    if (path.size() >= 2 && path[1] == ':') return std::string(path.substr(0, 2));
    return "";
}

bool REPLACESTART(Ui& ui, ReplaceFile& file, std::string_view path) {
    ErrorState& errors = ui.errors;
    TRAPON(errors, Trap::FILES);
    file.path = std::string(path);
    file.handle = -1;
    file.position = 0;
    file.written = FileStamp{};
    file.failed = FILESTEPFAILED(errors, plat_create_temporary(path, file.handle));
    return !file.failed;
}

bool REPLACEWRITE(Ui& ui, ReplaceFile& file, const void* bytes, std::size_t count) {
    if (file.failed) return false;
    file.failed =
        FILESTEPFAILED(ui.errors, plat_write_file(file.handle, file.position, bytes, count));
    if (!file.failed) file.position += static_cast<std::int64_t>(count);
    return !file.failed;
}

bool REPLACEEND(Ui& ui, ReplaceFile& file) {
    ErrorState& errors = ui.errors;
    if (!file.failed) {
        // What is written is final: a rename keeps the file's identity and time.
        plat_handle_stamp(file.handle, file.written);
        file.failed = FILESTEPFAILED(errors, plat_commit_temporary(file.handle));
    } else {
        plat_abandon_temporary(file.handle);
    }
    file.handle = -1;
    SHOWSTATUS("");
    TRAPOFF(errors);
    return !file.failed;
}
