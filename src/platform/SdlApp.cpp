#include "platform/SdlApp.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Keys.hpp"
#include "platform/Milestones.hpp"
#include "platform/Png.hpp"
#include "platform/SdlAudio.hpp"
#include "platform/SdlBrowser.hpp"
#include "platform/SdlRenderer.hpp"
#include "platform/SdlWindowManager.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr Clock::duration kStep = std::chrono::nanoseconds(1'000'000'000 / 60);
constexpr int kMaxCatchUp = 5; // frames run at once after a stall; the rest are dropped
constexpr int kMaxAutoScale = 3;
constexpr int kMaxRasterScale = 8; // art drawn finer than this would cost more than it shows
constexpr int kViewW = SdlRenderer::kViewWidth, kViewH = SdlRenderer::kViewHeight;
constexpr double kStickDeadZone = 0.35;

// Keys get the codes of keys:: (Keys.hpp); keys without one are not passed on.
std::optional<int> physicalKey(SDL_Keycode sym) {
    static const std::map<SDL_Keycode, int> codes = [] {
        std::map<SDL_Keycode, int> c = {{SDLK_BACKSPACE, keys::Backspace},
                                        {SDLK_TAB, keys::Tab},
                                        {SDLK_RETURN, keys::Enter},
                                        {SDLK_KP_ENTER, keys::Enter},
                                        {SDLK_LSHIFT, keys::Shift},
                                        {SDLK_RSHIFT, keys::Shift},
                                        {SDLK_LCTRL, keys::Ctrl},
                                        {SDLK_RCTRL, keys::Ctrl},
                                        {SDLK_LALT, keys::Alt},
                                        {SDLK_ESCAPE, keys::Escape},
                                        {SDLK_SPACE, keys::Space},
                                        {SDLK_LEFT, keys::Left},
                                        {SDLK_UP, keys::Up},
                                        {SDLK_RIGHT, keys::Right},
                                        {SDLK_DOWN, keys::Down},
                                        {SDLK_SEMICOLON, keys::Semicolon},
                                        {SDLK_COMMA, keys::Comma},
                                        {SDLK_MINUS, keys::Minus},
                                        {SDLK_PERIOD, keys::Period},
                                        {SDLK_SLASH, keys::Slash},
                                        {SDLK_KP_0, keys::Keypad0}};
        for (int i = 0; i < 26; ++i) c[SDLK_a + i] = keys::A + i;
        for (int i = 0; i < 10; ++i) c[SDLK_0 + i] = keys::Digit0 + i;
        for (int i = 0; i < 9; ++i) c[SDLK_KP_1 + i] = keys::Keypad0 + 1 + i;
        for (int i = 0; i < 12; ++i) c[SDLK_F1 + i] = keys::F1 + i;
        return c;
    }();
    auto it = codes.find(sym);
    if (it == codes.end()) return std::nullopt;
    return it->second;
}

bool isFullscreenToggle(const SDL_KeyboardEvent& k) {
    bool enter = k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER;
    return k.keysym.sym == SDLK_F11 || (enter && (k.keysym.mod & KMOD_ALT));
}

InputEvent keyEvent(InputEvent::Kind kind, int key, bool repeat = false) {
    InputEvent e;
    e.kind = kind, e.key = key, e.repeat = repeat;
    return e;
}

// Gamepad controls: buttons by their SDL number, then the stick's four directions, which stand
// for the pad's arrows.
enum StickDirection { StickUp = SDL_CONTROLLER_BUTTON_MAX, StickDown, StickLeft, StickRight };
static_assert(StickRight < 32, "held controls are kept as bits");
static_assert(keys::PadRight - keys::PadA == SDL_CONTROLLER_BUTTON_DPAD_RIGHT &&
                  keys::PadStart - keys::PadA == SDL_CONTROLLER_BUTTON_START,
              "pad codes follow SDL's button order");

