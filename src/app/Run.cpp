#include "app/Run.hpp"

#include <chrono>
#include <iostream>
#include <optional>

#include "app/ArtRescale.hpp"
#include "app/ArtSheet.hpp"
#include "app/GameSession.hpp"
#include "app/HitBoxes.hpp"
#include "app/Launcher.hpp"
#include "app/LevelPreview.hpp"
#include "app/Preparation.hpp"
#include "app/Recording.hpp"
#include "app/Trace.hpp"
#include "objects/levels/LevelFile.hpp"
#include "objects/levels/LevelSource.hpp"
#include "platform/DataDir.hpp"
#include "platform/Random.hpp"
#include "platform/SdlApp.hpp"
#include "platform/SdlPaths.hpp"
#include "platform/Store.hpp"

namespace {

uint64_t freshSeed() {
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

StartPoint startOf(const CommandLine& cl, const std::optional<Recording>& replay) {
    if (replay) {
        StartPoint s = replay->start;
        if (!cl.levelFile.empty()) {
            // The level file may have moved since the recording was made.
            if (s.kind != StartPoint::File)
                throw RecordingError(cl.replay +
                                     ": this recording does not start from a level file");
            s.file = cl.levelFile;
        }
        return s;
    }
    if (cl.level) return {StartPoint::Level, *cl.level, ""};
    if (!cl.levelFile.empty()) return {StartPoint::File, 0, cl.levelFile};
    return {};
}

AppOptions appOptions(const CommandLine& cl) {
    AppOptions o;
    o.scale = cl.scale;
    o.fitScale = cl.fitScale;
    o.fullscreen = cl.fullscreen;
    o.headless = cl.headless;
    o.mute = cl.mute;
    return o;
}

// Whether the cache holds pictures drawn at `scale`: none on a first start.
bool artCachedAt(const DiskCache& cache, int scale) {
    std::error_code error;
    auto dir = cache.dir() / "art" / (std::to_string(scale) + "x");
    return cache.enabled() && !std::filesystem::is_empty(dir, error) && !error;
}

Preparation::Settings preparation(const CommandLine& cl, SdlApp& app) {
    Preparation::Settings s;
    s.assets = dataDir();
    s.cache = DiskCache(DiskCache::defaultDir());
    s.artScale = app.scale();
    // A first start that opens on the loading screen draws the art at 1x, a fraction of the
    // work, so that "Click to play" comes sooner; the window's scale follows behind the
    // loading screen, as after a resize. Runs that go straight into play wait for the art.
    bool loadingScreen = !cl.headless && !cl.level && cl.levelFile.empty() && cl.replay.empty();
    if (loadingScreen && s.artScale > 1 && !artCachedAt(s.cache, s.artScale)) s.artScale = 1;
    // A headless run that draws nothing needs the pictures' sizes only.
    bool pixels = !cl.headless || !cl.screenshot.empty();
    s.artMode = pixels ? ArtLibrary::Mode::Raster : ArtLibrary::Mode::SizeOnly;
    s.soundRate = app.audio().sampleRate();
    s.silentSound = app.nullAudio() != nullptr;
    return s;
}

// A replay that ran to its end says whether the game still does what the recording saw.
bool replayAgrees(const CommandLine& cl, const Launcher& launcher) {
    const GameSession* session = launcher.session();
    if (cl.replay.empty() || !session || cl.frames || !session->finished()) return true;
    std::string report = session->replayReport(cl.replay);
    std::cerr << report;
    return report.empty();
}

int play(const CommandLine& cl, const std::optional<Recording>& replay) {
    uint64_t seed = replay ? replay->seed : cl.seed.value_or(freshSeed());
    StartPoint start = startOf(cl, replay);
    Random::seed(seed);

    std::unique_ptr<LevelSource> userLevel;
    if (start.kind == StartPoint::File) userLevel = LevelSource::fromFile(start.file);

    SdlApp app(appOptions(cl));
    Preparation prepared(preparation(cl, app));
    ArtRescale rescale(prepared.art(), dataDir() / "art", prepared.cache(),
                       [&prepared] { return prepared.done(); });
    app.setRescaler(&rescale);
    Store store(cl.saveDir.empty() ? defaultSaveDir() : std::filesystem::path(cl.saveDir));
    // A replay plays as it was recorded, with no save record: the player's own would change
    // what the title screen's Continue does, and the replay must not overwrite it either.
    MemoryStore replayStore;

    Services services;
    services.view = app.root();
    services.audio = &app.audio();
    services.store = replay ? static_cast<Store*>(&replayStore) : &store;
    services.browser = &app.browser();
    services.art = &prepared.art();
    services.sounds = nullptr; // known once prepared
    services.levels = userLevel.get();

    std::optional<Recorder> recorder;
    if (!cl.record.empty()) recorder.emplace(cl.record, seed, start);
    std::optional<Trace> trace;
    if (!cl.trace.empty()) trace.emplace(cl.trace);

    GameSession::Options session;
    session.start = start;
    session.focusPause = cl.focusPause;
    session.recorder = recorder ? &*recorder : nullptr;
    session.replay = replay ? &*replay : nullptr;
    session.trace = trace ? &*trace : nullptr;
    session.frameLimit = cl.frames.value_or(0);

    // A player starting the game normally sees the loading screen; scripted runs start at once.
    bool loadingScreen = !cl.headless && !replay && start.kind == StartPoint::Title;
    Launcher launcher(services, session, prepared, loadingScreen);
    rescale.follow(launcher.loadingLogo());
    // --frames counts from the first frame of the run, loading screen included.
    app.run(launcher, cl.frames.value_or(0));

    if (recorder) recorder->finish(launcher.frames(), launcher.statusLine());
    if (cl.hitBoxes) outlineHitBoxes();
    if (!cl.screenshot.empty() && !app.screenshot(cl.screenshot)) {
        std::cerr << "pelko: cannot write " << cl.screenshot << "\n";
        return 1;
    }
    if (cl.headless) std::cout << launcher.statusLine() << std::endl;
    return replayAgrees(cl, launcher) ? 0 : 3;
}

int preview(const CommandLine& cl) {
    std::unique_ptr<LevelSource> userLevel;
    if (!cl.levelFile.empty()) userLevel = LevelSource::fromFile(cl.levelFile);
    const LevelSource& levels = userLevel ? *userLevel : LevelSource::shipped();
    if (drawLevelPreview(levels, cl.level.value_or(0), cl.levelPreview)) return 0;
    std::cerr << "pelko: cannot write " << cl.levelPreview << "\n";
    return 1;
}

} // namespace

int runGame(const CommandLine& cl) {
    try {
        if (!cl.exportSounds.empty()) {
            synth::exportAll(dataDir() / "sound", cl.exportSounds, 44100);
            return 0;
        }
        if (!cl.artSheet.empty()) return drawArtSheet(cl.artSheet) ? 0 : 1;
        if (!cl.levelPreview.empty()) return preview(cl);
        std::optional<Recording> replay;
        if (!cl.replay.empty()) replay = Recording::read(cl.replay);
        return play(cl, replay);
    } catch (const RecordingError& e) {
        std::cerr << "pelko: " << e.what() << "\n";
        return 2;
    } catch (const LevelError& e) {
        std::cerr << "pelko: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "pelko: " << e.what() << "\n";
        return 1;
    }
}
