// The synthesiser, its two definition formats and the shipped sound bank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include <unistd.h>

#include "platform/DiskCache.hpp"
#include "platform/MusicChannel.hpp"
#include "platform/synth/Effect.hpp"
#include "platform/synth/Loudness.hpp"
#include "platform/synth/Mix.hpp"
#include "platform/synth/Song.hpp"
#include "platform/synth/SongStream.hpp"
#include "platform/synth/SoundBank.hpp"
#include "support/TempDir.hpp"

namespace fs = std::filesystem;
using synth::ParseError;

namespace {

const fs::path kSoundDir = PELKO_ASSET_DIR "/sound";
// Low enough to keep the whole bank cheap under the sanitizers; every length is exact at it.
constexpr int kRate = 8000;

// Loaded on first use and then shared, as loading works through the whole bank. It is the
// reference that banks loaded through a cache are compared with.
const synth::SoundBank& shippedBank() {
    static const synth::SoundBank bank = synth::SoundBank::load(kSoundDir, kRate);
    return bank;
}

// The order is fixed (effects, one pass of each track, the jingle), so that the lists of two banks
// can be compared index by index. Tracks are played from their notes, so oneLoop() is needed to
// get samples from them.
std::vector<PcmPtr> allSounds(const synth::SoundBank& bank) {
    std::vector<PcmPtr> all;
    for (const auto& name : synth::effectNames()) all.push_back(bank.effect(name));
    for (int i = 0; i < synth::kTrackCount; ++i)
        all.push_back(std::make_shared<const Pcm>(synth::oneLoop(*bank.track(i))));
    all.push_back(bank.jingle());
    return all;
}

// Only a ParseError becomes text; another exception passes through and fails the test. The closing
// "(no error)" matches none of the expected messages, so input that wrongly parses shows up as a
// mismatch.
std::string errorOf(const std::function<void()>& parse) {
    try {
        parse();
    } catch (const ParseError& e) {
        return e.what();
    }
    return "(no error)";
}

// Dividing by 32768 maps the lowest sample, -32768, to exactly -1 and keeps the highest just under
// 1.
std::vector<float> floats(const Pcm& pcm) {
    std::vector<float> out;
    for (int16_t s : pcm.samples) out.push_back(float(s) / 32768.0f);
    return out;
}

// Decibels against 32767, the largest positive sample: a peak of 16384 gives about -6.02. Silence
// or an empty sound gives minus infinity, the logarithm of 0.
double peakDb(const Pcm& pcm) {
    int peak = 0;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(int(s)));
    return 20 * std::log10(peak / 32767.0);
}

// A scratch copy of the shipped definitions that a test may break.
struct ScratchSoundDir {
    TempDir tmp;
    // Made from `tmp`, so it has to be declared after it; the constructor body then copies into a
    // folder whose parent already exists.
    fs::path dir = tmp / "sound";
    ScratchSoundDir() { fs::copy(kSoundDir, dir, fs::copy_options::recursive); }
    void write(const std::string& file, const std::string& text) const {
        // The stream replaces the whole file and, being a temporary, is closed at the end of the
        // statement, so a load on the next line sees all of the text.
        std::ofstream(dir / file) << text;
    }
};

const std::string kInstrument = "instrument a\nwave sine\n"; // lines 1 and 2 of a song

// Parsed straight from the shipped file, for tests that need notes and instruments instead of
// samples. A file that cannot be opened reads as empty text, which ends in the parser's "no
// voices" error.
synth::Song shippedSong(int track) {
    const fs::path file = kSoundDir / "music" / (std::to_string(track) + ".mml");
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    return synth::parseSong(text, file.string());
}

} // namespace

// ---- definition errors ----

TEST(SynthParse, EffectErrorsNameFileLineAndProblem) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "t.sfx:1: no voice defined"},
        {"# a comment\nduty 0.5", "t.sfx:2: 'duty' before the first 'voice'"},
        {"voice\nwave square\nfreq 440",
         "t.sfx:2: unknown wave 'square' (pulse, triangle, saw, sine or noise)"},
        {"voice\nfreq 440\nduty 1.5", "t.sfx:3: 'duty' must be between 0 and 1"},
        {"voice\nfreq 440\ndecay fast", "t.sfx:3: 'decay' expects a number, got 'fast'"},
        {"voice\nfreq 440\nattack", "t.sfx:3: 'attack' takes 1 value"},
        {"voice\nfreq 440\nwobble 3", "t.sfx:3: unknown key 'wobble'"},
        {"voice\nfreq loud", "t.sfx:2: 'freq' expects a frequency or a note name, got 'loud'"},
        {"voice\nnotes C5 H5", "t.sfx:2: bad note 'H5' (like C5, F#4, Bb3, or r for a rest)"},
        {"voice\nnotes C5:0",
         "t.sfx:2: note length in 'C5:0' must be a whole number of steps, 1 to 64"},
        {"voice\nnotes C5\nstep 0", "t.sfx:3: 'step' must be above 0 and at most 60"},
        {"voice\nfreq 440\narp_loop yes", "t.sfx:3: 'arp_loop' is 0 or 1"},
        {"loudness -2\nvoice\nfreq 440", "t.sfx:1: 'loudness' must be between -60 and -3 LUFS"},
        {"\nvoice\nwave sine\n", "t.sfx:2: voice has neither 'freq' nor 'notes'"},
        {"voice\nfreq 440\nvoice\nfreq C5\nnotes C5", "t.sfx:3: voice has both 'freq' and 'notes'"},
        {"voice\nfreq 440\ngate 0.5", "t.sfx:1: 'gate' needs 'notes'"},
    };
    // `text` is a structured binding, which not every compiler lets a lambda capture by name, so
    // the capture gives it a plain name of its own.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(errorOf([&t = text] { synth::parseEffect(t, "t.sfx"); }), expected) << text;
}

