// The record form (screen 2): its frame, title banner and labels as drawn and
// coloured, and the cells left blank for the record editor to fill.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/data.h"
#include "platform/headless.h"
#include "tests/screen_helpers.h"
#include "ui/ui.h"

class RecordForm : public ::testing::Test {
protected:
    void show(int videoMode) {
        headless_reset();
        ui = std::make_unique<Ui>();
        INITUI(*ui, videoMode);
        BUILDSCREENS(*ui);
        SHOWSCREEN(*ui, BANK_RECORD_FORM);
    }
    std::unique_ptr<Ui> ui;
};

// On a monochrome display a background of blue, red or magenta turns into
// black on white and every other one into white on black.
static std::uint8_t mono(int bg) { return bg == 1 || bg == 4 || bg == 5 ? attr(0, 7) : attr(7, 0); }

static const char BANNER[] = "      S U R E    S T R I D E    K O R - V E L     ";

// Where a field lies on the form: the program's own field table, whose
// places the field table's tests pin.
struct FieldPlace {
    int row, col, width;
};

static FieldPlace field_place(int f) {
    const FieldDefinitionData& def = FIELD_DEFINITIONS[f];
    return FieldPlace{def.row, def.column, def.width};
}

struct Label {
    int row, col;
    const char* text;
    int fg, bg;
};

static const Label LABELS[] = {
    {7, 4, " Task to be done   ", 15, 1},
    {9, 4, " Date assigned     ", 15, 1},
    {9, 33, " Date to be done ", 15, 1},
    {9, 60, " Time ", 15, 1},
    {11, 4, " Description ", 15, 1},
    {19, 4, " Main Index ", 15, 4},
    {19, 28, " Numeric fields ", 15, 5},
    {20, 28, " (user defined) ", 15, 5},
    {21, 4, " 2nd Index  ", 15, 4},
    {19, 46, " A.", 15, 5},
    {20, 46, " B.", 15, 5},
    {21, 46, " C.", 15, 5},
    {22, 46, " D.", 15, 5},
};

// The fields (0-based) whose cells include (row, col).
static int fields_at(int row, int col) {
    int count = 0;
    for (int f = 0; f < 21; ++f) {
        const FieldPlace place = field_place(f);
        if (place.row == row && col >= place.col && col < place.col + place.width) ++count;
    }
    return count;
}

// The frame, the banner with its outline and the labels read as drawn; row 1
// is left blank beside the banner for the record header.
TEST_F(RecordForm, PictureRows) {
    show(3);
    const std::pair<int, const char*> rows[] = {
        {1, "              │                                                  │              "},
        {2, "╔═════════════╡      S U R E    S T R I D E    K O R - V E L     ╞═════════════╗"},
        {3, "║             │                                                  │             ║"},
        {4, "║             ╘══════════════════════════════════════════════════╛             ║"},
        {7, "║   Task to be done                                                            ║"},
        {9, "║   Date assigned                Date to be done            Time               ║"},
        {11, "║   Description                                                                ║"},
        {19, "║   Main Index              Numeric fields    A.                               ║"},
        {20, "║                           (user defined)    B.                               ║"},
        {21, "║   2nd Index                                 C.                               ║"},
        {22, "║                                             D.                               ║"},
        {24, "╚══════════════════════════════════════════════════════════════════════════════╝"},
    };
    for (const auto& [row, text] : rows) {
        SCOPED_TRACE(::testing::Message() << "row " << row);
        EXPECT_EQ(headless_row_text(row), text);
    }
    for (int row = 5; row <= 23; ++row) {
        SCOPED_TRACE(::testing::Message() << "row " << row);
        std::string bytes = headless_row_bytes(row);
        EXPECT_EQ(bytes.front(), '\xBA');
        EXPECT_EQ(bytes.back(), '\xBA');
    }
}

