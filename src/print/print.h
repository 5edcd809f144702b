// Printing: the print menu with the printer codes, and the printed record
// and order form.
#pragma once

#include <string>
#include <string_view>

#include "records/records.h"
#include "ui/ui.h"

// The control codes and rule characters of the printer chosen in the last
// confirmed print menu; read by the print routines.
struct PrinterCodes {
    std::string qualityOn;   // the first line of every job: switches the quality on, or ""
    std::string qualityOff;  // the last line of every job: switches it off, or ""
    char heavyRule;          // repeated 80 times for heavy rules
    char lightRule;          // repeated 80 times for light rules
    std::string expandOn;    // put in front of a line to print it double width, or ""
};

// The codes of an ASCII printer, as set before any print menu.
PrinterCodes ASCIIPRINTERCODES();

// Asks what to print, the printer type and, where one is asked, the print
// quality. go is set when the user confirmed; codes then hold the choice,
// otherwise they are unchanged. The screen is as before afterwards.
void PRINTMENU(Ui& ui, PrinterCodes& codes, std::string_view title, bool& go);

// The 22 lines of one printed record, each ended by CR LF.
std::string RECORDPRINTOUT(const PrinterCodes& codes, const FieldTable& fields,
                           const RecordStore& store, int record);
// The 66 lines of the program descriptions and order form, each ended by CR LF.
std::string ORDERFORMPRINTOUT(const PrinterCodes& codes);

// Prints one record on the device under the print trap; a printer error is
// shown in a box and leaves ui.errors.printErrorNumber set.
void PRINTRECORD(Ui& ui, const PrinterCodes& codes, std::string_view device,
                 const FieldTable& fields, const RecordStore& store, int record);
// Prints the program descriptions and order form the same way.
void PRINTORDERFORM(Ui& ui, const PrinterCodes& codes, std::string_view device);
