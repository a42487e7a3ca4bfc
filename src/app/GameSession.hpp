#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Pelko.hpp"
#include "app/KeyRouter.hpp"
#include "app/OptionsScreen.hpp"
#include "app/Overlay.hpp"
#include "app/PlayerFiles.hpp"
#include "app/Recording.hpp"
#include "app/RunTimer.hpp"
#include "app/TimeTrial.hpp"
#include "app/Trace.hpp"
#include "platform/AppTypes.hpp"
#include "platform/ClickRegions.hpp"
#include "platform/Store.hpp"

// One run of the game: the main object, its start, and the input that drives it, live or
// from a recording. Physical keys become the game's keys by the player's bindings before
// anything is recorded; the options screen, the quit question and the notes over the game
// take their keys before that and are no part of the game or of a recording.
class GameSession : public FrameHandler, private OptionsHost {
  public:
    struct Options {
        StartPoint start;
        bool focusPause = true;
        Recorder* recorder = nullptr;      // writes every input as it comes
        const Recording* replay = nullptr; // or: plays these inputs back
        Trace* trace = nullptr;            // a row for every frame run
        uint64_t frameLimit = 0;           // 0: none
        TimeTrial::Settings race;          // the clock on screen, bests, the ghost
        PlayerFiles* files = nullptr;      // settings and progress; none: defaults, kept nowhere
        WindowControl* window = nullptr;   // what the window settings act on
    };

    GameSession(const Services& services, const Options& options);
    ~GameSession() override;

    void event(const InputEvent& e) override;
    void frame() override;
    bool finished() const override;
    bool wantsHandCursor() const override { return regions_.wantsHandCursor(); }

    uint64_t frames() const { return frames_; }
    const OptionsScreen& optionsScreen() const { return optionsScreen_; }
    const Overlay& overlay() const { return overlay_; }
    // One line that tells scripts where a run ended.
    std::string statusLine() const { return statusLineAt(frames_); }
    // The same as it reads after `frames` frames of a run.
    static std::string statusLineAt(uint64_t frames);
    const RunTimer& timer() const { return timer_; }
    // The split of the frame just run, if there was one.
    const std::optional<RunTimer::Split>& lastSplit() const { return lastSplit_; }
    const TimeTrial* trial() const { return trial_.get(); }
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
    void route(const InputEvent& e);
    void toGame(const InputEvent& e); // recorded, then heard by the game
    bool menus(const InputEvent& e);
    bool titleMenuShown() const;
    bool isPauseKey(int physical) const;
    void openOptions();
    void afterInput();
    std::string pauseHints() const;
    void noteSwitch(bool wasSounds, bool wasMusic);
    void applySettings();

    // OptionsHost
    void settingsChanged() override;
    void effectsVolumeChanged() override;
    std::string whyNoWorldStart() const override;
    void startWorld(int world) override;
    void quitGame() override;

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
    MemoryStore scratchConfig_, scratchData_; // the files of a session that has none given
    std::unique_ptr<PlayerFiles> ownFiles_;
    PlayerFiles& files_;
    KeyRouter router_;
    OptionsScreen optionsScreen_;
    Overlay overlay_;
    bool quit_ = false;
    struct {
        bool fullscreen;
        int scaleMode;
    } window_{}; // the window settings the window was last given
    ClickRegions regions_;
    // The screen whose web-site region is up: 3 the logo, 4 the title, 0 none.
    uint32_t regionState_ = 0;
    RunTimer timer_;
    std::optional<RunTimer::Split> lastSplit_;
    std::unique_ptr<TimeTrial> trial_; // with default settings: none
};
