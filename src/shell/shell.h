// The application shell: start-up and configuration, the exit sequence.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/data.h"
#include "editor/editor.h"
#include "files/files.h"
#include "info/info.h"
#include "records/records.h"
#include "ui/ui.h"

// The configuration fixed at start-up from the command line and the machine.
struct Config {
    std::string printerDevice;     // "LPT1:", or "LPT2:" with /P2
    std::string videoSwitch;       // "", "COLOR" (/C) or "MONO" (/M)
    std::int16_t recordSwitch;     // records asked for with /R=, 0 for none
    std::int32_t recordLength;     // 512
    std::string defaultExtension;  // ".TSK"
    std::int16_t diskDriveCount;   // diskette drives the equipment word reports
};

// Everything the program shares, created once by start-up. A test makes a
// fresh one with STARTUP. It never moves: chooser and work refer to its own
// tables, so a copy or a move would leave them pointing into the old one.
struct Program {
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    Program(Program&&) = delete;
    Program& operator=(Program&&) = delete;

    Config config;
    FieldTable fields;
    RecordStore store;
    Ui ui;
    PasteBufferFlags paste;
    DriveTable drives;         // the drives the start-up probe found
    DirectoryListing listing;  // the file chooser's directory listing
    FileLocations locations;   // where the chooser was last used, per mode
    KnownFiles known;          // the files read and written in the run, as they were then
    FoundList found;           // the find menu's search result
    PrinterCodes printer;      // the codes of the last confirmed print menu
    // The views handed to the editor and the save dialogues, bound to the
    // tables above once and for all.
    ChooserTables chooser{listing, drives, locations, known};
    Workspace work{ui,
                   fields,
                   store,
                   paste,
                   config.defaultExtension,
                   chooser,
                   found,
                   printer,
                   config.printerDevice,
                   nullptr};
};

// Reads the command line tail and sets printerDevice, videoSwitch and
// recordSwitch. Unknown switches and out-of-range values are ignored.
void PARSESWITCHES(std::string_view tail, Config& config);

// The start-up sequence up to the title card: the opening notice, the
// switches, every shared table, the equipment, the video mode, the drives and
// the pre-rendered screens. Leaves the opening notice on the screen.
void STARTUP(Program& program, std::string_view tail);

// Sets the video mode from the BIOS byte and the /C or /M switch.
void SETVIDEOMODE(Program& program);

// Marks the drives that exist, stopping at the first one missing.
void SCANDRIVES(Program& program);

// Clears the screen and writes the closing notice.
void EXITSEQUENCE();

// Fills the MenuTable with a menu of the built-in data; help lines are cut
// or blank-padded to 80 characters.
void READMENU(Ui& ui, const MenuData& menu);

// The main menu over the main banner, until the user confirms EXIT.
void MAINMENU(Program& program);

// The macro menu: save, load or clear the macros, until EXIT or Esc.
void MACROMENU(Program& program);

// The routine start-up hands the platform; context is the Program.
// RESCUE, when the program is ended from outside: when the editor holds
// changes not saved, the text of a field being typed into counting as one,
// writes the records to RESCUE.TSK (or RESCUE1.TSK .. RESCUE9.TSK when taken)
// in the directory of the task file last opened or saved, else in the
// directory the program was started in, else in the user's home directory.
// UNSAVED: true when the editor holds such changes; touches nothing.
// CLOSE: writes the closing notice, as EXIT does. Returns false but for UNSAVED.
bool RESCUE(void* context, RescueAsk ask);

// Whether the command line asks for a script command (--export, --import)
// rather than the full-screen program.
bool ISSCRIPTCOMMAND(std::string_view firstArgument);

// --- The command line of the full-screen program ---------------------------------------

enum class CommandKind {
    RUN,      // start the program, with the switches and the task file given
    HELP,     // --help or -h: the usage
    VERSION,  // --version
    SCRIPT,   // --export or --import first: a script command
    UNKNOWN,  // an option it does not know, or two task files: the usage, status 2
};

// The words after the program name, sorted.
struct CommandLine {
    CommandKind kind;
    std::string tail;   // every other word, joined by blanks: the DOS switches
    std::string file;   // the word naming the task file to open, "" for none
    std::string error;  // why the words are refused, for UNKNOWN
};

// The task file to open at start-up.
struct StartFile {
    std::string dosPath;  // its full DOS path, "C:\\HOME\\ANN\\JOBS.TSK"; "" for none
    bool exists;          // false: a new file, started empty under that name
};

// Sorts the words: a word ending in .tsk (any case), or naming an existing
// plain file of the host, is the task file; a word beginning with "-" is an
// option (-h, --help, --version; any other is refused); every other word
// belongs to the switch tail, so "/ m" and "/r = 11" keep working.
CommandLine READCOMMANDLINE(const std::vector<std::string>& words);
// Finds the task file the command line names, before the screen is taken
// over. Returns 0 with file filled (or empty for no word), or 1 with one
// line in err when it cannot be opened or made there.
int FINDSTARTFILE(const std::string& word, StartFile& file, std::string& err);

// Runs a script command on the command line's arguments after the program
// name: "--export csv|json FILE.TSK" appends the records as CSV or JSON to
// out; "--import csv IN.CSV OUT.TSK" writes OUT.TSK from the CSV, safely
// replacing it, and touches nothing when the CSV is refused. Messages, one
// line each, are appended to err. Returns the exit status: 0 done, 1 failed,
// 2 a command line it does not understand.
int RUNSCRIPT(const std::vector<std::string>& args, std::string& out, std::string& err);

// The whole program after the platform is open: start-up, then the program's
// screens until the user leaves. A start file is opened after the title card
// as OPEN opens it (a new one starts empty under its name, as CREATE does),
// straight into the record editor, with the chooser's places at its
// directory. Returns the exit status.
int RUNPROGRAM(std::string_view tail, const StartFile& file = StartFile{});
