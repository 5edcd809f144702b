// The monkey test: 20,000 random keys drive the whole program on the
// headless platform. Whatever they do, the program neither crashes, nor
// reads or writes outside a buffer (the sanitizers watch), nor hangs, and
// its tables keep their invariants.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "shell/shell.h"

// Keys weighted towards what moves the program around: menu letters,
// arrows, Enter and Esc, digits, function keys and the macro keys.
static std::vector<KeyCode> monkey_keys(int count, unsigned seed) {
    std::mt19937 random(seed);
    const std::string letters = "ACDEFHILMNOPRSVWXYacdefilmnprsvwxy0123456789 .-/";
    const std::uint8_t scans[] = {
        SCAN_UP,    SCAN_DOWN,  SCAN_LEFT,  SCAN_RIGHT,     SCAN_HOME,      SCAN_END, SCAN_PGUP,
        SCAN_PGDN,  SCAN_INS,   SCAN_DEL,   SCAN_F1,        SCAN_F1 + 1,    SCAN_F10, SCAN_ALT_D,
        SCAN_ALT_T, SCAN_ALT_M, SCAN_ALT_P, SCAN_CTRL_LEFT, SCAN_CTRL_RIGHT};
    std::vector<KeyCode> keys;
    for (int i = 0; i < count; ++i) {
        int kind = static_cast<int>(random() % 100);
        if (kind < 55) {
            keys.push_back(
                plain_key(static_cast<std::uint8_t>(letters[random() % letters.size()])));
        } else if (kind < 70) {
            keys.push_back(plain_key(13));
        } else if (kind < 78) {
            keys.push_back(plain_key(27));
        } else if (kind < 80) {
            keys.push_back(plain_key(random() % 2 ? 18 : 5));  // Ctrl-R, Ctrl-E
        } else if (kind < 82) {
            keys.push_back(plain_key(8));
        } else {
            keys.push_back(extended_key(scans[random() % (sizeof scans / sizeof scans[0])]));
        }
    }
    return keys;
}

// 20,000 random keys through start-up, the menus, the editor, the chooser,
// the find menu, printing and the macro files.
TEST(Monkey, TwentyThousandKeys) {
    for (unsigned seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        HeadlessOptions options;
        headless_reset(options);
        headless_put_file("C:\\JOBS.TSK", std::string(5 * 512, 'J'));
        std::vector<KeyCode> keys = monkey_keys(10000, seed);
        for (const KeyCode& key : keys) headless_key(key);
        int runs = 0;
        while (headless_keys_left() > 0 && runs < 1000) {
            ++runs;
            try {
                RUNPROGRAM("/R=30");
            } catch (const HeadlessScriptEnded&) {
                break;
            } catch (const HeadlessExit&) {
                // A fatal stop would be a fault: the program's menus never reach one.
                FAIL() << "the program stopped: " << headless_row_text(1);
            }
        }
        EXPECT_EQ(headless_keys_left(), 0);
    }
}
