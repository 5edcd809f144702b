// Search: the FIND MENU, the entry of criteria, method and date range, and
// the matching of the records, which collects the found records' numbers.
#include <cstring>
#include <string>

#include "editor/editor.h"

namespace {

constexpr char DATE_IGNORED =
    static_cast<char>(176);  // fills the date texts of a search without dates
// The blank form of the "99/99/99" date picture; a range date may not be left like this.
const char* const BLANK_DATE = "  /  /  ";

}  // namespace

void CREATEFOUNDLIST(FoundList& found, int maxRecords) {
    // A negative maxRecords gives an empty list. The array has one entry more than the capacity.
    found.capacity = maxRecords > 0 ? maxRecords : 0;
    found.record = std::make_unique<std::int16_t[]>(static_cast<std::size_t>(found.capacity) + 1);
    found.foundCount = 0;
    found.foundPos = 0;
    // Both date texts start as the ignored-date fill, so a CALC before any dated search shows the
    // cells as ignored.
    found.startDateText = std::string(8, DATE_IGNORED);
    found.stopDateText = std::string(8, DATE_IGNORED);
}

// The value of the digits of a short text; blanks count as nothing.
static long digits_value(std::string_view text) {
    // Characters other than digits are skipped, so " 5" gives 5 and blanks give 0.
    long value = 0;
    for (char c : text)
        if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    return value;
}

long DATEKEY(std::string_view date) {
    // A text shorter than 8 characters gives 0. The key takes characters 6-7 as yy, 0-1 as mm and
    // 3-4 as dd, so "12/25/93" gives 93 * 10000 + 12 * 100 + 25 = 931225, and keys order dates by
    // year, month and day.
    if (date.size() < 8) return 0;
    return digits_value(date.substr(6, 2)) * 10000 + digits_value(date.substr(0, 2)) * 100 +
           digits_value(date.substr(3, 2));
}

