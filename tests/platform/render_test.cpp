// The renderer: byte budgets, colour mapping, cursor handling and, strongest
// of all, a small terminal emulator that applies the emitted bytes to its own
// 80 x 25 grid so that every frame can be compared with what was drawn.
//
// Divided into: the emulator (tokenizer, grid, expected cells), the test
// screen, then the tests grouped by behaviour.

#include "platform/render.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace {

const ColourMode ALL_MODES[] = {ColourMode::ANSI16, ColourMode::TRUECOLOR, ColourMode::MONO};

const char* mode_name(ColourMode mode) {
    switch (mode) {
        case ColourMode::ANSI16:
            return "ANSI16";
        case ColourMode::TRUECOLOR:
            return "TRUECOLOR";
        case ColourMode::MONO:
            return "MONO";
    }
    return "?";
}

// --- The emulator ---------------------------------------------------------------

// One piece of renderer output: an escape sequence or one printed character.
struct Token {
    bool csi;                 // true: CSI params final; false: a glyph
    std::string_view params;  // CSI: the bytes between "ESC [" and the final byte
    char final;               // CSI: the final byte
    std::uint32_t codePoint;  // glyph: the character printed
    const char* error;        // not null: the bytes make neither
};

std::vector<Token> tokenize(std::string_view bytes) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < bytes.size()) {
        Token t{false, {}, 0, 0, nullptr};
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        if (b == 0x1B) {
            t.csi = true;
            if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
                t.error = "ESC not followed by [";
                tokens.push_back(t);
                return tokens;
            }
            i += 2;
            const std::size_t start = i;
            while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
            t.params = bytes.substr(start, i - start);
            if (i >= bytes.size() || bytes[i] < 0x40 || bytes[i] > 0x7E) {
                t.error = "unterminated CSI";
                tokens.push_back(t);
                return tokens;
            }
            t.final = bytes[i++];
        } else if (b < 0x20 || b == 0x7F) {
            t.error = "raw control byte";
            ++i;
        } else {
            std::size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
            if (length == 0 || i + length > bytes.size()) {
                t.error = "broken UTF-8";
                length = 1;
            }
            t.codePoint = length == 1 ? b : b & (0x7Fu >> length);
            for (std::size_t k = 1; k < length; ++k) {
                const auto next = static_cast<std::uint8_t>(bytes[i + k]);
                if ((next & 0xC0) != 0x80) t.error = "broken UTF-8";
                t.codePoint = (t.codePoint << 6) | (next & 0x3Fu);
            }
            i += length;
        }
        tokens.push_back(t);
    }
    return tokens;
}

// The numbers of a parameter list; an empty one counts as 0, a malformed one
// or one past the sixteenth as -1.
struct Params {
    int v[16];
    std::size_t n;
    std::size_t size() const { return n; }
    int operator[](std::size_t i) const { return v[i]; }
    const int* begin() const { return v; }
    const int* end() const { return v + n; }
};

Params split_params(std::string_view params) {
    Params p{{0}, 1};
    for (const char c : params) {
        int& last = p.v[p.n - 1];
        if (c == ';' && p.n < 16)
            p.v[p.n++] = 0;
        else if (c >= '0' && c <= '9' && last >= 0 && last < 1000)
            last = last * 10 + (c - '0');
        else
            last = -1;
    }
    return p;
}

