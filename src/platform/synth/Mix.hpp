#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

// Adds `part` into `mix` from sample `at`, growing `mix` as needed.
void addAt(std::vector<float>& mix, size_t at, const std::vector<float>& part);
// Adds `part` into the loop `mix` from sample `at`; whatever runs past the end wraps to the
// start, so a note that rings over the loop point carries on into the head.
void addLooped(std::vector<float>& mix, size_t at, const std::vector<float>& part);
// Scales the mix so that its loudest sample sits at `peakDb` dBFS and converts it to 16 bits.
// This is the headroom: summed voices never clip, however many there are.
std::vector<int16_t> toPcm16(const std::vector<float>& mix, double peakDb);
float loudestOf(const float* mix, size_t n);
// The same in two steps, for a mix made a piece at a time: the factor that brings `loudest`
// to `peakDb`, and one sample scaled by it.
double pcmScale(float loudest, double peakDb);
int16_t toSample16(float sample, double scale);

} // namespace synth
