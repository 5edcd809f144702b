// The editor's operations on whole records: the ADD menu (append and
// insert), the DELETE menu, going to a record by number, and the CUT & PASTE
// menu with its ten paste buffers.
#include <string>

#include "editor/editor.h"

void ADDMENU(Workspace& work, EditSession& session) {
    RecordStore& store = work.store;
    int choice = 1;
    for (;;) {
        bool empty = store.recordCount == 0;
        if (empty) {
            SETMENU(work.ui, {" ADD RECORD TO END OF FILE ", " EXIT "});
        } else {
            std::string insert = " INSERT RECORD (#" + NUMTEXT(session.currentRecord) + ") ";
            SETMENU(work.ui, {" ADD RECORD TO END OF FILE ", insert, " EXIT "});
        }
        DOMENULINE(work.ui, choice, empty ? "AX" : "AIX");
        int action = empty && choice == 2 ? 3 : choice;

        if (action == 1) {
            if (!INSERTRECORD(store, store.recordCount + 1)) return;
            session.currentRecord = store.recordCount;
        } else if (action == 2) {
            SHOWSTATUS(" SHIFTING RECORDS " + NUMTEXT(session.currentRecord) + " to " +
                       NUMTEXT(store.recordCount));
            if (!INSERTRECORD(store, session.currentRecord)) return;
        } else {
            return;
        }
        SHOWRECORD(work, session.currentRecord);
        FIELDEDITOR(work, session);
        session.fileChanged = true;  // the new record stays, typed into or not
        if (store.recordCount >= store.maxRecords) return;
    }
}

void DELETEMENU(Workspace& work, EditSession& session) {
    SETMENU(work.ui, {" DELETE RECORD ", " EXIT "});
    int choice = 2;
    DOMENULINE(work.ui, choice, "DX");
    if (choice != 1) return;
    RecordStore& store = work.store;
    DELETERECORD(store, session.currentRecord);
    if (store.recordCount < session.currentRecord) --session.currentRecord;
    SHOWRECORD(work, session.currentRecord);
    session.fileChanged = true;
}

// The number typed over the header: digits, blanks ignored.
static long typed_number(const std::string& text) {
    long n = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    }
    return n;
}

// A store of more than 9999 records needs five digits to reach them all;
// the input then covers the whole record number of the header.
void GOTORECORD(Workspace& work, EditSession& session) {
    bool wide = work.store.maxRecords > 9999;
    std::string text(wide ? 5 : 4, ' ');
    KeyCode key = NO_KEY;
    GETINPUT(work.ui, text, 'I', wide ? "99999" : "9999", 1, wide ? 67 : 68, 15, 1, key);
    long n = typed_number(text);
    if (key.len == 1 && key.code[0] == 13 && n >= 1 && n <= work.store.recordCount)
        session.currentRecord = static_cast<std::int16_t>(n);
    SHOWRECORD(work, session.currentRecord);
}

// Chooses one of the ten buffers, highlighting `first`; 0 for Esc.
static int choose_buffer(Workspace& work, int first) {
    Ui& ui = work.ui;
    ui.menu.count = PASTE_BUFFERS;
    for (int i = 1; i <= PASTE_BUFFERS; ++i) {
        std::string mark = work.paste.bufferUsed[i - 1] ? std::string(" \xFB ") : "   ";
        ui.menu.itemText[i - 1] = (" B" + std::to_string(i) + mark).substr(0, 6);
        ui.menu.helpLine[i - 1] = std::string(SCREEN_COLS, ' ');
    }
    int choice = first;
    DOMENULINE(ui, choice, "1234567890");
    return choice;
}

void CUTPASTEMENU(Workspace& work, EditSession& session) {
    RecordStore& store = work.store;
    PasteBufferFlags& paste = work.paste;
    SETMENU(work.ui, {" COPY RECORD TO BUFFER ", " COPY BUFFER TO RECORD ", " CLEAR ALL BUFFERS ",
                      " EXIT "});
    int choice = 1;
    DOMENULINE(work.ui, choice, "RBCX");
    if (choice == 1) {
        int first = 1;
        for (int i = PASTE_BUFFERS; i >= 1; --i)
            if (!paste.bufferUsed[i - 1]) first = i;
        int k = choose_buffer(work, first);
        if (k < 1) return;
        COPYRECORD(store, session.currentRecord, -k);
        paste.bufferUsed[k - 1] = true;
    } else if (choice == 2) {
        int k = choose_buffer(work, 1);
        if (k < 1) return;
        COPYRECORD(store, -k, session.currentRecord);
        SHOWRECORD(work, session.currentRecord);
        session.fileChanged = true;
    } else if (choice == 3) {
        SETMENU(work.ui, {" CLEAR ALL BUFFERS (YES) ", " EXIT "});
        int confirm = 2;
        DOMENULINE(work.ui, confirm, "CX");
        if (confirm != 1) return;
        for (int i = 1; i <= PASTE_BUFFERS; ++i) {
            paste.bufferUsed[i - 1] = false;
            COPYRECORD(store, TEMPLATE_SLOT, -i);
        }
    }
}
