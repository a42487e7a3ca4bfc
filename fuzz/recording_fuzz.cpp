// Recordings, as --replay reads them.
#include "FuzzTarget.hpp"
#include "app/Recording.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        // Only parsing is exercised; the returned recording is dropped, and nothing is replayed.
        Recording::parse(textOf(data, size), "fuzz.rec");
    } catch (const RecordingError&) {
    }
    return 0;
}
