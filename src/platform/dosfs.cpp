// The host file system as DOS sees it: names, aliases, wildcards, date and
// time words and paths, with no call to the operating system.
//
// Divided into: names, one directory's entries, wildcards and searches, dates
// and times, paths.
#include "platform/dosfs.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <utility>

// --- Names -------------------------------------------------------------------------------

// Host names are bytes of the host's encoding, usually UTF-8, never code
// page 437: a name with a byte above 127 would show as other characters, so
// it gets an alias made of its plain characters instead.
bool dos_valid_char(unsigned char c) {
    if (c >= 128) return false;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c != '\0' && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

static bool valid_run(std::string_view text, std::size_t most) {
    if (text.empty() || text.size() > most) return false;
    for (char c : text) {
        if (!dos_valid_char(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool dos_is_short_name(std::string_view name) {
    std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return valid_run(name, 8);
    return valid_run(name.substr(0, dot), 8) && valid_run(name.substr(dot + 1), 3);
}

static char upper_char(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

std::string dos_upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = upper_char(c);
    return upper;
}

bool dos_same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper_char(a[i]) != upper_char(b[i])) return false;
    }
    return true;
}

bool dos_has_wildcards(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

std::string dos_temporary_name(int n) {
    std::string name = "KVSAVE00.TMP";
    name[6] = static_cast<char>('0' + n / 10 % 10);
    name[7] = static_cast<char>('0' + n % 10);
    return name;
}

bool dos_is_temporary_name(std::string_view hostName) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return hostName.size() == 12 && hostName.substr(0, 6) == "KVSAVE" && digit(hostName[6]) &&
           digit(hostName[7]) && hostName.substr(8) == ".TMP";
}

// --- One directory's entries ---------------------------------------------------------------

static bool is_dot_entry(const std::string& name) { return name == "." || name == ".."; }

// "." first, ".." second, then byte order (std::string compares bytes unsigned).
static bool listed_before(const HostEntry& a, const HostEntry& b) {
    bool aDot = is_dot_entry(a.hostName);
    bool bDot = is_dot_entry(b.hostName);
    if (aDot != bDot) return aDot;
    return a.hostName < b.hostName;
}

// The characters of text that DOS allows, upper-cased, at most `most` of them.
static std::string alias_part(std::string_view text, std::size_t most) {
    std::string part;
    for (char c : text) {
        if (part.size() == most) break;
        if (dos_valid_char(static_cast<unsigned char>(c))) part += upper_char(c);
    }
    return part;
}

// The lowest numbered alias of hostName not in taken, which it then joins.
// nextNumber remembers, per name and extension, the first number not yet
// known to be taken, so that many similar names stay cheap.
static std::string make_alias(const std::string& hostName, std::set<std::string>& taken,
                              std::map<std::string, int>& nextNumber) {
    std::string_view name = hostName;
    name.remove_prefix(std::min(name.find_first_not_of('.'), name.size()));
    std::size_t dot = name.rfind('.');
    std::string base = alias_part(name.substr(0, dot), 8);
    std::string ext = dot == std::string_view::npos ? "" : alias_part(name.substr(dot + 1), 3);
    int& number = nextNumber[base + "." + ext];
    if (number == 0) number = 1;
    while (true) {
        std::string digits = std::to_string(number);
        std::size_t keep = digits.size() < 8 ? 7 - digits.size() : 0;
        std::string alias = base.substr(0, std::min(keep, base.size())) + "~" + digits;
        if (!ext.empty()) alias += "." + ext;
        ++number;
        if (taken.insert(alias).second) return alias;
    }
}

void dos_name_entries(std::vector<HostEntry>& entries) {
    std::sort(entries.begin(), entries.end(), listed_before);
    // Every valid short name's upper-case form, counted: more than one is a
    // case clash. All of them are kept from the aliases, clashing or not, so
    // that no alias reads like a host name of the same directory.
    std::map<std::string, int> shortNames;
    for (const HostEntry& entry : entries) {
        if (!is_dot_entry(entry.hostName) && dos_is_short_name(entry.hostName))
            ++shortNames[dos_upper(entry.hostName)];
    }
    std::set<std::string> taken;
    for (const auto& [name, count] : shortNames) taken.insert(name);
    std::map<std::string, int> nextNumber;
    for (HostEntry& entry : entries) {
        if (is_dot_entry(entry.hostName)) {
            entry.dosName = entry.hostName;
            continue;
        }
        std::string upper = dos_upper(entry.hostName);
        auto found = shortNames.find(upper);
        if (found != shortNames.end() && found->second == 1) {
            entry.dosName = upper;
        } else {
            entry.dosName = make_alias(entry.hostName, taken, nextNumber);
        }
    }
}

int dos_lookup(const std::vector<HostEntry>& entries, std::string_view component) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (dos_same_name(entries[i].dosName, component)) return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].hostName == component) return static_cast<int>(i);
    }
    return -1;
}

bool dos_case_clash(const std::vector<HostEntry>& entries, std::string_view component) {
    for (const HostEntry& entry : entries) {
        if (dos_same_name(entry.hostName, component)) return true;
    }
    return false;
}

std::uint8_t dos_attributes(const HostEntry& entry) {
    std::uint8_t attribute = 0;
    if (!entry.hostName.empty() && entry.hostName[0] == '.' && !is_dot_entry(entry.hostName))
        attribute |= ATTR_HIDDEN;
    switch (entry.kind) {
        case HostKind::DIRECTORY:
            attribute |= ATTR_DIRECTORY;
            break;
        case HostKind::REGULAR:
            attribute |= ATTR_ARCHIVE;
            if (!entry.writable) attribute |= ATTR_READ_ONLY;
            break;
        case HostKind::OTHER:
            attribute |= ATTR_SYSTEM;
            break;
    }
    return attribute;
}

