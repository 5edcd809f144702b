// The printed pages and the print job: the 22-line record block for every
// printer and quality, byte for byte; the frame of the 66-line order form;
// and the job under the print trap, with what a printer error leaves behind.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "print/print.h"
#include "shell/shell.h"

namespace {

const std::string ESC(1, 27);
const std::string CRLF = "\r\n";

// The codes the print menu sets, one row per printer and quality.
struct PrinterCase {
    const char* name;
    const char* menuKeys;  // what the user types in the print menu
    std::string qualityOn;
    std::string qualityOff;
    char heavy;
    char light;
    std::string expandOn;
};

const PrinterCase PRINTERS[] = {
    {"IBM draft", "PID", "", "", '\xCD', '\xC4', std::string(1, 14)},
    {"IBM letter", "PIL", ESC + "G", ESC + "H", '\xCD', '\xC4', std::string(1, 14)},
    {"Epson draft", "PED", "", "", '=', '-', std::string(1, 14)},
    {"Epson letter", "PEL", ESC + "x1", ESC + "x0", '=', '-', std::string(1, 14)},
    {"ASCII", "PA", "", "", '=', '-', ""},
};

// The lines of a text whose every line ends in CR LF; a trailing piece
// without CR LF is a line too.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(CRLF, start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

bool screen_shows(const std::string& text) {
    return headless_screen_text().find(text) != std::string::npos;
}

}  // namespace

class Printing : public ::testing::Test {
protected:
    void SetUp() override {
        headless_reset();
        program = std::make_unique<Program>();
        STARTUP(*program, "");
        for (int i = 1; i <= 7; ++i) INSERTRECORD(program->store, i);
        put(1, "Repair the garden fence");
        put(2, "03/07/91");
        put(3, "03/14/91");
        put(4, "10:30 AM");
        put(5, "Buy posts and wire");
        put(6, "Call the neighbour first");
        put(12, "GARDEN");
        put(13, "HOUSE");
        put(14, "MATERIALS");
        put(15, "    125.50");
        put(16, "HOURS");
        put(17, "      6.00");
    }
    void put(int field, std::string_view text) {
        PUTFIELD(program->fields, program->store, field, 7, text);
    }
    // The codes the print menu gives for the keys typed in it.
    PrinterCodes chosen(const char* menuKeys) {
        PrinterCodes codes = ASCIIPRINTERCODES();
        bool go = false;
        headless_keys(menuKeys);
        PRINTMENU(program->ui, codes, "PRINT RECORD # 7", go);
        EXPECT_TRUE(go);
        return codes;
    }
    void print_record_7(const PrinterCodes& codes) {
        PRINTRECORD(program->ui, codes, "LPT1:", program->fields, program->store, 7);
    }
    std::unique_ptr<Program> program;
};

// Record 7 with the fields set in SetUp, between the given first and last
// lines and with the given rules.
static std::string expected_record_7(const std::string& first, const std::string& last, char heavy,
                                     char light) {
    const std::string H(80, heavy);
    const std::string L(80, light);
    const std::string lines[22] = {
        first,
        "",
        H,
        "Task: Repair the garden fence                                  Record #  7",
        L,
        "Date Assigned: 03/07/91       Date to be Done: 03/14/91       Time: 10:30 AM",
        L,
        "Description:   Buy posts and wire                           ",
        "               Call the neighbour first                     ",
        "                                                            ",
        "                                                            ",
        "                                                            ",
        "                                                            ",
        "                                                            ",
        L,
        "            Main Index: GARDEN         Secondary Index: HOUSE     ",
        L,
        "         MATERIALS       :     125.50     HOURS           :       6.00",
        "                         :        .                       :        .  ",
        H,
        "",
        last,
    };
    std::string text;
    for (const std::string& line : lines) text += line + CRLF;
    return text;
}

// --- The record block ---------------------------------------------------------------------

// The block is 22 CR LF lines: the quality codes first and last, heavy rules
// around it, light rules between the groups, every field at its full width.
TEST_F(Printing, RecordBlockByteForByte) {
    for (const PrinterCase& c : PRINTERS) {
        SCOPED_TRACE(c.name);
        headless_reset_printers();
        PrinterCodes codes = chosen(c.menuKeys);
        print_record_7(codes);
        std::string expected = expected_record_7(c.qualityOn, c.qualityOff, c.heavy, c.light);
        EXPECT_EQ(headless_printed("LPT1:"), expected);
        EXPECT_EQ(RECORDPRINTOUT(codes, program->fields, program->store, 7), expected);
        EXPECT_EQ(headless_print_jobs("LPT1:"), 1);
        EXPECT_EQ(program->ui.errors.printErrorNumber, 0);
    }
}

// Line 4 ends in the record number with its leading blank.
TEST_F(Printing, TaskLineEndsInTheRecordNumber) {
    std::vector<std::string> lines =
        lines_of(RECORDPRINTOUT(ASCIIPRINTERCODES(), program->fields, program->store, 7));
    ASSERT_EQ(lines.size(), 22u);
    const std::string end = "Record #  7";
    ASSERT_GE(lines[3].size(), end.size());
    EXPECT_EQ(lines[3].substr(lines[3].size() - end.size()), end);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u);
}

