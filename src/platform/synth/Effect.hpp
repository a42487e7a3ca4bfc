#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/synth/Tone.hpp"

namespace synth {

// One voice of an effect: a single note at the tone's `freq`, or a phrase of `notes` that start
// `step` seconds apart. A phrase note holds for the tone's `sustain`, or, with a `gate`, for that
// share of its own length.
struct EffectVoice {
    struct Note {
        double freq = 0; // 0 is a rest
        int steps = 1;
    };
    Tone tone;
    double delay = 0; // seconds from the start of the effect
    double step = 0.1;
    double gate = 0;
    std::vector<Note> notes;
};

struct EffectDef {
    // The mix is scaled so that its loudest 100 ms (loudest100ms) sit at this many LUFS; its
    // peak is kept at kEffectCeilingDb at most.
    double loudness = -15;
    std::vector<EffectVoice> voices;
};

constexpr double kEffectCeilingDb = -1;

// Reads the .sfx text; `file` names it in errors. Throws ParseError.
EffectDef parseEffect(std::string_view text, const std::string& file);
// The voices mixed, before scaling.
std::vector<float> renderEffect(const EffectDef& effect, int rate);
// The effect as it is played: rendered and scaled to its loudness, as 16-bit samples.
std::vector<int16_t> effectSamples(const EffectDef& effect, int rate);

} // namespace synth
