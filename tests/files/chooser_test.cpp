// The file chooser on the headless platform: its screen, the keys of the
// name field and of the list, browsing directories and the drive bar, the
// four ways a call ends, and the remembered locations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "files/files.h"
#include "platform/headless.h"
#include "tests/screen_helpers.h"

// text blank-padded to width bytes.
static std::string fit(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

// An entry line of the list window: name, size column, date and time.
static std::string line(const std::string& name, const std::string& size, const std::string& date,
                        const std::string& time) {
    return name + " " + size + " " + date + " " + time;
}

static const std::string DIR_SIZE = "   <DIR>  ";
static const std::string DIR_DATE = " 3-07-1991";  // the headless tree's default time
static const std::string DIR_TIME = "10:00am ";
static const std::string ESC(1, static_cast<char>(27));

static std::string dir_line(const std::string& name) {
    return line(name == ".." ? "  ..        " : fit(name, 12), DIR_SIZE, DIR_DATE, DIR_TIME);
}

// Attribute codes of the colour roles on a colour screen.
constexpr std::uint8_t NORMAL = 0x70;
constexpr std::uint8_t HIGHLIGHT = 0x07;
constexpr std::uint8_t TITLE = 0x1F;
constexpr std::uint8_t KEY_NAME = 0x1B;
constexpr std::uint8_t POINTER = 0x74;
constexpr std::uint8_t PATH_LINE = 0x71;
constexpr std::uint8_t BACKGROUND = 0x17;

static const char* const MSG_SAVE = "PRESS <ENTER> TO SAVE FILE, <TAB> CHANGE DIR";
static const char* const MSG_NONE = "      NO DIRECTORIES TO CHOOSE FROM !       ";
static const char* const MSG_DIR = "  PRESS <ENTER> TO CHOOSE THIS DIRECTORY.   ";
static const char* const MSG_FILE = "         PRESS <ENTER> TO OPEN FILE.        ";

static std::string msg_drive(char letter) {
    return std::string("      PRESS <ENTER> TO CHOOSE DRIVE ") + letter + ":      ";
}

class Chooser : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    // A fresh run: drives A:, B: and C:, nothing remembered, a screen of dots.
    void reset() {
        headless_reset();
        ui = std::make_unique<Ui>();
        INITUI(*ui, 3);
        listing = std::make_unique<DirectoryListing>();
        listing->count = 0;
        drives = DriveTable{};
        for (int d = 0; d <= 2; ++d) drives.present[d] = 1;
        locations = FileLocations{{-1, ""}, {-1, ""}};
        known = KnownFiles{};
        plat_set_color(7, 1);
        for (int row = 1; row <= SCREEN_ROWS; ++row) PRINTAT(row, 1, std::string(80, '.'));
        background = headless_screen_text();
    }
    // A working directory: C:\WORK\ with a subdirectory and two task files.
    void make_work() {
        headless_make_dir("/work/sub");
        headless_put_file("/work/JOBS.TSK", std::string(1234, 'x'));
        headless_set_file_time("/work/JOBS.TSK", {1991, 12, 25, 13, 5, 0});
        headless_put_file("/work/MYFILE.TSK", "");
        headless_set_file_time("/work/MYFILE.TSK", {1980, 1, 1, 0, 15, 0});
        headless_put_file("/work/NOTES.TXT", "x");
        headless_set_current_dir("/work");
    }
    // Runs the chooser on the keys; false when it still waited for a key
    // when they ran out, its screen then left as it was.
    bool run(const std::string& keys) {
        headless_keys(keys);
        try {
            CHOOSEFILE(*ui, *listing, drives, locations, known, nameArg, resultArg, mode);
            return true;
        } catch (const HeadlessScriptEnded&) {
            return false;
        }
    }
    bool open(const std::string& keys) {
        nameArg = "*.TSK";
        resultArg = "";
        mode = 0;
        return run(keys);
    }
    bool save(const std::string& proposed, const std::string& keys,
              const std::string& extension = ".TSK") {
        nameArg = proposed;
        resultArg = extension;
        mode = 1;
        return run(keys);
    }
    static std::string text(int row, int col, int length) {
        return headless_rect_text(row, col, row, col + length - 1);
    }
    static std::vector<std::uint8_t> attrs(int row, int col, int length) {
        std::vector<std::uint8_t> all = headless_row_attrs(row);
        return std::vector<std::uint8_t>(all.begin() + col - 1, all.begin() + col - 1 + length);
    }
    static std::vector<std::uint8_t> same(std::uint8_t attr, int length) {
        return std::vector<std::uint8_t>(static_cast<std::size_t>(length), attr);
    }
    static std::string path_line() { return text(5, 10, 65); }
    static std::string message() { return text(18, 12, 44); }
    static std::string bullets() { return text(10, 62, 1) + text(11, 62, 1) + text(12, 62, 1); }
    // The screen has returned to what it was before the call.
    void expect_restored() {
        EXPECT_EQ(headless_screen_text(), background);
        EXPECT_EQ(ui->stack.depth, 0);
    }
    // The row of the screen holding text, 0 when none.
    static int row_with(const std::string& wanted) {
        for (int row = 1; row <= SCREEN_ROWS; ++row) {
            if (headless_row_text(row).find(wanted) != std::string::npos) return row;
        }
        return 0;
    }

    std::unique_ptr<Ui> ui;
    std::unique_ptr<DirectoryListing> listing;
    DriveTable drives{};
    FileLocations locations;
    KnownFiles known{};
    std::string nameArg;
    std::string resultArg;
    int mode = 0;
    std::string background;
};

