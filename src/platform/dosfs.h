// The host file system as DOS sees it, without the host: which host names are
// DOS names, the short aliases of the others, DOS wildcards, DOS date and
// time words, DOS paths split into parts, and the walk of a DOS path through
// the host's directories. Both platforms build their directory services on
// these; nothing here touches the operating system.
//
// Divided into: names, one directory's entries, wildcards and searches, dates
// and times, paths, the walk through the host's directories.
//
// Host paths are absolute and use "/" ("/" the root, "/work/sub" below it);
// C: is the host root. Letters are compared and upper-cased as ASCII; bytes
// 128..255 are left as they are by the case rules (but see dos_valid_char).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// --- Names ---------------------------------------------------------------------------
// A DOS name is 1..8 characters, optionally followed by "." and 1..3
// characters, each a letter, a digit or one of ! # $ % & ' ( ) - @ ^ _ ` { } ~.
// A byte 128..255 is refused: host names are not code page 437, so a host
// name holding one is shown under an alias of its plain characters.

bool dos_valid_char(unsigned char c);
// A valid 8.3 name in any case ("Notes.txt" is; "notes.text", "a b", "a.b.c" are not).
bool dos_is_short_name(std::string_view name);
std::string dos_upper(std::string_view text);
// Equal but for the case of letters.
bool dos_same_name(std::string_view a, std::string_view b);
bool dos_has_wildcards(std::string_view name);  // holds "*" or "?"

// The temporary files of replacements: KVSAVE00.TMP to KVSAVE99.TMP beside
// the file being replaced, never a task file's name. Both platforms make
// them and remove the leftovers of killed replacements by these names only.
constexpr int TEMPORARY_NAMES = 100;
std::string dos_temporary_name(int n);                  // n 0..99: "KVSAVE07.TMP"
bool dos_is_temporary_name(std::string_view hostName);  // exactly such a name

// --- One directory's entries ---------------------------------------------------------------

enum class HostKind : std::uint8_t {
    REGULAR,    // a regular file (or a link to one)
    DIRECTORY,  // a directory (or a link to one)
    OTHER,      // a device, socket, pipe or dangling link: a system entry
};

// One entry of a host directory and the DOS name it goes by. The platforms
// fill everything but dosName; dos_name_entries fills that.
struct HostEntry {
    std::string hostName;  // as the host spells it; "." and ".." for the directory and its parent
    HostKind kind;         // what it is, links followed
    bool writable;         // a file the user may write; false makes it read-only
    std::uint64_t size;    // bytes of a file; 0 for others
    DateTime modified;     // the modification time in local time
    std::string dosName;   // the upper-case 8.3 name or alias; "." and ".." as they are
};

// Sorts a directory's entries ("." and ".." first, then the host names in byte
// order) and gives each its DOS name:
// - a host name that is a valid 8.3 name shows upper-cased, unless another
//   host name differs from it only in case: then every member of that group
//   gets an alias, so that none of them silently wins the short name;
// - every other name gets an alias: up to six characters of the name before
//   its last dot (leading dots and characters DOS does not allow dropped,
//   upper-cased), "~", a number, and up to three such characters of the part
//   after the last dot ("mytasklist.tsk" becomes MYTASK~1.TSK, ".profile"
//   PROFIL~1, still hidden by its attributes);
// - numbers go to the aliases in the sorted order of their host names, each
//   the lowest not yet taken by a short name, another alias, or any host
//   name's upper-cased form; with two digits five characters of the name are
//   kept, and so on. The same names thus always give the same aliases,
//   whatever order the host lists them in.
void dos_name_entries(std::vector<HostEntry>& entries);

// The entry a DOS path component names: the one whose DOS name it is, in any
// case, or else the one whose host name it is exactly. -1 when none.
int dos_lookup(const std::vector<HostEntry>& entries, std::string_view component);
// Whether a host name differs from the component only in case.
bool dos_case_clash(const std::vector<HostEntry>& entries, std::string_view component);

