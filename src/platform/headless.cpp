// The headless platform used by the tests: the screen kept as cells only, a
// scripted keyboard, a virtual clock and a counted speaker.
//
// Divided into: the instrument's state, the script, the platform interface,
// the readers tests use.
#include "platform/headless.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/cells.h"
#include "platform/cp437.h"
#include "platform/sizenotice.h"

namespace {

struct ScriptEntry {
    KeyCode key;  // the key delivered
    bool wait;    // true: one poll that finds no key
    bool hangUp;  // true: the program is ended from outside here
    int cols;     // > 0: the terminal becomes cols x rows here, and the poll finds no key
    int rows;     // the rows of that size
};

// Clock readings between two key polls beyond which the program is judged to
// spin: every wait of the program polls the keyboard or sleeps.
constexpr long CLOCK_READS_LIMIT = 1000000;

// Everything the instrument holds; one per test process, renewed by headless_reset.
struct Headless {
    CellScreen screen;               // what the program drew
    std::deque<ScriptEntry> script;  // keys still to deliver
    long ticks;                      // clock ticks since the reset
    long idleTicks;                  // ticks passed since the script ran out
    bool clockRead;                  // the clock was read since the previous key poll
    long clockReads;                 // clock readings since the previous key poll
    int beeps;                       // plat_beep calls
    int flushes;                     // times the display was brought up to date
    int keysRead;                    // keys delivered so far
    bool closed;                     // plat_close was called
    int drive;                       // current drive, 0 = A:
    HeadlessOptions options;         // the start of the run
    RescueRoutine rescue;            // what plat_set_rescue handed over
    void* rescueContext;             // its argument
    int cols;                        // the simulated terminal's columns, 80 after a reset
    int rows;                        // its rows, 25 after a reset
    std::string notice;              // the size notice as last shown; "" while large enough
    void (*keyCheck)(void* context) = nullptr;  // headless_set_key_check; survives resets
};

Headless instrument;

}  // namespace

// --- The script -------------------------------------------------------------------

struct NamedKey {
    const char* name;
    KeyCode key;
};

static const NamedKey NAMED_KEYS[] = {
    {"Enter", plain_key(13)},
    {"Esc", plain_key(27)},
    {"Tab", plain_key(9)},
    {"Backspace", plain_key(8)},
    {"Up", extended_key(SCAN_UP)},
    {"Down", extended_key(SCAN_DOWN)},
    {"Left", extended_key(SCAN_LEFT)},
    {"Right", extended_key(SCAN_RIGHT)},
    {"Home", extended_key(SCAN_HOME)},
    {"End", extended_key(SCAN_END)},
    {"PgUp", extended_key(SCAN_PGUP)},
    {"PgDn", extended_key(SCAN_PGDN)},
    {"Ins", extended_key(SCAN_INS)},
    {"Del", extended_key(SCAN_DEL)},
    {"Ctrl-Left", extended_key(SCAN_CTRL_LEFT)},
    {"Ctrl-Right", extended_key(SCAN_CTRL_RIGHT)},
    {"F11", extended_key(SCAN_F11)},
    {"F12", extended_key(SCAN_F12)},
};

static bool parse_key_name(const std::string& name, ScriptEntry& entry) {
    entry = ScriptEntry{NO_KEY, false, false, 0, 0};
    if (name == "Wait") {
        entry.wait = true;
        return true;
    }
    if (name == "HangUp") {
        entry.hangUp = true;
        return true;
    }
    int cols = 0;
    int rows = 0;
    char end = 0;
    if (std::sscanf(name.c_str(), "Size=%dx%d%c", &cols, &rows, &end) == 2 && cols > 0 &&
        rows > 0) {
        entry.cols = cols;
        entry.rows = rows;
        entry.wait = true;
        return true;
    }
    for (const NamedKey& named : NAMED_KEYS) {
        if (name == named.name) {
            entry.key = named.key;
            return true;
        }
    }
    if (name.size() >= 2 && name[0] == 'F') {
        int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 10) {
            entry.key = extended_key(static_cast<std::uint8_t>(SCAN_F1 + n - 1));
            return true;
        }
    }
    if (name.size() == 6 && name.compare(0, 5, "Ctrl-") == 0 && name[5] >= 'A' && name[5] <= 'Z') {
        entry.key = plain_key(static_cast<std::uint8_t>(name[5] - 'A' + 1));
        return true;
    }
    if (name.size() == 5 && name.compare(0, 4, "Alt-") == 0 && name[4] >= 'A' && name[4] <= 'Z') {
        entry.key = extended_key(alt_scan_code(name[4]));
        return true;
    }
    return false;
}

