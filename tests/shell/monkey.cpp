// The monkey's keys, its checks and its runs of the program.
#include "tests/shell/monkey.h"

#include <random>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/headless.h"
#include "shell/shell.h"

namespace {

// A check that failed between two keys; ends the run.
struct MonkeyFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::set<std::string> bottomLines;  // the bottom rows seen in this run

}  // namespace

// Keys weighted towards what moves the program around: menu letters,
// arrows, Enter and Esc, digits, function keys and the macro keys. The
// letters leave out T and K, so the monkey never types a ".TSK" name of its
// own: every task file in the tree was written as one.
static KeyCode monkey_key(std::mt19937& random) {
    static const std::string letters = "ACDEFHILMNOPRSVWXYacdefilmnprsvwxy0123456789 .-/";
    static const std::uint8_t scans[] = {SCAN_UP,    SCAN_DOWN,  SCAN_LEFT,      SCAN_RIGHT,
                                         SCAN_HOME,  SCAN_END,   SCAN_PGUP,      SCAN_PGDN,
                                         SCAN_INS,   SCAN_DEL,   SCAN_ALT_D,     SCAN_ALT_T,
                                         SCAN_ALT_M, SCAN_ALT_P, SCAN_CTRL_LEFT, SCAN_CTRL_RIGHT};
    int kind = static_cast<int>(random() % 100);
    if (kind < 50) return plain_key(static_cast<std::uint8_t>(letters[random() % letters.size()]));
    if (kind < 64) return plain_key(13);
    if (kind < 72) return plain_key(27);
    if (kind < 75) return plain_key(random() % 2 ? 18 : 5);  // Ctrl-R, Ctrl-E
    if (kind < 77) return plain_key(8);
    if (kind < 84) return extended_key(static_cast<std::uint8_t>(SCAN_F1 + random() % 10));
    return extended_key(scans[random() % (sizeof scans / sizeof scans[0])]);
}

static bool is_task_file(const std::string& hostPath) {
    if (hostPath.size() < 4) return false;
    std::string ext = hostPath.substr(hostPath.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext == ".TSK";
}

// The invariants that must hold whenever the program waits for a key.
static void check_program(void* context) {
    const Program& program = *static_cast<const Program*>(context);
    int depth = program.ui.stack.depth;
    if (depth < 0 || depth > SCREEN_STACK_SLOTS)
        throw MonkeyFault("screen stack depth " + std::to_string(depth));
    int count = program.store.recordCount;
    if (count < 0 || count > program.store.maxRecords)
        throw MonkeyFault("recordCount " + std::to_string(count) + " of " +
                          std::to_string(program.store.maxRecords));
    for (const HeadlessFileInfo& file : headless_all_files())
        if (is_task_file(file.hostPath) && file.size % RECORD_LENGTH != 0)
            throw MonkeyFault(file.hostPath + " is " + std::to_string(file.size) +
                              " bytes, not whole records");
    bottomLines.insert(headless_row_text(25));
}

MonkeyResult run_monkey(unsigned seed, long keys) {
    HeadlessOptions options;
    options.idleSeconds = 5.0;  // the run ends soon after the keys do
    headless_reset(options);
    bottomLines.clear();
    headless_put_file("C:\\JOBS.TSK", std::string(5 * RECORD_LENGTH, 'J'));
    std::mt19937 random(seed);
    for (long i = 0; i < keys; ++i) headless_key(monkey_key(random));

    MonkeyResult result{0, 0, 0, "", "", {}};
    headless_set_key_check(check_program);
    while (headless_keys_left() > 0 && result.fault.empty()) {
        ++result.runs;
        try {
            RUNPROGRAM("/R=30");
        } catch (const HeadlessScriptEnded&) {
            break;  // the keys ran out while the program waited for one
        } catch (const HeadlessExit&) {
            result.fault = "the program stopped: " + headless_row_text(1);
        } catch (const std::exception& fault) {
            result.fault = fault.what();
        }
    }
    headless_set_key_check(nullptr);
    result.keys = keys - headless_keys_left();
    result.bottomLines = static_cast<int>(bottomLines.size());
    result.screen = headless_screen_text();
    for (const HeadlessFileInfo& file : headless_all_files())
        result.files.emplace_back(file.hostPath, headless_file(file.hostPath));
    if (!result.fault.empty())
        result.fault = "seed " + std::to_string(seed) + ", key " + std::to_string(result.keys) +
                       ": " + result.fault;
    return result;
}
