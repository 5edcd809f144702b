// The directory listing and the disk queries: the entries of a directory read
// into the shared DirectoryListing, already formatted for display and sorted
// by name; whether a plain file exists; the current drive, its name and its
// current directory; the free space of a drive. Every disk access runs under
// the file trap, which these queries leave on: their caller reads the number
// and the message from ui.errors.
//
// Divided into: formatting one entry, the directory search, sorting, the
// drive and directory queries.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "files/files.h"

namespace {

constexpr std::uint16_t ATTRIBUTE_BITS = 0x1F;  // the archive bit never decides a match
constexpr std::size_t PATTERN_MAX = 127;        // the search buffer holds 128 bytes with the NUL
constexpr std::size_t NAME_WIDTH = 12;
constexpr std::size_t BASE_WIDTH = 8;  // the part of a name before the "."
constexpr std::size_t EXTENSION_WIDTH = 3;
constexpr std::size_t SIZE_COLUMN_WIDTH = 10;
constexpr const char* PARENT_NAME = "  ..        ";
constexpr const char* DIRECTORY_SIZE = "   <DIR>  ";

}  // namespace

// --- Formatting one entry ----------------------------------------------------------------

// text blank-filled on the right, or cut, to width.
static std::string left_fit(std::string_view text, std::size_t width) {
    std::string fitted(text.substr(0, width));
    fitted.resize(width, ' ');
    return fitted;
}

// text right-aligned in width; a longer text loses its first characters.
static std::string right_fit(std::string_view text, std::size_t width) {
    if (text.size() >= width) return std::string(text.substr(text.size() - width));
    return std::string(width - text.size(), ' ') + std::string(text);
}

// n right-aligned in width, without a sign blank.
static std::string number_in(unsigned n, std::size_t width) {
    return right_fit(std::to_string(n), width);
}

static std::string format_name(std::string_view name) {
    if (name == "..") return PARENT_NAME;
    std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return left_fit(name, NAME_WIDTH);
    return left_fit(name.substr(0, dot), BASE_WIDTH) + "." +
           left_fit(name.substr(dot + 1), EXTENSION_WIDTH);
}

// hour:minutes with am or pm and a trailing blank; the seconds are not shown.
// Hours 24..31 cannot come from a clock but fit the word; they count as am.
static std::string format_time(std::uint16_t word) {
    unsigned hour = word / 2048u;
    unsigned minutes = (word % 2048u) / 32u;
    const char* suffix = (hour >= 12 && hour <= 23) ? "pm" : "am";
    if (hour > 12) hour -= 12;
    if (hour == 0) hour = 12;
    std::string text = number_in(hour, 2) + ":" + number_in(minutes, 2) + suffix;
    if (text[3] == ' ') text[3] = '0';
    return text + " ";
}

static std::string format_date(std::uint16_t word) {
    unsigned year = word / 512u;
    unsigned month = (word % 512u) / 32u;
    unsigned day = word % 32u;
    std::string text =
        number_in(month, 2) + "-" + number_in(day, 2) + "-" + number_in(1980 + year, 4);
    if (text[3] == ' ') text[3] = '0';
    return text;
}

static std::string format_size(const FindData& found) {
    if (found.attribute & ATTR_DIRECTORY) return DIRECTORY_SIZE;
    std::string digits(1, ' ');
    digits += std::to_string(found.size);
    return right_fit(digits, SIZE_COLUMN_WIDTH);
}

// One entry as the listing shows it: the 12-character name, the size column,
// the date and the time. Used by the listing and by the tests of its format.
DirEntry FORMATENTRY(const FindData& found) {
    std::string_view name(found.name,
                          std::find(found.name, found.name + sizeof found.name, '\0') - found.name);
    return DirEntry{format_name(name), format_size(found), format_date(found.date),
                    format_time(found.time)};
}

// --- The directory search ----------------------------------------------------------------

// Searches pattern for entries whose attribute, masked with 1Fh, is exactly
// `attribute`, "." left out. With a listing, appends each to it until it is
// full; without one, stops at the first. Clears the file error and leaves the
// trap on; a failure other than "no more entries" is recorded there and ends
// the search. Returns the number of entries matched.
static int search(Ui& ui, DirectoryListing* listing, std::string_view pattern,
                  std::uint16_t attribute) {
    TRAPON(ui.errors, Trap::FILES);
    // A pattern that does not fit the search buffer is a path DOS cannot
    // reach; cutting it short would search some other directory.
    if (pattern.size() > PATTERN_MAX) {
        TRAPERROR(ui.errors, ERR_PATH_NOT_FOUND);
        return 0;
    }
    FindData found{};
    int result = plat_find_first(pattern, attribute, found);
    int matched = 0;
    while (result == 0) {
        bool wanted =
            (found.attribute & ATTRIBUTE_BITS) == attribute && std::string_view(found.name) != ".";
        if (wanted) {
            if (listing == nullptr) return 1;
            if (listing->count >= LISTING_CAPACITY) return matched;
            listing->entry[listing->count] = FORMATENTRY(found);
            ++listing->count;
            ++matched;
        }
        result = plat_find_next(found);
    }
    if (result != FIND_NO_MORE) TRAPERROR(ui.errors, result);
    return matched;
}

