// The information page about the program and its maker; Alt-P prints the
// program descriptions and the order form.
#include "info/info.h"

void SHOWINFOPAGE(Ui& ui, PrinterCodes& codes, const std::string& device) {
    SAVESCREEN(ui);
    SHOWSCREEN(ui, BANK_INFO_PAGE);
    for (;;) {
        SHOWSTATUS("Press: <ALT>P - Print Program Descriptions & Order Form   <ESC>-EXIT");
        KeyCode key = WAITKEY(ui);
        if (key.len == 2 && key.code[1] == SCAN_ALT_P) {
            bool go = false;
            PRINTMENU(ui, codes, "Program Descriptions & Order Form", go);
            if (go) PRINTORDERFORM(ui, codes, device);
        } else if (key.len == 1 && key.code[0] == 27) {
            break;
        }
    }
    RESTSCREEN(ui);
}
