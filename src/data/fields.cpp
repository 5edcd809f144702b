// The 21 built-in field definitions of a task record, in record order. Each
// is the twelve stored items (type, width, row, column, foreground,
// background, three flags, computed mark, label, separator) and the input
// picture. Widths and pictures fix the 512-byte record layout and with it the
// task file format, so a change here is a change of the file format.
//
// Labels and separators are written before and after each value when records
// are exported as a document; their blanks line the values up in columns. An
// empty separator stands for a line end.

#include "data/data.h"

// Pictures longer than a few characters are spelled in runs of ten so that
// their widths can be counted at a glance.
#define X10 "XXXXXXXXXX"
#define BANG10 "!!!!!!!!!!"

const FieldDefinitionData FIELD_DEFINITIONS[21] = {
    // 1 Task
    {"S", 49, 7, 24, 1, 7, "N", "N", "N", "", "Task: ", "", X10 X10 X10 X10 "XXXXXXXXX"},
    // 2 Date Assigned
    {"D", 8, 9, 24, 1, 7, "N", "N", "N", "", "Date Assigned: ", "     ", "99/99/99"},
    // 3 Date to be Done
    {"D", 8, 9, 51, 1, 7, "N", "N", "N", "", "Date to be Done: ", "     ", "99/99/99"},
    // 4 Time
    {"S", 8, 9, 67, 1, 7, "N", "N", "N", "", "Time: ", "", "XXXXXXXX"},
    // 5..11 Description lines 1..7; lines 2..7 are indented under the first.
    {"S", 45, 11, 18, 1, 7, "N", "N", "N", "", "Description:   ", "", X10 X10 X10 X10 "XXXXX"},
    {"S", 45, 12, 18, 1, 7, "N", "N", "N", "", "               ", "", X10 X10 X10 X10 "XXXXX"},
    {"S", 45, 13, 18, 1, 7, "N", "N", "N", "", "               ", "", X10 X10 X10 X10 "XXXXX"},
    {"S", 45, 14, 18, 1, 7, "N", "N", "N", "", "               ", "", X10 X10 X10 X10 "XXXXX"},
    {"S", 45, 15, 18, 1, 7, "N", "N", "N", "", "               ", "", X10 X10 X10 X10 "XXXXX"},
    {"S", 45, 16, 18, 1, 7, "N", "N", "N", "", "               ", "", X10 X10 X10 X10 "XXXXX"},
    {"S", 45, 17, 18, 1, 7, "N", "N", "N", "", "               ", "", X10 X10 X10 X10 "XXXXX"},
    // 12 Main Index
    {"S", 10, 19, 17, 4, 7, "N", "N", "N", "", "          Main Index: ", "          ", BANG10},
    // 13 Secondary Index
    {"S", 10, 21, 17, 4, 7, "N", "N", "N", "", "Secondary Index: ", "", BANG10},
    // 14, 15 User Label 1 and User Value 1
    {"S", 16, 19, 50, 15, 5, "N", "N", "N", "", "     ", " ", BANG10 "!!!!!!"},
    {"B", 10, 19, 67, 1, 7, "N", "N", "N", "", "", "          ", "#######.99"},
    // 16, 17 User Label 2 and User Value 2
    {"S", 16, 20, 50, 15, 5, "N", "N", "N", "", "", " ", BANG10 "!!!!!!"},
    {"B", 10, 20, 67, 1, 7, "N", "N", "N", "", "", "", "#######.99"},
    // 18, 19 User Label 3 and User Value 3
    {"S", 16, 21, 50, 15, 5, "N", "N", "N", "", "     ", " ", BANG10 "!!!!!!"},
    {"B", 10, 21, 67, 1, 7, "N", "N", "N", "", "", "          ", "#######.99"},
    // 20, 21 User Label 4 and User Value 4
    {"S", 16, 22, 50, 15, 5, "N", "N", "N", "", "", " ", BANG10 "!!!!!!"},
    {"B", 10, 22, 67, 1, 7, "N", "N", "N", "", "", "", "#######.99"},
};

const char* const FIELD_NAMES[21] = {
    "Task",
    "Date Assigned",
    "Date to be Done",
    "Time",
    "Description line 1",
    "Description line 2",
    "Description line 3",
    "Description line 4",
    "Description line 5",
    "Description line 6",
    "Description line 7",
    "Main Index",
    "Secondary Index",
    "User Label 1",
    "User Value 1",
    "User Label 2",
    "User Value 2",
    "User Label 3",
    "User Value 3",
    "User Label 4",
    "User Value 4",
};

#undef X10
#undef BANG10
