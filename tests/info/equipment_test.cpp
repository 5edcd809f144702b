// The equipment report and the start-up options screen: the frame they share,
// the decoding of the equipment word, the DOS version text, the memory figures
// with the /R= suggestion and its limit, the texts and colours of both
// screens, and Esc as their only way out.
//
// A screen caught while it waits (the key script runs out) still shows
// itself, so the tests read it that way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "info/info.h"
#include "platform/headless.h"
#include "tests/screen_helpers.h"

namespace {

constexpr std::uint8_t FRAME = 14 + 16 * 0;  // yellow on black
constexpr std::uint8_t LABEL = 15 + 16 * 4;  // white on red
constexpr std::uint8_t VALUE = 12 + 16 * 0;  // light red on black
constexpr std::uint8_t MONO_DARK = 7;        // white on black
constexpr std::uint8_t MONO_LIGHT = 0x70;    // black on white

const std::string TOP = "╔" + rep("═", 78) + "╗";
const std::string SEPARATOR = "╟" + rep("─", 78) + "╢";
const std::string BOTTOM = "╚" + rep("═", 78) + "╝";

// A text placed at a 1-based column of a row.
struct Piece {
    int col;
    std::string text;  // plain ASCII
};

// A blank row of the frame with texts written over its inside.
std::string framed(const std::vector<Piece>& pieces) {
    std::string inside(78, ' ');
    for (const Piece& piece : pieces) inside.replace(piece.col - 2, piece.text.size(), piece.text);
    return "║" + inside + "║";
}

// Attributes of a row: `base` everywhere, with the given column ranges changed.
struct Span {
    int from, to;  // 1-based, inclusive
    std::uint8_t attr;
};
std::vector<std::uint8_t> attrs(std::uint8_t base, const std::vector<Span>& spans) {
    std::vector<std::uint8_t> out(SCREEN_COLS, base);
    for (const Span& span : spans)
        for (int c = span.from; c <= span.to; ++c) out[c - 1] = span.attr;
    return out;
}

}  // namespace

class Equipment : public ::testing::Test {
protected:
    void SetUp() override { start(HeadlessOptions{}, 3); }
    void start(const HeadlessOptions& options, int videoMode) {
        headless_reset(options);
        ui = std::make_unique<Ui>();
        INITUI(*ui, videoMode);
        draw_dots(1);  // grey on blue
    }
    // Opens the equipment screen on the keys given and leaves it waiting.
    void show_waiting(std::string_view keys, int maxRecords = 225) {
        headless_keys(keys);
        EXPECT_THROW(SHOWEQUIPMENT(*ui, driveCount, maxRecords), HeadlessScriptEnded);
    }
    std::unique_ptr<Ui> ui;
    std::int16_t driveCount = 3;
};

class Options : public Equipment {
protected:
    void show_waiting(std::string_view keys) {
        headless_keys(keys);
        EXPECT_THROW(SHOWOPTIONS(*ui), HeadlessScriptEnded);
    }
};

class InfoFrame : public Equipment {};

// --- The frame ------------------------------------------------------------------------

// The frame fills rows 1..24: double border, blank rows 2..4 and 22..23,
// separators on rows 5, 7, ..., 21; row 25 is cleared.
TEST_F(InfoFrame, DrawsTheBandsOverAClearedScreen) {
    INFOFRAME(*ui);
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        std::string expected = framed({});
        if (row == 1) expected = TOP;
        if (row >= 5 && row <= 21 && row % 2 == 1) expected = SEPARATOR;
        if (row == 24) expected = BOTTOM;
        if (row == 25) expected = std::string(80, ' ');
        EXPECT_EQ(headless_row_text(row), expected);
        EXPECT_EQ(headless_row_attrs(row), attrs(FRAME, {}));
    }
}

// On a monochrome display the frame's yellow on black becomes white on black.
TEST_F(InfoFrame, UsesTheMonochromePairOnAMonochromeDisplay) {
    start(HeadlessOptions{}, VIDEO_MODE_MONO);
    INFOFRAME(*ui);
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(headless_row_attrs(row), attrs(MONO_DARK, {}));
    }
    EXPECT_EQ(headless_row_text(24), BOTTOM);
}

// --- What the PC reports --------------------------------------------------------------

struct WordCase {
    std::uint16_t word;
    char diskette, coprocessor;
    int videoBits, drives, serialPorts;
    char serialPrinter;
    int parallelPorts;
};