TEST(SynthParse, SongErrorsNameFileLineAndProblem) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "t.mml:1: no voices"},
        {"tempo 999", "t.mml:1: 'tempo' must be between 20 and 400"},
        {"meter 4-4", "t.mml:1: 'meter' takes beats/unit, like 4/4 or 6/8"},
        {"bogus 1", "t.mml:1: unknown directive 'bogus'"},
        {"duty 0.5", "t.mml:1: 'duty' outside an instrument"},
        {"instrument a\ntempo 90\nduty 0.5", "t.mml:3: 'duty' outside an instrument"},
        {"instrument a\ninstrument a", "t.mml:2: instrument 'a' defined twice"},
        {kInstrument + "x: c4", "t.mml:3: note before any instrument ('@name')"},
        {kInstrument + "x: @b c4", "t.mml:3: unknown instrument 'b'"},
        {kInstrument + "x: @a c4 $", "t.mml:3: unexpected '$'"},
        {kInstrument + "x: @a c4 ]", "t.mml:3: ']' without '['"},
        {kInstrument + "x: @a [c4\nx: d4", "t.mml:3: '[' is never closed"},
        {kInstrument + "x: @a [c4]0", "t.mml:3: repeat count must be 1 to 99"},
        {kInstrument + "x: @a\nx: c7",
         "t.mml:4: bad note length 7 (1, 2, 4, 8, 16, 32, 64, or 3, 6, 12, 24, 48 for triplets)"},
        {kInstrument + "x: @a o9 c", "t.mml:3: octave must be 0 to 8"},
        {kInstrument + "x: @a v16 c", "t.mml:3: volume must be 0 to 15"},
        {kInstrument + "x: @a c4 & d4", "t.mml:3: '&' must join two notes of the same pitch"},
        {kInstrument + "x: @a c4 &", "t.mml:3: '&' at the end of a voice ties to nothing"},
        {kInstrument + "x: @a c4 c8 | c1",
         "t.mml:3: bar line falls 1.5 beats into a bar of 4 beats"},
        {"meter 3/4\n" + kInstrument + "x: @a c1 |",
         "t.mml:4: bar line falls 1 beat into a bar of 3 beats"},
        {kInstrument + "x: @a c1\ny: @a c2",
         "t.mml:4: voice 'y' lasts 2 beats but voice 'x' lasts 4 beats"},
        {kInstrument + "x: @a [[[c1]99]99]99", "t.mml:3: voice is longer than 10 minutes"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(errorOf([&t = text] { synth::parseSong(t, "t.mml"); }), expected) << text;
}

TEST(SynthParse, NoteNamesAndSharpsSurviveComments) {
    // A4 is 69 and each semitone counts 1, so C#5, four above it, is 73 and Bb3, eleven below, is
    // 58. A letter outside the scale or a missing octave gives no number.
    EXPECT_EQ(synth::noteNumber("A4"), 69);
    EXPECT_EQ(synth::noteNumber("C#5"), 73);
    EXPECT_EQ(synth::noteNumber("Bb3"), 58);
    EXPECT_EQ(synth::noteNumber("H4"), std::nullopt);
    EXPECT_EQ(synth::noteNumber("C"), std::nullopt);
    // '#' only starts a comment at the start of a line or after a blank.
    const auto effect = synth::parseEffect("voice # lead\nnotes C#5 # sharp\n", "t.sfx");
    // An assertion and not an expectation, because the next line reads the first note. Had the '#'
    // of C#5 begun a comment, only "C" would be left, which is no note at all.
    ASSERT_EQ(effect.voices.at(0).notes.size(), 1u);
    // Four semitones above 440 Hz: 440 x 2^(4/12) = 554.365.
    EXPECT_NEAR(effect.voices[0].notes[0].freq, 554.365, 0.001);
}

TEST(SynthParse, SongPitchesFollowOctavesAndAccidentalsWhateverTheLength) {
    const auto song =
        synth::parseSong(kInstrument + "x: @a o4 a8 a+4. b-16 > c2 < c#1 l8 o3 a\n", "t.mml");
    // In order: a in octave 4, then a sharp and b flat, which are the same pitch, then c one
    // octave up after '>', c sharp back in octave 4 after '<', and a in octave 3. '+' and '#' both
    // raise by a semitone.
    const double expected[] = {440, 466.164, 466.164, 523.251, 277.183, 220};
    ASSERT_EQ(song.notes.size(), std::size(expected));
    for (size_t i = 0; i < song.notes.size(); ++i)
        EXPECT_NEAR(song.notes[i].freq, expected[i], 0.001) << i;
}

TEST(SynthParse, SongLengthsCountDotsTripletsTiesAndRepeats) {
    // Lengths in beats, where a quarter note is 1. A dot adds half of what was added last, so c4..
    // is 1 + 0.5 + 0.25 = 1.75; c12 is a third of a beat; [[c16]2 r8]2 is (2 x 0.25 + 0.5) x 2 =
    // 2.
    const std::pair<std::string, double> cases[] = {
        {"c4", 1},        {"c4.", 1.5},        {"c4..", 1.75},  {"l8 c c c", 1.5},
        {"l8. c c", 1.5}, {"c12 c12 c12", 1},  {"[c8 c8]3", 3}, {"[[c16]2 r8]2", 2},
        {"c4&c8", 1.5},   {"c2 r2 | c1 |", 8}, {"o5 c1&c1", 8},
    };
    for (const auto& [voice, beats] : cases) {
        const auto song = synth::parseSong(kInstrument + "x: @a " + voice, "t.mml");
        // The conversion cuts off fractions, but nothing is lost here: each length in the table
        // comes to a whole number of ticks.
        EXPECT_EQ(song.lengthTicks, int64_t(beats * synth::Song::kTicksPerBeat)) << voice;
    }
    const auto tied = synth::parseSong(kInstrument + "x: @a c4&c8 d8", "t.mml");
    ASSERT_EQ(tied.notes.size(), 2u);
    // The tie makes one note of 1.5 beats, which at 48 ticks a beat is 72, and the following note
    // starts where it ends.
    EXPECT_EQ(tied.notes[0].ticks, 72);
    EXPECT_EQ(tied.notes[1].tick, 72);
}

// ---- rendering ----

