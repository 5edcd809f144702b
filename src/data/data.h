// Built-in tables of the program: the field definitions and the screen data.
#pragma once

#include <cstdint>

// One field definition as stored: twelve items in this order.
struct FieldDefinitionData {
    const char* type;  // "S", "D" or "B"
    int width;
    int row;
    int column;
    int foreground;
    int background;
    const char* reserved;   // "N"
    const char* required;   // "N"
    const char* skip;       // "N"
    const char* computed;   // ""
    const char* label;      // text before the value in a document
    const char* separator;  // text after it; "" means CR LF
    const char* picture;    // the input picture, exactly `width` characters
};

extern const FieldDefinitionData FIELD_DEFINITIONS[21];

// The names of the 21 fields in the same order: the header of a task file
// exported as CSV and the keys of its JSON form.
extern const char* const FIELD_NAMES[21];

// The screen data of the eight pre-rendered screens (rows 1..24 of each; row
// 25 is the status line). A screen is kept as its picture, 24 rows of 80
// characters written in UTF-8 so that the source shows what the screen shows
// (every character exists in code page 437), and a colour map of the same
// shape: one key letter per cell, looked up in the screen's legend. Each run
// of cells of one key is one line of screen data (foreground, background,
// text) in row order.
constexpr int SCREEN_DATA_SCREENS = 8;
constexpr int SCREEN_DATA_ROWS = 24;

struct ColourKey {
    char key;        // the letter used in the colour map
    int foreground;  // 0..15
    int background;  // 0..7
};

struct ScreenArt {
    const char* picture[SCREEN_DATA_ROWS];  // UTF-8, 80 characters a row; nullptr is a blank row
    const char* colours[SCREEN_DATA_ROWS];  // 80 key letters a row; nullptr is all the first key
    const ColourKey* legend;                // the keys of this screen
    int legendCount;                        // entries in legend
};

// Screens 1..8 at index 0..7: main banner, record form, help pages 1..5,
// information page.
extern const ScreenArt SCREEN_DATA[SCREEN_DATA_SCREENS];

// A menu of the built-in data: its item count, then per item the text as
// shown and the help line.
struct MenuItemData {
    const char* text;  // " CREATE "
    const char* help;  // shown on row 25 while the item is highlighted
};

struct MenuData {
    int count;                  // items
    const MenuItemData* items;  // count items
};

extern const MenuData MAIN_MENU_DATA;
extern const MenuData MACRO_MENU_DATA;

// The help pages (screens 3..7) and the information page (screen 8), kept in
// files of their own and gathered into SCREEN_DATA.
extern const ScreenArt HELP_PAGE_1;
extern const ScreenArt HELP_PAGE_2;
extern const ScreenArt HELP_PAGE_3;
extern const ScreenArt HELP_PAGE_4;
extern const ScreenArt HELP_PAGE_5;
extern const ScreenArt INFO_PAGE;

// The title card's texts: the nine 26-character lines of the credits box and
// the five 78-character slogans.
extern const char* const TITLE_CREDITS[9];
extern const char* const TITLE_SLOGANS[5];
