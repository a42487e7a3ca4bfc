/*
 * Streams a song by synthesising its notes as playback reaches them, and turns the float mix into
 * int16 samples. A request passes from SongSamples::read to SongStream::mix, which cuts it at loop
 * ends, then to mixWithinLoop, which starts the due voices and sums them. Voices keep their state
 * between calls, so each playback needs its own stream. loudestInLoop runs the same mixer through
 * one loop to find the level that sets the final scale.
 */
#include "platform/synth/SongStream.hpp"

#include <algorithm>
#include <chrono>
#include <numeric>

#include "platform/synth/Mix.hpp"

namespace synth {
namespace {

constexpr size_t kPiece = 4096; // samples mixed at a time

// The voice keeps a reference to the instrument's tone, so the song must outlive it; SongStream's
// song_ sees to that.
ToneVoice voiceOf(const Song& song, const Song::Note& n, int rate) {
    const Song::Instrument& instrument = song.instruments[n.instrument];
    return ToneVoice(instrument.tone, n.freq, holdOf(song, n), rate, noiseSeed(song, n));
}

// The int16 samples of a song stream, scaled like the whole loop once its loudest sample is
// known, and until then by a guess.
class SongSamples : public SampleStream {
  public:
    SongSamples(std::shared_ptr<const Song> song, int rate, Music::Head head,
                std::shared_future<float> loudest)
        : stream_(song, rate, head), peakDb_(song->peakDb), loudest_(std::move(loudest)),
          swapSamples_(std::max(1.0, kScaleSwapSeconds * rate)) {
        mix_.reserve(kPiece); // the device's thread never allocates
        // A failed working out, already known, is told here on the caller's thread.
        known_ = ready();
        scale_ = pcmScale(known_ ? loudest_.get() : kGuessedLoudest, peakDb_);
    }

    void read(int16_t* out, size_t n) override {
        if (!known_ && ready()) swapToMeasured();
        while (n > 0) {
            const size_t take = std::min(n, kPiece);
            mix_.resize(take);
            stream_.mix(mix_.data(), take);
            for (size_t i = 0; i < take; ++i) {
                // The ramp's state lives in members, so it carries on across reads of any size.
                if (swapLeft_ > 0) scale_ += swapStep_, --swapLeft_;
                out[i] = toSample16(mix_[i], scale_);
            }
            out += take, n -= take;
        }
    }

  private:
    bool ready() const {
        return loudest_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    void swapToMeasured() {
        known_ = true;
        // Starting from the current scale makes the step zero if get() throws.
        double target = scale_;
        try {
            target = pcmScale(loudest_.get(), peakDb_);
        } catch (...) { // the failure is told when the track next starts; keep the guess
        }
        // At 48000 Hz the half second gives 24000 equal steps.
        swapLeft_ = size_t(swapSamples_);
        swapStep_ = (target - scale_) / swapSamples_;
    }

    SongStream stream_;
    double peakDb_;
    std::shared_future<float> loudest_;
    double swapSamples_;
    bool known_ = false;
    double scale_ = 0, swapStep_ = 0;
    size_t swapLeft_ = 0;
    std::vector<float> mix_;
};

} // namespace

SongStream::SongStream(std::shared_ptr<const Song> song, int rate, Music::Head head)
    : song_(std::move(song)), rate_(rate), loop_(loopSamples(*song_, rate)) {
    const auto& notes = song_->notes;
    // Starts are wrapped into the loop; max keeps an empty loop from dividing by zero.
    for (const Song::Note& n : notes)
        starts_.push_back(int64_t(startSample(*song_, n, rate) % std::max<size_t>(loop_, 1)));
    piece_.reserve(kPiece);
    byStart_.resize(notes.size());
    std::iota(byStart_.begin(), byStart_.end(), size_t(0));
    std::stable_sort(byStart_.begin(), byStart_.end(),
                     [&](size_t a, size_t b) { return starts_[a] < starts_[b]; });
    if (loop_ == 0 || head == Music::Head::Silent) return;
    // The tails of the notes that ring past the end sound at the start of the first loop too.
    for (size_t i = 0; i < notes.size(); ++i) {
        // One voice for each earlier pass still ringing: with a loop of 1000, a start of 900 and a
        // length of 2300, voices begin at -100, -1100 and -2100, while -3100 would already have
        // ended.
        const auto length = int64_t(voiceOf(*song_, notes[i], rate_).length());
        for (int64_t start = starts_[i] - int64_t(loop_); start + length > 0;
             start -= int64_t(loop_))
            startVoice(i, start);
    }
    // Oscillator, filter and envelope state builds up sample by sample, so the part before the
    // loop's start is rendered and thrown away.
    for (Voice& v : voices_) {
        for (auto skip = size_t(-v.start); skip > 0;) {
            const size_t take = std::min(skip, kPiece);
            piece_.resize(take);
            v.tone.render(piece_.data(), take);
            skip -= take;
        }
    }
}

// Float sums depend on their order, so the voice goes in by note, and ahead of earlier starts of
// the same note.
void SongStream::startVoice(size_t note, int64_t start) {
    auto at = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        return v.note > note || (v.note == note && v.start < start);
    });
    voices_.insert(at, Voice{note, start, voiceOf(*song_, song_->notes[note], rate_)});
}

