// The equipment report and the list of start-up switches: the frame both are
// drawn in, what the PC says about itself (the equipment word, the memory
// size, the DOS version), the memory figures with the /R= suggestion, and the
// two screens, each open until Esc.
#include <algorithm>

#include "info/info.h"

// The store keeps back this much of the free memory for everything else.
constexpr long MEMORY_RESERVE = 20000;
// Bytes of one record in the store.
constexpr long RECORD_BYTES = 512;
// The largest record count /R= accepts.
constexpr long MAX_RECORDS_SWITCH = 31999;

// A number as these screens write it: a blank in place of the sign when it is
// not negative, the digits, and one blank after them.
static std::string screen_number(long n) { return NUMTEXT(n) + " "; }

// --- The frame --------------------------------------------------------------------------

// One row of the frame: left corner, 78 fill characters, right corner.
static std::string frame_row(char left, char fill, char right) {
    return left + std::string(78, fill) + right;
}

// Clears the screen in yellow on black (or its monochrome form) and draws the
// double frame over rows 1..24, with single separators on the odd rows 5..21
// so that every value row 6, 8, ..., 22 stands in its own band. Row 25 is left
// blank for the status line.
void INFOFRAME(const Ui& ui) {
    SETCOLOR(ui, 14, 0);
    plat_cls();
    const std::string top = frame_row(DOUBLE_TOP_LEFT, DOUBLE_HORIZONTAL, DOUBLE_TOP_RIGHT);
    const std::string blank = frame_row(DOUBLE_VERTICAL, ' ', DOUBLE_VERTICAL);
    const std::string separator =
        frame_row(DOUBLE_VERTICAL_SINGLE_RIGHT, SINGLE_HORIZONTAL, DOUBLE_VERTICAL_SINGLE_LEFT);
    const std::string bottom =
        frame_row(DOUBLE_BOTTOM_LEFT, DOUBLE_HORIZONTAL, DOUBLE_BOTTOM_RIGHT);
    // Each row is exactly 80 wide, so the text continues row after row.
    std::string frame = top + blank + blank;
    for (int band = 1; band <= 10; ++band) {
        frame += blank;
        frame += band < 10 ? separator : blank + bottom;
    }
    PRINTAT(1, 1, frame);
}

// --- What the PC reports ------------------------------------------------------------------

// The equipment word taken apart, with the memory size in kilobytes beside it.
EquipmentFacts DECODEEQUIPMENT(std::uint16_t word, int memoryKB) {
    const int nibble0 = word & 0xF;
    const int nibble1 = (word >> 4) & 0xF;
    const int nibble2 = (word >> 8) & 0xF;
    const int nibble3 = (word >> 12) & 0xF;
    EquipmentFacts facts{};
    facts.diskettePresent = (nibble0 & 1) == 1 ? 'Y' : 'N';
    facts.coprocessorPresent = (nibble0 & 2) == 2 ? 'Y' : 'N';
    facts.videoBits = nibble1 & 3;
    // The drive bits count from 0 for one drive and mean nothing without bit 0.
    facts.disketteDrives = facts.diskettePresent == 'Y' ? (nibble1 & 12) / 4 + 1 : 0;
    facts.serialPorts = (nibble2 & 14) / 2;
    facts.serialPrinter = (nibble3 & 2) == 2 ? 'Y' : 'N';
    facts.parallelPorts = (nibble3 & 12) / 4;
    facts.memoryKB = memoryKB;
    return facts;
}

// Asks the BIOS afresh each time; the drive count is stored back so that the
// drive probe always sees what the machine last reported.
EquipmentFacts READEQUIPMENT(std::int16_t& diskDriveCount) {
    EquipmentFacts facts = DECODEEQUIPMENT(plat_equipment_word(), plat_memory_kb());
    diskDriveCount = static_cast<std::int16_t>(facts.disketteDrives);
    return facts;
}

// "major.minor", both as plain decimal: DOS reports 3.30 as minor 30 and 5.0 as
// minor 0, so the text follows the numbers, not a fixed two-digit fraction.
std::string DOSVERSIONTEXT(int major, int minor) {
    return std::to_string(major) + "." + std::to_string(minor);
}

std::string DOSVERSION() {
    int major = 0;
    int minor = 0;
    plat_dos_version(major, minor);
    return DOSVERSIONTEXT(major, minor);
}

// The records beyond maxRecords that the free memory would hold after the
// reserve. Limited so that maxRecords plus the result is never more than /R=
// accepts: a suggestion the switch would refuse helps nobody. Never negative.
long EXTRARECORDS(std::uint32_t totalFree, int maxRecords) {
    const long spare = static_cast<long>(totalFree) - MEMORY_RESERVE;
    const long fits = spare > 0 ? spare / RECORD_BYTES : 0;
    const long room = std::max(0L, MAX_RECORDS_SWITCH - maxRecords);
    return std::min(fits, room);
}

// --- The two screens ------------------------------------------------------------------------

