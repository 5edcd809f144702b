// The fatal stop and the two forms of the horizontal menu: DOMENU, the boxed
// menu on rows 21..25 with a title and a help line, and DOMENULINE, the
// one-line menu on the status line whose items may be disabled.
//
// Divided into: the fatal stop, what both forms share (checking the set-up,
// placing and drawing the bar), the boxed menu, the one-line menu.
#include <algorithm>
#include <string>
#include <string_view>

#include "ui/ui.h"

// --- The fatal stop -------------------------------------------------------------------

// Clears the screen in white on black, writes the message on row 1 and ends the
// program through the platform, which gives the terminal back first.
void STOPPROGRAM(std::string_view message) {
    plat_set_color(7, 0);
    plat_cls();
    plat_locate(1, 1);
    plat_print(message);
    plat_exit(1);
}

// --- What both forms share ------------------------------------------------------------

namespace {

struct ColourPair {
    int fg;  // 0..15
    int bg;  // 0..7
};

// The colours one form of the menu draws with, chosen by the display.
struct MenuColours {
    ColourPair highlighted;  // the item under the bar
    ColourPair item;         // every other item
    ColourPair fastKey;      // the fast-key character of every other item
    ColourPair disabled;     // an item whose key is DISABLED_MARK (one-line menu only)
};

// Where the items of a checked menu go: the bar's first column and, per item,
// the 1-based position of its fast key within its text.
struct MenuLayout {
    int firstColumn;              // column of the bar's first character
    int fastPos[MENU_ITEMS_MAX];  // item i at index i - 1, 1.. item length
};

}  // namespace

constexpr ColourPair SEPARATOR_COLOURS = {14, 0};  // the blank between items, title and frame
constexpr ColourPair HELP_COLOURS = {15, 0};

constexpr MenuColours BOXED_COLOUR = {{15, 4}, {1, 7}, {4, 7}, {1, 7}};
constexpr MenuColours BOXED_MONO = {{0, 7}, {7, 0}, {9, 0}, {7, 0}};
constexpr MenuColours LINE_COLOUR = {{15, 4}, {1, 7}, {4, 7}, {2, 0}};
constexpr MenuColours LINE_MONO = {{0, 7}, {10, 0}, {9, 0}, {7, 0}};

constexpr KeyCode MENU_ENTER = plain_key(13);
constexpr KeyCode MENU_ESC = plain_key(27);
constexpr int MENU_BAR_MAX = 78;  // the widest bar that fits inside the frame

static void set_colours(ColourPair pair) { plat_set_color(pair.fg, pair.bg); }

// n / 2 rounded to the nearest integer, a half going to the even neighbour.
static int half_rounded_even(int n) {
    int q = n / 2;
    if (n % 2 != 0 && q % 2 != 0) q += n > 0 ? 1 : -1;
    return q;
}

// Checks the menu's set-up, stopping the program when it is built wrongly,
// puts choice into 1..count and works out where the bar and its fast keys go.
static MenuLayout prepare_menu(const MenuTable& menu, int& choice, std::string_view keys) {
    if (menu.count < 2 || menu.count > MENU_ITEMS_MAX) STOPPROGRAM("ERROR IN DOMENU (1)");
    if (keys.size() != static_cast<std::size_t>(menu.count)) STOPPROGRAM("ERROR IN DOMENU (2)");
    if (choice < 1 || choice > menu.count) choice = 1;

    MenuLayout layout{};
    int barWidth = menu.count - 1;
    for (int i = 0; i < menu.count; ++i) {
        std::size_t at = menu.itemText[i].find(keys[i]);
        layout.fastPos[i] = at == std::string::npos ? 1 : static_cast<int>(at) + 1;
        barWidth += static_cast<int>(menu.itemText[i].size());
    }
    if (barWidth > MENU_BAR_MAX) STOPPROGRAM("ERROR IN DOMENU (3)");
    layout.firstColumn = half_rounded_even(MENU_BAR_MAX - barWidth) + 2;
    return layout;
}

static bool is_disabled(std::string_view keys, int item) {
    return static_cast<std::uint8_t>(keys[item - 1]) == DISABLED_MARK;
}

// Draws the bar from the current position: the chosen item whole in the
// highlight, a disabled item whole in its colours (only when the form shows
// them), any other item with its fast key picked out; one blank between items.
static void draw_items(const MenuTable& menu, const MenuLayout& layout, std::string_view keys,
                       int choice, const MenuColours& colours, bool showDisabled) {
    for (int i = 1; i <= menu.count; ++i) {
        std::string_view text = menu.itemText[i - 1];
        if (i == choice) {
            set_colours(colours.highlighted);
            plat_print(text);
        } else if (showDisabled && is_disabled(keys, i)) {
            set_colours(colours.disabled);
            plat_print(text);
        } else {
            std::size_t at =
                std::min(text.size(), static_cast<std::size_t>(layout.fastPos[i - 1] - 1));
            set_colours(colours.item);
            plat_print(text.substr(0, at));
            set_colours(colours.fastKey);
            plat_print(text.substr(at, 1));
            set_colours(colours.item);
            plat_print(text.substr(std::min(text.size(), at + 1)));
        }
        if (i < menu.count) {
            set_colours(SEPARATOR_COLOURS);
            plat_print(" ");
        }
    }
}