TEST(SynthRender, LengthsAreWhatTheDefinitionsSay) {
    // Attack, sustain and decay make 0.2 s; the second voice starts 0.3 s in.
    const auto effect = synth::parseEffect("voice\nwave sine\nfreq 440\nattack 0.01\nsustain 0.1\n"
                                           "decay 0.09\nvoice\nfreq 220\nattack 0.01\n"
                                           "sustain 0.1\ndecay 0.09\ndelay 0.3\n",
                                           "t.sfx");
    // The voice that ends last sets the length: 0.3 s of delay and 0.2 s of sound give 0.5 s, or
    // 4000 samples.
    EXPECT_EQ(synth::renderEffect(effect, kRate).size(), size_t(0.5 * kRate));
    // The last note of the phrase starts three steps in and sounds 0.1 s.
    const auto phrase = synth::parseEffect(
        "voice\nnotes C5 r:2 E5\nstep 0.1\nattack 0.01\nsustain 0.05\ndecay 0.04\n", "t.sfx");
    // C5 takes one step and r:2 two, so E5 starts at 0.3 s and ends at 0.4 s, which is 3200
    // samples.
    EXPECT_EQ(synth::renderEffect(phrase, kRate).size(), size_t(0.4 * kRate));
    // Four beats at 120 beats a minute.
    const auto song = synth::parseSong("tempo 120\n" + kInstrument + "x: @a c4 r4 c2\n", "t.mml");
    EXPECT_DOUBLE_EQ(song.seconds(), 2.0);
    // A song is as long as its written notes and rests; what rings past the end does not lengthen
    // it but wraps round to the start.
    EXPECT_EQ(synth::renderSong(song, kRate).size(), size_t(2 * kRate));
}