// The labels of rows 6, 8, ..., 22, in white on red.
constexpr const char* EQUIPMENT_LABELS[] = {
    "  GRAPHIC ADAPTER  : ", "  FLOPPY DRIVES    : ", "  TOTAL RAM MEMORY : ",
    " MATH COPROCESSOR  : ", " SERIAL PORTS      : ", " SERIAL PRINTER    : ",
    " PARALLEL PORTS    : ", " FREE STRING MEMORY: ", " TOTAL FREE MEMORY : "};
// The same column on the options screen; the bands below the four switches
// keep a blank label so that the red column runs down the whole frame.
constexpr const char* OPTION_LABELS[] = {
    "       /C            ", "       /M            ", "       /P2           ",
    "       /R=####       ", "                     ", "                     ",
    "                     ", "                     ", "                     "};

// Polls the keyboard until Esc; every other key, extended ones included, is ignored.
static void wait_for_esc(Ui& ui) {
    for (;;) {
        KeyCode key = WAITKEY(ui);
        if (key.len == 1 && key.code[0] == KEY_ESC) return;
    }
}

// Shows the equipment report over the current screen until Esc, then puts the
// screen back. Reads the equipment word again (storing the diskette drives in
// diskDriveCount) and takes the memory figures as it draws.
void SHOWEQUIPMENT(Ui& ui, std::int16_t& diskDriveCount, int maxRecords) {
    SAVESCREEN(ui);
    const std::string version = DOSVERSION();
    INFOFRAME(ui);
    SETCOLOR(ui, 15, 4);
    PRINTAT(2, 26, " YOUR COMPUTER IS EQUIPPED WITH: ");
    const EquipmentFacts facts = READEQUIPMENT(diskDriveCount);

    int row = 6;
    for (const char* label : EQUIPMENT_LABELS) {
        PRINTAT(row, 3, label);
        row += 2;
    }

    const std::uint32_t textFree = plat_free_text_memory();
    const std::uint32_t totalFree = plat_free_memory();
    const long extra = EXTRARECORDS(totalFree, maxRecords);

    SETCOLOR(ui, 12, 0);
    PRINTAT(4, 30, "  DOS VERSION " + version);
    // The line follows the colours in use (the /C and /M switches), not the adapter.
    PRINTAT(6, 30, ISMONO(ui) ? " MONOCHROME" : " COLOR");
    PRINTAT(8, 30,
            facts.diskettePresent == 'Y' ? screen_number(facts.disketteDrives) + " DRIVES"
                                         : std::string(" NONE"));
    PRINTAT(10, 30, screen_number(facts.memoryKB) + " KILOBYTES");
    PRINTAT(12, 30, facts.coprocessorPresent == 'Y' ? " YES" : " NO");
    PRINTAT(14, 30, screen_number(facts.serialPorts) + " PORT(s)");
    PRINTAT(16, 30, facts.serialPrinter == 'Y' ? " YES" : " NO");
    PRINTAT(18, 30, screen_number(facts.parallelPorts) + " PORT(s)");
    PRINTAT(20, 30, screen_number(textFree) + " BYTES");
    // Today's memory can make this row longer than the frame is wide; then
    // the blanks around the two numbers go, so that no digit is lost and
    // the frame stays whole.
    std::string row22 =
        screen_number(totalFree) + " BYTES   Extra Records Possible =" + screen_number(extra);
    if (30 + static_cast<int>(row22.size()) - 1 > 79)
        row22 = std::string(1, ' ')
                    .append(std::to_string(totalFree))
                    .append(" BYTES   Extra Records Possible =")
                    .append(std::to_string(extra));
    PRINTAT(22, 30, row22);
    PRINTAT(23, 3, "MAXIMUM RECORDS=" + screen_number(maxRecords));
    if (extra > 0)
        PRINTAT(23, 34, "Suggest using /R=" + std::to_string(maxRecords + extra) + "   option");

    SHOWSTATUS("<ESC> - EXIT");
    wait_for_esc(ui);
    RESTSCREEN(ui);
}

// Shows the start-up switches over the current screen until Esc, then puts the
// screen back.
void SHOWOPTIONS(Ui& ui) {
    SAVESCREEN(ui);
    INFOFRAME(ui);
    SETCOLOR(ui, 15, 4);
    PRINTAT(2, 26, "  PROGRAM START-UP OPTION LIST:  ");

    int row = 6;
    for (const char* label : OPTION_LABELS) {
        PRINTAT(row, 3, label);
        row += 2;
    }

    SETCOLOR(ui, 12, 0);
    PRINTAT(4, 7, "Type following commands after program name when starting program.");
    PRINTAT(6, 30, "Use color screen colors on monochrome adapter.");
    PRINTAT(8, 30, "Use mono screen colors on a color adapter.");
    PRINTAT(10, 30, "Change default Printer from LPT1: to LPT2:");
    PRINTAT(12, 30, "Change default maximum number of records");
    PRINTAT(14, 30, "to #### (integer 10-9999)");

    SHOWSTATUS("<ESC> - EXIT");
    wait_for_esc(ui);
    RESTSCREEN(ui);
}
