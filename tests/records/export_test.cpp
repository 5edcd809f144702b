// Export of searched records: the document block line by line, the order of
// the blocks, the searched-record file read back as a task file, empty
// results, failures that leave the old file alone, and the two dialogues.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/shell.h"

namespace {

const std::string EQUALS(80, '=');
const std::string DASHES(80, '-');
const std::string NO_VALUE = "       .  ";  // a value never entered

// Lines joined with CR LF after each, as a document holds them.
std::string crlf_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// What a document says of record 2 as ExportTest::fill_two leaves it.
const std::string BLOCK_2 = crlf_lines({
    "",
    "",
    EQUALS,
    "Task: WRITE THE QUARTERLY REPORT                            Record #  2",
    DASHES,
    "Date Assigned: 03/01/91     Date to be Done:   /  /       Time:         ",
    DASHES,
    "Description:   Figures from the ledger                      ",
    "                                                            ",
    "                                                            ",
    "                                                            ",
    "                                                            ",
    "                                                            ",
    "                                                            ",
    DASHES,
    "          Main Index: OFFICE              Secondary Index:           ",
    DASHES,
    "     PAGES                 12.00                                  .  ",
    "                             .                                    .  ",
    EQUALS,
    "",
    "",
});

// And of record 7, whose task fills all 49 characters.
const std::string BLOCK_7 = crlf_lines({
    "",
    "",
    EQUALS,
    "Task: CALL THE PLUMBER ABOUT THE KITCHEN SINK AND DRAIN     Record #  7",
    DASHES,
    "Date Assigned: 03/07/91     Date to be Done: 03/14/91     Time: 10:30AM ",
    DASHES,
    "Description:   Drips day and night                          ",
    "                                                            ",
    "                                                            ",
    "                                                            ",
    "                                                            ",
    "                                                            ",
    "               Last line of the description                 ",
    DASHES,
    "          Main Index: HOME                Secondary Index: REPAIR    ",
    DASHES,
    "     COST                 120.50          HOURS                  2.00",
    "     PARTS                 35.00          TRAVEL                 8.25",
    EQUALS,
    "",
    "",
});

// The lines of a document, without their CR LF; fails on a bare CR or LF.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF at " << start;
        if (end == std::string::npos) break;
        std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

enum class Export { FOUND, DOCUMENT };

const char* export_name(Export which) {
    return which == Export::FOUND ? "searched records" : "document";
}

}  // namespace

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        program = std::make_unique<Program>();
        STARTUP(*program, "");
    }
    void put(int field, int record, std::string_view text) {
        PUTFIELD(program->fields, program->store, field, record, text);
    }
    // n records whose tasks are "T1".."Tn", everything else the template.
    void fill(int n) {
        for (int i = 1; i <= n; ++i) {
            INSERTRECORD(program->store, i);
            put(1, i, "T" + std::to_string(i));
        }
    }
    // Nine records; records 2 and 7 hold the texts of BLOCK_2 and BLOCK_7.
    void fill_two() {
        fill(9);
        put(1, 2, "WRITE THE QUARTERLY REPORT");
        put(2, 2, "03/01/91");
        put(5, 2, "Figures from the ledger");
        put(12, 2, "OFFICE");
        put(13, 2, "");
        put(14, 2, "PAGES");
        put(15, 2, "     12.00");

        put(1, 7, "CALL THE PLUMBER ABOUT THE KITCHEN SINK AND DRAIN");
        put(2, 7, "03/07/91");
        put(3, 7, "03/14/91");
        put(4, 7, "10:30AM");
        put(5, 7, "Drips day and night");
        put(11, 7, "Last line of the description");
        put(12, 7, "HOME");
        put(13, 7, "REPAIR");
        const char* labels[] = {"COST", "HOURS", "PARTS", "TRAVEL"};
        const char* values[] = {"    120.50", "      2.00", "     35.00", "      8.25"};
        for (int i = 0; i < 4; ++i) {
            put(14 + 2 * i, 7, labels[i]);
            put(15 + 2 * i, 7, values[i]);
        }
    }
    std::string task(int slot) {
        std::string text = GETFIELD(program->fields, program->store, 1, slot);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    // Runs an operation that may show a box: true when it returned, false
    // when it waited for a key at the end of the script.
    template <typename Operation>
    bool run(std::string_view script, Operation operation) {
        headless_keys(script);
        try {
            operation();
            return true;
        } catch (const HeadlessScriptEnded&) {
            return false;
        }
    }
    bool written = false;
    bool export_to(Export which, std::string_view path, const std::vector<std::int16_t>& found,
                   std::string_view script = "") {
        written = false;
        return run(script, [&] {
            if (which == Export::FOUND) {
                written = SAVEFOUND(program->ui, program->store, found.data(),
                                    static_cast<int>(found.size()), path);
            } else {
                written = SAVEDOCUMENT(program->ui, program->fields, program->store, found.data(),
                                       static_cast<int>(found.size()), path);
            }
        });
    }
    std::unique_ptr<Program> program;
};

