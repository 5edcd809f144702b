// Fuzzes the command line tail: any bytes leave the configuration with a
// printer device, a video switch and a record count the store can be built for.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "fuzz_target.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Config config{};
    config.printerDevice = "LPT1:";
    config.videoSwitch = "";
    config.recordSwitch = 0;
    PARSESWITCHES(std::string_view(reinterpret_cast<const char*>(data), size), config);
    // 10 and 32000 are the rounding edges of /R=10.5 and /R=31999.5.
    int r = config.recordSwitch;
    fuzz_check(r == 0 || (r >= 10 && r <= 32000), "a record switch is 0 or about 11..31999");
    fuzz_check(config.printerDevice == "LPT1:" || config.printerDevice == "LPT2:",
               "the printer is LPT1: or LPT2:");
    fuzz_check(
        config.videoSwitch.empty() || config.videoSwitch == "COLOR" || config.videoSwitch == "MONO",
        "the video switch is none, COLOR or MONO");
    return 0;
}