// --- The screen ---------------------------------------------------------------------------

// The Open screen: frames, legend, path line, entries (directories first),
// message, free bytes and drive bar, inside rows 4..21 and columns 6..75.
TEST_F(Chooser, OpenScreenText) {
    make_work();
    ASSERT_FALSE(open(""));
    const std::string out = ".....";
    const std::string side = "║   ";
    auto window = [&](const std::string& entry, const std::string& right) {
        return out + side + "║ " + fit(entry, 43) + " ║" + fit(right, 18) + "║" + out;
    };
    const std::string rows[] = {
        out + "╔" + rep("═", 68) + "╗" + out,
        out + "║   " + fit("C:\\WORK\\*.TSK", 65) + "║" + out,
        out + "╠" + rep("═", 68) + "╣" + out,
        out + side + "╔" + rep("═", 45) + "╗" + "     OPEN FILE    " + "║" + out,
        window(dir_line(".."), ""),
        window(dir_line("SUB"), "     <ENTER>"),
        window(line("JOBS    .TSK", "      1234", "12-25-1991", " 1:05pm "), "      OPEN FILE"),
        window(line("MYFILE  .TSK", "         0", " 1-01-1980", "12:15am "), "     ■NEXT DIR    "),
        window("", "      NEXT DISK"),
        window("", ""),
        window("", ""),
        window("", ""),
        window("", "     <ESC>■EXIT   "),
        out + side + "╠" + rep("═", 45) + "╣" + rep(" ", 18) + "║" + out,
        out + side + "║ " + MSG_DIR + "║" + "     Bytes Free   " + "║" + out,
        out + side + "╚" + rep("═", 45) + "╝" + "      1000000     " + "║" + out,
        out + side + "A: B: C:" + rep(" __", 13) + "  ← → DISK DRIVE  ║" + out,
        out + "╚" + rep("═", 68) + "╝" + out,
    };
    for (int row = 4; row <= 21; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(headless_row_text(row), rows[row - 4]);
    }
    for (int row : {1, 2, 3, 22, 23, 24, 25}) EXPECT_EQ(headless_row_text(row), rep(".", 80));
}

// The colour roles of the Open screen: Normal frames and entries, the
// current entry and the drive under the bar cursor in Highlight, Title,
// KeyName, Pointer bullets and message, PathLine.
TEST_F(Chooser, OpenScreenColours) {
    make_work();
    ASSERT_FALSE(open(""));
    EXPECT_EQ(attrs(4, 1, 5), same(BACKGROUND, 5));
    EXPECT_EQ(attrs(4, 6, 70), same(NORMAL, 70));
    EXPECT_EQ(attrs(4, 76, 5), same(BACKGROUND, 5));
    EXPECT_EQ(attrs(5, 6, 4), same(NORMAL, 4));
    EXPECT_EQ(attrs(5, 10, 65), same(PATH_LINE, 65));
    EXPECT_EQ(attrs(7, 61, 11), same(TITLE, 11));
    EXPECT_EQ(attrs(9, 62, 7), same(KEY_NAME, 7));
    EXPECT_EQ(attrs(10, 62, 1), same(POINTER, 1));
    EXPECT_EQ(attrs(10, 63, 9), same(NORMAL, 9));
    EXPECT_EQ(attrs(11, 62, 1), same(POINTER, 1));
    EXPECT_EQ(attrs(12, 62, 1), same(POINTER, 1));
    EXPECT_EQ(attrs(16, 62, 5), same(KEY_NAME, 5));
    EXPECT_EQ(attrs(16, 67, 5), same(NORMAL, 5));
    EXPECT_EQ(attrs(8, 11, 1), same(NORMAL, 1));
    EXPECT_EQ(attrs(8, 12, 43), same(HIGHLIGHT, 43));
    EXPECT_EQ(attrs(8, 55, 1), same(NORMAL, 1));
    EXPECT_EQ(attrs(9, 12, 43), same(NORMAL, 43));
    EXPECT_EQ(attrs(18, 12, 44), same(POINTER, 44));
    EXPECT_EQ(attrs(18, 62, 10), same(NORMAL, 10));
    EXPECT_EQ(attrs(20, 10, 2), same(NORMAL, 2));
    EXPECT_EQ(attrs(20, 16, 2), same(HIGHLIGHT, 2));
    EXPECT_EQ(attrs(20, 19, 2), same(NORMAL, 2));
    EXPECT_EQ(attrs(20, 58, 16), same(HIGHLIGHT, 16));
}

