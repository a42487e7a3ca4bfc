#pragma once
#include <cstdint>

// The game's one random source: uniform draws in [0, 1) from a seeded generator, so that a
// run with a seed and an input recording repeats exactly.
class Random {
  public:
    static void seed(uint64_t seed);
    static double next();
    static uint64_t currentSeed();
    // Where the sequence stands, and a return there: a level's run can be replayed from its
    // start without the draws that came before it.
    static uint64_t state() { return state_; }
    static void restore(uint64_t state) { state_ = state; }

  private:
    static uint64_t state_;
    static uint64_t seed_;
};
