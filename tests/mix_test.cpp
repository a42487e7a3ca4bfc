// The mix as a player hears it: the loudness plan of the effects, what small speakers leave
// of them, and effects that must not be mistaken for each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "platform/Mixer.hpp"
#include "platform/synth/Effect.hpp"
#include "platform/synth/Loudness.hpp"
#include "platform/synth/SongStream.hpp"
#include "platform/synth/SoundBank.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kSoundDir = PELKO_ASSET_DIR "/sound";
constexpr int kRate = 44100; // the device's rate: loudness depends on what is above 4 kHz

std::vector<float> effect(const std::string& name) {
    const fs::path file = kSoundDir / "effects" / (name + ".sfx");
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> out;
    for (int16_t s : synth::effectSamples(synth::parseEffect(text, file.string()), kRate))
        out.push_back(float(s) / 32768.0f);
    return out;
}

// The loudness plan of docs/sound.md: LUFS over each effect's loudest 100 ms.
constexpr struct {
    const char* name;
    double lufs;
} kPlan[] = {
    {"stomp", -14},          {"stompduck", -14},   {"kick", -14},   {"coin", -14},
    {"jump", -14},           {"bump", -15},        {"brick", -15},  {"powerup", -15},
    {"sprout", -15},         {"life", -15},        {"cannon", -15}, {"growl", -15},
    {"vorgul_hit", -15},     {"vorgul_kill", -15}, {"death", -15},  {"gameover", -15},
    {"level_complete", -15}, {"jingle", -15},      {"radish", -16}, {"nimbrel", -16},
    {"hurry", -16},          {"powerdown", -17},   {"points", -33},
};

// A tick started at every frame for a second, as the count after the goal plays it.
std::vector<float> everyFrame(const std::vector<float>& tick) {
    std::vector<float> mix(kRate + tick.size(), 0.0f);
    for (int frame = 0; frame < 60; ++frame)
        for (size_t i = 0; i < tick.size(); ++i) mix[size_t(frame * kRate / 60) + i] += tick[i];
    mix.resize(kRate);
    return mix;
}

// The pitch of the first 40 ms after `from` seconds, from the strongest repeat of the wave.
double pitchAt(const std::vector<float>& x, double from) {
    const auto start = size_t(from * kRate), width = size_t(0.04 * kRate);
    double best = 0;
    size_t bestLag = 0;
    for (size_t lag = kRate / 2000; lag < kRate / 60; ++lag) {
        double sum = 0;
        for (size_t i = start; i < start + width; ++i) sum += double(x[i]) * x[i + lag];
        if (sum > best * 1.01) best = sum, bestLag = lag; // the first of equal repeats
    }
    return double(kRate) / double(bestLag);
}

} // namespace

// ---- the measures ----

std::vector<float> sine(int rate, double hz, double amplitude, double seconds) {
    std::vector<float> x(size_t(seconds * rate));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    return x;
}

