#pragma once
#include <atomic>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "objects/assets/ArtLibrary.hpp"
#include "platform/synth/SoundBank.hpp"

// Rasterises the art and renders the sound once, on worker threads, so that a screen can show
// the progress meanwhile. The loading screen's logo comes first; nothing else is read from it
// before done() says so. What only the music needs (how loud each track gets, when the cache
// does not know) is worked out once the game has started, at a lower priority.
class Preparation {
  public:
    struct Settings {
        std::filesystem::path assets;
        int artScale = 1;
        ArtLibrary::Mode artMode = ArtLibrary::Mode::Raster;
        // Only the first screens' pictures get pixels; the rest are left for later (see
        // ArtLibrary::later()).
        bool firstScreensOnly = false;
        int soundRate = 44100;
        bool silentSound = false;
        DiskCache cache; // pictures made on earlier runs
    };

    explicit Preparation(const Settings& settings);
    ~Preparation();
    Preparation(const Preparation&) = delete;
    Preparation& operator=(const Preparation&) = delete;

    // The loading screen's logo at the art's scale, or nullptr; waits for it, which is the first
    // thing made.
    ImagePtr loadingLogo() const { return logo_.get(); }
    double share() const;
    bool done() const { return done_.load(); }
    void wait(); // blocks until done; rethrows a failure of the worker
    // The game has started: what was left for behind it may go on. The destructor says so too.
    void gameStarted();

    // Whether the loading, logo and title screens show the picture of this key.
    static bool onFirstScreens(const std::string& key);

    // Only once done.
    const ArtLibrary& art() const { return art_; }
    ArtLibrary& art() { return art_; }
    const synth::SoundBank& sounds() const { return *sounds_; }
    const DiskCache& cache() const { return cache_; }

  private:
    void work(const Settings& settings);
    void prepare(const Settings& settings);
    void prepareSound(const Settings& settings);
    void finishTracks();

    const DiskCache cache_;
    ArtLibrary art_;
    std::optional<synth::SoundBank> sounds_;
    std::promise<ImagePtr> logoMade_;
    std::shared_future<ImagePtr> logo_ = logoMade_.get_future().share();
    std::atomic<double> artShare_{0}, soundShare_{0};
    std::atomic<bool> done_{false}, started_{false};
    std::string failure_, soundFailure_;
    std::thread worker_;
};
