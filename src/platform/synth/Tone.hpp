#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/synth/Parse.hpp"

namespace synth {

enum class Wave { Pulse, Triangle, Saw, Sine, Noise };

// Everything that shapes one sounding note: waveform, envelope, pitch movement and filters.
// Times are in seconds, pitch movements in semitones, filter cut-offs in hertz (0 = off).
struct Tone {
    Wave wave = Wave::Pulse;
    double freq = 0;                  // fixed pitch; 0 takes the pitch of the note being played
    double duty = 0.5, dutySweep = 0; // pulse width (0..1) and its change per second
    // Envelope: rise to 1 + punch over `attack`, hold `sustain` while the punch falls away and
    // the level fades by `fade` dB a second, then fall to silence over `decay`.
    double attack = 0.005, sustain = 0.1, punch = 0, decay = 0.1, fade = 0;
    double slide = 0, deltaSlide = 0; // semitones per second, and per second squared
    double vibratoDepth = 0, vibratoRate = 0, vibratoDelay = 0;
    std::vector<double> arp; // semitone offsets stepped through every `arpStep` seconds
    double arpStep = 0.05;
    bool arpLoop = false; // cycle the offsets, or stay on the last one
    double lowpass = 0, lowpassSweep = 0, highpass = 0; // sweep in octaves per second
    double volume = 1;
};

// Sets `key` from `args` if it names a tone parameter; false if it does not.
bool setToneKey(Tone& tone, const std::string& key, const std::vector<std::string>& args,
                const Where& at);
bool isToneKey(const std::string& key);

// One note at `freq` Hz (or the tone's fixed pitch), held for `hold` seconds, into `out`,
// which is resized to the note's length: attack + hold + decay.
// `seed` picks the noise of a noise wave.
void renderTone(const Tone& tone, double freq, double hold, int rate, std::vector<float>& out,
                uint32_t seed = 0);

// The same note made a piece at a time, so that music can be played from its notes as it goes:
// the pieces, joined, are renderTone's samples exactly. `tone` must outlive the voice.
class ToneVoice {
  public:
    ToneVoice(const Tone& tone, double freq, double hold, int rate, uint32_t seed = 0);
    ~ToneVoice();
    ToneVoice(ToneVoice&&) noexcept;
    ToneVoice& operator=(ToneVoice&&) noexcept;

    // The note's length in samples, and how many of them have been made.
    size_t length() const { return length_; }
    size_t done() const { return done_; }
    // Writes the next `n` samples (at most those left) into `out`.
    void render(float* out, size_t n);

  private:
    struct State;
    std::unique_ptr<State> state_;
    size_t length_ = 0, done_ = 0;
};

} // namespace synth
