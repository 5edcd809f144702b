// The SVG pictures of the screen: runs of colour, the text of a run, the
// code page 437 glyphs and the escaping of markup.
#include "tools/screen_svg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A screen of blanks in white on black.
static std::vector<Cell> blank_screen() { return std::vector<Cell>(SCREEN_CELLS, Cell{' ', 0x07}); }

static void put(std::vector<Cell>& cells, int row, int col, const std::string& text,
                std::uint8_t attr) {
    for (std::size_t i = 0; i < text.size(); ++i)
        cells[(row - 1) * SCREEN_COLS + col - 1 + static_cast<int>(i)] =
            Cell{static_cast<std::uint8_t>(text[i]), attr};
}

static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A blank screen is the black page alone: no backgrounds, no text.
TEST(ScreenSvg, BlankScreenIsThePageAlone) {
    std::vector<Cell> cells = blank_screen();
    std::string svg = screen_svg(cells.data(), "blank");
    EXPECT_EQ(count(svg, "<rect"), 1);
    EXPECT_EQ(count(svg, "<text"), 0);
    EXPECT_NE(svg.find("width=\"720\" height=\"425\""), std::string::npos);
    EXPECT_NE(svg.find("<title>blank</title>"), std::string::npos);
}

// A run of one attribute is one rectangle of its background and one text of
// its foreground, placed on its cells and stretched over them; the blanks at
// the ends of a run are left out of its text, not out of its background.
TEST(ScreenSvg, RunBecomesOneRectangleAndOneText) {
    std::vector<Cell> cells = blank_screen();
    put(cells, 3, 11, " MAIN  MENU ", 0x4F);  // bright white on red, columns 11..22
    std::string svg = screen_svg(cells.data(), "run");
    EXPECT_NE(svg.find("<rect x=\"90\" y=\"34\" width=\"108\" height=\"17\" fill=\"#AA0000\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(
        svg.find("<text x=\"99\" y=\"48\" textLength=\"90\" lengthAdjust=\"spacingAndGlyphs\" "
                 "fill=\"#FFFFFF\">MAIN  MENU</text>"),
        std::string::npos)
        << svg;
    EXPECT_EQ(count(svg, "<rect"), 2);
    EXPECT_EQ(count(svg, "<text"), 1);
}

// Runs split where the attribute changes; the blink bit belongs to no run.
TEST(ScreenSvg, RunsSplitAtAttributes) {
    std::vector<Cell> cells = blank_screen();
    put(cells, 1, 1, "AB", 0x1E);
    put(cells, 1, 3, "CD", 0x9E);  // the same colours, blinking
    put(cells, 1, 5, "EF", 0x14);  // red on the same blue
    std::string svg = screen_svg(cells.data(), "split");
    EXPECT_EQ(count(svg, "<rect"), 2) << svg;  // the page, one blue run of 6 cells
    EXPECT_NE(svg.find("width=\"54\" height=\"17\" fill=\"#0000AA\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("fill=\"#FFFF55\">ABCD</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("fill=\"#AA0000\">EF</text>"), std::string::npos) << svg;
}

// Characters are the glyphs of code page 437 in UTF-8, and the characters of
// markup are escaped, so the file stays well-formed.
TEST(ScreenSvg, GlyphsAndEscapes) {
    std::vector<Cell> cells = blank_screen();
    put(cells, 25, 1, "\xC9\xCD\xBB <ESC> & \x1A", 0x07);
    std::string svg = screen_svg(cells.data(), "a <b> & c");
    EXPECT_NE(svg.find(">╔═╗ &lt;ESC&gt; &amp; →</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<title>a &lt;b&gt; &amp; c</title>"), std::string::npos);
    EXPECT_EQ(svg.find("<ESC>"), std::string::npos);
}
