/*
 * Sums rendered parts into a float mix and converts the result to 16-bit samples. Parts are added
 * unscaled and may exceed 1.0; the scale is worked out from the loudest sample once the sum is
 * complete.
 */
#include "platform/synth/Mix.hpp"

#include <algorithm>
#include <cmath>

namespace synth {

void addAt(std::vector<float>& mix, size_t at, const std::vector<float>& part) {
    if (mix.size() < at + part.size()) mix.resize(at + part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i) mix[at + i] += part[i];
}

// With a loop of 8, a part of 5 added at 6 fills 6 and 7, then 0 to 2. A part longer than the loop
// wraps repeatedly.
void addLooped(std::vector<float>& mix, size_t at, const std::vector<float>& part) {
    const size_t n = mix.size();
    if (n == 0) return;
    size_t pos = at % n, done = 0;
    while (done < part.size()) {
        const size_t run = std::min(n - pos, part.size() - done);
        for (size_t i = 0; i < run; ++i) mix[pos + i] += part[done + i];
        done += run;
        pos = 0;
    }
}

float loudestOf(const float* mix, size_t n) {
    float loudest = 0;
    for (size_t i = 0; i < n; ++i) loudest = std::max(loudest, std::abs(mix[i]));
    return loudest;
}

double pcmScale(float loudest, double peakDb) {
    // A silent mix gets scale 0, which avoids dividing by zero.
    return loudest > 0 ? 32767.0 * std::pow(10.0, peakDb / 20) / loudest : 0;
}

int16_t toSample16(float sample, double scale) {
    return int16_t(std::clamp(std::lround(sample * scale), -32766L, 32766L));
}

std::vector<int16_t> toPcm16(const std::vector<float>& mix, double peakDb) {
    const double scale = pcmScale(loudestOf(mix.data(), mix.size()), peakDb);
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) out[i] = toSample16(mix[i], scale);
    return out;
}

} // namespace synth
