#include "app/GameSession.hpp"

#include <cstring>
#include <iostream>
#include <sstream>

#include "app/PublisherSite.hpp"
#include "objects/assets/ArtLibrary.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/TypeHud.hpp"
#include "platform/Browser.hpp"
#include "platform/Keys.hpp"

namespace {

PlayerFiles& filesOf(const GameSession::Options& o, std::unique_ptr<PlayerFiles>& own,
                     Store& config, Store& data) {
    if (o.files) return *o.files;
    own = std::make_unique<PlayerFiles>(config, data, std::cerr);
    return *own;
}

InputEvent gameKeyEvent(int key, bool down, bool repeat) {
    InputEvent e;
    e.kind = down ? InputEvent::KeyDown : InputEvent::KeyUp;
    e.key = key, e.repeat = repeat;
    return e;
}

} // namespace

GameSession::GameSession(const Services& services, const Options& options)
    : options_(options), services_(services),
      files_(filesOf(options, ownFiles_, scratchConfig_, scratchData_)),
      router_(files_.settings.bindings), optionsScreen_(files_, *this) {
    game_ = std::make_unique<Pelko>(services);
    Pelko::onLevelBuild = [this] {
        timer_.levelBuilt();
        if (trial_) trial_->levelBuilt();
    };
    Pelko::sounds = files_.settings.sounds;
    Pelko::music = files_.settings.music;
    window_.fullscreen = files_.settings.fullscreen;
    window_.scaleMode = files_.settings.scaleMode;
    // A player's game (with files of its own) keeps the bests; tests and tools ask for them.
    if (options.race.any() || options.files)
        trial_ = std::make_unique<TimeTrial>(options.race, timer_, files_);
    applySettings();
    services_.view->addChild(overlay_.node());
    services_.view->addChild(optionsScreen_.node());
    enterStart();
    if (trial_) trial_->afterFrame(0, timer_.takeSplit());
    afterInput();
    updateRegions();
}

GameSession::~GameSession() {
    trial_.reset();
    Pelko::onLevelBuild = nullptr;
}

// A level start skips the logo and title, as a new game from the title would go on.
void GameSession::enterStart() {
    if (options_.start.kind == StartPoint::Title) return;
    Player::GFX2->alpha = 1;
    Pelko::levelid = options_.start.kind == StartPoint::Level ? options_.start.level : 0;
    Pelko::Hud->Lives = 2;
    Pelko::Hud->Hud()->alpha = 1;
    Pelko::checkPoint = 0;
    // A run taken from inside a game starts from what that level's build started from.
    const CarriedState* carry =
        options_.replay && options_.replay->carry ? &*options_.replay->carry : nullptr;
    if (carry) carry->applyBeforeBuild();
    Pelko::clearLevel();
    if (Pelko::sequence != 0) Pelko::sequence = 1; // no lives screen: straight into play
    if (carry) carry->applyAfterBuild();
}

void GameSession::event(const InputEvent& e) {
    if (options_.replay) return; // a replay hears only its recording
    if (menus(e)) return;
    if (regions_.handle(e)) return; // the pointer only opens the publisher's site
    route(e);
    afterInput();
}

// Keys become the game's by the bindings; only what the game hears is recorded.
void GameSession::route(const InputEvent& e) {
    auto send = [this, &e](int key, bool down) { toGame(gameKeyEvent(key, down, e.repeat)); };
    if (e.kind == InputEvent::KeyDown)
        router_.down(e.key, send);
    else if (e.kind == InputEvent::KeyUp)
        router_.up(e.key, send);
    else
        toGame(e);
}

void GameSession::toGame(const InputEvent& e) {
    if (options_.recorder) options_.recorder->event(frames_, e);
    deliver(e);
}

// The options screen and the quit question take every key while they are up; O (or the
// pad's Back) opens the options from the title's menu or the pause, and the pause key asks
// before the title's menu quits the game.
bool GameSession::menus(const InputEvent& e) {
    bool key = e.kind == InputEvent::KeyDown || e.kind == InputEvent::KeyUp;
    if (optionsScreen_.isOpen()) {
        // A held key repeats: fine for moving through the entries, not as a key to bind.
        bool wanted = e.kind == InputEvent::KeyDown && !(e.repeat && optionsScreen_.capturing());
        if (wanted) optionsScreen_.keyDown(e.key);
        afterInput();
        return e.kind != InputEvent::FocusLost;
    }
    if (overlay_.askingQuit()) {
        if (e.kind != InputEvent::KeyDown || e.repeat) return key;
        if (e.key == keys::Enter || e.key == keys::PadA) quitGame();
        if (e.key == keys::Escape || e.key == keys::PadB || isPauseKey(e.key))
            overlay_.askQuit(false);
        return true;
    }
    if (e.kind != InputEvent::KeyDown || e.repeat) return false;
    bool optionsKey = e.key == keys::O || e.key == keys::PadBack;
    if (optionsKey && (titleMenuShown() || Pelko::sequence == 12)) {
        openOptions();
        return true;
    }
    if ((e.key == keys::Escape || isPauseKey(e.key)) && titleMenuShown()) {
        overlay_.askQuit(true);
        return true;
    }
    return false;
}