// Appends the matching entries in the order found. Reads and writes listing
// and ui.errors; after a trapped error the entries found before it stay.
void LISTENTRIES(Ui& ui, DirectoryListing& listing, std::string_view pattern,
                 std::uint16_t attribute) {
    search(ui, &listing, pattern, attribute);
}

// Appends the plain directories matching pattern, sorted among themselves.
void LISTDIRS(Ui& ui, DirectoryListing& listing, std::string_view pattern) {
    int first = listing.count + 1;
    LISTENTRIES(ui, listing, pattern, ATTR_DIRECTORY);
    SORTENTRIES(listing, first, listing.count);
}

// Appends the plain files matching pattern, sorted among themselves. Read-only,
// hidden and system files are left out.
void LISTFILES(Ui& ui, DirectoryListing& listing, std::string_view pattern) {
    int first = listing.count + 1;
    LISTENTRIES(ui, listing, pattern, 0);
    SORTENTRIES(listing, first, listing.count);
}

// The same search as LISTFILES, stopped at the first match and stored
// nowhere, so the answer does not depend on how full the listing is. A
// trapped error stays in ui.errors and answers false. A name without
// wildcards also counts when it is a plain file's host name exactly: the
// search sees only short names and aliases, but a write to that name would
// replace that file.
bool FILEEXISTS(Ui& ui, std::string_view path) {
    if (search(ui, nullptr, path, 0) > 0) return true;
    if (ui.errors.fileErrorNumber != 0 || path.find_first_of("*?") != std::string_view::npos)
        return false;
    std::uint8_t attribute = 0;
    return plat_file_attributes(path, attribute) == 0 && (attribute & ATTRIBUTE_BITS) == 0;
}

// --- Sorting ---------------------------------------------------------------------------------

// Names compare byte by byte as code-page-437 codes, so the blank sorts below
// every letter and digit and the characters above 127 after them.
static bool name_after(const DirectoryListing& listing, int a, int b) {
    const std::string& x = listing.entry[a - 1].name;
    const std::string& y = listing.entry[b - 1].name;
    return std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end(), [](char p, char q) {
        return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
    });
}

// Fills order first..last with those entry numbers sorted by name: a bubble
// sort that passes forward and backward in turn until a pass swaps nothing.
// Equal names keep their found order. Positions outside first..last are kept.
void SORTENTRIES(DirectoryListing& listing, int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, LISTING_CAPACITY);
    auto at = [&listing](int position) -> std::int16_t& { return listing.order[position - 1]; };
    for (int i = first; i <= last; ++i) at(i) = static_cast<std::int16_t>(i);
    if (first >= last) return;
    for (;;) {
        bool swapped = false;
        for (int i = first; i <= last - 1; ++i) {
            if (name_after(listing, at(i), at(i + 1))) {
                std::swap(at(i), at(i + 1));
                swapped = true;
            }
        }
        if (!swapped) return;
        swapped = false;
        for (int i = last; i >= first + 1; --i) {
            if (name_after(listing, at(i - 1), at(i))) {
                std::swap(at(i), at(i - 1));
                swapped = true;
            }
        }
        if (!swapped) return;
    }
}

// --- The drive and directory queries -------------------------------------------------------

int CURDRIVE() { return plat_current_drive(); }

// The drive becomes current only if it exists; callers compare CURDRIVE after.
void SETDRIVE(int drive) { plat_select_drive(drive); }

std::string CURDRIVENAME() { return std::string(1, static_cast<char>('A' + CURDRIVE())) + ":"; }

// The current directory of the current drive with a "\" at each end, "\" at
// the root. Clears the file error and leaves the trap on; after a trapped
// error (a drive without a disk) it returns "".
std::string CURDIR(Ui& ui) {
    TRAPON(ui.errors, Trap::FILES);
    std::string directory;
    if (TRAPERROR(ui.errors, plat_current_dir(CURDRIVE(), directory)) != 0) return "";
    directory = directory.substr(0, directory.find('\0'));
    if (directory.empty() || directory.back() != '\\') directory += '\\';
    if (directory.front() != '\\') directory.insert(0, 1, '\\');
    return directory;
}

// "C:\WORK\"; only the drive name after a trapped error.
std::string CURPATH(Ui& ui) {
    std::string drive = CURDRIVENAME();
    return drive + CURDIR(ui);
}

// Clears the file error and leaves the trap on; after a trapped error free
// keeps its value.
void DISKSPACE(Ui& ui, int drive, std::int32_t& free) {
    TRAPON(ui.errors, Trap::FILES);
    std::uint32_t bytes = 0;
    if (TRAPERROR(ui.errors, plat_disk_free(drive, bytes)) != 0) return;
    constexpr std::uint32_t most = std::numeric_limits<std::int32_t>::max();
    free = static_cast<std::int32_t>(std::min(bytes, most));
}
