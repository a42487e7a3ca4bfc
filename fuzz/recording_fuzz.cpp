// Recordings, as --replay reads them.
#include <sstream>

#include "FuzzTarget.hpp"
#include "app/Recording.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in{std::string(textOf(data, size))};
    try {
        // The result is dropped: parsing is the whole test, and only RecordingError counts as a
        // proper refusal.
        Recording::parse(in, "fuzz.rec");
    } catch (const RecordingError&) {
    }
    return 0;
}
