// The routine the platform calls back. Its rescue copy: when the program is
// ended from outside while the editor holds changes that were not saved, the
// records go to a task file of their own, RESCUE.TSK, that the user can open
// and save under a name of theirs. It also tells the platform whether such
// changes exist, and writes the closing notice when the user leaves from the
// platform's notice of a terminal too small.
#include <string>

#include "shell/shell.h"

// Writes the records to the first free rescue name in a directory; false
// when none is free or the directory cannot take the file.
static bool rescue_into(Program& program, const std::string& directory) {
    RecordStore& store = program.store;
    for (int n = 0; n <= 9; ++n) {
        std::string path = directory + "RESCUE" + (n == 0 ? "" : std::to_string(n)) + ".TSK";
        std::uint8_t attribute = 0;
        if (plat_file_attributes(path, attribute) == 0) continue;  // taken, in any case
        ReplaceFile file;
        REPLACESTART(program.ui, file, path);
        if (store.recordCount > 0)
            REPLACEWRITE(program.ui, file, SLOTRECORD(store, 1)->bytes,
                         static_cast<std::size_t>(store.recordCount) * RECORD_LENGTH);
        return REPLACEEND(program.ui, file);
    }
    return false;
}

// Whether the text of the field being typed into, not yet left with Enter
// or Esc, differs from its record.
static bool typed_field_differs(Program& program, const EditSession& session) {
    const int f = session.editingField;
    const int r = session.currentRecord;
    if (f < 1 || f > FIELD_COUNT || r < 1 || r > program.store.recordCount) return false;
    return session.currentText[f] != GETFIELD(program.fields, program.store, f, r);
}

// Puts the text of the field being typed into into its record as it stands
// (a date that would fail its check too); true when that changed the record.
static bool take_typed_field(Program& program, const EditSession& session) {
    if (!typed_field_differs(program, session)) return false;
    PUTFIELD(program.fields, program.store, session.editingField, session.currentRecord,
             session.currentText[session.editingField]);
    return true;
}

bool RESCUE(void* context, RescueAsk ask) {
    Program& program = *static_cast<Program*>(context);
    const EditSession* session = program.work.session;
    if (ask == RescueAsk::CLOSE) {
        EXITSEQUENCE();
        return false;
    }
    if (ask == RescueAsk::UNSAVED)
        return session != nullptr &&
               (session->fileChanged || typed_field_differs(program, *session));
    if (session == nullptr) return false;
    const bool typed = take_typed_field(program, *session);
    if (!typed && !session->fileChanged) return false;
    if (!program.store.lastDirectory.empty() && rescue_into(program, program.store.lastDirectory))
        return false;
    if (rescue_into(program, "")) return false;  // the directory the program was started in
    std::string home;
    if (plat_home_dir(home) == 0) rescue_into(program, home);
    return false;
}
