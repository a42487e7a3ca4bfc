#include "platform/Mixer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr size_t kExpectedRequest = 8192; // samples; a larger request grows the buffers once

float dbToGain(double db) {
    return float(std::pow(10.0, db / 20));
}

// The sound's sample at position `at` (with a fraction), by a cubic through the four samples
// around it; silence beyond its ends.
float sampleAt(const std::vector<int16_t>& s, double at) {
    const auto k = long(std::floor(at));
    const auto t = float(at - double(k));
    auto get = [&](long i) {
        return i >= 0 && i < long(s.size()) ? float(s[size_t(i)]) / 32768.0f : 0.0f;
    };
    const float a = get(k - 1), b = get(k), c = get(k + 1), d = get(k + 2);
    return b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

} // namespace

Limiter::Limiter(int rate, double ceiling, double lookaheadSeconds, double release)
    : lookahead_(std::max<size_t>(1, size_t(std::lround(lookaheadSeconds * rate)))),
      ceiling_(float(ceiling)), releaseStep_(float(1 - std::exp(-1 / (release * rate)))),
      metered_(meter_.delay(), 0.0f), delay_(lookahead_, 0.0f), wanted_(lookahead_ + 1, 1.0f),
      recent_(lookahead_, 1.0f), recentSum_(double(lookahead_)) {}

float Limiter::minimumOfHeld() const {
    return *std::min_element(wanted_.begin(), wanted_.end());
}

// Each sample's gain is the smallest any sample within the look-ahead needs, let go slowly,
// then averaged over the look-ahead: the average ramps down in time and never rises above
// what the sample now leaving needs. What a sample needs is set by the wave's peak between it
// and the next.
void Limiter::process(float* x, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const float level = meter_.push(x[i]);
        const float sample = std::exchange(metered_[meteredAt_], x[i]);
        meteredAt_ = (meteredAt_ + 1) % metered_.size();
        wanted_[wantedAt_] = level > ceiling_ ? ceiling_ / level : 1.0f;
        wantedAt_ = (wantedAt_ + 1) % wanted_.size();
        released_ = std::min(minimumOfHeld(), released_ + (1 - released_) * releaseStep_);
        recentSum_ += double(released_) - recent_[at_];
        recent_[at_] = released_;
        const auto gain = float(recentSum_ / double(lookahead_));
        const float out = delay_[at_] * std::min(gain, 1.0f);
        delay_[at_] = sample;
        x[i] = out;
        if (++at_ == lookahead_) {
            at_ = 0;
            recentSum_ = 0; // summed afresh once a round, so rounding never builds up
            for (float g : recent_) recentSum_ += g;
        }
    }
}

RampedGain::RampedGain(int rate, float start)
    : target_(start), current_(start), step_(float(1 / (kRampSeconds * rate))) {}

void RampedGain::apply(float* x, size_t n) {
    const float target = target_;
    for (size_t i = 0; i < n; ++i) {
        current_ += std::clamp(target - current_, -step_, step_);
        x[i] *= current_;
    }
}

Mixer::Mixer(int rate)
    : music_(rate), limiter_(rate, dbToGain(kCeilingDb - kTruePeakMarginDb)), volume_(rate, 1),
      musicVolume_(rate, 1), effectsVolume_(rate, 1), bus_(kExpectedRequest),
      effects_(kExpectedRequest) {
    voices_.reserve(kEffectVoices); // the device's thread never allocates for an effect
}

double Mixer::variation() {
    // xorshift64*: the game's own random source is never drawn for sound.
    varySeed_ ^= varySeed_ >> 12;
    varySeed_ ^= varySeed_ << 25;
    varySeed_ ^= varySeed_ >> 27;
    return double((varySeed_ * 0x2545f4914f6cdd1dULL) >> 11) * 0x1.0p-52 - 1;
}

void Mixer::playEffect(const PcmPtr& sound) {
    if (!sound || sound->samples.empty()) return;
    Voice v{sound};
    if (sound->varies) {
        v.step = std::exp2(variation() * kVarySemitones / 12);
        v.gain = dbToGain(variation() * kVaryDb);
    }
    std::lock_guard lock(mutex_);
    if (voices_.size() < kEffectVoices) voices_.push_back(v);
}

void Mixer::setVolume(double volume) {
    volume_.set(std::clamp(volume, 0.0, 1.0));
}

void Mixer::setMusicVolume(double volume) {
    musicVolume_.set(std::clamp(volume, 0.0, 1.0));
}

void Mixer::setEffectsVolume(double volume) {
    effectsVolume_.set(std::clamp(volume, 0.0, 1.0));
}

void Mixer::addEffects(float* bus, size_t n) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const auto end = double(v.sound->samples.size());
        for (size_t i = 0; i < n && v.at < end; ++i, v.at += v.step)
            bus[i] += sampleAt(v.sound->samples, v.at) * v.gain;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.at >= double(v.sound->samples.size()); });
}

void Mixer::fill(int16_t* out, size_t n) {
    if (bus_.size() < n) bus_.resize(n), effects_.resize(n); // a larger request than expected
    float* bus = bus_.data();
    float* effects = effects_.data();
    std::fill_n(bus, n, 0.0f);
    std::fill_n(effects, n, 0.0f);
    music_.addTo(bus, n);
    musicVolume_.apply(bus, n);
    addEffects(effects, n);
    effectsVolume_.apply(effects, n);
    const float musicGain = dbToGain(kMusicGainDb), effectsGain = dbToGain(kEffectsGainDb);
    for (size_t i = 0; i < n; ++i) bus[i] = bus[i] * musicGain + effects[i] * effectsGain;
    limiter_.process(bus, n);
    // The volume comes after the limiter, so pausing lowers the mix without reshaping it.
    volume_.apply(bus, n);
    for (size_t i = 0; i < n; ++i)
        out[i] = int16_t(std::clamp(std::lround(bus[i] * 32768.0f), -32767L, 32767L));
    mixed_ += n;
}
