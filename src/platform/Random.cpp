#include "platform/Random.hpp"

uint64_t Random::state_ = 0x9E3779B97F4A7C15ull;
uint64_t Random::seed_ = 0;

void Random::seed(uint64_t s) {
    seed_ = s;
    state_ = s ^ 0x9E3779B97F4A7C15ull;
}

uint64_t Random::currentSeed() {
    return seed_;
}

double Random::next() {
    // splitmix64: small, fast and well distributed; 53 high bits make the double.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) * (1.0 / 9007199254740992.0);
}
