// Tests of the command-line switches: which tails set the printer, the
// colours and the record count, and how the /R= value is read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/shell.h"

namespace {

// The defaults start-up sets before the switches are read.
Config default_config() {
    Config config{};
    config.printerDevice = "LPT1:";
    config.videoSwitch = "";
    config.recordSwitch = 0;
    return config;
}

struct SwitchCase {
    std::string tail;
    std::string printerDevice;
    std::string videoSwitch;
    std::int16_t recordSwitch;
};

std::vector<SwitchCase> switch_cases() {
    return {
        // No switches, or nothing a switch could start.
        {"", "LPT1:", "", 0},
        {"      ", "LPT1:", "", 0},
        {"/", "LPT1:", "", 0},
        {"  /  ", "LPT1:", "", 0},
        {"C M P2", "LPT1:", "", 0},
        // Each switch in either case, with blanks anywhere.
        {"/C", "LPT1:", "COLOR", 0},
        {"/M", "LPT1:", "MONO", 0},
        {"/P2", "LPT2:", "", 0},
        {"/M /P2", "LPT2:", "MONO", 0},
        {"/m /p2", "LPT2:", "MONO", 0},
        {"   /c", "LPT1:", "COLOR", 0},
        {"/ P 2", "LPT2:", "", 0},
        {"C/M", "LPT1:", "MONO", 0},
        // The later switch wins; letters after a matched switch are ignored.
        {"/C/M", "LPT1:", "MONO", 0},
        {"/M/C", "LPT1:", "COLOR", 0},
        {"/CM", "LPT1:", "COLOR", 0},
        // A token that never matches swallows the rest of the line.
        {"/X/C", "LPT1:", "", 0},
        {"/P3/C", "LPT1:", "", 0},
        {"/Q/R=300", "LPT1:", "", 0},
        {"/C/X/M/P2", "LPT1:", "COLOR", 0},
        // The /R= value runs to the next "/", which starts the next switch.
        {"/R=500", "LPT1:", "", 500},
        {"/ R = 500", "LPT1:", "", 500},
        {"/R= 500", "LPT1:", "", 500},
        {"/R=5 0 0", "LPT1:", "", 500},
        {"/R=300/M", "LPT1:", "MONO", 300},
        {"/r=300/m", "LPT1:", "MONO", 300},
        {"/P2/R=300", "LPT2:", "", 300},
        {"/R=300/R=400", "LPT1:", "", 400},
        {"/R=300 /X", "LPT1:", "", 300},
        // The accepted range is 11..31999, both bounds exclusive of 10 and 32000.
        {"/R=10", "LPT1:", "", 0},
        {"/R=11", "LPT1:", "", 11},
        {"/R=31999", "LPT1:", "", 31999},
        {"/R=32000", "LPT1:", "", 0},
        {"/R=-500", "LPT1:", "", 0},
        {"/R=0", "LPT1:", "", 0},
        // Reals are rounded, halves to the even neighbour; the range is tested
        // before rounding.
        {"/R=12.5", "LPT1:", "", 12},
        {"/R=13.5", "LPT1:", "", 14},
        {"/R=12.51", "LPT1:", "", 13},
        {"/R=10.5", "LPT1:", "", 10},
        {"/R=31999.5", "LPT1:", "", 32000},
        {"/R=24.50000000000000000000001", "LPT1:", "", 25},
        {"/R=0.0115E3", "LPT1:", "", 12},
        {"/R=1150E-2", "LPT1:", "", 12},
        // The bounds hold for every digit, beyond what a double keeps.
        {"/R=10.00000000000000000001", "LPT1:", "", 10},
        {"/R=31999.99999999999999999", "LPT1:", "", 32000},
        {"/R=1D3", "LPT1:", "", 0},
        // A leading number with fraction and exponent; reading stops at the
        // first character that does not fit; no digits read as 0.
        {"/R=1E3", "LPT1:", "", 1000},
        {"/R=1e3", "LPT1:", "", 1000},
        {"/R=25E+1", "LPT1:", "", 250},
        {"/R=2500E-1", "LPT1:", "", 250},
        {"/R=.5E2", "LPT1:", "", 50},
        {"/R=+500", "LPT1:", "", 500},
        {"/R=500X", "LPT1:", "", 500},
        {"/R=20E", "LPT1:", "", 20},
        {"/R=20E+", "LPT1:", "", 20},
        {"/R=20.", "LPT1:", "", 20},
        {"/R=ABC", "LPT1:", "", 0},
        {"/R=", "LPT1:", "", 0},
        {"/R=.", "LPT1:", "", 0},
        {"/R=E3", "LPT1:", "", 0},
        // Numbers beyond any range are refused without overflowing.
        {"/R=1E999999", "LPT1:", "", 0},
        {"/R=1E-999999", "LPT1:", "", 0},
        {"/R=1E99999999999999999999999999", "LPT1:", "", 0},
        {"/R=" + std::string(100000, '9'), "LPT1:", "", 0},
        {"/R=" + std::string(100000, '0') + "500", "LPT1:", "", 500},
        {"/R=500." + std::string(100000, '0') + "1", "LPT1:", "", 500},
        {"/R=0." + std::string(100000, '0') + "1E100005", "LPT1:", "", 10000},
    };
}

}  // namespace

// Every tail sets exactly the printer, colours and record count its switches
// say, and leaves the defaults for everything else.
TEST(ParseSwitches, TailsSetPrinterColoursAndRecords) {
    for (const SwitchCase& c : switch_cases()) {
        SCOPED_TRACE("tail \"" + c.tail.substr(0, 40) + "\" (length " +
                     std::to_string(c.tail.size()) + ")");
        Config config = default_config();
        PARSESWITCHES(c.tail, config);
        EXPECT_EQ(config.printerDevice, c.printerDevice);
        EXPECT_EQ(config.videoSwitch, c.videoSwitch);
        EXPECT_EQ(config.recordSwitch, c.recordSwitch);
    }
}

// A refused or missing switch leaves whatever value the caller had set.
TEST(ParseSwitches, RefusedValuesKeepThePreviousSetting) {
    Config config = default_config();
    config.recordSwitch = 777;
    config.videoSwitch = "MONO";
    PARSESWITCHES("/R=10/R=ABC/R=32000/R=1E999999/P3", config);
    EXPECT_EQ(config.recordSwitch, 777);
    EXPECT_EQ(config.videoSwitch, "MONO");
    EXPECT_EQ(config.printerDevice, "LPT1:");
}
