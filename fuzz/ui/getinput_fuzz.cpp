// Fuzzes the field editor: the first byte picks one of the pictures the
// program edits, the rest are keys (byte 0 and the next byte an extended
// key) typed into GETINPUT. Whatever is typed, the value keeps its length.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/headless.h"
#include "ui/ui.h"

struct PictureCase {
    std::string_view picture;
    char type;
};

static const std::string WIDE_TEXT(49, 'X');

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const PictureCase cases[] = {
        {WIDE_TEXT, 'S'},    {"99/99/99", 'D'},   {"XXXXXXXX", 'S'}, {"!!!!!!!!!!", 'S'},
        {"#######.99", 'B'}, {"#######.99", 'R'}, {"9999", 'I'},     {"99999", 'I'},
    };
    const PictureCase& pick = cases[data[0] % (sizeof cases / sizeof cases[0])];
    headless_reset();
    auto ui = std::make_unique<Ui>();
    INITUI(*ui, (data[0] & 0x80) != 0 ? VIDEO_MODE_MONO : 3);
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            if (i + 1 < size) headless_key(extended_key(data[++i]));
        } else {
            headless_key(plain_key(data[i]));
        }
    }
    std::string value(pick.picture.size(), ' ');
    KeyCode key = NO_KEY;
    try {
        GETINPUT(*ui, value, pick.type, pick.picture, 10, 20, 15, 1, key);
    } catch (const HeadlessScriptEnded&) {
        // The keys ran out before one left the field.
    }
    fuzz_check(value.size() == pick.picture.size(), "the value keeps the picture's length");
    fuzz_check(key.len <= 2, "the ending key is a key");
    return 0;
}
