#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/synth/Tone.hpp"

namespace synth {

// A music track: every note of every voice laid out on one time line of ticks. The track is
// one loop: it is rendered so that its end leads straight back into its start.
struct Song {
    static constexpr int64_t kTicksPerBeat = 48; // a beat is a quarter note
    static constexpr int64_t kWholeNote = 4 * kTicksPerBeat;

    struct Instrument {
        std::string name;
        Tone tone;
        bool holdCapped = false; // `sustain` given: notes hold at most that long
    };
    struct Note {
        int64_t tick = 0, ticks = 0;
        int gate = 8; // eighths of the length that the note is held
        double freq = 0;
        double gain = 1;
        size_t instrument = 0;
    };

    double tempo = 120; // beats per minute
    double peakDb = -10;
    int64_t lengthTicks = 0;
    int64_t barTicks = kWholeNote; // from `meter`
    std::vector<Instrument> instruments;
    std::vector<Note> notes;

    double secondsPerTick() const { return 60.0 / (tempo * kTicksPerBeat); }
    double seconds() const { return double(lengthTicks) * secondsPerTick(); }
};

// Reads the .mml text; `file` names it in errors. Throws ParseError.
Song parseSong(std::string_view text, const std::string& file);
// The whole loop, before scaling to the peak; sound that rings past the end is wrapped onto
// the start.
std::vector<float> renderSong(const Song& song, int rate);

// Pieces of that rendering: the loop's length, and where a note starts and how long it holds.
size_t loopSamples(const Song& song, int rate);
size_t startSample(const Song& song, const Song::Note& note, int rate);
double holdOf(const Song& song, const Song::Note& note); // seconds
// Every note its own noise, so no two drum hits are the same samples.
uint32_t noiseSeed(const Song& song, const Song::Note& note);

} // namespace synth