void headless_keys(std::string_view script) {
    for (std::size_t i = 0; i < script.size(); ++i) {
        char c = script[i];
        if (c == '{' && i + 1 < script.size() && script[i + 1] == '{') {
            instrument.script.push_back({plain_key('{'), false, false, 0, 0});
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t end = script.find('}', i);
            ScriptEntry entry;
            if (end == std::string_view::npos ||
                !parse_key_name(std::string(script.substr(i + 1, end - i - 1)), entry))
                throw std::invalid_argument("headless_keys: bad key name in \"" +
                                            std::string(script) + "\"");
            instrument.script.push_back(entry);
            i = end;
            continue;
        }
        instrument.script.push_back({plain_key(static_cast<std::uint8_t>(c)), false, false, 0, 0});
    }
}

void headless_key(KeyCode key) { instrument.script.push_back({key, false, false, 0, 0}); }

int headless_keys_left() { return static_cast<int>(instrument.script.size()); }

void headless_reset(const HeadlessOptions& options) {
    instrument.script.clear();
    instrument.options = options;
    cells_reset(instrument.screen);
    instrument.ticks = 0;
    instrument.idleTicks = 0;
    instrument.clockRead = false;
    instrument.clockReads = 0;
    instrument.beeps = 0;
    instrument.flushes = 0;
    instrument.keysRead = 0;
    instrument.closed = false;
    instrument.drive = 2;
    instrument.rescue = nullptr;
    instrument.rescueContext = nullptr;
    instrument.cols = SCREEN_COLS;
    instrument.rows = SCREEN_ROWS;
    instrument.notice.clear();
    headless_reset_files();
    headless_reset_printers();
}

// --- The platform interface ---------------------------------------------------------

int plat_open() { return 0; }

void plat_close() {
    ++instrument.flushes;
    instrument.closed = true;
}

void plat_set_rescue(RescueRoutine rescue, void* context) {
    instrument.rescue = rescue;
    instrument.rescueContext = context;
}

[[noreturn]] void plat_exit(int status) {
    plat_close();
    throw HeadlessExit(status);
}

CellScreen& platform_screen() { return instrument.screen; }
void plat_flush() { ++instrument.flushes; }

void headless_set_key_check(void (*check)(void* context)) { instrument.keyCheck = check; }

// Counts a reading of the clock; too many without a key poll is a spin.
static void note_clock_read() {
    instrument.clockRead = true;
    if (++instrument.clockReads > CLOCK_READS_LIMIT)
        throw HeadlessStuck("the program read the clock " + std::to_string(CLOCK_READS_LIMIT) +
                            " times without polling the keyboard after " +
                            std::to_string(instrument.keysRead) + " keys; the screen:\n" +
                            headless_screen_text());
}

static bool too_small() { return instrument.cols < SCREEN_COLS || instrument.rows < SCREEN_ROWS; }

static bool work_unsaved() {
    return instrument.rescue != nullptr &&
           instrument.rescue(instrument.rescueContext, RescueAsk::UNSAVED);
}

// Shows the size notice, asking the program about unsaved work as the
// terminal platform does when it draws it.
static void show_notice() {
    instrument.notice.clear();
    if (!too_small()) return;
    for (const NoticeLine& line :
         size_notice_layout(instrument.cols, instrument.rows, work_unsaved())) {
        if (!instrument.notice.empty()) instrument.notice += '\n';
        instrument.notice += line.text;
    }
}

void headless_set_size(int cols, int rows) {
    instrument.cols = cols;
    instrument.rows = rows;
    show_notice();
}

std::string headless_size_notice() { return instrument.notice; }

// A key typed while the terminal is too small is dropped, as the terminal
// platform drops it; Q or Esc with nothing unsaved ends the program as the
// terminal platform does, through the closing notice and status 0, and with
// work unsaved shows the notice again.
static void drop_key(KeyCode key) {
    if (!size_notice_quits(key)) return;
    if (work_unsaved()) {
        show_notice();
        return;
    }
    if (instrument.rescue) instrument.rescue(instrument.rescueContext, RescueAsk::CLOSE);
    plat_exit(0);
}

// How long a program may keep polling a clock after its script ran out
// before the run ends (a blinking cursor waiting for a key).
static long idle_ticks_limit() {
    return static_cast<long>(instrument.options.idleSeconds * TICKS_PER_SECOND);
}

