// The built-in screen data: every screen is 24 rows of 80 code-page-437
// characters with a colour for each, and the main banner looks as drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/data.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/screen_helpers.h"
#include "ui/ui.h"

// Each picture row is 80 characters of the code page and each colour row has
// a known key for every cell, so the texts of a screen add up to 1920.
TEST(ScreenData, EveryScreenIs24RowsOf80Cells) {
    for (int n = 0; n < SCREEN_DATA_SCREENS; ++n) {
        const ScreenArt& art = SCREEN_DATA[n];
        ASSERT_GT(art.legendCount, 0);
        for (int r = 0; r < SCREEN_DATA_ROWS; ++r) {
            SCOPED_TRACE(::testing::Message() << "screen " << n + 1 << " row " << r + 1);
            if (art.picture[r]) {
                std::string cells = cp437_from_utf8(art.picture[r]);
                EXPECT_EQ(cells.size(), 80u);
                EXPECT_EQ(cp437_string_to_utf8(cells), art.picture[r])
                    << "not all in code page 437";
            }
            if (art.colours[r]) {
                std::string keys = art.colours[r];
                EXPECT_EQ(keys.size(), 80u);
                for (char key : keys) {
                    bool known = false;
                    for (int k = 0; k < art.legendCount; ++k) known |= art.legend[k].key == key;
                    EXPECT_TRUE(known) << "unknown colour key " << key;
                }
            }
        }
    }
}

class Banner : public ::testing::Test {
protected:
    void show(int videoMode) {
        headless_reset();
        ui = std::make_unique<Ui>();
        INITUI(*ui, videoMode);
        BUILDSCREENS(*ui);
        SHOWSCREEN(*ui, BANK_MAIN_BANNER);
    }
    std::unique_ptr<Ui> ui;
};

// The banner's frame, monitor, words, case and keyboard in their places.
TEST_F(Banner, PictureRows) {
    show(3);
    EXPECT_EQ(headless_row_text(1),
              "╔══════════════════════════════════════════════════════════════════════════════╗");
    EXPECT_EQ(headless_row_text(5),
              "║                           ██       S U R E       ██                          ║");
    EXPECT_EQ(headless_row_text(8),
              "║                           ██ KOR-VEL Task Filer  ██                          ║");
    EXPECT_EQ(headless_row_text(13),
              "║                   █ ▀▀   ▬ ▬                ┌───────────┐ █                  ║");
    EXPECT_EQ(headless_row_text(20),
              "╚══════════════════════════════════════════════════════════════════════════════╝");
    for (int row = 21; row <= 25; ++row) EXPECT_EQ(headless_row_text(row), std::string(80, ' '));
}

struct CellColour {
    int row, col;
    std::uint8_t colour;  // in colour mode
    std::uint8_t mono;    // on a monochrome display
    const char* what;
};

// Each part of the drawing has its colours, and on a monochrome display the
// background alone decides between white on black and black on white.
TEST_F(Banner, Colours) {
    const CellColour cells[] = {
        {1, 1, attr(0, 3), attr(7, 0), "frame"},
        {2, 2, attr(0, 3), attr(7, 0), "background"},
        {2, 29, attr(9, 3), attr(7, 0), "monitor"},
        {3, 31, attr(9, 0), attr(7, 0), "monitor inner edge, top"},
        {10, 51, attr(9, 0), attr(7, 0), "monitor inner edge, bottom"},
        {4, 31, attr(0, 0), attr(7, 0), "monitor screen"},
        {4, 35, attr(0, 4), attr(0, 7), "rule above the words"},
        {5, 38, attr(14, 4), attr(0, 7), "S of SURE"},
        {6, 36, attr(14, 4), attr(0, 7), "S of STRIDE"},
        {7, 47, attr(0, 4), attr(0, 7), "rule below the words"},
        {8, 32, attr(0, 7), attr(7, 0), "program name"},
        {9, 35, attr(0, 7), attr(7, 0), "FREE SOFTWARE"},
        {11, 46, attr(9, 3), attr(7, 0), "monitor base"},
        {12, 21, attr(1, 1), attr(0, 7), "case"},
        {13, 23, attr(3, 1), attr(0, 7), "short rule"},
        {13, 28, attr(10, 1), attr(0, 7), "light"},
        {14, 50, attr(3, 1), attr(0, 7), "diskette slot"},
        {17, 40, attr(1, 1), attr(0, 7), "case bottom"},
        {16, 20, attr(8, 3), attr(7, 0), "cable"},
        {18, 22, attr(8, 3), attr(7, 0), "cable end"},
        {18, 24, attr(0, 3), attr(7, 0), "keys"},
        {19, 23, attr(1, 3), attr(7, 0), "keyboard edge"},
        {21, 1, attr(15, 0), attr(7, 0), "blank rows"},
    };
    show(3);
    for (const CellColour& c : cells) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(plat_cell_attr(c.row, c.col), c.colour);
    }
    show(VIDEO_MODE_MONO);
    for (const CellColour& c : cells) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(plat_cell_attr(c.row, c.col), c.mono);
    }
}

// Every screen of the bank shows its source: each row reads as its picture
// row (a missing row blank), and each cell is in the colours of its key in
// the screen's legend (a missing colour row all the first key).
TEST(ScreenData, EachShownRowIsItsSourceRow) {
    headless_reset();
    auto ui = std::make_unique<Ui>();
    INITUI(*ui, 3);
    BUILDSCREENS(*ui);
    for (int n = 1; n <= SCREEN_DATA_SCREENS; ++n) {
        const ScreenArt& art = SCREEN_DATA[n - 1];
        SHOWSCREEN(*ui, n);
        for (int r = 1; r <= SCREEN_DATA_ROWS; ++r) {
            SCOPED_TRACE(::testing::Message() << "screen " << n << " row " << r);
            const char* picture = art.picture[r - 1];
            EXPECT_EQ(headless_row_text(r), picture ? std::string(picture) : std::string(80, ' '));
            const char* keys = art.colours[r - 1];
            std::vector<std::uint8_t> want;
            for (int col = 1; col <= SCREEN_COLS; ++col) {
                const char key = keys ? keys[col - 1] : art.legend[0].key;
                for (int k = 0; k < art.legendCount; ++k)
                    if (art.legend[k].key == key)
                        want.push_back(attr(art.legend[k].foreground, art.legend[k].background));
            }
            EXPECT_EQ(headless_row_attrs(r), want);
        }
    }
}
