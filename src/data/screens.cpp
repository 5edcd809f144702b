// The screen data of the pre-rendered screens: for each screen its picture
// and its colour map, cell for cell (see data.h). This file holds the main
// banner and the record form; the help pages and the information page have
// files of their own.
#include "data/data.h"

// Main banner: a monitor standing on a computer case with a keyboard in front.
static const ColourKey BANNER_LEGEND[] = {
    {'F', 0, 3},   // frame and background
    {'M', 9, 3},   // the monitor
    {'E', 9, 0},   // the monitor's inner edges
    {'K', 0, 0},   // the monitor's dark screen
    {'R', 0, 4},   // the rules around the two words
    {'Y', 14, 4},  // the two letter-spaced words
    {'W', 0, 7},   // the program name and FREE SOFTWARE
    {'B', 1, 1},   // the computer case
    {'S', 3, 1},   // the short rule and the diskette slot
    {'L', 10, 1},  // the two lights
    {'G', 8, 3},   // the cable
    {'D', 1, 3},   // the keyboard edge
    {'N', 15, 0},  // the blank rows below the frame
};

static const ScreenArt MAIN_BANNER = {
    {
        "╔══════════════════════════════════════════════════════════════════════════════╗",
        "║                           █████████████████████████                          ║",
        "║                           ██▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀██                          ║",
        "║                           ██    ▀▀▀▀▀▀▀▀▀▀▀▀▀    ██                          ║",
        "║                           ██       S U R E       ██                          ║",
        "║                           ██     S T R I D E     ██                          ║",
        "║                           ██    ▄▄▄▄▄▄▄▄▄▄▄▄▄    ██                          ║",
        "║                           ██ KOR-VEL Task Filer  ██                          ║",
        "║                           ██    FREE SOFTWARE    ██                          ║",
        "║                           ██▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄██                          ║",
        "║                           █████████████████▄█▄█████                          ║",
        "║                   █▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀█                  ║",
        "║                   █ ▀▀   ▬ ▬                ┌───────────┐ █                  ║",
        "║                   █                         │────███────│ █                  ║",
        "║                   █                         └───────────┘ █                  ║",
        "║                  ┌█                                       █                  ║",
        "║                  │█▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄█                  ║",
        "║                  └─┐ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _                     ║",
        "║                    └▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀                    ║",
        "╚══════════════════════════════════════════════════════════════════════════════╝",
        "                                                                                ",
        "                                                                                ",
        "                                                                                ",
        "                                                                                ",
    },
    {
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFMMMMMMMMMMMMMMMMMMMMMMMMMFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFMMEEEEEEEEEEEEEEEEEEEEEMMFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFMMKKKKRRRRRRRRRRRRRKKKKMMFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFMMKKKKYYYYYYYYYYYYYKKKKMMFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFMMKKKKYYYYYYYYYYYYYKKKKMMFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFMMKKKKRRRRRRRRRRRRRKKKKMMFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFMMKWWWWWWWWWWWWWWWWWWKKMMFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFMMKKKKWWWWWWWWWWWWWKKKKMMFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFMMEEEEEEEEEEEEEEEEEEEEEMMFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFMMMMMMMMMMMMMMMMMMMMMMMMMFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFBBSSBBBLBLBBBBBBBBBBBBBBBBSSSSSSSSSSSSSBBFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFBBBBBBBBBBBBBBBBBBBBBBBBBBSSSSSSSSSSSSSBBFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFBBBBBBBBBBBBBBBBBBBBBBBBBBSSSSSSSSSSSSSBBFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFGBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFGBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFGGGFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFGGGDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDFFFFFFFFFFFFFFFFFFFFF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN",
        "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN",
        "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN",
        "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN",
    },
    BANNER_LEGEND,
    sizeof BANNER_LEGEND / sizeof BANNER_LEGEND[0],
};

// Record form: the frame with the title banner across its top edge and the
// labels of the fields. The field values are not part of it (the record
// editor writes them), so the cells under the fields stay blank; the header
// of the record is written over row 1 outside the banner at run time.
static const ColourKey RECORD_FORM_LEGEND[] = {
    {'N', 15, 0},  // inside of the frame, and row 1 under the record header
    {'F', 9, 0},   // frame and banner outline
    {'Y', 14, 4},  // the title banner
    {'B', 15, 1},  // labels of the task, the dates, the time and the description
    {'R', 15, 4},  // labels of the two indexes
    {'M', 15, 5},  // the numeric fields' title and the lines A. to D. of the user labels
};

static const ScreenArt RECORD_FORM = {
    {
        "              │                                                  │              ",
        "╔═════════════╡      S U R E    S T R I D E    K O R - V E L     ╞═════════════╗",
        "║             │                                                  │             ║",
        "║             ╘══════════════════════════════════════════════════╛             ║",
        "║                                                                              ║",
        "║                                                                              ║",
        "║   Task to be done                                                            ║",
        "║                                                                              ║",
        "║   Date assigned                Date to be done            Time               ║",
        "║                                                                              ║",
        "║   Description                                                                ║",
        "║                                                                              ║",
        "║                                                                              ║",
        "║                                                                              ║",
        "║                                                                              ║",
        "║                                                                              ║",
        "║                                                                              ║",
        "║                                                                              ║",
        "║   Main Index              Numeric fields    A.                               ║",
        "║                           (user defined)    B.                               ║",
        "║   2nd Index                                 C.                               ║",
        "║                                             D.                               ║",
        "║                                                                              ║",
        "╚══════════════════════════════════════════════════════════════════════════════╝",
    },
    {
        "NNNNNNNNNNNNNNFYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYFNNNNNNNNNNNNNN",
        "FFFFFFFFFFFFFFFYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYFFFFFFFFFFFFFFF",
        "FNNNNNNNNNNNNNFYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYFNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNBBBBBBBBBBBBBBBBBBBNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNBBBBBBBBBBBBBBBBBBBNNNNNNNNNNBBBBBBBBBBBBBBBBBNNNNNNNNNNBBBBBBNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNBBBBBBBBBBBBBNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNRRRRRRRRRRRRNNNNNNNNNNNNMMMMMMMMMMMMMMMMNNMMMMMMMMMMMMMMMMMMMMNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNMMMMMMMMMMMMMMMMNNMMMMMMMMMMMMMMMMMMMMNNNNNNNNNNNNNNF",
        "FNNRRRRRRRRRRRRNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNMMMMMMMMMMMMMMMMMMMMNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNMMMMMMMMMMMMMMMMMMMMNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
    },
    RECORD_FORM_LEGEND,
    sizeof RECORD_FORM_LEGEND / sizeof RECORD_FORM_LEGEND[0],
};

const ScreenArt SCREEN_DATA[SCREEN_DATA_SCREENS] = {
    MAIN_BANNER, RECORD_FORM, HELP_PAGE_1, HELP_PAGE_2,
    HELP_PAGE_3, HELP_PAGE_4, HELP_PAGE_5, INFO_PAGE,
};
