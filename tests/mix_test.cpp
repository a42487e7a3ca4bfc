// The mix as a player hears it: the loudness plan of the effects, what small speakers leave
// of them, and effects that must not be mistaken for each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "app/GameSession.hpp"
#include "app/Recording.hpp"
#include "objects/levels/LevelSource.hpp"
#include "platform/Mixer.hpp"
#include "platform/Random.hpp"
#include "platform/synth/Effect.hpp"
#include "platform/synth/Loudness.hpp"
#include "platform/synth/SongStream.hpp"
#include "platform/synth/SoundBank.hpp"
#include "platform/synth/TruePeak.hpp"
#include "support/TestWorld.hpp"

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
    {"stomp", -14},          {"stompduck", -14},   {"kick", -14},   {"coin", -16},
    {"jump", -15},           {"bump", -15.5},      {"brick", -15},  {"powerup", -15},
    {"sprout", -15},         {"life", -15},        {"cannon", -15}, {"growl", -15},
    {"vorgul_hit", -15},     {"vorgul_kill", -15}, {"death", -15},  {"gameover", -15},
    {"level_complete", -15}, {"jingle", -16.5},    {"radish", -16}, {"nimbrel", -16},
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

// The sound played exactly as recorded, never varied.
PcmPtr asRecorded(const PcmPtr& sound) {
    auto copy = std::make_shared<Pcm>(*sound);
    copy->varies = false;
    return copy;
}

