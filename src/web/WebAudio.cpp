/*
 * Lets the page pull sound from the game's mixer. Play and volume calls go to the mixer, and
 * samples are made when the page calls pelkoSoundFill, which reaches the current object through
 * `playing`. open sets that pointer and the destructor clears it.
 */
#include "web/WebAudio.hpp"

#include <emscripten.h>

namespace {

WebAudio* playing = nullptr; // the one the page pulls from

// clang-format off
EM_JS(int, soundOpen, (int rate), {
    return PelkoSound.open(rate) ? 1 : 0;
});
EM_JS(void, soundClose, (), {
    PelkoSound.close();
});
// clang-format on

} // namespace

// Kept and given C linkage so that JavaScript can call it by name. Null means there is nothing to
// play from.
extern "C" EMSCRIPTEN_KEEPALIVE const int16_t* pelkoSoundFill(int n) {
    return playing ? playing->fill(size_t(n)) : nullptr;
}

std::unique_ptr<WebAudio> WebAudio::open() {
    // Tested before the object exists, since its destructor would close sound that never opened.
    if (!soundOpen(kRate)) return nullptr;
    std::unique_ptr<WebAudio> audio(new WebAudio);
    playing = audio.get();
    return audio;
}

WebAudio::~WebAudio() {
    playing = nullptr;
    soundClose();
}

const int16_t* WebAudio::fill(size_t n) {
    // The returned pointer holds only until the next fill, as resizing may move the block.
    block_.resize(n);
    mixer_.fill(block_.data(), n);
    return block_.data();
}

void WebAudio::playEffect(const PcmPtr& sound) {
    // Nothing is resampled: a 22050 Hz sound would play at double speed, so it is dropped.
    if (sound && !sound->samples.empty() && sound->rate == kRate) mixer_.playEffect(sound);
}

void WebAudio::playMusic(const MusicPtr& track, uint32_t times) {
    if (track && track->rate == kRate)
        mixer_.playMusic(*track, times, kQuickFadeSeconds);
    else
        mixer_.stopMusic(kQuickFadeSeconds);
}

void WebAudio::stopMusic(double fadeSeconds) {
    mixer_.stopMusic(fadeSeconds);
}

void WebAudio::setVolume(double volume) {
    mixer_.setVolume(volume);
}

void WebAudio::setMusicGain(double gain) {
    mixer_.setMusicVolume(gain);
}

void WebAudio::setEffectsGain(double gain) {
    mixer_.setEffectsVolume(gain);
}
