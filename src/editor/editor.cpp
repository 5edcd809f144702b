// The record editor: the record form and its header, EDIT MENU #1 and #2,
// the EDIT sub-menu, the field-by-field editor and the exit dialogue.
#include "editor/editor.h"

#include <cstdio>
#include <string>

// Resets the item count before filling, so the new items replace any earlier menu. Items past
// MENU_ITEMS_MAX are dropped, and each kept item gets a help line of SCREEN_COLS blanks.
void SETMENU(Ui& ui, std::initializer_list<std::string_view> items) {
    ui.menu.count = 0;
    for (std::string_view item : items) {
        if (ui.menu.count == MENU_ITEMS_MAX) break;
        ui.menu.itemText[ui.menu.count] = std::string(item);
        ui.menu.helpLine[ui.menu.count] = std::string(SCREEN_COLS, ' ');
        ++ui.menu.count;
    }
}

// The key string of a menu with DISABLED_MARK over the disabled items.
static std::string with_disabled(std::string keys, std::initializer_list<bool> disabled) {
    // Flag i marks key i. Flags past the end of the key string are ignored, and keys without a
    // flag stay enabled; so "RDEFSHM" with four true flags becomes four marks followed by "SHM".
    std::size_t i = 0;
    for (bool off : disabled) {
        if (i < keys.size() && off) keys[i] = static_cast<char>(DISABLED_MARK);
        ++i;
    }
    return keys;
}

// The file name is right-aligned in 9 columns: nine blanks are put before it and only the last 9
// characters are kept, so "TASKS" shows as "    TASKS" and a longer name keeps its last 9
// characters. With no file name, "?" shows in the ninth column.
void SHOWRECORD(Workspace& work, int slot) {
    const RecordStore& store = work.store;
    std::string name = store.currentFileName.empty() ? std::string("        ?")
                                                     : "         " + store.currentFileName;
    name = name.substr(name.size() - 9);
    SETCOLOR(work.ui, 15, 1);
    PRINTAT(1, 1, name + std::string(work.defaultExtension) + " ");

    char header[32];
    // The header at row 1, column 67 shows "    3 of   12 " for slot 3 of 12 records, " NO RECORDS
    // ! " for slot 0 and " SEARCH MODE ?" for any negative slot.
    if (slot > 0)
        std::snprintf(header, sizeof header, "%5d of%5d ", slot, store.recordCount);
    else
        std::snprintf(header, sizeof header, "%s", slot == 0 ? " NO RECORDS ! " : " SEARCH MODE ?");
    PRINTAT(1, 67, header);

    // The cursor is hidden while the fields are drawn; each field is printed in its own colours at
    // its own row and column.
    plat_show_cursor(false);
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        const FieldDef& def = work.fields.def[f];
        SETCOLOR(work.ui, def.foreground, def.background);
        PRINTAT(def.row, def.column, GETFIELD(work.fields, store, f, slot));
    }
}

// --- The field-by-field editor -------------------------------------------------------------

static void show_move_status() {
    // The PC's arrow glyphs: characters 27, 26, 24 and 25 are left, right, up, down.
    const char arrows[] = {27, 26, 24, 25};
    std::string text;
    for (char arrow : arrows) {
        text += '<';
        text += arrow;
        text += '>';
    }
    text += "-MOVE  <ALT>P-PRINT  ESC-EXIT";
    SHOWSTATUS(text);
}

// Steps from f by step (+1 or -1) to the nearest field whose skipFlag is 'N'. When none lies in
// that direction, f itself is returned, so Down on the last editable field stays there.
static int next_field(const FieldTable& fields, int f, int step) {
    for (int g = f + step; g >= 1 && g <= FIELD_COUNT; g += step)
        if (fields.def[g].skipFlag == 'N') return g;
    return f;
}

