// The headless platform's file services: an in-memory host tree seen through
// the same DOS names, aliases and searches as the terminal's host, the same
// fixed table of open files under the host's rules (a handle refers to the
// file, not its name), read-only files and directories, temporary files held
// as the host's locks hold them, and injected faults that make one chosen
// call fail.
//
// Divided into: the instrument's tree, the file services, replacing a file,
// directories and disks, the readers and setters tests use.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dosfs.h"
#include "platform/headless.h"

static std::uint64_t new_node_id();

namespace {

// A file or directory of the tree.
struct Node {
    HostKind kind;      // FILE or DIRECTORY
    bool readOnly;      // a file: opening for writing and deleting give ERR_PERMISSION_DENIED;
                        // a directory: creating, deleting and renaming in it do
    DateTime modified;  // local time; files keep the time they were put with
    std::string bytes;  // a file's content
    bool unreadable;    // a directory whose entries cannot be listed
    std::uint64_t id = new_node_id();  // the node's identity, kept by a rename, as an inode
    std::uint64_t written = 0;         // the tree's change count at the last write
    bool held = false;                 // a temporary file held by the handle that made it
};

// A fault waiting for a call of one kind of file service.
struct Fault {
    bool pending;  // a fault is armed
    int error;     // the DOS error the failing call returns
    int skip;      // successful calls of the kind still to let through first
};

constexpr int FILE_OPS = static_cast<int>(FileOp::ATTRIBUTES) + 1;  // the kinds in FileOp
constexpr int KILL = -1;  // a fault that stops the program instead of failing the call
constexpr DateTime DEFAULT_TIME = {1991, 3, 7, 10, 0, 0};
constexpr std::uint32_t DEFAULT_DISK_FREE = 1000000;
constexpr std::uint32_t MOST_DISK_FREE = 2147483647;

// Invariants: every named node's parent directory is a node (the root "/" is
// made on first use); open[i] is a file node, named or no longer, exactly
// while handle i is open, and it lives while a name or a handle refers to it;
// a node is held exactly while the open temporary[i] handle that made it is.
struct HeadlessFiles {
    std::map<std::string, std::shared_ptr<Node>> nodes;  // by host path, "/work/Jobs.tsk"
    std::string currentDir = "/";                        // host path of C:'s current directory
    std::string homeDir;                         // host path of the user's home, "" for none
    std::uint32_t diskFree = DEFAULT_DISK_FREE;  // what plat_disk_free reports for C:
    std::shared_ptr<Node> open[FILE_HANDLES];    // the file of each open handle; null when closed
    bool writable[FILE_HANDLES];                 // opened READ_WRITE or CREATE
    bool temporary[FILE_HANDLES];                // a replacement's temporary file, held
    std::string temporaryPath[FILE_HANDLES];     // when temporary: the name it was made under
    std::string targetPath[FILE_HANDLES];        // when temporary: the file it replaces
    Fault fault[FILE_OPS];                       // by FileOp
    DosSearch search;                            // the directory search under way
    std::uint64_t nodesMade = 0;                 // identities given out, the last node's id
    std::uint64_t changes = 0;                   // writes so far: the tree's clock of stamps
};

HeadlessFiles tree;

// The tree as the host of the DOS path walk.
struct TreeHost {
    int list(const std::string& hostDir, std::vector<HostEntry>& entries);
};

}  // namespace

// --- The instrument's tree ---------------------------------------------------------------------

static std::uint64_t new_node_id() { return ++tree.nodesMade; }

// Marks a file as written now, for its stamp.
static void touch(Node& node) { node.written = ++tree.changes; }

static std::shared_ptr<Node> new_node(HostKind kind) {
    return std::make_shared<Node>(Node{kind, false, DEFAULT_TIME, "", false});
}

static Node* find_node(const std::string& hostPath) {
    if (hostPath == "/")
        return tree.nodes.try_emplace("/", new_node(HostKind::DIRECTORY)).first->second.get();
    auto found = tree.nodes.find(hostPath);
    return found == tree.nodes.end() ? nullptr : found->second.get();
}

static bool is_child(const std::string& key, const std::string& prefix) {
    return key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 &&
           key.find('/', prefix.size()) == std::string::npos;
}