std::optional<int> padKey(int control) {
    if (control >= StickUp) return keys::PadUp + (control - StickUp);
    if (control > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return std::nullopt;
    return keys::PadA + control;
}

// Several controls (and several pads) can hold the same key: the key goes down when the first
// of them is pressed and up when the last is let go, so the game sees one press.
class PadKeys {
  public:
    using Deliver = std::function<void(int key, bool down)>;

    void set(SDL_JoystickID pad, int control, bool on, const Deliver& deliver) {
        std::optional<int> key = padKey(control);
        if (!key) return;
        uint32_t bit = 1u << control;
        uint32_t& held = held_[pad];
        if (bool(held & bit) == on) return;
        held ^= bit;
        int& count = count_[*key];
        if (on && count++ == 0) deliver(*key, true);
        if (!on && --count == 0) deliver(*key, false);
    }

    void axis(SDL_JoystickID pad, Uint8 axis, Sint16 value, const Deliver& deliver) {
        double v = value / 32767.0;
        if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
            set(pad, StickLeft, v < -kStickDeadZone, deliver);
            set(pad, StickRight, v > kStickDeadZone, deliver);
        } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
            set(pad, StickUp, v < -kStickDeadZone, deliver);
            set(pad, StickDown, v > kStickDeadZone, deliver);
        }
    }

    void release(SDL_JoystickID pad, const Deliver& deliver) {
        for (int control = 0; control <= StickRight; ++control) set(pad, control, false, deliver);
        held_.erase(pad);
    }

  private:
    std::map<SDL_JoystickID, uint32_t> held_;
    std::map<int, int> count_;
};

int autoScale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::clamp(std::min(usable.w / kViewW, usable.h / kViewH), 1, kMaxAutoScale);
}

// The sound libraries print their own complaints to stderr while they hunt for a device;
// while one is opened those go nowhere, and a failure is told once in our words instead.
class QuietStderr {
  public:
    QuietStderr() : saved_(dup(STDERR_FILENO)) {
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0) return;
        dup2(null, STDERR_FILENO);
        close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_;
};

std::unique_ptr<AudioOut> openSoundDevice() {
    QuietStderr quiet;
    return std::make_unique<SdlAudio>();
}

} // namespace

