// The title card played once at start-up: the maker's heading, a band with
// the credits box, and a small figure that walks along rows 2..4 writing the
// five slogans, until a key is pressed or the fifth slogan's pause ends.
//
// Divided into: the still parts, the walking figure, the card's loop.
#include <string>

#include "data/data.h"
#include "info/info.h"
#include "platform/platform.h"

namespace {

constexpr int SLOGAN_COUNT = 5;
constexpr double FIRST_STEP = 0.1;  // seconds after the card is drawn
constexpr double STEP = 0.05;       // seconds between two steps of the figure
constexpr double PAUSE = 5.0;       // seconds a written slogan stays before the next walk
constexpr int LAST_COLUMN = 77;     // the figure leaves when it reaches this column

constexpr std::uint8_t LOWER_HALF = 220;
constexpr std::uint8_t UPPER_HALF = 223;
constexpr std::uint8_t FULL_BLOCK = 219;

// The card's animation; it lives only for one TITLECARD call.
// Invariants: 0 <= c <= LAST_COLUMN - 1 between steps; 1 <= j <= SLOGAN_COUNT + 1.
struct Walk {
    std::string slogans[SLOGAN_COUNT];  // the slogans as code-page-437 text, 78 characters
    double t0;                          // monotonic seconds when the still parts were drawn
    int c;                              // column of the figure; 0 before a walk starts
    double next;                        // seconds after t0 at which the next step is due
    bool stride;                        // which of the two leg pictures is shown
    int j;                              // slogan being written, 1..5; 6 once all were shown
    bool finished;                      // a key ended a pause
};

}  // namespace

// --- The still parts --------------------------------------------------------------------

static void print_at(int row, int col, std::string_view text) {
    plat_locate(row, col);
    plat_print(text);
}

// The heading, the band of rows 6..20 with the credits box, and the line
// asking for a key; leaves the colours set for the figure.
static void draw_still_parts(const Ui& ui) {
    bool mono = ISMONO(ui);
    plat_set_color(7, 0);
    plat_cls();
    if (!mono) plat_set_color(15, 1);
    plat_locate(1, 16);
    plat_show_cursor(false);
    plat_print(" *** S U R E   S T R I D E   S O F T W A R E *** ");

    if (mono)
        plat_set_color(0, 7);
    else
        plat_set_color(15, 3);
    for (int row = 6; row <= 20; ++row) print_at(row, 1, std::string(SCREEN_COLS, ' '));
    print_at(6, 1, std::string(SCREEN_COLS, static_cast<char>(LOWER_HALF)));
    print_at(20, 1, std::string(SCREEN_COLS, static_cast<char>(UPPER_HALF)));

    if (!mono) plat_set_color(1, 3);
    print_at(8, 28, " SOFTWARE CREATED BY:");

    if (mono)
        plat_set_color(15, 0);
    else
        plat_set_color(15, 1);
    for (int i = 0; i < 9; ++i) print_at(10 + i, 27, cp437_from_utf8(TITLE_CREDITS[i]));

    plat_set_color(14, 0);
    print_at(23, 27, "PRESS: ANY KEY TO CONTINUE");
    plat_set_color(12, 0);
}

// --- The walking figure ------------------------------------------------------------------

// After a walk: the slogan stays while the pause runs; a key ends the pause
// and the card. The next step is then due at once, so the next walk starts
// without catching up on the pause.
static void pause_after_walk(Ui& ui, Walk& walk) {
    double t1 = plat_monotonic();
    do {
        if (GETKEY(ui).len != 0) {
            walk.finished = true;
            break;
        }
    } while (plat_monotonic() <= t1 + PAUSE);
    walk.next = plat_monotonic() - walk.t0;
}

// One step of the figure one column to the right, writing the slogan's
// character at its column on row 3. The step that reaches column 77 takes
// the figure off the line and runs the pause.
static void take_step(Ui& ui, Walk& walk) {
    walk.next += STEP;
    if (walk.c == 0) {
        for (int row = 2; row <= 4; ++row) print_at(row, 1, std::string(SCREEN_COLS, ' '));
    }
    ++walk.c;
    walk.stride = !walk.stride;
    const std::string& slogan = walk.slogans[walk.j - 1];
    char letter = walk.c <= static_cast<int>(slogan.size()) ? slogan[walk.c - 1] : ' ';

    std::string head = "  ";
    head += static_cast<char>(LOWER_HALF);
    head += ' ';
    std::string body(1, letter);
    body += ' ';
    body += static_cast<char>(FULL_BLOCK);
    body += static_cast<char>(UPPER_HALF);
    std::string legs = walk.stride ? "   " : " ";
    legs += static_cast<char>(UPPER_HALF);
    if (!walk.stride) legs += "  ";
    print_at(2, walk.c, head);
    print_at(3, walk.c, body);
    print_at(4, walk.c, legs);

    if (walk.c == LAST_COLUMN) {
        for (int row = 2; row <= 4; ++row) print_at(row, LAST_COLUMN, "    ");
        walk.c = 0;
        ++walk.j;
        pause_after_walk(ui, walk);
    }
}

// --- The card's loop ---------------------------------------------------------------------

// Draws the card and plays the walks. Every key comes through GETKEY and the
// one that ends the card is consumed. Elapsed time is measured on the
// monotonic clock, so the card keeps walking across midnight; each step is
// due a fixed STEP after the previous one, so a slow display catches up with
// several steps in a row instead of skipping columns. The clock is read
// before every poll, which lets the key reader sleep until the next tick.
void TITLECARD(Ui& ui) {
    draw_still_parts(ui);
    Walk walk{};
    for (int i = 0; i < SLOGAN_COUNT; ++i) walk.slogans[i] = cp437_from_utf8(TITLE_SLOGANS[i]);
    walk.t0 = plat_monotonic();
    walk.c = 0;
    walk.next = FIRST_STEP;
    walk.stride = false;
    walk.j = 1;
    walk.finished = false;
    for (;;) {
        double elapsed = plat_monotonic() - walk.t0;
        if (GETKEY(ui).len != 0) return;
        if (elapsed >= walk.next) take_step(ui, walk);
        if (walk.finished || walk.j > SLOGAN_COUNT) return;
    }
}
