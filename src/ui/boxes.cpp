// The small pop-ups every part of the program uses: BLINKKEY, the key wait
// that blinks one cell; MSGBOX, the framed message answered by a key; and
// PICKBOX, the framed vertical list of choices.
//
// Divided into: splitting "|"-ended texts, the blinking key wait, the
// message box, the choice box.
#include <algorithm>
#include <string>
#include <string_view>

#include "ui/ui.h"

constexpr KeyCode BOX_ENTER = plain_key(13);
constexpr KeyCode BOX_ESC = plain_key(KEY_ESC);

// --- Splitting "|"-ended texts --------------------------------------------------------

// The pieces of text that end in "|", at most `limit` of them; what follows
// the last separator is not a piece.
static int split_pieces(std::string_view text, std::string_view* pieces, int limit) {
    int count = 0;
    std::size_t start = 0;
    while (count < limit) {
        std::size_t end = text.find('|', start);
        if (end == std::string_view::npos) break;
        pieces[count++] = text.substr(start, end - start);
        start = end + 1;
    }
    return count;
}

// a / b rounded down, for a b > 0 and an a of either sign.
static int floor_div(int a, int b) {
    int q = a / b;
    if (a % b != 0 && a < 0) --q;
    return q;
}

static std::string repeated(int count, char ch) {
    return std::string(static_cast<std::size_t>(std::max(count, 0)), ch);
}

static std::string key_bytes(KeyCode key) {
    return std::string(reinterpret_cast<const char*>(key.code), key.len);
}

