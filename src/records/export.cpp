// Export of the records a search found: as a task file of their own, or as a
// plain text document of one framed block per record. Both replace the file
// through the safe replacement, so a failed export leaves an old file of that
// name as it was. First the document block, then the two writers, then the
// dialogues that ask for their names.
#include <string>

#include "records/records.h"

namespace {

constexpr int RULE_WIDTH = 80;  // a line of a printed page
const std::string CRLF = "\r\n";
const std::string DOUBLE_RULE = std::string(RULE_WIDTH, '=') + CRLF;
const std::string SINGLE_RULE = std::string(RULE_WIDTH, '-') + CRLF;

// The fields of a block after the task line fall into three groups, each
// under a rule of its own; the user labels and values get one more rule.
constexpr int DATES_FIRST = 2;        // dates and time
constexpr int DESCRIPTION_FIRST = 5;  // the seven description lines
constexpr int INDEX_FIRST = 12;       // the indexes, the user labels and values
constexpr int USER_FIRST = 14;        // the first user label

}  // namespace

// Appends label, text and separator of fields first..last.
static void append_fields(std::string& block, const FieldTable& fields, const RecordStore& store,
                          int record, int first, int last) {
    for (int f = first; f <= last; ++f) {
        if (f == USER_FIRST) block += SINGLE_RULE;
        block += fields.label[f] + GETFIELD(fields, store, f, record) + fields.separator[f];
    }
}

// The separators of the table end the lines, so the block's shape follows
// the FieldTable; only the rules and the task line are the block's own.
std::string DOCUMENTBLOCK(const FieldTable& fields, const RecordStore& store, int record) {
    std::string block = CRLF + CRLF + DOUBLE_RULE;
    block += fields.label[1] + GETFIELD(fields, store, 1, record) + "     Record # " +
             NUMTEXT(record) + CRLF;
    block += SINGLE_RULE;
    append_fields(block, fields, store, record, DATES_FIRST, DESCRIPTION_FIRST - 1);
    block += SINGLE_RULE;
    append_fields(block, fields, store, record, DESCRIPTION_FIRST, INDEX_FIRST - 1);
    block += SINGLE_RULE;
    append_fields(block, fields, store, record, INDEX_FIRST, FIELD_COUNT);
    block += DOUBLE_RULE + CRLF + CRLF;
    return block;
}

// Reads the records of `found`; writes only the file. A failure is reported
// by REPLACEFINISH's box; the old file, the records and currentFileName stay.
bool SAVEFOUND(Ui& ui, const RecordStore& store, const std::int16_t* found, int count,
               std::string_view path) {
    SHOWSTATUS(" SAVING FILE (only Searched Records) ...");
    ReplaceFile file;
    REPLACESTART(ui, file, path);
    for (int k = 0; k < count && !file.failed; ++k) {
        const TaskRecord* record = SLOTRECORD(store, found[k]);
        if (record != nullptr) REPLACEWRITE(ui, file, record->bytes, RECORD_LENGTH);
    }
    return REPLACEFINISH(ui, file);
}

// As SAVEFOUND, writing one document block per found record.
bool SAVEDOCUMENT(Ui& ui, const FieldTable& fields, const RecordStore& store,
                  const std::int16_t* found, int count, std::string_view path) {
    SHOWSTATUS(" SAVING FILE (as Document) ...");
    ReplaceFile file;
    REPLACESTART(ui, file, path);
    for (int k = 0; k < count && !file.failed; ++k) {
        std::string block = DOCUMENTBLOCK(fields, store, found[k]);
        REPLACEWRITE(ui, file, block.data(), block.size());
    }
    return REPLACEFINISH(ui, file);
}

void SAVEFOUNDDIALOG(Ui& ui, const RecordStore& store, ChooserTables& chooser,
                     const std::int16_t* found, int count) {
    std::string path = ASKSAVENAME(ui, chooser, "", ".TSK");
    if (path != CANCELLED_NAME && SAVEFOUND(ui, store, found, count, path))
        KNOWFILE(chooser.known, path, 0, 0);
}

void SAVEDOCDIALOG(Ui& ui, const FieldTable& fields, const RecordStore& store,
                   ChooserTables& chooser, const std::int16_t* found, int count) {
    std::string path = ASKSAVENAME(ui, chooser, store.currentFileName, ".DOC");
    if (path != CANCELLED_NAME && SAVEDOCUMENT(ui, fields, store, found, count, path))
        KNOWFILE(chooser.known, path, 0, 0);
}
