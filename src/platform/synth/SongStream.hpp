#pragma once
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "platform/Audio.hpp"
#include "platform/synth/Song.hpp"
#include "platform/synth/Tone.hpp"

namespace synth {

// A track played from its notes as it goes, loop after loop, holding only the notes that sound
// at the moment. Every loop's mix is renderSong's exactly, down to the order in which the notes
// are summed, the tails that ring over the end into the start included; with `head` Silent the
// first loop has no such tails, as nothing played before it.
class SongStream {
  public:
    SongStream(std::shared_ptr<const Song> song, int rate, Music::Head head = Music::Head::Looped);

    size_t loopLength() const { return loop_; }
    // The next `n` samples of the mix, before scaling.
    void mix(float* out, size_t n);

  private:
    // A sounding note; `start` counts from the start of the current loop, and is negative for
    // a note that began in an earlier one.
    struct Voice {
        size_t note;
        int64_t start;
        ToneVoice tone;
    };

    void startVoice(size_t note, int64_t start);
    void mixWithinLoop(float* out, size_t n);

    std::shared_ptr<const Song> song_;
    int rate_;
    size_t loop_;
    std::vector<int64_t> starts_; // of each note, in samples into the loop
    std::vector<size_t> byStart_; // the notes in the order they start
    size_t nextStart_ = 0;        // into byStart_
    size_t pos_ = 0;              // in the loop
    std::vector<Voice> voices_;   // by note, and of one note the latest first, as renderSong sums
    std::vector<float> piece_;
};

// The loudest sample of the song's mix, found by playing one loop through.
float loudestInLoop(const std::shared_ptr<const Song>& song, int rate);

// The track for the music channel: each play makes a fresh stream from the start, scaled as
// toPcm16 scales the whole loop, given the loop's loudest sample. A play never waits for that
// to be worked out: until it is known the track plays as if its loudest sample were
// kGuessedLoudest, then moves to the right scale over kScaleSwapSeconds. The guess is a little
// over the loudest of the shipped tracks (4.2 to 5.7), so a track is never louder for it.
constexpr float kGuessedLoudest = 6.0f;
constexpr double kScaleSwapSeconds = 0.5;
MusicPtr makeMusic(const std::string& name, std::shared_ptr<const Song> song, int rate,
                   std::shared_future<float> loudest);
MusicPtr makeMusic(const std::string& name, std::shared_ptr<const Song> song, int rate,
                   float loudest);
// One loop of a track's samples.
Pcm oneLoop(const Music& music);

} // namespace synth
