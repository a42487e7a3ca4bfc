#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// Every fuzzer defines this: libFuzzer calls it with each input it makes, and the plain driver
// (FuzzDriver.cpp) with each seed file and its mutations. Inputs the parser refuses with its
// own error are fine; any other exception, crash or sanitizer report is a fault.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

inline std::string_view textOf(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
