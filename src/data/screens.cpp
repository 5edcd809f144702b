// The screen data of the pre-rendered screens: for each screen its picture
// and its colour map, cell for cell (see data.h). Screens whose content is not
// drawn yet are blank.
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

// A screen still to be drawn: blank rows in white on black.
static const ColourKey BLANK_LEGEND[] = {{'N', 7, 0}};
static const ScreenArt BLANK_SCREEN = {{}, {}, BLANK_LEGEND, 1};

const ScreenArt SCREEN_DATA[SCREEN_DATA_SCREENS] = {
    MAIN_BANNER,  BLANK_SCREEN, BLANK_SCREEN, BLANK_SCREEN,
    BLANK_SCREEN, BLANK_SCREEN, BLANK_SCREEN, BLANK_SCREEN,
};
