#pragma once
#include <atomic>
#include <unordered_map>
#include <vector>

#include "platform/Audio.hpp"
#include "platform/MusicChannel.hpp"

struct Mix_Chunk;

// Sound through SDL2_mixer: effects on 32 channels; music made as it plays, in the mixer's own
// callback, beneath the effects.
class SdlAudio : public AudioOut {
  public:
    SdlAudio(); // throws std::runtime_error when no audio device opens
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int sampleRate() const override { return rate_; }
    void playEffect(const PcmPtr& sound) override;
    void playMusic(const MusicPtr& track, uint32_t times) override;
    void stopMusic() override;
    void setVolume(double volume) override;

  private:
    struct Chunk {
        PcmPtr pcm;                     // keeps the samples alive while the mixer reads them
        std::vector<uint8_t> resampled; // only when the sound's rate is not the device's
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const PcmPtr& sound);
    // The mixer's music hook: fills `bytes` with the playing track, or silence.
    static void mixMusic(void* self, uint8_t* bytes, int length);

    int rate_ = 44100;
    std::unordered_map<const Pcm*, Chunk> chunks_;
    std::atomic<int> volume_; // of the music, 0..MIX_MAX_VOLUME like the mixer's own
    MusicChannel music_;
};
