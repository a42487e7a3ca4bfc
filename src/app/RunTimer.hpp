#pragma once
#include <cstdint>
#include <optional>

// The run timer: frames of play of the current level's run and of the whole game's.
//
// A frame counts when the game runs a play step in it: every frame in play (the death fall,
// the game-over screen and the finish walk included) and the lives screen's last frame, which
// ends in the first play step. Pauses, the lives screen, the logo, the title and the loading
// screen do not count.
//
// A level's run starts at the build of a level (not an ending scene) and ends at its split:
// the goal touched (the bar or beneath it), the boss's fall, or a pipe to the next level. A
// death keeps the run going: the level is built again and the lives screen in between does
// not count. A game-over Continue or a start from the title begins a new run.
//
// The game's run starts at a start from the title (or a session started in a level) and ends
// at the split of the level before an ending scene. Only a game from the first level (a New
// game, or a Continue with nothing saved) counts for a best.
class RunTimer {
  public:
    struct Split {
        uint32_t level;
        uint64_t frames;     // the level's time
        bool endsGame;       // the game's time is final too
        uint64_t gameFrames; // the game's time at the split
    };

    // Told as a level build begins (Pelko::onLevelBuild), before the old level is dropped.
    void levelBuilt();
    void beforeFrame();
    void afterFrame();

    uint64_t levelFrames() const { return levelFrames_; }
    uint64_t gameFrames() const { return gameFrames_; }
    uint32_t level() const { return level_; }
    bool timingLevel() const { return timingLevel_; }
    // The game's run began in the first level and is still on.
    bool timingNewGame() const { return timingGame_ && newGame_; }

    // A level's run began since the last call.
    bool takeRunStart();
    // The split of this frame, if any.
    std::optional<Split> takeSplit();

  private:
    void split();
    bool reachedGoal() const;

    uint64_t levelFrames_ = 0, gameFrames_ = 0;
    uint32_t level_ = 0;
    uint32_t finished_ = 0; // Pelko::levelsFinished as the run began
    bool timingLevel_ = false, timingGame_ = false, newGame_ = false;
    bool playing_ = false;    // this frame runs a play step
    bool builtNow_ = false;   // a level was built during this frame
    bool hasBoss_ = false;    // the level's run ends at the boss's fall
    bool runStarted_ = false; // not yet taken
    std::optional<Split> split_;
};
