// The names of the PC's printer devices.
#include "platform/devices.h"

int printer_device_number(std::string_view name) {
    // Only one trailing colon is dropped, so "lpt2:" and "LPT2" both leave four characters, while
    // "LPT1::" stays five and is refused.
    if (!name.empty() && name.back() == ':') name.remove_suffix(1);
    if (name.size() != 4) return -1;
    for (int i = 0; i < 3; ++i) {
        char c =
            name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
        if (c != "LPT"[i]) return -1;
    }
    // The digit picks the device index: "LPT1" gives 0 and "LPT2" gives 1; any other digit, such
    // as "LPT3", returns -1.
    if (name[3] == '1') return 0;
    if (name[3] == '2') return 1;
    return -1;
}