TEST(MixMeasure, SinesMeasureWhatLoudnessMetersSayAtAnyRate) {
    // The reference point of loudness meters: a 1 kHz sine at full scale is -3.01 LUFS; at
    // 440 Hz the weighting adds nothing, so it is 10 log10(1/2) - 0.691.
    const struct {
        int rate;
        double hz, lufs;
    } cases[] = {{48000, 997, -3.01}, {44100, 997, -3.01}, {44100, 440, -3.70}, {2000, 440, -3.70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz rate, " + std::to_string(c.hz) + " Hz sine");
        EXPECT_NEAR(synth::loudest100ms(sine(c.rate, c.hz, 1, 1), c.rate), c.lufs, 0.1);
        EXPECT_NEAR(synth::integratedLoudness(sine(c.rate, c.hz, 0.1, 3), c.rate), c.lufs - 20,
                    0.1);
    }
}

TEST(MixMeasure, LoudnessRangeIsTheSpreadBetweenQuietAndLoudPassages) {
    const int rate = 8000;
    EXPECT_NEAR(synth::loudnessRange(sine(rate, 997, 0.5, 20), rate), 0, 0.01);
    auto twoLevels = sine(rate, 997, 0.5, 20);
    for (size_t i = twoLevels.size() / 2; i < twoLevels.size(); ++i) twoLevels[i] *= 0.316f;
    EXPECT_NEAR(synth::loudnessRange(twoLevels, rate), 10, 0.5); // -10 dB for the second half
}

TEST(MixPlan, EveryEffectIsInThePlanAndMeetsItWithin1_5LU) {
    ASSERT_EQ(std::size(kPlan), synth::effectNames().size() + 1); // and the ending's jingle
    for (const auto& [name, lufs] : kPlan)
        EXPECT_NEAR(synth::loudest100ms(effect(name), kRate), lufs, 1.5) << name;
}

TEST(MixPlan, TheTimeCountTickStaysUnderTheFanfareWhenPlayedEveryFrame) {
    // Silent for most of every frame, so sixty a second are heard as ticks, not one held tone.
    EXPECT_LT(effect("points").size(), size_t(kRate / 60 / 2));
    const double counting = synth::integratedLoudness(everyFrame(effect("points")), kRate);
    EXPECT_NEAR(counting, -25, 1.5);
    EXPECT_LT(counting, synth::loudest100ms(effect("level_complete"), kRate) - 8);
}

TEST(MixPlan, ASmallSpeakerLeavesEveryEffectWithin4dB) {
    for (const auto& [name, lufs] : kPlan) {
        const auto full = effect(name);
        const double lost = synth::loudest100ms(full, kRate) -
                            synth::loudest100ms(synth::highPassed(full, kRate, 250), kRate);
        EXPECT_LE(lost, 4) << name;
    }
}

TEST(MixPlan, JumpAndSproutStartAnOctaveApart) {
    // They often sound together (a jump into a bonus block), so they must not blur into one.
    const double jump = pitchAt(effect("jump"), 0), sprout = pitchAt(effect("sprout"), 0);
    EXPECT_NEAR(jump, 215, 10);
    EXPECT_GT(sprout, 2 * jump);
}

// ---- the bus: gain, limiter, volume ----

namespace {

constexpr int kBusRate = 8000; // cheap under the sanitizers; the limiter works in samples
const float kCeiling = float(std::pow(10.0, Mixer::kCeilingDb / 20));

const synth::SoundBank& bank() {
    static const auto b = synth::SoundBank::load(kSoundDir, kBusRate);
    return b;
}

size_t loudestAt(const std::vector<int16_t>& s) {
    size_t at = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::abs(int(s[i])) > std::abs(int(s[at]))) at = i;
    return at;
}

// The same sound turned upside down, so that its peak adds to one of the other sign.
PcmPtr inverted(const PcmPtr& sound) {
    auto copy = std::make_shared<Pcm>(*sound);
    for (int16_t& s : copy->samples) s = int16_t(-s);
    return copy;
}

// The loudest track by integrated loudness, and one loop of its samples.
std::pair<MusicPtr, Pcm> loudestTrack() {
    MusicPtr best;
    Pcm bestLoop;
    double bestLufs = -1000;
    for (int i = 0; i < synth::kTrackCount; ++i) {
        Pcm loop = synth::oneLoop(*bank().track(i));
        std::vector<float> x(loop.samples.begin(), loop.samples.end());
        for (float& v : x) v /= 32768.0f;
        if (const double l = synth::integratedLoudness(x, kBusRate); l > bestLufs)
            bestLufs = l, best = bank().track(i), bestLoop = std::move(loop);
    }
    return {best, bestLoop};
}

// Plays `effects` so that all their peaks land on the track's loudest sample, each turned to
// that sample's sign, and returns the loudest sample that leaves the bus.
int worstPeakOver(const std::vector<PcmPtr>& effects) {
    static const auto [track, loop] = loudestTrack();
    const size_t musicPeak = loudestAt(loop.samples);
    Mixer mixer(kBusRate);
    mixer.playMusic(*track, 1);
    std::vector<std::pair<size_t, PcmPtr>> starts;
    for (const PcmPtr& e : effects) {
        const size_t peak = loudestAt(e->samples);
        if (peak > musicPeak) throw std::logic_error("the track peaks before the effect can");
        const bool sameSign = (e->samples[peak] > 0) == (loop.samples[musicPeak] > 0);
        starts.push_back({musicPeak - peak, sameSign ? e : inverted(e)});
    }
    std::sort(starts.begin(), starts.end());
    std::vector<int16_t> out(musicPeak + kBusRate);
    size_t done = 0;
    for (const auto& [at, e] : starts) {
        mixer.fill(out.data() + done, at - done);
        done = at;
        mixer.playEffect(e);
    }
    mixer.fill(out.data() + done, out.size() - done);
    return std::abs(int(out[loudestAt(out)]));
}

} // namespace

