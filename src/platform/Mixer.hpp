#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/Audio.hpp"
#include "platform/MusicChannel.hpp"
#include "platform/synth/TruePeak.hpp"

// A peak limiter that looks a little ahead, so that its gain has come down before a peak
// arrives: the wave leaves under `ceiling` (full scale is 1) between the samples too, as a
// converter rebuilds it (the peaks are found 4 times oversampled), and it lets go over about
// `release` seconds. Below the ceiling it only delays the signal.
class Limiter {
  public:
    Limiter(int rate, double ceiling, double lookaheadSeconds = 0.002, double release = 0.06);
    // Limits `x` in place; the output runs `latency()` samples behind the input.
    void process(float* x, size_t n);
    size_t latency() const { return lookahead_ + meter_.delay(); }

  private:
    float minimumOfHeld() const;

    size_t lookahead_;
    float ceiling_;
    float releaseStep_;
    synth::TruePeakMeter meter_;
    std::vector<float> metered_; // the input the meter has seen whole, `meter_.delay()` behind
    size_t meteredAt_ = 0;
    std::vector<float> delay_;  // the last `lookahead_` metered samples
    std::vector<float> wanted_; // the gain each of the last `lookahead_ + 1` samples needs
    std::vector<float> recent_; // the released gains averaged into the applied one
    size_t at_ = 0, wantedAt_ = 0;
    float released_ = 1;
    double recentSum_;
};

// A gain set from the game's thread and followed by the device's sample by sample, over
// kRampSeconds from silence to full, so that a change never steps the wave.
class RampedGain {
  public:
    static constexpr double kRampSeconds = 0.025;

    RampedGain(int rate, float start);
    void set(double gain) { target_ = float(gain); }
    void apply(float* x, size_t n);

  private:
    std::atomic<float> target_;
    float current_;
    float step_;
};

// The game's mix bus, as the sound device's thread pulls it: the music and up to
// kEffectVoices effects summed in floating point, each at its place in the mix plan and the
// player's volume for it, kept under the ceiling by the limiter, then scaled by the master
// volume.
class Mixer {
  public:
    static constexpr size_t kEffectVoices = 32;
    // The mix plan: music at about -20 LUFS, the effects a few LU over it.
    static constexpr double kMusicGainDb = 4.5; // the tracks are made at -24.5 LUFS
    static constexpr double kEffectsGainDb = -0.6;
    static constexpr double kCeilingDb = -1; // true peak
    // What the limiter's 4-times oversampled meter may miss of a peak between samples.
    static constexpr double kTruePeakMarginDb = 0.2;
    // How far a varied effect strays from its recording, either way.
    static constexpr double kVarySemitones = 1;
    static constexpr double kVaryDb = 1;

    explicit Mixer(int rate);

    // From the game's thread. An effect with no voice free is dropped; one whose sound
    // `varies` plays a little higher or lower and louder or softer each time, by the mixer's
    // own random source.
    void playEffect(const PcmPtr& sound);
    void playMusic(const Music& track, uint32_t times, double fadeSeconds) {
        music_.play(track, times, fadeSeconds);
    }
    void stopMusic(double fadeSeconds) { music_.stop(fadeSeconds); }
    void setVolume(double volume);        // 0..1, over the whole mix
    void setMusicVolume(double volume);   // 0..1, the music alone
    void setEffectsVolume(double volume); // 0..1, the effects alone

    // The next `n` samples of the mix, from the device's thread.
    void fill(int16_t* out, size_t n);
    // Samples mixed so far: an effect played now starts at this one (plus the limiter's delay).
    uint64_t mixed() const { return mixed_; }

  private:
    struct Voice {
        PcmPtr sound;
        double at = 0;   // in samples of the sound
        double step = 1; // samples of the sound a sample of the mix
        float gain = 1;
    };
    void addEffects(float* bus, size_t n);
    double variation(); // uniform in [-1, 1), from the mixer's own source

    MusicChannel music_;
    std::mutex mutex_; // guards voices_
    std::vector<Voice> voices_;
    uint64_t varySeed_ = 0x2545f4914f6cdd1dULL;
    Limiter limiter_;
    RampedGain volume_, musicVolume_, effectsVolume_;
    std::vector<float> bus_, effects_;
    std::atomic<uint64_t> mixed_{0};
};