// The lines of the frame are the code page's box characters: 179 and 186
// upright, 201 187 200 188 corners, 205 across, 181 198 212 190 where the
// banner's outline meets the frame.
TEST_F(RecordForm, FrameCharacterCodes) {
    show(3);
    const std::string across13(13, '\xCD');
    const std::pair<int, std::string> rows[] = {
        {1, std::string(14, ' ') + "\xB3" + std::string(50, ' ') + "\xB3" + std::string(14, ' ')},
        {2, "\xC9" + across13 + "\xB5" + BANNER + "\xC6" + across13 + "\xBB"},
        {3, "\xBA" + std::string(13, ' ') + "\xB3" + std::string(50, ' ') + "\xB3" +
                std::string(13, ' ') + "\xBA"},
        {4, "\xBA" + std::string(13, ' ') + "\xD4" + std::string(50, '\xCD') + "\xBE" +
                std::string(13, ' ') + "\xBA"},
        {24, "\xC8" + std::string(78, '\xCD') + "\xBC"},
    };
    for (const auto& [row, bytes] : rows) {
        SCOPED_TRACE(::testing::Message() << "row " << row);
        EXPECT_EQ(headless_row_bytes(row), bytes);
    }
}

struct CellColour {
    int row, col;
    int fg, bg;
    const char* what;
};

// Frame and banner outline are light blue on black, the banner yellow on red,
// the inside and the header's place on row 1 bright white on black; on a
// monochrome display the background alone decides.
TEST_F(RecordForm, FrameAndBannerColours) {
    const CellColour cells[] = {
        {1, 1, 15, 0, "header place, left"},
        {1, 14, 15, 0, "header place, left end"},
        {1, 15, 9, 0, "banner outline, row 1 left"},
        {1, 16, 14, 4, "banner, row 1 first"},
        {1, 65, 14, 4, "banner, row 1 last"},
        {1, 66, 9, 0, "banner outline, row 1 right"},
        {1, 67, 15, 0, "header place, right"},
        {1, 80, 15, 0, "header place, right end"},
        {2, 1, 9, 0, "top left corner"},
        {2, 8, 9, 0, "top edge, left"},
        {2, 15, 9, 0, "joint left of the banner"},
        {2, 16, 14, 4, "banner text, first"},
        {2, 22, 14, 4, "banner text, S of SURE"},
        {2, 65, 14, 4, "banner text, last"},
        {2, 66, 9, 0, "joint right of the banner"},
        {2, 72, 9, 0, "top edge, right"},
        {2, 80, 9, 0, "top right corner"},
        {3, 1, 9, 0, "left edge, row 3"},
        {3, 2, 15, 0, "inside, row 3 left"},
        {3, 15, 9, 0, "banner outline, row 3 left"},
        {3, 40, 14, 4, "banner, row 3"},
        {3, 66, 9, 0, "banner outline, row 3 right"},
        {3, 79, 15, 0, "inside, row 3 right"},
        {3, 80, 9, 0, "right edge, row 3"},
        {4, 14, 15, 0, "inside left of the banner's foot"},
        {4, 15, 9, 0, "banner's foot, left end"},
        {4, 40, 9, 0, "banner's foot"},
        {4, 66, 9, 0, "banner's foot, right end"},
        {4, 67, 15, 0, "inside right of the banner's foot"},
        {5, 1, 9, 0, "left edge, row 5"},
        {5, 40, 15, 0, "inside, row 5"},
        {13, 70, 15, 0, "inside, row 13"},
        {23, 1, 9, 0, "left edge, row 23"},
        {23, 40, 15, 0, "inside, row 23"},
        {23, 80, 9, 0, "right edge, row 23"},
        {24, 1, 9, 0, "bottom left corner"},
        {24, 40, 9, 0, "bottom edge"},
        {24, 80, 9, 0, "bottom right corner"},
        {25, 1, 15, 0, "status row"},
    };
    show(3);
    for (const CellColour& c : cells) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(plat_cell_attr(c.row, c.col), attr(c.fg, c.bg));
    }
    show(VIDEO_MODE_MONO);
    for (const CellColour& c : cells) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(plat_cell_attr(c.row, c.col), c.row == 25 ? attr(15, 0) : mono(c.bg));
    }
}

