#include "app/GameSession.hpp"

#include <cstring>
#include <sstream>

#include "app/PublisherSite.hpp"
#include "objects/assets/ArtLibrary.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/TypeHud.hpp"
#include "platform/Browser.hpp"

GameSession::GameSession(const Services& services, const Options& options)
    : options_(options), services_(services) {
    game_ = std::make_unique<Pelko>(services);
    enterStart();
    updateRegions();
}

GameSession::~GameSession() = default;

// A level start skips the logo and title, as a new game from the title would go on.
void GameSession::enterStart() {
    if (options_.start.kind == StartPoint::Title) return;
    Player::GFX2->alpha = 1;
    Pelko::levelid = options_.start.kind == StartPoint::Level ? options_.start.level : 0;
    Pelko::Hud->Lives = 2;
    Pelko::Hud->Hud()->alpha = 1;
    Pelko::checkPoint = 0;
    Pelko::clearLevel();
    if (Pelko::sequence != 0) Pelko::sequence = 1; // no lives screen: straight into play
}

void GameSession::event(const InputEvent& e) {
    if (options_.replay) return;    // a replay hears only its recording
    if (regions_.handle(e)) return; // the pointer only opens the publisher's site
    if (options_.recorder) options_.recorder->event(frames_, e);
    deliver(e);
}

void GameSession::deliver(const InputEvent& e) {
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
    if (const Recording* rec = options_.replay) {
        while (nextReplayEvent_ < rec->events.size() &&
               rec->events[nextReplayEvent_].frame == frames_)
            deliver(rec->events[nextReplayEvent_++].input);
    }
    Pelko::MainGame();
    ++frames_;
    if (options_.trace) options_.trace->frame(frames_);
    noteChecks();
    updateRegions();
}

// A recording notes the state digest now and then; a replay compares it.
void GameSession::noteChecks() {
    if (options_.recorder && frames_ % Recorder::kCheckEvery == 0)
        options_.recorder->check(frames_, checksum());
    const Recording* rec = options_.replay;
    if (!rec) return;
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
    if (options_.frameLimit) return frames_ >= options_.frameLimit;
    return options_.replay && frames_ >= options_.replay->endFrame;
}

std::string GameSession::statusLine() const {
    std::ostringstream s;
    s << "frame=" << frames_ << " level=" << Pelko::levelid << " state=" << Pelko::sequence
      << " score=" << Pelko::Hud->Pnts << " coins=" << Pelko::Hud->Coins
      << " lives=" << Pelko::Hud->Lives << " time=" << Pelko::Hud->Time;
    return s.str();
}

namespace {

struct Digest {
    uint64_t h = 1469598103934665603ull;
    template <class T> void add(const T& v) {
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
    d.add(Pelko::instEnemies.size()), d.add(Pelko::instBlocks.size());
    d.add(Pelko::instObjects.size()), d.add(Pelko::instEffects.size());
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