// A document block is 22 CR LF lines: rules, the task with its record
// number, and every field at full width between its label and separator.
TEST_F(ExportTest, DocumentBlocksByteForByte) {
    fill_two();
    EXPECT_EQ(DOCUMENTBLOCK(program->fields, program->store, 2), BLOCK_2);
    EXPECT_EQ(DOCUMENTBLOCK(program->fields, program->store, 7), BLOCK_7);
    EXPECT_EQ(split_lines(BLOCK_7).size(), 22u);

    EXPECT_TRUE(export_to(Export::DOCUMENT, "C:\\TWO.DOC", {2, 7}));
    EXPECT_TRUE(written);
    EXPECT_EQ(headless_file("C:\\TWO.DOC"), BLOCK_2 + BLOCK_7);
}

// A document of n found records is n blocks of 22 lines in the order of the
// found list, and nothing else.
TEST_F(ExportTest, DocumentHasOneBlockPerFoundRecord) {
    fill(12);
    const std::vector<std::int16_t> found = {3, 5, 9, 12};
    EXPECT_TRUE(export_to(Export::DOCUMENT, "C:\\FOUR.DOC", found));
    std::vector<std::string> lines = split_lines(headless_file("C:\\FOUR.DOC"));
    ASSERT_EQ(lines.size(), 22u * found.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
        SCOPED_TRACE(found[k]);
        const std::string* block = &lines[22 * k];
        std::string name = "T" + std::to_string(found[k]);
        std::string expected = "Task: " + name + std::string(49 - name.size(), ' ') +
                               "     Record #  " + std::to_string(found[k]);
        EXPECT_EQ(block[0], "");
        EXPECT_EQ(block[1], "");
        EXPECT_EQ(block[2], EQUALS);
        EXPECT_EQ(block[3], expected);
        EXPECT_EQ(block[19], EQUALS);
        EXPECT_EQ(block[20], "");
        EXPECT_EQ(block[21], "");
    }
}

// The searched-record file holds exactly the found records, 512 bytes each,
// and opens as a task file with them as records 1..n.
TEST_F(ExportTest, SearchedRecordsLoadBackAsATaskFile) {
    fill(6);
    put(21, 4, "      9.99");
    const std::vector<std::int16_t> found = {2, 4, 5};
    std::string expected;
    for (std::int16_t r : found) {
        const TaskRecord* record = SLOTRECORD(program->store, r);
        expected.append(reinterpret_cast<const char*>(record->bytes), RECORD_LENGTH);
    }
    EXPECT_TRUE(export_to(Export::FOUND, "C:\\PART.TSK", found));
    EXPECT_TRUE(written);
    EXPECT_EQ(headless_file("C:\\PART.TSK"), expected);

    NEWFILE(program->store);
    EXPECT_TRUE(run("", [&] { LOADTASKFILE(program->ui, program->store, "C:\\PART.TSK"); }));
    EXPECT_EQ(program->store.recordCount, 3);
    EXPECT_EQ(task(1), "T2");
    EXPECT_EQ(task(2), "T4");
    EXPECT_EQ(task(3), "T5");
    EXPECT_EQ(GETFIELD(program->fields, program->store, 21, 2), "      9.99");
}

// An empty result gives an empty file, replacing one of that name.
TEST_F(ExportTest, EmptyResultGivesAnEmptyFile) {
    for (Export which : {Export::FOUND, Export::DOCUMENT}) {
        SCOPED_TRACE(export_name(which));
        SetUp();
        fill(3);
        headless_put_file("C:\\OLD.OUT", "old contents");
        EXPECT_TRUE(export_to(which, "C:\\OLD.OUT", {}));
        EXPECT_TRUE(written);
        EXPECT_TRUE(headless_has_file("C:\\OLD.OUT"));
        EXPECT_EQ(headless_file("C:\\OLD.OUT"), "");
        EXPECT_EQ(headless_dir_names("/"), "OLD.OUT");
    }
}

// Exporting changes neither the records nor the name of the open file.
TEST_F(ExportTest, ExportsLeaveRecordsAndFileName) {
    fill_two();
    program->store.currentFileName = "JOBS";
    std::string before;
    for (int r = 1; r <= 9; ++r)
        before.append(reinterpret_cast<const char*>(SLOTRECORD(program->store, r)->bytes),
                      RECORD_LENGTH);
    EXPECT_TRUE(export_to(Export::FOUND, "C:\\A.TSK", {2, 7}));
    EXPECT_TRUE(export_to(Export::DOCUMENT, "C:\\B.DOC", {2, 7}));
    EXPECT_EQ(program->store.currentFileName, "JOBS");
    EXPECT_EQ(program->store.recordCount, 9);
    std::string after;
    for (int r = 1; r <= 9; ++r)
        after.append(reinterpret_cast<const char*>(SLOTRECORD(program->store, r)->bytes),
                     RECORD_LENGTH);
    EXPECT_EQ(after, before);
}

