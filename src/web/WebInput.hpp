#pragma once
#include <array>
#include <functional>
#include <map>

#include "platform/AppTypes.hpp"

// The page's keyboard, pointer and gamepads as the game's input events: keys by their
// KeyboardEvent code, the pointer in view pixels, and gamepads with the standard layout read
// once a frame into the same key slots as the keyboard.
class WebInput {
  public:
    using Deliver = std::function<void(const InputEvent&)>;

    // Listens on the page from now on; events go to `deliver` as they come.
    explicit WebInput(Deliver deliver);
    // Reads the gamepads; called once before each frame runs.
    void pollGamepads();

    // For the page's handlers: a key by its code (true when the game takes it), the pointer
    // in CSS pixels from the canvas's corner.
    bool key(const char* code, bool down, bool repeat);
    void pointer(InputEvent::Kind kind, double canvasX, double canvasY);
    void deliver(const InputEvent& e) { deliver_(e); }

  private:
    void setPad(int pad, int control, bool on);

    Deliver deliver_;
    std::map<int, uint32_t> padHeld_; // per pad, a bit for each control
    std::map<int, int> keyHolds_;     // key code -> pad controls holding it
};
