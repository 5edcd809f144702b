// The screen layer of platform.h, the same for every implementation: each
// call works on the CellScreen that the linked implementation provides
// through platform_screen(); the implementation shows it on plat_flush.
#include <algorithm>
#include <string_view>

#include "platform/cells.h"
#include "platform/platform.h"

void plat_set_color(int fg, int bg) { platform_screen().attr = cells_attr_of(fg, bg); }
void plat_set_attr(std::uint8_t attr) { platform_screen().attr = attr; }
std::uint8_t plat_attr() { return platform_screen().attr; }
void plat_locate(int row, int col) { cells_locate(platform_screen(), row, col); }
int plat_row() { return platform_screen().row; }
int plat_col() { return platform_screen().col; }
void plat_print(std::string_view text) { cells_print(platform_screen(), text); }
std::uint8_t plat_cell_char(int row, int col) { return cells_at(platform_screen(), row, col).ch; }
std::uint8_t plat_cell_attr(int row, int col) { return cells_at(platform_screen(), row, col).attr; }
void plat_cls() { cells_cls(platform_screen()); }
void plat_scroll(int top, int left, int bottom, int right, std::uint8_t fillAttr, bool up) {
    cells_scroll(platform_screen(), top, left, bottom, right, fillAttr, up);
}
void plat_read_screen(Cell* out) { std::copy_n(platform_screen().cells, SCREEN_CELLS, out); }
void plat_write_screen(const Cell* in) { std::copy_n(in, SCREEN_CELLS, platform_screen().cells); }
void plat_show_cursor(bool visible) { platform_screen().cursorVisible = visible; }
