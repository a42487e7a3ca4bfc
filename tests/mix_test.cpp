// The mix as a player hears it: the loudness plan of the effects, what small speakers leave
// of them, and effects that must not be mistaken for each other.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/synth/Effect.hpp"
#include "platform/synth/Loudness.hpp"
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

TEST(MixPlan, EveryEffectIsInThePlanAndMeetsItWithin1_5LU) {
    ASSERT_EQ(std::size(kPlan), synth::effectNames().size() + 1); // and the ending's jingle
    for (const auto& [name, lufs] : kPlan)
        EXPECT_NEAR(synth::loudest100ms(effect(name), kRate), lufs, 1.5) << name;
}

TEST(MixPlan, TheTimeCountTickStaysUnderTheFanfareWhenPlayedEveryFrame) {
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
