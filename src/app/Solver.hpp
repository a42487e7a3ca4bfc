#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Recording.hpp"

struct Services;
namespace solver {
struct Outcome;
}

// Finds input that takes the hero from a level's start to its end, with the headless game as
// the model of what every input does. The search is a beam over short held-key moves: each
// round every kept position is tried with every move, the positions that got furthest (spread
// over the level so that a way round, back or up is not lost) are kept, and the rest dropped.
// Positions are not copied: a forked process carries each one, so a move costs only its own
// frames. What every kept position shares is played for good in this process.

// A key held for a number of frames: bits of the moves tried.
struct HeldKeys {
    enum : uint8_t { Right = 1, Left = 2, Up = 4, Down = 8, Fire = 16 };
    uint8_t keys = 0;
    uint16_t frames = 0;
};

struct SolverSettings {
    StartPoint start;
    // Input played from the start before the search begins (a game already under way): the
    // search starts at the next level's play.
    std::vector<HeldKeys> prefix;
    // Built again as after a death past the level's checkpoint, before the prefix is played.
    bool fromCheckpoint = false;
    // Reaching a boss's arena (its lock) counts as the end: the routes there are what is judged.
    bool arenaEnds = false;
    uint64_t seed = 1;
    double budgetSeconds = 600; // for the whole search, every attempt together
    int beam = 24;              // positions kept per round in the first attempt
    int attempts = 0;           // attempts at most, each with a wider beam; 0: until time is up
    int jobs = 0;               // processes running at once; 0: one per core
    bool verbose = false;       // a progress line now and then, on stderr
    // Where else the search may end: a position for which this says yes counts as done.
    std::function<bool(const solver::Outcome&)> endsHere;
};

struct SolverResult {
    bool solved = false;
    std::vector<HeldKeys> plan; // the completing input, or the one that got furthest
    uint64_t frames = 0;        // frames the plan runs
    int32_t furthestX = 0;      // the hero's furthest x seen in the search
    double seconds = 0;
    int attempts = 0;
    uint64_t deaths = 0; // moves the search tried that lost the hero: how often a hero dies
};

// How many frames `plan` runs.
uint64_t framesOf(const std::vector<HeldKeys>& plan);

// Adds to `plan` the steps that hold `keys` for `frames` frames (a step holds at most 65535).
void holdFor(std::vector<HeldKeys>& plan, uint8_t keys, uint64_t frames);

// The keys a recording holds, frame by frame, as steps played from its start up to its end;
// throws RecordingError (naming `name`) for what the solver cannot play: a key it does not hold,
// a lost focus, a run carried in from inside a game.
std::vector<HeldKeys> heldKeysOf(const Recording& recording, const std::string& name);

SolverResult solveLevel(const Services& services, const SolverSettings& settings);

// From the title screen through a new game to the title screen again: chooses New game, then
// solves each level in turn from where the one before left the hero (his size, score, lives).
// `settings.start` is ignored. The plan is the whole game's input; `solved` when the title
// came back.
SolverResult solveGame(const Services& services, const SolverSettings& settings);

// Plays `plan` from the start and writes it as a recording, state digests and end status
// included. Returns the status line the run ended on.
std::string writeSolution(const Services& services, const SolverSettings& settings,
                          const std::vector<HeldKeys>& plan, const std::filesystem::path& file);
