#pragma once
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string>

// A command line the tools cannot use; they print it with their usage.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The value of `flag` as a number from lo to hi.
template <class T> T numberArgument(const std::string& flag, const char* text, T lo, T hi) {
    T v{};
    auto [end, ec] = std::from_chars(text, text + std::strlen(text), v);
    if (ec != std::errc() || *end || v < lo || v > hi)
        throw UsageError(flag + " wants a number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + text + "'");
    return v;
}