// Save mode: its title and legend, the TAB line, only directories listed,
// the focus pointers following TAB, and the current entry highlighted only
// while the list has the focus.
TEST_F(Chooser, SaveScreenAndFocus) {
    make_work();
    ASSERT_FALSE(save("JOBS.OLD", ""));
    EXPECT_EQ(text(7, 61, 11), " SAVE FILE ");
    EXPECT_EQ(text(10, 62, 10), "■SAVE FILE");
    EXPECT_EQ(text(15, 62, 9), "<TAB>■--►");
    EXPECT_EQ(attrs(15, 62, 9),
              (std::vector<std::uint8_t>{KEY_NAME, KEY_NAME, KEY_NAME, KEY_NAME, KEY_NAME, NORMAL,
                                         POINTER, POINTER, POINTER}));
    EXPECT_EQ(text(5, 6, 4), "║--►");
    EXPECT_EQ(attrs(5, 7, 3), same(POINTER, 3));
    EXPECT_EQ(path_line(), fit("C:\\WORK\\JOBS.TSK", 65));
    EXPECT_EQ(text(12, 7, 3), "   ");
    EXPECT_EQ(text(20, 7, 2), "  ");
    EXPECT_EQ(message(), MSG_SAVE);
    EXPECT_EQ(bullets(), "■  ");
    EXPECT_EQ(text(8, 12, 43), dir_line(".."));
    EXPECT_EQ(text(9, 12, 43), dir_line("SUB"));
    EXPECT_EQ(text(10, 12, 43), rep(" ", 43));
    EXPECT_EQ(attrs(8, 12, 43), same(NORMAL, 43));

    ASSERT_FALSE(save("JOBS.OLD", "{Tab}"));
    EXPECT_EQ(text(5, 7, 3), "   ");
    EXPECT_EQ(attrs(5, 7, 3), same(NORMAL, 3));
    EXPECT_EQ(text(12, 7, 3), "--►");
    EXPECT_EQ(text(20, 7, 2), "-►");
    EXPECT_EQ(attrs(20, 7, 2), same(POINTER, 2));
    EXPECT_EQ(message(), MSG_DIR);
    EXPECT_EQ(bullets(), " ■ ");
    EXPECT_EQ(attrs(8, 12, 43), same(HIGHLIGHT, 43));

    ASSERT_FALSE(save("JOBS.OLD", "{Tab}{Tab}"));
    EXPECT_EQ(text(5, 7, 3), "--►");
    EXPECT_EQ(message(), MSG_SAVE);
    EXPECT_EQ(attrs(8, 12, 43), same(NORMAL, 43));
}

// On a monochrome screen the roles take the monochrome pairs.
TEST_F(Chooser, MonochromeColours) {
    INITUI(*ui, 7);
    make_work();
    ASSERT_FALSE(open(""));
    EXPECT_EQ(attrs(4, 6, 70), same(0x07, 70));
    EXPECT_EQ(attrs(8, 12, 43), same(0x70, 43));
    EXPECT_EQ(attrs(7, 61, 11), same(0x70, 11));
    EXPECT_EQ(attrs(5, 10, 65), same(0x07, 65));
}

// --- The list -------------------------------------------------------------------------------

// A root without subdirectories shows an empty window and says so; ENTER
// there does nothing.
TEST_F(Chooser, EmptyWindow) {
    headless_put_file("/JOBS.TSK", "x");
    ASSERT_FALSE(save("", "{Tab}{Enter}{Down}{Enter}"));
    for (int row = 8; row <= 16; ++row) EXPECT_EQ(text(row, 11, 45), rep(" ", 45));
    EXPECT_EQ(message(), MSG_NONE);
    EXPECT_EQ(bullets(), "   ");
    EXPECT_EQ(path_line(), fit("C:\\.TSK", 65));
}

// Every message is 44 characters.
TEST_F(Chooser, MessagesAreFortyFourCharacters) {
    for (const std::string& text : {std::string(MSG_SAVE), std::string(MSG_NONE),
                                    std::string(MSG_DIR), std::string(MSG_FILE), msg_drive('A')})
        EXPECT_EQ(text.size(), 44u) << text;
}

// A file as current entry offers to open it.
TEST_F(Chooser, FileEntryMessage) {
    make_work();
    ASSERT_FALSE(open("{Down}{Down}"));
    EXPECT_EQ(message(), MSG_FILE);
    EXPECT_EQ(bullets(), "■  ");
    EXPECT_EQ(attrs(10, 12, 43), same(HIGHLIGHT, 43));
    EXPECT_EQ(attrs(8, 12, 43), same(NORMAL, 43));
}

// The parent entry leads up; at level 1 C:\A\B\ becomes C:\A\ and then C:\,
// where no parent entry is listed.
TEST_F(Chooser, ParentSteps) {
    headless_make_dir("/a/b");
    headless_set_current_dir("/a/b");
    ASSERT_FALSE(open(""));
    EXPECT_EQ(text(8, 12, 23), "  ..            <DIR>  ");
    EXPECT_EQ(path_line(), fit("C:\\A\\B\\*.TSK", 65));

    ASSERT_FALSE(open("{Enter}"));
    EXPECT_EQ(path_line(), fit("C:\\A\\*.TSK", 65));
    EXPECT_EQ(text(8, 12, 12), "  ..        ");
    EXPECT_EQ(text(9, 12, 12), "B           ");

    ASSERT_FALSE(open("{Enter}{Enter}"));
    EXPECT_EQ(path_line(), fit("C:\\*.TSK", 65));
    EXPECT_EQ(text(8, 12, 12), "A           ");
    EXPECT_EQ(text(9, 12, 43), rep(" ", 43));
}

