/*
 * Holds the state that all draws share; unseeded, it equals that of seed(0).
 */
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
