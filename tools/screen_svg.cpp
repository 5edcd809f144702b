// Turns a screen of cells into SVG: the black page, the backgrounds, then the
// text, each row from left to right.
#include "tools/screen_svg.h"

#include "platform/platform.h"

// The VGA text colours, as the terminal shows them with COLORTERM=truecolor.
static const char* const PC_COLOURS[16] = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF"};

// The text size at which DejaVu Sans Mono, the usual monospace font of Linux
// (and Menlo, its kin on the Mac), advances 9 pixels a character, so that
// text stands in its cells also where textLength is not honoured; its
// box-drawing glyphs are then a little taller than the 17 pixels of a row and
// join from row to row. The baseline stands at the font's ascent.
constexpr const char* FONT_SIZE = "14.95";
constexpr int BASELINE = 14;

static std::string number(int n) { return std::to_string(n); }

// Text of XML, with the characters that markup would take escaped.
static void append_escaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
}

static int background(const Cell& cell) { return (cell.attr >> 4) & 7; }
static int foreground(const Cell& cell) { return cell.attr & 15; }
static bool same_colours(const Cell& a, const Cell& b) {
    return (a.attr & 0x7F) == (b.attr & 0x7F);
}
static bool blank(const Cell& cell) { return cell.ch == ' ' || cell.ch == 0 || cell.ch == 255; }

// The rectangles of the runs of one row whose background is not black.
static void append_backgrounds(std::string& out, const Cell* row, int y) {
    int col = 0;
    while (col < SCREEN_COLS) {
        int end = col + 1;
        while (end < SCREEN_COLS && background(row[end]) == background(row[col])) ++end;
        if (background(row[col]) != 0)
            out += "<rect x=\"" + number(col * SVG_CELL_WIDTH) + "\" y=\"" + number(y) +
                   "\" width=\"" + number((end - col) * SVG_CELL_WIDTH) + "\" height=\"" +
                   number(SVG_CELL_HEIGHT) + "\" fill=\"" + PC_COLOURS[background(row[col])] +
                   "\"/>\n";
        col = end;
    }
}

// The text of the runs of one row with equal attributes, without the blanks
// at either end of a run; a run of blanks only draws nothing.
static void append_texts(std::string& out, const Cell* row, int y) {
    int col = 0;
    while (col < SCREEN_COLS) {
        int end = col + 1;
        while (end < SCREEN_COLS && same_colours(row[end], row[col])) ++end;
        int first = col;
        int last = end;
        while (first < last && blank(row[first])) ++first;
        while (last > first && blank(row[last - 1])) --last;
        if (first < last) {
            out += "<text x=\"" + number(first * SVG_CELL_WIDTH) + "\" y=\"" +
                   number(y + BASELINE) + "\" textLength=\"" +
                   number((last - first) * SVG_CELL_WIDTH) +
                   "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" +
                   PC_COLOURS[foreground(row[col])] + "\">";
            for (int c = first; c < last; ++c) append_escaped(out, cp437_to_utf8(row[c].ch));
            out += "</text>\n";
        }
        col = end;
    }
}

std::string screen_svg(const Cell* cells, std::string_view title) {
    const std::string width = number(SCREEN_COLS * SVG_CELL_WIDTH);
    const std::string height = number(SCREEN_ROWS * SVG_CELL_HEIGHT);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
           "\" viewBox=\"0 0 " + width + " " + height + "\" role=\"img\">\n<title>";
    append_escaped(out, title);
    // Edges on whole pixels: rows of one colour show no seams between them
    // when the picture is scaled.
    out += "</title>\n<g shape-rendering=\"crispEdges\">\n<rect width=\"" + width + "\" height=\"" +
           height + "\" fill=\"" + PC_COLOURS[0] + "\"/>\n";
    for (int r = 0; r < SCREEN_ROWS; ++r)
        append_backgrounds(out, cells + r * SCREEN_COLS, r * SVG_CELL_HEIGHT);
    out += "</g>\n";
    out +=
        "<g font-family=\"'DejaVu Sans Mono', Menlo, Consolas, 'Liberation Mono', monospace\" "
        "font-size=\"";
    out += FONT_SIZE;
    out += "\" xml:space=\"preserve\">\n";
    for (int r = 0; r < SCREEN_ROWS; ++r)
        append_texts(out, cells + r * SCREEN_COLS, r * SVG_CELL_HEIGHT);
    out += "</g>\n</svg>\n";
    return out;
}