// The terminal's colour numbers of the PC colours 0..7.
constexpr int ANSI_OF_PC[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The VGA text palette.
const char* const VGA_HEX[16] = {"#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA",
                                 "#AA5500", "#AAAAAA", "#555555", "#5555FF", "#55FF55", "#55FFFF",
                                 "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};

std::string hex_of(int r, int g, int b) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", r, g, b);
    return text;
}

int pc_of_ansi(int ansi) {
    for (int pc = 0; pc < 8; ++pc) {
        if (ANSI_OF_PC[pc] == ansi) return pc;
    }
    return -2;
}

int pc_of_rgb(int r, int g, int b) {
    for (int pc = 0; pc < 16; ++pc) {
        if (hex_of(r, g, b) == VGA_HEX[pc]) return pc;
    }
    return -2;
}

// What the emulated terminal shows in one cell. Colours are PC colours 0..15,
// -1 for the terminal's default, -2 for a colour outside the palette.
struct VtCell {
    std::uint32_t codePoint;
    int fg;
    int bg;
    bool bold;
    bool underline;
    bool blink;
    bool reverse;
    bool operator==(const VtCell&) const = default;
};

std::string describe(const VtCell& c) {
    return "U+" + std::to_string(c.codePoint) + " fg " + std::to_string(c.fg) + " bg " +
           std::to_string(c.bg) + (c.bold ? " bold" : "") + (c.underline ? " underline" : "") +
           (c.blink ? " blink" : "") + (c.reverse ? " reverse" : "");
}

constexpr VtCell PLAIN_PEN = {' ', -1, -1, false, false, false, false};
constexpr VtCell GARBAGE = {0xFFFF, -2, -2, true, true, true, true};

// An xterm-like terminal with autowrap: a glyph written in column 80 leaves the
// cursor there with a wrap pending, and the next glyph would wrap (and scroll
// from row 25). The renderer must never let that happen, so it is an error.
struct Vt {
    VtCell grid[SCREEN_CELLS];
    int row = 1;
    int col = 1;
    bool pendingWrap = false;
    bool cursorVisible = true;
    VtCell pen = PLAIN_PEN;
    int partialSgrs = 0;  // colour changes that did not start with a reset
    std::vector<std::string> errors;

    Vt() { scramble(); }

    // Forgets what is on the screen, as after a resize.
    void scramble() {
        for (VtCell& c : grid) c = GARBAGE;
    }

    void sgr(std::string_view params) {
        const Params v = split_params(params);
        if (v[0] != 0) ++partialSgrs;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const int p = v[i];
            if (p == 0)
                pen = PLAIN_PEN;
            else if (p == 1)
                pen.bold = true;
            else if (p == 4)
                pen.underline = true;
            else if (p == 5)
                pen.blink = true;
            else if (p == 7)
                pen.reverse = true;
            else if (p >= 30 && p <= 37)
                pen.fg = pc_of_ansi(p - 30);
            else if (p >= 90 && p <= 97)
                pen.fg = 8 + pc_of_ansi(p - 90);
            else if (p >= 40 && p <= 47)
                pen.bg = pc_of_ansi(p - 40);
            else if ((p == 38 || p == 48) && i + 4 < v.size() && v[i + 1] == 2) {
                (p == 38 ? pen.fg : pen.bg) = pc_of_rgb(v[i + 2], v[i + 3], v[i + 4]);
                i += 4;
            } else {
                errors.push_back("unknown SGR parameter in " + std::string(params));
            }
        }
    }

    void glyph(std::uint32_t codePoint) {
        if (pendingWrap) {
            errors.push_back(row == SCREEN_ROWS ? "glyph after the last cell scrolls"
                                                : "glyph relies on wrapping after column 80");
            return;
        }
        VtCell& c = grid[(row - 1) * SCREEN_COLS + col - 1];
        c = pen;
        c.codePoint = codePoint;
        if (col == SCREEN_COLS)
            pendingWrap = true;
        else
            ++col;
    }

    void feed(std::string_view bytes) {
        for (const Token& t : tokenize(bytes)) {
            if (t.error != nullptr) {
                errors.emplace_back(t.error);
            } else if (!t.csi) {
                glyph(t.codePoint);
            } else if (t.final == 'H') {
                const Params v = split_params(t.params);
                row = v.size() > 0 && v[0] > 0 ? v[0] : 1;
                col = v.size() > 1 && v[1] > 0 ? v[1] : 1;
                pendingWrap = false;
                if (v.size() != 2 || row > SCREEN_ROWS || col > SCREEN_COLS) {
                    errors.push_back("bad cursor move " + std::string(t.params));
                }
            } else if (t.final == 'm') {
                sgr(t.params);
            } else if (t.params == "?25" && (t.final == 'l' || t.final == 'h')) {
                cursorVisible = t.final == 'h';
            } else if (t.params == "2" && t.final == 'J') {
                for (VtCell& c : grid) c = {' ', pen.fg, pen.bg, false, false, false, false};
            } else {
                errors.push_back("unknown sequence " + std::string(t.params) + t.final);
            }
        }
    }
};