void SongStream::mix(float* out, size_t n) {
    // Without this an empty loop would make every take zero and the loop below would never end.
    if (loop_ == 0) {
        std::fill_n(out, n, 0.0f);
        return;
    }
    while (n > 0) {
        const size_t take = std::min({n, loop_ - pos_, kPiece});
        mixWithinLoop(out, take);
        out += take, n -= take;
        pos_ += take;
        if (pos_ < loop_) continue;
        pos_ = 0, nextStart_ = 0;
        // Rebasing keeps start plus done continuous: start 900 with 100 samples done in a loop of
        // 1000 becomes -100, which resumes at 0.
        for (Voice& v : voices_) v.start -= int64_t(loop_);
    }
}

// The range must not cross the loop's end, as starts and nextStart_ count within one loop.
void SongStream::mixWithinLoop(float* out, size_t n) {
    const auto from = int64_t(pos_), to = from + int64_t(n);
    for (; nextStart_ < byStart_.size() && starts_[byStart_[nextStart_]] < to; ++nextStart_)
        startVoice(byStart_[nextStart_], starts_[byStart_[nextStart_]]);
    std::fill_n(out, n, 0.0f);
    for (Voice& v : voices_) {
        // Zero for a voice already sounding; a new one starting at 5000 in a piece from 4096 gets
        // 904.
        const auto offset = size_t(v.start + int64_t(v.tone.done()) - from);
        const size_t count = std::min(n - offset, v.tone.length() - v.tone.done());
        piece_.resize(count);
        v.tone.render(piece_.data(), count);
        const auto gain = float(song_->notes[v.note].gain);
        for (size_t k = 0; k < count; ++k) {
            const float s = piece_[k] * gain; // rounded to float first, as renderSong does
            out[offset + k] += s;
        }
    }
    // Each voice left has rendered exactly up to `to`, which makes its next offset zero.
    std::erase_if(voices_, [](const Voice& v) { return v.tone.done() == v.tone.length(); });
}

float loudestInLoop(const std::shared_ptr<const Song>& song, int rate) {
    SongStream stream(song, rate);
    std::vector<float> piece(kPiece);
    float loudest = 0;
    for (size_t left = stream.loopLength(); left > 0;) {
        const size_t take = std::min(left, kPiece);
        stream.mix(piece.data(), take);
        loudest = std::max(loudest, loudestOf(piece.data(), take));
        left -= take;
    }
    return loudest;
}

MusicPtr makeMusic(const std::string& name, std::shared_ptr<const Song> song, int rate,
                   std::shared_future<float> loudest) {
    auto music = std::make_shared<Music>();
    music->name = name;
    music->rate = rate;
    music->loopSamples = loopSamples(*song, rate);
    // The song is moved only after loopSamples has read it. Streams share the song and the future
    // but not a position.
    music->start = [song = std::move(song), rate, loudest = std::move(loudest)](
                       Music::Head head) -> std::unique_ptr<SampleStream> {
        return std::make_unique<SongSamples>(song, rate, head, loudest);
    };
    return music;
}

MusicPtr makeMusic(const std::string& name, std::shared_ptr<const Song> song, int rate,
                   float loudest) {
    // The future is ready before any stream exists, so playback has its final scale from the first
    // sample.
    std::promise<float> known;
    known.set_value(loudest);
    return makeMusic(name, std::move(song), rate, known.get_future().share());
}

// A track without a start function yields zeros. If the loudest sample is still pending, the loop
// begins at the guessed scale.
Pcm oneLoop(const Music& music) {
    Pcm pcm{music.name, music.rate, std::vector<int16_t>(music.loopSamples)};
    if (music.start && !pcm.samples.empty())
        music.start(Music::Head::Looped)->read(pcm.samples.data(), pcm.samples.size());
    return pcm;
}

} // namespace synth
