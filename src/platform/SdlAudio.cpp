#include "platform/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

constexpr int kRate = 44100;
constexpr int kEffectChannels = 32;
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

} // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("cannot start SDL audio: ") + SDL_GetError());
    // No format changes allowed: the mixer then always runs mono 16-bit at kRate, which is
    // what the synthesiser renders, so chunks point straight at the samples.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 1, kBufferFrames, nullptr, 0) != 0) {
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("cannot open an audio device: " + why);
    }
    Mix_QuerySpec(&rate_, nullptr, nullptr);
    Mix_AllocateChannels(kEffectChannels);
    volume_ = Mix_MasterVolume(-1);
    static_assert(MIX_MAX_VOLUME == MusicChannel::kFullVolume);
    Mix_HookMusic(&SdlAudio::mixMusic, this);
}

SdlAudio::~SdlAudio() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [pcm, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunkFor(const PcmPtr& sound) {
    auto it = chunks_.find(sound.get());
    if (it != chunks_.end()) return it->second.chunk;
    Chunk c{sound, {}, nullptr};
    if (sound->rate == rate_) {
        auto bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(sound->samples.data()));
        c.chunk = Mix_QuickLoad_RAW(bytes, Uint32(sound->samples.size() * sizeof(int16_t)));
    } else {
        c.resampled = resample(*sound, rate_);
        if (!c.resampled.empty())
            c.chunk = Mix_QuickLoad_RAW(c.resampled.data(), Uint32(c.resampled.size()));
    }
    return chunks_.emplace(sound.get(), std::move(c)).first->second.chunk;
}

void SdlAudio::playEffect(const PcmPtr& sound) {
    if (!sound || sound->samples.empty()) return;
    if (Mix_Chunk* chunk = chunkFor(sound)) Mix_PlayChannel(-1, chunk, 0); // none free: dropped
}

void SdlAudio::mixMusic(void* self, uint8_t* bytes, int length) {
    auto& audio = *static_cast<SdlAudio*>(self);
    audio.music_.fill(reinterpret_cast<int16_t*>(bytes), size_t(length) / sizeof(int16_t),
                      audio.volume_);
}

void SdlAudio::playMusic(const MusicPtr& track, uint32_t times) {
    // The synthesiser renders at the device's rate, which the mixer may not change.
    if (track && track->rate == rate_)
        music_.play(*track, times);
    else
        music_.stop();
}

void SdlAudio::stopMusic() {
    music_.stop();
}

void SdlAudio::setVolume(double volume) {
    const int v = int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
    Mix_MasterVolume(v);
    volume_ = v;
}