// An ASCII printer gets no control character at all, only CR LF line ends.
TEST_F(Printing, AsciiRecordHasNoControlCharacters) {
    print_record_7(chosen("PA"));
    std::string printed = headless_printed("LPT1:");
    ASSERT_FALSE(printed.empty());
    for (std::string line : lines_of(printed)) {
        for (char ch : line) EXPECT_TRUE(ch >= 32 && ch <= 126) << static_cast<int>(ch);
    }
    EXPECT_EQ(printed.substr(0, 4), CRLF + CRLF);
}

// Each print is a job of its own, so one record printed twice is two
// identical blocks one after the other.
TEST_F(Printing, TwoPrintsAreTwoIdenticalBlocks) {
    PrinterCodes codes = chosen("PIL");
    print_record_7(codes);
    print_record_7(codes);
    std::string block = expected_record_7(ESC + "G", ESC + "H", '\xCD', '\xC4');
    EXPECT_EQ(headless_printed("LPT1:"), block + block);
    EXPECT_EQ(headless_print_jobs("LPT1:"), 2);
}

// The device given is the one printed on; the status line is blank after.
TEST_F(Printing, PrintsOnTheDeviceGivenAndBlanksTheStatusLine) {
    PrinterCodes codes = ASCIIPRINTERCODES();
    PRINTRECORD(program->ui, codes, "LPT2:", program->fields, program->store, 7);
    EXPECT_EQ(headless_printed("LPT1:"), "");
    EXPECT_EQ(headless_printed("LPT2:"), expected_record_7("", "", '=', '-'));
    EXPECT_EQ(headless_row_text(25), std::string(80, ' '));
}

// --- The order form ------------------------------------------------------------------------

// 66 lines: the quality switch, nine empty lines, the double-width heading,
// the form text between heavy rules with light rules closing its blocks,
// nine empty lines and the switch back; nothing wider than a line.
TEST_F(Printing, OrderFormFrame) {
    for (const PrinterCase& c : PRINTERS) {
        SCOPED_TRACE(c.name);
        PrinterCodes codes = chosen(c.menuKeys);
        std::string form = ORDERFORMPRINTOUT(codes);
        ASSERT_EQ(form.substr(form.size() - 2), CRLF);
        std::vector<std::string> lines = lines_of(form);
        ASSERT_EQ(lines.size(), 66u);
        EXPECT_EQ(lines[0], c.qualityOn);
        EXPECT_EQ(lines[65], c.qualityOff);
        for (int i = 1; i <= 9; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "") << i + 1;
        for (int i = 56; i <= 64; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "") << i + 1;

        const std::string& heading = lines[10];
        ASSERT_GT(heading.size(), c.expandOn.size());
        EXPECT_EQ(heading.substr(0, c.expandOn.size()), c.expandOn);
        std::string headingText = heading.substr(c.expandOn.size());
        EXPECT_LE(headingText.size(), 40u) << "double width";
        EXPECT_NE(headingText.find_first_not_of(' '), std::string::npos);

        const std::string H(80, c.heavy);
        const std::string L(80, c.light);
        EXPECT_EQ(lines[11], H);
        EXPECT_EQ(lines[55], H);
        int lightRules = 0;
        int orderBoxes = 0;
        for (std::size_t i = 12; i < 55; ++i) {
            const std::string& line = lines[i];
            EXPECT_NE(line, H) << i + 1;
            if (line == L) {
                ++lightRules;
                continue;
            }
            for (char ch : line) EXPECT_TRUE(ch >= 32 && ch <= 126) << i + 1;
            if (line.find("[ ]") != std::string::npos) ++orderBoxes;
        }
        EXPECT_GE(lightRules, 2) << "the product blocks and the address block";
        EXPECT_GE(orderBoxes, 1);
        EXPECT_NE(lines[54], L) << "the last block is the questionnaire";
        for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
    }
}

// The form names the makers and gives no telephone number: no run of seven
// or more digits, whatever separates them.
TEST_F(Printing, OrderFormHasNoTelephoneNumber) {
    std::string form = ORDERFORMPRINTOUT(ASCIIPRINTERCODES());
    EXPECT_NE(form.find("SURE STRIDE SOFTWARE"), std::string::npos);
    EXPECT_NE(form.find("KOR-VEL"), std::string::npos);
    EXPECT_FALSE(std::regex_search(form, std::regex("[0-9]([-. ()/]*[0-9]){6}")));
    EXPECT_EQ(form.find("TEL"), std::string::npos);
    EXPECT_EQ(form.find("PHONE"), std::string::npos);
    EXPECT_EQ(form.find("Phone"), std::string::npos);
}

// PRINTORDERFORM sends exactly the form, as one job.
TEST_F(Printing, PrintOrderFormSendsTheForm) {
    PrinterCodes codes = chosen("PEL");
    PRINTORDERFORM(program->ui, codes, "LPT1:");
    EXPECT_EQ(headless_printed("LPT1:"), ORDERFORMPRINTOUT(codes));
    EXPECT_EQ(headless_print_jobs("LPT1:"), 1);
    EXPECT_EQ(program->ui.errors.printErrorNumber, 0);
    EXPECT_EQ(headless_row_text(25), std::string(80, ' '));
}

