#include "app/Run.hpp"

#include <chrono>
#include <iostream>
#include <optional>

#include "app/ArtSheet.hpp"
#include "app/GameSession.hpp"
#include "app/Recording.hpp"
#include "objects/assets/ArtLibrary.hpp"
#include "objects/levels/LevelSource.hpp"
#include "platform/Random.hpp"
#include "platform/SdlApp.hpp"
#include "platform/SdlPaths.hpp"
#include "platform/Store.hpp"
#include "platform/synth/SoundBank.hpp"

namespace {

const std::filesystem::path kAssets = PELKO_ASSET_DIR;

uint64_t freshSeed() {
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

StartPoint startOf(const CommandLine& cl) {
    StartPoint s;
    if (cl.level) s = {StartPoint::Level, *cl.level, ""};
    else if (!cl.levelFile.empty()) s = {StartPoint::File, 0, cl.levelFile};
    return s;
}

synth::SoundBank prepareSound(SdlApp& app, bool silent) {
    if (silent) return synth::SoundBank::silent(app.audio().sampleRate());
    return synth::SoundBank::load(kAssets / "sound", app.audio().sampleRate());
}

int play(const CommandLine& cl, const std::optional<Recording>& replay) {
    uint64_t seed = replay ? replay->seed : cl.seed.value_or(freshSeed());
    StartPoint start = replay ? replay->start : startOf(cl);
    Random::seed(seed);

    std::unique_ptr<LevelSource> userLevel;
    if (start.kind == StartPoint::File) userLevel = LevelSource::fromFile(start.file);

    AppOptions options;
    options.scale = cl.headless ? 1 : cl.scale;
    options.fullscreen = cl.fullscreen;
    options.headless = cl.headless;
    options.mute = cl.mute;
    SdlApp app(options);

    bool pixels = !cl.headless || !cl.screenshot.empty();
    ArtLibrary art(kAssets / "art", app.scale(),
                   pixels ? ArtLibrary::Mode::Raster : ArtLibrary::Mode::SizeOnly);
    for (auto& error : art.errors()) std::cerr << "pelko: " << error << "\n";
    synth::SoundBank sounds = prepareSound(app, app.nullAudio() != nullptr);
    Store store(cl.saveDir.empty() ? defaultSaveDir() : std::filesystem::path(cl.saveDir));

    Services services;
    services.view = app.root();
    services.audio = &app.audio();
    services.store = &store;
    services.browser = &app.browser();
    services.art = &art;
    services.sounds = &sounds;
    services.levels = userLevel.get();

    std::optional<Recorder> recorder;
    if (!cl.record.empty()) recorder.emplace(cl.record, seed, start);

    GameSession::Options session;
    session.start = start;
    session.focusPause = cl.focusPause;
    session.recorder = recorder ? &*recorder : nullptr;
    session.replay = replay ? &*replay : nullptr;
    session.frameLimit = cl.frames.value_or(0);
    GameSession game(services, session);

    app.run(game, cl.headless ? cl.frames.value_or(0) : 0);
    if (recorder) recorder->finish(game.frames());
    if (!cl.screenshot.empty() && !app.screenshot(cl.screenshot)) {
        std::cerr << "pelko: cannot write " << cl.screenshot << "\n";
        return 1;
    }
    if (cl.headless) std::cout << game.statusLine() << std::endl;
    return 0;
}

} // namespace

int runGame(const CommandLine& cl) {
    try {
        if (!cl.exportSounds.empty()) {
            synth::exportAll(kAssets / "sound", cl.exportSounds, 44100);
            return 0;
        }
        if (!cl.artSheet.empty()) return drawArtSheet(cl.artSheet) ? 0 : 1;
        std::optional<Recording> replay;
        if (!cl.replay.empty()) replay = Recording::read(cl.replay);
        return play(cl, replay);
    } catch (const RecordingError& e) {
        std::cerr << "pelko: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "pelko: " << e.what() << "\n";
        return 1;
    }
}
