// The command line of the full-screen program: which word names a task file
// to open, which are DOS switches, and which are options it does not know.
#include <string>
#include <string_view>
#include <vector>

#include "shell/shell.h"

static bool ends_in_tsk(std::string_view word) {
    if (word.size() < 4) return false;
    std::string_view end = word.substr(word.size() - 4);
    return end[0] == '.' && (end[1] == 't' || end[1] == 'T') && (end[2] == 's' || end[2] == 'S') &&
           (end[3] == 'k' || end[3] == 'K');
}

// A word names the task file when it ends in .tsk, in any case, or is an
// existing plain file of the host; every other word is a switch.
static bool names_a_file(const std::string& word) {
    if (ends_in_tsk(word)) return true;
    std::string dosPath;
    bool exists = false;
    plat_host_task_file(word, dosPath, exists);
    return exists;
}

CommandLine READCOMMANDLINE(const std::vector<std::string>& words) {
    CommandLine line{CommandKind::RUN, "", "", ""};
    if (!words.empty() && ISSCRIPTCOMMAND(words[0])) {
        line.kind = CommandKind::SCRIPT;
        return line;
    }
    for (const std::string& word : words) {
        if (word == "--help" || word == "-h") {
            line.kind = CommandKind::HELP;
            return line;
        }
        if (word == "--version") {
            line.kind = CommandKind::VERSION;
            return line;
        }
    }
    for (const std::string& word : words) {
        // Switches begin with "/"; a word with a dash is an option of a
        // Unix program, and this one has no others.
        if (!word.empty() && word[0] == '-') {
            line.kind = CommandKind::UNKNOWN;
            line.error = "unknown option " + word;
            return line;
        }
        if (names_a_file(word)) {
            if (!line.file.empty()) {
                line.kind = CommandKind::UNKNOWN;
                line.error = "one task file at a time: " + line.file + " and " + word;
                return line;
            }
            line.file = word;
            continue;
        }
        if (!line.tail.empty()) line.tail += ' ';
        line.tail += word;
    }
    return line;
}

int FINDSTARTFILE(const std::string& word, StartFile& file, std::string& err) {
    file = StartFile{};
    if (word.empty()) return 0;
    int error = plat_host_task_file(word, file.dosPath, file.exists);
    if (error == 0) return 0;
    err = "korvel: cannot open " + word + ": " + ERRORTEXT(error);
    if (error == ERR_BAD_FILE_NAME)
        err += " (a new task file needs a DOS name: up to 8 letters or digits, then .TSK)";
    err += "\n";
    file = StartFile{};
    return 1;
}
