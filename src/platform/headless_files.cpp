// The headless platform's file services: files kept in memory by upper-cased
// DOS name, the same fixed table of open files as the terminal's, read-only
// marks, and injected faults that make one chosen call fail.
//
// Divided into: the instrument's files, the file services, the readers and
// setters tests use.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>

#include "platform/headless.h"

namespace {

struct MemoryFile {
    std::string bytes;  // the file's content
    bool readOnly;      // opening for writing and deleting give ERR_PERMISSION_DENIED
};

// A fault waiting for a call of one kind of file service.
struct Fault {
    bool pending;  // a fault is armed
    int error;     // the DOS error the failing call returns
    int skip;      // successful calls of the kind still to let through first
};

constexpr int FILE_OPS = 6;  // the kinds in FileOp

// Invariant: name[i] is a key of files exactly while used[i].
struct HeadlessFiles {
    std::map<std::string, MemoryFile> files;  // by upper-cased DOS path
    std::string name[FILE_HANDLES];           // the file each open handle refers to
    bool used[FILE_HANDLES];                  // the handle is open
    bool writable[FILE_HANDLES];              // opened READ_WRITE or CREATE
    Fault fault[FILE_OPS];                    // by FileOp
};

HeadlessFiles hf;

}  // namespace

static std::string file_key(std::string_view dosPath) {
    std::string key(dosPath);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

static bool is_open(int handle) { return handle >= 0 && handle < FILE_HANDLES && hf.used[handle]; }

static bool is_file_open(const std::string& key) {
    for (int i = 0; i < FILE_HANDLES; ++i) {
        if (hf.used[i] && hf.name[i] == key) return true;
    }
    return false;
}

// The error an armed fault gives this call, or 0 when the call goes ahead.
static int injected(FileOp op) {
    Fault& fault = hf.fault[static_cast<int>(op)];
    if (!fault.pending || fault.skip > 0) return 0;
    fault.pending = false;
    return fault.error;
}

// Counts a call that went ahead and succeeded towards the fault's skip.
static int succeeded(FileOp op) {
    Fault& fault = hf.fault[static_cast<int>(op)];
    if (fault.pending && fault.skip > 0) --fault.skip;
    return 0;
}

// --- The file services -----------------------------------------------------------------

int plat_open_file(std::string_view dosPath, FileMode mode, int& handle) {
    handle = -1;
    if (int error = injected(FileOp::OPEN)) return error;
    int slot = 0;
    while (slot < FILE_HANDLES && hf.used[slot]) ++slot;
    if (slot == FILE_HANDLES) return ERR_TOO_MANY_FILES;
    if (dosPath.empty()) return ERR_BAD_FILE_NAME;
    std::string key = file_key(dosPath);
    auto found = hf.files.find(key);
    bool writing = mode != FileMode::READ;
    if (found == hf.files.end()) {
        if (!writing) return ERR_FILE_NOT_FOUND;
        found = hf.files.emplace(key, MemoryFile{"", false}).first;
    } else if (writing && found->second.readOnly) {
        return ERR_PERMISSION_DENIED;
    }
    if (mode == FileMode::CREATE) found->second.bytes.clear();
    hf.name[slot] = key;
    hf.used[slot] = true;
    hf.writable[slot] = writing;
    handle = slot;
    return succeeded(FileOp::OPEN);
}

int plat_read_file(int handle, std::int64_t offset, void* buffer, std::size_t count,
                   std::size_t& got) {
    got = 0;
    if (int error = injected(FileOp::READ)) return error;
    if (!is_open(handle)) return ERR_BAD_FILE_NUMBER;
    if (offset < 0) return ERR_BAD_RECORD_NUMBER;
    const std::string& bytes = hf.files[hf.name[handle]].bytes;
    std::size_t size = bytes.size();
    std::size_t from =
        static_cast<std::uint64_t>(offset) < size ? static_cast<std::size_t>(offset) : size;
    got = std::min(count, size - from);
    if (got > 0) std::memcpy(buffer, bytes.data() + from, got);
    return succeeded(FileOp::READ);
}

int plat_write_file(int handle, std::int64_t offset, const void* buffer, std::size_t count) {
    if (int error = injected(FileOp::WRITE)) return error;
    if (!is_open(handle)) return ERR_BAD_FILE_NUMBER;
    if (!hf.writable[handle]) return ERR_BAD_FILE_MODE;
    if (offset < 0) return ERR_BAD_RECORD_NUMBER;
    std::string& bytes = hf.files[hf.name[handle]].bytes;
    std::size_t at = static_cast<std::size_t>(offset);
    // Writing past the end fills the gap with zero bytes, as a host file does.
    if (bytes.size() < at + count) bytes.resize(at + count, '\0');
    if (count > 0) std::memcpy(bytes.data() + at, buffer, count);
    return succeeded(FileOp::WRITE);
}

int plat_file_length(int handle, std::int64_t& length) {
    length = 0;
    if (int error = injected(FileOp::LENGTH)) return error;
    if (!is_open(handle)) return ERR_BAD_FILE_NUMBER;
    length = static_cast<std::int64_t>(hf.files[hf.name[handle]].bytes.size());
    return succeeded(FileOp::LENGTH);
}

int plat_close_file(int handle) {
    if (!is_open(handle)) return 0;
    if (int error = injected(FileOp::CLOSE)) return error;
    hf.used[handle] = false;
    hf.name[handle].clear();
    return succeeded(FileOp::CLOSE);
}

// An open file cannot be deleted, as under DOS's file sharing.
int plat_delete_file(std::string_view dosPath) {
    if (int error = injected(FileOp::DELETE)) return error;
    std::string key = file_key(dosPath);
    auto found = hf.files.find(key);
    if (found == hf.files.end()) return ERR_FILE_NOT_FOUND;
    if (found->second.readOnly) return ERR_PERMISSION_DENIED;
    if (is_file_open(key)) return ERR_FILE_ALREADY_OPEN;
    hf.files.erase(found);
    return succeeded(FileOp::DELETE);
}

// --- The readers and setters tests use -----------------------------------------------------

void headless_fail_file(FileOp op, int dosError, int skip) {
    hf.fault[static_cast<int>(op)] = Fault{true, dosError, std::max(skip, 0)};
}

void headless_put_file(std::string_view dosPath, std::string_view bytes) {
    MemoryFile& file = hf.files[file_key(dosPath)];
    file.bytes.assign(bytes);
}

bool headless_has_file(std::string_view dosPath) { return hf.files.count(file_key(dosPath)) > 0; }

std::string headless_file(std::string_view dosPath) {
    auto found = hf.files.find(file_key(dosPath));
    return found == hf.files.end() ? std::string() : found->second.bytes;
}

void headless_set_read_only(std::string_view dosPath, bool readOnly) {
    auto found = hf.files.find(file_key(dosPath));
    if (found != hf.files.end()) found->second.readOnly = readOnly;
}

int headless_open_files() {
    return static_cast<int>(std::count(std::begin(hf.used), std::end(hf.used), true));
}

void headless_reset_files() {
    hf.files.clear();
    for (int i = 0; i < FILE_HANDLES; ++i) {
        hf.name[i].clear();
        hf.used[i] = false;
        hf.writable[i] = false;
    }
    for (Fault& fault : hf.fault) fault = Fault{false, 0, 0};
}