// Each fact comes from its own bits; the drive bits count only with bit 0 set,
// and bits 2, 3, 8 and 12 change nothing.
TEST_F(Equipment, DecodesEachFactFromItsBits) {
    const WordCase cases[] = {
        {0x0000, 'N', 'N', 0, 0, 0, 'N', 0},
        {0x0001, 'Y', 'N', 0, 1, 0, 'N', 0},
        {0x0041, 'Y', 'N', 0, 2, 0, 'N', 0},
        {0x00C1, 'Y', 'N', 0, 4, 0, 'N', 0},
        {0x00C0, 'N', 'N', 0, 0, 0, 'N', 0},  // drive bits without bit 0: no drives
        {0x0002, 'N', 'Y', 0, 0, 0, 'N', 0},
        {0x0030, 'N', 'N', 3, 0, 0, 'N', 0},
        {0x0020, 'N', 'N', 2, 0, 0, 'N', 0},
        {0x0E00, 'N', 'N', 0, 0, 7, 'N', 0},
        {0x0200, 'N', 'N', 0, 0, 1, 'N', 0},
        {0x2000, 'N', 'N', 0, 0, 0, 'Y', 0},
        {0x4000, 'N', 'N', 0, 0, 0, 'N', 1},
        {0xC000, 'N', 'N', 0, 0, 0, 'N', 3},
        {0x110C, 'N', 'N', 0, 0, 0, 'N', 0},  // bits 2, 3, 8 and 12 mean nothing here
        {0xFFFF, 'Y', 'Y', 3, 4, 7, 'Y', 3},
        {0x8022, 'N', 'Y', 2, 0, 0, 'N', 2},  // the machine the platform reports
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "word 0x" << std::hex << c.word);
        EquipmentFacts facts = DECODEEQUIPMENT(c.word, 512);
        EXPECT_EQ(facts.diskettePresent, c.diskette);
        EXPECT_EQ(facts.coprocessorPresent, c.coprocessor);
        EXPECT_EQ(facts.videoBits, c.videoBits);
        EXPECT_EQ(facts.disketteDrives, c.drives);
        EXPECT_EQ(facts.serialPorts, c.serialPorts);
        EXPECT_EQ(facts.serialPrinter, c.serialPrinter);
        EXPECT_EQ(facts.parallelPorts, c.parallelPorts);
        EXPECT_EQ(facts.memoryKB, 512);
    }
}

// READEQUIPMENT reads the machine and stores its diskette drives in diskDriveCount.
TEST_F(Equipment, ReadsTheMachineAndStoresTheDriveCount) {
    EquipmentFacts facts = READEQUIPMENT(driveCount);
    EXPECT_EQ(facts.diskettePresent, 'N');
    EXPECT_EQ(facts.coprocessorPresent, 'Y');
    EXPECT_EQ(facts.disketteDrives, 0);
    EXPECT_EQ(facts.parallelPorts, 2);
    EXPECT_EQ(facts.memoryKB, 640);
    EXPECT_EQ(driveCount, 0);
}

struct VersionCase {
    int major, minor;
    const char* text;
};

// The version is major "." minor, both plain decimal: minor 30 is "30", minor 0 is "0".
TEST(DosVersion, WritesBothNumbersInDecimal) {
    const VersionCase cases[] = {
        {6, 22, "6.22"}, {5, 0, "5.0"}, {3, 30, "3.30"}, {4, 1, "4.1"}, {10, 0, "10.0"},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DOSVERSIONTEXT(c.major, c.minor), c.text);
    }
    headless_reset();
    EXPECT_EQ(DOSVERSION(), "6.22");
}

// --- The extra records ------------------------------------------------------------------

struct ExtraCase {
    std::uint32_t totalFree;
    int maxRecords;
    long extra;
};

// Extra records = (free - 20000) / 512, fraction dropped, never negative, and
// never more than takes maxRecords to 31,999, the most /R= accepts.
TEST(ExtraRecords, CountsRecordsBeyondTheReserveUpToTheSwitchLimit) {
    const ExtraCase cases[] = {
        {135000, 225, 224},
        {20511, 225, 0},
        {20512, 225, 1},
        {20000, 225, 0},
        {0, 225, 0},
        {2147483647u, 225, 31774},
        {2147483647u, 31000, 999},
        {2147483647u, 31999, 0},
        {2147483647u, 32000, 0},
        {36000, 31999, 0},
        {36000, 31990, 9},
    };
    for (const ExtraCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.totalFree << " free, " << c.maxRecords << " records");
        EXPECT_EQ(EXTRARECORDS(c.totalFree, c.maxRecords), c.extra);
    }
}

// --- The equipment screen ------------------------------------------------------------------

