// korvel: the KOR-VEL Task Filer. Reads the command line, takes over the
// terminal and runs the program.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/shell.h"

// Printed to standard output for --help, and to standard error after an unknown option.
static const char USAGE[] =
    "Usage: korvel [/C] [/M] [/P2] [/R=n] [FILE.TSK]\n"
    "       korvel --export csv|json FILE.TSK\n"
    "       korvel --import csv IN.CSV OUT.TSK\n"
    "       korvel -h | --help | --version\n"
    "\n"
    "The KOR-VEL Task Filer: a full-screen filer of tasks kept in .TSK files.\n"
    "\n"
    "FILE.TSK is opened at once in the record editor; a name not there yet\n"
    "starts a new file that the first SAVE writes under that name.\n"
    "\n"
    "Switches (either case, blanks ignored):\n"
    "  /C      colour display\n"
    "  /M      monochrome display\n"
    "  /P2     print on LPT2: instead of LPT1:\n"
    "  /R=n    room for n records, 11 to 31999 (default 225)\n"
    "\n"
    "Environment:\n"
    "  NO_COLOR   when set and not empty, show the screen as a monochrome display\n"
    "  COLORTERM  \"truecolor\" or \"24bit\" shows the exact PC colours\n"
    "  KORVEL_LPTn  LPT1:/LPT2: print to this file or \"|command\"; unset: lp or lpr\n"
    "\n"
    "Ended by a hang-up or terminate signal, or when its terminal goes away,\n"
    "with changes not saved, the program writes them to RESCUE.TSK (RESCUE1.TSK\n"
    "..RESCUE9.TSK when taken) beside the file last opened or saved, else in the\n"
    "directory it was started in, else in the home directory. Open it like any\n"
    "task file.\n"
    "\n"
    "--export writes every record of a task file to standard output as CSV or\n"
    "JSON; --import writes a task file from a CSV whose header names some or all\n"
    "of the same columns. Neither needs a terminal.\n"
    "\n"
    "See korvel(1) for the keys and files.\n";

// Runs a script command and writes what it made; its messages go to standard error.
static int run_script(int argc, char** argv) {
    // The arguments drop the program name but keep the script command word, the one
    // READCOMMANDLINE checked.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out;
    std::string err;
    int status = RUNSCRIPT(args, out, err);
    // Standard output is written in full and flushed before the messages go out. A failed write
    // returns 1 whatever status the script gave.
    bool written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
    written = std::fflush(stdout) == 0 && written;
    std::fputs(err.c_str(), stderr);
    if (!written) {
        std::fputs("korvel: cannot write standard output\n", stderr);
        return 1;
    }
    return status;
}

int main(int argc, char** argv) {
    // A script command is recognised only as the first word; help or version wins over any other
    // word.
    CommandLine line = READCOMMANDLINE(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.kind) {
        case CommandKind::SCRIPT:
            return run_script(argc, argv);
        case CommandKind::HELP:
            std::fputs(USAGE, stdout);
            return 0;
        case CommandKind::VERSION:
            std::puts("korvel " KORVEL_VERSION);
            return 0;
        case CommandKind::UNKNOWN:
            // Usage errors exit with status 2; other failures use 1 or the returned status.
            std::fprintf(stderr, "korvel: %s\n\n%s", line.error.c_str(), USAGE);
            return 2;
        case CommandKind::RUN:
            break;
    }
    // A file that cannot be opened is refused before the screen is taken over.
    StartFile file;
    std::string err;
    // An empty file name returns 0, so a plain start goes on without a file.
    if (int status = FINDSTARTFILE(line.file, file, err)) {
        std::fputs(err.c_str(), stderr);
        return status;
    }
    // RUNPROGRAM runs only between plat_open and plat_close; if opening fails, the program ends
    // with 1.
    if (plat_open() != 0) return 1;
    int status = RUNPROGRAM(line.tail, file);
    plat_close();
    return status;
}
