// The help pager: the five pre-rendered help pages, paged with PgUp and PgDn.
#include "info/info.h"

void SHOWHELP(Ui& ui) {
    SAVESCREEN(ui);
    int page = BANK_FIRST_HELP;
    SHOWSCREEN(ui, page);
    for (;;) {
        SHOWSTATUS("PAGE #" + NUMTEXT(page - 2) + "    <PGUP> <PGDN> <ESC>-EXIT");
        KeyCode key = WAITKEY(ui);
        if (key.len == 2 && key.code[1] == SCAN_PGUP && page > BANK_FIRST_HELP) {
            SHOWSCREEN(ui, --page);
        } else if (key.len == 2 && key.code[1] == SCAN_PGDN && page < BANK_LAST_HELP) {
            SHOWSCREEN(ui, ++page);
        } else if (key.len == 1 && key.code[0] == 27) {
            break;
        }
    }
    RESTSCREEN(ui);
}
