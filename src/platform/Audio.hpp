#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Rendered sound: mono signed 16-bit samples at `rate` samples per second.
struct Pcm {
    std::string name;
    int rate = 44100;
    std::vector<int16_t> samples;
    bool varies = false; // heard so often that each play strays a little from the recording
    double seconds() const { return rate ? double(samples.size()) / rate : 0; }
};
using PcmPtr = std::shared_ptr<const Pcm>;

// Samples made as they are wanted.
class SampleStream {
  public:
    virtual ~SampleStream() = default;
    virtual void read(int16_t* out, size_t n) = 0;
};

// A music track, made as it plays rather than kept as samples: every play starts a fresh
// stream from the track's start, which loops for ever, `loopSamples` samples a time through.
struct Music {
    // How the first time through begins. Notes that ring over the loop's end carry on into its
    // start: a play hears them only from the second time round, and begins in silence; one loop
    // made to be repeated elsewhere (an exported file) has them from its first sample.
    enum class Head { Silent, Looped };

    std::string name;
    int rate = 44100;
    size_t loopSamples = 0; // none: the track is silent
    std::function<std::unique_ptr<SampleStream>(Head)> start;
};
using MusicPtr = std::shared_ptr<const Music>;

// Sound output: one-shot effects that never stop each other, one music channel that plays a
// track a number of times in a row, and a master volume over both. A track that is stopped or
// replaced fades out, over kQuickFadeSeconds unless a stop asks for longer.
class AudioOut {
  public:
    static constexpr double kQuickFadeSeconds = 0.02;

    virtual ~AudioOut() = default;
    virtual int sampleRate() const = 0;
    virtual void playEffect(const PcmPtr& sound) = 0;
    virtual void playMusic(const MusicPtr& track, uint32_t times) = 0;
    virtual void stopMusic(double fadeSeconds) = 0;
    virtual void setVolume(double volume) = 0; // 0..1
    // The player's own loudness of the music and of the effects, 0..1, under the master
    // volume; 1 plays them as made.
    virtual void setMusicGain(double) {}
    virtual void setEffectsGain(double) {}
};

// Plays nothing and keeps nothing, however long a headless run goes on.
class SilentAudio : public AudioOut {
  public:
    int sampleRate() const override { return 22050; }
    void playEffect(const PcmPtr&) override {}
    void playMusic(const MusicPtr&, uint32_t) override {}
    void stopMusic(double) override {}
    void setVolume(double) override {}
};

// For headless runs and tests: plays nothing and remembers what it was asked to do.
class NullAudio : public AudioOut {
  public:
    struct Event {
        enum Kind { Effect, Music, Stop, Volume } kind;
        std::string name; // sound name for Effect and Music
        double value = 0; // times for Music, fade seconds for Stop, volume for Volume
    };

    int sampleRate() const override { return 22050; }
    void playEffect(const PcmPtr& s) override {
        events.push_back({Event::Effect, s ? s->name : "", 0});
    }
    void playMusic(const MusicPtr& t, uint32_t times) override {
        events.push_back({Event::Music, t ? t->name : "", double(times)});
    }
    void stopMusic(double fadeSeconds) override {
        events.push_back({Event::Stop, "", fadeSeconds});
    }
    void setVolume(double v) override {
        volume = v;
        events.push_back({Event::Volume, "", v});
    }

    void setMusicGain(double g) override { musicGain = g; }
    void setEffectsGain(double g) override { effectsGain = g; }

    std::vector<Event> events;
    double volume = 1;
    double musicGain = 1, effectsGain = 1;
};
