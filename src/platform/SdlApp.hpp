#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/AppTypes.hpp"
#include "platform/Audio.hpp"
#include "platform/Browser.hpp"
#include "platform/scene/Node.hpp"

// The window, its event pump and the fixed 60 fps frame tick; or, headless, just the tick.
class SdlApp : public WindowControl {
  public:
    explicit SdlApp(const AppOptions& options); // throws std::runtime_error if SDL cannot start
    ~SdlApp() override;
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    int scale() const { return scale_; } // raster scale for the art at the start
    // Asked for the art at a finer or coarser scale when the window's size calls for one;
    // it must outlive the runs. Headless runs keep their scale.
    void setRescaler(Rescaler* rescaler);
    AudioOut& audio() { return *audio_; }
    NullAudio* nullAudio() { return nullAudio_; } // the silent stand-in when in use
    Browser& browser() { return *browser_; }
    const scene::NodePtr& root() const { return root_; } // the game adds its layers here
    void setFullscreen(bool on) override;
    bool fullscreen() const override;
    void setFitScale(bool fit) override;

    // Runs until the window closes or handler.finished(). Headless: runs exactly `frames`
    // frames (0 = until finished) as fast as possible with no window; with a window, a
    // non-zero `frames` also ends the run after that many frames.
    void run(FrameHandler& handler, uint64_t frames);
    // Draws the root with the software renderer at the art's present scale and writes it as
    // a PNG.
    bool screenshot(const std::filesystem::path& png) const;

  private:
    struct Window;

    void chooseAudio(const AppOptions& options);

    int scale_ = 1;
    scene::NodePtr root_;
    std::unique_ptr<Window> window_; // absent when headless
    std::unique_ptr<AudioOut> audio_;
    NullAudio* nullAudio_ = nullptr;
    std::unique_ptr<Browser> browser_;
};