// Everything that exists only with a window.
struct SdlApp::Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* target = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    bool vsync = false;
    bool software = false; // SDL's own renderer, drawing into the window's surface
    bool fullscreen = false;
    bool byHand = false; // fullscreen made by moving and sizing the window ourselves
    SDL_Rect windowed{}; // where the window was before fullscreen by hand
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    bool handShown = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    PadKeys padKeys;
    std::set<SDL_Keycode> swallowed; // keys whose release belongs to a window shortcut
    SDL_Rect viewport{0, 0, kViewW, kViewH};
    double drawScale = 1;
    bool fitScale = false;
    Rescaler* rescaler = nullptr;

    Window(int scale, bool startFullscreen, bool fit) : fitScale(fit) {
        preferSoftwareDrawing();
        window = SDL_CreateWindow("Pelko Quest", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  kViewW * scale, kViewH * scale, SDL_WINDOW_RESIZABLE);
        if (!window) fail("cannot open a window");
        SDL_SetWindowMinimumSize(window, kViewW, kViewH); // smaller would cut the view
        milestones::reach("window-mapped");
        target =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!target) target = SDL_CreateRenderer(window, -1, 0);
        if (!target) fail("cannot draw into the window");
        SDL_RendererInfo info;
        // SDL's software renderer says it waits for the display but does not.
        const Uint32 waits = SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_ACCELERATED;
        vsync = SDL_GetRendererInfo(target, &info) == 0 && (info.flags & waits) == waits;
        software = info.name && std::string_view(info.name) == "software";
        blank(); // on screen at once, whatever comes next
        try {
            renderer = std::make_unique<SdlRenderer>(target);
        } catch (...) {
            destroy();
            throw;
        }
        arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
        SDL_StopTextInput();
        if (startFullscreen) toggleFullscreen();
        layout(); // pointer events may come before the first frame is drawn
    }

    ~Window() { destroy(); }

    // SDL's own software renderer: no GL driver to load, which costs about 100 ms and tens of
    // MB before the first picture, and a frame of a few layers at a whole scale takes well
    // under a millisecond. SDL_RENDER_DRIVER still chooses another.
    static void preferSoftwareDrawing() {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }

    void blank() {
        SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
        SDL_RenderClear(target);
        SDL_RenderPresent(target);
    }

    void destroy() {
        for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
        pads.clear();
        renderer.reset();
        if (hand) SDL_FreeCursor(hand);
        if (arrow) SDL_FreeCursor(arrow);
        if (target) SDL_DestroyRenderer(target);
        if (window) SDL_DestroyWindow(window);
        hand = arrow = nullptr, target = nullptr, window = nullptr;
    }

    [[noreturn]] void fail(const std::string& what) {
        std::string why = SDL_GetError();
        destroy();
        throw std::runtime_error(what + ": " + why);
    }

    void toggleFullscreen() {
        fullscreen = !fullscreen;
        if (fullscreen) byHand = !windowManagerDoesFullscreen(window);
        if (byHand)
            fullscreenByHand();
        else
            SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }

    // With nobody to ask, the window itself covers its display without a frame, and goes back
    // to where and how big it was.
    void fullscreenByHand() {
        if (fullscreen) {
            SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
            SDL_GetWindowSize(window, &windowed.w, &windowed.h);
            SDL_Rect display{0, 0, windowed.w, windowed.h};
            SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display);
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, display.x, display.y);
            SDL_SetWindowSize(window, display.w, display.h);
            SDL_RaiseWindow(window);
        } else {
            SDL_SetWindowBordered(window, SDL_TRUE);
            SDL_SetWindowSize(window, windowed.w, windowed.h);
            SDL_SetWindowPosition(window, windowed.x, windowed.y);
        }
    }

    bool minimised() const { return SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED; }

    // Mouse positions come in window coordinates; the view sits letterboxed in the output.
    InputEvent pointer(InputEvent::Kind kind, int wx, int wy) const {
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(target, &ow, &oh);
        InputEvent e;
        e.kind = kind;
        e.x = (double(wx) * ow / std::max(ww, 1) - viewport.x) / drawScale;
        e.y = (double(wy) * oh / std::max(wh, 1) - viewport.y) / drawScale;
        return e;
    }

    void key(const SDL_KeyboardEvent& k, FrameHandler& handler) {
        SDL_Keycode sym = k.keysym.sym;
        if (k.type == SDL_KEYDOWN && isFullscreenToggle(k)) {
            if (!k.repeat) toggleFullscreen();
            swallowed.insert(sym);
            return;
        }
        if (k.type == SDL_KEYUP && swallowed.erase(sym)) return;
        auto code = physicalKey(sym);
        if (!code) return;
        if (k.type == SDL_KEYDOWN)
            handler.event(keyEvent(InputEvent::KeyDown, *code, k.repeat != 0));
        else
            handler.event(keyEvent(InputEvent::KeyUp, *code));
    }

    void padAdded(int deviceIndex) {
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (!pad) return;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (!pads.emplace(id, pad).second) SDL_GameControllerClose(pad); // already open
    }

    void padRemoved(SDL_JoystickID id, const PadKeys::Deliver& deliver) {
        padKeys.release(id, deliver);
        auto it = pads.find(id);
        if (it == pads.end()) return;
        SDL_GameControllerClose(it->second);
        pads.erase(it);
    }

    // Hands every waiting event to the game; false once the window is closed.
    bool pump(FrameHandler& handler) {
        auto deliver = [&handler](int key, bool down) {
            handler.event(keyEvent(down ? InputEvent::KeyDown : InputEvent::KeyUp, key));
        };
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    open = false;
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    handler.event(keyEvent(InputEvent::FocusLost, 0));
                else if (e.window.event == SDL_WINDOWEVENT_LEAVE)
                    handler.event(outside()); // nothing stays hovered
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                key(e.key, handler);
                break;
            case SDL_MOUSEMOTION:
                handler.event(pointer(InputEvent::PointerMove, e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    handler.event(pointer(InputEvent::PointerDown, e.button.x, e.button.y));
                break;
            case SDL_CONTROLLERDEVICEADDED:
                padAdded(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                padRemoved(e.cdevice.which, deliver);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                padKeys.set(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN,
                            deliver);
                break;
            case SDL_CONTROLLERAXISMOTION:
                padKeys.axis(e.caxis.which, e.caxis.axis, e.caxis.value, deliver);
                break;
            default:
                break;
            }
        }
        return open;
    }

    static InputEvent outside() {
        InputEvent e;
        e.kind = InputEvent::PointerMove, e.x = -1, e.y = -1;
        return e;
    }

    void showHand(bool want) {
        if (want == handShown) return;
        handShown = want;
        SDL_SetCursor(want ? hand : arrow);
    }

    // The largest scale that fits (a whole one unless fitting freely), centred, with black
    // around it. The output size is read every time: window managers change it when they like.
    void layout() {
        int ow = kViewW, oh = kViewH;
        SDL_GetRendererOutputSize(target, &ow, &oh);
        drawScale = std::min(double(ow) / kViewW, double(oh) / kViewH);
        if (!fitScale) drawScale = std::max(1.0, std::floor(drawScale));
        int w = int(std::lround(kViewW * drawScale)), h = int(std::lround(kViewH * drawScale));
        viewport = {(ow - w) / 2, (oh - h) / 2, w, h};
    }

    bool fillsOutput() const {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(target, &ow, &oh);
        return viewport.x == 0 && viewport.y == 0 && viewport.w == ow && viewport.h == oh;
    }

    // The art is drawn again to suit the new scale; until it is ready the old pictures are
    // stretched, and their textures go once the new ones are in.
    void rescale() {
        if (!rescaler) return;
        int wanted = std::clamp(int(std::ceil(drawScale - 1e-9)), 1, kMaxRasterScale);
        rescaler->want(wanted);
        if (rescaler->swap()) renderer->forgetPictures();
    }

    void present(const scene::Node& root) {
        layout();
        rescale();
        draw(root);
        // A picture whose pixels are still being made is waited for, never shown missing.
        if (renderer->metGaps() && rescaler && rescaler->finish()) {
            renderer->forgetPictures();
            draw(root);
        }
        SDL_RenderPresent(target);
        milestones::shown();
    }

    void draw(const scene::Node& root) {
        if (!fillsOutput()) { // black around the view; the renderer clears the view itself
            SDL_RenderSetViewport(target, nullptr);
            SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
            SDL_RenderClear(target);
        }
        SDL_RenderSetViewport(target, &viewport);
        // The surface is made anew when the window's size changes.
        if (software) renderer->drawsInto(SDL_GetWindowSurface(window));
        renderer->draw(root, drawScale, SdlRenderer::kViewWidth, SdlRenderer::kViewHeight, true);
    }

    void loop(FrameHandler& handler, uint64_t frames, const scene::Node& root) {
        uint64_t done = 0;
        bool open = true;
        auto more = [&] { return open && !handler.finished() && (frames == 0 || done < frames); };
        Clock::time_point last = Clock::now();
        Clock::duration pending{0};
        while (more()) {
            open = pump(handler);
            if (!open) break;
            if (minimised()) { // no frames; time spent minimised is not made up afterwards
                SDL_WaitEventTimeout(nullptr, 100);
                last = Clock::now();
                pending = {};
                continue;
            }
            Clock::time_point now = Clock::now();
            pending += now - last;
            last = now;
            for (int n = 0; pending >= kStep && n < kMaxCatchUp && more(); ++n) {
                handler.frame();
                ++done;
                pending -= kStep;
            }
            if (pending >= kStep) pending %= kStep; // the backlog after a stall is dropped
            showHand(handler.wantsHandCursor());
            present(root);
            if (!vsync) std::this_thread::sleep_for(kStep - pending);
        }
    }
};