// The code point of every character's glyph, decoded once.
std::vector<std::uint32_t> decode_glyphs() {
    std::vector<std::uint32_t> codePoints;
    for (int c = 0; c < 256; ++c) {
        const std::vector<Token> t = tokenize(cp437_to_utf8(static_cast<std::uint8_t>(c)));
        codePoints.push_back(t.size() == 1 ? t[0].codePoint : 0xFFFFFFFF);
    }
    return codePoints;
}

const std::vector<std::uint32_t> GLYPH_CODE_POINTS = decode_glyphs();

// How a cell must look on the terminal in each mode.
VtCell expected_cell(Cell cell, ColourMode mode) {
    const int fg = cell.attr & 0x0F;
    const int bg = (cell.attr >> 4) & 0x07;
    const bool blink = (cell.attr & 0x80) != 0;
    VtCell e = {GLYPH_CODE_POINTS[cell.ch], fg, bg, false, false, blink, false};
    if (mode != ColourMode::MONO) return e;
    e.fg = -1;
    e.bg = -1;
    if (fg == bg) return PLAIN_PEN;
    e.bold = fg >= 8;
    e.underline = (fg & 7) == 1 && bg == 0;
    e.reverse = bg == 7 && fg < 7;
    return e;
}

// --- The test screen ----------------------------------------------------------------

// What the program drew, the renderer's view of the terminal, and the
// emulated terminal that receives every frame.
struct Screen {
    ColourMode mode;
    Cell drawn[SCREEN_CELLS] = {};
    TerminalView view = {};
    Vt vt;
    std::vector<char> buffer =
        std::vector<char>(RENDER_BUFFER_SIZE);  // exact size: ASan sees overruns

    explicit Screen(ColourMode m) : mode(m) {}

    std::string render(bool cursorVisible = false, int row = 1, int col = 1) {
        const std::size_t n =
            render_frame(view, drawn, cursorVisible, row, col, mode, buffer.data());
        EXPECT_LE(n, RENDER_BUFFER_SIZE);
        std::string out(buffer.data(), n);
        vt.feed(out);
        return out;
    }

    void fill(std::uint8_t ch, std::uint8_t attr) {
        for (Cell& c : drawn) c = {ch, attr};
    }

    void put(int row, int col, std::string_view cp437, std::uint8_t attr) {
        for (const char c : cp437) {
            drawn[(row - 1) * SCREEN_COLS + col - 1] = {static_cast<std::uint8_t>(c), attr};
            ++col;
        }
    }

    // The first difference between the emulated terminal and `drawn`, or "".
    std::string mismatch() const {
        if (!vt.errors.empty()) return "terminal error: " + vt.errors.front();
        for (int i = 0; i < SCREEN_CELLS; ++i) {
            const VtCell want = expected_cell(drawn[i], mode);
            if (!(vt.grid[i] == want)) {
                return "cell (" + std::to_string(i / SCREEN_COLS + 1) + "," +
                       std::to_string(i % SCREEN_COLS + 1) + ") shows " + describe(vt.grid[i]) +
                       ", drawn " + describe(want);
            }
        }
        return "";
    }
};

std::unique_ptr<Screen> painted_screen(ColourMode mode) {
    auto s = std::make_unique<Screen>(mode);
    s->fill(' ', 0x07);
    s->render();
    return s;
}

int count_csi(const std::string& out, char final) {
    int n = 0;
    for (const Token& t : tokenize(out)) n += t.csi && t.final == final ? 1 : 0;
    return n;
}

int count_glyphs(const std::string& out) {
    int n = 0;
    for (const Token& t : tokenize(out)) n += t.csi ? 0 : 1;
    return n;
}

