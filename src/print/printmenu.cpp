// The print menu and the printer codes it sets: the codes of each printer
// type and print quality, then PRINTMENU with its three stacked choice boxes
// (what to print, the printer type, the print quality).
#include <string>
#include <string_view>

#include "print/print.h"

namespace {

constexpr char ESC = 27;        // starts every printer command
constexpr char EXPAND_ON = 14;  // rest of the line in double width
const std::string DOUBLE_STRIKE_ON = std::string(1, ESC) + "G";
const std::string DOUBLE_STRIKE_OFF = std::string(1, ESC) + "H";
const std::string NEAR_LETTER_ON = std::string(1, ESC) + "x1";
const std::string NEAR_LETTER_OFF = std::string(1, ESC) + "x0";

// The choices of the boxes, as PICKBOX numbers them.
constexpr int PRINT_IT = 1;  // the first item of the first box: the title
constexpr int IBM_PRINTER = 1;
constexpr int EPSON_PRINTER = 2;
constexpr int ASCII_PRINTER = 3;
constexpr int LETTER_QUALITY = 2;

constexpr int CHOICE_STYLE_LIGHT = 1;  // dark text on white
constexpr int CHOICE_STYLE_DARK = 0;   // white text on blue

}  // namespace

PrinterCodes ASCIIPRINTERCODES() { return PrinterCodes{"", "", '=', '-', ""}; }

// The codes of a printer type and print mode as the boxes number them; a
// type that is neither IBM nor Epson gets the ASCII codes, a mode that is
// not letter quality draft.
static PrinterCodes codes_for(int printerType, int printMode) {
    bool letter = printMode == LETTER_QUALITY;
    std::string expand(1, EXPAND_ON);
    if (printerType == IBM_PRINTER) {
        return PrinterCodes{letter ? DOUBLE_STRIKE_ON : "", letter ? DOUBLE_STRIKE_OFF : "",
                            DOUBLE_HORIZONTAL, SINGLE_HORIZONTAL, expand};
    }
    if (printerType == EPSON_PRINTER) {
        return PrinterCodes{letter ? NEAR_LETTER_ON : "", letter ? NEAR_LETTER_OFF : "", '=', '-',
                            expand};
    }
    return ASCIIPRINTERCODES();
}

// Saves the screen and stacks up to three boxes: the title with EXIT, the
// printer type, and the print quality (not asked for an ASCII printer).
// Esc in any box, or anything but the title in the first, cancels: go stays
// false and codes keep their values. PgUp, PgDn and a played function key
// close a box with a negative choice, which the type box takes as a printer
// that is neither IBM nor Epson (so the quality is still asked) and the
// quality box as draft. The screen is restored before returning.
void PRINTMENU(Ui& ui, PrinterCodes& codes, std::string_view title, bool& go) {
    SAVESCREEN(ui);
    go = false;
    int column = 20 - static_cast<int>(title.size()) / 2;
    int what = 1;
    PICKBOX(ui, std::string(title) + "| EXIT|", "PX", "PRINT MENU", what, 4, column,
            CHOICE_STYLE_LIGHT);
    if (what == PRINT_IT) {
        int printerType = 1;
        PICKBOX(ui, "IBM COMPATIBLE PRINTER|EPSON COMPATIBLE PRINTER|ASCII PRINTER|", "IEA",
                "PRINTER TYPE", printerType, 8, 20, CHOICE_STYLE_DARK);
        int printMode = 1;
        if (printerType != 0 && printerType != ASCII_PRINTER)
            PICKBOX(ui, "DRAFT QUALITY|LETTER QUALITY|", "DL", "PRINT MODE", printMode, 13, 35,
                    CHOICE_STYLE_LIGHT);
        if (printerType != 0 && printMode != 0) {
            go = true;
            codes = codes_for(printerType, printMode);
        }
    }
    RESTSCREEN(ui);
}
