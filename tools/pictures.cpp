// Draws the README's pictures of the screen with the program itself: each
// picture is a whole run of the program on the headless platform, from
// start-up through a script of keys, and the screen it waits on is written as
// SVG. The headless clock starts at a fixed date and time, so the same
// program always draws the same bytes.
//
//   korvel_pictures DIR                  writes the pictures into DIR
//   korvel_pictures --check DOC OUT      writes them into OUT and fails when
//                                        they differ from those in DOC
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/shell.h"
#include "tools/screen_svg.h"

namespace {

struct Picture {
    const char* file;    // name in doc/
    const char* title;   // the SVG's title, for readers that cannot see it
    const char* keys;    // typed from the start of the program
    const char* expect;  // a text the screen must show, so a script gone astray fails
};

// The main menu over the banner, as it first appears after the title card.
// The record form: a new file with three records, saved as JOBS.TSK, its
// first record shown under EDIT MENU #1.
const Picture PICTURES[] = {
    {"main-menu.svg", "korvel: the MAIN MENU over the main banner", "q", "MAIN MENU"},
    {"record-form.svg", "korvel: a record of JOBS.TSK in the record form",
     "q"   // end the title card
     "ca"  // CREATE, ADD
     "a"   // a record at the end: the field editor
     "Ask the landlord to renew the office lease{Enter}"
     "{Alt-D}{Enter}"  // the date of today: 03/07/91
     "040191{Enter}"   // to be done by 04/01/91
     "{Alt-T}{Enter}"  // the time: 10:00 AM
     "Three years at the old rent, or two years{Enter}"
     "with an option to stay on. Send the signed{Enter}"
     "copy to the bank with the deposit.{Enter}"
     "{Enter}{Enter}{Enter}{Enter}"      // the empty description lines
     "office{Enter}lease{Enter}"         // the two index words
     "rent a month{Enter}125000{Enter}"  // 1250.00, typed as on a cash register
     "deposit{Enter}375000{Enter}"
     "hours{Enter}250{Esc}"  // 2.50
     "aOrder paper and toner{Esc}"
     "aBook the van for the move{Esc}"
     "x"              // leave the ADD menu
     "msjobs{Enter}"  // MENU 2, SAVE as JOBS.TSK
     "mf",            // MENU 1, FIRST
     "JOBS.TSK"},
};

// Runs the program through the picture's keys and gives the SVG of the
// screen it then waits on; "" with a message on stderr when the run went
// elsewhere.
std::string draw(const Picture& picture) {
    HeadlessOptions options;
    options.date = DateTime{1991, 3, 7, 10, 0, 0};
    options.startTimer = 10 * 3600.0;
    headless_reset(options);
    headless_keys(picture.keys);
    try {
        RUNPROGRAM("");
        std::fprintf(stderr, "%s: the program ended before the keys did\n", picture.file);
        return "";
    } catch (const HeadlessScriptEnded&) {
        // The program waits for the next key: the screen is the picture.
    } catch (const std::exception& stop) {
        std::fprintf(stderr, "%s: %s\n", picture.file, stop.what());
        return "";
    }
    std::string screen = headless_screen_text();
    if (screen.find(picture.expect) == std::string::npos) {
        std::fprintf(stderr, "%s: the screen does not show \"%s\":\n%s\n", picture.file,
                     picture.expect, screen.c_str());
        return "";
    }
    std::vector<Cell> cells(SCREEN_CELLS);
    plat_read_screen(cells.data());
    return screen_svg(cells.data(), picture.title);
}

bool write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

// The bytes of a file, or nothing when it cannot be read.
bool read_file(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    bytes = text.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 4 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr,
                     "usage: korvel_pictures DIR\n       korvel_pictures --check DOC OUT\n");
        return 2;
    }
    const std::string outDir = check ? argv[3] : argv[1];
    std::error_code ignored;
    std::filesystem::create_directories(outDir, ignored);
    int status = 0;
    for (const Picture& picture : PICTURES) {
        std::string svg = draw(picture);
        if (svg.empty()) {
            status = 1;
            continue;
        }
        const std::string outPath = outDir + "/" + picture.file;
        if (!write_file(outPath, svg)) {
            status = 1;
            continue;
        }
        if (!check) continue;
        const std::string docPath = std::string(argv[2]) + "/" + picture.file;
        std::string checkedIn;
        if (!read_file(docPath, checkedIn) || checkedIn != svg) {
            std::fprintf(stderr,
                         "%s is not what the program draws now (%s).\n"
                         "Look at the new picture, then update doc/ with `make pictures`"
                         " (or `%s %s`).\n",
                         docPath.c_str(), outPath.c_str(), argv[0], argv[2]);
            status = 1;
        }
    }
    return status;
}
