#pragma once
#include <cstddef>
#include <vector>

namespace synth {

// The peaks of the wave a converter rebuilds from the samples, which can lie between them: each
// gap between two samples is filled with `factor - 1` points by a Kaiser-windowed sinc over
// `taps` samples either side.
class TruePeakMeter {
  public:
    explicit TruePeakMeter(int factor = 4, int taps = 8);
    // Takes the next sample and returns the largest magnitude of the wave from the sample
    // `delay()` before it up to the one after that: the newest stretch the meter can see whole.
    float push(float x);
    size_t delay() const { return size_t(taps_); }

  private:
    int factor_, taps_;
    std::vector<float> kernel_;  // by phase, then tap
    std::vector<float> history_; // the last 2 * taps_ samples, twice over, so a window is one run
    size_t at_ = 0;
};

// The true peak of a whole signal, as a fraction of full scale.
float truePeak(const std::vector<float>& samples, int factor = 4, int taps = 8);
double truePeakDb(const std::vector<float>& samples, int factor = 4, int taps = 8);

} // namespace synth