void FIELDEDITOR(Workspace& work, EditSession& session) {
    const FieldTable& fields = work.fields;
    int slot = session.currentRecord;
    show_move_status();
    int field = next_field(fields, 0, 1);
    // Both copies start as the stored text, so savedText is what a change is measured against.
    for (int f = 1; f <= FIELD_COUNT; ++f) {
        session.savedText[f] = GETFIELD(fields, work.store, f, slot);
        session.currentText[f] = session.savedText[f];
    }
    for (;;) {
        const FieldDef& def = fields.def[field];
        std::string picture = GETPICTURE(fields, work.store, field);
        KeyCode key = NO_KEY;
        session.editingField = static_cast<std::int16_t>(field);  // for a rescue while typing
        GETINPUT(work.ui, session.currentText[field], def.fieldType, picture, def.row, def.column,
                 def.foreground, def.background, key);
        session.editingField = 0;
        // A required field left as its picture's blank form beeps, shows a message and is edited
        // again before the key is looked at. No key, not even Esc, leaves such a field, and
        // nothing is stored for it.
        if (def.requiredFlag == 'Y' && session.currentText[field] == BLANKPICTURE(picture)) {
            plat_beep();
            std::string answer;
            MSGBOX(work.ui, " THIS FIELD REQUIRES AN INPUT ! | |Press Any key to Continue.|", "",
                   answer);
            continue;
        }
        // Only a text that differs from its saved copy is written back to the record and marks the
        // file changed.
        if (session.currentText[field] != session.savedText[field]) {
            session.savedText[field] = session.currentText[field];
            PUTFIELD(fields, work.store, field, slot, session.currentText[field]);
            session.fileChanged = true;
        }
        // Enter, Down and Right move forward and Up and Left move back, each to the next editable
        // field. Any other key that is not Alt-P or Esc edits the same field again.
        if (key.len == 1 && key.code[0] == 13) {
            field = next_field(fields, field, 1);
        } else if (key.len == 2 && (key.code[1] == SCAN_DOWN || key.code[1] == SCAN_RIGHT)) {
            field = next_field(fields, field, 1);
        } else if (key.len == 2 && (key.code[1] == SCAN_UP || key.code[1] == SCAN_LEFT)) {
            field = next_field(fields, field, -1);
        } else if (key.len == 2 && key.code[1] == SCAN_ALT_P) {
            // PRINTMENU decides through go whether the record is printed. The move status is
            // redrawn afterwards because the print menu uses the status line.
            bool go = false;
            PRINTMENU(work.ui, work.printer, "PRINT RECORD #" + NUMTEXT(slot), go);
            if (go)
                PRINTRECORD(work.ui, work.printer, work.printerDevice, fields, work.store, slot);
            show_move_status();
        } else if (key.len == 1 && key.code[0] == 27) {
            CLEARSTATUS();
            return;
        }
    }
}

// --- The menus ----------------------------------------------------------------------------------

void EDITSUBMENU(Workspace& work, EditSession& session) {
    // choice is kept across the loop, so the highlight comes back on the item last used.
    int choice = 1;
    for (;;) {
        SETMENU(work.ui, {" EDIT ", " CUT & PASTE ", " EXIT "});
        DOMENULINE(work.ui, choice, "ECX");
        if (choice == 1) {
            FIELDEDITOR(work, session);
        } else if (choice == 2) {
            CUTPASTEMENU(work, session);
        } else {
            return;
        }
    }
}

static void edit_menu_2(Workspace& work, EditSession& session) {
    // The keys run in the order of the menu items. With no records, GOTO, DELETE, EDIT and FIND
    // are disabled, and the highlight is kept in the session for the next showing.
    const char* const KEYS = "RDEFSHM";
    for (;;) {
        bool empty = work.store.recordCount == 0;
        SETMENU(work.ui, {" GOTO RECORD # ", " DELETE ", " EDIT ", " FIND MENU ", " SAVE ",
                          " HELP ", " MENU 1 "});
        int choice = session.menu2Choice;
        DOMENULINE(work.ui, choice, with_disabled(KEYS, {empty, empty, empty, empty}));
        session.menu2Choice = static_cast<std::int16_t>(choice);
        // Any choice outside 1..7 is taken as MENU 1 and leaves this menu.
        char action = choice >= 1 && choice <= 7 ? KEYS[choice - 1] : 'M';
        switch (action) {
            case 'R':
                GOTORECORD(work, session);
                break;
            case 'D':
                DELETEMENU(work, session);
                break;
            case 'E':
                EDITSUBMENU(work, session);
                break;
            case 'F':
                FINDMENU(work, session);
                break;
            case 'S':
                SAVEDIALOG(work.ui, work.store, work.chooser, work.defaultExtension,
                           session.fileChanged);
                // The save dialogue draws over the form, so the current record is drawn again.
                SHOWRECORD(work, session.currentRecord);
                break;
            case 'H':
                SHOWHELP(work.ui);
                break;
            default:
                return;
        }
    }
}

