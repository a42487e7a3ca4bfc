#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Bests.hpp"
#include "app/CarriedState.hpp"
#include "app/GhostRun.hpp"
#include "app/Recording.hpp"
#include "app/RunTimer.hpp"
#include "objects/player/GhostPelko.hpp"
#include "objects/screens/RunClock.hpp"

class PlayerFiles;

// What the run timer's figures are for: the clock on screen, the personal bests with the
// recordings of the best runs, and the ghost of a run to race.
class TimeTrial {
  public:
    struct Settings {
        // Shown or raced whatever the player's settings say:
        bool showTimer = false;           // the clock (--timer)
        bool ghost = false;               // each level's best run
        std::string ghostFile;            // or this recording, in every level it plays
        std::filesystem::path bestsDir;   // empty: no bests are kept
        bool keepBests = true;            // false (practice): shown and raced, never changed
        std::string program;              // the game's executable, which replays the ghosts
        bool lockStep = false;            // wait for the ghost (runs not shown in real time)
        std::ostream* warnings = nullptr; // std::cerr when null
        bool any() const { return showTimer || ghost || !ghostFile.empty() || !bestsDir.empty(); }
    };

    TimeTrial(const Settings& settings, RunTimer& timer, PlayerFiles& files);
    ~TimeTrial();

    // As a level build begins (before the old level is dropped).
    void levelBuilt();
    void event(uint64_t frames, const InputEvent& e);
    // Once a frame has run (and once after the session's start, with 0).
    void afterFrame(uint64_t frames, const std::optional<RunTimer::Split>& split);

    // The player's settings: the clock shown, each level's best raced.
    void follow(bool showTimer, bool ghost);
    bool clockShown() const { return clock_->group()->visible; }

  private:
    // The input of a run under way, from the build it started at.
    struct Log {
        uint32_t level = 0;
        uint64_t from = 0; // frames run when its build's frame had run
        CarriedState carry;
        std::vector<Recording::Event> events;
        std::vector<Recording::Check> checks;
        Recording recording(uint64_t frames) const;
    };
    // A best being replayed to see that it still takes its time.
    struct Check {
        std::string key;
        std::unique_ptr<GhostRun> run;
        bool verified = false;
    };

    void startRun(uint64_t frames);
    void noteChecks(uint64_t frames);
    void offerSplit(const RunTimer::Split& split, uint64_t frames);
    void offer(const std::string& key, uint64_t time, const Log& log, uint64_t frames);
    void startCheck(std::optional<Check>& check, const std::string& key);
    void followCheck(std::optional<Check>& check, bool game);
    void warn(const std::string& message) const;
    void showGhost();

    Settings settings_;
    RunTimer& timer_;
    std::optional<Bests> bests_;
    std::unique_ptr<RunClock> clock_;
    std::unique_ptr<GhostPelko> figure_;
    std::unique_ptr<GhostRun> fileGhost_;
    std::optional<Check> levelCheck_, gameCheck_;
    bool ghost_ = false;                   // race each level's best
    std::optional<CarriedState> building_; // a run's build began in this frame
    std::optional<Log> levelLog_, gameLog_;
};
