// The renderer: one pass over the 2000 cells that appends, for each cell the
// terminal does not show yet, a cursor move when needed, a colour change when
// needed and the glyph, then puts the hardware cursor where it is asked.
//
// Divided into: the byte bounds that make the caller's buffer always enough,
// the rendition tables (what each attribute looks like in each colour mode,
// built at compile time), the writers, and render_frame.

#include "platform/render.h"

#include <algorithm>
#include <cstring>

#include "platform/cp437.h"

namespace {

// --- Byte bounds -----------------------------------------------------------------

constexpr char HIDE_CURSOR[] = "\x1b[?25l";  // hide cursor
constexpr char SHOW_CURSOR[] = "\x1b[?25h";  // show cursor

constexpr std::size_t MAX_MOVE = 8;   // "\x1b[25;80H", rows and columns are clamped
constexpr std::size_t MAX_SGR = 40;   // the tables below cannot be built any longer
constexpr std::size_t MAX_GLYPH = 3;  // put_glyph copies no more
constexpr std::size_t MAX_CELL = MAX_MOVE + MAX_SGR + MAX_GLYPH;
constexpr std::size_t MAX_FRAME_EXTRA =
    (sizeof HIDE_CURSOR - 1) + MAX_MOVE + (sizeof SHOW_CURSOR - 1);

// Every cell writes at most MAX_CELL bytes and the frame adds at most
// MAX_FRAME_EXTRA, so no screen whatever can overrun the caller's buffer.
static_assert(SCREEN_CELLS * MAX_CELL + MAX_FRAME_EXTRA <= RENDER_BUFFER_SIZE);

// --- Rendition tables --------------------------------------------------------------

// The terminal's colour numbers of the PC colours 0..7 (the PC puts blue in
// bit 0, the terminal puts red there).
constexpr int ANSI_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The VGA text palette as red, green, blue; 6 is brown, not dark yellow.
constexpr std::uint8_t VGA_PALETTE[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// One complete colour change: SGR 0 first, so nothing of the previous
// rendition survives, then everything this attribute needs.
struct Sgr {
    char bytes[MAX_SGR];  // the escape sequence, not terminated
    std::uint8_t length;  // bytes used, 1..MAX_SGR
};

// How every attribute looks in one colour mode. Attributes with the same
// style render identically, so moving from one to the other sends nothing.
struct RenditionTable {
    Sgr sgr[256];              // colour change of each attribute
    std::uint16_t style[256];  // equal for attributes that look the same
    bool blank[256];           // the cell shows a blank whatever its character
};

constexpr int fg_of(int attr) { return attr & 0x0F; }
constexpr int bg_of(int attr) { return (attr >> 4) & 0x07; }
constexpr bool blinks(int attr) { return (attr & 0x80) != 0; }

// Appends text and numbers to an Sgr while the table is built. Writing past
// MAX_SGR is out of bounds, which stops the compilation.
struct SgrBuilder {
    Sgr sgr{};
    constexpr void text(const char* s) {
        while (*s != '\0') sgr.bytes[sgr.length++] = *s++;
    }
    constexpr void number(int n) {
        if (n >= 100) sgr.bytes[sgr.length++] = static_cast<char>('0' + n / 100);
        if (n >= 10) sgr.bytes[sgr.length++] = static_cast<char>('0' + n / 10 % 10);
        sgr.bytes[sgr.length++] = static_cast<char>('0' + n % 10);
    }
    constexpr void param(int n) {
        text(";");
        number(n);
    }
};

// The monochrome adapter's view of an attribute, as bits of a style number.
constexpr std::uint16_t MONO_BOLD = 1;
constexpr std::uint16_t MONO_UNDERLINE = 2;
constexpr std::uint16_t MONO_BLINK = 4;
constexpr std::uint16_t MONO_REVERSE = 8;

constexpr bool mono_blank(int attr) { return fg_of(attr) == bg_of(attr); }

// A blank cell is plain: an underline or reverse would show on it.
constexpr std::uint16_t mono_style(int attr) {
    if (mono_blank(attr)) return 0;
    const int fg = fg_of(attr);
    const int bg = bg_of(attr);
    std::uint16_t style = 0;
    if (fg >= 8) style |= MONO_BOLD;
    if ((fg & 7) == 1 && bg == 0) style |= MONO_UNDERLINE;
    if (blinks(attr)) style |= MONO_BLINK;
    if (bg == 7 && fg < 7) style |= MONO_REVERSE;
    return style;
}

constexpr RenditionTable build_table(ColourMode mode) {
    RenditionTable table{};
    for (int attr = 0; attr < 256; ++attr) {
        const int fg = fg_of(attr);
        const int bg = bg_of(attr);
        SgrBuilder b;
        b.text("\x1b[0");  // SGR: reset, then the parameters below, then 'm'
        if (mode == ColourMode::ANSI16) {
            b.param((fg < 8 ? 30 : 90) + ANSI_OF_PC[fg & 7]);  // foreground, normal or bright
            b.param(40 + ANSI_OF_PC[bg]);                      // background
            if (blinks(attr)) b.param(5);                      // blink
            table.style[attr] = static_cast<std::uint16_t>(attr);
        } else if (mode == ColourMode::TRUECOLOR) {
            b.text(";38;2");  // foreground red;green;blue
            for (const std::uint8_t v : VGA_PALETTE[fg]) b.param(v);
            b.text(";48;2");  // background red;green;blue
            for (const std::uint8_t v : VGA_PALETTE[bg]) b.param(v);
            if (blinks(attr)) b.param(5);  // blink
            table.style[attr] = static_cast<std::uint16_t>(attr);
        } else {
            const std::uint16_t style = mono_style(attr);
            if (style & MONO_BOLD) b.param(1);       // bold
            if (style & MONO_UNDERLINE) b.param(4);  // underline
            if (style & MONO_BLINK) b.param(5);      // blink
            if (style & MONO_REVERSE) b.param(7);    // reverse video
            table.style[attr] = style;
            table.blank[attr] = mono_blank(attr);
        }
        b.text("m");
        table.sgr[attr] = b.sgr;
    }
    return table;
}

// Indexed by the ColourMode's value.
constexpr RenditionTable RENDITIONS[3] = {
    build_table(ColourMode::ANSI16),
    build_table(ColourMode::TRUECOLOR),
    build_table(ColourMode::MONO),
};
static_assert(static_cast<int>(ColourMode::ANSI16) == 0 &&
              static_cast<int>(ColourMode::TRUECOLOR) == 1 &&
              static_cast<int>(ColourMode::MONO) == 2);

// --- Writers -------------------------------------------------------------------------
// Each returns the position after what it wrote.

template <std::size_t N>
char* put_literal(char* p, const char (&text)[N]) {
    std::memcpy(p, text, N - 1);
    return p + N - 1;
}

// Row 1..25 or column 1..80: one or two digits.
char* put_small_number(char* p, int n) {
    if (n >= 10) *p++ = static_cast<char>('0' + n / 10);
    *p++ = static_cast<char>('0' + n % 10);
    return p;
}

char* put_move(char* p, int row, int col) {
    p = put_literal(p, "\x1b[");  // cursor position: CSI row ; col H
    p = put_small_number(p, row);
    *p++ = ';';
    p = put_small_number(p, col);
    *p++ = 'H';
    return p;
}

char* put_sgr(char* p, const Sgr& sgr) {
    std::memcpy(p, sgr.bytes, sgr.length);
    return p + sgr.length;
}

// Copies at most MAX_GLYPH bytes, so the buffer bound does not depend on the
// contents of the glyph table.
char* put_glyph(char* p, const char* glyph) {
    for (std::size_t k = 0; k < MAX_GLYPH && glyph[k] != '\0'; ++k) *p++ = glyph[k];
    return p;
}

}  // namespace

// Reads drawn and view; writes view (shown cells, valid, cursor state) and at
// most RENDER_BUFFER_SIZE bytes at out. The terminal's rendition is not
// tracked between frames, so the first colour change of a frame is always
// sent. When the cursor ends hidden after drawing, its position is unknown and
// view.cursorRow and view.cursorCol become 0.
std::size_t render_frame(TerminalView& view, const Cell* drawn, bool cursorVisible, int cursorRow,
                         int cursorCol, ColourMode mode, char* out) {
    const RenditionTable& table = RENDITIONS[static_cast<int>(mode)];
    cursorRow = std::clamp(cursorRow, 1, SCREEN_ROWS);
    cursorCol = std::clamp(cursorCol, 1, SCREEN_COLS);
    const bool repaint = !view.valid;

    char* p = out;
    bool drew = false;
    int nextIndex = -1;  // the cell the terminal's cursor would write next; -1 unknown
    int lastStyle = -1;  // style of the last colour change sent; -1 none yet
    for (int i = 0; i < SCREEN_CELLS; ++i) {
        const Cell cell = drawn[i];
        Cell& shown = view.shown[i];
        if (!repaint && cell.ch == shown.ch && cell.attr == shown.attr) continue;
        if (!drew) {
            // An unknown view may have a visible cursor the drawing would drag along.
            if (view.cursorVisible || repaint) p = put_literal(p, HIDE_CURSOR);
            drew = true;
        }
        if (i != nextIndex) p = put_move(p, i / SCREEN_COLS + 1, i % SCREEN_COLS + 1);
        if (table.style[cell.attr] != lastStyle) {
            p = put_sgr(p, table.sgr[cell.attr]);
            lastStyle = table.style[cell.attr];
        }
        p = put_glyph(p, table.blank[cell.attr] ? " " : cp437_to_utf8(cell.ch));
        shown = cell;
        // After column 80 the terminal holds the cursor in its pending-wrap
        // state; another glyph would wrap, or scroll from row 25. The next
        // cell therefore always gets an explicit move.
        nextIndex = i % SCREEN_COLS == SCREEN_COLS - 1 ? -1 : i + 1;
    }
    view.valid = true;

    if (cursorVisible) {
        if (drew || cursorRow != view.cursorRow || cursorCol != view.cursorCol) {
            p = put_move(p, cursorRow, cursorCol);
        }
        if (drew || !view.cursorVisible) p = put_literal(p, SHOW_CURSOR);
        view.cursorRow = cursorRow;
        view.cursorCol = cursorCol;
    } else {
        if (!drew && view.cursorVisible) p = put_literal(p, HIDE_CURSOR);
        if (drew) {
            view.cursorRow = 0;
            view.cursorCol = 0;
        }
    }
    view.cursorVisible = cursorVisible;
    return static_cast<std::size_t>(p - out);
}
