#pragma once
#include <cstdint>

// The game's one random source: uniform draws in [0, 1) from a seeded generator, so that a
// run with a seed and an input recording repeats exactly.
class Random {
  public:
    static void seed(uint64_t seed);
    static double next(); // inline below: many things draw every frame
    static uint64_t currentSeed();
    // Where the sequence stands, and a return there: a level's run can be replayed from its
    // start without the draws that came before it.
    static uint64_t state() { return state_; }
    static void restore(uint64_t state) { state_ = state; }

  private:
    static uint64_t state_;
    static uint64_t seed_;
};

inline double Random::next() {
    // splitmix64: small, fast and well distributed; 53 high bits make the double.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) * (1.0 / 9007199254740992.0);
}