// With no display SDL falls back to drivers that show nothing, where a window would run unseen
// for ever; a driver the user chose by name (SDL_VIDEODRIVER) is taken as meant.
static bool drawsNowhere() {
    if (std::getenv("SDL_VIDEODRIVER")) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::string(driver) == "offscreen" || std::string(driver) == "dummy";
}

// Wayland needs the runtime folder, unless its socket is named by a full path; without them its
// library prints a line of its own before any message of ours. Such a system is asked only
// for the other drivers, in SDL's own order.
static void skipUnreachableWayland() {
    if (std::getenv("SDL_VIDEODRIVER")) return;
    const char* socket = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    if ((socket && *socket == '/') ||
        (runtime && *runtime == '/' && std::filesystem::is_directory(runtime, ec)))
        return;
    std::string others;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        std::string name = SDL_GetVideoDriver(i);
        if (name != "wayland") others += (others.empty() ? "" : ",") + name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}

SdlApp::SdlApp(const AppOptions& options) : root_(scene::make<scene::Node>()) {
    if (options.headless) {
        scale_ = std::max(options.scale, 1);
        browser_ = std::make_unique<FakeBrowser>();
        chooseAudio(options);
        return;
    }
    skipUnreachableWayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    if (drawsNowhere()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("no display to open a window on (for a run without one, use "
                                 "--headless --frames N)");
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::cerr << "pelko: warning: no gamepads: " << SDL_GetError() << "\n";
    scale_ = options.scale > 0 ? options.scale : autoScale();
    try {
        window_ = std::make_unique<Window>(scale_, options.fullscreen, options.fitScale);
    } catch (...) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        throw;
    }
    browser_ = std::make_unique<SdlBrowser>();
    chooseAudio(options);
}

