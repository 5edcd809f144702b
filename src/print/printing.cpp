// The printed pages: the 22-line block of one record and the 66-line program
// descriptions and order form, each built as lines of text, and the one job
// frame that sends such lines to a printer device under the print trap.
//
// Divided into: the record block, the order form, the print job.
#include <string>
#include <string_view>

#include "print/print.h"

namespace {

constexpr int RULE_WIDTH = 80;  // characters of a printed line
const std::string CRLF = "\r\n";

constexpr int RECORD_LINES = 22;
constexpr int ORDER_FORM_LINES = 66;
constexpr int ORDER_FORM_TEXT_LINES = 43;
constexpr int ORDER_FORM_MARGIN = 9;  // empty lines above and below the form

// Marks a line of the form text that is a light rule of the chosen printer.
constexpr const char* LIGHT_RULE = nullptr;

// The heading, printed double width: at most 40 characters fit a line.
constexpr const char* ORDER_FORM_HEADING = "   SURE STRIDE SOFTWARE ORDER FORM";

// The form text between the heavy rules: the programs with their order
// boxes, where to send the form, the sender, and a few questions.
constexpr const char* ORDER_FORM_TEXT[ORDER_FORM_TEXT_LINES] = {
    "  SURE STRIDE SOFTWARE offers these programs for the PC. Mark a box [X] for",
    "  each program you would like to receive, then mail this form to us.",
    "",
    "  [ ] KOR-VEL TASK FILER, the latest version                 FREE OF CHARGE",
    "      Keeps a file of tasks, one form per task: dates, time, seven lines of",
    "      description, two index words and four labelled values. Finds tasks by",
    "      words and dates, totals the values, prints and saves what it found.",
    LIGHT_RULE,
    "  [ ] KOR-VEL DAY PLANNER                                    FREE OF CHARGE",
    "      A calendar of appointments by day, week and month, with reminders at",
    "      start-up and a printed week plan that fits in a pocket diary.",
    LIGHT_RULE,
    "  [ ] SURE STRIDE ADDRESS KEEPER                             FREE OF CHARGE",
    "      Names, addresses and notes on cards that you can search, sort and",
    "      print as mailing labels or as a pocket address list.",
    LIGHT_RULE,
    "  Send this form to:",
    "             THE KOR-VEL TEAM",
    "             SURE STRIDE SOFTWARE",
    "             17 Quill Lane",
    "             Ledger Hollow, Tasklandia",
    LIGHT_RULE,
    "  Your name:    ____________________________________________________________",
    "  Company:      ____________________________________________________________",
    "  Street:       ____________________________________________________________",
    "  Town:         ____________________________________________________________",
    "  Country:      ____________________________________________________________",
    "",
    "  A FEW QUESTIONS (your answers help us make better programs):",
    "  1. Where did you get this program?",
    "     [ ] a friend    [ ] a user group    [ ] a bulletin board    [ ] other",
    "  2. What do you use it for?",
    "     [ ] work        [ ] home            [ ] school              [ ] other",
    "  3. Which printer do you use?",
    "     [ ] IBM         [ ] Epson           [ ] another one",
    "  4. Which feature would you like us to add?",
    "     ________________________________________________________________________",
    "  5. Would you recommend the KOR-VEL Task Filer to a friend?   [ ] yes  [ ] no",
    "",
    "  Comments: ________________________________________________________________",
    "  __________________________________________________________________________",
    "",
    "                 Thank you for using SURE STRIDE SOFTWARE!",
};

}  // namespace

static std::string joined(const std::string* lines, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += lines[i] + CRLF;
    return text;
}

// --- The record block -------------------------------------------------------------------

// The 22 lines of one record, without line ends; every field at its full
// width, so the columns stand the same on every record.
static void record_lines(const PrinterCodes& codes, const FieldTable& fields,
                         const RecordStore& store, int record, std::string (&lines)[RECORD_LINES]) {
    auto field = [&](int f) { return GETFIELD(fields, store, f, record); };
    const std::string heavy(RULE_WIDTH, codes.heavyRule);
    const std::string light(RULE_WIDTH, codes.lightRule);
    const std::string indent(15, ' ');  // the description lines under the first
    const std::string valueIndent(9, ' ');

    lines[0] = codes.qualityOn;
    lines[1] = "";
    lines[2] = heavy;
    lines[3] = "Task: " + field(1) + "        Record # " + NUMTEXT(record);
    lines[4] = light;
    lines[5] = "Date Assigned: " + field(2) + "       Date to be Done: " + field(3) +
               "       Time: " + field(4);
    lines[6] = light;
    lines[7] = "Description:   " + field(5);
    for (int f = 6; f <= 11; ++f) lines[f + 2] = indent + field(f);
    lines[14] = light;
    lines[15] = "            Main Index: " + field(12) + "     Secondary Index: " + field(13);
    lines[16] = light;
    lines[17] = valueIndent + field(14) + ": " + field(15) + "     " + field(16) + ": " + field(17);
    lines[18] = valueIndent + field(18) + ": " + field(19) + "     " + field(20) + ": " + field(21);
    lines[19] = heavy;
    lines[20] = "";
    lines[21] = codes.qualityOff;
}

