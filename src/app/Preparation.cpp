#include "app/Preparation.hpp"

#include <chrono>
#include <malloc.h>
#include <stdexcept>

#include "platform/Milestones.hpp"

namespace {

// Art is most of the work in files, sound most of it in time; weigh them about evenly.
constexpr double kArtShare = 0.5;

// Big blocks (drawing surfaces, sound buffers) get pages of their own, handed back when freed.
// glibc would raise this bound as such blocks come and go, and put the later ones in the heaps,
// where the holes they leave between the pictures and sounds that stay are never given back.
constexpr int kOwnPagesFrom = 128 * 1024; // glibc's starting value

} // namespace

Preparation::Preparation(const Settings& settings)
    : cache_(settings.cache), artScale_(settings.artScale),
      worker_([this, settings] { work(settings); }) {}

Preparation::~Preparation() {
    if (worker_.joinable()) worker_.join();
}

void Preparation::work(const Settings& s) {
    auto start = std::chrono::steady_clock::now();
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
    try {
        art_ = ArtLibrary(
            s.assets / "art", s.artScale, s.artMode, [this](double d) { share_ = d * kArtShare; },
            cache_);
        if (s.silentSound)
            sounds_ = synth::SoundBank::silent(s.soundRate);
        else
            sounds_ = synth::SoundBank::load(
                s.assets / "sound", s.soundRate,
                [this](double d) { share_ = kArtShare + d * (1 - kArtShare); }, cache_);
    } catch (const std::exception& e) {
        failure_ = e.what();
    }
    malloc_trim(0); // hand back the rendering's scratch memory that the threads left behind
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    share_ = 1;
    done_ = true;
    milestones::reach("prepared");
}

void Preparation::wait() {
    if (worker_.joinable()) worker_.join();
    if (!failure_.empty()) throw std::runtime_error(failure_);
}
