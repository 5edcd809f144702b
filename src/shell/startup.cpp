// Start-up and the exit sequence: the opening notice, the configuration, the
// shared tables, the machine's equipment, video mode and drives, the
// pre-rendered screens, and the closing notice.
#include <string>

#include "platform/platform.h"
#include "shell/shell.h"

// Writes a line of the opening or closing notice and moves to the next row.
static void print_line(std::string_view text) {
    plat_print(text);
    plat_locate(plat_row() + 1, 1);
}

static void write_opening_notice() {
    plat_set_color(7, 0);
    plat_cls();
    plat_locate(3, 1);
    plat_show_cursor(true);
    print_line("   KOR-VEL Task Filer, created by THE KOR-VEL TEAM");
    print_line("   for SURE STRIDE SOFTWARE.");
    print_line("");
    print_line("   This program is free software, a gift from THE KOR-VEL TEAM to you.");
    print_line("   It is part of our SURE STRIDE software line for the IBM PC.");
    print_line("   Please examine the AD section on the Main Menu for more information");
    print_line("   about our other products which can only be purchased directly from us.");
    print_line("");
    plat_print("           Please wait a moment for the program to start ...");
    plat_flush();
}

void SETVIDEOMODE(Program& program) {
    int mode = plat_video_mode_byte();
    if (program.config.videoSwitch == "MONO") mode = VIDEO_MODE_MONO;
    if (program.config.videoSwitch == "COLOR") mode = 3;
    program.ui.videoMode = static_cast<std::int16_t>(mode);
}

void SCANDRIVES(Program& program) {
    Config& config = program.config;
    int remembered = plat_current_drive();
    for (int d = 0; d < DRIVE_COUNT; ++d) {
        plat_select_drive(d);
        if (plat_current_drive() != d) break;
        program.drives.present[d] = 1;
        // A single diskette drive answers to both A: and B:.
        if (d == 1 && config.diskDriveCount == 1) program.drives.present[d] = 0;
    }
    plat_select_drive(remembered);
}

// Diskette drives from the equipment word: bits 6-7 hold the count less one,
// valid only when bit 0 says there are any.
static std::int16_t diskette_drives(std::uint16_t equipment) {
    if ((equipment & 1) == 0) return 0;
    return static_cast<std::int16_t>(((equipment >> 6) & 3) + 1);
}

void STARTUP(Program& program, std::string_view tail) {
    write_opening_notice();
    INITUI(program.ui, plat_video_mode_byte());

    Config& config = program.config;
    config.printerDevice = "LPT1:";
    config.videoSwitch = "";
    config.recordSwitch = 0;
    for (std::uint8_t& present : program.drives.present) present = 0;
    program.listing.count = 0;
    program.locations.lastOpen = FileLocation{-1, ""};
    program.locations.lastSave = FileLocation{-1, ""};
    program.known = KnownFiles{};
    PARSESWITCHES(tail, config);

    config.recordLength = RECORD_LENGTH;
    config.defaultExtension = ".TSK";
    std::int16_t maxRecords = config.recordSwitch != 0 ? config.recordSwitch : DEFAULT_MAX_RECORDS;

    program.paste = PasteBufferFlags{};
    program.printer = ASCIIPRINTERCODES();
    BUILDFIELDTABLE(program.fields);
    CREATESTORE(program.store, program.fields, maxRecords);
    CREATEFOUNDLIST(program.found, maxRecords);

    config.diskDriveCount = diskette_drives(plat_equipment_word());
    SETVIDEOMODE(program);
    SCANDRIVES(program);
    BUILDSCREENS(program.ui);
    plat_show_cursor(false);
}

void EXITSEQUENCE() {
    plat_set_color(7, 0);
    plat_cls();
    print_line("Thank you for using our software !");
    print_line("");
    print_line("If you like this program, please give it to your friends and upload it");
    print_line("to other BBS's.");
}

// The file named on the command line, opened as OPEN does, or begun empty
// as CREATE does when it is not there yet; the editor follows unless the
// load failed. The chooser starts in its directory either way.
static void open_start_file(Program& program, const StartFile& file) {
    std::string directory = DIRECTORYOF(file.dosPath);
    program.locations.lastOpen = FileLocation{static_cast<std::int16_t>(DRIVE_C), directory};
    program.locations.lastSave = FileLocation{static_cast<std::int16_t>(DRIVE_C), directory};
    NEWFILE(program.store);
    if (file.exists) {
        OPENTASKFILE(program.ui, program.store, program.known, file.dosPath);
    } else {
        program.store.currentFileName = BASENAME(file.dosPath);
        program.store.lastDirectory = directory;
    }
    if (program.ui.errors.fileErrorNumber == 0) EDITRECORDS(program.work);
    program.ui.errors.fileErrorNumber = 0;
}

int RUNPROGRAM(std::string_view tail, const StartFile& file) {
    Program program;
    STARTUP(program, tail);
    plat_set_rescue(RESCUE, &program);
    TITLECARD(program.ui);
    SHOWSCREEN(program.ui, BANK_MAIN_BANNER);
    if (!file.dosPath.empty()) open_start_file(program, file);
    MAINMENU(program);
    plat_set_rescue(nullptr, nullptr);
    EXITSEQUENCE();
    return 0;
}
