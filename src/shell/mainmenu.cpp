// The main menu and the macro menu, with their yes/no confirmations and the
// file-number menus of the macro files.
#include <string>

#include "files/files.h"
#include "shell/shell.h"

// Cuts or pads the text to exactly SCREEN_COLS characters: longer text loses its end, and shorter
// text gets blanks.
static std::string help_line(std::string_view text) {
    std::string line(text.substr(0, SCREEN_COLS));
    line.resize(SCREEN_COLS, ' ');
    return line;
}

// i counts from 1 and is stored at index i - 1.
static void set_item(MenuTable& menu, int i, std::string_view text, std::string_view help) {
    menu.itemText[i - 1] = std::string(text);
    menu.helpLine[i - 1] = help_line(help);
}

void READMENU(Ui& ui, const MenuData& data) {
    ui.menu.count = data.count;
    for (int i = 1; i <= data.count && i <= MENU_ITEMS_MAX; ++i)
        set_item(ui.menu, i, data.items[i - 1].text, data.items[i - 1].help);
}

// A macro being recorded or played back may not drive the macro menu.
static bool macro_active(const Ui& ui) {
    // A recording slot above 0 or any pending playback counts as active.
    return ui.recorder.recordingSlot > 0 || ui.recorder.playLen > 0;
}

// Asks a YES / NO question built from DOMENU, starting on NO; returns true for YES.
static bool confirm(Ui& ui, std::string_view title, std::string_view yesHelp) {
    ui.menu.count = 2;
    set_item(ui.menu, 1, " YES ", yesHelp);
    set_item(ui.menu, 2, " NO ", " EXIT TO PREVIOUS MENU");
    // The cursor starts on NO, so a bare Enter declines. The keys Y and N pick the items directly.
    int choice = 2;
    DOMENU(ui, choice, title, "YN");
    return choice == 1;
}

// The menu of the nine macro files; returns 1..9, or 0 for EXIT and Esc.
static int choose_macro_file(Ui& ui, std::string_view title, std::string_view help) {
    ui.menu.count = 10;
    for (int n = 1; n <= 9; ++n) {
        std::string digit = std::to_string(n);
        set_item(ui.menu, n, " " + digit + " ", std::string(help) + " " + digit + ".");  // "#  3."
    }
    set_item(ui.menu, 10, " EXIT ", "EXIT TO PREVIOUS MENU.");
    int choice = 1;
    DOMENU(ui, choice, title, "123456789X");
    // A macro active after the menu cancels the choice. EXIT, Esc and anything outside 1..9 all
    // give 0.
    if (macro_active(ui)) choice = 0;
    return choice >= 1 && choice <= 9 ? choice : 0;
}

void MACROMENU(Program& program) {
    Ui& ui = program.ui;
    // The choice persists across loops, so the cursor returns to the last item used. Any value
    // other than 1..3, including 0 from an active macro, leaves the menu.
    int macroChoice = 1;
    for (;;) {
        READMENU(ui, MACRO_MENU_DATA);
        DOMENU(ui, macroChoice, "MACRO MENU", "SLCX");
        if (macro_active(ui)) macroChoice = 0;
        if (macroChoice == 1) {
            int n = choose_macro_file(ui, "SAVE MACROS", "SAVE ACTIVE MACROS TO DISK FILE # ");
            if (n > 0) SAVEMACROS(ui, n);
        } else if (macroChoice == 2) {
            int n = choose_macro_file(ui, "LOAD MACROS", "LOAD MACRO DISK FILE # ");
            if (n > 0) LOADMACROS(ui, n);
        } else if (macroChoice == 3) {
            bool yes = confirm(ui, "ARE YOU SURE YOU WANT TO CLEAR ALL THE MACRO'S ?",
                               "CLEAR ALL EXISTING MACRO'S TO NUL (EMPTY).");
            // Checked again after the question, since answering could have started a macro.
            if (yes && !macro_active(ui))
                for (Macro& macro : ui.macros.entry) macro.length = 0;
        } else {
            return;
        }
    }
}

// OPEN: a .TSK file chosen in the file chooser is loaded and edited, unless
// the load failed.
static void open_task_file(Program& program, Workspace& work) {
    // With ".TSK" as the default extension, the pattern is "*.TSK". Mode 0 opens, unlike
    // ASKSAVENAME's mode 1.
    std::string pattern = "*" + program.config.defaultExtension;
    std::string result;
    int mode = 0;
    CHOOSEFILE(program.ui, program.listing, program.drives, program.locations, program.known,
               pattern, result, mode);
    if (result == CANCELLED_NAME) return;
    OPENTASKFILE(program.ui, program.store, program.known, result);
    if (program.ui.errors.fileErrorNumber == 0) EDITRECORDS(work);
    // Cleared on every path, so the next menu action starts without an old error.
    program.ui.errors.fileErrorNumber = 0;
}

void MAINMENU(Program& program) {
    Ui& ui = program.ui;
    Workspace& work = program.work;
    // The menu first opens on item 5 and then remembers the last choice.
    int mainChoice = 5;
    for (;;) {
        READMENU(ui, MAIN_MENU_DATA);
        DOMENU(ui, mainChoice, "MAIN MENU", "COMHAEPX");
        switch (mainChoice) {
            case 1:
                NEWFILE(program.store);
                EDITRECORDS(work);
                break;
            case 2:
                // The store is emptied before the chooser, so even a cancelled or failed OPEN
                // leaves no records from before.
                NEWFILE(program.store);
                open_task_file(program, work);
                break;
            case 3:
                MACROMENU(program);
                break;
            case 4:
                SHOWHELP(ui);
                break;
            case 5:
                SHOWINFOPAGE(ui, program.printer, program.config.printerDevice);
                break;
            case 6:
                SHOWEQUIPMENT(ui, program.config.diskDriveCount, program.store.maxRecords);
                break;
            case 7:
                SHOWOPTIONS(ui);
                break;
            // Any choice outside 1..7 asks to exit; only YES leaves the loop.
            default:
                if (confirm(ui, "ARE YOU SURE YOU WANT TO EXIT THIS PROGRAM ?",
                            "EXIT THIS PROGRAM AND RETURN TO DOS PROMPT."))
                    return;
        }
    }
}
