/*
 * Mixes one playing track with those fading out behind it. A stream moves from playing_ to a slot
 * of fading_ when play or stop is called, and addTo runs it on under the same mutex until its
 * samples or its gain run out. A finished stream stays in its slot until a later play or stop
 * takes it out to be freed.
 */
#include "platform/MusicChannel.hpp"

#include <algorithm>

namespace {

constexpr size_t kPiece = 1024; // samples read from a stream at a time
constexpr double kEndFadeSeconds = 0.02;

} // namespace

MusicChannel::MusicChannel(int rate) : rate_(rate), piece_(kPiece) {}

std::vector<std::unique_ptr<SampleStream>> MusicChannel::fadeOutPlaying(double fadeSeconds) {
    std::vector<std::unique_ptr<SampleStream>> done;
    for (Playing& f : fading_)
        if (f.stream && f.gain <= 0) done.push_back(std::move(f.stream));
    if (!playing_.stream) return done;
    // A free slot, or else the one closest to silence.
    auto slot = std::find_if(fading_.begin(), fading_.end(), [](auto& f) { return !f.stream; });
    if (slot == fading_.end())
        slot = std::min_element(fading_.begin(), fading_.end(),
                                [](auto& a, auto& b) { return a.gain < b.gain; });
    done.push_back(std::move(slot->stream));
    *slot = std::move(playing_);
    // A fade lasts at least one sample, which also keeps the division off zero: 0 seconds gives a
    // step of 1, and 0.5 seconds at a rate of 48000 gives 1/24000.
    slot->fadeStep = float(1 / std::max(1.0, fadeSeconds * rate_));
    playing_ = Playing{};
    return done;
}

void MusicChannel::play(const Music& track, uint32_t times, double fadeSeconds) {
    // Made on this thread, not the device's: the start of a track costs the most.
    Playing next;
    // A track that cannot start, or zero times, leaves `next` empty, so the call only fades out
    // what plays.
    if (track.start && track.loopSamples > 0 && times > 0) {
        next.stream = track.start(Music::Head::Silent);
        next.left = uint64_t(times) * track.loopSamples;
    }
    // Declared outside the locked block, so the displaced streams are freed after it.
    std::vector<std::unique_ptr<SampleStream>> done;
    {
        std::lock_guard lock(mutex_);
        done = fadeOutPlaying(fadeSeconds);
        if (next.stream) playing_ = std::move(next);
    }
}

void MusicChannel::stop(double fadeSeconds) {
    std::vector<std::unique_ptr<SampleStream>> done;
    std::lock_guard lock(mutex_);
    done = fadeOutPlaying(fadeSeconds); // freed after the lock is let go
}

void MusicChannel::addPlaying(Playing& p, float* out, size_t n) {
    const auto endFade = float(kEndFadeSeconds * rate_);
    for (size_t done = 0; done < n && p.left > 0 && p.gain > 0;) {
        const size_t take = size_t(std::min<uint64_t>({n - done, kPiece, p.left}));
        p.stream->read(piece_.data(), take);
        for (size_t i = 0; i < take; ++i, --p.left) {
            p.gain = std::max(0.0f, p.gain - p.fadeStep);
            // At a rate of 48000 the end fade spans 960 samples, so with 480 left this is 0.5.
            const float end = std::min(1.0f, float(p.left) / endFade);
            out[done + i] += float(piece_[i]) / 32768.0f * p.gain * end;
        }
        done += take;
    }
    // Marks the track as finished, which is what fadeOutPlaying looks for in the slots.
    if (p.left == 0) p.gain = 0;
}

void MusicChannel::addTo(float* out, size_t n) {
    std::lock_guard lock(mutex_);
    if (playing_.stream) addPlaying(playing_, out, n);
    for (Playing& f : fading_)
        if (f.stream) addPlaying(f, out, n);
}
