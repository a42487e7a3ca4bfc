/*
 * Measures how loud rendered samples are, and filters them. Each loudness figure takes the same
 * path: the signal is K-weighted, windowPowers turns it into mean squares, and lufs converts those
 * to a decibel scale. Averages are taken over the powers, because averaging decibels would give
 * quiet windows too much weight. The spectrum and the plain high-pass stand apart from that path.
 * No state outlives a call.
 */
#include "platform/synth/Loudness.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

namespace synth {
namespace {

// A direct-form biquad with a0 already divided out.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;

    // z1 and z2 carry the share of earlier samples, so samples must come in order and one Biquad
    // serves one signal. z1 is updated first because it needs the old z2.
    double run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K-weighting, worked out for any rate from their analogue prototypes.
// A corner at or above the Nyquist frequency has no meaning, and its filter would be unstable;
// such low rates only serve for quick tests, so the corner is kept under it.
double underNyquist(double f0, int rate) {
    // At 48000 Hz the limit is 19200 Hz and the shelf's corner passes unchanged; at 4000 Hz it is
    // 1600 Hz and takes over.
    return std::min(f0, 0.4 * rate);
}

// Bilinear transform with a prewarped corner. The gain comes out at 1 for 0 Hz and at vh, about
// 1.585, for the Nyquist frequency.
Biquad kShelf(int rate) {
    const double f0 = underNyquist(1681.974450955533, rate);
    const double gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad highPassStage(int rate, double f0, double q) {
    const double k = std::tan(std::numbers::pi * underNyquist(f0, rate) / rate);
    const double a0 = 1 + k / q + k * k;
    return {1 / a0, -2 / a0, 1 / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

double lufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare)
                          : -std::numeric_limits<double>::infinity();
}

// Mean squares of the K-weighted signal over windows of `window` s every `hop` s. With
// `padded`, windows may run past the end into silence; without, only whole windows count.
std::vector<double> windowPowers(const std::vector<float>& samples, int rate, double window,
                                 double hop, bool padded) {
    const std::vector<float> k = kWeighted(samples, rate);
    // sums[i] covers the first i samples, so a window costs one subtraction whatever its width.
    std::vector<double> sums(k.size() + 1, 0.0);
    for (size_t i = 0; i < k.size(); ++i) sums[i + 1] = sums[i] + double(k[i]) * k[i];
    const auto width = size_t(std::max(1L, std::lround(window * rate)));
    // At least one sample: a 1 ms hop at 400 Hz rounds to 0, and the loop would never advance.
    const auto step = size_t(std::max(1L, std::lround(hop * rate)));
    std::vector<double> powers;
    for (size_t start = 0; start < k.size(); start += step) {
        if (!padded && start + width > k.size()) break;
        const size_t end = std::min(start + width, k.size());
        // Divided by the full width even for a window cut short, which counts its missing part as
        // silence.
        powers.push_back((sums[end] - sums[start]) / double(width));
    }
    return powers;
}

double mean(const std::vector<double>& v) {
    double total = 0;
    for (double x : v) total += x;
    return v.empty() ? 0 : total / double(v.size());
}

std::vector<double> above(const std::vector<double>& powers, double gateLufs) {
    std::vector<double> kept;
    for (double p : powers)
        if (lufs(p) > gateLufs) kept.push_back(p);
    return kept;
}

// Interpolates between neighbours: 5 values and a share of 0.95 give at = 3.8, which lies 0.8 of
// the way from sorted[3] to sorted[4]. The list must not be empty, or size() - 1 wraps.
double percentile(std::vector<double> sorted, double share) {
    std::sort(sorted.begin(), sorted.end());
    const double at = share * double(sorted.size() - 1);
    const auto low = size_t(std::floor(at));
    const size_t high = std::min(low + 1, sorted.size() - 1);
    return sorted[low] + (sorted[high] - sorted[low]) * (at - double(low));
}

void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Bit-reversed reordering: for n = 8, entry 1 trades places with entry 4. Testing i < j keeps
    // a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const auto w = std::polar(1.0, -2 * std::numbers::pi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn = 1;
            for (size_t k = 0; k < len / 2; ++k, wn *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

} // namespace

std::vector<double> amplitudeSpectrum(const float* x, size_t n) {
    std::vector<std::complex<double>> a(n);
    double windowSum = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * double(i) / double(n);
        const double w =
            0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
        a[i] = w * x[i];
        windowSum += w;
    }
    fft(a);
    std::vector<double> amplitude(n / 2);
    // A real sine splits evenly between bins k and n - k, hence the 2; windowSum undoes the
    // window's attenuation.
    for (size_t k = 0; k < n / 2; ++k) amplitude[k] = 2 * std::abs(a[k]) / windowSum;
    return amplitude;
}

std::vector<float> kWeighted(const std::vector<float>& samples, int rate) {
    Biquad shelf = kShelf(rate);
    Biquad high = highPassStage(rate, 38.13547087602444, 0.5003270373238773);
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) out[i] = float(high.run(shelf.run(samples[i])));
    return out;
}

std::vector<double> windowLoudness(const std::vector<float>& samples, int rate, double window,
                                   double hop) {
    std::vector<double> levels;
    for (double p : windowPowers(samples, rate, window, hop, true)) levels.push_back(lufs(p));
    return levels;
}

double loudest100ms(const std::vector<float>& samples, int rate) {
    const auto powers = windowPowers(samples, rate, 0.1, 0.001, true);
    return powers.empty() ? lufs(0) : lufs(*std::max_element(powers.begin(), powers.end()));
}

double integratedLoudness(const std::vector<float>& samples, int rate) {
    const auto blocks = above(windowPowers(samples, rate, 0.4, 0.1, false), -70);
    if (blocks.empty()) return lufs(0);
    // Blocks averaging -20 LUFS set the second gate at -30. The loudest block is never under the
    // mean, so something remains to average.
    return lufs(mean(above(blocks, lufs(mean(blocks)) - 10)));
}

double loudnessRange(const std::vector<float>& samples, int rate) {
    const auto windows = above(windowPowers(samples, rate, 3, 0.1, false), -70);
    if (windows.empty()) return 0;
    const auto kept = above(windows, lufs(mean(windows)) - 20);
    std::vector<double> levels;
    for (double p : kept) levels.push_back(lufs(p));
    // Percentiles are taken of levels, not powers, so their difference is in LU.
    return percentile(levels, 0.95) - percentile(levels, 0.10);
}

std::vector<float> highPassed(const std::vector<float>& samples, int rate, double cutoff) {
    // The two sections of a fourth-order Butterworth response.
    Biquad first = highPassStage(rate, cutoff, 0.5411961001461970);
    // The two Q values multiply to 0.7071, which puts the cutoff 3 dB down.
    Biquad second = highPassStage(rate, cutoff, 1.3065629648763766);
    std::vector<float> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) out[i] = float(second.run(first.run(samples[i])));
    return out;
}

} // namespace synth
