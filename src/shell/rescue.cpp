// The rescue copy: when the program is ended from outside while the editor
// holds changes that were not saved, the records go to a task file of their
// own, RESCUE.TSK, that the user can open and save under a name of theirs.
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

// Puts the text of the field being typed into, not yet left with Enter or
// Esc, into its record as it stands (a date that would fail its check too);
// true when that changed the record.
static bool take_typed_field(Program& program, const EditSession& session) {
    const int f = session.editingField;
    const int r = session.currentRecord;
    if (f < 1 || f > FIELD_COUNT || r < 1 || r > program.store.recordCount) return false;
    const std::string& typed = session.currentText[f];
    if (typed == GETFIELD(program.fields, program.store, f, r)) return false;
    PUTFIELD(program.fields, program.store, f, r, typed);
    return true;
}

void RESCUE(void* context) {
    Program& program = *static_cast<Program*>(context);
    const EditSession* session = program.work.session;
    if (session == nullptr) return;
    const bool typed = take_typed_field(program, *session);
    if (!typed && !session->fileChanged) return;
    if (!program.store.lastDirectory.empty() && rescue_into(program, program.store.lastDirectory))
        return;
    if (rescue_into(program, "")) return;  // the directory the program was started in
    std::string home;
    if (plat_home_dir(home) == 0) rescue_into(program, home);
}