// Every label stands at its row and column in its own colours, and the cells
// just before and after it are back in the inside colour or in the next part.
TEST_F(RecordForm, LabelsInTheirColours) {
    for (int videoMode : {3, VIDEO_MODE_MONO}) {
        show(videoMode);
        for (const Label& label : LABELS) {
            SCOPED_TRACE(::testing::Message() << "mode " << videoMode << " label \"" << label.text
                                              << "\" at " << label.row << "/" << label.col);
            std::string text = label.text;
            EXPECT_EQ(headless_row_bytes(label.row).substr(label.col - 1, text.size()), text);
            std::uint8_t want = videoMode == 3 ? attr(label.fg, label.bg) : mono(label.bg);
            for (int i = 0; i < static_cast<int>(text.size()); ++i)
                EXPECT_EQ(plat_cell_attr(label.row, label.col + i), want)
                    << "column " << label.col + i;
            std::uint8_t inside = videoMode == 3 ? attr(15, 0) : mono(0);
            EXPECT_EQ(plat_cell_attr(label.row, label.col - 1), inside) << "before";
        }
    }
}

// " A." to " D." run on as 17 blanks in magenta up to column 65, under the
// user label fields; column 66 is back to the inside colour.
TEST_F(RecordForm, UserLabelBands) {
    for (int videoMode : {3, VIDEO_MODE_MONO}) {
        show(videoMode);
        std::uint8_t band = videoMode == 3 ? attr(15, 5) : mono(5);
        std::uint8_t inside = videoMode == 3 ? attr(15, 0) : mono(0);
        for (int row = 19; row <= 22; ++row) {
            SCOPED_TRACE(::testing::Message() << "mode " << videoMode << " row " << row);
            EXPECT_EQ(headless_row_bytes(row).substr(48, 17), std::string(17, ' '));
            for (int col = 46; col <= 65; ++col)
                EXPECT_EQ(plat_cell_attr(row, col), band) << "column " << col;
            EXPECT_EQ(plat_cell_attr(row, 66), inside);
        }
    }
}

// The form leaves every field's cells blank for the record editor: bright
// white on black, except the user labels, which lie in the magenta bands.
TEST_F(RecordForm, FieldCellsAreBlank) {
    show(3);
    for (int f = 0; f < 21; ++f) {
        const FieldPlace field = field_place(f);
        SCOPED_TRACE(::testing::Message() << "field " << f + 1);
        EXPECT_EQ(headless_row_bytes(field.row).substr(field.col - 1, field.width),
                  std::string(field.width, ' '));
        bool userLabel = field.col == 50;
        std::uint8_t want = userLabel ? attr(15, 5) : attr(15, 0);
        for (int col = field.col; col < field.col + field.width; ++col)
            EXPECT_EQ(plat_cell_attr(field.row, col), want) << "column " << col;
    }
}

// Every field of the table lies inside the frame, below the banner, with a
// picture as wide as the field, and no two fields share a cell.
TEST(RecordFormLayout, FieldsFitInsideTheFrame) {
    for (int f = 0; f < 21; ++f) {
        SCOPED_TRACE(::testing::Message() << "field " << f + 1);
        const FieldPlace field = field_place(f);
        EXPECT_GE(field.row, 5) << "reaches into the banner";
        EXPECT_LE(field.row, 23) << "reaches into the bottom edge";
        EXPECT_GE(field.col, 2) << "reaches into the left edge";
        EXPECT_LE(field.col + field.width - 1, 79) << "runs into the right edge";
        EXPECT_EQ(std::string(FIELD_DEFINITIONS[f].picture).size(),
                  static_cast<std::size_t>(field.width));
        for (int col = field.col; col < field.col + field.width; ++col)
            EXPECT_EQ(fields_at(field.row, col), 1) << "column " << col;
    }
}

// No label's text reaches into a field of the program's own field table, and
// no two labels share a cell.
TEST(RecordFormLayout, NoLabelOverlapsAField) {
    int labelled[SCREEN_ROWS + 1][SCREEN_COLS + 1] = {};
    for (const Label& label : LABELS) {
        SCOPED_TRACE(label.text);
        int length = static_cast<int>(std::string(label.text).size());
        for (int col = label.col; col < label.col + length; ++col) {
            EXPECT_EQ(fields_at(label.row, col), 0) << "column " << col;
            EXPECT_EQ(++labelled[label.row][col], 1) << "column " << col;
        }
    }
}