TEST(SynthRender, PitchIsInTune) {
    const auto effect =
        synth::parseEffect("voice\nwave sine\nfreq A4\nattack 0.01\nsustain 1\n", "t.sfx");
    const auto samples = synth::renderEffect(effect, kRate);
    // A sine changes sign twice a cycle, so one second of 440 Hz gives 880 changes. Testing for
    // below zero puts a sample of exactly 0 on the positive side, so a crossing that lands on it
    // is counted once.
    int crossings = 0;
    for (size_t i = 1; i < size_t(kRate); ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    EXPECT_NEAR(crossings, 2 * 440, 3);
}

// The loudest component below 10 kHz that is not a harmonic of `hz`, in dB under the
// fundamental: what the wave folds back from above the Nyquist frequency.
double foldBackDb(const std::vector<float>& x, int rate, double hz) {
    constexpr size_t kSize = 16384;
    // Measuring starts 0.2 s in, after the attack. At 44100 samples a second it reads up to sample
    // 8820 + 16384 = 25204, so the sound passed in must last at least 0.58 s.
    const auto amplitude = synth::amplitudeSpectrum(x.data() + rate / 5, kSize);
    // About 2.7 Hz at a rate of 44100. The windows of 20 and 60 Hz below are therefore several
    // bins wide.
    const double binHz = double(rate) / kSize;
    double fundamental = 0, worst = 0;
    for (size_t k = 1; k * binHz < 10000; ++k) {
        const double f = double(k) * binHz;
        // The nearest multiple of `hz`, which is 0 for frequencies under half of it. Bins close to
        // 0 Hz are left out of the search along with those close to a harmonic.
        const double harmonic = std::round(f / hz) * hz;
        // The fundamental seldom falls exactly on a bin, so the strongest bin within 20 Hz stands
        // for it.
        if (std::abs(f - hz) < 20) fundamental = std::max(fundamental, amplitude[k]);
        if (std::abs(f - harmonic) > 60) worst = std::max(worst, amplitude[k]);
    }
    return 20 * std::log10(worst / fundamental);
}

TEST(SynthRender, WavesWithEdgesFoldBackLessThan60dBUnder10kHz) {
    // The check looks at everything up to 10 kHz, so it cannot run at kRate, whose Nyquist
    // frequency is only 4 kHz.
    const int rate = 44100;
    for (const char* wave :
         {"pulse\nduty 0.5", "pulse\nduty 0.25", "pulse\nduty 0.125", "triangle", "saw"}) {
        for (const char* note : {"C7", "E6", "A4"}) {
            SCOPED_TRACE(std::string(wave) + " at " + note);
            const auto effect = synth::parseEffect(
                std::string("voice\nwave ") + wave + "\nfreq " + note + "\nsustain 1\n", "t.sfx");
            const double hz = synth::midiFrequency(*synth::noteNumber(note));
            EXPECT_LT(foldBackDb(synth::renderEffect(effect, rate), rate, hz), -60);
        }
    }
}

TEST(SynthRender, EveryWaveRisesFromSilenceWithItsAttack) {
    // A low note has no edge in its first millisecond, so each step there is the attack's rise
    // (1/44 of the level a sample), not a wave already under way being let in.
    const int rate = 44100;
    for (const char* wave : {"pulse", "saw", "triangle", "sine"}) {
        SCOPED_TRACE(wave);
        const auto effect = synth::parseEffect(
            std::string("voice\nwave ") + wave + "\nfreq 50\nattack 0.001\nsustain 0.1\n", "t.sfx");
        const auto x = synth::renderEffect(effect, rate);
        EXPECT_EQ(x[0], 0.0f);
        // These 44 samples are a twentieth of the 882-sample cycle at 50 Hz. Steps may reach
        // 1.5/44, about 0.034, half as much again as the attack's own rise, which leaves room for
        // the slope of the wave.
        for (size_t i = 1; i < size_t(rate / 1000); ++i)
            ASSERT_LE(std::abs(x[i] - x[i - 1]), 1.5f / 44) << i;
    }
}

TEST(SynthRender, NoiseIsTheSameEveryTime) {
    const auto effect = synth::parseEffect("voice\nwave noise\nfreq 3000\nsustain 0.2\n", "t.sfx");
    // Equal to the last bit, not merely alike: the tests that compare one loaded bank with another
    // rely on the noise repeating exactly.
    EXPECT_EQ(synth::renderEffect(effect, kRate), synth::renderEffect(effect, kRate));
}

TEST(SynthRender, EveryDrumHitHasNoiseOfItsOwn) {
    // Two hits a second apart of one snare: alike in level, not the same samples.
    const auto song = synth::parseSong(
        "tempo 60\ninstrument s\nwave noise\nfreq 3000\nsustain 0.1\nx: @s c4 c4\n", "t.mml");
    const auto loop = synth::renderSong(song, kRate);
    // At 60 beats a minute the second note starts 8000 samples in; 800 samples from each start
    // cover the 0.1 s the snare is sustained.
    const std::vector<float> first(loop.begin(), loop.begin() + kRate / 10);
    const std::vector<float> second(loop.begin() + kRate, loop.begin() + kRate + kRate / 10);
    EXPECT_NE(first, second);
    EXPECT_NEAR(synth::loudest100ms(first, kRate), synth::loudest100ms(second, kRate), 1.0);
    EXPECT_EQ(loop, synth::renderSong(song, kRate)); // and the same every time
}

TEST(SynthRender, ManyVoicesMixToTheDeclaredLoudnessUnderTheCeiling) {
    std::string voices;
    // Eight like voices pile up far above the level of one, so the declared loudness can only be
    // met by scaling the finished mix.
    for (int v = 0; v < 8; ++v) voices += "voice\nwave sine\nfreq 220\nsustain 0.2\n";
    auto play = [&](const std::string& loudness) {
        const auto effect = synth::parseEffect("loudness " + loudness + "\n" + voices, "t.sfx");
        return Pcm{"loud", kRate, synth::effectSamples(effect, kRate)};
    };
    const Pcm soft = play("-20");
    EXPECT_NEAR(synth::loudest100ms(floats(soft), kRate), -20, 0.05);
    // A sine's loudness sits 3.7 dB under its peak: -3 LUFS would need more than full scale.
    const Pcm loud = play("-3");
    // Where loudness and ceiling conflict, the ceiling wins: the peak lands on it and the loudness
    // falls short of the -3 that was declared.
    EXPECT_NEAR(peakDb(loud), synth::kEffectCeilingDb, 0.01);
    EXPECT_LT(synth::loudest100ms(floats(loud), kRate), -3.5);
}

TEST(SynthRender, ANoteRingingOverTheLoopEndCarriesOnAtTheStart) {
    // The loop is one second: a rest, then a note held to the end whose release wraps round.
    const auto song =
        synth::parseSong("tempo 120\ninstrument a\nwave sine\ndecay 0.25\nx: @a r4 c4\n", "t.mml");
    // Two beats at 120 a minute make 8000 samples, with the note in the second half. Its release
    // of 0.25 s, up to 2000 samples, belongs at the head of the loop, ahead of a rest that lasts
    // until sample 4000.
    const auto loop = synth::renderSong(song, kRate);
    ASSERT_EQ(loop.size(), size_t(kRate));
    auto energy = [&](size_t from, size_t to) {
        double e = 0;
        for (size_t i = from; i < to; ++i) e += loop[i] * loop[i];
        return e;
    };
    EXPECT_GT(energy(0, kRate / 10), 1.0);             // the release sounds at the head
    EXPECT_EQ(energy(kRate * 3 / 10, kRate / 2), 0.0); // then the rest is silent
    float largestStep = 0;                             // within the note itself
    // Counting starts one sample after the note's own start, so that its onset does not widen the
    // limit for the seam checked below.
    for (size_t i = kRate / 2 + 1; i < loop.size(); ++i)
        largestStep = std::max(largestStep, std::abs(loop[i] - loop[i - 1]));
    EXPECT_LE(std::abs(loop.front() - loop.back()), largestStep);
}

// ---- music played from its notes ----

// The samples of `song` played from its notes, read in pieces of the given sizes in turn.
std::vector<int16_t> streamed(const synth::Song& song, size_t total, std::vector<size_t> pieces) {
    auto shared = std::make_shared<const synth::Song>(song);
    // A stream cannot know the loop's peak before it has played it, so the loudest sample is found
    // first and passed in to set the level.
    const float loudest = synth::loudestInLoop(shared, kRate);
    // Starting with Head::Looped puts the ring of the loop's end into its very beginning, which is
    // what the rendered loop holds there.
    const auto stream = synth::makeMusic("t", shared, kRate, loudest)->start(Music::Head::Looped);
    std::vector<int16_t> out(total);
    for (size_t at = 0, k = 0; at < total; ++k) {
        const size_t n = std::min(pieces[k % pieces.size()], total - at);
        stream->read(out.data() + at, n);
        at += n;
    }
    return out;
}

// What the whole loop rendered at once gives, played `total` samples long.
std::vector<int16_t> renderedLoops(const synth::Song& song, size_t total) {
    const auto loop = synth::toPcm16(synth::renderSong(song, kRate), song.peakDb);
    std::vector<int16_t> out;
    while (out.size() < total)
        out.insert(out.end(), loop.begin(),
                   loop.begin() + ptrdiff_t(std::min(loop.size(), total - out.size())));
    return out;
}

TEST(SynthStream, PlaysExactlyTheRenderedLoopWhateverThePieces) {
    // Each case stresses another part of carrying sound from one read to the next. In the fourth,
    // two beats at 240 a minute make a loop of 0.5 s, so a decay of 2.5 s is still sounding
    // several passes later.
    struct Case {
        const char* what;
        std::string song;
    } cases[] = {
        {"plain notes", "tempo 120\n" + kInstrument + "x: @a c4 d8 e8 r4 g4\n"},
        {"voices that overlap, summed in their order",
         "tempo 150\ninstrument a\nwave pulse\ndecay 0.3\ninstrument b\nwave noise\ndecay 0.1\n"
         "x: @a c8 e8 g8 c8 r2\ny: @b o2 c4 r8 c8 c4 c4\nz: @a o5 r8 g2..\n"},
        {"a release that rings over the end into the start",
         "tempo 120\ninstrument a\nwave saw\ndecay 0.4\nx: @a r2 c4 e4\n"},
        {"a note that rings longer than the whole loop",
         "tempo 240\ninstrument a\nwave triangle\ndecay 2.5\nx: @a c8 r8 e8 r8\n"},
        {"filters, sweeps and vibrato",
         "tempo 100\ninstrument a\nwave pulse\nduty_sweep 2\nlowpass 900\nlowpass_sweep -1\n"
         "vibrato_depth 0.5\nvibrato_rate 6\nslide 3\nx: @a c4 < g4 > e2\n"},
    };
    // Single samples, an even block, a block of 4103 that lines up with nothing, and a mixture:
    // where the reads are cut must not change a sample.
    const std::vector<size_t> pieces[] = {{1}, {1024}, {4096 + 7}, {333, 1, 5000, 64}};
    for (const Case& c : cases) {
        const auto song = synth::parseSong(c.song, "t.mml");
        // Two and a half loops, so the join is crossed twice and the stream also stops in the
        // middle of a pass.
        const size_t total = synth::loopSamples(song, kRate) * 5 / 2;
        const auto expected = renderedLoops(song, total);
        // The vectors are compared inside EXPECT_TRUE so that a failure prints the name of the
        // case and not thousands of samples.
        for (const auto& p : pieces)
            EXPECT_TRUE(streamed(song, total, p) == expected) << c.what << ", pieces of " << p[0];
    }
}

TEST(SynthStream, EveryShippedTrackPlaysAsRenderedWholeLoopAfterLoop) {
    for (int i = 0; i < synth::kTrackCount; ++i) {
        const auto song = shippedSong(i);
        const size_t total = synth::loopSamples(song, kRate) + kRate; // into the second loop
        EXPECT_TRUE(streamed(song, total, {1024}) == renderedLoops(song, total)) << "track " << i;
    }
}

// A stream that counts what it was asked for and gives 1000s.
struct CountingStream : SampleStream {
    // The counter belongs to the test and is only pointed to, because the channel owns the stream
    // and may drop it before the count is read.
    explicit CountingStream(size_t* asked) : asked(asked) {}
    void read(int16_t* out, size_t n) override {
        // A constant signal makes the channel's gain readable from its output: 1000 / 32768 means
        // full level, and half of that means half-way through a fade.
        std::fill_n(out, n, int16_t(1000));
        *asked += n;
    }
    size_t* asked;
};

TEST(MusicChannelTest, PlaysTheTrackItsTimesThroughThenFadesAndFallsSilent) {
    size_t asked = 0;
    const size_t loop = size_t(kRate); // a second, so the closing 20 ms fade is short beside it
    Music track{"t", kRate, loop,
                [&](Music::Head) { return std::make_unique<CountingStream>(&asked); }};
    MusicChannel channel(kRate);
    const float full = 1000 / 32768.0f;
    std::vector<float> out(3 * loop, 0.0f);
    // addTo() adds to what the buffer holds, so with no track playing the zeros have to stay
    // zeros.
    channel.addTo(out.data(), 150); // nothing playing yet
    EXPECT_EQ(std::count(out.begin(), out.begin() + 150, 0.0f), 150);

    channel.play(track, 2, 0.02);
    channel.addTo(out.data(), out.size());
    EXPECT_EQ(out[0], full);
    // The closing fade takes the last 160 samples (20 ms) of the second pass, so sample 15839 is
    // the last at full level.
    EXPECT_EQ(out[2 * loop - size_t(kRate / 50) - 1], full); // until the closing fade
    // The last sample is nearly silent but not yet 0, which shows that the fade ends with the
    // track and not before it.
    EXPECT_LT(out[2 * loop - 1], full / 100);
    EXPECT_GT(out[2 * loop - 1], 0.0f);
    EXPECT_EQ(std::count(out.begin() + long(2 * loop), out.end(), 0.0f), long(loop));
    // Two passes and not a sample more, although the buffer had room for a third.
    EXPECT_EQ(asked, 2 * loop);

    // A stop fades the track out over the time it asks, and the stream is read no further.
    std::fill(out.begin(), out.end(), 0.0f);
    channel.play(track, 1, 0.02);
    channel.addTo(out.data(), 10);
    channel.stop(0.01);
    // The fade of 0.01 s is 80 samples, from index 10 to 89. The 160 asked for here run past it,
    // so index 50 is half-way and index 90 is already silent.
    channel.addTo(out.data() + 10, size_t(kRate / 50));
    EXPECT_EQ(out[9], full);
    EXPECT_GT(out[10], full * 0.98f);
    EXPECT_LT(out[10 + size_t(kRate / 200)], full * 0.51f); // half-way through the fade
    EXPECT_EQ(out[10 + size_t(kRate / 100)], 0.0f);
    // Taken once the fade has run out; further output must leave it unchanged, as must a track
    // played 0 times.
    const size_t before = asked;
    channel.addTo(out.data(), 100);
    EXPECT_EQ(asked, before);

    channel.play(track, 0, 0.02); // no times through: silence, and no stream is made
    std::fill(out.begin(), out.end(), 0.0f);
    channel.addTo(out.data(), 10);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(asked, before);
}

TEST(MusicChannelTest, ASilentTrackPlaysSilence) {
    MusicChannel channel(kRate);
    std::vector<float> out(10, 0.0f);
    // The track has a length of 0 and nothing to start a stream with, so the channel must give
    // silence without asking for one, even for 100 times through.
    channel.play(Music{"quiet", kRate, 0, {}}, 100, 0.02);
    channel.addTo(out.data(), out.size());
    EXPECT_EQ(std::count(out.begin(), out.end(), 0.0f), 10);
}

// A fresh folder of the test's own for a cache, removed afterwards.
struct ScratchCache {
    TempDir tmp;
    fs::path dir = tmp.path;
    // Built on `dir`, which is built on `tmp`, so the three members have to keep this order.
    DiskCache cache{dir};
    // The key in an entry's header, after the magic and the format number.
    uint64_t storedKey(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        char header[16] = {};
        in.read(header, sizeof header);
        uint64_t key;
        std::memcpy(&key, header + 8, sizeof key);
        return key;
    }
};

std::vector<int16_t> trackSamples(const synth::SoundBank& bank, int i) {
    return synth::oneLoop(*bank.track(i)).samples;
}

// The loading screen's bar follows this: the share done, rising to the whole.
TEST(SynthBank, LoadingTellsAShareThatRisesToTheWhole) {
    const ScratchCache scratch;
    std::vector<double> shares;
    synth::SoundBank::load(
        kSoundDir, kRate, [&](double s) { shares.push_back(s); }, scratch.cache);
    ASSERT_FALSE(shares.empty());
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    // The first share is already above 0, so progress is told after a piece of work and not before
    // it.
    EXPECT_GT(shares.front(), 0);
    EXPECT_DOUBLE_EQ(shares.back(), 1);
}

TEST(SynthBank, ATracksLoudestSampleIsKeptBetweenRuns) {
    const ScratchCache scratch;
    const auto first = synth::SoundBank::load(kSoundDir, kRate, {}, scratch.cache);
    // The sample rate is part of the entry's path, so banks loaded at different rates keep
    // separate entries.
    const std::string entry = "music/" + std::to_string(kRate) + "/6";
    ASSERT_TRUE(fs::exists(scratch.dir / entry));
    const auto again = synth::SoundBank::load(kSoundDir, kRate, {}, scratch.cache);
    for (int i = 0; i < synth::kTrackCount; ++i)
        EXPECT_TRUE(trackSamples(again, i) == trackSamples(shippedBank(), i)) << i;

    // A louder loudest, under the right key: only a bank that reads it plays quieter.
    const uint64_t key = scratch.storedKey(entry);
    auto stored = scratch.cache.read(entry, key);
    ASSERT_TRUE(stored && stored->size() == sizeof(float));
    float loudest;
    std::memcpy(&loudest, stored->data(), sizeof loudest);
    // The level is set by dividing by the loudest sample, so four times the value makes the track
    // a quarter as loud, about 12 dB down. The check asks for more than 11.
    loudest *= 4;
    std::vector<uint8_t> bytes(sizeof loudest);
    std::memcpy(bytes.data(), &loudest, sizeof loudest);
    ASSERT_TRUE(scratch.cache.write(entry, key, bytes));
    EXPECT_LT(peakDb(synth::oneLoop(
                  *synth::SoundBank::load(kSoundDir, kRate, {}, scratch.cache).track(6))),
              peakDb(synth::oneLoop(*shippedBank().track(6))) - 11);

    // Entries that hold no loudest sample are worked out again.
    const float nan = std::nanf("");
    // One entry is too short for a float; the other has the right size but holds a value that is
    // not a number. Both must lead to the same samples as a fresh calculation.
    for (const std::vector<uint8_t>& junk :
         {std::vector<uint8_t>{1, 2},
          std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(&nan),
                               reinterpret_cast<const uint8_t*>(&nan) + 4)}) {
        ASSERT_TRUE(scratch.cache.write(entry, key, junk));
        const auto bank = synth::SoundBank::load(kSoundDir, kRate, {}, scratch.cache);
        EXPECT_TRUE(trackSamples(bank, 6) == trackSamples(shippedBank(), 6));
    }
}

