// A program started on the headless platform, for the tests that drive the
// record editor through its menus with scripted keys.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/headless.h"
#include "shell/shell.h"

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override { start(""); }
    void start(std::string_view tail) {
        headless_reset();
        program = std::make_unique<Program>();
        STARTUP(*program, tail);
    }
    // Puts n records "TASK 1".."TASK n" into the store, as a loaded file would.
    void fill(int n) {
        for (int i = 1; i <= n; ++i) {
            INSERTRECORD(program->store, i);
            PUTFIELD(program->fields, program->store, 1, i, "TASK " + std::to_string(i));
        }
    }
    // Runs the editor on the script: true when it was left, false when it
    // still waited for a key at the end of the script.
    bool edit(std::string_view script) {
        headless_keys(script);
        try {
            EDITRECORDS(program->work);
            return true;
        } catch (const HeadlessScriptEnded&) {
            return false;
        }
    }
    // Runs the main menu on the script, as the user does.
    bool from_main_menu(std::string_view script) {
        headless_keys(script);
        try {
            MAINMENU(*program);
            return true;
        } catch (const HeadlessScriptEnded&) {
            return false;
        }
    }
    // The record number and count at the right of the header.
    std::string header() { return headless_row_bytes(1).substr(66, 14); }
    // The task of a slot without its trailing blanks.
    std::string task(int slot) {
        std::string text = GETFIELD(program->fields, program->store, 1, slot);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    // Every record's task, each in brackets.
    std::string tasks() {
        std::string all;
        for (int i = 1; i <= program->store.recordCount; ++i) all += "[" + task(i) + "]";
        return all;
    }
    // The attribute of the first cell of a menu item on row 25, -1 when absent.
    int item_attr(const std::string& item) {
        std::size_t at = headless_row_bytes(25).find(item);
        if (at == std::string::npos) return -1;
        return plat_cell_attr(25, static_cast<int>(at) + 1);
    }
    // The characters of row 25 shown in the highlight colours.
    std::string highlighted() {
        std::string row = headless_row_bytes(25), text;
        for (int col = 1; col <= 80; ++col)
            if (plat_cell_attr(25, col) == 15 + 16 * 4) text += row[col - 1];
        return text;
    }
    std::unique_ptr<Program> program;
};
