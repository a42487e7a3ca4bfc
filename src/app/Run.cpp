#include "app/Run.hpp"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <optional>

#include "app/ArtRescale.hpp"
#include "app/ArtSheet.hpp"
#include "app/GameSession.hpp"
#include "app/GhostFeed.hpp"
#include "app/HitBoxes.hpp"
#include "app/Launcher.hpp"
#include "app/LevelPreview.hpp"
#include "app/PlayerFiles.hpp"
#include "app/Preparation.hpp"
#include "app/Recording.hpp"
#include "app/Trace.hpp"
#include "objects/levels/LevelFile.hpp"
#include "objects/levels/LevelSource.hpp"
#include "platform/DataDir.hpp"
#include "platform/InputFile.hpp"
#include "platform/Random.hpp"
#include "platform/SdlApp.hpp"
#include "platform/SdlPaths.hpp"
#include "platform/Store.hpp"
#include "platform/TextCheck.hpp"

namespace {

// A file or folder the run was asked to write and could not.
struct OutputError : std::runtime_error {
    explicit OutputError(const std::string& path, const std::string& why = "")
        : std::runtime_error("cannot write " + escapeControls(path) +
                             (why.empty() ? "" : ": " + why)) {}
};

uint64_t freshSeed() {
    // Ticks of a monotonic clock, so the value differs between runs; it is also what a recording
    // stores, so such a run can still be repeated.
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

// A replay's own start wins over --level; only the path of its level file can be replaced. Giving
// a level file for a recording that starts elsewhere throws, which runGame turns into exit code 2.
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
    // Tests whether a level was given, not its number, so level 0 counts. A level wins over a
    // level file when both are given.
    if (cl.level) return {StartPoint::Level, *cl.level, ""};
    if (!cl.levelFile.empty()) return {StartPoint::File, 0, cl.levelFile};
    return {};
}

// With no home folder to keep them in, the player's files last for the run only.
std::unique_ptr<Store> playerStore(const std::filesystem::path& dir) {
    if (dir.empty()) return std::make_unique<MemoryStore>();
    return std::make_unique<Store>(dir);
}

// The command line wins over the settings for the run.
AppOptions appOptions(const CommandLine& cl, const Settings& settings) {
    AppOptions o;
    o.scale = cl.scale;
    o.fitScale = cl.fitScale.value_or(settings.scaleMode == Settings::Fit);
    o.fullscreen = cl.fullscreen || settings.fullscreen;
    o.headless = cl.headless;
    o.mute = cl.mute;
    return o;
}

// A player starting the game normally sees the loading screen; scripted runs start at once.
bool opensOnLoadingScreen(const CommandLine& cl) {
    return !cl.headless && cl.replay.empty() && !cl.level && cl.levelFile.empty();
}

Preparation::Settings preparation(const CommandLine& cl, SdlApp& app) {
    Preparation::Settings s;
    s.assets = dataDir();
    s.cache = DiskCache(DiskCache::defaultDir());
    s.cache.removeStaleTemporaries();
    s.artScale = app.scale();
    // A start that opens on the loading screen draws only what the first screens show before
    // "Click to play"; the rest follows behind them. Runs that go straight into play wait for
    // all of it.
    s.firstScreensOnly = opensOnLoadingScreen(cl);
    // A headless run that draws nothing needs the pictures' sizes only.
    bool pixels = !cl.headless || !cl.screenshot.empty();
    s.artMode = pixels ? ArtLibrary::Mode::Raster : ArtLibrary::Mode::SizeOnly;
    s.soundRate = app.audio().sampleRate();
    s.silentSound = app.nullAudio() != nullptr;
    return s;
}

// The clock, the bests and the ghost. The bests live beside the progress file and, as it does,
// change only through the player's own play of the shipped levels: practice (a replay, a level
// file of one's own) shows and races them and leaves them as they are. A level file has none.
TimeTrial::Settings race(const CommandLine& cl, bool practice, const StartPoint& start) {
    TimeTrial::Settings r;
    r.showTimer = cl.timer;
    r.ghostFile = cl.ghost;
    if (!cl.ghost.empty()) Recording::read(cl.ghost); // a broken one is told before the start
    if (start.kind != StartPoint::File) r.bestsDir = PlayerFiles::dataDir(cl.configDir);
    r.keepBests = !practice;
    r.program = "/proc/self/exe";
    r.lockStep = cl.headless;
    return r;
}

// A replay that ran to its end says whether the game still does what the recording saw.
bool replayAgrees(const CommandLine& cl, const Launcher& launcher) {
    const GameSession* session = launcher.session();
    // Nothing is judged, and the answer is true, for a live run, a launcher without a session, a
    // replay cut by --frames (even --frames 0) or one that has not finished.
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

    std::unique_ptr<Store> config = playerStore(PlayerFiles::configDir(cl.configDir));
    std::unique_ptr<Store> data = playerStore(PlayerFiles::dataDir(cl.configDir));
    PlayerFiles files(*config, *data, std::cerr);
    // A replay or a run of a level file is practice: the player's progress stays as it was.
    bool practice = replay || start.kind == StartPoint::File;
    files.keepProgress = !practice;

    SdlApp app(appOptions(cl, files.settings));
    Preparation prepared(preparation(cl, app));
    // A replay plays as it was recorded, with no save record: the player's own would change
    // what the title screen's Continue does, and the replay must not overwrite it either. A
    // level file's run leaves the record alone too.
    MemoryStore practiceStore;
    Store store(practice || !cl.saveDir.empty() ? std::filesystem::path(cl.saveDir)
                                                : defaultSaveDir());
    if (!practice) store.removeStaleTemporaries();

    Services services;
    services.view = app.root();
    services.audio = &app.audio();
    services.store = practice ? static_cast<Store*>(&practiceStore) : &store;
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
    session.race = race(cl, practice, start);
    session.files = &files;
    session.window = &app;

    Launcher launcher(services, session, prepared, opensOnLoadingScreen(cl));
    // Nothing is drawn again or filled in behind the loading screen: that waits for the game.
    ArtRescale rescale(prepared.art(), dataDir() / "art", prepared.cache(),
                       [&launcher] { return launcher.session() != nullptr; });
    app.setRescaler(&rescale);
    rescale.follow(launcher.loadingLogo());
    // --frames counts from the first frame of the run, loading screen included.
    app.run(launcher, cl.frames.value_or(0));

    if (recorder) recorder->finish(launcher.frames(), launcher.statusLine());
    if (cl.hitBoxes) outlineHitBoxes();
    if (!cl.screenshot.empty() && !app.screenshot(cl.screenshot)) throw OutputError(cl.screenshot);
    if (cl.headless) std::cout << launcher.statusLine() << std::endl;
    return replayAgrees(cl, launcher) ? 0 : 3;
}

int preview(const CommandLine& cl) {
    std::unique_ptr<LevelSource> userLevel;
    if (!cl.levelFile.empty()) userLevel = LevelSource::fromFile(cl.levelFile);
    const LevelSource& levels = userLevel ? *userLevel : LevelSource::shipped();
    if (!drawLevelPreview(levels, cl.level.value_or(0), cl.levelPreview))
        throw OutputError(cl.levelPreview);
    return 0;
}

// Every file the run is to write, and the folder for the sounds, are tried before anything
// runs: a long run must not end in an output that could never be written.
void checkOutputs(const CommandLine& cl) {
    for (const std::string* file :
         {&cl.record, &cl.trace, &cl.screenshot, &cl.artSheet, &cl.levelPreview})
        if (!file->empty()) {
            if (std::string why = writeProblem(*file); !why.empty()) throw OutputError(*file, why);
        }
    if (!cl.exportSounds.empty()) {
        if (std::string why = folderProblem(cl.exportSounds); !why.empty())
            throw OutputError(cl.exportSounds, why);
    }
}

} // namespace

int runGame(const CommandLine& cl) {
    try {
        if (!cl.ghostFeed.empty()) return feedGhost(cl.ghostFeed, STDOUT_FILENO);
        checkOutputs(cl);
        if (!cl.exportSounds.empty()) {
            synth::exportAll(dataDir() / "sound", cl.exportSounds, 44100);
            return 0;
        }
        if (!cl.artSheet.empty()) {
            if (!drawArtSheet(cl.artSheet)) throw OutputError(cl.artSheet);
            return 0;
        }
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
