#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/Recording.hpp"
#include "platform/AppTypes.hpp"

struct Services;

// Random play that leans towards progress: the right key is held most of the time, jumps come
// in presses of random length, and now and then any other key the game knows is pressed,
// the menu keys and the pause and sound switches too. Its draws are its own, so the game's
// random source runs exactly as it would under a player.
class SoakInput {
  public:
    explicit SoakInput(uint64_t seed) : rng_(seed) {}
    // The key changes to deliver before the next frame, given the game's top-level state.
    std::vector<InputEvent> next(uint32_t gameState);

  private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    std::mt19937_64 rng_;
    std::vector<int> held_;
};

// What the game must never show after a frame, or "" when all is well: the hero inside a solid
// tile, counters out of their range, a size or height that does not belong together, a list
// entry missing, a speed that is not a number.
std::string impossibleState();

struct SoakSettings {
    uint64_t frames = 300000;   // in all, over every run
    uint64_t seed = 1;          // of the input and of the game's random source
    uint64_t runFrames = 20000; // the longest one run goes before the next start
    uint64_t firstRun = 0;      // to repeat one run of a longer soak
    std::filesystem::path keep; // where the recording of a failed run is kept
};

struct SoakResult {
    uint64_t frames = 0, runs = 0;
    uint64_t unshipped = 0; // runs that ended at a level not shipped yet
    std::string problem;    // empty when the soak ran clean
};

// Plays runs from the title screen and from every level in turn until `frames` have run, each
// recorded into settings.keep. Stops at the first impossible state; a run that ends clean
// leaves no recording behind.
SoakResult soak(const Services& services, const SoakSettings& settings,
                const std::function<void(const SoakResult&)>& progress = {});
