/*
 * Turns the browser's keyboard, mouse, focus and gamepad state into InputEvents for one callback.
 * Keyboard and mouse events arrive through handlers that carry the WebInput as user data and are
 * passed on at once. Gamepads have to be polled: setPad compares each control with its last known
 * state and sends events only for changes. Holds are counted across pads and controls, but the
 * keyboard is not part of that count.
 */
#include "web/WebInput.hpp"

#include <emscripten/html5.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Keys.hpp"
#include "web/WebView.hpp"

namespace {

// Stick axes run from -1 to 1, so a stick must pass half way to count as pressed.
constexpr double kStickDeadZone = 0.5;

// Codes name a key's place on the keyboard, not the letter it types, so the layout in use makes no
// difference.
const std::map<std::string, int> kKeyCodes = {{"ArrowLeft", keys::Left},
                                              {"ArrowRight", keys::Right},
                                              {"ArrowUp", keys::Up},
                                              {"ArrowDown", keys::Down},
                                              {"Space", keys::Space},
                                              {"Enter", keys::Enter},
                                              {"NumpadEnter", keys::Enter},
                                              {"Escape", keys::Escape},
                                              {"KeyS", keys::S},
                                              {"KeyM", keys::M},
                                              {"KeyZ", keys::Z}};

// Pad controls: the standard layout's button numbers, then the left stick's four directions.
enum StickDirection { StickUp = 17, StickDown, StickLeft, StickRight };

// Stick directions are numbered from 17, just after buttons 0 to 16, so both share one map and one
// 32-bit mask. Several controls may give the same key, and one control may give two.
const std::map<int, std::vector<int>> kPadKeys = {
    {12, {keys::Up}},
    {13, {keys::Down}},
    {14, {keys::Left}},
    {15, {keys::Right}},
    {StickUp, {keys::Up}},
    {StickDown, {keys::Down}},
    {StickLeft, {keys::Left}},
    {StickRight, {keys::Right}},
    {0, {keys::Up}},                  // south
    {2, {keys::Space}},               // west
    {1, {keys::Space}},               // east
    {9, {keys::Escape, keys::Enter}}, // start
    {8, {keys::M}},                   // back
};

InputEvent keyEvent(InputEvent::Kind kind, int key, bool repeat = false) {
    InputEvent e;
    e.kind = kind, e.key = key, e.repeat = repeat;
    return e;
}

bool isFullscreenToggle(const EmscriptenKeyboardEvent& e) {
    return std::strcmp(e.code, "F11") == 0 || (std::strcmp(e.code, "Enter") == 0 && e.altKey);
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    // Tested before the key table, or Alt+Enter would also reach the game as Enter.
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && isFullscreenToggle(*e)) {
        // Repeats are swallowed without toggling, so holding the key switches once. Returning true
        // keeps the browser from acting on F11 itself.
        if (!e->repeat) WebView::toggleFullscreen();
        return EM_TRUE;
    }
    return static_cast<WebInput*>(self)->key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat);
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    // Only the main button presses; moves pass whatever the button field says.
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button != 0) return EM_FALSE;
    auto kind =
        type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputEvent::PointerDown : InputEvent::PointerMove;
    static_cast<WebInput*>(self)->pointer(kind, e->targetX, e->targetY);
    return EM_FALSE;
}

EM_BOOL onMouseLeave(int, const EmscriptenMouseEvent*, void* self) {
    // Delivered directly, not through pointer: -1, -1 is already meant in view pixels and lies
    // outside the view.
    InputEvent outside; // nothing stays hovered
    outside.kind = InputEvent::PointerMove, outside.x = -1, outside.y = -1;
    static_cast<WebInput*>(self)->deliver(outside);
    return EM_FALSE;
}

} // namespace

// The handlers keep `this`, so the object must stay at its address while they are registered. Keys
// are heard on the window, so the canvas needs no focus; the mouse is heard on the canvas, so its
// coordinates count from there.
WebInput::WebInput(Deliver deliver) : deliver_(std::move(deliver)) {
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(window, this, EM_TRUE, onKey);
    emscripten_set_mousedown_callback(WebView::kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(WebView::kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseleave_callback(WebView::kCanvas, this, EM_TRUE, onMouseLeave);
    // Keys released while the page lacks focus send it no key-up, so the game is told of the loss
    // itself. The event concerns no single key, hence 0.
    emscripten_set_blur_callback(
        window, this, EM_TRUE, [](int, const EmscriptenFocusEvent*, void* self) {
            static_cast<WebInput*>(self)->deliver(keyEvent(InputEvent::FocusLost, 0));
            return EM_FALSE;
        });
}

bool WebInput::key(const char* code, bool down, bool repeat) {
    auto it = kKeyCodes.find(code);
    if (it == kKeyCodes.end()) return false; // the browser keeps the rest
    deliver_(keyEvent(down ? InputEvent::KeyDown : InputEvent::KeyUp, it->second, repeat));
    return true; // no scrolling the page with the arrows and space
}

void WebInput::pointer(InputEvent::Kind kind, double canvasX, double canvasY) {
    InputEvent e;
    e.kind = kind;
    // At 2 CSS pixels to a view pixel, a click at 300, 100 becomes 150, 50.
    const double perView = WebView::cssPixelsPerViewPixel();
    e.x = canvasX / perView, e.y = canvasY / perView;
    deliver_(e);
}

// Called every frame with a control's present state, and turns changes into key events.
void WebInput::setPad(int pad, int control, bool on) {
    auto mapped = kPadKeys.find(control);
    if (mapped == kPadKeys.end()) return;
    uint32_t bit = 1u << control;
    uint32_t& held = padHeld_[pad];
    // No change, no event: a held button sends one KeyDown and no repeats.
    if (bool(held & bit) == on) return;
    held ^= bit;
    for (int key : mapped->second) {
        // Counts the controls holding this key. With d-pad up and then stick up, only the first
        // sends KeyDown; letting one go leaves the count at 1, and KeyUp waits for the other.
        int& count = keyHolds_[key];
        if (on && count++ == 0) deliver_(keyEvent(InputEvent::KeyDown, key));
        if (!on && --count == 0) deliver_(keyEvent(InputEvent::KeyUp, key));
    }
}

void WebInput::pollGamepads() {
    // Takes the snapshot that the calls below read, so it must come first in each poll.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    for (int pad = 0; pad < count && pad < 8; ++pad) {
        EmscriptenGamepadEvent state;
        // A pad that is unplugged or not in the standard layout still goes through the calls below
        // with everything off, which releases any keys it was holding. Its state is read only when
        // `present` is true.
        bool present = emscripten_get_gamepad_status(pad, &state) == EMSCRIPTEN_RESULT_SUCCESS &&
                       state.connected && std::strcmp(state.mapping, "standard") == 0;
        for (int b = 0; b < 17; ++b)
            setPad(pad, b, present && b < state.numButtons && state.digitalButton[b]);
        // A pad with fewer than two axes counts as a centred stick.
        double x = present && state.numAxes > 1 ? state.axis[0] : 0;
        double y = present && state.numAxes > 1 ? state.axis[1] : 0;
        // Opposite directions cannot both be on, and exactly 0.5 is still centred. The y axis
        // grows downwards, so up is the negative side.
        setPad(pad, StickLeft, x < -kStickDeadZone);
        setPad(pad, StickRight, x > kStickDeadZone);
        setPad(pad, StickUp, y < -kStickDeadZone);
        setPad(pad, StickDown, y > kStickDeadZone);
    }
}