// The DOS attribute bits: hidden for host names beginning with "." (but "."
// and ".." themselves), directory, system for OTHER, archive for files, and
// read-only for files that are not writable. A directory is never read-only.
std::uint8_t dos_attributes(const HostEntry& entry);

// A search with attributeMask returns an entry when its hidden, system and
// directory bits are all in the mask; read-only and archive never exclude.
bool dos_mask_allows(std::uint8_t attribute, std::uint16_t attributeMask);

// --- Wildcards and searches ------------------------------------------------------------------

// DOS wildcard matching of a DOS name. Both sides are taken as an 8-character
// name and a 3-character extension, blank-filled and split at the dot; in the
// pattern "*" fills the rest of its part with "?", and "?" matches any
// character, a blank too. So "*.*" matches everything, "*" and "*." only
// names without an extension, "*.TSK" the .TSK files; case does not matter.
// "." and ".." are names of one and two dots with no extension.
bool dos_match(std::string_view pattern, std::string_view dosName);

// The state of a directory search: one at a time; a new search replaces it.
struct DosSearch {
    bool active;                     // a search is under way
    std::vector<HostEntry> entries;  // the directory, as dos_name_entries ordered it
    std::string pattern;             // the wildcard pattern, without directory
    std::uint16_t attributeMask;     // as given to the search
    std::size_t next;                // the index of entries to look at next
};

// Starts a search over entries that dos_name_entries has prepared.
void dos_search_start(DosSearch& search, std::vector<HostEntry>&& entries, std::string_view pattern,
                      std::uint16_t attributeMask);
// The next entry that the mask allows and the pattern matches: 0 and found
// filled, or FIND_NO_MORE (and the search over).
int dos_search_next(DosSearch& search, FindData& found);

// What a search reports of an entry: attributes, time and date words, size
// (capped at 0xFFFFFFFF; 0 for directories) and DOS name.
void dos_find_data(const HostEntry& entry, FindData& found);

// --- Dates and times ------------------------------------------------------------------------

// The DOS date and time words of a local time: (year - 1980) * 512 + month *
// 32 + day and hour * 2048 + minute * 32 + second / 2. Times before 1980 show
// as 1980-01-01 00:00:00, times after 2107 as 2107-12-31 23:59:58.
void dos_date_time(const DateTime& local, std::uint16_t& date, std::uint16_t& time);

// --- Paths ---------------------------------------------------------------------------------

// A DOS path taken apart. "C:\WORK\JOBS.TSK" is drive 2, absolute, parts
// WORK and JOBS.TSK; "A:PLAN.TSK" drive 0, relative; "SUB\" parts SUB and "".
struct DosPath {
    int drive;                       // 0 = A:; -1 when the path names none
    bool absolute;                   // begins at the root ("\" or "/" after the drive)
    std::vector<std::string> parts;  // the components; only the last may be empty
};

// Splits a DOS path at "\" and "/". Returns 0, or ERR_BAD_FILE_NAME for a
// NUL byte, a drive that is not a letter, or an empty component before the
// last ("A\\B").
int dos_split_path(std::string_view dosPath, DosPath& path);

constexpr int DRIVE_C = 2;  // the one drive with a disk: the host's file system

// The error of a disk access on a drive (0 = A:): 0 for C:, ERR_DISK_NOT_READY
// for the empty diskette drives A: and B:, ERR_PATH_NOT_FOUND for any other
// (no drive follows C:).
int dos_drive_error(int drive);

std::string host_join(std::string_view hostDir, std::string_view name);
std::string host_parent(std::string_view hostDir);  // "/" stays "/"

// --- The walk through the host's directories ---------------------------------------------------
// Written once for both platforms, over a host that provides
//   int list(const std::string& hostDir, std::vector<HostEntry>& entries);
// filling entries with the directory's entries but "." and ".." (their
// hostName and kind at least) and returning 0 or a DOS error.