// Asks whether the user has finished; true when the editor is to be left.
// A save at the exit that fails keeps the user in the editor, with the
// records still in memory.
static bool exit_dialogue(Workspace& work, EditSession& session) {
    std::string answer;
    MSGBOX(work.ui, " ARE YOU FINISHED EDITING THIS FILE ? | |  Y - Yes|  N - No |", "YNyn",
           answer);
    // Any answer but Y or y keeps the user in the editor.
    if (answer != "Y" && answer != "y") return false;
    if (session.fileChanged) {
        std::string rule(29, static_cast<char>(196));
        MSGBOX(work.ui,
               " THIS FILE NEEDS TO BE SAVED ! | " + rule + "|SAVE FILE ?|Y - Yes|N - No |", "YNyn",
               answer);
        // Answering N to the save question leaves without saving. A save whose outcome is not
        // FAILED also lets the editor end.
        if (answer == "Y" || answer == "y") {
            SaveOutcome outcome = SAVEDIALOG(work.ui, work.store, work.chooser,
                                             work.defaultExtension, session.fileChanged);
            if (outcome == SaveOutcome::FAILED) {
                SHOWRECORD(work, session.currentRecord);
                return false;
            }
        }
    }
    return true;
}

void EDITRECORDS(Workspace& work) {
    // The screen is saved here and restored only on a confirmed EXIT.
    SAVESCREEN(work.ui);
    SHOWSCREEN(work.ui, BANK_RECORD_FORM);
    EditSession session{};
    // The session lives on this stack frame, so the pointer is cleared before every return.
    work.session = &session;  // for the rescue of unsaved records
    // Starting at record 0 when the store is empty keeps the session's invariant on currentRecord.
    session.currentRecord = work.store.recordCount == 0 ? 0 : 1;
    SHOWRECORD(work, session.currentRecord);
    session.menu1Choice = 1;
    session.menu2Choice = 1;
    session.fileChanged = false;

    const char* const KEYS = "AENPFLMHX";
    for (;;) {
        const RecordStore& store = work.store;
        int count = store.recordCount;
        int current = session.currentRecord;
        SETMENU(work.ui, {" ADD ", " EDIT ", " NEXT ", " PREVIOUS ", " FIRST ", " LAST ",
                          " MENU 2 ", " HELP ", " EXIT "});
        // ADD is disabled when the store is full, NEXT at or past the last record, and PREVIOUS at
        // the first. The rest but HELP and EXIT are disabled when there are no records; for
        // example, with count 5 and current 5, only NEXT is disabled.
        std::string keys = with_disabled(
            KEYS, {count >= store.maxRecords, count == 0, count == 0 || count <= current,
                   count == 0 || current <= 1, count == 0, count == 0, count == 0, false, false});
        int choice = session.menu1Choice;
        DOMENULINE(work.ui, choice, keys);
        // A choice outside 1..9 is handled as EXIT.
        char action = 'X';
        if (choice >= 1 && choice <= 9) {
            action = KEYS[choice - 1];
            session.menu1Choice = static_cast<std::int16_t>(choice);
        } else {
            session.menu1Choice = 8;  // after a declined exit the highlight is on HELP
        }
        switch (action) {
            case 'A':
                ADDMENU(work, session);
                break;
            case 'E':
                EDITSUBMENU(work, session);
                break;
            case 'N':
                if (store.recordCount > session.currentRecord) {
                    ++session.currentRecord;
                    SHOWRECORD(work, session.currentRecord);
                }
                // On the last record NEXT is disabled, so the highlight moves to PREVIOUS.
                if (session.currentRecord >= store.recordCount) session.menu1Choice = 4;
                break;
            case 'P':
                if (session.currentRecord > 1) {
                    --session.currentRecord;
                    SHOWRECORD(work, session.currentRecord);
                }
                // On the first record PREVIOUS is disabled, so the highlight moves to NEXT.
                if (session.currentRecord <= 1) session.menu1Choice = 3;
                break;
            case 'F':
                // With one record the first and the last are the same, so nothing is redrawn.
                if (store.recordCount > 1) {
                    session.currentRecord = 1;
                    SHOWRECORD(work, session.currentRecord);
                }
                break;
            case 'L':
                if (store.recordCount > 1) {
                    session.currentRecord = store.recordCount;
                    SHOWRECORD(work, session.currentRecord);
                }
                break;
            case 'M':
                edit_menu_2(work, session);
                break;
            case 'H':
                SHOWHELP(work.ui);
                break;
            default:
                // A declined exit falls back to the menu loop with the highlight on HELP.
                if (exit_dialogue(work, session)) {
                    work.session = nullptr;
                    RESTSCREEN(work.ui);
                    return;
                }
        }
    }
}
