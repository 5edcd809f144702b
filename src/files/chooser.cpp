// The file chooser: the full-screen pop-up in which the user picks an
// existing file to open, or a directory and a new name to save to, browsing
// the drives A: to P: and their directories. It never changes the current
// directory of a drive: it builds full prefixes such as C:\TASKS\ and returns
// full paths. It does change the current drive while another drive is
// browsed, and sets the drive of the entry back on every exit.
//
// Divided into: the state of one call, drawing, reading a directory, the
// steps between directories and drives, the keys of the name field and of
// the list, the exits, and CHOOSEFILE itself.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/files.h"

namespace {

// --- The state of one call ---------------------------------------------------------------

constexpr int PATH_LEVELS = 10;   // directories the PathStack holds
constexpr int WINDOW_ROWS = 9;    // entries the list window shows
constexpr int NAME_LIMIT = 8;     // characters of a typed name
constexpr int EXTENSION_MAX = 4;  // ".TSK": the dot and three characters
// The longest directory path DOS keeps: the drive and 64 characters from the
// first "\" to the last.
constexpr std::size_t DIRECTORY_PATH_MAX = 66;

constexpr char KEY_BACKSPACE = 8;
constexpr char KEY_TAB = 9;
constexpr char KEY_ENTER = 13;

// Code-page-437 marks; the frame characters come from ui.h.
constexpr char BULLET = '\xFE';
constexpr char POINTER_HEAD = 16;  // the triangle pointing right
constexpr char ARROW_LEFT = 27;    // the glyph of character 27, not the Esc key
constexpr char ARROW_RIGHT = 26;

// The outer box spans rows 4..21 and columns 6..75; the list window sits in
// the inner box, its entries at rows 8..16 from column 12.
constexpr int OUTER_LEFT = 6;
constexpr int OUTER_INNER_WIDTH = 68;
constexpr int INNER_LEFT = 10;
constexpr int INNER_WIDTH = 45;
constexpr int PATH_ROW = 5;
constexpr int PATH_COL = 10;
constexpr int PATH_WIDTH = 65;
constexpr int WINDOW_TOP = 8;
constexpr int WINDOW_BOTTOM = 16;
constexpr int ENTRY_COL = 12;
constexpr int ENTRY_WIDTH = 43;
constexpr int LEGEND_COL = 62;
constexpr int FREE_ROW = 19;
constexpr int MESSAGE_ROW = 18;
constexpr int MESSAGE_COL = 12;
constexpr int DRIVE_ROW = 20;

// A colour role as the pair given to SETCOLOR, which maps it for monochrome.
struct Colours {
    int fg;
    int bg;
};

constexpr Colours NORMAL = {0, 7};
constexpr Colours TITLE = {15, 1};
constexpr Colours KEY_NAME = {11, 1};
constexpr Colours POINTER = {4, 7};
constexpr Colours PATH_LINE = {1, 7};

// How the main loop ended.
enum class Exit { NONE, OPEN, SAVE, CANCEL };

// Everything one call of the chooser works with.
struct Chooser {
    Ui& ui;
    DirectoryListing& listing;
    const DriveTable& drives;
    const KnownFiles& known;
    bool save = false;                // Save mode; else Open mode
    bool nameFocus = false;           // the name field has the focus (Save mode only)
    std::string pattern{};            // Open mode: the file part shown, "*.TSK"
    std::string name{};               // Save mode: the typed name, without extension
    std::string extension{};          // Save mode: ".TSK", at most 4 characters
    std::string path[PATH_LEVELS]{};  // path(1..10) at index 0..9, each ending in "\"
    int level = 1;                    // the directory shown is path(level), 1..10
    int top = 1;                      // sorted position of the entry on window row 1
    int sel = 1;                      // window row of the current entry, 1..9
    int barDrive = 0;                 // drive under the bar cursor, 0 = A:
    int entryDrive = 0;               // the current drive when the call began
    std::int32_t freeBytes = 0;       // free bytes of the drive shown
    int overwrite = 0;                // Save finishes with this mode: 1 overwrite confirmed
};

}  // namespace

static std::string& shown_path(Chooser& c) { return c.path[c.level - 1]; }

static int cursor(const Chooser& c) { return static_cast<int>(c.name.size()) + 1; }

static std::string file_part(const Chooser& c) { return c.save ? c.name + c.extension : c.pattern; }

