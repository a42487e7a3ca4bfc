#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Audio.hpp"

// The one music channel as the sound device's thread sees it: the playing track's stream and
// how many of its samples are left to play, and the tracks it replaced, fading out. Start and
// stop come from the game's thread, which also frees every stream: the device's thread neither
// allocates nor frees.
class MusicChannel {
  public:
    explicit MusicChannel(int rate);

    // Plays `track` `times` times through from its start, in silence at first; whatever played
    // fades out over `fadeSeconds` meanwhile.
    void play(const Music& track, uint32_t times, double fadeSeconds);
    void stop(double fadeSeconds);
    // Adds the next `n` samples into `out` (full scale 1); the last 20 ms of the last time
    // through fade out too, so that a note still ringing there does not stop dead.
    void addTo(float* out, size_t n);

  private:
    struct Playing {
        std::unique_ptr<SampleStream> stream;
        uint64_t left = 0;  // samples until the last time through ends
        float gain = 1;     // 0 once faded out
        float fadeStep = 0; // taken off the gain each sample while fading
    };
    static constexpr size_t kFading = 4; // tracks that can fade out at the same time

    // Moves the playing track into a free fading slot; returns what it displaced, for the
    // caller to free once the lock is let go.
    std::vector<std::unique_ptr<SampleStream>> fadeOutPlaying(double fadeSeconds);
    void addPlaying(Playing& p, float* out, size_t n);

    int rate_;
    std::mutex mutex_;
    Playing playing_;
    std::array<Playing, kFading> fading_;
    std::vector<int16_t> piece_;
};