// Follows parts[0..count) from hostDir, case-insensitively by DOS names or
// exactly by host names; "." stays and ".." goes up. Returns 0 with hostDir
// the directory reached, or ERR_PATH_NOT_FOUND when a part is missing, not a
// directory, holds wildcards or goes above the root, or the host's error.
template <typename Host>
int dos_walk(Host& host, std::string& hostDir, const std::vector<std::string>& parts,
             std::size_t count) {
    std::vector<HostEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& part = parts[i];
        if (part == ".") continue;
        if (part == "..") {
            if (hostDir == "/") return ERR_PATH_NOT_FOUND;
            hostDir = host_parent(hostDir);
            continue;
        }
        if (dos_has_wildcards(part)) return ERR_PATH_NOT_FOUND;
        int error = host.list(hostDir, entries);
        // A directory that vanished or turned into a file is a path not found.
        if (error == ERR_FILE_NOT_FOUND) return ERR_PATH_NOT_FOUND;
        if (error != 0) return error;
        dos_name_entries(entries);
        int at = dos_lookup(entries, part);
        if (at < 0 || entries[at].kind != HostKind::DIRECTORY) return ERR_PATH_NOT_FOUND;
        hostDir = host_join(hostDir, entries[at].hostName);
    }
    return 0;
}

// Where a DOS path leads on the host.
struct DosTarget {
    std::string hostDir;   // the directory holding the named entry
    std::string hostPath;  // the entry's host path; a new file's under the name as typed
    bool found;            // the entry exists
    HostEntry entry;       // when found: the entry as the host listed it
};

// Resolves the directory part of a DOS path on drive C:: splits it, checks
// the drive, starts at the root or at currentDir and walks all parts but the
// last. Returns 0 with hostDir and path filled, or the error of the path.
template <typename Host>
int dos_resolve_dir(Host& host, std::string_view dosPath, const std::string& currentDir,
                    DosPath& path, std::string& hostDir) {
    if (int error = dos_split_path(dosPath, path)) return error;
    if (path.drive >= 0) {
        if (int error = dos_drive_error(path.drive)) return error;
    }
    hostDir = path.absolute ? std::string("/") : currentDir;
    if (hostDir.empty()) return ERR_PATH_NOT_FOUND;  // the host has no current directory
    std::size_t count = path.parts.empty() ? 0 : path.parts.size() - 1;
    return dos_walk(host, hostDir, path.parts, count);
}

// Resolves a DOS path naming a file or directory. Returns 0 with target
// filled (found or not), ERR_BAD_FILE_NAME when the path ends without a name
// or its name holds wildcards, ERR_FILE_EXISTS when the name is no entry's
// but differs only in case from host names, or the error of the directory
// part. "." and ".." at the end name the directories themselves.
template <typename Host>
int dos_resolve(Host& host, std::string_view dosPath, const std::string& currentDir,
                DosTarget& target) {
    DosPath path;
    target.found = false;
    if (int error = dos_resolve_dir(host, dosPath, currentDir, path, target.hostDir)) return error;
    if (path.parts.empty() || path.parts.back().empty()) return ERR_BAD_FILE_NAME;
    const std::string& name = path.parts.back();
    if (dos_has_wildcards(name)) return ERR_BAD_FILE_NAME;
    if (name == "." || name == "..") {
        if (name == ".." && target.hostDir == "/") return ERR_PATH_NOT_FOUND;
        target.hostPath = name == "." ? target.hostDir : host_parent(target.hostDir);
        target.hostDir = host_parent(target.hostPath);
        target.found = true;
        target.entry = HostEntry{name, HostKind::DIRECTORY, true, 0, {1980, 1, 1, 0, 0, 0}, name};
        return 0;
    }
    std::vector<HostEntry> entries;
    int error = host.list(target.hostDir, entries);
    if (error == ERR_FILE_NOT_FOUND) return ERR_PATH_NOT_FOUND;
    if (error != 0) return error;
    dos_name_entries(entries);
    int at = dos_lookup(entries, name);
    // Host names that differ only in case all go by aliases; a name matching
    // them only by case would be a new file beside them that the user cannot
    // tell apart, or on a host that ignores case one of them picked at random.
    if (at < 0 && dos_case_clash(entries, name)) return ERR_FILE_EXISTS;
    target.found = at >= 0;
    if (target.found) target.entry = entries[at];
    target.hostPath = host_join(target.hostDir, target.found ? entries[at].hostName : name);
    return 0;
}