// The screen shows the machine's facts and the memory figures in the numbers'
// format (leading and trailing blank), labels white on red, values light red.
TEST_F(Equipment, ShowsTheMachineInTheFrame) {
    show_waiting("{Enter}");
    EXPECT_EQ(headless_row_text(1), TOP);
    EXPECT_EQ(headless_row_text(2), framed({{26, " YOUR COMPUTER IS EQUIPPED WITH: "}}));
    EXPECT_EQ(headless_row_text(3), framed({}));
    EXPECT_EQ(headless_row_text(4), framed({{30, "  DOS VERSION 6.22"}}));
    EXPECT_EQ(headless_row_text(5), SEPARATOR);
    EXPECT_EQ(headless_row_text(6), framed({{3, "  GRAPHIC ADAPTER  : "}, {30, " COLOR"}}));
    EXPECT_EQ(headless_row_text(8), framed({{3, "  FLOPPY DRIVES    : "}, {30, " NONE"}}));
    EXPECT_EQ(headless_row_text(10),
              framed({{3, "  TOTAL RAM MEMORY : "}, {30, " 640  KILOBYTES"}}));
    EXPECT_EQ(headless_row_text(12), framed({{3, " MATH COPROCESSOR  : "}, {30, " YES"}}));
    EXPECT_EQ(headless_row_text(14), framed({{3, " SERIAL PORTS      : "}, {30, " 0  PORT(s)"}}));
    EXPECT_EQ(headless_row_text(16), framed({{3, " SERIAL PRINTER    : "}, {30, " NO"}}));
    EXPECT_EQ(headless_row_text(18), framed({{3, " PARALLEL PORTS    : "}, {30, " 2  PORT(s)"}}));
    EXPECT_EQ(headless_row_text(19), SEPARATOR);
    EXPECT_EQ(headless_row_text(20), framed({{3, " FREE STRING MEMORY: "}, {30, " 42000  BYTES"}}));
    EXPECT_EQ(headless_row_text(22),
              framed({{3, " TOTAL FREE MEMORY : "},
                      {30, " 135000  BYTES   Extra Records Possible = 224 "}}));
    EXPECT_EQ(headless_row_text(23),
              framed({{3, "MAXIMUM RECORDS= 225 "}, {34, "Suggest using /R=449   option"}}));
    EXPECT_EQ(headless_row_text(24), BOTTOM);
    EXPECT_EQ(headless_row_text(25), "<ESC> - EXIT" + std::string(68, ' '));

    EXPECT_EQ(headless_row_attrs(2), attrs(FRAME, {{26, 58, LABEL}}));
    EXPECT_EQ(headless_row_attrs(4), attrs(FRAME, {{30, 47, VALUE}}));
    EXPECT_EQ(headless_row_attrs(10), attrs(FRAME, {{3, 23, LABEL}, {30, 44, VALUE}}));
    EXPECT_EQ(headless_row_attrs(23), attrs(FRAME, {{3, 23, VALUE}, {34, 62, VALUE}}));
    EXPECT_EQ(driveCount, 0);
}

struct MemoryCase {
    const char* name;
    std::uint32_t totalFree;
    int maxRecords;
    std::string row22;  // the value from column 30
    std::string row23;  // the suggestion from column 34, "" for none
};

// Row 22 shows the free memory and the extra records; row 23 the capacity and,
// only with extra records, the /R= figure that would use them, at most 31999.
TEST_F(Equipment, SuggestsTheSwitchOnlyForExtraRecords) {
    const MemoryCase cases[] = {
        {"typical", 135000, 225, " 135000  BYTES   Extra Records Possible = 224 ",
         "Suggest using /R=449   option"},
        {"one record", 20512, 225, " 20512  BYTES   Extra Records Possible = 1 ",
         "Suggest using /R=226   option"},
        {"under one record", 20511, 225, " 20511  BYTES   Extra Records Possible = 0 ", ""},
        {"no memory", 0, 225, " 0  BYTES   Extra Records Possible = 0 ", ""},
        {"capped", 2147483647u, 31000, " 2147483647  BYTES   Extra Records Possible = 999 ",
         "Suggest using /R=31999   option"},
        {"at the limit", 2147483647u, 31999, " 2147483647  BYTES   Extra Records Possible = 0 ",
         ""},
        // A row that would run past the frame loses the blanks around its numbers.
        {"today's memory", 2147483647u, 225, " 2147483647 BYTES   Extra Records Possible =31774",
         "Suggest using /R=31999   option"},
    };
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessOptions options;
        options.freeMemory = c.totalFree;
        start(options, 3);
        show_waiting("", c.maxRecords);
        std::vector<Piece> row23 = {{3, "MAXIMUM RECORDS=" + NUMTEXT(c.maxRecords) + " "}};
        if (!c.row23.empty()) row23.push_back({34, c.row23});
        EXPECT_EQ(headless_row_text(22), framed({{3, " TOTAL FREE MEMORY : "}, {30, c.row22}}));
        EXPECT_EQ(headless_row_text(23), framed(row23));
    }
}

