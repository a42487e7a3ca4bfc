#include "app/RunTimer.hpp"

#include <algorithm>
#include <utility>

#include "Pelko.hpp"
#include "objects/enemies/Vorgul.hpp"
#include "objects/enemies/VorgulKilled.hpp"
#include "objects/levels/MakeLevel.hpp"
#include "objects/player/PlayerFinish.hpp"
#include "objects/screens/GameOver.hpp"

namespace {

template <class T, class List> bool holds(const List& list) {
    return std::any_of(list.begin(), list.end(),
                       [](const auto& e) { return dynamic_cast<const T*>(e.get()) != nullptr; });
}

} // namespace

void RunTimer::levelBuilt() {
    bool inPlay = Pelko::sequence == 1, gameOver = holds<GameOver>(Pelko::instObjects);
    bool runGoesOn = inPlay && !gameOver && timingLevel_;
    // A player's own level comes round again under its id after its goal: the count tells.
    if (runGoesOn && Pelko::levelsFinished == finished_) return; // a death: the run goes on
    builtNow_ = true;
    if (runGoesOn) split(); // a pipe to the next level
    if (!inPlay) {          // a start from the title, or of the session
        timingGame_ = true;
        newGame_ = Pelko::levelid == 0; // a new game, or a Continue from the beginning
        gameFrames_ = 0;
    }
    level_ = Pelko::levelid;
    finished_ = Pelko::levelsFinished;
    levelFrames_ = 0;
    timingLevel_ = !isEndingId(level_);
    hasBoss_ = false;
    runStarted_ = timingLevel_;
}

void RunTimer::beforeFrame() {
    builtNow_ = false;
    if (Pelko::sequence == 3 || Pelko::sequence == 4) timingLevel_ = timingGame_ = false; // quit
    playing_ = Pelko::stepping && (Pelko::sequence == 1 || (Pelko::sequence == 0 && Pelko::Waiter &&
                                                            Pelko::Waiter->seq == 2));
}

void RunTimer::afterFrame() {
    if (!playing_) return;
    if (timingGame_) ++gameFrames_;
    if (builtNow_ || !timingLevel_) return; // the rest of a build's frame is not the new level's
    ++levelFrames_;
    if (levelFrames_ == 1) hasBoss_ = holds<Vorgul>(Pelko::instEnemies);
    if (reachedGoal()) split();
}

// The goal's hand-over (or the boss's) gives the hero to a finish walk; the boss's fall
// leaves its mark in the objects. The lists are searched only while such a mark exists.
bool RunTimer::reachedGoal() const {
    if (hasBoss_ && VorgulKilled::live() > 0 && holds<VorgulKilled>(Pelko::instObjects))
        return true;
    return !Pelko::playerControllable && PlayerFinish::live() > 0 &&
           holds<PlayerFinish>(Pelko::instEffects);
}

void RunTimer::split() {
    // A pipe's build ends the level inside a frame of play, which counts.
    uint64_t frames = levelFrames_ + (builtNow_ && playing_ ? 1 : 0);
    bool endsGame = timingGame_ && isEndingId(level_ + 1);
    split_ = Split{level_, frames, endsGame, gameFrames_ + (builtNow_ && playing_ ? 1 : 0)};
    levelFrames_ = frames;
    timingLevel_ = false;
    if (endsGame) timingGame_ = false;
}

bool RunTimer::takeRunStart() {
    return std::exchange(runStarted_, false);
}

std::optional<RunTimer::Split> RunTimer::takeSplit() {
    return std::exchange(split_, std::nullopt);
}
