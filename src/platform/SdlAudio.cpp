#include "platform/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

// Converts mono 16-bit samples at `rate` into the device's format, once per sound.
std::vector<uint8_t> resample(const Pcm& pcm, int deviceRate) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, pcm.rate, AUDIO_S16SYS, 1, deviceRate) < 0)
        return {};
    size_t bytes = pcm.samples.size() * sizeof(int16_t);
    std::vector<uint8_t> buffer(bytes * size_t(std::max(cvt.len_mult, 1)));
    std::copy_n(reinterpret_cast<const uint8_t*>(pcm.samples.data()), bytes, buffer.data());
    cvt.buf = buffer.data();
    cvt.len = int(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return {};
    buffer.resize(size_t(cvt.len_cvt));
    return buffer;
}

// A replay measured one part at a time hears only that part: "music" or "effects".
std::string captureSolo() {
    const char* solo = std::getenv("PELKO_CAPTURE_SOLO");
    return solo ? solo : "";
}

} // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("cannot start SDL audio: ") + SDL_GetError());
    // No format changes allowed: the device then always runs mono 16-bit at kRate, which is
    // what the synthesiser renders.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 1, kBufferFrames, nullptr, 0) != 0) {
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("cannot open an audio device: " + why);
    }
    Mix_QuerySpec(&rate_, nullptr, nullptr);
    // Everything goes through our own bus in the hook, which SDL_mixer's 16-bit channel sums
    // would clip before it; so none of its channels are used.
    Mix_AllocateChannels(0);
    mixer_ = std::make_unique<Mixer>(rate_);
    solo_ = captureSolo();
    setMusicGain(1);
    setEffectsGain(1);
    if (const char* log = std::getenv("PELKO_CAPTURE_LOG")) {
        playLog_ = log;
        played_.reserve(1 << 16);
    }
    Mix_HookMusic(&SdlAudio::mixAll, this);
}

SdlAudio::~SdlAudio() {
    Mix_HookMusic(nullptr, nullptr);
    writePlayLog();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

PcmPtr SdlAudio::atDeviceRate(const PcmPtr& sound) {
    if (sound->rate == rate_) return sound;
    auto it = resampled_.find(sound.get());
    if (it == resampled_.end()) {
        auto copy = std::make_shared<Pcm>(Pcm{sound->name, rate_, {}, sound->varies});
        const std::vector<uint8_t> bytes = resample(*sound, rate_);
        copy->samples.resize(bytes.size() / sizeof(int16_t));
        std::copy_n(bytes.data(), copy->samples.size() * sizeof(int16_t),
                    reinterpret_cast<uint8_t*>(copy->samples.data()));
        it = resampled_.emplace(sound.get(), Resampled{sound, std::move(copy)}).first;
    }
    return it->second.atRate;
}

void SdlAudio::playEffect(const PcmPtr& sound) {
    if (!sound || sound->samples.empty()) return;
    mixer_->playEffect(atDeviceRate(sound));
    if (!playLog_.empty()) played_.push_back({mixer_->mixed(), sound});
}

void SdlAudio::writePlayLog() const {
    if (playLog_.empty()) return;
    std::ofstream out(playLog_);
    for (const auto& [at, sound] : played_) out << at << ' ' << sound->name << '\n';
}

void SdlAudio::mixAll(void* self, uint8_t* bytes, int length) {
    static_cast<SdlAudio*>(self)->mixer_->fill(reinterpret_cast<int16_t*>(bytes),
                                               size_t(length) / sizeof(int16_t));
}

void SdlAudio::playMusic(const MusicPtr& track, uint32_t times) {
    // The synthesiser renders at the device's rate, which the mixer may not change.
    if (track && track->rate == rate_)
        mixer_->playMusic(*track, times, kQuickFadeSeconds);
    else
        mixer_->stopMusic(kQuickFadeSeconds);
}

void SdlAudio::stopMusic(double fadeSeconds) {
    mixer_->stopMusic(fadeSeconds);
}

void SdlAudio::setVolume(double volume) {
    mixer_->setVolume(volume);
}

void SdlAudio::setMusicGain(double gain) {
    mixer_->setMusicVolume(solo_ == "effects" ? 0 : gain);
}

void SdlAudio::setEffectsGain(double gain) {
    mixer_->setEffectsVolume(solo_ == "music" ? 0 : gain);
}
