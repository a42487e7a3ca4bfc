/*
 * Parses a line-based description of a sound effect into voices and renders them to 16-bit
 * samples. parseEffect applies a voice's keys to the voice opened last and checks the voices once
 * all lines are read. renderEffect then places tones at their start times in one float mix, which
 * effectSamples scales to the wanted loudness under a peak ceiling.
 */
#include "platform/synth/Effect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/synth/Loudness.hpp"
#include "platform/synth/Mix.hpp"

namespace synth {
namespace {

// Reads a word such as "C5:3", a note name with an optional length in steps. A rest leaves freq
// untouched, and without a colon steps keeps its initial value too.
EffectVoice::Note parseStep(const std::string& word, const Where& at) {
    const size_t colon = word.find(':');
    const std::string name = word.substr(0, colon);
    EffectVoice::Note note;
    if (name != "r") {
        const auto midi = noteNumber(name);
        if (!midi) fail(at, "bad note '" + name + "' (like C5, F#4, Bb3, or r for a rest)");
        note.freq = midiFrequency(*midi);
    }
    if (colon != std::string::npos) {
        const double steps = parseNumber(word.substr(colon + 1), "notes", at);
        if (steps < 1 || steps > 64 || steps != std::floor(steps))
            fail(at, "note length in '" + word + "' must be a whole number of steps, 1 to 64");
        note.steps = int(steps);
    }
    return note;
}

// Returns a pointer to member so that one assignment serves three keys. Anything but "delay" and
// "step" yields gate, so the key must be checked beforehand, as setVoiceKey does.
double EffectVoice::*voiceNumber(const std::string& key) {
    if (key == "delay") return &EffectVoice::delay;
    return key == "step" ? &EffectVoice::step : &EffectVoice::gate;
}

double voiceValue(const std::string& key, const std::vector<std::string>& args, const Where& at) {
    if (args.size() != 1) fail(at, "'" + key + "' takes 1 value");
    const double v = parseNumber(args[0], key, at);
    // gate is a fraction of a note's length, hence the limit of 1. A step of 0 is refused below
    // because it would start all the notes at once.
    const double hi = key == "gate" ? 1 : 60;
    if (v < 0 || v > hi || (key == "step" && v == 0))
        fail(at, "'" + key + "' must be " + (key == "step" ? "above 0" : "at least 0") +
                     " and at most " + formatNumber(hi));
    return v;
}

void setVoiceKey(EffectVoice& voice, const std::string& key, const std::vector<std::string>& args,
                 const Where& at) {
    if (key == "notes") {
        if (args.empty()) fail(at, "'notes' needs at least one note");
        // A second "notes" line replaces the first instead of extending it.
        voice.notes.clear();
        for (const auto& a : args) voice.notes.push_back(parseStep(a, at));
    } else if (key == "delay" || key == "step" || key == "gate") {
        voice.*voiceNumber(key) = voiceValue(key, args, at);
    } else if (!setToneKey(voice.tone, key, args, at)) {
        fail(at, "unknown key '" + key + "'");
    }
}

// Runs after parsing because these rules compare keys that may come in any order within a voice.
void checkVoice(const EffectVoice& voice, const Where& at) {
    if (voice.tone.freq > 0 && !voice.notes.empty()) fail(at, "voice has both 'freq' and 'notes'");
    if (voice.tone.freq <= 0 && voice.notes.empty())
        fail(at, "voice has neither 'freq' nor 'notes'");
    if (voice.gate > 0 && voice.notes.empty()) fail(at, "'gate' needs 'notes'");
}

} // namespace

EffectDef parseEffect(std::string_view text, const std::string& file) {
    EffectDef effect;
    // Grows together with effect.voices, so index i gives the line to name when voice i fails its
    // check.
    std::vector<int> voiceLines;
    for (const Line& line : splitLines(text)) {
        const Where at{file, line.number};
        const std::string& key = line.words[0];
        const std::vector<std::string> args(line.words.begin() + 1, line.words.end());
        if (key == "voice") {
            if (!args.empty()) fail(at, "'voice' takes no value");
            effect.voices.emplace_back();
            voiceLines.push_back(line.number);
        } else if (key == "loudness") {
            if (args.size() != 1) fail(at, "'loudness' takes 1 value");
            effect.loudness = parseNumber(args[0], key, at);
            if (effect.loudness < -60 || effect.loudness > -3)
                fail(at, "'loudness' must be between -60 and -3 LUFS");
        } else if (effect.voices.empty()) {
            fail(at, "'" + key + "' before the first 'voice'");
        } else {
            setVoiceKey(effect.voices.back(), key, args, at);
        }
    }
    if (effect.voices.empty()) fail({file, 1}, "no voice defined");
    for (size_t i = 0; i < effect.voices.size(); ++i)
        checkVoice(effect.voices[i], {file, voiceLines[i]});
    return effect;
}

std::vector<float> renderEffect(const EffectDef& effect, int rate) {
    std::vector<float> mix, note;
    for (const EffectVoice& voice : effect.voices) {
        // A voice without notes sounds once, at the tone's own frequency and sustain.
        if (voice.notes.empty()) {
            renderTone(voice.tone, voice.tone.freq, voice.tone.sustain, rate, note);
            addAt(mix, size_t(std::lround(voice.delay * rate)), note);
            continue;
        }
        double start = voice.delay;
        for (const auto& n : voice.notes) {
            if (n.freq > 0) {
                // With gate 0.5, step 0.1 and a note of 4 steps the hold is 0.2. A gate of 0 holds
                // each note for the tone's sustain, whatever its steps.
                const double hold =
                    voice.gate > 0 ? voice.gate * n.steps * voice.step : voice.tone.sustain;
                renderTone(voice.tone, n.freq, hold, rate, note);
                // The running start time is rounded, not each step, so rounding errors do not add
                // up along the notes.
                addAt(mix, size_t(std::lround(start * rate)), note);
            }
            // Rests advance the time as well. The hold plays no part here, so a long one does not
            // delay the next note.
            start += n.steps * voice.step;
        }
    }
    return mix;
}

std::vector<int16_t> effectSamples(const EffectDef& effect, int rate) {
    const std::vector<float> mix = renderEffect(effect, rate);
    // Loudness, not peak, is what makes effects sound equally strong; the peak only bounds it.
    const double toLoudness = std::pow(10.0, (effect.loudness - loudest100ms(mix, rate)) / 20);
    const double toCeiling = pcmScale(loudestOf(mix.data(), mix.size()), kEffectCeilingDb);
    // The smaller factor wins, so a quiet target is met exactly while a loud one may stop at the
    // ceiling. A mix measured at -14 with a target of -20 gives 10^(-6/20), about 0.5, and so a
    // scale near 16423 unless toCeiling is lower.
    const double scale = std::min(32768.0 * toLoudness, toCeiling);
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) out[i] = toSample16(mix[i], scale);
    return out;
}

} // namespace synth
