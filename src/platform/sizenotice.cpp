// The notice of a terminal too small: its words, their wrapping and centring,
// the bytes that draw it, and the request to grow.
#include "platform/sizenotice.h"

#include <algorithm>

// Builds the notice from both sizes; for example, 60 x 20 with nothing unsaved gives "Make this
// terminal at least 80 x 25 (it is 60 x 20), or press Q to quit."
std::string size_notice_text(int cols, int rows, bool unsaved) {
    std::string size = "(it is " + std::to_string(cols) + " x " + std::to_string(rows) + ")";
    std::string needed = "Make this terminal at least " + std::to_string(SCREEN_COLS) + " x " +
                         std::to_string(SCREEN_ROWS) + " " + size;
    if (unsaved) return needed + ". Your unsaved work is kept.";
    return needed + ", or press Q to quit.";
}

// Splits text at blanks into lines of at most width characters.
static std::vector<std::string> wrap(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;
        // A word joins the current line only if the line is not empty and the word fits after one
        // blank; otherwise the line is closed and the word starts the next one.
        if (!line.empty() && line.size() + 1 + word.size() <= static_cast<std::size_t>(width)) {
            line += ' ' + word;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        // A word wider than the terminal is cut into width-sized pieces, each a line of its own;
        // the rest starts the new line.
        while (word.size() > static_cast<std::size_t>(width)) {
            lines.push_back(word.substr(0, static_cast<std::size_t>(width)));
            word.erase(0, static_cast<std::size_t>(width));
        }
        line = word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<NoticeLine> size_notice_layout(int cols, int rows, bool unsaved) {
    std::vector<NoticeLine> layout;
    if (cols < 1 || rows < 1) return layout;
    std::vector<std::string> lines = wrap(size_notice_text(cols, rows, unsaved), cols);
    int count = static_cast<int>(lines.size());
    // Centres the block vertically, never above row 1: for 20 rows and 3 lines, (20 - 3) / 2 + 1 =
    // 9.
    int top = std::max(1, (rows - count) / 2 + 1);
    for (int i = 0; i < count && top + i <= rows; ++i) {
        int width = static_cast<int>(lines[i].size());
        // Each line fits in cols, so the column is at least 1: for 60 columns and 50 characters,
        // it is 6.
        layout.push_back(NoticeLine{top + i, (cols - width) / 2 + 1, lines[i]});
    }
    return layout;
}

std::string size_notice_bytes(int cols, int rows, bool unsaved) {
    std::string bytes =
        "\x1b[0m"   // default colours
        "\x1b[2J";  // clear the screen
    for (const NoticeLine& line : size_notice_layout(cols, rows, unsaved)) {
        bytes += "\x1b[" + std::to_string(line.row) + ";" + std::to_string(line.col) +
                 "H";  // cursor to the line's place
        bytes += line.text;
    }
    return bytes;
}

std::string size_grow_request(int cols, int rows) {
    // The rows come before the columns: 100 x 20 asks for 25 rows and 100 columns.
    return "\x1b[8;" + std::to_string(std::max(rows, SCREEN_ROWS)) + ";" +
           std::to_string(std::max(cols, SCREEN_COLS)) + "t";  // resize the window, in cells
}

bool size_notice_quits(KeyCode key) {
    // A single byte 27 is Esc alone; key sequences that start with Esc are longer and do not quit.
    return key.len == 1 && (key.code[0] == 'q' || key.code[0] == 'Q' || key.code[0] == 27);
}