TEST(SynthBank, TracksLeftForLaterPlayTheSameOnceWorkedOut) {
    const ScratchCache scratch;
    // The last argument leaves the tracks for later: effects are ready on return, while the
    // tracks' loudest samples wait for finishTracks().
    auto bank = synth::SoundBank::load(kSoundDir, kRate, {}, scratch.cache, true);
    const std::string entry = "music/" + std::to_string(kRate) + "/6";
    EXPECT_FALSE(fs::exists(scratch.dir / entry)) << "worked out already";
    EXPECT_TRUE(bank.effect("coin")->samples == shippedBank().effect("coin")->samples);
    // Started before it is worked out, a track plays at once at a guessed level, and once its
    // loudest sample is known it moves to the measured level without a step.
    const auto early = bank.track(6)->start(Music::Head::Looped);
    const auto swap = size_t(synth::kScaleSwapSeconds * kRate);
    std::vector<int16_t> guessed(kRate / 10), moving(swap), settled(kRate / 10);
    early->read(guessed.data(), guessed.size());
    bank.finishTracks();
    EXPECT_TRUE(fs::exists(scratch.dir / entry));
    early->read(moving.data(), moving.size());
    early->read(settled.data(), settled.size());
    const auto shipped = trackSamples(shippedBank(), 6);
    const float loudest =
        synth::loudestInLoop(std::make_shared<const synth::Song>(shippedSong(6)), kRate);
    // Each level is divided by its loudest sample, so guessed over measured comes to the true
    // loudest over the guessed one. A ratio under 1 means the guess was on the high side and the
    // track starts too quiet, never too loud.
    const double guess = loudest / synth::kGuessedLoudest; // against the measured scale
    EXPECT_LT(guess, 1);                                   // never louder than it will be
    for (size_t i = 0; i < guessed.size(); ++i)
        ASSERT_NEAR(guessed[i], shipped[i] * guess, 1 + guess) << i; // rounded either way
    // The stream has already given the guessed and the moving part, so the settled samples are
    // compared from that position in the loop on.
    for (size_t i = 0, at = guessed.size() + moving.size(); i < settled.size(); ++i)
        ASSERT_NEAR(settled[i], shipped[at + i], 1.0) << i;
    // The track's own largest step is the yardstick: a sudden change of level during the move
    // would stand out above it.
    int largest = 0;
    for (size_t i = 1; i < shipped.size(); ++i)
        largest = std::max(largest, std::abs(shipped[i] - shipped[i - 1]));
    for (size_t i = 1; i < moving.size(); ++i)
        ASSERT_LE(std::abs(moving[i] - moving[i - 1]), largest) << i;
    for (int i = 0; i < synth::kTrackCount; ++i)
        EXPECT_TRUE(trackSamples(bank, i) == trackSamples(shippedBank(), i)) << i;
}