// Row 6 follows the colours in use (the /C and /M switches), not the adapter byte;
// on a monochrome display the labels are black on white, the values white on black.
TEST_F(Equipment, NamesTheDisplayByTheColoursInUse) {
    HeadlessOptions options;
    options.videoModeByte = 7;
    start(options, 3);
    show_waiting("");
    EXPECT_EQ(headless_row_text(6), framed({{3, "  GRAPHIC ADAPTER  : "}, {30, " COLOR"}}));

    options.videoModeByte = 3;
    start(options, VIDEO_MODE_MONO);
    show_waiting("");
    EXPECT_EQ(headless_row_text(6), framed({{3, "  GRAPHIC ADAPTER  : "}, {30, " MONOCHROME"}}));
    EXPECT_EQ(headless_row_attrs(6), attrs(MONO_DARK, {{3, 23, MONO_LIGHT}}));
}

// The free string memory is shown as the platform reports it, up to its 65,535 cap.
TEST_F(Equipment, ShowsTheFreeStringMemory) {
    HeadlessOptions options;
    options.freeTextMemory = 65535;
    start(options, 3);
    show_waiting("");
    EXPECT_EQ(headless_row_text(20), framed({{3, " FREE STRING MEMORY: "}, {30, " 65535  BYTES"}}));
}

// --- The options screen ------------------------------------------------------------------

// The options screen lists the four switches with their texts, and blank
// labels in the bands below them.
TEST_F(Options, ListsTheSwitches) {
    show_waiting("{Enter}");
    const std::string blankLabel(21, ' ');
    EXPECT_EQ(headless_row_text(1), TOP);
    EXPECT_EQ(headless_row_text(2), framed({{26, "  PROGRAM START-UP OPTION LIST:  "}}));
    EXPECT_EQ(headless_row_text(4),
              framed({{7, "Type following commands after program name when starting program."}}));
    EXPECT_EQ(headless_row_text(6),
              framed({{3, "       /C            "},
                      {30, "Use color screen colors on monochrome adapter."}}));
    EXPECT_EQ(headless_row_text(8), framed({{3, "       /M            "},
                                            {30, "Use mono screen colors on a color adapter."}}));
    EXPECT_EQ(headless_row_text(10), framed({{3, "       /P2           "},
                                             {30, "Change default Printer from LPT1: to LPT2:"}}));
    EXPECT_EQ(headless_row_text(12), framed({{3, "       /R=####       "},
                                             {30, "Change default maximum number of records"}}));
    EXPECT_EQ(headless_row_text(14), framed({{3, blankLabel}, {30, "to #### (integer 10-9999)"}}));
    for (int row = 16; row <= 22; row += 2) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(headless_row_text(row), framed({}));
        EXPECT_EQ(headless_row_attrs(row), attrs(FRAME, {{3, 23, LABEL}}));
    }
    EXPECT_EQ(headless_row_text(23), framed({}));
    EXPECT_EQ(headless_row_text(24), BOTTOM);
    EXPECT_EQ(headless_row_text(25), "<ESC> - EXIT" + std::string(68, ' '));

    EXPECT_EQ(headless_row_attrs(2), attrs(FRAME, {{26, 58, LABEL}}));
    EXPECT_EQ(headless_row_attrs(4), attrs(FRAME, {{7, 71, VALUE}}));
    EXPECT_EQ(headless_row_attrs(6), attrs(FRAME, {{3, 23, LABEL}, {30, 75, VALUE}}));
}

// --- Closing -------------------------------------------------------------------------------

struct CloseCase {
    const char* name;
    void (*show)(Ui& ui);
};

namespace {

const CloseCase SCREENS[] = {
    {"equipment",
     [](Ui& ui) {
         std::int16_t drives = 0;
         SHOWEQUIPMENT(ui, drives, 225);
     }},
    {"options", [](Ui& ui) { SHOWOPTIONS(ui); }},
};

}  // namespace

// Only Esc closes either screen: Enter, letters and extended keys (even one
// whose scan code is 27) leave it open.
TEST_F(Equipment, OnlyEscClosesEitherScreen) {
    for (const CloseCase& c : SCREENS) {
        SCOPED_TRACE(c.name);
        start(HeadlessOptions{}, 3);
        headless_keys("{Enter}x{Up} ");
        headless_key(extended_key(27));
        EXPECT_THROW(c.show(*ui), HeadlessScriptEnded);
        EXPECT_EQ(headless_keys_left(), 0);
        EXPECT_EQ(headless_row_text(24), BOTTOM);
    }
}

// Esc closes the screen and puts back exactly what was there, keys after it unread.
TEST_F(Equipment, EscRestoresTheScreen) {
    for (const CloseCase& c : SCREENS) {
        SCOPED_TRACE(c.name);
        start(HeadlessOptions{}, 3);
        const std::vector<Cell> before = whole_screen();
        headless_keys("{Enter}x{Esc}y");
        c.show(*ui);
        EXPECT_EQ(headless_keys_left(), 1);
        EXPECT_TRUE(same_screen(whole_screen(), before));
        EXPECT_EQ(ui->stack.depth, 0);
    }
}
