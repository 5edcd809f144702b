// The script commands of the command line: a task file as CSV or JSON on
// standard output, and a CSV turned into a task file. They never start the
// full-screen program, so they work without a terminal, in pipes and cron.
#include <string>
#include <string_view>
#include <vector>

#include "shell/shell.h"

static const char SCRIPT_USAGE[] =
    "usage: korvel --export csv|json FILE.TSK\n"
    "       korvel --import csv IN.CSV OUT.TSK\n";

static int failed(std::string& err, const std::string& message) {
    err += "korvel: " + message + "\n";
    return 1;
}

// A failed file step: the DOS error's text, and the host's reason when it gave one.
static int failed_file(std::string& err, const std::string& what, int error) {
    std::string reason = plat_last_error_text();
    return failed(err,
                  what + ": " + ERRORTEXT(error) + (reason.empty() ? "" : " (" + reason + ")"));
}

static int export_file(const std::string& format, const std::string& path, std::string& out,
                       std::string& err) {
    std::string bytes;
    if (int error = plat_read_host_file(path, bytes))
        return failed_file(err, "cannot read " + path, error);
    if (bytes.size() % RECORD_LENGTH != 0)
        return failed(err, path + " is not a task file: its " + std::to_string(bytes.size()) +
                               " bytes are not whole records of " + std::to_string(RECORD_LENGTH));
    FieldTable fields;
    BUILDFIELDTABLE(fields);
    out += format == "csv" ? EXPORTCSV(fields, bytes) : EXPORTJSON(fields, bytes);
    return 0;
}

static int import_file(const std::string& in, const std::string& outPath, std::string& err) {
    std::string csv;
    if (int error = plat_read_host_file(in, csv))
        return failed_file(err, "cannot read " + in, error);
    FieldTable fields;
    BUILDFIELDTABLE(fields);
    ImportResult result = IMPORTCSV(fields, csv);
    if (!result.error.empty()) return failed(err, in + " " + result.error + "; nothing written");
    if (int error = plat_replace_host_file(outPath, result.records))
        return failed_file(err, "cannot write " + outPath, error);
    if (result.replaced > 0)
        err += "korvel: " + std::to_string(result.replaced) +
               (result.replaced == 1 ? " character" : " characters") +
               " that code page 437 lacks imported as \"?\"\n";
    // The program opens only as many records as its room, 225 unless /R= says
    // more, so a bigger file is worth a word on how to open it whole.
    const std::size_t records = result.records.size() / RECORD_LENGTH;
    if (records > DEFAULT_MAX_RECORDS) {
        const std::string count = std::to_string(records);
        err += "korvel: " + outPath + " holds " + count +
               " records; start korvel with /R=" + count + " to edit them all.\n";
    }
    return 0;
}

bool ISSCRIPTCOMMAND(std::string_view firstArgument) {
    return firstArgument == "--export" || firstArgument == "--import";
}

int RUNSCRIPT(const std::vector<std::string>& args, std::string& out, std::string& err) {
    if (args.size() == 3 && args[0] == "--export" && (args[1] == "csv" || args[1] == "json"))
        return export_file(args[1], args[2], out, err);
    if (args.size() == 4 && args[0] == "--import" && args[1] == "csv")
        return import_file(args[2], args[3], err);
    err += SCRIPT_USAGE;
    return 2;
}