int TreeHost::list(const std::string& hostDir, std::vector<HostEntry>& entries) {
    entries.clear();
    const Node* dir = find_node(hostDir);
    if (dir == nullptr || dir->kind != HostKind::DIRECTORY) return ERR_PATH_NOT_FOUND;
    if (dir->unreadable) return ERR_PERMISSION_DENIED;
    std::string prefix = host_join(hostDir, "");
    for (auto at = tree.nodes.lower_bound(prefix);
         at != tree.nodes.end() && at->first.compare(0, prefix.size(), prefix) == 0; ++at) {
        if (!is_child(at->first, prefix)) continue;
        const Node& node = *at->second;
        entries.push_back(HostEntry{at->first.substr(prefix.size()), node.kind, !node.readOnly,
                                    node.bytes.size(), node.modified, ""});
    }
    return 0;
}

// A host path with empty parts dropped: "/work/" is "/work".
static std::string clean_host_path(std::string_view path) {
    std::string clean;
    std::size_t at = 0;
    while (at < path.size()) {
        std::size_t end = std::min(path.find('/', at), path.size());
        if (end > at) {
            clean += '/';
            clean += path.substr(at, end - at);
        }
        at = end + 1;
    }
    return clean.empty() ? "/" : clean;
}

// Makes the directories of a host path that are missing.
static void make_dirs(const std::string& hostPath) {
    std::size_t at = 0;
    while (at != std::string::npos) {
        at = hostPath.find('/', at + 1);
        std::string prefix = hostPath.substr(0, at);
        if (find_node(prefix) == nullptr) tree.nodes.emplace(prefix, new_node(HostKind::DIRECTORY));
    }
}

// The host path a test names: a host path when it begins with "/", else a
// DOS path resolved like the program's. "" when its directory is missing.
static std::string test_path(std::string_view path) {
    if (!path.empty() && path[0] == '/') return clean_host_path(path);
    TreeHost host;
    DosTarget target;
    if (dos_resolve(host, path, tree.currentDir, target) != 0) return "";
    return target.hostPath;
}

static bool dir_read_only(const std::string& hostDir) {
    const Node* dir = find_node(hostDir);
    return dir != nullptr && dir->readOnly;
}

static int free_handle() {
    for (int i = 0; i < FILE_HANDLES; ++i) {
        if (tree.open[i] == nullptr) return i;
    }
    return -1;
}

static bool is_open(int handle) {
    return handle >= 0 && handle < FILE_HANDLES && tree.open[handle] != nullptr;
}

// Closes a handle; a temporary file it held stays where it is, held no more.
static void release(int handle) {
    if (tree.temporary[handle]) tree.open[handle]->held = false;
    tree.open[handle].reset();
    tree.temporary[handle] = false;
    tree.temporaryPath[handle].clear();
    tree.targetPath[handle].clear();
}

// The error an armed fault gives this call, or 0 when the call goes ahead.
static int injected(FileOp op) {
    Fault& fault = tree.fault[static_cast<int>(op)];
    if (!fault.pending || fault.skip > 0) return 0;
    fault.pending = false;
    if (fault.error == KILL) {
        // A killed process's files are closed by the system, which lets go of
        // their locks; their contents stay.
        for (int i = 0; i < FILE_HANDLES; ++i) {
            if (is_open(i)) release(i);
        }
        throw HeadlessKilled("killed before a file operation");
    }
    return fault.error;
}

// Counts a call that went ahead and succeeded towards the fault's skip.
static int succeeded(FileOp op) {
    Fault& fault = tree.fault[static_cast<int>(op)];
    if (fault.pending && fault.skip > 0) --fault.skip;
    return 0;
}

static Node& open_node(int handle) { return *tree.open[handle]; }

// --- The file services -----------------------------------------------------------------

int plat_open_file(std::string_view dosPath, FileMode mode, int& handle) {
    handle = -1;
    if (int error = injected(FileOp::OPEN)) return error;
    int slot = free_handle();
    if (slot < 0) return ERR_TOO_MANY_FILES;
    TreeHost host;
    DosTarget target;
    if (int error = dos_resolve(host, dosPath, tree.currentDir, target)) return error;
    bool writing = mode != FileMode::READ;
    Node* node = find_node(target.hostPath);
    if (node == nullptr) {
        if (!writing) return ERR_FILE_NOT_FOUND;
        if (dir_read_only(target.hostDir)) return ERR_PERMISSION_DENIED;
        node = tree.nodes.emplace(target.hostPath, new_node(HostKind::REGULAR)).first->second.get();
    } else if (node->kind != HostKind::REGULAR) {
        return ERR_PATH_FILE_ACCESS;
    } else if (writing && node->readOnly) {
        return ERR_PERMISSION_DENIED;
    }
    if (mode == FileMode::CREATE) {
        node->bytes.clear();
        touch(*node);
    }
    tree.open[slot] = tree.nodes[target.hostPath];
    tree.writable[slot] = writing;
    handle = slot;
    return succeeded(FileOp::OPEN);
}

