#include "app/Preparation.hpp"

#include <chrono>
#include <malloc.h>
#include <stdexcept>

#include "platform/Background.hpp"
#include "platform/Milestones.hpp"

namespace {

// Art is most of the work in files, sound most of it in time; weigh them about evenly.
constexpr double kArtShare = 0.5;

// The rasteriser's scratch surfaces come and go by the thousand. While they do, glibc's own
// rule puts them in the heaps once such blocks have been freed, so their pages are used again:
// a fixed bound would map fresh pages for each and fault every one of them in (seventeen times
// the page faults, half as much again of the time). Few heaps keep what those threads leave
// behind small.
constexpr int kHeaps = 2;
// Afterwards glibc's starting bounds are fixed again: big blocks get pages of their own, and
// free memory above the heap goes back at once rather than from tens of MB.
constexpr int kOwnPagesFrom = 128 * 1024;

constexpr const char* kLoadingLogo = "screens/loading_logo";

} // namespace

Preparation::Preparation(const Settings& settings)
    : cache_(settings.cache), worker_([this, settings] { work(settings); }) {}

Preparation::~Preparation() {
    if (worker_.joinable()) worker_.join();
}

double Preparation::share() const {
    if (done_) return 1;
    return artShare_ * kArtShare + soundShare_ * (1 - kArtShare);
}

void Preparation::work(const Settings& s) {
    auto start = std::chrono::steady_clock::now();
    mallopt(M_ARENA_MAX, kHeaps);
    const bool pixels = s.artMode == ArtLibrary::Mode::Raster;
    logoMade_.set_value(
        pixels ? ArtLibrary::picture(s.assets / "art", kLoadingLogo, s.artScale, cache_, nullptr)
               : nullptr);
    try {
        // The sound goes alongside the art: neither waits for the other's slowest piece.
        std::jthread sound([this, &s] { prepareSound(s); });
        art_ = ArtLibrary(
            s.assets / "art", s.artScale, s.artMode, [this](double d) { artShare_ = d; }, cache_);
    } catch (const std::exception& e) {
        failure_ = e.what();
    }
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
    mallopt(M_TRIM_THRESHOLD, kOwnPagesFrom);
    malloc_trim(0); // hand back the rendering's scratch memory that the threads left behind
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    done_ = true;
    done_.notify_all();
    milestones::reach("prepared");
    finishTracks();
}

// Only the first run of a build has any to do: later runs find the results in the cache.
void Preparation::finishTracks() {
    if (!sounds_) return;
    giveWayToForeground(); // the game is running by now
    try {
        sounds_->finishTracks();
    } catch (const std::exception&) {
        // The failure stays with its track, which throws it when it is played.
    }
}

void Preparation::prepareSound(const Settings& s) {
    try {
        if (s.silentSound)
            sounds_ = synth::SoundBank::silent(s.soundRate);
        else
            sounds_ = synth::SoundBank::load(
                s.assets / "sound", s.soundRate, [this](double d) { soundShare_ = d; }, cache_,
                true); // the tracks are not wanted before the title screen
    } catch (const std::exception& e) {
        soundFailure_ = e.what();
    }
}

void Preparation::wait() {
    done_.wait(false);
    if (!failure_.empty()) throw std::runtime_error(failure_);
    if (!soundFailure_.empty()) throw std::runtime_error(soundFailure_);
}
