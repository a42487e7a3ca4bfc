#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Audio.hpp"
#include "platform/DiskCache.hpp"
#include "platform/synth/Parse.hpp"

namespace synth {

const std::vector<std::string>& effectNames(); // the 22 effects the game plays
constexpr int kTrackCount = 9;

// Every sound of the game: the effects rendered once, the music ready to be played from its
// notes.
class SoundBank {
  public:
    // Parses every effect, the jingle and the nine tracks under soundDir (effects/<name>.sfx,
    // effects/jingle.sfx, music/<index>.mml) and renders the effects at `rate` samples per
    // second, in parallel. A track is scaled by its loudest sample, which takes playing it
    // through once: that is done here too, unless `tracksLater` leaves it to finishTracks().
    // Effects and loudest samples that `cache` has from an earlier run are taken from there.
    // `progress` (may be empty) hears the share done, in [0, 1], on the calling thread.
    // Throws ParseError on a bad file and std::runtime_error naming the file when one is
    // missing.
    static SoundBank load(const std::filesystem::path& soundDir, int rate,
                          const std::function<void(double)>& progress = {},
                          const DiskCache& cache = {}, bool tracksLater = false);
    // Works out the loudest samples that load() left for later, in parallel, and keeps them in
    // its cache. A track started before then waits for its own; one whose working out failed
    // throws that failure when started.
    void finishTracks();
    // Every name and track present but with no samples, for runs that must not render.
    static SoundBank silent(int rate);

    PcmPtr effect(const std::string& name) const; // nullptr for an unknown name
    MusicPtr track(int index) const;              // nullptr outside 0..8
    PcmPtr jingle() const;

  private:
    SoundBank() = default;

    std::map<std::string, PcmPtr> effects_;
    std::array<MusicPtr, kTrackCount> tracks_;
    PcmPtr jingle_;
    std::vector<std::pair<double, std::function<void()>>> later_; // weight, work
};

void writeWav(const Pcm& pcm, const std::filesystem::path& file); // throws on I/O failure
// Renders everything and writes <dir>/<name>.wav, <dir>/music_<i>.wav, <dir>/jingle.wav.
void exportAll(const std::filesystem::path& soundDir, const std::filesystem::path& outDir,
               int rate);

} // namespace synth