int plat_read_file(int handle, std::int64_t offset, void* buffer, std::size_t count,
                   std::size_t& got) {
    got = 0;
    if (int error = injected(FileOp::READ)) return error;
    if (!is_open(handle)) return ERR_BAD_FILE_NUMBER;
    if (offset < 0) return ERR_BAD_RECORD_NUMBER;
    const std::string& bytes = open_node(handle).bytes;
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
    if (!tree.writable[handle]) return ERR_BAD_FILE_MODE;
    if (offset < 0) return ERR_BAD_RECORD_NUMBER;
    std::string& bytes = open_node(handle).bytes;
    std::size_t at = static_cast<std::size_t>(offset);
    // Writing past the end fills the gap with zero bytes, as a host file does.
    if (bytes.size() < at + count) bytes.resize(at + count, '\0');
    if (count > 0) std::memcpy(bytes.data() + at, buffer, count);
    touch(open_node(handle));
    return succeeded(FileOp::WRITE);
}

int plat_file_length(int handle, std::int64_t& length) {
    length = 0;
    if (int error = injected(FileOp::LENGTH)) return error;
    if (!is_open(handle)) return ERR_BAD_FILE_NUMBER;
    length = static_cast<std::int64_t>(open_node(handle).bytes.size());
    return succeeded(FileOp::LENGTH);
}

int plat_close_file(int handle) {
    if (!is_open(handle)) return 0;
    if (int error = injected(FileOp::CLOSE)) return error;
    if (tree.temporary[handle]) {
        plat_abandon_temporary(handle);
    } else {
        release(handle);
    }
    return succeeded(FileOp::CLOSE);
}

int plat_sync_file(int handle) {
    if (int error = injected(FileOp::SYNC)) return error;
    if (!is_open(handle)) return ERR_BAD_FILE_NUMBER;
    return succeeded(FileOp::SYNC);
}

// A read-only file cannot be deleted, as under DOS; an open one can, as on
// the host, and its handles keep the file.
int plat_delete_file(std::string_view dosPath) {
    if (int error = injected(FileOp::DELETE)) return error;
    TreeHost host;
    DosTarget target;
    if (int error = dos_resolve(host, dosPath, tree.currentDir, target)) return error;
    if (!target.found) return ERR_FILE_NOT_FOUND;
    const Node& node = *find_node(target.hostPath);
    if (node.kind != HostKind::REGULAR) return ERR_PATH_FILE_ACCESS;
    if (node.readOnly || dir_read_only(target.hostDir)) return ERR_PERMISSION_DENIED;
    tree.nodes.erase(target.hostPath);
    return succeeded(FileOp::DELETE);
}

// Moves a node, and a directory's whole subtree, to a new host path; the
// current directory follows (open handles refer to the nodes themselves).
static void move_node(const std::string& from, const std::string& to) {
    std::string prefix = host_join(from, "");
    std::vector<std::string> moving = {from};
    for (auto at = tree.nodes.lower_bound(prefix);
         at != tree.nodes.end() && at->first.compare(0, prefix.size(), prefix) == 0; ++at)
        moving.push_back(at->first);
    auto renamed = [&](const std::string& path) { return to + path.substr(from.size()); };
    for (const std::string& path : moving) {
        auto node = tree.nodes.extract(path);
        node.key() = renamed(path);
        tree.nodes.insert(std::move(node));
    }
    if (tree.currentDir == from || tree.currentDir.rfind(prefix, 0) == 0)
        tree.currentDir = renamed(tree.currentDir);
}