// The same sound turned upside down, so that its peak adds to one of the other sign.
PcmPtr inverted(const PcmPtr& sound) {
    auto copy = std::make_shared<Pcm>(*sound);
    for (int16_t& s : copy->samples) s = int16_t(-s);
    copy->varies = false;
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
// that sample's sign, and returns what leaves the bus.
std::vector<int16_t> worstOver(const std::vector<PcmPtr>& effects) {
    static const auto [track, loop] = loudestTrack();
    const size_t musicPeak = loudestAt(loop.samples);
    Mixer mixer(kBusRate);
    mixer.playMusic(*track, 1, AudioOut::kQuickFadeSeconds);
    std::vector<std::pair<size_t, PcmPtr>> starts;
    for (const PcmPtr& e : effects) {
        const size_t peak = loudestAt(e->samples);
        if (peak > musicPeak) throw std::logic_error("the track peaks before the effect can");
        const bool sameSign = (e->samples[peak] > 0) == (loop.samples[musicPeak] > 0);
        starts.push_back({musicPeak - peak, sameSign ? asRecorded(e) : inverted(e)});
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
    return out;
}

int worstPeakOver(const std::vector<PcmPtr>& effects) {
    const auto out = worstOver(effects);
    return std::abs(int(out[loudestAt(out)]));
}

// The effects with the highest sample peaks, loudest first.
std::vector<std::string> byPeak() {
    std::vector<std::pair<double, std::string>> peaks;
    for (const auto& name : synth::effectNames()) {
        const auto& s = bank().effect(name)->samples;
        peaks.push_back({-std::abs(double(s[loudestAt(s)])), name});
    }
    std::sort(peaks.begin(), peaks.end());
    std::vector<std::string> names;
    for (const auto& p : peaks) names.push_back(p.second);
    return names;
}

std::vector<float> floats(const std::vector<int16_t>& s) {
    std::vector<float> x;
    for (int16_t v : s) x.push_back(float(v) / 32768.0f);
    return x;
}

} // namespace

TEST(MixBus, ThreeEffectsAtOnceOverTheLoudestTrackStayUnderFullScale) {
    const auto loudest = byPeak();
    const std::vector<std::string> combinations[] = {
        {loudest[0], loudest[1], loudest[2]},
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

TEST(MixBus, FiveEffectsAtOnceOverTheLoudestTrackStayUnderTheTruePeakCeiling) {
    // Measured finer than the limiter's own meter looks: 16 points a sample.
    const auto loudest = byPeak();
    const std::vector<std::string> combinations[] = {
        {loudest[0], loudest[1], loudest[2], loudest[3], loudest[4]},
        {"stomp", "stomp", "stomp", "kick", "coin"},
        {"jump", "coin", "bump", "brick", "sprout"},
    };
    for (const auto& names : combinations) {
        std::vector<PcmPtr> effects;
        for (const auto& n : names) effects.push_back(bank().effect(n));
        EXPECT_LE(synth::truePeakDb(floats(worstOver(effects)), 16, 32), Mixer::kCeilingDb)
            << names[0] << " " << names[1] << " " << names[2] << " " << names[3] << " " << names[4];
    }
}

TEST(MixBus, AMixUnderTheCeilingOnlyLosesTheEffectsGain) {
    Mixer mixer(kBusRate);
    const PcmPtr stomp = asRecorded(bank().effect("stomp"));
    mixer.playEffect(stomp);
    std::vector<int16_t> out(stomp->samples.size() + 100);
    mixer.fill(out.data(), out.size());
    const size_t delay = Limiter(kBusRate, kCeiling).latency();
    const double gain = std::pow(10.0, Mixer::kEffectsGainDb / 20);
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
    const size_t d = limiter.latency();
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
        m->playMusic(*bank().track(0), 1, AudioOut::kQuickFadeSeconds);
        m->playEffect(bank().effect("coin"));
    }
    full.fill(a.data(), a.size());
    paused.fill(b.data(), b.size());
    // Once the volume has moved (it never steps the wave).
    const auto ramp = size_t(RampedGain::kRampSeconds * kBusRate);
    for (size_t i = ramp; i < a.size(); ++i) ASSERT_NEAR(b[i], a[i] * 0.3, 1.0) << i;
}

// ---- starts, stops and fades of the music, on the mixer's output ----

namespace {

constexpr int kFadeRate = 44100; // a step is a matter of single samples: the device's rate

const synth::SoundBank& deviceBank() {
    static const auto b = synth::SoundBank::load(kSoundDir, kFadeRate);
    return b;
}

std::vector<int16_t> pulled(Mixer& mixer, size_t n) {
    std::vector<int16_t> out(n);
    mixer.fill(out.data(), n);
    return out;
}

int largestStep(const std::vector<int16_t>& s, size_t from = 1) {
    int largest = 0;
    for (size_t i = std::max<size_t>(from, 1); i < s.size(); ++i)
        largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    return largest;
}

constexpr int kMinus60dB = 33; // -60 dBFS in 16-bit steps

} // namespace

TEST(MixMusic, TheFirstPlayOfEveryTrackStartsFromSilence) {
    const size_t latency = Limiter(kFadeRate, kCeiling).latency();
    for (int i = 0; i < synth::kTrackCount; ++i) {
        SCOPED_TRACE("track " + std::to_string(i));
        Mixer mixer(kFadeRate);
        mixer.playMusic(*deviceBank().track(i), 1, AudioOut::kQuickFadeSeconds);
        const auto head = pulled(mixer, latency + kFadeRate / 100); // 10 ms
        // Nothing rings into the first sample, and the wave rises instead of jumping: no step
        // in the first millisecond is more than a quarter of where the first 10 ms go, or than
        // the track's own steps after it (a drum's noise steps by nature).
        EXPECT_EQ(head[latency], 0);
        int loudest = 0;
        for (int16_t v : head) loudest = std::max(loudest, std::abs(int(v)));
        const auto firstMsEnd = head.begin() + long(latency + kFadeRate / 1000);
        const std::vector<int16_t> firstMs(head.begin() + long(latency), firstMsEnd);
        EXPECT_LE(largestStep(firstMs),
                  std::max({kMinus60dB, loudest / 4, largestStep({firstMsEnd, head.end()})}));
    }
}

TEST(MixMusic, AStopASwitchAPauseAndAMuteNeverStepTheWave) {
    // Each change comes 0.3 s into track 2 (the castle: the brightest); the wave after it may
    // step no more than the tracks' own steps and -60 dBFS.
    const size_t at = kFadeRate * 3 / 10, after = kFadeRate / 10;
    const struct Case {
        const char* name;
        void (*change)(Mixer&);
        bool silentAfter;
    } cases[] = {
        {"stop", [](Mixer& m) { m.stopMusic(AudioOut::kQuickFadeSeconds); }, true},
        {"switch to the star",
         [](Mixer& m) { m.playMusic(*deviceBank().track(3), 1, AudioOut::kQuickFadeSeconds); },
         false},
        {"mute", [](Mixer& m) { m.setVolume(0); }, true},
        {"pause", [](Mixer& m) { m.setVolume(0.3); }, false},
        {"music volume off", [](Mixer& m) { m.setMusicVolume(0); }, true},
    };
    Mixer castle(kFadeRate);
    castle.playMusic(*deviceBank().track(2), 1, AudioOut::kQuickFadeSeconds);
    const auto alone = pulled(castle, at + after);
    Mixer starLater(kFadeRate);
    pulled(starLater, at);
    starLater.playMusic(*deviceBank().track(3), 1, AudioOut::kQuickFadeSeconds);
    const auto star = pulled(starLater, after);
    const int own = largestStep({alone.begin() + long(at), alone.end()}) + largestStep(star);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer m(kFadeRate);
        m.playMusic(*deviceBank().track(2), 1, AudioOut::kQuickFadeSeconds);
        auto out = pulled(m, at);
        c.change(m);
        const auto rest = pulled(m, after);
        out.insert(out.end(), rest.begin(), rest.end());
        EXPECT_LE(largestStep(out, at), own + kMinus60dB);
        // It fades: still sounding 5 ms on, gone within 30 ms (and the limiter's delay).
        if (!c.silentAfter) continue;
        const size_t latency = Limiter(kFadeRate, kCeiling).latency();
        const size_t fiveMs = at + latency + kFadeRate / 200,
                     thirtyMs = at + latency + kFadeRate * 3 / 100;
        EXPECT_NE(largestStep({out.begin() + long(fiveMs), out.begin() + long(fiveMs + 20)}), 0);
        EXPECT_EQ(largestStep({out.begin() + long(thirtyMs), out.end()}), 0);
    }
}

// ---- repeated effects, varied ----

TEST(MixVariation, RepeatedEffectsStrayWithinASemitoneAndADecibel) {
    const PcmPtr jump = bank().effect("jump");
    ASSERT_TRUE(jump->varies);
    EXPECT_FALSE(bank().effect("level_complete")->varies); // tunes play as written
    const auto recorded = floats(jump->samples);
    const double gain = std::pow(10.0, Mixer::kEffectsGainDb / 20);
    double recordedPower = 0;
    for (float v : recorded) recordedPower += double(v) * v * gain * gain;
    recordedPower /= double(recorded.size());
    // Each play alone: its length gives its pitch, its mean power its level.
    Mixer mixer(kBusRate);
    double lowest = 0, highest = 0, softest = 0, loudest = 0;
    for (int play = 0; play < 40; ++play) {
        mixer.playEffect(jump);
        const auto out = floats(pulled(mixer, recorded.size() * 5 / 4));
        size_t first = 0, last = 0;
        for (size_t i = 0; i < out.size(); ++i)
            if (out[i] != 0) last = i, first = first ? first : i;
        double power = 0;
        for (float v : out) power += double(v) * v;
        power /= double(last - first + 1);
        const double semitones = 12 * std::log2(double(recorded.size()) / double(last - first + 1));
        const double db = 10 * std::log10(power / recordedPower);
        SCOPED_TRACE("play " + std::to_string(play));
        EXPECT_LE(std::abs(semitones), Mixer::kVarySemitones + 0.05);
        EXPECT_LE(std::abs(db), Mixer::kVaryDb + 0.2);
        lowest = std::min(lowest, semitones), highest = std::max(highest, semitones);
        softest = std::min(softest, db), loudest = std::max(loudest, db);
    }
    EXPECT_GT(highest - lowest, Mixer::kVarySemitones); // they do differ
    EXPECT_GT(loudest - softest, Mixer::kVaryDb);
}

namespace {

// The game's sound through a real mixer at the bus rate, pulled a frame at a time.
class MixedAudio : public AudioOut {
  public:
    int sampleRate() const override { return kBusRate; }
    void playEffect(const PcmPtr& sound) override {
        mixer.playEffect(sound);
        varied += sound && sound->varies;
    }
    void playMusic(const MusicPtr& track, uint32_t times) override {
        if (track) mixer.playMusic(*track, times, kQuickFadeSeconds);
    }
    void stopMusic(double fadeSeconds) override { mixer.stopMusic(fadeSeconds); }
    void setVolume(double volume) override { mixer.setVolume(volume); }

    Mixer mixer{kBusRate};
    size_t varied = 0;
};

} // namespace

TEST(MixVariation, EveryRecordingReplaysTheSameWithItsEffectsVaried) {
    // The variation draws on the mixer's own source: the game's seeded draws, and with them
    // every state digest of every recording, stay as they were.
    size_t varied = 0;
    for (const auto& entry : fs::directory_iterator(PELKO_TEST_DIR "/replays")) {
        if (entry.path().extension() != ".rec") continue;
        SCOPED_TRACE(entry.path().filename().string());
        Recording rec = Recording::read(entry.path());
        std::unique_ptr<LevelSource> own;
        if (rec.start.kind == StartPoint::File) {
            rec.start.file = (fs::path(PELKO_TEST_DIR) / ".." / rec.start.file).string();
            own = LevelSource::fromFile(rec.start.file);
        }
        TestDoubles doubles;
        MixedAudio audio;
        Services services = doubles.services(own.get());
        services.audio = &audio;
        services.sounds = &bank();
        Random::seed(rec.seed);
        GameSession::Options o;
        o.start = rec.start, o.replay = &rec;
        GameSession game(services, o);
        std::vector<int16_t> frame(kBusRate / 60);
        while (!game.finished()) {
            game.frame();
            audio.mixer.fill(frame.data(), frame.size());
        }
        EXPECT_EQ(game.replayReport(entry.path().filename().string()), "");
        varied += audio.varied;
    }
    EXPECT_GT(varied, 500u);
}

// The player's music and effects gains each scale their own part of the mix only.
TEST(MixBus, TheMusicAndEffectsGainsScaleTheirOwnPart) {
    auto mix = [](bool music, bool effect, double musicGain, double effectsGain) {
        Mixer m(kBusRate);
        m.setMusicVolume(musicGain), m.setEffectsVolume(effectsGain);
        std::vector<int16_t> settle(kBusRate / 10); // past the gains' ramps
        m.fill(settle.data(), settle.size());
        if (music) m.playMusic(*bank().track(0), 1, 0);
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
