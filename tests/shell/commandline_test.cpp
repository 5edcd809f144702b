// The command line of the full-screen program: which word is the task file,
// which are switches and which are refused, and the program started on a
// task file named there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/shell.h"

namespace {

struct WordsCase {
    std::vector<std::string> words;
    CommandKind kind;
    const char* tail;
    const char* file;
};

std::string joined(const std::vector<std::string>& words) {
    std::string all;
    for (const std::string& word : words) all += "[" + word + "]";
    return all;
}

}  // namespace

// A word ending in .tsk in any case, or naming an existing plain file, is
// the task file, before or after the switches; the other words are the DOS
// switch tail as they always were; options with a dash are help, version,
// the script commands, or refused, as are two task files.
TEST(CommandLineWords, SortedIntoSwitchesFileAndOptions) {
    headless_reset();
    headless_put_file("/work/NOTES", "x");
    headless_make_dir("/work/sub");
    headless_set_current_dir("/work");
    const WordsCase cases[] = {
        {{}, CommandKind::RUN, "", ""},
        {{"/M"}, CommandKind::RUN, "/M", ""},
        {{"/", "m"}, CommandKind::RUN, "/ m", ""},
        {{"/r", "=", "11"}, CommandKind::RUN, "/r = 11", ""},
        {{"/X/M"}, CommandKind::RUN, "/X/M", ""},
        {{"HOME.TSK"}, CommandKind::RUN, "", "HOME.TSK"},
        {{"/R=300", "jobs.Tsk", "/M"}, CommandKind::RUN, "/R=300 /M", "jobs.Tsk"},
        {{"/home/me/Jobs.tsk", "/P2"}, CommandKind::RUN, "/P2", "/home/me/Jobs.tsk"},
        {{"NOTES"}, CommandKind::RUN, "", "NOTES"},
        {{"sub"}, CommandKind::RUN, "sub", ""},
        {{"A.TSK", "B.TSK"}, CommandKind::UNKNOWN, "", "A.TSK"},
        {{"-h"}, CommandKind::HELP, "", ""},
        {{"/M", "--help"}, CommandKind::HELP, "", ""},
        {{"--version"}, CommandKind::VERSION, "", ""},
        {{"--bogus"}, CommandKind::UNKNOWN, "", ""},
        {{"JOBS.TSK", "-x"}, CommandKind::UNKNOWN, "", "JOBS.TSK"},
        {{"--export", "csv", "X.TSK"}, CommandKind::SCRIPT, "", ""},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(joined(c.words));
        CommandLine line = READCOMMANDLINE(c.words);
        EXPECT_EQ(line.kind, c.kind);
        if (c.kind == CommandKind::UNKNOWN) {
            EXPECT_FALSE(line.error.empty());
            continue;
        }
        if (c.kind != CommandKind::RUN) continue;
        EXPECT_EQ(line.tail, c.tail);
        EXPECT_EQ(line.file, c.file);
    }
}

struct StartFileCase {
    const char* word;
    int status;
    const char* dosPath;  // or, for a refusal, a part of the message
    bool exists;
};

// The file is found as the chooser would name it, a new one in a directory
// that exists starts under its DOS name, and whatever cannot be opened or
// made is refused with one line before the screen is taken over.
TEST(CommandLineFile, FoundAsTheChooserNamesIt) {
    headless_reset();
    headless_put_file("/work/JOBS.TSK", "");
    headless_put_file("/work/My long tasks.tsk", "");
    headless_make_dir("/work/sub");
    headless_set_current_dir("/work");
    const StartFileCase cases[] = {
        {"JOBS.TSK", 0, "C:\\WORK\\JOBS.TSK", true},
        {"jobs.tsk", 0, "C:\\WORK\\JOBS.TSK", true},
        {"/work/My long tasks.tsk", 0, "C:\\WORK\\MYLONG~1.TSK", true},
        {"new.tsk", 0, "C:\\WORK\\NEW.TSK", false},
        {"sub/Plan.Tsk", 0, "C:\\WORK\\SUB\\PLAN.TSK", false},
        {"/nowhere/x.tsk", 1, "cannot open /nowhere/x.tsk: PATH NOT FOUND", false},
        {"sub", 1, "cannot open sub: PATH-FILE ACCESS ERROR", false},
        {"two words.tsk", 1, "a new task file needs a DOS name", false},
    };
    for (const StartFileCase& c : cases) {
        SCOPED_TRACE(c.word);
        StartFile file{};
        std::string err;
        EXPECT_EQ(FINDSTARTFILE(c.word, file, err), c.status);
        if (c.status == 0) {
            EXPECT_EQ(file.dosPath, c.dosPath);
            EXPECT_EQ(file.exists, c.exists);
            EXPECT_EQ(err, "");
        } else {
            EXPECT_NE(err.find(c.dosPath), std::string::npos) << err;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line";
            EXPECT_EQ(file.dosPath, "");
        }
    }
}

class CommandLineRun : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        std::string record = "FROM THE FILE" + std::string(499, ' ');
        headless_put_file("/work/JOBS.TSK", record + record);
        headless_set_current_dir("/home");
    }
};

// A file named on the command line opens in the record editor after the
// title card; leaving the editor leads to the main menu as usual.
TEST_F(CommandLineRun, ExistingFileOpensInTheEditor) {
    headless_keys(" ");
    try {
        RUNPROGRAM("", StartFile{"C:\\WORK\\JOBS.TSK", true});
        FAIL() << "the run ended";
    } catch (const HeadlessScriptEnded&) {
    }
    EXPECT_NE(headless_row_text(1).find("JOBS.TSK"), std::string::npos) << headless_row_text(1);
    EXPECT_NE(headless_row_text(1).find("    1 of    2"), std::string::npos);
    EXPECT_NE(headless_screen_text().find("FROM THE FILE"), std::string::npos);

    headless_reset();
    SetUp();
    headless_keys(" XYO");
    try {
        RUNPROGRAM("", StartFile{"C:\\WORK\\JOBS.TSK", true});
        FAIL() << "the run ended";
    } catch (const HeadlessScriptEnded&) {
    }
    // The main menu's OPEN starts the chooser in the file's directory.
    EXPECT_NE(headless_screen_text().find("C:\\WORK\\*.TSK"), std::string::npos)
        << headless_screen_text();
}

// A new name starts the editor on an empty file of that name; the first
// SAVE proposes it in that directory and writes it there.
TEST_F(CommandLineRun, NewFileIsSavedWhereItWasNamed) {
    headless_keys(" AAFIRST{Esc}XXYY{Enter}{Wait}XY");
    EXPECT_EQ(RUNPROGRAM("", StartFile{"C:\\WORK\\NEW.TSK", false}), 0);
    std::string saved = headless_file("/work/NEW.TSK");
    ASSERT_EQ(saved.size(), 512u);
    EXPECT_EQ(saved.substr(0, 5), "FIRST");
}