// Replacing a file is allowed, as rename(2) does, open or not (its handles
// keep the old file); replacing a directory, or a directory replacing
// anything, is a path access error.
int plat_rename_file(std::string_view fromDosPath, std::string_view toDosPath) {
    if (int error = injected(FileOp::RENAME)) return error;
    TreeHost host;
    DosTarget from;
    DosTarget to;
    if (int error = dos_resolve(host, fromDosPath, tree.currentDir, from)) return error;
    if (!from.found) return ERR_FILE_NOT_FOUND;
    if (int error = dos_resolve(host, toDosPath, tree.currentDir, to)) return error;
    if (from.hostPath == to.hostPath) return succeeded(FileOp::RENAME);
    if (dir_read_only(from.hostDir) || dir_read_only(to.hostDir)) return ERR_PERMISSION_DENIED;
    bool directory = from.entry.kind == HostKind::DIRECTORY;
    if (directory && to.hostPath.rfind(host_join(from.hostPath, ""), 0) == 0)
        return ERR_PATH_FILE_ACCESS;
    if (to.found) {
        if (directory || to.entry.kind != HostKind::REGULAR) return ERR_PATH_FILE_ACCESS;
        tree.nodes.erase(to.hostPath);
    }
    move_node(from.hostPath, to.hostPath);
    return succeeded(FileOp::RENAME);
}

// --- Replacing a file -----------------------------------------------------------------------
// The tree's mirror of the host's replacement: the same checks, clean-up,
// exclusive names and holds, done at once (a single call cannot be
// interleaved), with the injected faults of the steps the host takes.

// Starts a replacement of the file at a host path on a free handle: removes
// the temporary files no handle holds, then makes one of a free name, held.
static int start_temporary(const std::string& targetPath, int& handle) {
    handle = -1;
    int slot = free_handle();
    if (slot < 0) return ERR_TOO_MANY_FILES;
    std::string dirPath = host_parent(targetPath);
    const Node* dir = find_node(dirPath);
    if (dir == nullptr || dir->kind != HostKind::DIRECTORY) return ERR_PATH_NOT_FOUND;
    const Node* old = find_node(targetPath);
    if (old != nullptr && old->kind != HostKind::REGULAR) return ERR_PATH_FILE_ACCESS;
    if ((old != nullptr && old->readOnly) || dir->readOnly) return ERR_PERMISSION_DENIED;
    std::string targetName = targetPath.substr(host_join(dirPath, "").size());
    std::vector<std::string> leftovers;
    std::string prefix = host_join(dirPath, "");
    for (auto at = tree.nodes.lower_bound(prefix);
         at != tree.nodes.end() && at->first.compare(0, prefix.size(), prefix) == 0; ++at) {
        std::string name = at->first.substr(prefix.size());
        if (is_child(at->first, prefix) && dos_is_temporary_name(name) && name != targetName &&
            at->second->kind == HostKind::REGULAR && !at->second->held)
            leftovers.push_back(at->first);
    }
    for (const std::string& path : leftovers) tree.nodes.erase(path);
    for (int n = 0; n < TEMPORARY_NAMES; ++n) {
        std::string name = dos_temporary_name(n);
        std::string path = host_join(dirPath, name);
        if (name == targetName || find_node(path) != nullptr) continue;
        std::shared_ptr<Node> node = new_node(HostKind::REGULAR);
        node->held = true;
        touch(*node);
        tree.nodes.emplace(path, node);
        tree.open[slot] = node;
        tree.writable[slot] = true;
        tree.temporary[slot] = true;
        tree.temporaryPath[slot] = path;
        tree.targetPath[slot] = targetPath;
        handle = slot;
        return 0;
    }
    return ERR_TOO_MANY_FILES;
}

static bool is_temporary(int handle) { return is_open(handle) && tree.temporary[handle]; }

// Whether the temporary file of a handle still has the name it was made under.
static bool still_named(int handle) {
    auto found = tree.nodes.find(tree.temporaryPath[handle]);
    return found != tree.nodes.end() && found->second == tree.open[handle];
}

// Counts as an OPEN.
int plat_create_temporary(std::string_view targetDosPath, int& handle) {
    handle = -1;
    if (int error = injected(FileOp::OPEN)) return error;
    TreeHost host;
    DosTarget target;
    if (int error = dos_resolve(host, targetDosPath, tree.currentDir, target)) return error;
    if (int error = start_temporary(target.hostPath, handle)) return error;
    return succeeded(FileOp::OPEN);
}