static std::string_view trimmed(std::string_view text) {
    // Cuts blanks from both ends, so "  AB  " gives "AB"; an all-blank text gives an empty view.
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The bytes of field f of a record, read in place.
static std::string_view field_view(const FieldTable& fields, const TaskRecord& record, int f) {
    // The view points into the record's own bytes at the field's offset and width, with no copy
    // made.
    return std::string_view(reinterpret_cast<const char*>(record.bytes) + fields.offset[f],
                            static_cast<std::size_t>(fields.def[f].width));
}

static bool text_matches(std::string_view field, std::string_view criterion, bool findWithin) {
    // Method 2 finds the criterion anywhere in the field. Method 1 skips the field's leading
    // blanks and compares its start, so "ABC" in a field "  ABCD" matches; an all-blank field
    // never matches.
    if (findWithin) return field.find(criterion) != std::string_view::npos;
    std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    return field.substr(first).substr(0, criterion.size()) == criterion;
}

void MATCHRECORDS(const FieldTable& fields, const RecordStore& store,
                  const SearchCriteria& criteria, FoundList& found) {
    found.foundCount = 0;
    const SearchFields& searched = fields.searchFields;
    // Records are visited in order, so the numbers come out ascending. Matching stops once the
    // list is full.
    for (int r = 1; r <= store.recordCount && found.foundCount < found.capacity; ++r) {
        const TaskRecord& record = *SLOTRECORD(store, r);
        bool match = true;
        // Only three criteria texts exist, hence the bound of 3. An empty criterion is skipped, so
        // a search with no texts matches every record.
        for (int i = 0; i < searched.count && i < 3 && match; ++i) {
            if (criteria.text[i].empty()) continue;
            match = text_matches(field_view(fields, record, searched.field[i]), criteria.text[i],
                                 criteria.findWithin);
        }
        // The date range is inclusive at both ends. A blank date gives key 0, so it falls inside
        // only a range that starts at 0.
        if (match && criteria.checkDate) {
            long key = DATEKEY(field_view(fields, record, criteria.dateField));
            match = key >= criteria.startKey && key <= criteria.stopKey;
        }
        if (match) found.record[found.foundCount++] = static_cast<std::int16_t>(r);
    }
}

// Unlike the record editor's status, this one offers no printing.
static void show_move_status() {
    const char arrows[] = {27, 26, 24, 25};  // the PC's arrow glyphs: left, right, up, down
    std::string text;
    for (char arrow : arrows) {
        text += '<';
        text += arrow;
        text += '>';
    }
    SHOWSTATUS(text + "-MOVE  ESC-EXIT");
}

// A two-item one-line menu; Esc counts as the first item.
static int choose_of_two(Ui& ui, std::string_view first, std::string_view second,
                         std::string_view keys) {
    // Only the second item gives 2; any other result, Esc included, counts as the first.
    SETMENU(ui, {first, second});
    int choice = 1;
    DOMENULINE(ui, choice, keys);
    return choice == 2 ? 2 : 1;
}

// Reads a date of the range at (25, column); it may not be left empty.
static void read_range_date(Ui& ui, std::string& date, int column) {
    // The date is typed on row 25 at the given column. It is asked again with a beep until it is
    // no longer blank.
    date = BLANK_DATE;
    KeyCode key = NO_KEY;
    GETINPUT(ui, date, 'D', "99/99/99", 25, column, 4, 7, key);
    while (date == BLANK_DATE) {
        plat_beep();
        GETINPUT(ui, date, 'D', "99/99/99", 25, column, 4, 7, key);
    }
}

void SEARCHRECORDS(Workspace& work) {
    const FieldTable& fields = work.fields;
    const SearchFields& searched = fields.searchFields;
    // The search fields of the search slot are blanked first, so no earlier criteria carry over.
    for (int i = 0; i < searched.count; ++i) {
        int f = searched.field[i];
        PUTFIELD(fields, work.store, f, SEARCH_SLOT, std::string(fields.def[f].width, ' '));
    }
    SHOWRECORD(work, SEARCH_SLOT);
    show_move_status();

    int at = 0;
    for (;;) {
        int f = searched.field[at];
        const FieldDef& def = fields.def[f];
        std::string text = GETFIELD(fields, work.store, f, SEARCH_SLOT);
        std::string typed = text;
        KeyCode key = NO_KEY;
        GETINPUT(work.ui, typed, 'S', std::string(def.width, 'X'), def.row, def.column,
                 def.foreground, def.background, key);
        // The text is stored before Esc is checked, so Esc keeps what was typed in the last field.
        if (typed != text) PUTFIELD(fields, work.store, f, SEARCH_SLOT, typed);
        bool forward = (key.len == 1 && key.code[0] == 13) ||
                       (key.len == 2 && (key.code[1] == SCAN_DOWN || key.code[1] == SCAN_RIGHT));
        bool back = key.len == 2 && (key.code[1] == SCAN_UP || key.code[1] == SCAN_LEFT);
        // At is held within the search fields: forward on the last field and back on the first
        // stay put.
        if (forward && at < searched.count - 1) ++at;
        if (back && at > 0) --at;
        if (key.len == 1 && key.code[0] == 27) break;
    }

    SearchCriteria criteria;
    criteria.findWithin = choose_of_two(work.ui, " SEARCH METHOD #1 (LEFT JUSTIFIED) ",
                                        " SEARCH METHOD #2 (FIND WITHIN) ", "JW") == 2;
    criteria.checkDate = choose_of_two(work.ui, " IGNORE DATE ", " CHECK DATE ", "IC") == 2;
    FoundList& found = work.found;
    // The date texts are reset each search, so a search that ignores dates leaves the fill for
    // CALC to show.
    found.startDateText = std::string(8, DATE_IGNORED);
    found.stopDateText = std::string(8, DATE_IGNORED);
    criteria.dateField = 2;
    criteria.startKey = 0;
    criteria.stopKey = 0;
    if (criteria.checkDate) {
        criteria.dateField =
            choose_of_two(work.ui, " ASSIGNMENT DATE ", " DONE BY DATE ", "AD") == 2 ? 3 : 2;
        SHOWSTATUS(" START DATE :   /  /     STOP DATE :   /  /   ");
        read_range_date(work.ui, found.startDateText, 15);
        criteria.startKey = DATEKEY(found.startDateText);
        read_range_date(work.ui, found.stopDateText, 38);
        criteria.stopKey = DATEKEY(found.stopDateText);
    }
    SHOWSTATUS(" SEARCHING ...");
    // The criteria are read back trimmed from the search slot, in the order of the search fields.
    for (int i = 0; i < searched.count && i < 3; ++i)
        criteria.text[i] =
            std::string(trimmed(GETFIELD(fields, work.store, searched.field[i], SEARCH_SLOT)));
    MATCHRECORDS(fields, work.store, criteria, found);

    SHOWSTATUS(NUMTEXT(found.foundCount) + " RECORDS FOUND !   Press: <ENTER> to Continue.");
    // Only Enter ends the wait; other keys are read and ignored.
    for (KeyCode key = WAITKEY(work.ui); !(key.len == 1 && key.code[0] == 13);)
        key = WAITKEY(work.ui);
}

// Shows the found record at position pos of the list.
static void show_found(Workspace& work, EditSession& session, int pos) {
    // Pos is 1-based and must lie in 1..foundCount; the record shown becomes the session's current
    // record.
    work.found.foundPos = pos;
    session.currentRecord = work.found.record[pos - 1];
    SHOWRECORD(work, session.currentRecord);
}

void FINDMENU(Workspace& work, EditSession& session) {
    FoundList& found = work.found;
    // The list is emptied on every entry, so CALC, printing and saving act only on a search made
    // in this opening.
    found.foundCount = 0;
    found.foundPos = 0;
    int choice = 1;
    const char* const KEYS = "SFNPEAVCX";
    for (;;) {
        if (found.foundCount == 0) found.foundPos = 0;
        bool none = work.store.recordCount == 0;
        bool nothing = none || found.foundCount == 0;
        SETMENU(work.ui, {" SEARCH ", " FIRST ", " NEXT ", " PREVIOUS ", " EDIT ", " PRINT ALL ",
                          " SAVE ", " CALC ", " EXIT "});
        std::string keys = KEYS;
        // FIRST and PREVIOUS are disabled on the first found record and NEXT on the last one. The
        // found-list actions are disabled until a search finds something, and EXIT never is.
        const bool disabled[9] = {none,
                                  nothing || found.foundPos == 1,
                                  nothing || found.foundPos == found.foundCount,
                                  nothing || found.foundPos == 1,
                                  nothing,
                                  nothing,
                                  nothing,
                                  nothing,
                                  false};
        for (int i = 0; i < 9; ++i)
            if (disabled[i]) keys[i] = static_cast<char>(DISABLED_MARK);
        DOMENULINE(work.ui, choice, keys);
        char action = choice >= 1 && choice <= 9 ? KEYS[choice - 1] : 'X';
        switch (action) {
            case 'S':
                SEARCHRECORDS(work);
                // After a successful search the first found record becomes current and the
                // highlight moves to NEXT. Either way the current record is redrawn over the
                // criteria form.
                if (found.foundCount > 0) {
                    session.currentRecord = found.record[0];
                    found.foundPos = 1;
                    choice = 3;
                }
                SHOWRECORD(work, session.currentRecord);
                break;
            case 'F':
                show_found(work, session, 1);
                break;
            case 'N':
                if (found.foundPos < found.foundCount)
                    show_found(work, session, found.foundPos + 1);
                break;
            case 'P':
                if (found.foundPos > 1) show_found(work, session, found.foundPos - 1);
                break;
            case 'E':
                EDITSUBMENU(work, session);
                break;
            case 'A': {
                bool go = false;
                PRINTMENU(work.ui, work.printer, "PRINT ALL RECORDS THAT MATCH SEARCH", go);
                // Each found record is shown, then printed. The print error is cleared before each
                // record, and the first error ends the run.
                for (int i = 1; go && i <= found.foundCount; ++i) {
                    show_found(work, session, i);
                    work.ui.errors.printErrorNumber = 0;
                    PRINTRECORD(work.ui, work.printer, work.printerDevice, work.fields, work.store,
                                session.currentRecord);
                    if (work.ui.errors.printErrorNumber != 0) break;
                }
                break;
            }
            case 'V': {
                SETMENU(work.ui,
                        {" SAVE SEARCHED RECORDS ", " SAVE SEARCHED RECORDS AS DOCUMENT "});
                int save = 1;
                DOMENULINE(work.ui, save, "SD");
                // A choice other than the two items saves nothing.
                if (save == 1)
                    SAVEFOUNDDIALOG(work.ui, work.store, work.chooser, found.record.get(),
                                    found.foundCount);
                if (save == 2)
                    SAVEDOCDIALOG(work.ui, work.fields, work.store, work.chooser,
                                  found.record.get(), found.foundCount);
                break;
            }
            case 'C':
                DOCALC(work);
                // The calculation boxes draw over the form, so the current record is drawn again.
                SHOWRECORD(work, session.currentRecord);
                break;
            default:
                return;
        }
    }
}