// --- Printer errors -------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    PrinterOp op;
    int error;
    int skip;
    int linesSent;  // lines of the record block printed before the failure
    const char* message;
};

const FailureCase FAILURES[] = {
    {"open", PrinterOp::OPEN, ERR_DEVICE_TIMEOUT, 0, 0, "DEVICE TIMEOUT"},
    {"first line", PrinterOp::WRITE, ERR_DEVICE_FAULT, 0, 0, "DEVICE FAULT"},
    {"fourth line", PrinterOp::WRITE, ERR_DEVICE_IO, 3, 3, "DEVICE I/O ERROR"},
    {"last line", PrinterOp::WRITE, ERR_DEVICE_IO, 21, 21, "DEVICE I/O ERROR"},
    {"no number of its own", PrinterOp::WRITE, 27, 5, 5,
     "PROGRAM HAS INTERNAL ERROR/SUGGEST RESTARTING PROGRAM"},
    {"close", PrinterOp::CLOSE, ERR_DEVICE_UNAVAILABLE, 0, 22, "DEVICE UNAVAILABLE"},
};

// A failure stops the job at once and shows one box with the trap's
// message; what was sent stays printed, the number stays set, the print trap
// stays on, and the status line is blank.
TEST_F(Printing, PrinterErrorIsReportedOnce) {
    PrinterCodes codes = ASCIIPRINTERCODES();
    std::vector<std::string> block = lines_of(expected_record_7("", "", '=', '-'));
    for (const FailureCase& c : FAILURES) {
        SCOPED_TRACE(c.name);
        headless_reset_printers();
        headless_fail_printer(c.op, c.error, c.skip);
        headless_keys("{Esc}");
        print_record_7(codes);
        EXPECT_EQ(headless_keys_left(), 0);
        std::string sent;
        for (int i = 0; i < c.linesSent; ++i) sent += block[static_cast<std::size_t>(i)] + CRLF;
        EXPECT_EQ(headless_printed("LPT1:"), sent);
        EXPECT_EQ(program->ui.errors.printErrorNumber, c.error);
        EXPECT_EQ(program->ui.errors.errorMessage, c.message);
        EXPECT_EQ(program->ui.errors.trap, Trap::PRINT);
        EXPECT_EQ(program->ui.stack.depth, 0);
        EXPECT_EQ(headless_row_text(25), std::string(80, ' '));
    }
}

// The box reads "WARNING! PRINTER ERROR.", the message and "PRESS <ESC>",
// and waits for Esc alone.
TEST_F(Printing, PrinterErrorBoxText) {
    headless_fail_printer(PrinterOp::WRITE, ERR_DEVICE_IO, 2);
    headless_keys("{Enter}x");
    EXPECT_THROW(print_record_7(ASCIIPRINTERCODES()), HeadlessScriptEnded);
    EXPECT_TRUE(screen_shows("WARNING! PRINTER ERROR."));
    EXPECT_TRUE(screen_shows("DEVICE I/O ERROR"));
    EXPECT_TRUE(screen_shows("PRESS <ESC>"));
    EXPECT_EQ(headless_row_text(25), std::string(80, ' '));
}

// The next job starts with the number cleared, and a failed job's device
// is free for it.
TEST_F(Printing, NextJobStartsClear) {
    headless_fail_printer(PrinterOp::CLOSE, ERR_DEVICE_FAULT);
    headless_keys("{Esc}");
    PrinterCodes codes = ASCIIPRINTERCODES();
    print_record_7(codes);
    ASSERT_EQ(program->ui.errors.printErrorNumber, ERR_DEVICE_FAULT);
    for (int i = 0; i < 3; ++i) print_record_7(codes);
    EXPECT_EQ(program->ui.errors.printErrorNumber, 0);
    EXPECT_EQ(headless_print_jobs("LPT1:"), 4);
    std::string block = expected_record_7("", "", '=', '-');
    EXPECT_EQ(headless_printed("LPT1:"), block + block + block + block);
}

// An order form that fails is reported the same way.
TEST_F(Printing, OrderFormPrinterError) {
    headless_fail_printer(PrinterOp::WRITE, ERR_DEVICE_TIMEOUT, 10);
    headless_keys("{Esc}");
    PrinterCodes codes = ASCIIPRINTERCODES();
    PRINTORDERFORM(program->ui, codes, "LPT1:");
    std::vector<std::string> form = lines_of(ORDERFORMPRINTOUT(codes));
    std::string sent;
    for (int i = 0; i < 10; ++i) sent += form[static_cast<std::size_t>(i)] + CRLF;
    EXPECT_EQ(headless_printed("LPT1:"), sent);
    EXPECT_EQ(program->ui.errors.printErrorNumber, ERR_DEVICE_TIMEOUT);
    EXPECT_EQ(program->ui.errors.errorMessage, "DEVICE TIMEOUT");
    EXPECT_EQ(headless_keys_left(), 0);
}
