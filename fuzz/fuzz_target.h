// The entry point every fuzz target defines: libFuzzer calls it with each
// input, and so does fuzz_main.cpp, the plain driver of the corpus runs.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
