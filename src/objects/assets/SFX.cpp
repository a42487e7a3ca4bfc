#include "objects/assets/SFX.hpp"

#include "Pelko.hpp"
#include "platform/synth/SoundBank.hpp"

void Sound::play() const {
    if (pcm_) Pelko::services.audio->playEffect(pcm_);
}

SFX::SFX(const synth::SoundBank& bank) : bank_(bank) {
    for (int i = 0; i < kTracks; ++i) Musics[size_t(i)] = bank.track(i);
}

Sound SFX::accessSFX(const std::string& name) const {
    return Sound(bank_.effect(name));
}

void SFX::Play(int32_t music, uint32_t loops) {
    // The title's tune closes its screen, so it is let go slowly; every other cut is quick.
    const bool titleEnds = lastTrack_ == kTitleTrack && music != kTitleTrack;
    if (playingMus)
        Pelko::services.audio->stopMusic(titleEnds ? kTitleFadeSeconds
                                                   : AudioOut::kQuickFadeSeconds);
    lastTrack_ = -1;
    if (!Pelko::music || music <= -1) return;
    if (music >= kTracks || !Musics[size_t(music)]) return; // no such track: silence
    Pelko::services.audio->playMusic(Musics[size_t(music)], loops);
    playingMus = true;
    lastTrack_ = music;
}
