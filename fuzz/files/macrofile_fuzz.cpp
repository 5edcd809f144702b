// Fuzzes the reading of a macro file: any bytes as MACROS_1.DAT are loaded,
// then each of the ten macros is played into the main menu.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_check.h"
#include "fuzz_headless.h"
#include "fuzz_target.h"
#include "platform/headless.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_headless_reset();
    headless_put_file("MACROS_1.DAT", std::string(reinterpret_cast<const char*>(data), size));
    auto program = std::make_unique<Program>();
    STARTUP(*program, "/R=40");
    Ui& ui = program->ui;
    try {
        headless_keys("{Esc}{Esc}");
        LOADMACROS(ui, 1);
    } catch (const HeadlessScriptEnded&) {
        return 0;
    }
    for (const Macro& macro : ui.macros.entry) {
        fuzz_check(macro.length <= MACRO_MAX_LEN, "a loaded macro fits its buffer");
    }
    for (int k = 0; k < MACRO_COUNT; ++k) {
        // The function key starts the macro; the Esc after it closes the menu
        // if the macro leaves it open.
        headless_key(extended_key(static_cast<std::uint8_t>(SCAN_F1 + k)));
        headless_keys("{Esc}");
        try {
            READMENU(ui, MAIN_MENU_DATA);
            int choice = 1;
            DOMENU(ui, choice, "MAIN MENU", "COMHAEPX");
            fuzz_check(choice >= 0 && choice <= ui.menu.count, "DOMENU chooses an item or Esc");
        } catch (const HeadlessScriptEnded&) {
            // The macro's keys ran out with the menu still waiting.
        } catch (const HeadlessExit&) {
            return 0;
        }
    }
    return 0;
}