TEST(SynthBank, AnEffectsSamplesAreKeptBetweenRuns) {
    const ScratchCache scratch;
    synth::SoundBank::load(kSoundDir, kRate, {}, scratch.cache);
    const std::string entry = "effects/" + std::to_string(kRate) + "/coin";
    ASSERT_TRUE(fs::exists(scratch.dir / entry));
    const auto again = synth::SoundBank::load(kSoundDir, kRate, {}, scratch.cache);
    for (const auto& name : synth::effectNames())
        EXPECT_TRUE(again.effect(name)->samples == shippedBank().effect(name)->samples) << name;

    // What the entry holds under the right key is played, so it is read and not made again.
    const uint64_t key = scratch.storedKey(entry);
    // Two 16-bit samples with the low byte first: 1, 0 is 1 and 2, 0 is 2. No real effect is this
    // short, so getting them back proves that the entry was read.
    ASSERT_TRUE(scratch.cache.write(entry, key, {1, 0, 2, 0}));
    EXPECT_EQ(synth::SoundBank::load(kSoundDir, kRate, {}, scratch.cache).effect("coin")->samples,
              (std::vector<int16_t>{1, 2}));

    // An entry cut inside a sample, or made from another definition, is rendered again.
    for (auto [bytes, entryKey] : {std::pair{std::vector<uint8_t>{1, 0, 2}, key},
                                   std::pair{std::vector<uint8_t>{1, 0, 2, 0}, key + 1}}) {
        ASSERT_TRUE(scratch.cache.write(entry, entryKey, bytes));
        const auto bank = synth::SoundBank::load(kSoundDir, kRate, {}, scratch.cache);
        EXPECT_TRUE(bank.effect("coin")->samples == shippedBank().effect("coin")->samples);
    }
}

