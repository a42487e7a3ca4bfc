#include "app/TimeTrial.hpp"

#include <iostream>

#include "Pelko.hpp"
#include "app/GameSession.hpp"
#include "app/PlayerFiles.hpp"
#include "platform/Random.hpp"

// Everything shown is made here, shown or not, so that a setting changed in play only shows or
// hides it.
TimeTrial::TimeTrial(const Settings& settings, RunTimer& timer, PlayerFiles& files)
    : settings_(settings), timer_(timer), clock_(std::make_unique<RunClock>()),
      figure_(std::make_unique<GhostPelko>()) {
    if (!settings.bestsDir.empty()) bests_.emplace(files, settings.bestsDir);
    Pelko::root->addChild(clock_->group());
    follow(false, false);
    if (!settings.ghostFile.empty())
        fileGhost_ = std::make_unique<GhostRun>(settings.program, settings.ghostFile);
}

TimeTrial::~TimeTrial() {
    clock_->group()->removeFromParent();
}

void TimeTrial::follow(bool showTimer, bool ghost) {
    clock_->group()->visible = settings_.showTimer || showTimer;
    ghost_ = settings_.ghost || ghost;
}

void TimeTrial::levelBuilt() {
    if (timer_.takeRunStart()) building_ = CarriedState::atBuild();
}

void TimeTrial::event(uint64_t frames, const InputEvent& e) {
    if (e.kind != InputEvent::KeyDown && e.kind != InputEvent::KeyUp &&
        e.kind != InputEvent::FocusLost)
        return;
    for (auto* log : {&levelLog_, &gameLog_})
        if (*log) (*log)->events.push_back({frames - (*log)->from, e});
}

void TimeTrial::afterFrame(uint64_t frames, const std::optional<RunTimer::Split>& split) {
    if (split) offerSplit(*split, frames);
    if (building_) startRun(frames);
    noteChecks(frames);
    followCheck(levelCheck_, false);
    followCheck(gameCheck_, true);
    if (clock_->group()->visible) clock_->show(timer_.levelFrames(), timer_.gameFrames());
    clock_->Update();
    showGhost();
}

void TimeTrial::startRun(uint64_t frames) {
    building_->afterBuildFrame();
    levelLog_ = Log{timer_.level(), frames, *building_, {}, {}};
    building_.reset();
    if (timer_.gameFrames() == 0) { // the game's run starts here too
        gameLog_.reset();
        if (timer_.timingNewGame()) gameLog_ = levelLog_;
        startCheck(gameCheck_, gameLog_ ? Bests::kGameKey : "");
    }
    startCheck(levelCheck_, Bests::levelKey(timer_.level()));
}

// The digests a replay of the run will compare, every 60 frames from its start.
void TimeTrial::noteChecks(uint64_t frames) {
    for (auto* log : {&levelLog_, &gameLog_}) {
        if (!*log || frames <= (*log)->from) continue;
        uint64_t at = frames - (*log)->from;
        if (at % Recorder::kCheckEvery == 0)
            (*log)->checks.push_back({at, GameSession::checksum()});
    }
}

Recording TimeTrial::Log::recording(uint64_t frames) const {
    Recording r;
    r.seed = Random::currentSeed();
    r.start = {StartPoint::Level, level, ""};
    r.carry = carry;
    r.events = events;
    r.checks = checks;
    r.endFrame = frames - from;
    r.expect = GameSession::statusLineAt(r.endFrame);
    return r;
}

void TimeTrial::offerSplit(const RunTimer::Split& split, uint64_t frames) {
    std::string key = Bests::levelKey(split.level);
    clock_->showSplit(split.level, split.frames, bests_ ? bests_->time(key) : std::nullopt);
    if (levelLog_ && levelLog_->level == split.level) offer(key, split.frames, *levelLog_, frames);
    levelLog_.reset();
    levelCheck_.reset();
    if (!split.endsGame) return;
    if (gameLog_) offer(Bests::kGameKey, split.gameFrames, *gameLog_, frames);
    gameLog_.reset();
    gameCheck_.reset();
}

void TimeTrial::offer(const std::string& key, uint64_t time, const Log& log, uint64_t frames) {
    if (!bests_ || !settings_.keepBests) return;
    if (bests_->offer(key, time, log.recording(frames)) == Bests::Offer::Unwritten)
        warn(bests_->recordingOf(key).string() + ": cannot write the new best");
}

// A best is raced (and so checked) as its level's run starts: the recording is replayed apart
// and must reach the split in the time the best says.
void TimeTrial::startCheck(std::optional<Check>& check, const std::string& key) {
    check.reset();
    if (!bests_ || key.empty() || !bests_->time(key) || settings_.program.empty()) return;
    if (!settings_.keepBests && !ghost_) return; // nothing to check, nothing to race
    try {
        check = Check{key, std::make_unique<GhostRun>(settings_.program, bests_->recordingOf(key))};
    } catch (const std::exception& e) {
        warn(e.what());
    }
}

void TimeTrial::followCheck(std::optional<Check>& check, bool game) {
    if (!check) return;
    GhostRun& run = *check->run;
    if (check->verified || !settings_.keepBests) return; // practice leaves the bests alone
    if (settings_.lockStep)
        run.finish();
    else
        run.poll();
    uint64_t best = *bests_->time(check->key);
    std::optional<uint64_t> replayed = game ? run.gameTime() : run.splitOf(timer_.level());
    std::string name = bests_->recordingOf(check->key).string();
    if (replayed && *replayed == best) {
        check->verified = true;
        return;
    }
    if (replayed)
        warn(name + ": replays in " + RunClock::clockText(*replayed) + ", not in the best's " +
             RunClock::clockText(best) + "; the best is dropped");
    else if (run.done())
        warn(name + ": does not replay to the best's split; the best is dropped");
    else
        return;
    bests_->drop(check->key);
    check.reset();
}

void TimeTrial::warn(const std::string& message) const {
    (settings_.warnings ? *settings_.warnings : std::cerr) << "pelko: " << message << "\n";
}

// The ghost stands where its run stood at the same frame of the level's run; it is gone
// once the live run has split, before its own run starts and after it ends.
void TimeTrial::showGhost() {
    GhostRun* run = fileGhost_.get();
    if (!run && ghost_ && levelCheck_) run = levelCheck_->run.get();
    bool racing = run && timer_.timingLevel() && timer_.levelFrames() > 0;
    const GhostRecord* at = racing ? run->frameAt(timer_.level(), timer_.levelFrames()) : nullptr;
    if (racing && !at) { // read what has come, only when the frame wanted is not there yet
        if (settings_.lockStep)
            run->waitFor(timer_.level(), timer_.levelFrames());
        else
            run->poll();
        at = run->frameAt(timer_.level(), timer_.levelFrames());
    }

    if (at && at->picture != GhostRecord::kNone)
        figure_->show(at->picture, at->x, at->y, at->mirrored);
    else
        figure_->hide();
}