static int current_position(const Chooser& c) { return c.top + c.sel - 1; }

static bool has_entry(const Chooser& c, int position) {
    return position >= 1 && position <= c.listing.count;
}

static const DirEntry& entry_at(const Chooser& c, int position) {
    return c.listing.entry[c.listing.order[position - 1] - 1];
}

static std::string trimmed(std::string_view text) {
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return "";
    std::size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(begin, end - begin + 1));
}

static std::string right_trimmed(std::string_view text) {
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? "" : std::string(text.substr(0, end + 1));
}

static bool is_directory(const DirEntry& entry) { return trimmed(entry.sizeColumn) == "<DIR>"; }

static bool drive_present(const Chooser& c, int drive) {
    return drive >= 0 && drive < CHOOSER_DRIVES && c.drives.present[drive] == 1;
}

static char drive_letter(int drive) { return static_cast<char>('A' + drive); }

// --- Drawing ---------------------------------------------------------------------------------

static void use(const Chooser& c, Colours colours) { SETCOLOR(c.ui, colours.fg, colours.bg); }

static void use_highlight(const Chooser& c) { SETCOLORINV(c.ui, NORMAL.fg, NORMAL.bg); }

static std::string fitted(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

static std::string framed(char left, char fill, int width, char right) {
    return left + std::string(static_cast<std::size_t>(width), fill) + right;
}

static std::string entry_line(const DirEntry& entry) {
    return entry.name + " " + entry.sizeColumn + " " + entry.date + " " + entry.time;
}

// Draws window row `row` as its entry, Highlight or Normal; nothing past the
// last entry.
static void draw_entry(const Chooser& c, int row, bool highlighted) {
    int position = c.top + row - 1;
    if (!has_entry(c, position)) return;
    if (highlighted) {
        use_highlight(c);
    } else {
        use(c, NORMAL);
    }
    PRINTAT(row + WINDOW_TOP - 1, ENTRY_COL, entry_line(entry_at(c, position)));
}

// All nine rows of the window, blanks past the last entry; then Normal.
static void draw_window(const Chooser& c) {
    for (int row = 1; row <= WINDOW_ROWS; ++row) {
        if (has_entry(c, c.top + row - 1)) {
            draw_entry(c, row, row == c.sel);
        } else {
            use(c, NORMAL);
            PRINTAT(row + WINDOW_TOP - 1, ENTRY_COL, std::string(ENTRY_WIDTH, ' '));
        }
    }
    use(c, NORMAL);
}

static void draw_path_line(const Chooser& c) {
    use(c, PATH_LINE);
    PRINTAT(PATH_ROW, PATH_COL, fitted(c.path[c.level - 1] + file_part(c), PATH_WIDTH));
    use(c, NORMAL);
}

static void draw_drive(const Chooser& c, int drive) {
    if (drive < 0 || drive >= CHOOSER_DRIVES) return;
    if (drive == c.barDrive) {
        use_highlight(c);
    } else {
        use(c, NORMAL);
    }
    std::string label = drive_present(c, drive) ? std::string{drive_letter(drive), ':'} : "__";
    PRINTAT(DRIVE_ROW, INNER_LEFT + 3 * drive, label);
}

// The whole pop-up, inside rows 4..21 and columns 6..75 only.
static void draw_screen(const Chooser& c) {
    use(c, NORMAL);
    PRINTAT(4, OUTER_LEFT,
            framed(DOUBLE_TOP_LEFT, DOUBLE_HORIZONTAL, OUTER_INNER_WIDTH, DOUBLE_TOP_RIGHT));
    PRINTAT(5, OUTER_LEFT, framed(DOUBLE_VERTICAL, ' ', OUTER_INNER_WIDTH, DOUBLE_VERTICAL));
    PRINTAT(6, OUTER_LEFT,
            framed(DOUBLE_TEE_RIGHT, DOUBLE_HORIZONTAL, OUTER_INNER_WIDTH, DOUBLE_TEE_LEFT));
    for (int row = 7; row <= 20; ++row)
        PRINTAT(row, OUTER_LEFT, framed(DOUBLE_VERTICAL, ' ', OUTER_INNER_WIDTH, DOUBLE_VERTICAL));
    PRINTAT(21, OUTER_LEFT,
            framed(DOUBLE_BOTTOM_LEFT, DOUBLE_HORIZONTAL, OUTER_INNER_WIDTH, DOUBLE_BOTTOM_RIGHT));

    use(c, TITLE);
    PRINTAT(7, 61, c.save ? " SAVE FILE " : " OPEN FILE ");

    use(c, KEY_NAME);
    PRINTAT(9, LEGEND_COL, "<ENTER>");
    use(c, NORMAL);
    PRINTAT(10, LEGEND_COL, std::string(1, BULLET) + (c.save ? "SAVE FILE" : "OPEN FILE"));
    PRINTAT(11, LEGEND_COL, std::string(1, BULLET) + "NEXT DIR");
    PRINTAT(12, LEGEND_COL, std::string(1, BULLET) + "NEXT DISK");
    if (c.save) {
        use(c, KEY_NAME);
        PRINTAT(15, LEGEND_COL, "<TAB>");
        use(c, NORMAL);
        plat_print(std::string(1, BULLET));
        use(c, POINTER);
        plat_print(std::string("--") + POINTER_HEAD);
    }
    use(c, KEY_NAME);
    PRINTAT(16, LEGEND_COL, "<ESC>");
    use(c, NORMAL);
    plat_print(std::string(1, BULLET) + "EXIT");
    PRINTAT(18, LEGEND_COL, "Bytes Free");
    PRINTAT(FREE_ROW, LEGEND_COL, NUMTEXT(c.freeBytes));

    draw_path_line(c);

    PRINTAT(7, INNER_LEFT,
            framed(DOUBLE_TOP_LEFT, DOUBLE_HORIZONTAL, INNER_WIDTH, DOUBLE_TOP_RIGHT));
    for (int row = 1; row <= WINDOW_ROWS; ++row) {
        int screenRow = row + WINDOW_TOP - 1;
        PRINTAT(screenRow, INNER_LEFT, framed(DOUBLE_VERTICAL, ' ', INNER_WIDTH, DOUBLE_VERTICAL));
        if (has_entry(c, row)) PRINTAT(screenRow, ENTRY_COL, entry_line(entry_at(c, row)));
    }
    PRINTAT(17, INNER_LEFT,
            framed(DOUBLE_TEE_RIGHT, DOUBLE_HORIZONTAL, INNER_WIDTH, DOUBLE_TEE_LEFT));
    PRINTAT(18, INNER_LEFT, framed(DOUBLE_VERTICAL, ' ', INNER_WIDTH, DOUBLE_VERTICAL));
    PRINTAT(19, INNER_LEFT,
            framed(DOUBLE_BOTTOM_LEFT, DOUBLE_HORIZONTAL, INNER_WIDTH, DOUBLE_BOTTOM_RIGHT));

    for (int drive = 0; drive < CHOOSER_DRIVES; ++drive) draw_drive(c, drive);
    use_highlight(c);
    PRINTAT(DRIVE_ROW, 58, std::string{' ', ARROW_LEFT, ' ', ARROW_RIGHT} + " DISK DRIVE ");
    use(c, NORMAL);
}

// The arrows beside the name field and the list show which has the focus.
static void draw_focus_pointers(const Chooser& c) {
    if (!c.save) return;
    std::string longPointer = std::string("--") + POINTER_HEAD;
    if (c.nameFocus) {
        use(c, POINTER);
        PRINTAT(PATH_ROW, 7, longPointer);
        use(c, NORMAL);
        PRINTAT(12, 7, "   ");
        PRINTAT(DRIVE_ROW, 7, "  ");
    } else {
        use(c, POINTER);
        PRINTAT(12, 7, longPointer);
        PRINTAT(DRIVE_ROW, 7, std::string("-") + POINTER_HEAD);
        use(c, NORMAL);
        PRINTAT(PATH_ROW, 7, "   ");
    }
}

// The bullets beside the three ENTER actions and the message under the list
// say what ENTER would do now.
static void draw_enter_help(const Chooser& c) {
    bool saveBullet = false;
    bool dirBullet = false;
    bool diskBullet = false;
    std::string message;
    int position = current_position(c);
    if (c.nameFocus) {
        saveBullet = true;
        message = "PRESS <ENTER> TO SAVE FILE, <TAB> CHANGE DIR";
    } else if (c.barDrive != CURDRIVE()) {
        diskBullet = true;
        message = std::string("      PRESS <ENTER> TO CHOOSE DRIVE ") + drive_letter(c.barDrive) +
                  ":      ";
    } else if (!has_entry(c, position)) {
        message = "      NO DIRECTORIES TO CHOOSE FROM !       ";
    } else if (is_directory(entry_at(c, position))) {
        dirBullet = true;
        message = "  PRESS <ENTER> TO CHOOSE THIS DIRECTORY.   ";
    } else {
        saveBullet = true;
        message = "         PRESS <ENTER> TO OPEN FILE.        ";
    }
    use(c, POINTER);
    PRINTAT(10, LEGEND_COL, std::string(1, saveBullet ? BULLET : ' '));
    PRINTAT(11, LEGEND_COL, std::string(1, dirBullet ? BULLET : ' '));
    PRINTAT(12, LEGEND_COL, std::string(1, diskBullet ? BULLET : ' '));
    PRINTAT(MESSAGE_ROW, MESSAGE_COL, message);
}

// --- Reading a directory -------------------------------------------------------------------

// Empties the listing and reads the directories of `directory`, and in Open
// mode the files matching the pattern after them. When the directories cannot
// be read the files are not tried, so the error stays for the caller.
static void read_listing(Chooser& c, const std::string& directory) {
    c.listing.count = 0;
    LISTDIRS(c.ui, c.listing, directory + "*.*");
    if (!c.save && c.ui.errors.fileErrorNumber == 0)
        LISTFILES(c.ui, c.listing, directory + c.pattern);
}

static void warning_box(Chooser& c) {
    std::string answer;
    MSGBOX(c.ui, "       WARNING!       ||" + c.ui.errors.errorMessage + "||PRESS ANY KEY||", "",
           answer);
}

// Reads the directory shown again and draws it from its first entry. A
// directory that cannot be read shows the entries read before the failure,
// under a warning box that says why.
static void reread(Chooser& c) {
    read_listing(c, shown_path(c));
    c.top = 1;
    c.sel = 1;
    draw_path_line(c);
    draw_window(c);
    if (c.ui.errors.fileErrorNumber != 0) {
        warning_box(c);
        c.ui.errors.fileErrorNumber = 0;
    }
}

// --- Steps between directories and drives ---------------------------------------------------

// Enters the directory of the list form `name` (outer blanks trimmed) unless
// ten levels are open. A path longer than DOS allows is refused with the
// warning box, as DOS refuses it, and the directory shown stays.
static void enter_subdirectory(Chooser& c, std::string name) {
    if (c.level == PATH_LEVELS) return;
    std::size_t dot = name.find('.');
    if (dot != std::string::npos) {
        std::string base = name.substr(0, dot);
        base.erase(std::remove(base.begin(), base.end(), ' '), base.end());
        name = base + name.substr(dot);
    }
    std::string deeper = shown_path(c) + name + "\\";
    if (deeper.size() > DIRECTORY_PATH_MAX) {
        TRAPON(c.ui.errors, Trap::FILES);
        TRAPERROR(c.ui.errors, ERR_PATH_NOT_FOUND);
        warning_box(c);
        c.ui.errors.fileErrorNumber = 0;
        return;
    }
    ++c.level;
    shown_path(c) = deeper;
    reread(c);
}

// One level up; at level 1 path(1) loses its last directory, unless it is a
// root, where browsing upward ends.
static void enter_parent(Chooser& c) {
    if (c.level > 1) {
        --c.level;
    } else {
        std::string& path = c.path[0];
        std::size_t firstSlash = path.find('\\');
        if (firstSlash == std::string::npos || firstSlash == path.size() - 1) return;
        std::size_t previous = path.rfind('\\', path.size() - 2);
        path.erase(previous + 1);
    }
    reread(c);
}

// Makes the drive under the bar cursor current and browses its own current
// directory. When the drive cannot be read the previous drive becomes current
// again, the display stays and a warning box reports the error.
static void change_drive(Chooser& c) {
    int old = CURDRIVE();
    SETDRIVE(c.barDrive);
    std::string directory = CURPATH(c.ui);
    if (c.ui.errors.fileErrorNumber == 0) DISKSPACE(c.ui, CURDRIVE(), c.freeBytes);
    if (c.ui.errors.fileErrorNumber != 0) {
        SETDRIVE(old);
        c.ui.errors.fileErrorNumber = 0;
        warning_box(c);
        return;
    }
    read_listing(c, directory);
    c.path[0] = directory;
    c.level = 1;
    c.top = 1;
    c.sel = 1;
    use(c, NORMAL);
    // Padded to clear a longer figure of the drive shown before; never cut.
    std::string figure = NUMTEXT(c.freeBytes);
    if (figure.size() < 10) figure.resize(10, ' ');
    PRINTAT(FREE_ROW, LEGEND_COL, figure);
    draw_path_line(c);
    draw_window(c);
}

// Moves the bar cursor to the previous (step -1) or next (step 1) present
// drive of A: to P:, wrapping around; it selects nothing.
static void move_bar(Chooser& c, int step) {
    int drive = c.barDrive;
    for (int tried = 0; tried < CHOOSER_DRIVES; ++tried) {
        drive = ((drive + step) % CHOOSER_DRIVES + CHOOSER_DRIVES) % CHOOSER_DRIVES;
        if (drive_present(c, drive)) break;
    }
    if (drive == c.barDrive || !drive_present(c, drive)) return;
    int old = c.barDrive;
    c.barDrive = drive;
    draw_drive(c, old);
    draw_drive(c, drive);
    use(c, NORMAL);
}

// --- The keys of the name field and of the list ---------------------------------------------

static bool allowed_later_in_name(char ch) {
    return (ch >= '0' && ch <= '9') ||
           std::string_view("@!#$%&()-_{}").find(ch) != std::string_view::npos;
}

// ENTER in the name field: a name and an extension make a file part; an
// existing file must be confirmed with Y before it is chosen. A name that
// matches host files only by case is refused: no save may pick one of them
// unseen.
static Exit save_name(Chooser& c) {
    std::string file = c.name + c.extension;
    std::size_t dot = file.find('.');
    if (dot == std::string::npos || dot == 0 || file.substr(dot + 1, 3).empty()) return Exit::NONE;
    std::string path = shown_path(c) + file;
    std::uint8_t attribute = 0;
    std::string answer;
    if (plat_file_attributes(path, attribute) == ERR_FILE_EXISTS) {
        MSGBOX(c.ui,
               "       WARNING!       ||THIS NAME MATCHES FILES THAT DIFFER|"
               "ONLY IN CASE. PLEASE TYPE ANOTHER NAME.||PRESS ANY KEY||",
               "", answer);
        return Exit::NONE;
    }
    if (!FILEEXISTS(c.ui, path)) {
        c.overwrite = 0;
        return Exit::SAVE;
    }
    MSGBOX(c.ui, OVERWRITEQUESTION(c.known, path), "YNyn", answer);
    if (answer != "Y" && answer != "y") return Exit::NONE;
    c.overwrite = 1;
    return Exit::SAVE;
}

static Exit name_field_key(Chooser& c, KeyCode key) {
    if (key.len != 1) return Exit::NONE;
    char ch = static_cast<char>(key.code[0]);
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    bool room = cursor(c) <= NAME_LIMIT;
    switch (ch) {
        case KEY_ENTER:
            return save_name(c);
        case KEY_TAB:
            c.nameFocus = false;
            return Exit::NONE;
        case KEY_ESC:
            return Exit::CANCEL;
        case KEY_BACKSPACE:
            if (cursor(c) <= 1) return Exit::NONE;
            c.name.pop_back();
            break;
        default:
            if (!room) return Exit::NONE;
            if (ch >= 'A' && ch <= 'Z') {
                c.name += ch;
            } else if (allowed_later_in_name(ch) && cursor(c) != 1) {
                c.name += ch;
            } else {
                return Exit::NONE;
            }
            break;
    }
    draw_path_line(c);
    return Exit::NONE;
}

static void move_down(Chooser& c) {
    int position = current_position(c);
    if (position >= c.listing.count) return;
    draw_entry(c, c.sel, false);
    if (c.sel < WINDOW_ROWS) {
        ++c.sel;
        return;
    }
    ++c.top;
    SCROLLUP(WINDOW_TOP, ENTRY_COL, WINDOW_BOTTOM, ENTRY_COL + ENTRY_WIDTH - 1);
    draw_entry(c, c.sel, false);
}

static void move_up(Chooser& c) {
    if (c.sel > 1) {
        draw_entry(c, c.sel, false);
        --c.sel;
    } else if (c.top > 1) {
        draw_entry(c, c.sel, false);
        --c.top;
        SCROLLDOWN(WINDOW_TOP, ENTRY_COL, WINDOW_BOTTOM, ENTRY_COL + ENTRY_WIDTH - 1);
        draw_entry(c, c.sel, false);
    }
}

// ENTER in the list: a drive change when the bar cursor is on another drive,
// else the step or choice the current entry offers.
static Exit list_enter(Chooser& c) {
    if (c.barDrive != CURDRIVE()) {
        change_drive(c);
        return Exit::NONE;
    }
    int position = current_position(c);
    if (!has_entry(c, position)) return Exit::NONE;
    const DirEntry& entry = entry_at(c, position);
    std::string name = trimmed(entry.name);
    if (is_directory(entry)) {
        if (name == "..") {
            enter_parent(c);
        } else {
            enter_subdirectory(c, name);
        }
        return Exit::NONE;
    }
    return c.save ? Exit::NONE : Exit::OPEN;
}

static Exit list_key(Chooser& c, KeyCode key) {
    if (key.len == 2) {
        switch (key.code[1]) {
            case SCAN_DOWN:
                move_down(c);
                break;
            case SCAN_UP:
                move_up(c);
                break;
            case SCAN_LEFT:
                move_bar(c, -1);
                break;
            case SCAN_RIGHT:
                move_bar(c, 1);
                break;
            default:
                break;
        }
        return Exit::NONE;
    }
    if (key.len != 1) return Exit::NONE;
    switch (static_cast<char>(key.code[0])) {
        case KEY_TAB:
            if (c.save) c.nameFocus = true;
            return Exit::NONE;
        case KEY_ENTER:
            return list_enter(c);
        case KEY_ESC:
            return Exit::CANCEL;
        default:
            return Exit::NONE;
    }
}

// --- The exits ---------------------------------------------------------------------------------

static void restore_entry_drive(const Chooser& c) {
    if (CURDRIVE() != c.entryDrive) SETDRIVE(c.entryDrive);
}

// The list form's name as a file name: PROG, four blanks, .C becomes PROG.C.
static std::string compact_name(const std::string& listName) {
    std::size_t dot = listName.find('.');
    if (dot == std::string::npos) return right_trimmed(listName);
    return right_trimmed(listName.substr(0, dot)) + "." + right_trimmed(listName.substr(dot + 1));
}

// Start steps of a call: fixes path(1) from the remembered location. A
// location not yet set starts at the current drive's current directory
// without being recorded, so a cancelled first call leaves it unset; a
// remembered drive that can no longer be selected is replaced by the current
// drive and its current directory.
static std::string start_path(Chooser& c, FileLocation& remembered) {
    if (remembered.drive == -1) return CURPATH(c.ui);
    SETDRIVE(remembered.drive);
    if (CURDRIVE() == remembered.drive) return remembered.directory;
    std::string directory = CURPATH(c.ui);
    if (c.ui.errors.fileErrorNumber == 0) {
        remembered.drive = static_cast<std::int16_t>(CURDRIVE());
        remembered.directory = directory;
    }
    return directory;
}

// The first listing of a call in `directory` on the current drive, with
// its free space; false when a query failed (the error stays trapped).
static bool start_listing(Chooser& c, const std::string& directory) {
    c.path[0] = directory;
    DISKSPACE(c.ui, CURDRIVE(), c.freeBytes);
    if (c.ui.errors.fileErrorNumber != 0) return false;
    c.listing.count = 0;
    LISTDIRS(c.ui, c.listing, c.path[0] + "*.*");
    if (c.ui.errors.fileErrorNumber != 0) return false;
    if (!c.save) LISTFILES(c.ui, c.listing, c.path[0] + c.pattern);
    return c.ui.errors.fileErrorNumber == 0;
}

// "C:\WORK\" of "C:\WORK\SUB\"; "" for a root or a path without directories.
static std::string parent_directory(const std::string& directory) {
    std::size_t firstSlash = directory.find('\\');
    if (firstSlash == std::string::npos || firstSlash + 1 >= directory.size()) return "";
    return directory.substr(0, directory.rfind('\\', directory.size() - 2) + 1);
}

// When the directory a call starts in is gone or may not be read, the
// nearest ancestor that can be listed, else the current directory, else the
// root of C:, so that the user can always reach a chooser and save or open
// somewhere. Says once why it does not start where it was.
static bool start_elsewhere(Chooser& c) {
    int error = c.ui.errors.fileErrorNumber;
    if (error != ERR_PATH_NOT_FOUND && error != ERR_PERMISSION_DENIED) return false;
    warning_box(c);
    c.ui.errors.fileErrorNumber = 0;
    for (std::string up = parent_directory(c.path[0]); !up.empty(); up = parent_directory(up)) {
        if (start_listing(c, up)) return true;
        c.ui.errors.fileErrorNumber = 0;
    }
    std::string current = CURPATH(c.ui);
    if (c.ui.errors.fileErrorNumber == 0 && start_listing(c, current)) return true;
    c.ui.errors.fileErrorNumber = 0;
    SETDRIVE(DRIVE_C);
    return CURDRIVE() == DRIVE_C && start_listing(c, "C:\\");
}

// CHOOSEFILE, in Open mode (mode 0) or Save mode (mode not 0), as its
// declaration describes. Reads and writes the listing, the current drive
// while the user browses (the entry drive is current again on return),
// ui.errors (the file trap is left on, its number clear after a warning),
// and `locations`, whose entry for the mode is replaced only by a successful
// choice. The screen is saved on entry and restored on every exit.
void CHOOSEFILE(Ui& ui, DirectoryListing& listing, const DriveTable& drives,
                FileLocations& locations, const KnownFiles& known, std::string& nameArg,
                std::string& resultArg, int& mode) {
    bool save = mode != 0;
    SAVESCREEN(ui);
    TRAPON(ui.errors, Trap::FILES);
    // Save mode: the proposed name loses what follows its first "." but is
    // not shortened; Open mode: the pattern is the file part shown.
    Chooser c{.ui = ui,
              .listing = listing,
              .drives = drives,
              .known = known,
              .save = save,
              .nameFocus = save};
    if (save) {
        c.name = nameArg.substr(0, nameArg.find('.'));
        c.extension = resultArg.substr(0, EXTENSION_MAX);
    } else {
        c.pattern = nameArg;
    }
    use(c, NORMAL);
    c.entryDrive = CURDRIVE();
    FileLocation& remembered = c.save ? locations.lastSave : locations.lastOpen;
    c.path[0] = start_path(c, remembered);
    bool started = ui.errors.fileErrorNumber == 0 && start_listing(c, c.path[0]);
    if (!started) started = start_elsewhere(c);
    if (!started) {
        warning_box(c);
        resultArg = CANCELLED_NAME;
        restore_entry_drive(c);
        ui.errors.fileErrorNumber = 0;
        mode = save ? -1 : 0;
        RESTSCREEN(ui);
        return;
    }

    c.barDrive = CURDRIVE();
    draw_screen(c);
    Exit exit = Exit::NONE;
    while (exit == Exit::NONE) {
        draw_focus_pointers(c);
        draw_enter_help(c);
        draw_entry(c, c.sel, !c.nameFocus);
        if (c.nameFocus) {
            int column = PATH_COL + static_cast<int>(shown_path(c).size()) + cursor(c) - 1;
            // A long path pushes the cursor past the path line; it stays on
            // the line's last cell rather than blink on the frame.
            column = std::min(column, PATH_COL + PATH_WIDTH - 1);
            exit = name_field_key(c, BLINKKEY(ui, PATH_ROW, column));
        } else {
            exit = list_key(c, WAITKEY(ui));
        }
    }

    switch (exit) {
        case Exit::OPEN:
            resultArg = shown_path(c) + compact_name(entry_at(c, current_position(c)).name);
            locations.lastOpen = FileLocation{static_cast<std::int16_t>(CURDRIVE()), shown_path(c)};
            break;
        case Exit::SAVE:
            nameArg = shown_path(c) + c.name + c.extension;
            mode = c.overwrite;
            locations.lastSave = FileLocation{static_cast<std::int16_t>(CURDRIVE()), shown_path(c)};
            break;
        default:
            resultArg = CANCELLED_NAME;
            draw_entry(c, c.sel, false);
            mode = 0;
            break;
    }
    restore_entry_drive(c);
    RESTSCREEN(ui);
}