// ---- the shipped bank ----

TEST(SynthBank, EveryEffectAndTrackHasAShippedDefinition) {
    const auto& names = synth::effectNames();
    ASSERT_EQ(names.size(), 22u);
    // A set drops duplicates, so the same size again means that the names are all different.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 22u);
    EXPECT_EQ(names.front(), "jump");
    EXPECT_EQ(names.back(), "level_complete");
    const auto& bank = shippedBank();
    for (const auto& name : names) {
        ASSERT_TRUE(bank.effect(name)) << name;
        EXPECT_EQ(bank.effect(name)->name, name);
        EXPECT_FALSE(bank.effect(name)->samples.empty()) << name;
    }
    for (int i = 0; i < synth::kTrackCount; ++i) {
        ASSERT_TRUE(bank.track(i)) << i;
        EXPECT_EQ(bank.track(i)->name, "music_" + std::to_string(i));
    }
    EXPECT_EQ(bank.jingle()->name, "jingle");
    // An unknown name, and a track number just outside the range on either side, give null instead
    // of throwing, so callers have to check.
    EXPECT_EQ(bank.effect("fanfare"), nullptr);
    EXPECT_EQ(bank.track(-1), nullptr);
    EXPECT_EQ(bank.track(synth::kTrackCount), nullptr);
}

TEST(SynthBank, RenderingIsDeterministic) {
    const auto again = synth::SoundBank::load(kSoundDir, kRate);
    const auto first = allSounds(shippedBank()), second = allSounds(again);
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i]->samples, second[i]->samples) << first[i]->name;
}

TEST(SynthBank, NothingClipsAndEffectsSitAboveTheMusic) {
    const auto& bank = shippedBank();
    for (const auto& pcm : allSounds(bank)) {
        EXPECT_EQ(pcm->rate, kRate);
        // A sample at full scale counts as clipped, so even 32767 itself fails. The assertion
        // stops at the first one instead of reporting thousands.
        for (int16_t s : pcm->samples) ASSERT_LT(std::abs(int(s)), 32767) << pcm->name;
    }
    for (const auto& name : synth::effectNames())
        EXPECT_LE(peakDb(*bank.effect(name)), synth::kEffectCeilingDb + 0.01) << name;
    for (int i = 0; i < synth::kTrackCount; ++i) {
        // Tracks are expected to peak between -12 and -9 dB; the extra 0.05 on either side allows
        // for rounding to 16 bits.
        EXPECT_GE(peakDb(synth::oneLoop(*bank.track(i))), -12.05) << i;
        EXPECT_LE(peakDb(synth::oneLoop(*bank.track(i))), -8.95) << i;
    }
}

TEST(SynthBank, TracksLoopWithoutAClick) {
    for (int i = 0; i < synth::kTrackCount; ++i) {
        const auto s = synth::oneLoop(*shippedBank().track(i)).samples;
        ASSERT_GT(s.size(), 2u);
        std::vector<int> jumps;
        for (size_t k = 1; k < s.size(); ++k) jumps.push_back(std::abs(s[k] - s[k - 1]));
        // The step that 99 in 100 do not exceed: of 1000 steps, the one at index 990 in sorted
        // order. nth_element puts only that one in its place, which is all that is read.
        const auto typical = jumps.begin() + ptrdiff_t(jumps.size() * 99 / 100);
        std::nth_element(jumps.begin(), typical, jumps.end());
        // The seam may be as large as that step. The floor of 64, about 0.2 % of full scale, keeps
        // very quiet or smooth tracks from failing over a step nobody would hear.
        EXPECT_LE(std::abs(s.front() - s.back()), std::max(*typical, 64)) << "track " << i;
    }
}

TEST(SynthBank, TrackLengthsSuitTheirUse) {
    auto seconds = [](int i) { return shippedSong(i).seconds(); };
    for (int level : {0, 1, 2, 5}) EXPECT_GE(seconds(level), 40) << level;
    // At 60 frames a second, 150 frames are 2.5 s, so the track has to match exactly.
    EXPECT_DOUBLE_EQ(seconds(4), 2.5); // the boss's entrance lasts 150 frames
    for (int i = 0; i < synth::kTrackCount; ++i)
        EXPECT_EQ(shippedBank().track(i)->loopSamples, size_t(std::lround(seconds(i) * kRate)));
}

// A drum is an instrument of fixed pitch: its notes give only the rhythm.
bool isDrum(const synth::Song& song, const synth::Song::Note& note) {
    // A pitched instrument leaves its frequency at 0 and takes it from each note, so any other
    // value marks a drum.
    return song.instruments[note.instrument].tone.freq != 0;
}

// Every bar that has drums in it: where in the bar each hit falls, and on which drum.
using DrumBar = std::set<std::pair<int64_t, std::string>>;
std::vector<DrumBar> drumBars(const synth::Song& song) {
    // The division rounds down, so one more slot is needed for a last bar that is not full. In 4/4
    // a bar is 192 ticks, and a hit at tick 240 goes into bar 1 at position 48.
    std::vector<DrumBar> bars(size_t(song.lengthTicks / song.barTicks) + 1);
    for (const auto& n : song.notes) {
        if (isDrum(song, n)) {
            bars[size_t(n.tick / song.barTicks)].insert(
                {n.tick % song.barTicks, song.instruments[n.instrument].name});
        }
    }
    // Bars without drums have to go, or the empty bar would count as one that nearly every pair of
    // tracks shares.
    std::erase_if(bars, [](const DrumBar& bar) { return bar.empty(); });
    return bars;
}