std::string RECORDPRINTOUT(const PrinterCodes& codes, const FieldTable& fields,
                           const RecordStore& store, int record) {
    std::string lines[RECORD_LINES];
    record_lines(codes, fields, store, record, lines);
    return joined(lines, RECORD_LINES);
}

// --- The order form ---------------------------------------------------------------------

// The 66 lines of the form, without line ends: the quality switch, a top
// margin, the double-width heading, the form text between heavy rules, a
// bottom margin and the switch back.
static void order_form_lines(const PrinterCodes& codes, std::string (&lines)[ORDER_FORM_LINES]) {
    const std::string heavy(RULE_WIDTH, codes.heavyRule);
    const std::string light(RULE_WIDTH, codes.lightRule);
    int n = 0;
    lines[n++] = codes.qualityOn;
    for (int i = 0; i < ORDER_FORM_MARGIN; ++i) lines[n++] = "";
    lines[n++] = codes.expandOn + ORDER_FORM_HEADING;
    lines[n++] = heavy;
    for (const char* text : ORDER_FORM_TEXT) lines[n++] = text == LIGHT_RULE ? light : text;
    lines[n++] = heavy;
    for (int i = 0; i < ORDER_FORM_MARGIN; ++i) lines[n++] = "";
    lines[n++] = codes.qualityOff;
}

std::string ORDERFORMPRINTOUT(const PrinterCodes& codes) {
    std::string lines[ORDER_FORM_LINES];
    order_form_lines(codes, lines);
    return joined(lines, ORDER_FORM_LINES);
}

// --- The print job ----------------------------------------------------------------------

// Sends the lines, each with CR LF, to the device as one job under the print
// trap, with the progress text on the status line. printErrorNumber is
// cleared first and tested after the open, after every line and after the
// close; the first failure stops the writing, the device is closed (again,
// when the close itself failed), and a box shows the trap's message until
// Esc. What was sent before a failure stays sent. The print trap is left on,
// and printErrorNumber keeps the error for the caller.
static void print_job(Ui& ui, std::string_view device, std::string_view progress,
                      const std::string* lines, int count) {
    SHOWSTATUS(progress);
    TRAPON(ui.errors, Trap::PRINT);
    int handle = -1;
    TRAPERROR(ui.errors, plat_open_printer(device, handle));
    for (int i = 0; i < count && ui.errors.printErrorNumber == 0; ++i) {
        std::string line = lines[i] + CRLF;
        TRAPERROR(ui.errors, plat_write_printer(handle, line.data(), line.size()));
    }
    if (ui.errors.printErrorNumber == 0) {
        TRAPERROR(ui.errors, plat_close_printer(handle));
        if (ui.errors.printErrorNumber == 0) {
            SHOWSTATUS("");
            return;
        }
    }
    // Closing a device that never opened does nothing; the error reported
    // is the first one, whatever this close answers.
    plat_close_printer(handle);
    SHOWSTATUS("");
    std::string answer;
    MSGBOX(ui, "WARNING! PRINTER ERROR.|" + ui.errors.errorMessage + "|PRESS <ESC>|",
           std::string(1, 27), answer);
}

void PRINTRECORD(Ui& ui, const PrinterCodes& codes, std::string_view device,
                 const FieldTable& fields, const RecordStore& store, int record) {
    std::string lines[RECORD_LINES];
    record_lines(codes, fields, store, record, lines);
    print_job(ui, device, " PRINTING RECORD # " + NUMTEXT(record) + " ...", lines, RECORD_LINES);
}

void PRINTORDERFORM(Ui& ui, const PrinterCodes& codes, std::string_view device) {
    std::string lines[ORDER_FORM_LINES];
    order_form_lines(codes, lines);
    print_job(ui, device, " PRINTING PROGRAM DESCRIPTIONS & ORDER FORM ...", lines,
              ORDER_FORM_LINES);
}