bool GameSession::titleMenuShown() const {
    return Pelko::sequence == 4 && Pelko::TScreen && Pelko::TScreen->timer >= 400;
}

// The keyboard's pause key; the pad's Start confirms on the title as it always did.
bool GameSession::isPauseKey(int physical) const {
    return physical == files_.settings.bindings.key[Bindings::Pause];
}

// Keys held now would stay held in the game while the options have them.
void GameSession::openOptions() {
    router_.releaseAll([this](int key, bool) { toGame(gameKeyEvent(key, false, false)); });
    if (options_.window) // the screen shows the window as it is, whatever F11 did
        files_.settings.fullscreen = window_.fullscreen = options_.window->fullscreen();
    optionsScreen_.open();
    afterInput();
}

// What the player's screens show follows the game: the word on the pause, a note when a
// switch flips (which is remembered too).
void GameSession::afterInput() {
    bool paused = Pelko::sequence == 12 && !optionsScreen_.isOpen();
    // The hints are written only while they show, not in every frame of play.
    if (paused || overlay_.pauseShown()) overlay_.showPause(paused, pauseHints());
    if (Pelko::sounds != files_.settings.sounds || Pelko::music != files_.settings.music)
        noteSwitch(files_.settings.sounds, files_.settings.music);
}

std::string GameSession::pauseHints() const {
    std::string pauseKey = keys::name(files_.settings.bindings.key[Bindings::Pause]);
    if (pauseKey == "Escape") pauseKey = "Esc";
    return pauseKey + " resume · O options · Q quit to title";
}

void GameSession::noteSwitch(bool wasSounds, bool wasMusic) {
    if (Pelko::music != wasMusic)
        overlay_.note(Pelko::music ? "Music on" : "Music off");
    else if (Pelko::sounds != wasSounds)
        overlay_.note(Pelko::sounds ? "Sound effects on" : "Sound effects off");
    files_.settings.sounds = Pelko::sounds;
    files_.settings.music = Pelko::music;
    files_.saveSettings();
}

// The window started as the command line and the settings together said; it changes only
// when the player changes a window setting here.
void GameSession::applySettings() {
    const Settings& s = files_.settings;
    // Loudness grows with the square of the amplitude, so the steps sound even.
    services_.audio->setMusicGain(s.musicVolume * s.musicVolume / 10000.0);
    services_.audio->setEffectsGain(s.effectsVolume * s.effectsVolume / 10000.0);
    Pelko::reduceFlashing = s.reduceFlashing;
    if (trial_) trial_->follow(s.showTimer, s.ghost);
}

void GameSession::settingsChanged() {
    applySettings();
    const Settings& s = files_.settings;
    if (options_.window && s.fullscreen != window_.fullscreen)
        options_.window->setFullscreen(s.fullscreen);
    if (options_.window && s.scaleMode != window_.scaleMode)
        options_.window->setFitScale(s.scaleMode == Settings::Fit);
    window_.fullscreen = s.fullscreen, window_.scaleMode = s.scaleMode;
}

void GameSession::effectsVolumeChanged() {
    if (Pelko::sounds) Pelko::classSFX->accessSFX("coin").play();
}

// A world chosen on the options screen starts as Continue does; a recording could not play it
// back, so none is made meanwhile.
std::string GameSession::whyNoWorldStart() const {
    if (options_.recorder) return "Not while the run is recorded";
    if (!titleMenuShown()) return "From the title screen only";
    return "";
}

void GameSession::startWorld(int world) {
    if (!whyNoWorldStart().empty()) return;
    Pelko::checkPoint = 0;
    Pelko::continueAt(Progress::firstLevelOf(world));
    afterInput();
}

void GameSession::quitGame() {
    quit_ = true;
    overlay_.askQuit(false);
}

void GameSession::deliver(const InputEvent& e) {
    if (trial_) trial_->event(frames_, e);
    switch (e.kind) {
    case InputEvent::KeyDown:
        game_->keyDown(e.key);
        break;
    case InputEvent::KeyUp:
        game_->keyUp(e.key);
        break;
    case InputEvent::FocusLost:
        if (options_.focusPause && Pelko::sequence == 1) Pelko::togglePause();
        break;
    default:
        break;
    }
}

void GameSession::frame() {
    overlay_.frame();
    if (optionsScreen_.isOpen()) return; // the game stands still under the options
    if (const Recording* rec = options_.replay) {
        while (nextReplayEvent_ < rec->events.size() &&
               rec->events[nextReplayEvent_].frame == frames_)
            deliver(rec->events[nextReplayEvent_++].input);
    }
    timer_.beforeFrame();
    Pelko::MainGame();
    ++frames_;
    timer_.afterFrame();
    lastSplit_ = timer_.takeSplit();
    if (trial_) trial_->afterFrame(frames_, lastSplit_);
    if (Pelko::sequence == 0 || Pelko::sequence == 1) files_.noteBuild(Pelko::levelid);
    afterInput();
    if (options_.trace) options_.trace->frame(frames_, timer_);
    noteChecks();
    updateRegions();
}

