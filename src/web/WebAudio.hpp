#pragma once
#include <memory>
#include <vector>

#include "platform/Audio.hpp"
#include "platform/Mixer.hpp"

// Sound through the page's WebAudio: the game's own mixer makes the samples, which the page's
// sound code (pelko-sound.js) pulls a block at a time, as the desktop's sound device does.
class WebAudio : public AudioOut {
  public:
    static constexpr int kRate = 44100; // what the synthesiser renders; the page asks for it

    // Nothing when the browser has no WebAudio or will not make a context at kRate.
    static std::unique_ptr<WebAudio> open();
    ~WebAudio() override;

    int sampleRate() const override { return kRate; }
    void playEffect(const PcmPtr& sound) override;
    void playMusic(const MusicPtr& track, uint32_t times) override;
    void stopMusic(double fadeSeconds) override;
    void setVolume(double volume) override;
    void setMusicGain(double gain) override;
    void setEffectsGain(double gain) override;

    // The next `n` samples, for the page.
    const int16_t* fill(size_t n);

  private:
    WebAudio() = default;
    Mixer mixer_{kRate};
    std::vector<int16_t> block_;
};
