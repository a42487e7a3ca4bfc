#pragma once
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "objects/assets/ArtLibrary.hpp"
#include "platform/synth/SoundBank.hpp"

// Rasterises the art and renders the sound once, on a worker thread, so that a screen can show
// the progress meanwhile. Nothing is read from it before done() says so.
class Preparation {
  public:
    struct Settings {
        std::filesystem::path assets;
        int artScale = 1;
        ArtLibrary::Mode artMode = ArtLibrary::Mode::Raster;
        int soundRate = 44100;
        bool silentSound = false;
        DiskCache cache; // pictures made on earlier runs
    };

    explicit Preparation(const Settings& settings);
    ~Preparation();
    Preparation(const Preparation&) = delete;
    Preparation& operator=(const Preparation&) = delete;

    int artScale() const { return artScale_; } // known at once, unlike art()
    double share() const { return share_.load(); }
    bool done() const { return done_.load(); }
    void wait(); // blocks until done; rethrows a failure of the worker

    // Only once done.
    const ArtLibrary& art() const { return art_; }
    ArtLibrary& art() { return art_; }
    const synth::SoundBank& sounds() const { return *sounds_; }
    double seconds() const { return seconds_; }
    const DiskCache& cache() const { return cache_; }

  private:
    void work(const Settings& settings);

    const DiskCache cache_;
    const int artScale_;
    ArtLibrary art_;
    std::optional<synth::SoundBank> sounds_;
    std::atomic<double> share_{0};
    std::atomic<bool> done_{false};
    std::string failure_;
    double seconds_ = 0;
    std::thread worker_;
};
