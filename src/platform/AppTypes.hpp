#pragma once
#include <cstdint>

// What the window (or a headless run) tells the game between frames.
struct InputEvent {
    enum Kind { KeyDown, KeyUp, PointerMove, PointerDown, FocusLost };
    Kind kind = KeyDown;
    int key = 0;         // KeyDown/KeyUp: a code of keys:: (Keys.hpp)
    bool repeat = false; // KeyDown: delivered by the platform's key repeat
    double x = 0, y = 0; // Pointer events: view pixels
};

struct AppOptions {
    int scale = 0;         // window scale; 0 picks the largest that fits the display, at most 3
    bool fitScale = false; // draw the view at any scale that fits, not only whole ones
    bool fullscreen = false;
    bool headless = false; // no window and no audio device; frames run as fast as possible
    bool mute = false;     // no audio device
};

// What the game may change of its window as it runs; a run without a window ignores it.
class WindowControl {
  public:
    virtual ~WindowControl() = default;
    virtual void setFullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;    // F11 and Alt+Enter switch it too
    virtual void setFitScale(bool fit) = 0; // any scale that fits, or whole ones only
};

// The game side of the frame loop.
class FrameHandler {
  public:
    virtual ~FrameHandler() = default;
    virtual void event(const InputEvent& e) = 0;
    virtual void frame() = 0;          // one fixed 1/60 s step
    virtual bool finished() const = 0; // stop the loop (window closed by the game, replay ended)
    virtual bool wantsHandCursor() const { return false; }
};

// Draws the art again at another raster scale when the window wants one, away from the frame
// loop; the window asks and collects between frames and never waits for it.
class Rescaler {
  public:
    virtual ~Rescaler() = default;
    virtual void want(int scale) = 0;
    // Puts finished pictures in place; true when it did, so that old textures can go.
    virtual bool swap() = 0;
    // Waits for pictures still being made and puts them in place; true when it did.
    virtual bool finish() = 0;
    virtual int scale() const = 0; // the scale the art is at now
};