bool dos_mask_allows(std::uint8_t attribute, std::uint16_t attributeMask) {
    constexpr std::uint8_t SEARCHED = ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY;
    return (attribute & SEARCHED & ~attributeMask) == 0;
}

// --- Wildcards and searches ------------------------------------------------------------------

// The 11 characters of a name or pattern as DOS compares them: the name part
// blank-filled to 8, the extension to 3, upper-cased; in a pattern "*" turns
// the rest of its part into "?". "." and ".." stay whole in the name part.
static void fixed_form(std::string_view text, bool pattern, char out[11]) {
    std::memset(out, ' ', 11);
    if (text == "." || text == "..") {
        std::memcpy(out, text.data(), text.size());
        return;
    }
    std::size_t dot = text.find('.');
    std::string_view parts[2] = {text.substr(0, dot),
                                 dot == std::string_view::npos ? "" : text.substr(dot + 1)};
    const std::size_t widths[2] = {8, 3};
    char* field = out;
    for (int p = 0; p < 2; ++p) {
        for (std::size_t i = 0; i < parts[p].size() && i < widths[p]; ++i) {
            if (pattern && parts[p][i] == '*') {
                std::memset(field + i, '?', widths[p] - i);
                break;
            }
            field[i] = upper_char(parts[p][i]);
        }
        field += widths[p];
    }
}

bool dos_match(std::string_view pattern, std::string_view dosName) {
    char want[11];
    char have[11];
    fixed_form(pattern, true, want);
    fixed_form(dosName, false, have);
    for (int i = 0; i < 11; ++i) {
        if (want[i] != '?' && want[i] != have[i]) return false;
    }
    return true;
}

void dos_search_start(DosSearch& search, std::vector<HostEntry>&& entries, std::string_view pattern,
                      std::uint16_t attributeMask) {
    search.active = true;
    search.entries = std::move(entries);
    search.pattern.assign(pattern);
    search.attributeMask = attributeMask;
    search.next = 0;
}

int dos_search_next(DosSearch& search, FindData& found) {
    while (search.active && search.next < search.entries.size()) {
        const HostEntry& entry = search.entries[search.next++];
        if (!dos_mask_allows(dos_attributes(entry), search.attributeMask)) continue;
        if (!dos_match(search.pattern, entry.dosName)) continue;
        dos_find_data(entry, found);
        return 0;
    }
    search.active = false;
    search.entries.clear();
    return FIND_NO_MORE;
}

void dos_find_data(const HostEntry& entry, FindData& found) {
    found.attribute = dos_attributes(entry);
    dos_date_time(entry.modified, found.date, found.time);
    bool file = entry.kind == HostKind::REGULAR;
    found.size =
        file ? static_cast<std::uint32_t>(std::min<std::uint64_t>(entry.size, 0xFFFFFFFFu)) : 0;
    std::size_t length = std::min(entry.dosName.size(), sizeof found.name - 1);
    std::memcpy(found.name, entry.dosName.data(), length);
    found.name[length] = '\0';
}

// --- Dates and times ------------------------------------------------------------------------

void dos_date_time(const DateTime& local, std::uint16_t& date, std::uint16_t& time) {
    DateTime t = local;
    if (t.year < 1980) t = DateTime{1980, 1, 1, 0, 0, 0};
    if (t.year > 2107) t = DateTime{2107, 12, 31, 23, 59, 58};
    date = static_cast<std::uint16_t>((t.year - 1980) * 512 + t.month * 32 + t.day);
    time = static_cast<std::uint16_t>(t.hour * 2048 + t.minute * 32 + t.second / 2);
}

// --- Paths ---------------------------------------------------------------------------------

static bool is_separator(char c) { return c == '\\' || c == '/'; }

int dos_split_path(std::string_view dosPath, DosPath& path) {
    path = DosPath{-1, false, {}};
    if (dosPath.find('\0') != std::string_view::npos) return ERR_BAD_FILE_NAME;
    std::string_view rest = dosPath;
    if (rest.size() >= 2 && rest[1] == ':') {
        char letter = upper_char(rest[0]);
        if (letter < 'A' || letter > 'Z') return ERR_BAD_FILE_NAME;
        path.drive = letter - 'A';
        rest.remove_prefix(2);
    }
    if (!rest.empty() && is_separator(rest[0])) {
        path.absolute = true;
        rest.remove_prefix(1);
    }
    if (rest.empty()) return 0;
    while (true) {
        std::size_t end = 0;
        while (end < rest.size() && !is_separator(rest[end])) ++end;
        path.parts.emplace_back(rest.substr(0, end));
        if (end == rest.size()) return 0;
        if (end == 0) return ERR_BAD_FILE_NAME;
        rest.remove_prefix(end + 1);
    }
}

int dos_drive_error(int drive) {
    if (drive == 0 || drive == 1) return ERR_DISK_NOT_READY;
    return drive == DRIVE_C ? 0 : ERR_PATH_NOT_FOUND;
}

std::string host_join(std::string_view hostDir, std::string_view name) {
    std::string path(hostDir);
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

std::string host_parent(std::string_view hostDir) {
    std::size_t slash = hostDir.rfind('/');
    if (slash == std::string_view::npos || slash == 0) return "/";
    return std::string(hostDir.substr(0, slash));
}