// Counts as a SYNC, a CLOSE and a RENAME, in that order, as the host's steps.
int plat_commit_temporary(int handle) {
    if (!is_temporary(handle)) return ERR_BAD_FILE_NUMBER;
    const FileOp steps[] = {FileOp::SYNC, FileOp::CLOSE, FileOp::RENAME};
    for (FileOp step : steps) {
        if (int error = injected(step)) {
            plat_abandon_temporary(handle);
            return error;
        }
        if (step != FileOp::RENAME) succeeded(step);
    }
    int error = 0;
    const Node* old = find_node(tree.targetPath[handle]);
    const Node* dir = find_node(host_parent(tree.targetPath[handle]));
    if (!still_named(handle)) {
        error = ERR_PATH_FILE_ACCESS;
    } else if (dir == nullptr || dir->kind != HostKind::DIRECTORY) {
        error = ERR_PATH_NOT_FOUND;
    } else if (old != nullptr && old->kind != HostKind::REGULAR) {
        error = ERR_PATH_FILE_ACCESS;
    } else if (dir->readOnly) {
        error = ERR_PERMISSION_DENIED;
    }
    if (error != 0) {
        plat_abandon_temporary(handle);
        return error;
    }
    // The new file is the temporary file's node, as a rename keeps the inode.
    tree.nodes.erase(tree.targetPath[handle]);
    tree.nodes.erase(tree.temporaryPath[handle]);
    tree.nodes.emplace(tree.targetPath[handle], tree.open[handle]);
    release(handle);
    return succeeded(FileOp::RENAME);
}

void plat_abandon_temporary(int handle) {
    if (!is_temporary(handle)) return;
    if (still_named(handle)) tree.nodes.erase(tree.temporaryPath[handle]);
    release(handle);
}

// --- Directories and disks ---------------------------------------------------------------------

// "." and ".." of a subdirectory carry the times of the directory and its parent.
static HostEntry dot_entry(const char* name, const std::string& hostDir) {
    const Node* dir = find_node(hostDir);
    return HostEntry{
        name, HostKind::DIRECTORY, true, 0, dir != nullptr ? dir->modified : DEFAULT_TIME, ""};
}

int plat_find_first(std::string_view pattern, std::uint16_t attributeMask, FindData& found) {
    if (int error = injected(FileOp::FIND)) return error;
    tree.search.active = false;
    TreeHost host;
    DosPath path;
    std::string hostDir;
    if (int error = dos_resolve_dir(host, pattern, tree.currentDir, path, hostDir)) return error;
    std::vector<HostEntry> entries;
    if (int error = host.list(hostDir, entries)) return error;
    if (hostDir != "/") {
        entries.push_back(dot_entry(".", hostDir));
        entries.push_back(dot_entry("..", host_parent(hostDir)));
    }
    dos_name_entries(entries);
    dos_search_start(tree.search, std::move(entries), path.parts.empty() ? "" : path.parts.back(),
                     attributeMask);
    int result = dos_search_next(tree.search, found);
    succeeded(FileOp::FIND);
    return result;
}

int plat_find_next(FindData& found) {
    if (int error = injected(FileOp::FIND)) return error;
    int result = dos_search_next(tree.search, found);
    succeeded(FileOp::FIND);
    return result;
}

int plat_current_dir(int drive, std::string& directory) {
    if (int error = injected(FileOp::CURDIR)) return error;
    if (int error = dos_drive_error(drive)) return error;
    // A directory removed from under the program is a path not found, as
    // the host's getcwd fails then.
    const Node* current = find_node(tree.currentDir);
    if (current == nullptr || current->kind != HostKind::DIRECTORY) return ERR_PATH_NOT_FOUND;
    TreeHost host;
    dos_names_of_dir(host, tree.currentDir, directory);
    return succeeded(FileOp::CURDIR);
}

// A host path of the command line: absolute, or relative to C:'s current directory.
static std::string command_line_path(std::string_view hostPath) {
    if (!hostPath.empty() && hostPath[0] == '/') return clean_host_path(hostPath);
    return clean_host_path(host_join(tree.currentDir, hostPath));
}