TEST(SynthBank, NoTwoTracksShareADrumBar) {
    std::map<DrumBar, int> firstTrack;
    for (int i = 0; i < synth::kTrackCount; ++i) {
        for (const DrumBar& bar : drumBars(shippedSong(i))) {
            // insert() keeps the first owner when the bar is already known, so a track may repeat
            // its own bars but not use one that an earlier track has.
            const auto [at, added] = firstTrack.insert({bar, i});
            EXPECT_TRUE(added || at->second == i) << "tracks " << at->second << " and " << i;
        }
    }
}

TEST(SynthBank, SteadyDrumPartsAreAccented) {
    for (int i = 0; i < synth::kTrackCount; ++i) {
        const auto song = shippedSong(i);
        std::map<std::string, std::vector<double>> levels;
        for (const auto& n : song.notes) {
            if (isDrum(song, n)) levels[song.instruments[n.instrument].name].push_back(n.gain);
        }
        for (const auto& [drum, gains] : levels) {
            // With fewer than 8 hits a drum is an effect here and there rather than a steady part,
            // so it may keep to one level.
            if (gains.size() >= 8) {
                EXPECT_GE(std::set<double>(gains.begin(), gains.end()).size(), 2u)
                    << "track " << i << ", " << drum;
            }
        }
    }
}

TEST(SynthBank, LevelTracksStepBackInTheirMiddleSections) {
    for (int level : {0, 1, 2, 5}) {
        // A track that stays equally loud from start to end has a loudness range near 0, so the
        // lower limit of 2 requires quieter stretches.
        const auto loop = floats(synth::oneLoop(*shippedBank().track(level)));
        EXPECT_GE(synth::loudnessRange(loop, kRate), 2) << level;
    }
}

TEST(SynthBank, ProgressRisesToOneOnTheCallingThread) {
    std::vector<double> seen;
    const auto caller = std::this_thread::get_id();
    // The low rate keeps this load cheap, since no samples are looked at. The callback appends to
    // `seen` without a lock, which is sound only because it runs on the calling thread, as the
    // check inside it demands.
    synth::SoundBank::load(kSoundDir, 2000, [&](double share) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        seen.push_back(share);
    });
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.front(), 0.0);
    EXPECT_DOUBLE_EQ(seen.back(), 1.0);
}

TEST(SynthBank, ABadOrMissingFileIsNamed) {
    const ScratchSoundDir scratch;
    const std::string track3 = (scratch.dir / "music" / "3.mml").string();
    scratch.write("music/3.mml", "tempo 120\nfizz\n");
    EXPECT_EQ(errorOf([&] { synth::SoundBank::load(scratch.dir, kRate); }),
              track3 + ":2: unknown directive 'fizz'");
    fs::remove(scratch.dir / "effects" / "coin.sfx");
    try {
        // Track 3 is still broken at this point, so the test also needs the missing effect to be
        // reported ahead of it.
        synth::SoundBank::load(scratch.dir, kRate);
        FAIL() << "a missing definition must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("coin.sfx"), std::string::npos) << e.what();
    }
}

TEST(SynthBank, SilentBankHasEveryNameAndNoSamples) {
    const auto bank = synth::SoundBank::silent(22050);
    // allSounds() runs oneLoop() on the silent tracks too, so a track without samples must still
    // yield a sound with its rate and name.
    for (const auto& pcm : allSounds(bank)) {
        ASSERT_TRUE(pcm);
        EXPECT_TRUE(pcm->samples.empty()) << pcm->name;
        EXPECT_EQ(pcm->rate, 22050);
    }
    EXPECT_EQ(bank.effect("coin")->name, "coin");
    EXPECT_EQ(bank.track(8)->name, "music_8");
}

// ---- WAV files ----

TEST(SynthWav, WritesA16BitMonoFileAndReportsFailure) {
    const TempDir tmp;
    const fs::path file = tmp / "tone.wav";
    synth::writeWav(Pcm{"t", 8000, {0, 1000, -1000, 32766}}, file);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // A header of 44 bytes, then four samples of 2 bytes each.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(bytes.substr(36, 4), "data");
    // Joins two bytes with the low one first: 8000 is stored as 0x40, 0x1F. The casts matter
    // because char may be signed, and a negative byte would set all the higher bits.
    auto word = [&](size_t at) { return uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8; };
    EXPECT_EQ(word(22), 1);              // channels
    EXPECT_EQ(word(24), 8000);           // rate (low half)
    EXPECT_EQ(word(34), 16);             // bits
    // Samples start at byte 44, so the second is at 46. The cast to int16_t brings back the sign
    // that word() drops, which the third sample needs.
    EXPECT_EQ(int16_t(word(46)), 1000);  // second sample
    EXPECT_EQ(int16_t(word(48)), -1000); // third sample
    EXPECT_THROW(synth::writeWav(Pcm{}, "/nonexistent-dir/x.wav"), std::runtime_error);
}

TEST(SynthWav, ExportAllWritesEverySound) {
    const TempDir tmp;
    // This folder does not exist yet; exportAll() has to make it.
    const fs::path out = tmp / "export";
    synth::exportAll(kSoundDir, out, 2000);
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(out))
        files += entry.path().extension() == ".wav";
    // One file for each effect and each track, and one more for the jingle.
    EXPECT_EQ(files, synth::effectNames().size() + synth::kTrackCount + 1);
    EXPECT_TRUE(fs::exists(out / "music_8.wav"));
    EXPECT_TRUE(fs::exists(out / "jingle.wav"));
}

// Not a check: run it by hand to get every sound as a WAV file for sox or a listen
// (synth_test --gtest_also_run_disabled_tests --gtest_filter='*ExportForListening'). The files
// go to a new folder of their own, kept for the listener, whose name is printed.
TEST(SynthWav, DISABLED_ExportForListening) {
    std::string folder = (fs::temp_directory_path() / "pelko-sounds-XXXXXX").string();
    // mkdtemp writes the final name over the six X's in place, so it needs the string's own
    // buffer, and `folder` then holds the real path.
    ASSERT_TRUE(::mkdtemp(folder.data()));
    synth::exportAll(kSoundDir, folder, 44100);
    std::cout << "the sounds are in " << folder << "\n";
}
