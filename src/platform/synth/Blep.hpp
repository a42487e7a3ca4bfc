#pragma once
#include <array>
#include <cstddef>

namespace synth {

// Makes the jumps and kinks of a naive wave band-limited: each one is spread over kHalf
// samples either side by a windowed-sinc correction, so that next to nothing lies above the
// Nyquist frequency to fold back into the audible range. The output runs kHalf samples behind
// the naive wave.
class EdgeSmoother {
  public:
    static constexpr int kHalf = 8;

    // The naive value of the newest sample.
    void add(double naive) { ring_[(head_ + kHalf) & kMask] += float(naive); }
    // A jump of `size` that happened `back` samples (0..1) before the newest sample.
    void jump(double size, double back);
    // A change of slope by `size` per sample, `back` samples before the newest sample.
    void kink(double size, double back);
    // The oldest sample, now complete; moves on by one.
    float take() {
        const float out = ring_[head_ & kMask];
        ring_[head_++ & kMask] = 0;
        return out;
    }

  private:
    static constexpr size_t kMask = 31; // ring of 32 >= 2 * kHalf + 1
    template <class Residual> void spread(double size, double back, Residual residual);

    std::array<float, kMask + 1> ring_{};
    size_t head_ = 0;
};

} // namespace synth
