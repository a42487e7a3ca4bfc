// Sound effect definitions: parsed, and rendered when they parse.
#include "FuzzTarget.hpp"
#include "platform/synth/Effect.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        synth::EffectDef effect = synth::parseEffect(textOf(data, size), "fuzz.sfx");
        synth::renderEffect(effect, 8000);
    } catch (const synth::ParseError&) {
    }
    return 0;
}
