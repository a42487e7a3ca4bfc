// Music definitions: parsed, and rendered when they parse.
#include "FuzzTarget.hpp"
#include "platform/synth/Song.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        synth::Song song = synth::parseSong(textOf(data, size), "fuzz.mml");
        synth::renderSong(song, 2000);
    } catch (const synth::ParseError&) {
    }
    return 0;
}