std::vector<std::string> sgr_params(const std::string& out) {
    std::vector<std::string> list;
    for (const Token& t : tokenize(out)) {
        if (t.csi && t.final == 'm') list.emplace_back(t.params);
    }
    return list;
}

// The SGR parameters sent for a single cell of attribute attr, the only
// change to an already painted screen.
std::string sgr_for(ColourMode mode, std::uint8_t attr) {
    auto s = painted_screen(mode);
    s->put(10, 10, "A", attr);
    const std::vector<std::string> list = sgr_params(s->render());
    EXPECT_EQ(list.size(), 1u);
    return list.empty() ? "" : list[0];
}

// --- Byte budget -----------------------------------------------------------------------

// A screen and cursor that did not change cost nothing.
TEST(RenderBudget, UnchangedScreenSendsNothing) {
    for (const ColourMode mode : ALL_MODES) {
        SCOPED_TRACE(mode_name(mode));
        auto s = painted_screen(mode);
        s->put(3, 3, "\xC9\xCD\xBB hello", 0x1E);
        EXPECT_GT(s->render().size(), 0u);
        EXPECT_EQ(s->render().size(), 0u);
        EXPECT_GT(s->render(true, 7, 9).size(), 0u);
        EXPECT_EQ(s->render(true, 7, 9).size(), 0u);
    }
}

// One changed cell, even in the last place with a blinking bright colour and a
// three-byte glyph, costs a move, one colour change and the glyph: at most 40
// bytes, or 52 when the colours are spelt out as red;green;blue.
TEST(RenderBudget, OneChangedCellCostsAFewDozenBytes) {
    struct Row {
        ColourMode mode;
        int row, col;
        std::uint8_t ch, attr;
        std::size_t budget;
    };
    const Row rows[] = {
        {ColourMode::ANSI16, 1, 1, 'A', 0x07, 40},
        {ColourMode::ANSI16, 25, 80, 201, 0xFF, 40},
        {ColourMode::ANSI16, 12, 40, 219, 0x8C, 40},
        {ColourMode::MONO, 25, 80, 201, 0xF9, 40},
        {ColourMode::MONO, 12, 40, 219, 0x70, 40},
        {ColourMode::TRUECOLOR, 1, 1, 'A', 0x07, 52},
        {ColourMode::TRUECOLOR, 12, 40, 219, 0x1E, 52},
        {ColourMode::TRUECOLOR, 25, 80, 201, 0xFF, 52},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(mode_name(row.mode)) + " at " + std::to_string(row.row) + "," +
                     std::to_string(row.col) + " attr " + std::to_string(row.attr));
        auto s = painted_screen(row.mode);
        s->drawn[(row.row - 1) * SCREEN_COLS + row.col - 1] = {row.ch, row.attr};
        const std::string out = s->render();
        EXPECT_LE(out.size(), row.budget);
        EXPECT_EQ(s->mismatch(), "");
    }
}

// Adjacent changed cells in one colour need one move and one colour change.
TEST(RenderBudget, RunOfOneColourSendsOneMoveAndOneColourChange) {
    for (const ColourMode mode : ALL_MODES) {
        SCOPED_TRACE(mode_name(mode));
        auto s = painted_screen(mode);
        const std::string_view text = "\xBA twenty cells, one colour \xBA";
        s->put(5, 10, text, 0x4F);
        const std::string out = s->render();
        EXPECT_EQ(count_csi(out, 'H'), 1);
        EXPECT_EQ(count_csi(out, 'm'), 1);
        EXPECT_EQ(count_glyphs(out), static_cast<int>(text.size()));
        EXPECT_EQ(s->mismatch(), "");
    }
}

// A run that crosses the end of a row moves again at the next row: the
// cursor after column 80 is never relied on.
TEST(RenderBudget, RunAcrossTheRowEndMovesAtTheNextRow) {
    auto s = painted_screen(ColourMode::ANSI16);
    s->put(3, 75, "0123456789", 0x1F);
    const std::string out = s->render();
    EXPECT_EQ(count_csi(out, 'H'), 2);
    EXPECT_EQ(count_csi(out, 'm'), 1);
    EXPECT_NE(out.find("\x1b[4;1H"), std::string::npos);
    EXPECT_EQ(s->mismatch(), "");
}