// Subdirectory steps build the path; a name with an extension loses the
// blanks of its list form; the parent entry goes back one level.
TEST_F(Chooser, SubdirectorySteps) {
    headless_make_dir("/tasks/old.v1");
    headless_put_file("/tasks/old.v1/A.TSK", "x");
    ASSERT_FALSE(open("{Enter}"));
    EXPECT_EQ(path_line(), fit("C:\\TASKS\\*.TSK", 65));
    EXPECT_EQ(text(9, 12, 12), "OLD     .V1 ");
    ASSERT_FALSE(open("{Enter}{Down}{Enter}"));
    EXPECT_EQ(path_line(), fit("C:\\TASKS\\OLD.V1\\*.TSK", 65));
    EXPECT_EQ(text(9, 12, 12), "A       .TSK");
    ASSERT_FALSE(open("{Enter}{Down}{Enter}{Enter}"));
    EXPECT_EQ(path_line(), fit("C:\\TASKS\\*.TSK", 65));
    EXPECT_EQ(attrs(8, 12, 43), same(HIGHLIGHT, 43));
}

// With ten levels open, ENTER on a further directory does nothing.
TEST_F(Chooser, TenLevels) {
    headless_make_dir("/d1/d2/d3/d4/d5/d6/d7/d8/d9/d10");
    std::string keys = "{Enter}" + rep("{Down}{Enter}", 8);
    const std::string deepest = "C:\\D1\\D2\\D3\\D4\\D5\\D6\\D7\\D8\\D9\\";
    ASSERT_FALSE(open(keys));
    EXPECT_EQ(path_line(), fit(deepest + "*.TSK", 65));
    EXPECT_EQ(text(9, 12, 12), "D10         ");
    ASSERT_FALSE(open(keys + "{Down}{Enter}"));
    EXPECT_EQ(path_line(), fit(deepest + "*.TSK", 65));
    EXPECT_EQ(attrs(9, 12, 43), same(HIGHLIGHT, 43));
    ASSERT_FALSE(open(keys + "{Down}{Enter}{Up}{Enter}"));
    EXPECT_EQ(path_line(), fit("C:\\D1\\D2\\D3\\D4\\D5\\D6\\D7\\D8\\*.TSK", 65));
}

