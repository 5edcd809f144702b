// The script commands of the command line on the headless platform's files:
// what they write, their one-line failures and exit statuses, and an
// existing task file left alone whenever an import is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/shell.h"

namespace {

class Scripts : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        headless_make_dir("/home/ann");
        headless_set_current_dir("/home/ann");
        out.clear();
        err.clear();
    }
    int run(std::vector<std::string> args) { return RUNSCRIPT(args, out, err); }
    static std::string header() {
        std::string line;
        for (int f = 0; f < 21; ++f) line += (f > 0 ? "," : "") + std::string(FIELD_NAMES[f]);
        return line + "\r\n";
    }
    static std::string record(const std::string& task) {
        std::string bytes;
        for (int f = 0; f < 21; ++f) bytes += BLANKPICTURE(FIELD_DEFINITIONS[f].picture);
        bytes.replace(0, task.size(), task);
        return bytes;
    }
    // The message lines written to standard error.
    int error_lines() const { return static_cast<int>(std::count(err.begin(), err.end(), '\n')); }

    std::string out;
    std::string err;
};

}  // namespace

// Export reads the file by its host path, relative or absolute, and writes
// the whole text, empty dates and values as empty cells and null; nothing
// goes to standard error.
TEST_F(Scripts, ExportWritesTheRecords) {
    headless_put_file("/home/ann/My Jobs.tsk", record("Paint") + record("Mow"));
    EXPECT_EQ(run({"--export", "csv", "My Jobs.tsk"}), 0);
    EXPECT_EQ(out.substr(0, 5), "Task,");
    EXPECT_NE(out.find("\r\nPaint,"), std::string::npos);
    EXPECT_NE(out.find("\r\nMow" + std::string(20, ',') + "\r\n"), std::string::npos);
    EXPECT_EQ(err, "");
    out.clear();
    EXPECT_EQ(run({"--export", "json", "/home/ann/My Jobs.tsk"}), 0);
    EXPECT_EQ(out.substr(0, 11), "[\n{\"Task\":\"");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 4);
    EXPECT_NE(out.find("{\"Task\":\"Mow\",\"Date Assigned\":null,\"Date to be Done\":null,"),
              std::string::npos);
    EXPECT_NE(out.find("\"User Value 4\":null}\n]\n"), std::string::npos);
}

// A file that cannot be read or is no task file gives one line and status 1;
// a command line the commands do not know gives the usage and status 2.
TEST_F(Scripts, FailuresAndUsage) {
    headless_put_file("/home/ann/short.tsk", std::string(1000, ' '));
    headless_make_dir("/home/ann/dir.tsk");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--export", "csv", "none.tsk"}, 1, "korvel: cannot read none.tsk: FILE NOT FOUND\n"},
        {{"--export", "csv", "/nowhere/a.tsk"},
         1,
         "korvel: cannot read /nowhere/a.tsk: PATH NOT FOUND\n"},
        {{"--export", "json", "dir.tsk"},
         1,
         "korvel: cannot read dir.tsk: PATH-FILE ACCESS ERROR\n"},
        {{"--export", "csv", "short.tsk"},
         1,
         "korvel: short.tsk is not a task file: its 1000 bytes are not whole records of 512\n"},
        {{"--import", "csv", "none.csv", "out.tsk"},
         1,
         "korvel: cannot read none.csv: FILE NOT FOUND\n"},
        {{"--export", "xml", "short.tsk"}, 2, ""},
        {{"--export", "csv"}, 2, ""},
        {{"--import", "json", "a", "b"}, 2, ""},
        {{"--import", "csv", "a"}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        out.clear();
        err.clear();
        EXPECT_EQ(run(c.args), c.status);
        EXPECT_EQ(out, "");
        if (c.status == 1) {
            EXPECT_EQ(err, c.message);
        } else {
            EXPECT_EQ(err.substr(0, 7), "usage: ");
        }
    }
}

// Import writes the task file, replacing an old one, and says how many
// characters became "?".
TEST_F(Scripts, ImportWritesTheTaskFile) {
    std::string row = std::string(20, ',') + "\r\n";
    headless_put_file("/home/ann/in.csv", header() + "Paint" + row + "Pay 5 €" + row);
    headless_put_file("/home/ann/out.tsk", "OLD");
    EXPECT_EQ(run({"--import", "csv", "in.csv", "out.tsk"}), 0);
    EXPECT_EQ(headless_file("/home/ann/out.tsk"), record("Paint") + record("Pay 5 ?"));
    EXPECT_EQ(err, "korvel: 1 character that code page 437 lacks imported as \"?\"\n");
    EXPECT_EQ(out, "");
}