KeyCode plat_read_key() {
    bool clockWasRead = instrument.clockRead;
    instrument.clockRead = false;
    instrument.clockReads = 0;
    if (!instrument.script.empty()) {
        if (instrument.keyCheck && instrument.rescueContext && !instrument.script.front().wait)
            instrument.keyCheck(instrument.rescueContext);
        ScriptEntry entry = instrument.script.front();
        instrument.script.pop_front();
        if (entry.hangUp) {
            // As the terminal platform does: rescue in the normal flow, then end.
            if (instrument.rescue) instrument.rescue(instrument.rescueContext, RescueAsk::RESCUE);
            plat_exit(128 + 1);
        }
        if (entry.cols > 0) headless_set_size(entry.cols, entry.rows);
        if (!entry.wait && too_small()) {
            drop_key(entry.key);
            entry.wait = true;
        }
        if (!entry.wait) {
            ++instrument.keysRead;
            return entry.key;
        }
        ++instrument.flushes;
        ++instrument.ticks;
        return NO_KEY;
    }
    // Nothing waiting: the terminal would flush and sleep; here a tick passes.
    ++instrument.flushes;
    ++instrument.ticks;
    ++instrument.idleTicks;
    if (!clockWasRead || instrument.idleTicks > idle_ticks_limit()) {
        throw HeadlessScriptEnded(
            "the key script ran out after " + std::to_string(instrument.keysRead) +
            " keys while the program waits for a key; the screen:\n" + headless_screen_text());
    }
    return NO_KEY;
}

// --- The clock and the speaker -----------------------------------------------------

static double elapsed_seconds() { return static_cast<double>(instrument.ticks) / TICKS_PER_SECOND; }

double plat_timer() {
    note_clock_read();
    double t = std::fmod(instrument.options.startTimer + elapsed_seconds(), 86400.0);
    return std::floor(t * TICKS_PER_SECOND) / TICKS_PER_SECOND;
}

double plat_monotonic() {
    note_clock_read();
    return elapsed_seconds();
}

// Days since 1970-01-01 of a civil date, and back (Howard Hinnant's algorithms).
static long days_from_civil(int y, int m, int d) {
    y -= m <= 2;
    long era = (y >= 0 ? y : y - 399) / 400;
    long yoe = y - era * 400;
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

static void civil_from_days(long z, int& y, int& m, int& d) {
    z += 719468;
    long era = (z >= 0 ? z : z - 146096) / 146097;
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

DateTime plat_now() {
    note_clock_read();
    const DateTime& s = instrument.options.date;
    long total = days_from_civil(s.year, s.month, s.day) * 86400L + s.hour * 3600L +
                 s.minute * 60L + s.second + static_cast<long>(elapsed_seconds());
    DateTime now;
    civil_from_days(total / 86400, now.year, now.month, now.day);
    long secs = total % 86400;
    now.hour = static_cast<int>(secs / 3600);
    now.minute = static_cast<int>(secs / 60 % 60);
    now.second = static_cast<int>(secs % 60);
    return now;
}

void plat_sleep(double seconds) {
    ++instrument.flushes;
    if (seconds > 0) instrument.ticks += static_cast<long>(std::ceil(seconds * TICKS_PER_SECOND));
}

void plat_beep() {
    ++instrument.flushes;
    ++instrument.beeps;
}

// --- DOS and BIOS services: the drives of the same machine the terminal reports ---------

std::uint8_t plat_video_mode_byte() { return instrument.options.videoModeByte; }
std::uint32_t plat_free_memory() { return instrument.options.freeMemory; }
std::uint32_t plat_free_text_memory() { return instrument.options.freeTextMemory; }
int plat_current_drive() { return instrument.drive; }
void plat_select_drive(int drive) {
    if (drive >= 0 && drive <= 2) instrument.drive = drive;
}

// --- Readers for the tests ----------------------------------------------------------

std::string headless_row_bytes(int row) {
    std::string text;
    for (int col = 1; col <= SCREEN_COLS; ++col)
        text += static_cast<char>(cells_at(instrument.screen, row, col).ch);
    return text;
}

std::string headless_row_text(int row) { return cp437_string_to_utf8(headless_row_bytes(row)); }

std::vector<std::uint8_t> headless_row_attrs(int row) {
    std::vector<std::uint8_t> attrs;
    for (int col = 1; col <= SCREEN_COLS; ++col)
        attrs.push_back(cells_at(instrument.screen, row, col).attr);
    return attrs;
}

std::string headless_rect_text(int top, int left, int bottom, int right) {
    std::string text;
    for (int row = top; row <= bottom; ++row) {
        std::string bytes;
        for (int col = left; col <= right; ++col)
            bytes += static_cast<char>(cells_at(instrument.screen, row, col).ch);
        if (row > top) text += '\n';
        text += cp437_string_to_utf8(bytes);
    }
    return text;
}

std::string headless_screen_text() { return headless_rect_text(1, 1, SCREEN_ROWS, SCREEN_COLS); }

int headless_beeps() { return instrument.beeps; }
int headless_flushes() { return instrument.flushes; }
bool headless_cursor_visible() { return instrument.screen.cursorVisible; }
bool headless_closed() { return instrument.closed; }
double headless_virtual_seconds() { return elapsed_seconds(); }
