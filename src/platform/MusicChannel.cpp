#include "platform/MusicChannel.hpp"

#include <algorithm>

void MusicChannel::play(const Music& track, uint32_t times) {
    // Made on this thread, not the device's: the start of a track costs the most.
    std::unique_ptr<SampleStream> stream;
    if (track.start && track.loopSamples > 0 && times > 0) stream = track.start();
    std::lock_guard lock(mutex_);
    std::swap(stream_, stream); // the old stream is freed after the lock is let go
    left_ = stream_ ? uint64_t(times) * track.loopSamples : 0;
}

void MusicChannel::stop() {
    std::unique_ptr<SampleStream> old;
    std::lock_guard lock(mutex_);
    std::swap(stream_, old);
    left_ = 0;
}

void MusicChannel::fill(int16_t* out, size_t n, int volume) {
    std::lock_guard lock(mutex_);
    const size_t playing = stream_ ? size_t(std::min<uint64_t>(n, left_)) : 0;
    if (playing > 0) stream_->read(out, playing);
    std::fill(out + playing, out + n, int16_t(0));
    left_ -= playing;
    if (left_ == 0) stream_.reset();
    // Scaled as the mixer scales a channel, so whole volume leaves every sample as it is.
    if (volume != kFullVolume)
        for (size_t i = 0; i < playing; ++i) out[i] = int16_t(out[i] * volume / kFullVolume);
}