struct ExportFailure {
    FileOp op;
    int error;
    int skip;
    const char* message;
    const char* what;
};

// Whatever step of an export fails, the old file stays byte for byte, no
// temporary file remains, and the box says the old file is unchanged.
TEST_F(ExportTest, FailedExportLeavesTheOldFile) {
    const ExportFailure cases[] = {
        {FileOp::OPEN, 61, 0, "DISK IS FULL", "creating the new file"},
        {FileOp::WRITE, 61, 0, "DISK IS FULL", "the first write"},
        {FileOp::WRITE, 57, 1, "DEVICE I/O ERROR", "a later write"},
        {FileOp::SYNC, 57, 0, "DEVICE I/O ERROR", "the flush"},
        {FileOp::RENAME, 70, 0, "PERMISSION DENIED", "the rename"},
    };
    const std::string old = "the old file\r\n";
    for (Export which : {Export::FOUND, Export::DOCUMENT}) {
        for (const ExportFailure& c : cases) {
            SCOPED_TRACE(std::string(export_name(which)) + ": " + c.what);
            SetUp();
            fill(5);
            headless_put_file("C:\\KEEP.OUT", old);
            headless_fail_file(c.op, c.error, c.skip);
            EXPECT_FALSE(export_to(which, "C:\\KEEP.OUT", {1, 3, 5}));
            std::string screen = headless_screen_text();
            EXPECT_NE(screen.find("WARNING! DISK ERROR."), std::string::npos) << screen;
            EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
            EXPECT_NE(screen.find("FILE NOT SAVED - THE OLD FILE IS UNCHANGED."),
                      std::string::npos);
            EXPECT_EQ(screen.find("PROBABLY CORRUPT"), std::string::npos);
            EXPECT_EQ(headless_file("C:\\KEEP.OUT"), old);
            EXPECT_EQ(headless_dir_names("/"), "KEEP.OUT");
            EXPECT_EQ(headless_open_files(), 0);
            EXPECT_EQ(program->ui.errors.fileErrorNumber, c.error);
        }
    }
}

// A read-only file is refused and kept; the export reports that it failed.
TEST_F(ExportTest, ReadOnlyTargetIsRefused) {
    const std::string old = "read only\r\n";
    for (Export which : {Export::FOUND, Export::DOCUMENT}) {
        SCOPED_TRACE(export_name(which));
        SetUp();
        fill(2);
        headless_put_file("C:\\LOCKED.OUT", old);
        headless_set_read_only("C:\\LOCKED.OUT", true);
        EXPECT_TRUE(export_to(which, "C:\\LOCKED.OUT", {1, 2}, "{Esc}"));
        EXPECT_FALSE(written);
        EXPECT_EQ(program->ui.errors.fileErrorNumber, ERR_PERMISSION_DENIED);
        EXPECT_EQ(headless_file("C:\\LOCKED.OUT"), old);
        EXPECT_EQ(headless_dir_names("/"), "LOCKED.OUT");
    }
}

// Esc in either name prompt writes nothing.
TEST_F(ExportTest, CancelledDialoguesWriteNothing) {
    fill_two();
    program->store.currentFileName = "JOBS";
    const std::int16_t found[] = {2, 7};
    EXPECT_TRUE(run("{Esc}", [&] {
        SAVEFOUNDDIALOG(program->ui, program->store, program->chooser, found, 2);
    }));
    EXPECT_TRUE(run("{Esc}", [&] {
        SAVEDOCDIALOG(program->ui, program->fields, program->store, program->chooser, found, 2);
    }));
    EXPECT_EQ(headless_dir_names("/"), "");
    EXPECT_EQ(headless_keys_left(), 0);
    EXPECT_EQ(program->store.currentFileName, "JOBS");
}

// The document is proposed under the open file's name with .DOC; the
// searched records under a name the user types, with .TSK.
TEST_F(ExportTest, DialoguesWriteTheChosenFile) {
    fill_two();
    program->store.currentFileName = "JOBS";
    const std::int16_t found[] = {2, 7};
    EXPECT_TRUE(run("{Enter}", [&] {
        SAVEDOCDIALOG(program->ui, program->fields, program->store, program->chooser, found, 2);
    }));
    EXPECT_EQ(headless_file("C:\\JOBS.DOC"), BLOCK_2 + BLOCK_7);

    EXPECT_TRUE(run("OUT{Enter}", [&] {
        SAVEFOUNDDIALOG(program->ui, program->store, program->chooser, found, 2);
    }));
    std::string part = headless_file("C:\\OUT.TSK");
    ASSERT_EQ(part.size(), 2u * RECORD_LENGTH);
    EXPECT_EQ(part.substr(0, 26), "WRITE THE QUARTERLY REPORT");
    EXPECT_EQ(part.substr(RECORD_LENGTH, 16), "CALL THE PLUMBER");
    EXPECT_EQ(headless_dir_names("/"), "JOBS.DOC|OUT.TSK");
    EXPECT_EQ(program->store.currentFileName, "JOBS");
}
