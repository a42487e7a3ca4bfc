#pragma once
#include <cstdint>

// The game's one random source: uniform draws in [0, 1) from a seeded generator, so that a
// run with a seed and an input recording repeats exactly.
class Random {
  public:
    static void seed(uint64_t seed);
    static double next();
    static uint64_t currentSeed();

  private:
    static uint64_t state_;
    static uint64_t seed_;
};
