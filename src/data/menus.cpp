// The built-in data of the main menu and the macro menu.
#include "data/data.h"

// Main-menu and macro-menu item tables, each wrapped in a MenuData with its count. Every item text
// has one blank on each side, and its help line says what choosing it does.
static const MenuItemData MAIN_MENU_ITEMS[] = {
    {" CREATE ", "CREATE NEW FILE."},
    {" OPEN ", "OPEN (LOAD) AN EXISTING FILE."},
    {" MACROS ", "LOAD & SAVE MACRO FILES."},
    {" HELP ", "DISPLAY HELP SCREENS (How to use this Software is explained here.)"},
    {" AD ", "-> IMPORTANT INFORMATION ABOUT THIS PROGRAM.     Please examine this first !"},
    {" EQUIPMENT ", "DISPLAY THE HARDWARE YOUR COMPUTER IS EQUIPPED WITH."},
    {" OPTIONS ", "DISPLAY LIST OF PROGRAM START-UP OPTIONS."},
    {" EXIT ", "EXIT PROGRAM"},
};

static const MenuItemData MACRO_MENU_ITEMS[] = {
    {" SAVE MACRO FILE ", "SAVE ACTIVE MACROS TO DISK FILE."},
    {" LOAD MACRO FILE ", "LOAD MACROS FROM DISK FILE."},
    {" CLEAR ALL MACROS ", "CLEARS ALL EXISTING MACROS TO NUL (EMPTY)"},
    {" EXIT ", "RETURN TO MAIN MENU."},
};

// The counts are written out by hand (8 and 4), so adding or removing an item needs the matching
// count changed here.
const MenuData MAIN_MENU_DATA = {8, MAIN_MENU_ITEMS};
const MenuData MACRO_MENU_DATA = {4, MACRO_MENU_ITEMS};
