#include "app/Preparation.hpp"

#include <set>
#include <stdexcept>

#include "platform/Background.hpp"
#include "platform/Milestones.hpp"
#include "platform/ScratchMemory.hpp"

namespace {

// Art is most of the work in files, sound most of it in time; weigh them about evenly.
constexpr double kArtShare = 0.5;

constexpr const char* kLoadingLogo = "screens/loading_logo";

} // namespace

bool Preparation::onFirstScreens(const std::string& key) {
    static const std::set<std::string> keys = {kLoadingLogo,
                                               "screens/publisher_logo",
                                               "screens/Logo",
                                               "screens/Start",
                                               "screens/Keys",
                                               "screens/Text1",
                                               "screens/Text2",
                                               "screens/More",
                                               "back_hill_big_22",
                                               "back_clouds_8",
                                               "object_pelko0_walk_1",
                                               "object_pelko0_walk_2",
                                               "object_pelko0_walk_3",
                                               "Wall_d",
                                               "Wall_g"};
    return keys.contains(key);
}

Preparation::Preparation(const Settings& settings)
    : cache_(settings.cache), worker_([this, settings] { work(settings); }) {}

Preparation::~Preparation() {
    gameStarted();
    if (worker_.joinable()) worker_.join();
}

void Preparation::gameStarted() {
    started_ = true;
    started_.notify_all();
}

double Preparation::share() const {
    if (done_) return 1;
    return artShare_ * kArtShare + soundShare_ * (1 - kArtShare);
}

void Preparation::work(const Settings& s) {
    prepare(s);
    done_ = true;
    done_.notify_all();
    milestones::reach("prepared");
    started_.wait(false);
    finishTracks();
}

void Preparation::prepare(const Settings& s) {
    const ScratchMemory scratch; // tens of thousands fewer page faults on a first run
    const bool pixels = s.artMode == ArtLibrary::Mode::Raster;
    logoMade_.set_value(
        pixels ? ArtLibrary::picture(s.assets / "art", kLoadingLogo, s.artScale, cache_, nullptr)
               : nullptr);
    try {
        // The sound goes alongside the art: neither waits for the other's slowest piece.
        std::jthread sound([this, &s] { prepareSound(s); });
        ArtLibrary::Pick now;
        if (s.firstScreensOnly) now = onFirstScreens;
        art_ = ArtLibrary(
            s.assets / "art", s.artScale, s.artMode, [this](double d) { artShare_ = d; }, cache_,
            now);
    } catch (const std::exception& e) {
        failure_ = e.what();
    }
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
