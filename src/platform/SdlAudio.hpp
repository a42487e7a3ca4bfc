#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Audio.hpp"
#include "platform/Mixer.hpp"

// Sound through an SDL2_mixer device: music and effects are summed on our own bus (Mixer) in
// the mixer's hook, so the limiter sees the whole mix. PELKO_CAPTURE_SOLO=music or =effects in
// the environment silences the other part, for measuring one part of a replay alone
// (tools/sound/capture.sh), and PELKO_CAPTURE_LOG=FILE writes there, as the device closes,
// the sample of the mix at which each effect started and its name.
class SdlAudio : public AudioOut {
  public:
    SdlAudio(); // throws std::runtime_error when no audio device opens
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int sampleRate() const override { return rate_; }
    void playEffect(const PcmPtr& sound) override;
    void playMusic(const MusicPtr& track, uint32_t times) override;
    void stopMusic(double fadeSeconds) override;
    void setVolume(double volume) override;
    void setMusicGain(double gain) override;
    void setEffectsGain(double gain) override;

  private:
    struct Resampled {
        PcmPtr original; // keeps the key alive
        PcmPtr atRate;
    };
    // The sound at the device's rate, converted once the first time it plays.
    PcmPtr atDeviceRate(const PcmPtr& sound);
    // The mixer's hook: fills `bytes` with the whole mix.
    static void mixAll(void* self, uint8_t* bytes, int length);

    std::string solo_; // PELKO_CAPTURE_SOLO: the part a capture hears alone, if any

    void writePlayLog() const;

    int rate_ = 44100;
    std::unordered_map<const Pcm*, Resampled> resampled_;
    std::unique_ptr<Mixer> mixer_;
    std::string playLog_;                             // the file, or empty
    std::vector<std::pair<uint64_t, PcmPtr>> played_; // for it
};