static char upper_case(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// --- The blinking key wait ------------------------------------------------------------

constexpr double BLINK_PHASE_SECONDS = 0.33;

// Polls GETKEY until a key arrives or more than `seconds` pass on the
// monotonic clock, which, unlike the time of day, keeps counting past midnight.
static KeyCode poll_for(Ui& ui, double seconds) {
    double start = plat_monotonic();
    for (;;) {
        KeyCode key = GETKEY(ui);
        if (key.len != 0) return key;
        if (plat_monotonic() - start > seconds) return NO_KEY;
    }
}

KeyCode BLINKCELL(Ui& ui, int row, int column, char ch, int fg, int bg) {
    KeyCode key = NO_KEY;
    for (bool inverse = false; key.len == 0; inverse = !inverse) {
        if (inverse)
            SETCOLORINV(ui, fg, bg);
        else
            SETCOLOR(ui, fg, bg);
        PRINTAT(row, column, {&ch, 1});
        key = poll_for(ui, BLINK_PHASE_SECONDS);
    }
    return key;
}

// Waits for a key through GETKEY while the cell at (row, column) alternates
// between its own colours and their inverse (both through the monochrome
// mapping), a third of a second each. Leaves the cell in its own colours,
// which stay the current colours, and returns the key.
KeyCode BLINKKEY(Ui& ui, int row, int column) {
    char ch = static_cast<char>(plat_cell_char(row, column));
    std::uint8_t attr = plat_cell_attr(row, column);
    int fg = attr % 16;
    int bg = attr / 16;
    KeyCode key = BLINKCELL(ui, row, column, ch, fg, bg);
    SETCOLOR(ui, fg, bg);
    PRINTAT(row, column, {&ch, 1});
    return key;
}

// --- The message box ------------------------------------------------------------------

constexpr int MSGBOX_LINES_MAX = 18;
constexpr int MSGBOX_WIDTH_MAX = 78;

// Shows the "|"-ended lines of text (the first 18) centred in a double frame
// with a small answer box below them, in yellow and bright white on red
// through SETCOLOR, and waits with BLINKKEY in the answer box until a key in
// `keys` is pressed (any key when keys is empty). Uses one level of ui.stack
// and restores the screen. answer: the key's bytes, or empty when keys is
// empty; left as it was when a line is wider than 78, in which case nothing
// is drawn and the stack is not touched.
void MSGBOX(Ui& ui, std::string_view text, std::string_view keys, std::string& answer) {
    std::string_view lines[MSGBOX_LINES_MAX];
    int n = split_pieces(text, lines, MSGBOX_LINES_MAX);
    int width = 0;
    for (int k = 0; k < n; ++k) width = std::max(width, static_cast<int>(lines[k].size()));
    if (width > MSGBOX_WIDTH_MAX) return;

    SAVESCREEN(ui);
    int left = floor_div(78 - width, 2) + 1;
    int top = floor_div(19 - n, 2) + 1;
    SETCOLOR(ui, 14, 4);
    PRINTAT(top, left, DOUBLE_TOP_LEFT + repeated(width, DOUBLE_HORIZONTAL) + DOUBLE_TOP_RIGHT);
    for (int k = 1; k <= n + 3; ++k) {
        std::string field;
        if (k <= n) {
            int length = static_cast<int>(lines[k - 1].size());
            field = repeated(floor_div(width - length, 2), ' ') + std::string(lines[k - 1]);
        }
        field += repeated(width - static_cast<int>(field.size()), ' ');
        SETCOLOR(ui, 14, 4);
        PRINTAT(top + k, left, std::string(1, DOUBLE_VERTICAL));
        SETCOLOR(ui, 15, 4);
        plat_print(field);
        SETCOLOR(ui, 14, 4);
        plat_print(std::string(1, DOUBLE_VERTICAL));
    }
    PRINTAT(top + n + 4, left,
            DOUBLE_BOTTOM_LEFT + repeated(width, DOUBLE_HORIZONTAL) + DOUBLE_BOTTOM_RIGHT);

    int answerColumn = left + floor_div(width - 2, 2);
    PRINTAT(top + n + 1, answerColumn,
            DOUBLE_TOP_LEFT + repeated(3, DOUBLE_HORIZONTAL) + DOUBLE_TOP_RIGHT);
    PRINTAT(top + n + 2, answerColumn, DOUBLE_VERTICAL + repeated(3, ' ') + DOUBLE_VERTICAL);
    PRINTAT(top + n + 3, answerColumn,
            DOUBLE_BOTTOM_LEFT + repeated(3, DOUBLE_HORIZONTAL) + DOUBLE_BOTTOM_RIGHT);

    int answerRow = top + n + 2;
    for (;;) {
        std::string typed = key_bytes(BLINKKEY(ui, answerRow, answerColumn + 2));
        if (keys.empty()) {
            answer.clear();
            break;
        }
        if (keys.find(typed) != std::string_view::npos) {
            answer = typed;
            break;
        }
    }
    // The answer stands in its cell until the screen comes back.
    if (answer.size() == 1 && answer[0] >= 32 && answer[0] <= 126)
        PRINTAT(answerRow, answerColumn + 2, answer);
    RESTSCREEN(ui);
}

// --- The choice box -------------------------------------------------------------------

constexpr int PICKBOX_SEGMENTS_MAX = 23;
constexpr int PICKBOX_WIDTH_MAX = 70;

namespace {

struct ColourPair {
    int fg;  // 0..15
    int bg;  // 0..7
};

// The colours of one style of the choice box, set without the monochrome mapping.
struct PickColours {
    ColourPair frame;        // frame, keys and items
    ColourPair title;        // the title field
    ColourPair highlighted;  // the key and text of the current item
};

}  // namespace

constexpr PickColours PICK_STYLE1_COLOUR = {{1, 7}, {0, 7}, {15, 1}};
constexpr PickColours PICK_OTHER_COLOUR = {{15, 1}, {11, 1}, {0, 7}};
constexpr PickColours PICK_STYLE1_MONO = {{7, 0}, {7, 0}, {0, 7}};
constexpr PickColours PICK_OTHER_MONO = {{0, 7}, {0, 7}, {7, 0}};

static void set_colours(ColourPair pair) { plat_set_color(pair.fg, pair.bg); }

// A horizontal rule of the box: the left edge, three fill characters over the
// key column, the joint, the fill over the texts, the right edge.
static std::string rule(char leftEdge, char fill, char joint, char rightEdge, int boxWidth) {
    return leftEdge + repeated(3, fill) + joint + repeated(boxWidth - 6, fill) + rightEdge;
}

// Draws the key and the text of the item on `row` in the given colours; the
// frame characters around them stay as they are.
static void draw_item_pieces(const std::string& line, int row, int column, int width,
                             ColourPair colours) {
    set_colours(colours);
    PRINTAT(row, column + 1, line.substr(1, 3));
    PRINTAT(row, column + 5, line.substr(5, static_cast<std::size_t>(width) + 1));
}

// Shows the "|"-ended items (23 segments at most; an empty segment draws a
// separator) with their keys in a frame whose top-left corner is at
// (row, column), under the title when there is one, and lets the user move
// the highlight with Up and Down and pick with Enter or an item's key. keys
// holds one key per item; any other length means digits (below 10 items) or
// letters. Draws over the screen without saving it: the callers save and
// restore. choice in: the item highlighted first (1 when out of range); out:
// the item picked, 0 for Esc, or minus the scan code of PgUp, PgDn or
// F1..F10. With no item at all nothing is drawn and choice keeps its value.
void PICKBOX(Ui& ui, std::string_view items, std::string_view keys, std::string_view title,
             int& choice, int row, int column, int style) {
    const PickColours& colours = ISMONO(ui) ? (style == 1 ? PICK_STYLE1_MONO : PICK_OTHER_MONO)
                                            : (style == 1 ? PICK_STYLE1_COLOUR : PICK_OTHER_COLOUR);
    if (choice < 1) choice = 1;

    std::string_view segments[PICKBOX_SEGMENTS_MAX];
    int segmentCount = split_pieces(items, segments, PICKBOX_SEGMENTS_MAX);
    int segmentOf[PICKBOX_SEGMENTS_MAX];  // item i's segment at index i - 1
    int itemCount = 0;
    int width = 0;
    for (int s = 1; s <= segmentCount; ++s) {
        if (segments[s - 1].empty()) continue;
        segmentOf[itemCount++] = s;
        width = std::max(width, static_cast<int>(segments[s - 1].size()));
    }
    if (itemCount == 0) return;
    // An item the caller's choice does not name starts the box on the first.
    if (choice > itemCount) choice = 1;
    width = std::min(width, PICKBOX_WIDTH_MAX);

    std::string effectiveKeys;
    if (keys.size() == static_cast<std::size_t>(itemCount)) {
        effectiveKeys = keys;
    } else {
        for (int i = 0; i < itemCount; ++i)
            effectiveKeys += static_cast<char>(itemCount < 10 ? '1' + i : 'A' + i);
    }
    std::string lines[PICKBOX_SEGMENTS_MAX];  // item i's line at index i - 1
    for (int i = 0; i < itemCount; ++i) {
        std::string text(segments[segmentOf[i] - 1].substr(0, static_cast<std::size_t>(width)));
        text += repeated(width - static_cast<int>(text.size()), ' ');
        lines[i] = std::string(1, DOUBLE_VERTICAL) + ' ' +
                   effectiveKeys[static_cast<std::size_t>(i)] + ' ' + DOUBLE_VERTICAL + ' ' + text +
                   ' ' + DOUBLE_VERTICAL;
    }

    int boxWidth = width + 8;
    int top = row;  // the rule above the first segment
    set_colours(colours.frame);
    if (!title.empty()) {
        PRINTAT(row, column,
                DOUBLE_TOP_LEFT + repeated(boxWidth - 2, DOUBLE_HORIZONTAL) + DOUBLE_TOP_RIGHT);
        std::string field = repeated(boxWidth - 2, ' ');
        int at = floor_div(boxWidth - static_cast<int>(title.size()), 2) - 1;  // 0-based in field
        for (int i = 0; i < static_cast<int>(title.size()); ++i)
            if (at + i >= 0 && at + i < static_cast<int>(field.size()))
                field[static_cast<std::size_t>(at + i)] = title[static_cast<std::size_t>(i)];
        PRINTAT(row + 1, column, std::string(1, DOUBLE_VERTICAL));
        set_colours(colours.title);
        plat_print(field);
        set_colours(colours.frame);
        plat_print(std::string(1, DOUBLE_VERTICAL));
        top = row + 2;
        PRINTAT(
            top, column,
            rule(DOUBLE_TEE_RIGHT, DOUBLE_HORIZONTAL, DOUBLE_TEE_DOWN, DOUBLE_TEE_LEFT, boxWidth));
    } else {
        PRINTAT(
            row, column,
            rule(DOUBLE_TOP_LEFT, DOUBLE_HORIZONTAL, DOUBLE_TEE_DOWN, DOUBLE_TOP_RIGHT, boxWidth));
    }
    for (int s = 1, item = 0; s <= segmentCount; ++s) {
        if (segments[s - 1].empty()) {
            PRINTAT(top + s, column,
                    rule(DOUBLE_VERTICAL_SINGLE_RIGHT, SINGLE_HORIZONTAL,
                         DOUBLE_VERTICAL_SINGLE_CROSS, DOUBLE_VERTICAL_SINGLE_LEFT, boxWidth));
        } else {
            PRINTAT(top + s, column, lines[item++]);
        }
    }
    PRINTAT(
        top + segmentCount + 1, column,
        rule(DOUBLE_BOTTOM_LEFT, DOUBLE_HORIZONTAL, DOUBLE_TEE_UP, DOUBLE_BOTTOM_RIGHT, boxWidth));

    int highlightedItem = choice;
    int result = 0;
    for (;;) {
        draw_item_pieces(lines[highlightedItem - 1], top + segmentOf[highlightedItem - 1], column,
                         width, colours.highlighted);
        KeyCode key = WAITKEY(ui);
        bool enter = same_key(key, BOX_ENTER);
        if (!enter)
            draw_item_pieces(lines[highlightedItem - 1], top + segmentOf[highlightedItem - 1],
                             column, width, colours.frame);
        if (same_key(key, extended_key(SCAN_UP)) && highlightedItem > 1) --highlightedItem;
        if (same_key(key, extended_key(SCAN_DOWN)) && highlightedItem < itemCount)
            ++highlightedItem;
        if (same_key(key, BOX_ESC)) {
            result = 0;
            break;
        }
        if (key.len == 2 && ((key.code[1] >= SCAN_F1 && key.code[1] <= SCAN_F10) ||
                             key.code[1] == SCAN_PGUP || key.code[1] == SCAN_PGDN)) {
            result = -key.code[1];
            break;
        }
        if (key.len == 1) {
            char typed = upper_case(static_cast<char>(key.code[0]));
            int pickedItem = 0;
            for (int i = 1; i <= itemCount && pickedItem == 0; ++i)
                if (upper_case(effectiveKeys[static_cast<std::size_t>(i - 1)]) == typed)
                    pickedItem = i;
            if (pickedItem != 0) {
                // Picked by its key: shown under the highlight as it closes.
                highlightedItem = pickedItem;
                draw_item_pieces(lines[highlightedItem - 1], top + segmentOf[highlightedItem - 1],
                                 column, width, colours.highlighted);
                enter = true;
            }
        }
        if (enter) {
            result = highlightedItem;
            break;
        }
    }
    choice = result;
}