int plat_host_task_file(std::string_view hostPath, std::string& dosPath, bool& exists) {
    exists = false;
    if (hostPath.empty() || hostPath.back() == '/') return ERR_PATH_FILE_ACCESS;
    std::string path = command_line_path(hostPath);
    TreeHost host;
    std::string hostFile;
    return dos_path_of_host(host, host_parent(path), path.substr(path.rfind('/') + 1), dosPath,
                            hostFile, exists);
}

int plat_read_host_file(std::string_view hostPath, std::string& bytes) {
    bytes.clear();
    if (int error = injected(FileOp::READ)) return error;
    std::string path = command_line_path(hostPath);
    const Node* node = find_node(path);
    if (node == nullptr) {
        const Node* dir = find_node(host_parent(path));
        return dir != nullptr && dir->kind == HostKind::DIRECTORY ? ERR_FILE_NOT_FOUND
                                                                  : ERR_PATH_NOT_FOUND;
    }
    if (node->kind != HostKind::REGULAR) return ERR_PATH_FILE_ACCESS;
    bytes = node->bytes;
    return succeeded(FileOp::READ);
}

// The instrument's failures are DOS numbers only, with no host reason.
std::string plat_last_error_text() { return ""; }

// The same replacement as a save's, on a handle of its own: creating counts
// as an OPEN, writing as a WRITE, and committing as plat_commit_temporary's.
int plat_replace_host_file(std::string_view hostPath, std::string_view bytes) {
    std::string path = command_line_path(hostPath);
    if (path == "/") return ERR_BAD_FILE_NAME;
    if (int error = injected(FileOp::OPEN)) return error;
    int handle = -1;
    if (int error = start_temporary(path, handle)) return error;
    succeeded(FileOp::OPEN);
    if (int error = plat_write_file(handle, 0, bytes.data(), bytes.size())) {
        plat_abandon_temporary(handle);
        return error;
    }
    return plat_commit_temporary(handle);
}

int plat_home_dir(std::string& directory) {
    const Node* home = tree.homeDir.empty() ? nullptr : find_node(tree.homeDir);
    if (home == nullptr || home->kind != HostKind::DIRECTORY) return ERR_PATH_NOT_FOUND;
    TreeHost host;
    std::string names;
    dos_names_of_dir(host, tree.homeDir, names);
    directory = "C:\\" + names;
    if (!names.empty()) directory += '\\';
    return 0;
}

int plat_disk_free(int drive, std::uint32_t& bytes) {
    if (int error = injected(FileOp::DISKFREE)) return error;
    if (int error = dos_drive_error(drive)) return error;
    bytes = std::min(tree.diskFree, MOST_DISK_FREE);
    return succeeded(FileOp::DISKFREE);
}

int plat_file_attributes(std::string_view dosPath, std::uint8_t& attribute) {
    if (int error = injected(FileOp::ATTRIBUTES)) return error;
    TreeHost host;
    DosTarget target;
    if (int error = dos_resolve(host, dosPath, tree.currentDir, target)) return error;
    if (!target.found) return ERR_FILE_NOT_FOUND;
    attribute = dos_attributes(target.entry);
    return succeeded(FileOp::ATTRIBUTES);
}

// --- The readers and setters tests use -----------------------------------------------------
// Each takes a host path when it begins with "/", else a DOS path; a DOS path
// whose directory is missing changes nothing.

void headless_kill_at_file(FileOp op, int skip) {
    tree.fault[static_cast<int>(op)] = Fault{true, KILL, std::max(skip, 0)};
}

void headless_fail_file(FileOp op, int dosError, int skip) {
    tree.fault[static_cast<int>(op)] = Fault{true, dosError, std::max(skip, 0)};
}

// Keeps a present file's time and read-only mark; a new file gets the default time.
void headless_put_file(std::string_view dosPath, std::string_view bytes) {
    std::string hostPath = test_path(dosPath);
    if (hostPath.empty() || hostPath == "/") return;
    make_dirs(host_parent(hostPath));
    Node& node = *tree.nodes.try_emplace(hostPath, new_node(HostKind::REGULAR)).first->second;
    if (node.kind == HostKind::REGULAR) {
        node.bytes.assign(bytes);
        touch(node);
    }
}

bool headless_has_file(std::string_view dosPath) {
    const Node* node = find_node(test_path(dosPath));
    return node != nullptr && node->kind == HostKind::REGULAR;
}

std::string headless_file(std::string_view dosPath) {
    const Node* node = find_node(test_path(dosPath));
    return node != nullptr && node->kind == HostKind::REGULAR ? node->bytes : std::string();
}

