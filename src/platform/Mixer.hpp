#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/Audio.hpp"
#include "platform/MusicChannel.hpp"

// A peak limiter that looks a little ahead, so that its gain has come down before a peak
// arrives: no sample leaves above `ceiling` (full scale is 1), and it lets go over about
// `release` seconds. Below the ceiling it only delays the signal.
class Limiter {
  public:
    Limiter(int rate, double ceiling, double lookaheadSeconds = 0.002, double release = 0.06);
    // Limits `x` in place; the output runs `lookahead()` samples behind the input.
    void process(float* x, size_t n);
    size_t lookahead() const { return lookahead_; }

  private:
    float minimumOfHeld() const;

    size_t lookahead_;
    float ceiling_;
    float releaseStep_;
    std::vector<float> delay_;  // the last `lookahead_` input samples
    std::vector<float> wanted_; // the gain each of the last `lookahead_ + 1` samples needs
    std::vector<float> recent_; // the released gains averaged into the applied one
    size_t at_ = 0, wantedAt_ = 0;
    float released_ = 1;
    double recentSum_;
};

// The game's mix bus, as the sound device's thread pulls it: the music and up to
// kEffectVoices effects summed in floating point, brought down by the bus gain, kept under
// the ceiling by the limiter, then scaled by the master volume.
class Mixer {
  public:
    static constexpr size_t kEffectVoices = 32;
    static constexpr double kBusGainDb = -2;
    static constexpr double kCeilingDb = -1;

    explicit Mixer(int rate);

    // From the game's thread. An effect with no voice free is dropped.
    void playEffect(const PcmPtr& sound);
    void playMusic(const Music& track, uint32_t times) { music_.play(track, times); }
    void stopMusic() { music_.stop(); }
    void setVolume(double volume); // 0..1
    // The player's loudness of the music and of the effects, 0..1, before the bus.
    void setMusicGain(double gain) { musicGain_ = float(std::clamp(gain, 0.0, 1.0)); }
    void setEffectsGain(double gain) { effectsGain_ = float(std::clamp(gain, 0.0, 1.0)); }

    // The next `n` samples of the mix, from the device's thread.
    void fill(int16_t* out, size_t n);

  private:
    struct Voice {
        PcmPtr sound;
        size_t at = 0;
    };
    void addEffects(float* bus, size_t n);

    MusicChannel music_;
    std::mutex mutex_; // guards voices_
    std::vector<Voice> voices_;
    Limiter limiter_;
    std::atomic<float> volume_{1};
    std::atomic<float> musicGain_{1}, effectsGain_{1};
    std::vector<float> bus_;
    std::vector<int16_t> music16_;
};