// An import of more records than the program's default room of 225 says on
// standard error how to open the file whole, naming the file as given; the
// import itself succeeds. At 225 records nothing is said.
TEST_F(Scripts, BigImportSaysHowToOpenItWhole) {
    std::string row = std::string(20, ',') + "\r\n";
    std::string csv = header();
    for (int r = 0; r < 225; ++r) csv += "Task " + std::to_string(r) + row;
    headless_put_file("/home/ann/225.csv", csv);
    headless_put_file("/home/ann/226.csv", csv + "One more" + row);
    for (int r = 225; r < 300; ++r) csv += "Task " + std::to_string(r) + row;
    headless_put_file("/home/ann/300.csv", csv);
    headless_make_dir("/home/ann/out");

    EXPECT_EQ(run({"--import", "csv", "225.csv", "JOBS.TSK"}), 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(headless_file("/home/ann/JOBS.TSK").size(), 225u * 512);
    EXPECT_EQ(run({"--import", "csv", "226.csv", "out/jobs.tsk"}), 0);
    EXPECT_EQ(err,
              "korvel: out/jobs.tsk holds 226 records; start korvel with /R=226 to edit them "
              "all.\n");
    err.clear();
    EXPECT_EQ(run({"--import", "csv", "300.csv", "JOBS.TSK"}), 0);
    EXPECT_EQ(err,
              "korvel: JOBS.TSK holds 300 records; start korvel with /R=300 to edit them all.\n");
    EXPECT_EQ(headless_file("/home/ann/JOBS.TSK").size(), 300u * 512);
    EXPECT_EQ(out, "");
}

// A refused CSV, a read-only task file, a directory in its place or a failed
// write leave the old task file exactly as it was.
TEST_F(Scripts, RefusedImportLeavesTheOldFile) {
    std::string row = std::string(20, ',') + "\r\n";
    headless_put_file("/home/ann/good.csv", header() + "Paint" + row);
    headless_put_file("/home/ann/bad.csv",
                      header() + "Paint" + row + "x,13/45/91" + std::string(19, ',') + "\r\n");
    headless_put_file("/home/ann/out.tsk", "OLD");
    EXPECT_EQ(run({"--import", "csv", "bad.csv", "out.tsk"}), 1);
    EXPECT_EQ(err,
              "korvel: bad.csv line 3, column 2 (Date Assigned): \"13/45/91\" is not a date the "
              "field editor takes (MM/DD/YY or MM/DD/YYYY); nothing written\n");
    EXPECT_EQ(headless_file("/home/ann/out.tsk"), "OLD");

    headless_set_read_only("/home/ann/out.tsk", true);
    err.clear();
    EXPECT_EQ(run({"--import", "csv", "good.csv", "out.tsk"}), 1);
    EXPECT_EQ(err, "korvel: cannot write out.tsk: PERMISSION DENIED\n");
    EXPECT_EQ(headless_file("/home/ann/out.tsk"), "OLD");
    headless_set_read_only("/home/ann/out.tsk", false);

    headless_fail_file(FileOp::WRITE, ERR_DISK_FULL);
    err.clear();
    EXPECT_EQ(run({"--import", "csv", "good.csv", "out.tsk"}), 1);
    EXPECT_EQ(err, "korvel: cannot write out.tsk: DISK IS FULL\n");
    EXPECT_EQ(headless_file("/home/ann/out.tsk"), "OLD");

    headless_make_dir("/home/ann/taken.tsk");
    err.clear();
    EXPECT_EQ(run({"--import", "csv", "good.csv", "taken.tsk"}), 1);
    EXPECT_EQ(err, "korvel: cannot write taken.tsk: PATH-FILE ACCESS ERROR\n");
    EXPECT_EQ(error_lines(), 1);
}

// A CSV saved in an older 8-bit code page (Latin-1 "CAFÉ" has byte 0xC9) is
// refused at the first such character, with its line and column: guessing
// the code page would store wrong letters without a word. Nothing is written.
TEST_F(Scripts, ImportRefusesTextThatIsNotUtf8) {
    std::string row = std::string(20, ',') + "\r\n";
    headless_put_file("/home/ann/IN.CSV", header() + "Paint" + row + "CAF\xC9" + row);
    headless_put_file("/home/ann/out.tsk", "OLD");
    EXPECT_EQ(run({"--import", "csv", "IN.CSV", "out.tsk"}), 1);
    EXPECT_EQ(err,
              "korvel: IN.CSV line 3, column 1 (Task): character 4 is not UTF-8 text (save the "
              "CSV as UTF-8); nothing written\n");
    EXPECT_EQ(headless_file("/home/ann/out.tsk"), "OLD");
    EXPECT_EQ(run({"--import", "csv", "IN.CSV", "new.tsk"}), 1);
    EXPECT_FALSE(headless_has_file("/home/ann/new.tsk"));
}