// The DOS names of an absolute host directory's components joined by "\"
// ("" for the root): how DOS reports it as the current directory. A
// component whose directory cannot be listed shows as if alone in it.
template <typename Host>
void dos_names_of_dir(Host& host, std::string_view hostDir, std::string& dosDir) {
    dosDir.clear();
    std::string dir = "/";
    std::vector<HostEntry> entries;
    std::size_t at = 0;
    while (at < hostDir.size()) {
        std::size_t end = hostDir.find('/', at);
        if (end == std::string_view::npos) end = hostDir.size();
        std::string name(hostDir.substr(at, end - at));
        at = end + 1;
        if (name.empty()) continue;
        if (host.list(dir, entries) == 0) {
            dos_name_entries(entries);
        } else {
            entries.clear();
        }
        const HostEntry* own = nullptr;
        for (const HostEntry& entry : entries) {
            if (entry.hostName == name) own = &entry;
        }
        if (own == nullptr) {
            entries.assign(1, HostEntry{name, HostKind::DIRECTORY, true, 0, {}, ""});
            dos_name_entries(entries);
            own = &entries[0];
        }
        if (!dosDir.empty()) dosDir += '\\';
        dosDir += own->dosName;
        dir = host_join(dir, name);
    }
}

// The full DOS path ("C:\HOME\ANN\JOBS.TSK") of the entry `name` of the
// absolute host directory hostDir, found as a DOS path component is (its DOS
// name in any case, or its host name exactly): a plain file's short name or
// alias, and hostFile its host path. A name that is no entry's is a new file
// under its name upper-cased, which must be a DOS name. Returns 0 with
// exists saying which, or
// ERR_PATH_NOT_FOUND (the directory is missing), ERR_PATH_FILE_ACCESS (a
// directory or other entry, not a file), ERR_BAD_FILE_NAME (a new name DOS
// cannot hold) or ERR_FILE_EXISTS (it matches host names only by case).
template <typename Host>
int dos_path_of_host(Host& host, const std::string& hostDir, const std::string& name,
                     std::string& dosPath, std::string& hostFile, bool& exists) {
    exists = false;
    if (name.empty() || name == "." || name == "..") return ERR_PATH_FILE_ACCESS;
    std::vector<HostEntry> entries;
    int error = host.list(hostDir, entries);
    if (error == ERR_FILE_NOT_FOUND) return ERR_PATH_NOT_FOUND;
    if (error != 0) return error;
    dos_name_entries(entries);
    std::string dosDir;
    dos_names_of_dir(host, hostDir, dosDir);
    std::string prefix = "C:\\" + dosDir + (dosDir.empty() ? "" : "\\");
    int at = dos_lookup(entries, name);
    if (at >= 0) {
        if (entries[at].kind != HostKind::REGULAR) return ERR_PATH_FILE_ACCESS;
        exists = true;
        dosPath = prefix + entries[at].dosName;
        hostFile = host_join(hostDir, entries[at].hostName);
        return 0;
    }
    if (dos_case_clash(entries, name)) return ERR_FILE_EXISTS;
    if (!dos_is_short_name(name)) return ERR_BAD_FILE_NAME;
    dosPath = prefix + dos_upper(name);
    hostFile = host_join(hostDir, name);
    return 0;
}
