#include "platform/Mixer.hpp"

#include <algorithm>
#include <cmath>

namespace {

float dbToGain(double db) {
    return float(std::pow(10.0, db / 20));
}

} // namespace

Limiter::Limiter(int rate, double ceiling, double lookaheadSeconds, double release)
    : lookahead_(std::max<size_t>(1, size_t(std::lround(lookaheadSeconds * rate)))),
      ceiling_(float(ceiling)), releaseStep_(float(1 - std::exp(-1 / (release * rate)))),
      delay_(lookahead_, 0.0f), wanted_(lookahead_ + 1, 1.0f), recent_(lookahead_, 1.0f),
      recentSum_(double(lookahead_)) {}

float Limiter::minimumOfHeld() const {
    return *std::min_element(wanted_.begin(), wanted_.end());
}

// Each sample's gain is the smallest any sample within the look-ahead needs, let go slowly,
// then averaged over the look-ahead: the average ramps down in time and never rises above
// what the sample now leaving needs.
void Limiter::process(float* x, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const float level = std::abs(x[i]);
        wanted_[wantedAt_] = level > ceiling_ ? ceiling_ / level : 1.0f;
        wantedAt_ = (wantedAt_ + 1) % wanted_.size();
        released_ = std::min(minimumOfHeld(), released_ + (1 - released_) * releaseStep_);
        recentSum_ += double(released_) - recent_[at_];
        recent_[at_] = released_;
        const auto gain = float(recentSum_ / double(lookahead_));
        const float out = delay_[at_] * std::min(gain, 1.0f);
        delay_[at_] = x[i];
        x[i] = out;
        if (++at_ == lookahead_) {
            at_ = 0;
            recentSum_ = 0; // summed afresh once a round, so rounding never builds up
            for (float g : recent_) recentSum_ += g;
        }
    }
}

Mixer::Mixer(int rate) : limiter_(rate, dbToGain(kCeilingDb)) {
    voices_.reserve(kEffectVoices); // the device's thread never allocates for an effect
}

void Mixer::playEffect(const PcmPtr& sound) {
    if (!sound || sound->samples.empty()) return;
    std::lock_guard lock(mutex_);
    if (voices_.size() < kEffectVoices) voices_.push_back({sound, 0});
}

void Mixer::setVolume(double volume) {
    volume_ = float(std::clamp(volume, 0.0, 1.0));
}

void Mixer::addEffects(float* bus, size_t n) {
    std::lock_guard lock(mutex_);
    const float scale = effectsGain_ / 32768.0f;
    for (Voice& v : voices_) {
        const auto& samples = v.sound->samples;
        const size_t count = std::min(n, samples.size() - v.at);
        for (size_t i = 0; i < count; ++i) bus[i] += float(samples[v.at + i]) * scale;
        v.at += count;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.at == v.sound->samples.size(); });
}

void Mixer::fill(int16_t* out, size_t n) {
    if (bus_.size() < n) bus_.resize(n), music16_.resize(n); // the first, or a larger, request
    float* bus = bus_.data();
    music_.fill(music16_.data(), n, MusicChannel::kFullVolume);
    const float musicScale = musicGain_ / 32768.0f;
    for (size_t i = 0; i < n; ++i) bus[i] = float(music16_[i]) * musicScale;
    addEffects(bus, n);
    const float gain = dbToGain(kBusGainDb);
    for (size_t i = 0; i < n; ++i) bus[i] *= gain;
    limiter_.process(bus, n);
    // The volume comes after the limiter, so pausing lowers the mix without reshaping it.
    const float volume = volume_;
    for (size_t i = 0; i < n; ++i)
        out[i] = int16_t(std::clamp(std::lround(bus[i] * volume * 32768.0f), -32767L, 32767L));
}