TEST(MixBus, ThreeEffectsAtOnceOverTheLoudestTrackStayUnderFullScale) {
    std::vector<std::pair<double, std::string>> byPeak; // the three with the highest peaks
    for (const auto& name : synth::effectNames()) {
        const auto& s = bank().effect(name)->samples;
        byPeak.push_back({-std::abs(double(s[loudestAt(s)])), name});
    }
    std::sort(byPeak.begin(), byPeak.end());
    const std::vector<std::string> combinations[] = {
        {byPeak[0].second, byPeak[1].second, byPeak[2].second},
        {"jump", "coin", "bump"},
        {"stomp", "stomp", "stomp"},
        {"kick", "stompduck", "coin"},
    };
    const int ceiling = int(std::ceil(kCeiling * 32768));
    for (const auto& names : combinations) {
        std::vector<PcmPtr> effects;
        for (const auto& n : names) effects.push_back(bank().effect(n));
        EXPECT_LE(worstPeakOver(effects), ceiling)
            << names[0] << " " << names[1] << " " << names[2];
    }
}

TEST(MixBus, AMixUnderTheCeilingOnlyLosesTheBusGain) {
    Mixer mixer(kBusRate);
    const PcmPtr stomp = bank().effect("stomp");
    mixer.playEffect(stomp);
    std::vector<int16_t> out(stomp->samples.size() + 100);
    mixer.fill(out.data(), out.size());
    const size_t delay = Limiter(kBusRate, kCeiling).lookahead();
    const double gain = std::pow(10.0, Mixer::kBusGainDb / 20);
    for (size_t i = 0; i < stomp->samples.size(); ++i)
        ASSERT_NEAR(out[i + delay], stomp->samples[i] * gain, 1.0) << i;
}

TEST(MixBus, TheLimiterCatchesASuddenPeakAndLetsGoAfterIt) {
    const int rate = 8000;
    Limiter limiter(rate, kCeiling);
    // Quiet, then a burst at twice full scale, then quiet again.
    std::vector<float> x(rate);
    for (size_t i = 0; i < x.size(); ++i) {
        const bool burst = i >= 2000 && i < 2400;
        x[i] = float((burst ? 2.0 : 0.1) * std::sin(2 * 3.14159265358979 * 440 * double(i) / rate));
    }
    const std::vector<float> in = x;
    limiter.process(x.data(), x.size());
    const size_t d = limiter.lookahead();
    float loudest = 0;
    for (float v : x) loudest = std::max(loudest, std::abs(v));
    EXPECT_LE(loudest, kCeiling * 1.0001f);
    EXPECT_GT(loudest, kCeiling * 0.98f); // it limits, it does not duck
    for (size_t i = d; i < 2000; ++i) ASSERT_FLOAT_EQ(x[i], in[i - d]) << i;
    for (size_t i = 7000; i < x.size(); ++i) ASSERT_NEAR(x[i], in[i - d], 0.002) << i; // let go
}

TEST(MixBus, TheVolumeScalesTheWholeMix) {
    Mixer full(kBusRate), paused(kBusRate);
    paused.setVolume(0.3);
    std::vector<int16_t> a(2000), b(2000);
    for (Mixer* m : {&full, &paused}) {
        m->playMusic(*bank().track(0), 1);
        m->playEffect(bank().effect("coin"));
    }
    full.fill(a.data(), a.size());
    paused.fill(b.data(), b.size());
    for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(b[i], a[i] * 0.3, 1.0) << i;
}

// The player's music and effects gains each scale their own part of the mix only.
TEST(MixBus, TheMusicAndEffectsGainsScaleTheirOwnPart) {
    auto mix = [](bool music, bool effect, double musicGain, double effectsGain) {
        Mixer m(kBusRate);
        m.setMusicGain(musicGain), m.setEffectsGain(effectsGain);
        if (music) m.playMusic(*bank().track(0), 1);
        if (effect) m.playEffect(bank().effect("coin"));
        std::vector<int16_t> out(3000);
        m.fill(out.data(), out.size());
        return out;
    };
    const auto musicOnly = mix(true, false, 1, 1), effectOnly = mix(false, true, 1, 1);
    const auto both = mix(true, true, 0.5, 0);
    for (size_t i = 0; i < both.size(); ++i) ASSERT_NEAR(both[i], musicOnly[i] * 0.5, 1.0) << i;
    const auto quietMusic = mix(true, true, 0, 0.25);
    for (size_t i = 0; i < both.size(); ++i)
        ASSERT_NEAR(quietMusic[i], effectOnly[i] * 0.25, 1.0) << i;
}