SdlApp::~SdlApp() {
    audio_.reset();
    if (!window_) return;
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void SdlApp::chooseAudio(const AppOptions& options) {
    if (!options.headless && !options.mute) {
        try {
            audio_ = openSoundDevice();
            return;
        } catch (const std::runtime_error& e) {
            std::cerr << "pelko: playing without sound: " << e.what() << "\n";
        }
    }
    auto silent = std::make_unique<NullAudio>();
    nullAudio_ = silent.get();
    audio_ = std::move(silent);
}

void SdlApp::run(FrameHandler& handler, uint64_t frames) {
    if (window_) {
        window_->loop(handler, frames, *root_);
        return;
    }
    for (uint64_t done = 0; (frames == 0 || done < frames) && !handler.finished(); ++done)
        handler.frame();
}

void SdlApp::setFullscreen(bool on) {
    if (window_ && window_->fullscreen != on) window_->toggleFullscreen();
}

bool SdlApp::fullscreen() const {
    return window_ && window_->fullscreen;
}

void SdlApp::setFitScale(bool fit) {
    if (window_) window_->fitScale = fit;
}

void SdlApp::setRescaler(Rescaler* rescaler) {
    if (window_) window_->rescaler = rescaler;
}

bool SdlApp::screenshot(const std::filesystem::path& png) const {
    int scale = window_ && window_->rescaler ? window_->rescaler->scale() : scale_;
    try {
        auto rgba = SdlRenderer::renderToRgba(*root_, scale);
        return writePng(png, kViewW * scale, kViewH * scale, rgba);
    } catch (const std::runtime_error& e) {
        std::cerr << "pelko: " << e.what() << "\n";
        return false;
    }
}