// A recording notes the state digest now and then; a replay compares it.
void GameSession::noteChecks() {
    if (options_.recorder && frames_ % Recorder::kCheckEvery == 0)
        options_.recorder->check(frames_, checksum());
    const Recording* rec = options_.replay;
    if (!rec) return;
    // A check older than this frame counts as a difference too: one numbered 0 is first looked at
    // on frame 1. Once a difference is kept, later checks are passed over without hashing.
    for (; nextReplayCheck_ < rec->checks.size() && rec->checks[nextReplayCheck_].frame <= frames_;
         ++nextReplayCheck_) {
        const Recording::Check& c = rec->checks[nextReplayCheck_];
        if (!difference_ && (c.frame != frames_ || c.hash != checksum()))
            difference_ = Difference{c.frame, Pelko::levelid};
    }
}

std::string GameSession::replayReport(const std::string& recordingName) const {
    std::string report;
    if (difference_)
        report += recordingName + ": level " + std::to_string(difference_->level) + " frame " +
                  std::to_string(difference_->frame) +
                  ": the game state differs from the recording's\n";
    const Recording* rec = options_.replay;
    if (rec && !rec->expect.empty() && rec->expect != statusLine())
        report += recordingName + ": the run ends on '" + statusLine() + "', the recording on '" +
                  rec->expect + "'\n";
    return report;
}

// A click anywhere on the logo screen, or on the title's more-games button, opens the
// publisher's web site.
void GameSession::updateRegions() {
    uint32_t wanted = Pelko::sequence == 3 || Pelko::sequence == 4 ? Pelko::sequence : 0;
    if (wanted == regionState_) return;
    regions_.clear();
    regionState_ = wanted;
    if (wanted == 0) return;
    ClickRegions::Region r;
    r.highlight = false;
    r.onClick = [this] { openPublisherSite(); };
    r.width = 400, r.height = 375;
    if (wanted == 4) {
        ImagePtr more = services_.art->find("screens/More");
        r.width = more ? more->width : 0;
        r.height = more ? more->height : 0;
    }
    regions_.add(r);
}

void GameSession::openPublisherSite() const {
    services_.browser->open(publisherSite());
}

bool GameSession::finished() const {
    if (quit_) return true;
    if (options_.frameLimit) return frames_ >= options_.frameLimit;
    return options_.replay && frames_ >= options_.replay->endFrame;
}

std::string GameSession::statusLineAt(uint64_t frames) {
    std::ostringstream s;
    s << "frame=" << frames << " level=" << Pelko::levelid << " state=" << Pelko::sequence
      << " score=" << Pelko::Hud->Pnts << " coins=" << Pelko::Hud->Coins
      << " lives=" << Pelko::Hud->Lives << " time=" << Pelko::Hud->Time;
    return s.str();
}

namespace {

struct Digest {
    uint64_t h = 1469598103934665603ull;
    template <class T> void add(const T& v) {
        // Raw bytes go in, so the digest depends on each type's width and byte order: a size_t
        // adds eight bytes on a 64-bit build, four on a 32-bit one.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    }
};

} // namespace

uint64_t GameSession::checksum() {
    Digest d;
    d.add(Pelko::sequence), d.add(Pelko::levelid), d.add(Pelko::playerControllable);
    d.add(Pelko::scrollX), d.add(Pelko::scrollEdge), d.add(Pelko::radishNO);
    // Counts as 64 bits everywhere: a digest must not depend on the width of size_t.
    d.add(uint64_t(Pelko::instEnemies.size())), d.add(uint64_t(Pelko::instBlocks.size()));
    d.add(uint64_t(Pelko::instObjects.size())), d.add(uint64_t(Pelko::instEffects.size()));
    d.add(Player::pX), d.add(Player::pY), d.add(Player::pSize), d.add(Player::pHei);
    d.add(Player::speed), d.add(Player::gravity), d.add(Player::dir), d.add(Player::crouch);
    d.add(Player::jumper), d.add(Player::frame), d.add(Player::sequence), d.add(Player::shield);
    d.add(Player::starred), d.add(Player::trans.red), d.add(Player::trans.green);
    d.add(Pelko::Hud->Pnts), d.add(Pelko::Hud->Coins), d.add(Pelko::Hud->Lives);
    d.add(Pelko::Hud->Time), d.add(Pelko::Hud->Interval);
    for (auto hit : Pelko::keysHit) d.add(hit);
    for (const auto& e : Pelko::instEnemies) d.add(e->eX), d.add(e->eY), d.add(e->alive);
    return d.h;
}