// The item whose fast key is the typed key, upper-cased; 0 when none is.
// Extended keys are never fast keys.
static int fast_key_item(std::string_view keys, KeyCode key) {
    if (key.len != 1) return 0;
    char typed = static_cast<char>(key.code[0]);
    if (typed >= 'a' && typed <= 'z') typed = static_cast<char>(typed - 'a' + 'A');
    std::size_t at = keys.find(typed);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// --- The boxed menu -------------------------------------------------------------------

// Writes the title centred on row 21 and the double-line frame on rows 22..24
// around the bar's row, and blanks row 25, all in yellow on black.
static void draw_box(std::string_view title) {
    if (title.size() > SCREEN_COLS) title = title.substr(0, SCREEN_COLS);
    int titleLength = static_cast<int>(title.size());
    int left = half_rounded_even(SCREEN_COLS - titleLength);
    const std::string inner(SCREEN_COLS - 2, DOUBLE_HORIZONTAL);
    std::string area;
    area += std::string(left, ' ');
    area += title;
    area += std::string(SCREEN_COLS - titleLength - left, ' ');
    area += DOUBLE_TOP_LEFT + inner + DOUBLE_TOP_RIGHT;
    area += DOUBLE_VERTICAL + std::string(SCREEN_COLS - 2, ' ') + DOUBLE_VERTICAL;
    area += DOUBLE_BOTTOM_LEFT + inner + DOUBLE_BOTTOM_RIGHT;
    area += std::string(SCREEN_COLS, ' ');
    set_colours(SEPARATOR_COLOURS);
    plat_locate(21, 1);
    plat_print(area);
}

// Runs the boxed menu over the current screen. Reads ui.menu (items and help
// lines) and keys through GETKEY; saves the screen on ui.stack for its
// lifetime and restores it. choice in: the item highlighted first (1 when out
// of range); out: the item picked with Enter or its fast key, 0 for Esc. Stops
// the program when the menu is built wrongly.
void DOMENU(Ui& ui, int& choice, std::string_view title, std::string_view keys) {
    const MenuTable& menu = ui.menu;
    MenuLayout layout = prepare_menu(menu, choice, keys);
    const MenuColours& colours = ISMONO(ui) ? BOXED_MONO : BOXED_COLOUR;

    SAVESCREEN(ui);
    draw_box(title);
    bool picked = false;
    for (;;) {
        plat_locate(23, layout.firstColumn);
        draw_items(menu, layout, keys, choice, colours, false);
        plat_locate(SCREEN_ROWS, 1);
        set_colours(HELP_COLOURS);
        plat_print(menu.helpLine[choice - 1]);
        if (picked) break;

        KeyCode key = WAITKEY(ui);
        if (same_key(key, extended_key(SCAN_LEFT))) {
            if (choice > 1) --choice;
        } else if (same_key(key, extended_key(SCAN_RIGHT))) {
            if (choice < menu.count) ++choice;
        } else if (same_key(key, MENU_ENTER)) {
            break;
        } else if (same_key(key, MENU_ESC)) {
            choice = 0;
            break;
        } else if (int item = fast_key_item(keys, key); item >= 1 && item <= menu.count) {
            // Shown once more with the picked item under the bar before it closes.
            choice = item;
            picked = true;
        }
    }
    RESTSCREEN(ui);
}

// --- The one-line menu ----------------------------------------------------------------

// The nearest enabled item from `from` going by `step` (-1 or +1); `from`
// itself when there is none.
static int next_enabled(std::string_view keys, int count, int from, int step) {
    for (int i = from + step; i >= 1 && i <= count; i += step)
        if (!is_disabled(keys, i)) return i;
    return from;
}

// Runs the one-line menu on row 25, which it blanks on entry and on return.
// Reads ui.menu (items only) and keys through GETKEY. An item whose key is
// DISABLED_MARK is shown disabled and can be neither reached nor picked.
// choice in: the item highlighted first (the first enabled one when out of
// range or disabled); out: the item picked, 0 for Esc, and 0 for Enter when
// every item is disabled. Stops the program when the menu is built wrongly.
void DOMENULINE(Ui& ui, int& choice, std::string_view keys) {
    const MenuTable& menu = ui.menu;
    MenuLayout layout = prepare_menu(menu, choice, keys);
    const MenuColours& colours = ISMONO(ui) ? LINE_MONO : LINE_COLOUR;

    int firstEnabled = next_enabled(keys, menu.count, 0, 1);  // 0 when none is enabled
    if (is_disabled(keys, choice)) choice = firstEnabled;

    CLEARSTATUS();
    bool picked = false;
    for (;;) {
        plat_locate(SCREEN_ROWS, layout.firstColumn);
        draw_items(menu, layout, keys, choice, colours, true);
        if (picked) break;

        KeyCode key = WAITKEY(ui);
        if (same_key(key, extended_key(SCAN_LEFT))) {
            choice = next_enabled(keys, menu.count, choice, -1);
        } else if (same_key(key, extended_key(SCAN_RIGHT))) {
            choice = next_enabled(keys, menu.count, choice, 1);
        } else if (same_key(key, MENU_ENTER)) {
            break;
        } else if (same_key(key, MENU_ESC)) {
            choice = 0;
            break;
        } else if (int item = fast_key_item(keys, key);
                   item >= 1 && item <= menu.count && !is_disabled(keys, item)) {
            choice = item;
            picked = true;
        }
    }
    CLEARSTATUS();
}
