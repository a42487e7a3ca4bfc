#pragma once
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/Audio.hpp"

// The one music channel as the sound device's thread sees it: the playing track's stream and
// how many of its samples are left to play. Start and stop come from the game's thread.
class MusicChannel {
  public:
    static constexpr int kFullVolume = 128; // the mixer's own scale

    // Plays `track` `times` times through from its start, in place of whatever played.
    void play(const Music& track, uint32_t times);
    void stop();
    // The next `n` samples at `volume` (0..kFullVolume), silence once the track has ended.
    void fill(int16_t* out, size_t n, int volume);

  private:
    std::mutex mutex_;
    std::unique_ptr<SampleStream> stream_;
    uint64_t left_ = 0; // samples until the last time through ends
};
