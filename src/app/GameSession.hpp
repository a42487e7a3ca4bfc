#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Pelko.hpp"
#include "app/Recording.hpp"
#include "app/Trace.hpp"
#include "platform/AppTypes.hpp"
#include "platform/ClickRegions.hpp"

// One run of the game: the main object, its start, and the input that drives it, live or
// from a recording.
class GameSession : public FrameHandler {
  public:
    struct Options {
        StartPoint start;
        bool focusPause = true;
        Recorder* recorder = nullptr;      // writes every input as it comes
        const Recording* replay = nullptr; // or: plays these inputs back
        Trace* trace = nullptr;            // a row for every frame run
        uint64_t frameLimit = 0;           // 0: none
    };

    GameSession(const Services& services, const Options& options);
    ~GameSession() override;

    void event(const InputEvent& e) override;
    void frame() override;
    bool finished() const override;
    bool wantsHandCursor() const override { return regions_.wantsHandCursor(); }

    uint64_t frames() const { return frames_; }
    // One line that tells scripts where a run ended.
    std::string statusLine() const;
    // A digest of the game state, equal for equal states; replays compare it frame by frame.
    static uint64_t checksum();

    // A replay compares the game with the recording's digests as it goes.
    struct Difference {
        uint64_t frame;
        uint32_t level;
    };
    const std::optional<Difference>& firstDifference() const { return difference_; }
    // What a finished replay disagrees with its recording on, one line each; empty when none.
    std::string replayReport(const std::string& recordingName) const;

  private:
    void deliver(const InputEvent& e);
    void enterStart();
    void updateRegions();
    void openPublisherSite() const;
    void noteChecks();

    Options options_;
    std::unique_ptr<Pelko> game_;
    uint64_t frames_ = 0;
    size_t nextReplayEvent_ = 0;
    size_t nextReplayCheck_ = 0;
    std::optional<Difference> difference_;
    Services services_;
    ClickRegions regions_;
    // The screen whose web-site region is up: 3 the logo, 4 the title, 0 none.
    uint32_t regionState_ = 0;
};