// A colour change is sent only when the look of the next cell differs; in
// MONO, attributes that look alike share one.
TEST(RenderBudget, ColourChangesOnlyWhenTheLookChanges) {
    auto colour = painted_screen(ColourMode::ANSI16);
    colour->put(2, 1, "aa", 0x1E);
    colour->put(2, 3, "bb", 0x1F);
    colour->put(2, 5, "cc", 0x1E);
    EXPECT_EQ(count_csi(colour->render(), 'm'), 3);

    auto mono = painted_screen(ColourMode::MONO);
    mono->put(2, 1, "aa", 0x02);  // plain
    mono->put(2, 3, "bb", 0x47);  // plain too
    mono->put(2, 5, "cc", 0x0F);  // bold
    EXPECT_EQ(count_csi(mono->render(), 'm'), 2);
    EXPECT_EQ(mono->mismatch(), "");
}

// The largest possible frame (view unknown, a colour change and a
// three-byte glyph in every cell, the cursor shown at the end) fits the buffer.
TEST(RenderBudget, WorstCaseScreenFitsTheBuffer) {
    for (const ColourMode mode : ALL_MODES) {
        SCOPED_TRACE(mode_name(mode));
        auto s = std::make_unique<Screen>(mode);
        s->view.cursorVisible = true;
        for (int i = 0; i < SCREEN_CELLS; ++i) {
            s->drawn[i] = {201, static_cast<std::uint8_t>(i % 2 == 0 ? 0xFF : 0xF9)};
        }
        const std::string out = s->render(true, 25, 80);
        EXPECT_LE(out.size(), RENDER_BUFFER_SIZE);
        EXPECT_EQ(s->mismatch(), "");
    }
}

// --- Repaint ------------------------------------------------------------------------------

// An unknown view repaints every cell, even cells it believes unchanged, and
// becomes known.
TEST(RenderRepaint, UnknownViewRepaintsEveryCell) {
    for (const ColourMode mode : ALL_MODES) {
        SCOPED_TRACE(mode_name(mode));
        auto s = std::make_unique<Screen>(mode);
        for (int i = 0; i < SCREEN_CELLS; ++i) {
            s->drawn[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 7)};
            s->view.shown[i] = s->drawn[i];
        }
        const std::string out = s->render();
        EXPECT_EQ(count_glyphs(out), SCREEN_CELLS);
        EXPECT_TRUE(s->view.valid);
        EXPECT_FALSE(s->vt.cursorVisible);
        EXPECT_EQ(s->mismatch(), "");
    }
}

// Picture characters 0..31 and 127 go out as glyphs, never as control bytes.
TEST(RenderRepaint, PictureCharactersArePrintedAsGlyphs) {
    auto s = painted_screen(ColourMode::ANSI16);
    for (int c = 0; c < 32; ++c) s->drawn[c] = {static_cast<std::uint8_t>(c), 0x07};
    s->drawn[40] = {127, 0x07};
    const std::string out = s->render();
    EXPECT_EQ(count_glyphs(out), 33);
    EXPECT_EQ(s->mismatch(), "");
    EXPECT_NE(out.find("☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"), std::string::npos);
}

// --- Colours ---------------------------------------------------------------------------------

