#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/Audio.hpp"

namespace synth {
class SoundBank;
}

// A one-shot sound effect made from the catalogue; playing it never stops another.
class Sound {
  public:
    Sound() = default;
    explicit Sound(PcmPtr pcm) : pcm_(std::move(pcm)) {}
    void play() const;
    const PcmPtr& pcm() const { return pcm_; }

  private:
    PcmPtr pcm_;
};

// The sound catalogue: effects by name, and the one music channel.
class SFX {
  public:
    explicit SFX(const synth::SoundBank& bank);
    Sound accessSFX(const std::string& name) const;
    // Ends the current track, then (music switch on, music >= 0) plays track `music` `loops`
    // times in a row.
    void Play(int32_t music = -1, uint32_t loops = 100);

    static constexpr int kTracks = 9;
    std::array<MusicPtr, kTracks> Musics;
    bool playingMus = false; // a track has been started at some time

  private:
    static constexpr int32_t kTitleTrack = 6;
    static constexpr double kTitleFadeSeconds = 0.6;

    const synth::SoundBank& bank_;
    int32_t lastTrack_ = -1; // the track now playing, or -1
};
