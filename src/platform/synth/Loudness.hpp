#pragma once
#include <cstddef>
#include <vector>

namespace synth {

// Loudness as a listener hears it: the signal passes the K-weighting pre-filter (a gentle rise
// above 1.7 kHz and a roll-off below 40 Hz), and the mean square of a window gives
// -0.691 + 10 log10(mean square) in LUFS, with full scale at 1.0.

// The K-weighted signal.
std::vector<float> kWeighted(const std::vector<float>& samples, int rate);

// The loudness of every window of `window` seconds that starts on a multiple of `hop` seconds,
// the signal being silent before its start and after its end. -inf for a silent window.
std::vector<double> windowLoudness(const std::vector<float>& samples, int rate, double window,
                                   double hop);

// "L100": the loudest 100 ms window, stepped every millisecond. A sound shorter than 100 ms
// counts as followed by silence, which is how a single play of it is heard.
double loudest100ms(const std::vector<float>& samples, int rate);

// The loudness of the whole signal, gated as a programme meter gates (400 ms windows, absolute
// gate at -70 LUFS, relative gate 10 LU under the ungated mean).
double integratedLoudness(const std::vector<float>& samples, int rate);

// The spread between quieter and louder passages, in LU: 3 s windows stepped every 0.1 s,
// gated at -70 LUFS and 20 LU under their mean, from the 10th to the 95th percentile.
double loudnessRange(const std::vector<float>& samples, int rate);

// A fourth-order Butterworth high-pass (24 dB an octave): what a small speaker leaves of the
// low end.
std::vector<float> highPassed(const std::vector<float>& samples, int rate, double cutoff);

// The amplitude at each of the n/2 frequencies k * rate / n of `n` samples (n a power of two)
// from `x`, through a four-term Blackman-Harris window, which keeps a tone's leakage more than
// 90 dB down away from it. A full-scale sine between bins measures close to 1.
std::vector<double> amplitudeSpectrum(const float* x, size_t n);

} // namespace synth
