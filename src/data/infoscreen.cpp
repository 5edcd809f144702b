// The information page (screen 8) and the title card's texts: what SURE
// STRIDE SOFTWARE offers and how to order it, the credits box and the
// slogans. The page is kept as picture and colour map like every screen (see
// data.h); the title card's texts are UTF-8 too, every character in code
// page 437. No text gives a telephone number: orders go by mail.
#include "data/data.h"

// Information page: the products, each with its price, and the mailing
// address for the order form that Alt-P prints.
static const ColourKey INFO_LEGEND[] = {
    {'N', 15, 0},  // descriptions and blanks
    {'F', 14, 0},  // the frame and the rules
    {'Y', 14, 0},  // prices, the motto and the address
    {'M', 13, 0},  // the maker's name, the product names and the headings
};

const ScreenArt INFO_PAGE = {
    {
        "┌──────────────────────────────────────────────────────────────────────────────┐",
        "│                   S U R E   S T R I D E   S O F T W A R E                    │",
        "│             Sure-footed programs for the IBM PC and compatibles              │",
        "│   ────────────────────────────────────────────────────────────────────────   │",
        "│  KOR-VEL TASK FILER                           FREE SOFTWARE - A GIFT TO YOU  │",
        "│    Keeps a file of tasks, one form per task: dates, time, seven lines of     │",
        "│    description, two index words and four labelled values. Finds tasks by     │",
        "│    words and dates, totals the values, prints and saves what it found.       │",
        "│                                                                              │",
        "│  KOR-VEL DAY PLANNER                                         FREE OF CHARGE  │",
        "│    A calendar of appointments by day, week and month, with reminders at      │",
        "│    start-up and a printed week plan that fits in a pocket diary.             │",
        "│                                                                              │",
        "│  SURE STRIDE ADDRESS KEEPER                                  FREE OF CHARGE  │",
        "│    Names, addresses and notes on cards that you can search, sort and         │",
        "│    print as mailing labels or as a pocket address list.                      │",
        "│   ────────────────────────────────────────────────────────────────────────   │",
        "│  HOW TO ORDER                                                                │",
        "│    Press <ALT>P to print the program descriptions and the order form, mark   │",
        "│    the programs you would like to receive and mail the form to:              │",
        "│            THE KOR-VEL TEAM, SURE STRIDE SOFTWARE                            │",
        "│            17 Quill Lane, Ledger Hollow, Tasklandia                          │",
        "│   Every program is free of charge: please send no money, only your ideas.    │",
        "└──────────────────────────────────────────────────────────────────────────────┘",
    },
    {
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "FNNNNNNNNNNNNNNNNNNNMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYNNNNNNNNNNNNNNF",
        "FNNNFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFNNNF",
        "FNNMMMMMMMMMMMMMMMMMMNNNNNNNNNNNNNNNNNNNNNNNNNNNYYYYYYYYYYYYYYYYYYYYYYYYYYYYYNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNMMMMMMMMMMMMMMMMMMMNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNYYYYYYYYYYYYYYNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNMMMMMMMMMMMMMMMMMMMMMMMMMMNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNYYYYYYYYYYYYYYNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFNNNF",
        "FNNMMMMMMMMMMMMNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYNNNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNNNNNNNNNNYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYNNNNNNNNNNNNNNNNNNNNNNNNNNF",
        "FNNNMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMNNNNF",
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
    },
    INFO_LEGEND,
    4,
};

// The credits box: nine 26-character lines of a double-line box, drawn at
// column 27 of rows 10..18 under " SOFTWARE CREATED BY:". Kept one line per
// row so that the source shows the box.
// clang-format off
const char* const TITLE_CREDITS[9] = {
    "╔════════════════════════╗",
    "║  SURE STRIDE SOFTWARE  ║",
    "║     17 QUILL LANE      ║",
    "║     LEDGER HOLLOW      ║",
    "║   FREE FOR EVERYONE    ║",
    "╟────────────────────────╢",
    "║    THE KOR-VEL TEAM    ║",
    "║    RELEASED IN 1991    ║",
    "╚════════════════════════╝",
};
// clang-format on

// The slogans the walking figure writes on row 3, one per walk: 78 characters
// each, a sentence centred in blanks. The figure leaves at column 77, blanking
// it, so every slogan ends in at least two blanks.
const char* const TITLE_SLOGANS[5] = {
    "      The KOR-VEL Task Filer keeps every task of your day in one place.       ",
    "  Find any task in seconds with the KOR-VEL Task Filer, by word or by date.   ",
    "    Record your keystrokes as macros and let the Task Filer do the typing.    ",
    "  The KOR-VEL Task Filer is free software, a gift from SURE STRIDE SOFTWARE.  ",
    "       SURE STRIDE SOFTWARE makes sure-footed programs for the IBM PC.        ",
};
