#include "platform/synth/Blep.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace synth {
namespace {

constexpr int kHalf = EdgeSmoother::kHalf;
constexpr int kSteps = 256; // table points per sample

// The band-limited step and its integral, the band-limited ramp, over -kHalf..kHalf samples:
// a Blackman-windowed sinc with its cut-off at the Nyquist frequency, summed up.
struct Tables {
    std::vector<double> step, ramp;

    Tables() {
        const int n = 2 * kHalf * kSteps;
        std::vector<double> kernel(size_t(n) + 1);
        for (int i = 0; i <= n; ++i) {
            const double x = double(i) / kSteps - kHalf, w = double(i) / n;
            const double sinc =
                x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            const double blackman = 0.42 - 0.5 * std::cos(2 * std::numbers::pi * w) +
                                    0.08 * std::cos(4 * std::numbers::pi * w);
            kernel[size_t(i)] = sinc * blackman;
        }
        step = integral(kernel);
        for (double& s : step) s /= step.back();
        ramp = integral(step);
    }

    // Trapezoids, in units of samples.
    static std::vector<double> integral(const std::vector<double>& f) {
        std::vector<double> sum(f.size(), 0.0);
        for (size_t i = 1; i < f.size(); ++i)
            sum[i] = sum[i - 1] + (f[i - 1] + f[i]) / (2 * kSteps);
        return sum;
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

double lookUp(const std::vector<double>& table, double x) {
    const double at = (x + kHalf) * kSteps;
    const auto i = size_t(std::clamp(at, 0.0, double(table.size() - 2)));
    const double f = at - double(i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

} // namespace

// The correction at every sample within reach: the smooth shape less the naive one.
template <class Residual> void EdgeSmoother::spread(double size, double back, Residual residual) {
    const size_t newest = head_ + kHalf;
    for (int k = -kHalf; k < kHalf; ++k) {
        const double x = double(k) + back; // samples from the edge to this one
        ring_[(newest + size_t(k)) & kMask] += float(size * residual(x));
    }
}

void EdgeSmoother::jump(double size, double back) {
    const Tables& t = tables();
    spread(size, back, [&](double x) { return lookUp(t.step, x) - (x >= 0 ? 1.0 : 0.0); });
}

void EdgeSmoother::kink(double size, double back) {
    const Tables& t = tables();
    spread(size, back, [&](double x) { return lookUp(t.ramp, x) - std::max(x, 0.0); });
}

} // namespace synth
