// The names of the PC's printer devices, shared by both platforms.
#pragma once

#include <string_view>

constexpr int PRINTER_DEVICES = 2;  // LPT1: and LPT2:

// 0 for "LPT1:", 1 for "LPT2:" (any case, the colon optional), -1 for others.
int printer_device_number(std::string_view name);
