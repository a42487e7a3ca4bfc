/*
 * Estimates how high the wave between samples rises, by interpolating with a sinc under a Kaiser
 * window. The constructor tabulates the kernel for each phase; push slides the window on by one
 * sample and takes the largest of the real and interpolated points around its middle. truePeak
 * runs a whole signal through a fresh meter, then feeds zeros until the last samples have crossed
 * the window.
 */
#include "platform/synth/TruePeak.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {

double besselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 30; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

// The sinc at `t` samples from its centre, windowed to `taps` samples either side.
double windowedSinc(double t, int taps) {
    // Past the window's edge the weight is zero, which also keeps the square root below from going
    // negative.
    constexpr double kBeta = 8;
    const double r = t / taps;
    if (std::abs(r) >= 1) return 0;
    const double sinc = t == 0 ? 1 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
    return sinc * besselI0(kBeta * std::sqrt(1 - r * r)) / besselI0(kBeta);
}

} // namespace

TruePeakMeter::TruePeakMeter(int factor, int taps)
    : factor_(std::max(1, factor)), taps_(std::max(1, taps)), kernel_(size_t(factor_ * 2 * taps_)),
      history_(size_t(4 * taps_), 0.0f) {
    // Phase p lies p / factor of a sample after the window's middle sample, taps_ - 1 into it.
    for (int p = 0; p < factor_; ++p)
        for (int k = 0; k < 2 * taps_; ++k)
            kernel_[size_t(p * 2 * taps_ + k)] =
                float(windowedSinc(double(k - (taps_ - 1)) - double(p) / factor_, taps_));
}

float TruePeakMeter::push(float x) {
    const auto width = size_t(2 * taps_);
    // Each sample is stored twice, `width` apart, so the window starting at any at_ is contiguous:
    // with 8 taps, slot 3 is also written at 19.
    history_[at_] = history_[at_ + width] = x;
    at_ = (at_ + 1) % width;
    const float* window = history_.data() + at_; // oldest first
    float peak = std::abs(window[taps_ - 1]);
    // Phase 0 would only give back the middle sample, already taken above.
    for (int p = 1; p < factor_; ++p) {
        const float* k = kernel_.data() + size_t(p) * width;
        float sum = 0;
        for (size_t i = 0; i < width; ++i) sum += k[i] * window[i];
        peak = std::max(peak, std::abs(sum));
    }
    return std::max(peak, std::abs(window[taps_]));
}

float truePeak(const std::vector<float>& samples, int factor, int taps) {
    TruePeakMeter meter(factor, taps);
    float peak = 0;
    for (float x : samples) peak = std::max(peak, meter.push(x));
    for (int i = 0; i < 2 * taps; ++i) peak = std::max(peak, meter.push(0));
    return peak;
}

double truePeakDb(const std::vector<float>& samples, int factor, int taps) {
    // The floor keeps silence from reaching log10(0); it reads as -180 dB.
    return 20 * std::log10(std::max(truePeak(samples, factor, taps), 1e-9f));
}

} // namespace synth