void headless_set_read_only(std::string_view dosPath, bool readOnly) {
    Node* node = find_node(test_path(dosPath));
    if (node != nullptr && node->kind == HostKind::REGULAR) node->readOnly = readOnly;
}

int headless_open_files() {
    return static_cast<int>(std::count_if(std::begin(tree.open), std::end(tree.open),
                                          [](const auto& node) { return node != nullptr; }));
}

void headless_make_dir(std::string_view path) {
    std::string hostPath = test_path(path);
    if (!hostPath.empty()) make_dirs(hostPath);
}

// Makes the directory when it is missing.
void headless_remove_dir(std::string_view hostPath) {
    std::string dir = clean_host_path(hostPath);
    if (dir == "/") return;
    std::string prefix = host_join(dir, "");
    for (auto at = tree.nodes.begin(); at != tree.nodes.end();) {
        bool inside = at->first == dir || at->first.rfind(prefix, 0) == 0;
        at = inside ? tree.nodes.erase(at) : std::next(at);
    }
}

void headless_set_current_dir(std::string_view hostPath) {
    std::string dir = test_path(hostPath);
    if (dir.empty()) return;
    make_dirs(dir);
    if (find_node(dir)->kind == HostKind::DIRECTORY) tree.currentDir = dir;
}

void headless_set_file_time(std::string_view path, const DateTime& time) {
    Node* node = find_node(test_path(path));
    if (node != nullptr) node->modified = time;
}

void headless_set_disk_free(std::uint32_t bytes) { tree.diskFree = bytes; }

void headless_set_home_dir(std::string_view hostPath) { tree.homeDir = clean_host_path(hostPath); }

void headless_set_dir_read_only(std::string_view path, bool readOnly) {
    Node* node = find_node(test_path(path));
    if (node != nullptr && node->kind == HostKind::DIRECTORY) node->readOnly = readOnly;
}

void headless_set_dir_unreadable(std::string_view path, bool unreadable) {
    Node* node = find_node(test_path(path));
    if (node != nullptr && node->kind == HostKind::DIRECTORY) node->unreadable = unreadable;
}

std::string headless_dir_names(std::string_view path) {
    TreeHost host;
    std::vector<HostEntry> entries;
    std::string hostPath = test_path(path);
    if (hostPath.empty() || host.list(hostPath, entries) != 0) return "";
    std::string names;
    for (const HostEntry& entry : entries) {
        if (!names.empty()) names += '|';
        names += entry.hostName;
    }
    return names;
}

void headless_reset_files() {
    tree.nodes.clear();
    tree.currentDir.assign(1, '/');
    tree.homeDir.clear();
    tree.diskFree = DEFAULT_DISK_FREE;
    for (int i = 0; i < FILE_HANDLES; ++i) {
        tree.open[i].reset();
        tree.temporary[i] = false;
        tree.temporaryPath[i].clear();
        tree.targetPath[i].clear();
        tree.writable[i] = false;
    }
    for (Fault& fault : tree.fault) fault = Fault{false, 0, 0};
    tree.search = DosSearch{};
    tree.nodesMade = 0;
    tree.changes = 0;
}

std::vector<HeadlessFileInfo> headless_all_files() {
    std::vector<HeadlessFileInfo> files;
    for (const auto& [path, node] : tree.nodes)
        if (node->kind == HostKind::REGULAR) files.push_back({path, node->bytes.size()});
    return files;
}

static FileStamp stamp_of(const Node& node) {
    return FileStamp{1, node.id, static_cast<std::int64_t>(node.bytes.size()),
                     static_cast<std::int64_t>(node.written)};
}

int plat_file_stamp(std::string_view dosPath, FileStamp& stamp) {
    TreeHost host;
    DosTarget target;
    if (int error = dos_resolve(host, dosPath, tree.currentDir, target)) return error;
    const Node* node = target.found ? find_node(target.hostPath) : nullptr;
    if (node == nullptr) return ERR_FILE_NOT_FOUND;
    stamp = stamp_of(*node);
    return 0;
}

int plat_handle_stamp(int handle, FileStamp& stamp) {
    if (!is_open(handle)) return ERR_BAD_FILE_NUMBER;
    stamp = stamp_of(open_node(handle));
    return 0;
}