// ANSI16: PC colours map to the terminal's numbering, bright foregrounds to
// 90..97, the blink bit to SGR 5, and every change starts from SGR 0.
TEST(RenderColours, Ansi16MapsPcColours) {
    struct Row {
        std::uint8_t attr;
        const char* params;
    };
    const Row rows[] = {
        {0x00, "0;30;40"}, {0x01, "0;34;40"},   {0x02, "0;32;40"},   {0x03, "0;36;40"},
        {0x04, "0;31;40"}, {0x05, "0;35;40"},   {0x06, "0;33;40"},   {0x07, "0;37;40"},
        {0x08, "0;90;40"}, {0x09, "0;94;40"},   {0x0A, "0;92;40"},   {0x0B, "0;96;40"},
        {0x0C, "0;91;40"}, {0x0D, "0;95;40"},   {0x0E, "0;93;40"},   {0x0F, "0;97;40"},
        {0x17, "0;37;44"}, {0x67, "0;37;43"},   {0x4E, "0;93;41"},   {0x31, "0;34;46"},
        {0x70, "0;30;47"}, {0x8C, "0;91;40;5"}, {0xF0, "0;30;47;5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("attr " + std::to_string(row.attr));
        EXPECT_EQ(sgr_for(ColourMode::ANSI16, row.attr), row.params);
    }
}

// TRUECOLOR: every PC colour is sent as its exact VGA palette colour, as
// foreground and as background, with SGR 5 for the blink bit.
TEST(RenderColours, TruecolorSendsTheVgaPalette) {
    auto rgb = [](int pc) {
        const std::string h = VGA_HEX[pc];
        return std::to_string(std::stoi(h.substr(1, 2), nullptr, 16)) + ";" +
               std::to_string(std::stoi(h.substr(3, 2), nullptr, 16)) + ";" +
               std::to_string(std::stoi(h.substr(5, 2), nullptr, 16));
    };
    for (int pc = 0; pc < 16; ++pc) {
        SCOPED_TRACE("colour " + std::to_string(pc) + " " + VGA_HEX[pc]);
        EXPECT_EQ(sgr_for(ColourMode::TRUECOLOR, static_cast<std::uint8_t>(pc)),
                  "0;38;2;" + rgb(pc) + ";48;2;0;0;0");
        if (pc < 8) {
            EXPECT_EQ(sgr_for(ColourMode::TRUECOLOR, static_cast<std::uint8_t>(pc * 16 + 15)),
                      "0;38;2;255;255;255;48;2;" + rgb(pc));
        }
    }
    EXPECT_EQ(sgr_for(ColourMode::TRUECOLOR, 0x06), "0;38;2;170;85;0;48;2;0;0;0");
    EXPECT_EQ(sgr_for(ColourMode::TRUECOLOR, 0x8C), "0;38;2;255;85;85;48;2;0;0;0;5");
}

// MONO shows an attribute as a monochrome adapter does: underline for blue on
// black, bold for bright, reverse on a white background, a blank when the
// colours are equal, and no colour codes.
TEST(RenderColours, MonoShowsAttributesAsAMonochromeAdapter) {
    struct Row {
        std::uint8_t attr;
        const char* params;
        bool blank;
    };
    const Row rows[] = {
        {0x07, "0", false},   {0x02, "0", false},     {0x01, "0;4", false}, {0x09, "0;1;4", false},
        {0x0F, "0;1", false}, {0x0E, "0;1", false},   {0x70, "0;7", false}, {0x71, "0;7", false},
        {0x78, "0;1", false}, {0x77, "0", true},      {0x00, "0", true},    {0x11, "0", true},
        {0x87, "0;5", false}, {0xF0, "0;5;7", false}, {0x4E, "0;1", false}, {0x17, "0", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("attr " + std::to_string(row.attr));
        EXPECT_EQ(sgr_for(ColourMode::MONO, row.attr), row.params);
        auto s = painted_screen(ColourMode::MONO);
        s->put(1, 1, "X", row.attr);
        const std::string out = s->render();
        EXPECT_EQ(out.back(), row.blank ? ' ' : 'X');
        EXPECT_EQ(s->mismatch(), "");
    }
}

// MONO never sends a colour, for any attribute.
TEST(RenderColours, MonoNeverSendsColourCodes) {
    auto s = std::make_unique<Screen>(ColourMode::MONO);
    for (int i = 0; i < SCREEN_CELLS; ++i) s->drawn[i] = {'M', static_cast<std::uint8_t>(i)};
    for (const std::string& params : sgr_params(s->render())) {
        SCOPED_TRACE(params);
        for (const int p : split_params(params)) {
            EXPECT_TRUE(p == 0 || p == 1 || p == 4 || p == 5 || p == 7);
        }
    }
    EXPECT_EQ(s->mismatch(), "");
}

// --- Cursor ------------------------------------------------------------------------------------

// Without drawing, the cursor is hidden, shown or moved only when its state
// differs from what the terminal shows.
TEST(RenderCursor, CursorSequencesOnlyWhenTheStateChanges) {
    struct Row {
        bool wasVisible;
        int wasRow, wasCol;
        bool visible;
        int row, col;
        const char* out;
    };
    const Row rows[] = {
        {false, 3, 4, false, 3, 4, ""},
        {false, 3, 4, false, 9, 9, ""},
        {false, 3, 4, true, 3, 4, "\x1b[?25h"},
        {false, 3, 4, true, 5, 10, "\x1b[5;10H\x1b[?25h"},
        {true, 3, 4, true, 3, 4, ""},
        {true, 3, 4, true, 25, 80, "\x1b[25;80H"},
        {true, 3, 4, false, 3, 4, "\x1b[?25l"},
        {true, 3, 4, true, 0, 99, "\x1b[1;80H"},
        {false, 0, 0, true, 1, 1, "\x1b[1;1H\x1b[?25h"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.wasVisible ? "shown" : "hidden") + " at " +
                     std::to_string(row.wasRow) + "," + std::to_string(row.wasCol) + " to " +
                     (row.visible ? "shown" : "hidden") + " at " + std::to_string(row.row) + "," +
                     std::to_string(row.col));
        auto s = painted_screen(ColourMode::ANSI16);
        s->view.cursorVisible = row.wasVisible;
        s->view.cursorRow = row.wasRow;
        s->view.cursorCol = row.wasCol;
        EXPECT_EQ(s->render(row.visible, row.row, row.col), row.out);
        EXPECT_EQ(s->view.cursorVisible, row.visible);
    }
}

// Drawing hides a shown cursor first and puts it back afterwards, even when
// it stays where it was.
TEST(RenderCursor, DrawingHidesAndRestoresAShownCursor) {
    auto s = painted_screen(ColourMode::ANSI16);
    EXPECT_EQ(s->render(true, 4, 5), "\x1b[4;5H\x1b[?25h");
    s->put(10, 10, "hi", 0x1F);
    const std::string out = s->render(true, 4, 5);
    EXPECT_EQ(out.rfind("\x1b[?25l", 0), 0u);
    EXPECT_EQ(out.substr(out.size() - 12), "\x1b[4;5H\x1b[?25h");
    EXPECT_TRUE(s->vt.cursorVisible);
    EXPECT_EQ(s->vt.row, 4);
    EXPECT_EQ(s->vt.col, 5);
    EXPECT_EQ(s->mismatch(), "");
}

// A cursor hidden while cells were drawn has been carried along by the
// drawing, so showing it again at its old place moves it there first.
TEST(RenderCursor, CursorShownAfterDrawingIsMovedBack) {
    auto s = painted_screen(ColourMode::ANSI16);
    s->render(true, 4, 5);
    s->put(10, 10, "hi", 0x1F);
    s->render(false, 4, 5);
    EXPECT_EQ(s->render(true, 4, 5), "\x1b[4;5H\x1b[?25h");
    EXPECT_EQ(s->vt.row, 4);
    EXPECT_EQ(s->vt.col, 5);
}

// Drawing with the cursor hidden sends no cursor sequence at all.
TEST(RenderCursor, DrawingUnderAHiddenCursorLeavesItAlone) {
    auto s = painted_screen(ColourMode::ANSI16);
    s->put(10, 10, "hi", 0x1F);
    const std::string out = s->render();
    EXPECT_EQ(count_csi(out, 'l'), 0);
    EXPECT_EQ(count_csi(out, 'h'), 0);
    EXPECT_FALSE(s->vt.cursorVisible);
}

// After the bottom-right cell nothing follows but, when the cursor is shown,
// a cursor move: the terminal never scrolls.
TEST(RenderCursor, NothingButAMoveFollowsTheBottomRightCell) {
    for (const ColourMode mode : ALL_MODES) {
        SCOPED_TRACE(mode_name(mode));
        auto s = painted_screen(mode);
        s->put(25, 78, "xyz", 0x4F);
        std::string out = s->render();
        EXPECT_EQ(out.substr(out.size() - 1), "z");

        s->put(25, 80, "\xDB", 0x4F);
        out = s->render(true, 2, 2);
        const std::string block = "█";
        const std::size_t at = out.find(block);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(out.substr(at + block.size()), "\x1b[2;2H\x1b[?25h");
        EXPECT_EQ(s->mismatch(), "");
    }
}

// --- Random frames ------------------------------------------------------------------------------

// After every frame of a random sequence (single cells, runs, boxes, whole
// screens, lost terminal contents, nothing but cursor changes) the emulated terminal shows
// exactly what was drawn, and rendering the same frame again sends nothing.
TEST(RenderRandom, TerminalShowsWhatWasDrawnAfterEveryFrame) {
    for (const ColourMode mode : ALL_MODES) {
        for (unsigned seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::string(mode_name(mode)) + " seed " + std::to_string(seed));
            std::mt19937 rng(seed);
            auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
            const std::uint8_t palette[] = {0x07, 0x1E, 0x1F, 0x4E, 0x70, 0x0F, 0x9C, 0x00};
            auto attr = [&]() {
                return pick(2) ? palette[pick(8)] : static_cast<std::uint8_t>(pick(256));
            };
            auto s = std::make_unique<Screen>(mode);
            for (int frame = 0; frame < 60; ++frame) {
                SCOPED_TRACE("frame " + std::to_string(frame));
                switch (pick(7)) {
                    case 0:
                        for (Cell& c : s->drawn) {
                            c = {static_cast<std::uint8_t>(pick(256)), attr()};
                        }
                        break;
                    case 1: {
                        const int start = pick(SCREEN_CELLS);
                        const int length = 1 + pick(200);
                        const std::uint8_t a = attr();
                        for (int i = start; i < start + length && i < SCREEN_CELLS; ++i) {
                            s->drawn[i] = {static_cast<std::uint8_t>(pick(256)), a};
                        }
                        break;
                    }
                    case 2: {
                        const int top = 1 + pick(SCREEN_ROWS), left = 1 + pick(SCREEN_COLS);
                        const int bottom = top + pick(SCREEN_ROWS - top + 1);
                        const int right = left + pick(SCREEN_COLS - left + 1);
                        const std::uint8_t a = attr();
                        for (int r = top; r <= bottom; ++r) {
                            for (int c = left; c <= right; ++c) {
                                const bool edge =
                                    r == top || r == bottom || c == left || c == right;
                                s->drawn[(r - 1) * SCREEN_COLS + c - 1] = {
                                    static_cast<std::uint8_t>(edge ? 205 : ' '), a};
                            }
                        }
                        break;
                    }
                    case 3:
                        s->vt.scramble();
                        s->view.valid = false;
                        break;
                    case 4:  // only the cursor changes
                        break;
                    default:
                        for (int n = pick(5); n > 0; --n) {
                            s->drawn[pick(SCREEN_CELLS)] = {static_cast<std::uint8_t>(pick(256)),
                                                            attr()};
                        }
                        break;
                }
                // Few cursor places, so that the cursor often comes back to where it was.
                const int places[][2] = {{1, 1}, {12, 40}, {25, 80}, {1 + pick(SCREEN_ROWS), 7}};
                const int place = pick(4);
                const bool visible = pick(2) == 0;
                const int row = places[place][0], col = places[place][1];
                s->render(visible, row, col);
                ASSERT_EQ(s->mismatch(), "");
                EXPECT_EQ(s->vt.cursorVisible, visible);
                if (visible) {
                    EXPECT_EQ(s->vt.row, row);
                    EXPECT_EQ(s->vt.col, col);
                }
                EXPECT_EQ(s->vt.partialSgrs, 0);
                EXPECT_EQ(std::memcmp(s->view.shown, s->drawn, sizeof s->drawn), 0);
                EXPECT_EQ(s->render(visible, row, col), "");
            }
        }
    }
}

}  // namespace
