#pragma once
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/GhostFeed.hpp"

// A recording replayed by a second process of the game (`program --ghost-feed FILE`), ahead of
// the live game and apart from it: that process has its own game state and its own random
// source, so the live game's draws are untouched. What it reports is read between frames,
// without waiting: the ghost hero's picture at each frame of each level's run, and the times
// of the splits, which tell whether the recording still replays as it was made.
class GhostRun {
  public:
    GhostRun(const std::string& program, const std::filesystem::path& recording);
    ~GhostRun(); // ends the process if it still runs
    GhostRun(const GhostRun&) = delete;
    GhostRun& operator=(const GhostRun&) = delete;

    // Takes in what has arrived; never waits.
    void poll();
    // The ghost at frame `frame` (from 1) of its first run of `level`, if it got that far.
    const GhostRecord* frameAt(uint32_t level, uint64_t frame) const;
    std::optional<uint64_t> splitOf(uint32_t level) const;
    std::optional<uint64_t> gameTime() const { return gameTime_; }
    // The process has said all it will.
    bool done() const { return fd_ < 0; }
    // Waits until it has (for tools and tests).
    void finish();
    // Waits until frame `frame` of `level` is known or cannot come: a run that is not shown
    // in real time (headless) races in lock-step.
    void waitFor(uint32_t level, uint64_t frame);

  private:
    void take(const GhostRecord& r);
    void waitForData();
    void close();

    pid_t pid_ = -1;
    int fd_ = -1;
    std::vector<char> pending_; // part of a record
    std::map<uint32_t, std::vector<GhostRecord>> frames_;
    std::map<uint32_t, uint64_t> splits_;
    std::optional<uint64_t> gameTime_;
};
