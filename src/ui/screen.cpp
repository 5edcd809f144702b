// Text screen services, and the creation of the user interface's shared state: colours with the
// monochrome mapping, the status line, saved screens, the pre-rendered screens and scrolling of a
// rectangle.
#include <algorithm>

#include "data/data.h"
#include "platform/platform.h"
#include "ui/ui.h"

void INITUI(Ui& ui, int videoMode) {
    ui.videoMode = static_cast<std::int16_t>(videoMode);
    ui.stack.depth = 0;
    for (ScreenImage& image : ui.bank.slot)
        std::fill(std::begin(image.cells), std::end(image.cells), Cell{' ', 0x07});
    ui.macros = MacroSet{};
    ui.recorder = MacroRecorder{};
    ui.insertMode = false;
    ui.menu.count = 0;
    ui.errors = ErrorState{};
}

bool ISMONO(const Ui& ui) { return ui.videoMode == VIDEO_MODE_MONO; }

// On a monochrome display only the background decides: the backgrounds that
// were blue, red or magenta become black on white, every other one white on black.
static bool mono_light(int bg) { return bg == 1 || bg == 4 || bg == 5; }

void SETCOLOR(const Ui& ui, int fg, int bg) {
    if (!ISMONO(ui)) {
        plat_set_color(fg, bg);
    } else if (mono_light(bg)) {
        plat_set_color(0, 7);
    } else {
        plat_set_color(7, 0);
    }
}

void SETCOLORINV(const Ui& ui, int fg, int bg) {
    if (!ISMONO(ui)) {
        plat_set_color(bg, fg % 8);
    } else if (mono_light(bg)) {
        plat_set_color(7, 0);
    } else {
        plat_set_color(0, 7);
    }
}

void PRINTAT(int row, int col, std::string_view text) {
    plat_locate(row, col);
    plat_print(text);
}

void SHOWSTATUS(std::string_view text) {
    plat_locate(SCREEN_ROWS, 1);
    if (text.size() > SCREEN_COLS) return;
    plat_set_color(14, 0);
    plat_print(text);
    plat_set_color(15, 0);
    plat_print(std::string(SCREEN_COLS - text.size(), ' '));
}

void CLEARSTATUS() {
    plat_set_color(7, 0);
    PRINTAT(SCREEN_ROWS, 1, std::string(SCREEN_COLS, ' '));
}

void SAVESCREEN(Ui& ui) {
    if (ui.stack.depth >= SCREEN_STACK_SLOTS) return;
    ++ui.stack.depth;
    plat_read_screen(ui.stack.slot[ui.stack.depth - 1].cells);
}

void RESTSCREEN(Ui& ui) {
    if (ui.stack.depth <= 0) return;
    plat_write_screen(ui.stack.slot[ui.stack.depth - 1].cells);
    --ui.stack.depth;
}

// Renders one screen of the screen data: each run of cells with one colour key
// is a line (foreground, background, text) stored from the write offset on.
static void build_screen(const Ui& ui, const ScreenArt& art, ScreenImage& image) {
    constexpr int DATA_CELLS = SCREEN_DATA_ROWS * SCREEN_COLS;
    int offset = 0;
    for (int r = 0; r < SCREEN_DATA_ROWS; ++r) {
        std::string text =
            art.picture[r] ? cp437_from_utf8(art.picture[r]) : std::string(SCREEN_COLS, ' ');
        std::string_view keys = art.colours[r] ? std::string_view(art.colours[r]) : "";
        for (std::size_t i = 0; i < text.size() && offset < DATA_CELLS; ++i, ++offset) {
            char key = i < keys.size() ? keys[i] : art.legend[0].key;
            const ColourKey* colour = &art.legend[0];
            for (int k = 0; k < art.legendCount; ++k)
                if (art.legend[k].key == key) colour = &art.legend[k];
            int fg = colour->foreground;
            int bg = colour->background;
            if (ISMONO(ui)) {
                fg = mono_light(bg) ? 0 : 7;
                bg = mono_light(bg) ? 7 : 0;
            }
            image.cells[offset] =
                Cell{static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(fg + 16 * bg)};
        }
    }
    for (; offset < DATA_CELLS; ++offset) image.cells[offset] = Cell{' ', 0x07};
    for (int i = DATA_CELLS; i < SCREEN_CELLS; ++i) image.cells[i] = Cell{' ', 0x0F};
}

void BUILDSCREENS(Ui& ui) {
    for (int n = 0; n < SCREEN_BANK_SLOTS; ++n) build_screen(ui, SCREEN_DATA[n], ui.bank.slot[n]);
}

void SHOWSCREEN(const Ui& ui, int n) {
    if (n < 1 || n > SCREEN_BANK_SLOTS) return;
    plat_write_screen(ui.bank.slot[n - 1].cells);
}

void SCROLLUP(int top, int left, int bottom, int right) {
    plat_scroll(top, left, bottom, right, plat_cell_attr(bottom, right), true);
}

void SCROLLDOWN(int top, int left, int bottom, int right) {
    plat_scroll(top, left, bottom, right, plat_cell_attr(top, left), false);
}