// DOWN at row 9 scrolls the window by one line; DOWN on the last entry and
// UP on the first do nothing; UP at row 1 scrolls back.
TEST_F(Chooser, Scrolling) {
    for (int i = 1; i <= 12; ++i)
        headless_make_dir("/DIR" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    auto name = [](int i) {
        return fit("DIR" + std::string(i < 10 ? "0" : "") + std::to_string(i), 12);
    };
    struct Case {
        std::string keys;
        int firstShown;   // entry on row 8
        int highlighted;  // window row of the current entry
    };
    const Case cases[] = {
        {"", 1, 1},
        {"{Up}", 1, 1},
        {rep("{Down}", 8), 1, 9},
        {rep("{Down}", 9), 2, 9},
        {rep("{Down}", 11), 4, 9},
        {rep("{Down}", 12), 4, 9},
        {rep("{Down}", 11) + rep("{Up}", 8), 4, 1},
        {rep("{Down}", 11) + rep("{Up}", 9), 3, 1},
        {rep("{Down}", 11) + rep("{Up}", 12), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_FALSE(open(c.keys));
        for (int row = 1; row <= 9; ++row) {
            EXPECT_EQ(text(row + 7, 12, 12), name(c.firstShown + row - 1)) << "row " << row;
            EXPECT_EQ(attrs(row + 7, 12, 43), same(row == c.highlighted ? HIGHLIGHT : NORMAL, 43))
                << "row " << row;
        }
        EXPECT_EQ(text(17, 10, 1), "╠");
    }
}

// --- The name field -------------------------------------------------------------------------

// Letters are taken in upper case up to 8 characters; digits and the marks
// never first; "." and blank never; BACKSPACE drops the last; extended keys
// are ignored; a proposed name keeps its length but loses its extension.
TEST_F(Chooser, NameFieldRules) {
    struct Case {
        const char* proposed;
        const char* keys;
        const char* name;
    };
    const Case cases[] = {
        {"", "1a", "A"},
        {"", "-b", "B"},
        {"", "@!#$%&()-_{{}x", "X"},
        {"", "abcdefghi", "ABCDEFGH"},
        {"", "a.b c", "ABC"},
        {"", "a1-_{{}@!", "A1-_{}@!"},
        {"", "x#$%&()9", "X#$%&()9"},
        {"", "a+=,;[]'~^`", "A"},
        {"", "ab{Backspace}c", "AC"},
        {"", "{Backspace}a", "A"},
        {"", "a{Left}{Right}{Home}{Del}{Up}b", "AB"},
        {"TASKS.OLD", "", "TASKS"},
        {"ABCDEFGH", "i", "ABCDEFGH"},
        {"ABCDEFGH", "{Backspace}1", "ABCDEFG1"},
        {"VERYLONGNAME", "x", "VERYLONGNAME"},
        {"VERYLONGNAME", "{Backspace}x", "VERYLONGNAM"},
        {"VERYLONGNAME", "{Backspace}{Backspace}{Backspace}{Backspace}{Backspace}x", "VERYLONX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.proposed) + " / " + c.keys);
        ASSERT_FALSE(save(c.proposed, c.keys));
        EXPECT_EQ(path_line(), fit(std::string("C:\\") + c.name + ".TSK", 65));
    }
}

// ENTER without a name, or without an extension, does nothing.
TEST_F(Chooser, EnterNeedsNameAndExtension) {
    ASSERT_FALSE(save("", "{Enter}"));
    EXPECT_EQ(path_line(), fit("C:\\.TSK", 65));
    EXPECT_EQ(message(), MSG_SAVE);
    ASSERT_FALSE(save("JOBS", "{Enter}", ""));
    EXPECT_EQ(path_line(), fit("C:\\JOBS", 65));
    ASSERT_FALSE(save("JOBS", "{Enter}", "."));
}

// A new name finishes Save with mode 0 and the full path in nameArg; the
// save location is remembered, the open one is not touched.
TEST_F(Chooser, SaveNewFile) {
    make_work();
    ASSERT_TRUE(save("", "new{Enter}"));
    EXPECT_EQ(nameArg, "C:\\WORK\\NEW.TSK");
    EXPECT_EQ(resultArg, ".TSK");
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(locations.lastSave.drive, 2);
    EXPECT_EQ(locations.lastSave.directory, "C:\\WORK\\");
    EXPECT_EQ(locations.lastOpen.drive, -1);
    expect_restored();
}

// A proposed name of more than 8 characters is accepted unchanged; only the
// first 4 characters of the extension are used.
TEST_F(Chooser, LongProposedNameAccepted) {
    ASSERT_TRUE(save("VERYLONGNAME.TSK", "{Enter}", ".DOCX"));
    EXPECT_EQ(nameArg, "C:\\VERYLONGNAME.DOC");
    EXPECT_EQ(mode, 0);
}

// An existing file asks "FILE EXISTS!"; Y overwrites with mode 1, N returns
// to the name field, other keys are not answers; a read-only file is not
// taken as existing.
TEST_F(Chooser, OverwriteQuestion) {
    make_work();
    ASSERT_FALSE(save("JOBS", "{Enter}{Esc}{Enter}"));
    int row = row_with("FILE EXISTS!");
    ASSERT_GT(row, 0);
    EXPECT_NE(headless_row_text(row + 2).find(" OVERWRITE (Y/N)? "), std::string::npos);

    reset();
    make_work();
    ASSERT_TRUE(save("JOBS", "{Enter}y"));
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(nameArg, "C:\\WORK\\JOBS.TSK");
    EXPECT_NE(resultArg, ESC);
    expect_restored();

    ASSERT_FALSE(save("JOBS", "{Enter}N"));
    EXPECT_EQ(row_with("FILE EXISTS!"), 0);
    EXPECT_EQ(message(), MSG_SAVE);

    reset();
    make_work();
    ASSERT_TRUE(save("JOBS", "{Enter}n{Backspace}{Backspace}{Backspace}{Backspace}NEW{Enter}"));
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(nameArg, "C:\\WORK\\NEW.TSK");

    headless_set_read_only("C:\\WORK\\JOBS.TSK", true);
    ASSERT_TRUE(save("JOBS", "{Enter}"));
    EXPECT_EQ(mode, 0);
}

// The typed name stays while the list moves to another directory, and Save
// returns a path in that directory.
TEST_F(Chooser, SaveInSubdirectory) {
    make_work();
    ASSERT_TRUE(save("PLAN", "{Tab}{Down}{Enter}{Tab}2{Enter}"));
    EXPECT_EQ(nameArg, "C:\\WORK\\SUB\\PLAN2.TSK");
    EXPECT_EQ(locations.lastSave.directory, "C:\\WORK\\SUB\\");
}

// --- Drives ---------------------------------------------------------------------------------

// LEFT and RIGHT move the bar cursor over the present drives, wrapping
// around, and select nothing: the message offers the drive instead.
TEST_F(Chooser, DriveBarMoves) {
    drives.present[4] = 1;
    make_work();
    struct Case {
        const char* keys;
        int barCol;  // column of the highlighted drive
        std::string message;
        const char* bullets;
    };
    const Case cases[] = {
        {"{Right}", 22, msg_drive('E'), "  ■"}, {"{Right}{Right}", 10, msg_drive('A'), "  ■"},
        {"{Left}", 13, msg_drive('B'), "  ■"},  {"{Left}{Left}{Left}", 22, msg_drive('E'), "  ■"},
        {"{Left}{Right}", 16, MSG_DIR, " ■ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_FALSE(open(c.keys));
        EXPECT_EQ(text(20, 10, 47), "A: B: C: __ E:" + rep(" __", 11));
        for (int col = 10; col <= 55; col += 3)
            EXPECT_EQ(attrs(20, col, 2), same(col == c.barCol ? HIGHLIGHT : NORMAL, 2))
                << "col " << col;
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(bullets(), c.bullets);
        EXPECT_EQ(CURDRIVE(), 2);
        EXPECT_EQ(path_line(), fit("C:\\WORK\\*.TSK", 65));
    }
}

// With one drive present LEFT and RIGHT change nothing.
TEST_F(Chooser, OneDriveBarStays) {
    drives = DriveTable{};
    drives.present[2] = 1;
    make_work();
    ASSERT_FALSE(open("{Left}{Right}{Right}"));
    EXPECT_EQ(text(20, 10, 47), "__ __ C:" + rep(" __", 13));
    EXPECT_EQ(attrs(20, 16, 2), same(HIGHLIGHT, 2));
    EXPECT_EQ(message(), MSG_DIR);
}

// ENTER on a drive without a disk shows the warning box, keeps the previous
// drive current and the display, and leaves the bar cursor on that drive.
TEST_F(Chooser, DriveNotReady) {
    make_work();
    ASSERT_FALSE(open("{Right}{Enter}"));
    int row = row_with("       WARNING!       ");
    ASSERT_GT(row, 0);
    EXPECT_NE(headless_row_text(row + 2).find("DISK NOT READY"), std::string::npos);
    EXPECT_NE(headless_row_text(row + 4).find("PRESS ANY KEY"), std::string::npos);
    EXPECT_EQ(CURDRIVE(), 2);

    ASSERT_FALSE(open("{Right}{Enter}x"));
    EXPECT_EQ(row_with("WARNING!"), 0);
    EXPECT_EQ(message(), msg_drive('A'));
    EXPECT_EQ(attrs(20, 10, 2), same(HIGHLIGHT, 2));
    EXPECT_EQ(path_line(), fit("C:\\WORK\\*.TSK", 65));
    EXPECT_EQ(text(9, 12, 12), "SUB         ");
    EXPECT_EQ(text(19, 62, 8), " 1000000");
    EXPECT_EQ(CURDRIVE(), 2);
    EXPECT_EQ(ui->errors.fileErrorNumber, 0);

    ASSERT_TRUE(open("{Right}{Enter}x{Left}{Down}{Down}{Enter}"));
    EXPECT_EQ(resultArg, "C:\\WORK\\JOBS.TSK");
}

// --- Exits and remembered locations ---------------------------------------------------------

// ESC in either focus returns Esc, keeps nameArg and the remembered
// locations, sets mode 0 and restores the screen and the entry drive.
TEST_F(Chooser, EscapeCancels) {
    make_work();
    struct Case {
        bool saveMode;
        const char* keys;
    };
    const Case cases[] = {
        {false, "{Esc}"}, {false, "{Down}{Esc}"}, {true, "{Esc}"}, {true, "ab{Tab}{Down}{Esc}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        locations = FileLocations{{-1, ""}, {2, "C:\\WORK\\SUB\\"}};
        bool returned = c.saveMode ? save("OLD", c.keys) : open(c.keys);
        ASSERT_TRUE(returned);
        EXPECT_EQ(resultArg, ESC);
        EXPECT_EQ(nameArg, c.saveMode ? "OLD" : "*.TSK");
        EXPECT_EQ(mode, 0);
        EXPECT_EQ(locations.lastOpen.drive, -1);
        EXPECT_EQ(locations.lastOpen.directory, "");
        EXPECT_EQ(locations.lastSave.drive, 2);
        EXPECT_EQ(locations.lastSave.directory, "C:\\WORK\\SUB\\");
        EXPECT_EQ(CURDRIVE(), 2);
        expect_restored();
    }
}

// Open returns the path without the blanks of the list form and remembers
// the directory; the next Open starts there, Save does not.
TEST_F(Chooser, OpenResultAndRememberedLocation) {
    headless_put_file("/tasks/MYFILE.TSK", "x");
    ASSERT_TRUE(open("{Enter}{Down}{Enter}"));
    EXPECT_EQ(resultArg, "C:\\TASKS\\MYFILE.TSK");
    EXPECT_EQ(nameArg, "*.TSK");
    EXPECT_EQ(locations.lastOpen.drive, 2);
    EXPECT_EQ(locations.lastOpen.directory, "C:\\TASKS\\");
    expect_restored();

    ASSERT_FALSE(open(""));
    EXPECT_EQ(path_line(), fit("C:\\TASKS\\*.TSK", 65));
    EXPECT_EQ(text(9, 12, 12), "MYFILE  .TSK");
    ASSERT_FALSE(save("", ""));
    EXPECT_EQ(path_line(), fit("C:\\.TSK", 65));
}

// A call entered on another drive works on the remembered drive and sets the
// entry drive current again on its way out.
TEST_F(Chooser, EntryDriveRestored) {
    headless_put_file("/tasks/MYFILE.TSK", "x");
    locations.lastOpen = FileLocation{2, "C:\\TASKS\\"};
    SETDRIVE(0);
    ASSERT_TRUE(open("{Down}{Enter}"));
    EXPECT_EQ(resultArg, "C:\\TASKS\\MYFILE.TSK");
    EXPECT_EQ(CURDRIVE(), 0);
    EXPECT_EQ(locations.lastOpen.drive, 2);

    ASSERT_TRUE(open("{Esc}"));
    EXPECT_EQ(CURDRIVE(), 0);
}

// A remembered drive that can no longer be selected gives way to the current
// drive and its current directory, which are remembered instead.
TEST_F(Chooser, UnselectableRememberedDrive) {
    make_work();
    locations.lastOpen = FileLocation{7, "H:\\OLD\\"};
    ASSERT_FALSE(open(""));
    EXPECT_EQ(path_line(), fit("C:\\WORK\\*.TSK", 65));
    EXPECT_EQ(locations.lastOpen.drive, 2);
    EXPECT_EQ(locations.lastOpen.directory, "C:\\WORK\\");
}

// A failure of the first queries ends the call through the warning box:
// Esc returned, the error cleared, screen and entry drive restored.
TEST_F(Chooser, WarningExitAtStart) {
    make_work();
    struct Case {
        FileOp op;
        int error;
        int skip;
        bool saveMode;
        const char* text;
    };
    const Case cases[] = {
        {FileOp::CURDIR, ERR_DISK_MEDIA, 0, false, "DISK MEDIA ERROR"},
        {FileOp::DISKFREE, ERR_DISK_NOT_READY, 0, true, "DISK NOT READY"},
        {FileOp::FIND, ERR_DISK_NOT_READY, 0, false, "DISK NOT READY"},
        {FileOp::FIND, ERR_DEVICE_IO, 3, false, "DEVICE I/O ERROR"},
        {FileOp::FIND, ERR_DEVICE_IO, 3, true, "DEVICE I/O ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        headless_fail_file(c.op, c.error, c.skip);
        ASSERT_FALSE(c.saveMode ? save("NEW", "") : open(""));
        int row = row_with("       WARNING!       ");
        ASSERT_GT(row, 0);
        EXPECT_NE(headless_row_text(row + 2).find(c.text), std::string::npos);
        EXPECT_NE(headless_row_text(row + 4).find("PRESS ANY KEY"), std::string::npos);

        reset();
        make_work();
        headless_fail_file(c.op, c.error, c.skip);
        ASSERT_TRUE(c.saveMode ? save("NEW", "x") : open("x"));
        EXPECT_EQ(resultArg, ESC);
        EXPECT_EQ(nameArg, c.saveMode ? "NEW" : "*.TSK");
        EXPECT_EQ(mode, c.saveMode ? -1 : 0);  // a save knows it could not start
        EXPECT_EQ(ui->errors.fileErrorNumber, 0);
        EXPECT_EQ(locations.lastOpen.drive, -1);
        EXPECT_EQ(locations.lastSave.drive, -1);
        expect_restored();
        reset();
        make_work();
    }
}

// Entered on a drive without a disk and nothing remembered, the call ends
// through the warning box with that drive current again.
TEST_F(Chooser, StartOnDriveWithoutDisk) {
    SETDRIVE(1);
    ASSERT_TRUE(open("x"));
    EXPECT_EQ(resultArg, ESC);
    EXPECT_EQ(CURDRIVE(), 1);
    EXPECT_EQ(ui->errors.fileErrorNumber, 0);
    EXPECT_EQ(ui->errors.errorMessage, "DISK NOT READY");
    expect_restored();
}

// --- Bad places -------------------------------------------------------------------------------

// A directory that cannot be read shows what was read (nothing) under a
// warning box that says why; the chooser goes on and Esc still cancels.
TEST_F(Chooser, UnreadableDirectoryWarns) {
    make_work();
    headless_set_dir_unreadable("/work/sub", true);
    ASSERT_FALSE(open("{Down}{Enter}"));
    int row = row_with("       WARNING!       ");
    ASSERT_GT(row, 0);
    EXPECT_NE(headless_row_text(row + 2).find("PERMISSION DENIED"), std::string::npos);

    reset();
    make_work();
    headless_set_dir_unreadable("/work/sub", true);
    ASSERT_TRUE(open("{Down}{Enter}x{Esc}"));
    EXPECT_EQ(resultArg, ESC);
    EXPECT_EQ(ui->errors.fileErrorNumber, 0);
    expect_restored();

    reset();
    make_work();
    headless_set_dir_unreadable("/work/sub", true);
    ASSERT_FALSE(open("{Down}{Enter}x"));
    EXPECT_EQ(path_line(), fit("C:\\WORK\\SUB\\*.TSK", 65));
    EXPECT_EQ(text(8, 12, 43), rep(" ", 43));
}

// Stepping into a directory whose path would be longer than DOS allows is
// refused with a warning box; the directory shown stays as it was.
TEST_F(Chooser, PathDeeperThanDosAllows) {
    // "C:\AAAAAAAA\...\GGGGGGGG\" is 66 characters, the most DOS keeps.
    std::string host;
    std::string dos = "C:\\";
    for (char letter = 'a'; letter <= 'g'; ++letter) {
        host += "/" + std::string(8, letter);
        dos += std::string(8, static_cast<char>(letter - 'a' + 'A')) + "\\";
    }
    ASSERT_EQ(dos.size(), 66u);
    headless_make_dir(host + "/hhhhhhhh");
    headless_set_current_dir(host.substr(0, host.size() - 9));  // at FFFFFFFF

    const std::string shown = dos.substr(0, 65);  // the path line's width
    ASSERT_FALSE(open("{Down}{Enter}"));          // into GGGGGGGG: still allowed
    EXPECT_EQ(path_line(), shown);

    reset();
    headless_make_dir(host + "/hhhhhhhh");
    headless_set_current_dir(host.substr(0, host.size() - 9));
    ASSERT_FALSE(open("{Down}{Enter}{Down}{Enter}"));  // into HHHHHHHH: too deep
    int row = row_with("       WARNING!       ");
    ASSERT_GT(row, 0);
    EXPECT_NE(headless_row_text(row + 2).find("PATH NOT FOUND"), std::string::npos);

    reset();
    headless_make_dir(host + "/hhhhhhhh");
    headless_set_current_dir(host.substr(0, host.size() - 9));
    ASSERT_FALSE(open("{Down}{Enter}{Down}{Enter}x"));
    EXPECT_EQ(path_line(), shown);
    EXPECT_EQ(text(9, 12, 12), "HHHHHHHH    ");
    EXPECT_EQ(ui->errors.fileErrorNumber, 0);
}

// A program started in a directory too deep for the search buffer says so,
// then lists the deepest ancestor DOS can reach, never a directory cut short
// without a word.
TEST_F(Chooser, StartedTooDeepForDos) {
    std::string host;
    for (char letter = 'a'; letter < 'a' + 15; ++letter) host += "/" + std::string(8, letter);
    headless_make_dir(host);
    headless_set_current_dir(host);
    ASSERT_FALSE(open(""));
    int row = row_with("       WARNING!       ");
    ASSERT_GT(row, 0);
    EXPECT_NE(headless_row_text(row + 2).find("PATH NOT FOUND"), std::string::npos);
    ASSERT_FALSE(open("x"));
    EXPECT_EQ(path_line().substr(0, 21), "C:\\AAAAAAAA\\BBBBBBBB\\");
    EXPECT_EQ(text(9, 12, 12), "NNNNNNNN    ");
}

// --- Places that vanished -------------------------------------------------------------------

// A remembered directory removed while the program runs: the chooser says so
// once, then starts in the nearest ancestor that still exists, where the
// user can save; the new place is remembered.
TEST_F(Chooser, VanishedRememberedDirectoryStartsInAnAncestor) {
    make_work();
    locations.lastSave = FileLocation{2, "C:\\WORK\\GONE\\DEEPER\\"};
    ASSERT_FALSE(save("JOBS2", ""));
    int row = row_with("       WARNING!       ");
    ASSERT_GT(row, 0);
    EXPECT_NE(headless_row_text(row + 2).find("PATH NOT FOUND"), std::string::npos);
    ASSERT_TRUE(save("JOBS2", " {Enter}"));
    EXPECT_EQ(nameArg, "C:\\WORK\\JOBS2.TSK");
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(locations.lastSave.directory, "C:\\WORK\\");
}

// With the remembered directory, its ancestors and the current directory all
// gone, the chooser starts at the root of C:.
TEST_F(Chooser, NothingLeftStartsAtTheRoot) {
    headless_put_file("/KEEP.TSK", "x");
    headless_set_current_dir("/gone/here");
    headless_remove_dir("/gone");  // by another program, while this one runs
    locations.lastOpen = FileLocation{2, "C:\\GONE\\HERE\\"};
    ASSERT_TRUE(open(" {Down}{Enter}")) << headless_screen_text();
    EXPECT_EQ(resultArg, "C:\\KEEP.TSK");
    EXPECT_EQ(locations.lastOpen.directory, "C:\\");
}

// --- Names that differ only in case -----------------------------------------------------------

// Typing a name that is a host file's exact name asks before replacing that
// file, although the listing shows it only under an alias.
TEST_F(Chooser, ExactHostNameAmongAliasesIsAnExistingFile) {
    headless_put_file("/work/NOTES.TSK", "upper");
    headless_put_file("/work/Notes.tsk", "mixed");
    headless_set_current_dir("/work");
    ASSERT_FALSE(save("NOTES", "{Enter}"));
    EXPECT_GT(row_with("FILE EXISTS!"), 0);
    ASSERT_TRUE(save("NOTES", "{Enter}Y"));
    EXPECT_EQ(nameArg, "C:\\WORK\\NOTES.TSK");
    EXPECT_EQ(mode, 1);
}

// A name that matches host files only by case is refused with a box that
// says why; the name field stays for another name.
TEST_F(Chooser, NameMatchingFilesOnlyByCaseIsRefused) {
    headless_put_file("/work/notes.tsk", "lower");
    headless_put_file("/work/Notes.tsk", "mixed");
    headless_set_current_dir("/work");
    ASSERT_FALSE(save("NOTES", "{Enter}"));
    int row = row_with("       WARNING!       ");
    ASSERT_GT(row, 0);
    EXPECT_NE(headless_row_text(row + 2).find("MATCHES FILES THAT DIFFER"), std::string::npos);
    EXPECT_NE(headless_row_text(row + 3).find("ONLY IN CASE"), std::string::npos);
    ASSERT_TRUE(save("NOTES",
                     "{Enter} {Backspace}{Backspace}{Backspace}{Backspace}{Backspace}"
                     "OTHER{Enter}"));
    EXPECT_EQ(nameArg, "C:\\WORK\\OTHER.TSK");
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(headless_dir_names("/work"), "Notes.tsk|notes.tsk");
}
