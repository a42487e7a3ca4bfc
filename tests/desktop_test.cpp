// The game as a desktop user meets it: a real window on a private X server, fullscreen and
// back, a resized window, and an installed copy.
#include <gtest/gtest.h>

#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Png.hpp"
#include "support/TempDir.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kViewW = 400, kViewH = 375;

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((fs::path(dir) / name).c_str(), X_OK) == 0)
            return (fs::path(dir) / name).string();
    return "";
}

using Env = std::map<std::string, std::string>;

// This process's environment with `extra` laid over it.
std::vector<std::string> environmentWith(const Env& extra) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (!extra.count(entry.substr(0, entry.find('=')))) out.push_back(entry);
    }
    for (auto& [key, value] : extra) out.push_back(key + "=" + value);
    return out;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Starts argv (searched on PATH) with its output going to `output`.
pid_t spawn(std::vector<std::string> argv, const Env& env, const fs::path& output) {
    std::vector<std::string> envp = environmentWith(env);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    int failed = posix_spawnp(&pid, argv[0].c_str(), &files, nullptr, pointers(argv).data(),
                              pointers(envp).data());
    posix_spawn_file_actions_destroy(&files);
    if (failed) throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A program running in the background; stopped when the object goes.
class Child {
  public:
    Child(const std::vector<std::string>& argv, const Env& env, fs::path output = "/dev/null")
        : pid_(spawn(argv, env, output)) {}
    ~Child() {
        if (wait(0) != kRunning) return;
        kill(pid_, SIGTERM);
        if (wait(5) == kRunning) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    static constexpr int kRunning = -2;
    // Waits up to `seconds` for the exit; the exit status, -1 for a signal, or kRunning.
    int wait(double seconds) {
        auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (status_ == kRunning) {
            int raw = 0;
            if (waitpid(pid_, &raw, WNOHANG) == pid_)
                status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            else if (Clock::now() >= until)
                break;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return status_;
    }

  private:
    pid_t pid_;
    int status_ = kRunning;
};

struct Outcome {
    int status;
    std::string out; // standard output and error together
};

// The game keeps pictures under XDG_CACHE_HOME, settings and progress under XDG_CONFIG_HOME
// and XDG_DATA_HOME; a run gets the test's folders for them, not the user's, unless `env`
// names one.
Env withCache(Env env, const TempDir& dir) {
    env.emplace("XDG_CACHE_HOME", (dir / "cache").string());
    env.emplace("XDG_CONFIG_HOME", (dir / "config").string());
    env.emplace("XDG_DATA_HOME", (dir / "data").string());
    return env;
}

Outcome runProgram(const std::vector<std::string>& argv, const Env& env, const TempDir& dir,
                   double timeout = 120) {
    fs::path log = dir / "run.log";
    Child child(argv, withCache(env, dir), log);
    int status = child.wait(timeout);
    return {status, readFile(log)};
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }

    bool writePng(const fs::path& file) const {
        std::vector<uint8_t> rgba;
        for (const Rgb& p : pixels)
            rgba.insert(rgba.end(), {uint8_t(p.r), uint8_t(p.g), uint8_t(p.b), 255});
        return ::writePng(file, width, height, rgba);
    }
};

Picture readPng(const fs::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    Picture pic;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        pic.width = cairo_image_surface_get_width(surface);
        pic.height = cairo_image_surface_get_height(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x) {
                uint32_t p;
                std::memcpy(&p, data + y * stride + x * 4, 4);
                pic.pixels.push_back({int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)});
            }
    }
    cairo_surface_destroy(surface);
    return pic;
}

uint32_t bigEndian(const std::string& bytes, size_t field) {
    auto b = reinterpret_cast<const unsigned char*>(bytes.data() + field * 4);
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}

// Xvfb keeps its screen in a file in the X window dump format: a header of 32-bit fields,
// a colour map, then rows of 32-bit pixels.
Picture readScreenDump(const fs::path& file) {
    std::string dump = readFile(file);
    if (dump.size() < 100) throw std::runtime_error("no screen dump in " + file.string());
    enum {
        HeaderSize = 0,
        Width = 4,
        Height = 5,
        ByteOrder = 7,
        BitsPerPixel = 11,
        BytesPerLine = 12,
        RedMask = 14,
        Colours = 19
    };
    if (bigEndian(dump, BitsPerPixel) != 32 || bigEndian(dump, ByteOrder) != 0 ||
        bigEndian(dump, RedMask) != 0xFF0000)
        throw std::runtime_error("the screen dump is not 32-bit little-endian RGB");
    Picture pic;
    pic.width = int(bigEndian(dump, Width)), pic.height = int(bigEndian(dump, Height));
    size_t at = bigEndian(dump, HeaderSize) + size_t(bigEndian(dump, Colours)) * 12;
    size_t line = bigEndian(dump, BytesPerLine);
    if (dump.size() < at + line * size_t(pic.height)) throw std::runtime_error("short dump");
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            auto p = reinterpret_cast<const unsigned char*>(dump.data() + at + y * line + x * 4);
            pic.pixels.push_back({p[2], p[1], p[0]});
        }
    return pic;
}

// A private X server on a display it picks itself, its screen kept in a file we can read.
class VirtualScreen {
  public:
    VirtualScreen(const std::string& xvfb, int width, int height) : width_(width), height_(height) {
        int pipe[2];
        if (::pipe(pipe) != 0) throw std::runtime_error("pipe failed");
        std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
        server_ = std::make_unique<Child>(
            std::vector<std::string>{xvfb, "-displayfd", std::to_string(pipe[1]), "-screen", "0",
                                     size, "-fbdir", dir_.path.string(), "-nolisten", "tcp"},
            Env{}, dir_ / "xvfb.log");
        close(pipe[1]);
        std::string number;
        char c;
        while (read(pipe[0], &c, 1) == 1 && c != '\n') number += c;
        close(pipe[0]);
        if (number.empty())
            throw std::runtime_error("Xvfb did not start: " + readFile(dir_ / "xvfb.log"));
        display_ = ":" + number;
    }

    const std::string& display() const { return display_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Picture grab() const { return readScreenDump(dir_ / "Xvfb_screen0"); }

  private:
    TempDir dir_;
    int width_, height_;
    std::string display_;
    std::unique_ptr<Child> server_;
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << r.w << "x" << r.h << "+" << r.x << "+" << r.y;
}

// Where the view must sit in a window: the largest scale that fits (a whole one unless the
// game fits freely), centred.
struct View {
    Rect box;
    double scale = 1;
};

View viewIn(const Rect& window, bool fit = false) {
    double scale = std::min(double(window.w) / kViewW, double(window.h) / kViewH);
    if (!fit) scale = std::max(1.0, std::floor(scale));
    int w = int(std::lround(kViewW * scale)), h = int(std::lround(kViewH * scale));
    return {{window.x + (window.w - w) / 2, window.y + (window.h - h) / 2, w, h}, scale};
}

bool alikeColour(Rgb a, Rgb b, int tolerance = 48) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

bool white(Rgb p) {
    return p.r > 215 && p.g > 215 && p.b > 215;
}

bool black(Rgb p) {
    return p.r < 12 && p.g < 12 && p.b < 12;
}

// The time left changes as the game runs; the rest of the HUD stays.
bool steadyHud(int vx, int vy) {
    return vy < 50 && vx < 300;
}

// How the screen shows the expected picture (one view pixel each) in `view`.
struct Comparison {
    double alike = 0;   // share of view pixels like the expected ones
    double hudKept = 0; // share of the HUD's steady white lettering that is there
    bool framed = true; // the window's pixels just outside the view are black
};

Comparison compare(const Picture& screen, const Rect& window, const View& view,
                   const Picture& expected) {
    const Rect& box = view.box;
    if (box.x < 0 || box.y < 0 || box.x + box.w > screen.width || box.y + box.h > screen.height)
        return {0, 0, false};
    auto shown = [&](int vx, int vy) {
        return screen.at(box.x + int((vx + 0.5) * view.scale),
                         box.y + int((vy + 0.5) * view.scale));
    };
    int alike = 0, hudLetters = 0, hudKept = 0;
    for (int vy = 0; vy < kViewH; ++vy)
        for (int vx = 0; vx < kViewW; ++vx) {
            Rgb want = expected.at(vx, vy);
            alike += alikeColour(shown(vx, vy), want);
            if (steadyHud(vx, vy) && white(want)) ++hudLetters, hudKept += white(shown(vx, vy));
        }
    Comparison c;
    c.alike = double(alike) / (kViewW * kViewH);
    c.hudKept = hudLetters ? double(hudKept) / hudLetters : 0;
    // Beyond the window's edge lies the desktop or the window manager's frame.
    auto outsideBlack = [&](int x, int y) {
        return x < window.x || y < window.y || x >= window.x + window.w ||
               y >= window.y + window.h || black(screen.at(x, y));
    };
    for (int k = 0; k < 16; ++k) {
        int x = box.x + box.w * k / 16, y = box.y + box.h * k / 16;
        c.framed = c.framed && outsideBlack(x, box.y - 1) && outsideBlack(x, box.y + box.h) &&
                   outsideBlack(box.x - 1, y) && outsideBlack(box.x + box.w, y);
    }
    return c;
}

bool good(const Comparison& c) {
    return c.alike > 0.9 && c.hudKept > 0.6 && c.framed;
}

// Share of the steady HUD lettering's edges, at the screen's full resolution, that the screen
// shows as sharp as the picture drawn at that scale (`fine`): art stretched from another
// scale blurs or shifts them.
double sharpness(const Picture& screen, const View& view, const Picture& fine) {
    int scale = fine.width / kViewW, edges = 0, kept = 0;
    for (int y = 0; y < fine.height; ++y)
        for (int x = 1; x < fine.width; ++x) {
            Rgb p = fine.at(x, y), left = fine.at(x - 1, y);
            if (!steadyHud(x / scale, y / scale) || alikeColour(p, left, 80)) continue;
            ++edges;
            kept += alikeColour(screen.at(view.box.x + x, view.box.y + y), p, 24);
        }
    return edges ? double(kept) / edges : 0;
}

// What an X tool run on the screen prints, or "" when it failed.
std::string runOnScreen(const VirtualScreen& screen, const std::string& tool) {
    std::string command = "DISPLAY=" + screen.display() + " timeout 60 " + tool + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 256> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    return pclose(pipe) == 0 ? out : "";
}

std::string xdotool(const VirtualScreen& screen, const std::string& args) {
    return runOnScreen(screen, "xdotool " + args);
}

// Where the window's own drawing area is on the screen, inside any frame a window manager
// puts around it.
Rect geometry(const VirtualScreen& screen, const std::string& window) {
    std::istringstream lines(runOnScreen(screen, "xwininfo -id " + window));
    Rect r;
    const std::pair<const char*, int Rect::*> fields[] = {{"Absolute upper-left X:", &Rect::x},
                                                          {"Absolute upper-left Y:", &Rect::y},
                                                          {"Width:", &Rect::w},
                                                          {"Height:", &Rect::h}};
    for (std::string line; std::getline(lines, line);)
        for (auto& [label, field] : fields)
            if (auto at = line.find(label); at != std::string::npos)
                r.*field = std::atoi(line.c_str() + at + std::strlen(label));
    return r;
}

class DesktopTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "xwininfo"})
            if (findProgram(tool).empty())
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
        // Fullscreen on it is three times the view, the window below at most twice.
        screen = std::make_unique<VirtualScreen>(findProgram("Xvfb"), 1600, 1200);
    }

    // The desktop libraries a window brings in (the GL driver, the session bus) keep a few
    // blocks to the end that the leak checker of a sanitised build would report as ours.
    Env onScreen() const {
        return withCache({{"DISPLAY", screen->display()}, {"LSAN_OPTIONS", "detect_leaks=0"}}, dir);
    }

    // Level 1 in play, past its lives screen, as the headless game draws it: `scale` pixels
    // per view pixel.
    Picture expectedPlay(int scale = 1) {
        fs::path shot = dir / ("expected" + std::to_string(scale) + ".png");
        Outcome r = runProgram({PELKO_BINARY, "--headless", "--level", "0", "--frames", "200",
                                "--seed", "1", "--scale", std::to_string(scale), "--save-dir",
                                dir.path.string(), "--screenshot", shot.string()},
                               {}, dir);
        EXPECT_EQ(r.status, 0) << r.out;
        Picture pic = readPng(shot);
        EXPECT_EQ(pic.width, kViewW * scale);
        return pic;
    }

    // Waits for the view to show `expected` where it belongs in `window` and, with `fine`
    // (the view drawn at the scale it is shown at), as sharp as that; on failure the last
    // screen is kept in a folder of its own for a look.
    void expectView(const Rect& window, const Picture& expected, const std::string& what,
                    const Picture* fine = nullptr, bool fit = false) {
        View view = viewIn(window, fit);
        Comparison c;
        double sharp = 0;
        Picture last;
        for (auto until = Clock::now() + std::chrono::seconds(90); Clock::now() < until;) {
            last = screen->grab();
            c = compare(last, window, view, expected);
            sharp = fine ? sharpness(last, view, *fine) : 1;
            if (good(c) && sharp > kSharp) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        std::string folder = (fs::temp_directory_path() / "pelko-desktop-failed-XXXXXX").string();
        fs::path keep = mkdtemp(folder.data()) ? fs::path(folder) / (what + ".png") : "";
        if (!keep.empty()) last.writePng(keep);
        ADD_FAILURE() << what << ": the view " << view.box << " in window " << window << " shows "
                      << c.alike * 100 << "% alike, HUD " << c.hudKept * 100 << "%, framed "
                      << c.framed << ", edges " << sharp * 100 << "% sharp (screen kept in " << keep
                      << ")";
    }

    static constexpr double kSharp = 0.9;

    TempDir dir;
    std::unique_ptr<VirtualScreen> screen;
};

// The same with a window manager that does fullscreen itself, and with none, where the game
// covers the screen by hand.
class WindowManagers : public DesktopTest, public testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped() || std::string(GetParam()) == "none") return;
        for (const char* tool : {GetParam(), "xprop"})
            if (findProgram(tool).empty())
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
        const fs::path log = dir / "manager.log";
        auto start = [&] {
            manager =
                std::make_unique<Child>(std::vector<std::string>{GetParam()},
                                        withCache({{"DISPLAY", screen->display()}}, dir), log);
        };
        start();
        // It is ready once it has put up the window that says which manager runs. On a busy
        // machine one may give up at once; it is started again.
        for (auto until = Clock::now() + std::chrono::seconds(60); Clock::now() < until;) {
            std::string check = runOnScreen(*screen, "xprop -root _NET_SUPPORTING_WM_CHECK");
            if (check.find("window id") != std::string::npos) return;
            if (manager->wait(0) != Child::kRunning) start();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::ifstream said(log);
        FAIL() << GetParam() << " did not start: " << said.rdbuf();
    }

    std::unique_ptr<Child> manager;
};

INSTANTIATE_TEST_SUITE_P(Desktop, WindowManagers, testing::Values("none", "openbox"),
                         [](const testing::TestParamInfo<const char*>& p) { return p.param; });

// The art is drawn again for each new scale, so the view is as sharp as one drawn at that
// scale from the start.
TEST_P(WindowManagers, FullscreenAndResizingKeepTheViewCentredScaledWholeAndSharp) {
    Picture expected = expectedPlay();
    std::map<int, Picture> fine = {{1, expected}, {2, expectedPlay(2)}, {3, expectedPlay(3)}};
    Child game({PELKO_BINARY, "--level", "0", "--scale", "2", "--mute", "--no-focus-pause",
                "--seed", "1", "--save-dir", dir.path.string()},
               onScreen(), dir / "game.log");
    std::string window = xdotool(*screen, "search --sync --name '^Pelko Quest$'");
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty()) << readFile(dir / "game.log");
    Rect fullscreen{0, 0, screen->width(), screen->height()};

    Rect start = geometry(*screen, window);
    EXPECT_EQ(start.w, 800);
    expectView(start, expected, "window", &fine[2]);

    xdotool(*screen, "windowsize --sync " + window + " 1000 500");
    Rect resized = geometry(*screen, window);
    EXPECT_EQ(resized.h, 500);
    expectView(resized, expected, "resized", &fine[1]);

    struct Toggle {
        const char* keys;
        const char* name;
    };
    for (Toggle toggle : {Toggle{"F11", "F11"}, Toggle{"alt+Return", "Alt+Enter"}}) {
        SCOPED_TRACE(toggle.name);
        xdotool(*screen, "windowfocus --sync " + window + " key " + toggle.keys);
        expectView(fullscreen, expected, std::string("fullscreen-") + toggle.name, &fine[3]);
        xdotool(*screen, "windowfocus --sync " + window + " key " + toggle.keys);
        expectView(resized, expected, std::string("back-") + toggle.name, &fine[1]);
        EXPECT_EQ(geometry(*screen, window).w, resized.w);
    }
    EXPECT_EQ(game.wait(0), Child::kRunning) << readFile(dir / "game.log");
}

// A window manager keeps the window at least as big as the view at 1x (with none, nobody
// holds a window to its hints).
TEST_P(WindowManagers, TheWindowDoesNotShrinkBelowTheView) {
    if (std::string(GetParam()) == "none") GTEST_SKIP() << "no window manager to ask";
    Child game({PELKO_BINARY, "--level", "0", "--scale", "2", "--mute", "--no-focus-pause",
                "--save-dir", dir.path.string()},
               onScreen(), dir / "game.log");
    std::string window = xdotool(*screen, "search --sync --name '^Pelko Quest$'");
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty()) << readFile(dir / "game.log");
    xdotool(*screen, "windowsize --sync " + window + " 200 150");
    Rect small = geometry(*screen, window);
    EXPECT_GE(small.w, kViewW);
    EXPECT_GE(small.h, kViewH);
}

TEST_P(WindowManagers, StartsInFullscreenWhenAsked) {
    Picture expected = expectedPlay(), fine = expectedPlay(3);
    Child game({PELKO_BINARY, "--level", "0", "--fullscreen", "--mute", "--seed", "1", "--save-dir",
                dir.path.string()},
               onScreen(), dir / "game.log");
    expectView({0, 0, screen->width(), screen->height()}, expected, "started-fullscreen", &fine);
}

// Fitting freely, the view fills the window's height (or width) at any scale.
TEST_F(DesktopTest, FitsAnyScaleWhenAsked) {
    Picture expected = expectedPlay();
    Child game({PELKO_BINARY, "--level", "0", "--scale", "1", "--scale-mode", "fit", "--mute",
                "--no-focus-pause", "--seed", "1", "--save-dir", dir.path.string()},
               onScreen(), dir / "game.log");
    std::string window = xdotool(*screen, "search --sync --name '^Pelko Quest$'");
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty()) << readFile(dir / "game.log");
    xdotool(*screen, "windowsize --sync " + window + " 1000 700");
    Rect resized = geometry(*screen, window);
    ASSERT_EQ(resized.h, 700);
    EXPECT_EQ(viewIn(resized, true).box.h, 700);
    expectView(resized, expected, "fit", nullptr, true);
}

// The options screen under real key events: opened from the title's menu and from the
// pause, a key rebound and a volume changed (both in the settings file at once), and closed
// again. The screens are kept in the test's folder for a look when it fails.
class OptionsOnScreen : public DesktopTest {
  protected:
    void startGame(const std::vector<std::string>& extra) {
        std::vector<std::string> argv = {PELKO_BINARY,
                                         "--scale",
                                         "1",
                                         "--mute",
                                         "--no-focus-pause",
                                         "--seed",
                                         "1",
                                         "--save-dir",
                                         dir.path.string(),
                                         "--config",
                                         (dir / "player").string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        game = std::make_unique<Child>(argv, onScreen(), dir / "game.log");
        window = xdotool(*screen, "search --sync --name '^Pelko Quest$'");
        window = window.substr(0, window.find('\n'));
        ASSERT_FALSE(window.empty()) << readFile(dir / "game.log");
    }
    void keys(const std::string& names) {
        xdotool(*screen, "windowfocus --sync " + window + " key --delay 120 " + names);
    }
    // The colour at a view pixel, as the screen shows it now.
    Rgb at(int vx, int vy) const {
        Rect r = geometry(*screen, window);
        View v = viewIn(r);
        return screen->grab().at(v.box.x + vx, v.box.y + vy);
    }
    // Waits until `holds` is true of the view, for at most 30 s; when it never is, the screen
    // is kept in a folder of its own for a look.
    bool waitFor(const std::function<bool()>& holds) {
        for (auto until = Clock::now() + std::chrono::seconds(30); Clock::now() < until;) {
            if (holds()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::string folder = (fs::temp_directory_path() / "pelko-options-failed-XXXXXX").string();
        if (mkdtemp(folder.data())) screen->grab().writePng(fs::path(folder) / "screen.png");
        ADD_FAILURE() << "the screen is kept in " << folder;
        return false;
    }
    bool optionsShown() { return alikeColour(at(4, 300), {0x14, 0x1c, 0x3c}, 16); }
    // The light sky of the title and of the first level (the loading and logo screens are dark).
    Rgb sky() const { return at(4, 100); }
    static bool light(Rgb p) { return p.b > 150 && p.g > 100; }
    std::string settings() const { return readFile(dir / "player" / "settings.txt"); }

    std::unique_ptr<Child> game;
    std::string window;
};

TEST_F(OptionsOnScreen, OpenFromTheTitleRebindChangeAVolumeAndClose) {
    startGame({});
    auto click = [&] { // on the start band, until the loading is done and the logo is up
        xdotool(*screen, "mousemove --window " + window + " 200 272 click 1");
        return sky().b > 90;
    };
    ASSERT_TRUE(waitFor(click));
    ASSERT_TRUE(waitFor([&] { return light(sky()); })); // the title, after the logo screen
    keys("space o");
    ASSERT_TRUE(waitFor([&] { return optionsShown(); }));
    keys("Down Left Left"); // music volume 80 %
    ASSERT_TRUE(waitFor([&] { return settings().find("music_volume = 80") != std::string::npos; }))
        << settings();
    keys("Up Return Return a"); // Controls, Left: A
    ASSERT_TRUE(waitFor([&] { return settings().find("key.left = A") != std::string::npos; }))
        << settings();
    keys("Escape Escape");
    EXPECT_TRUE(waitFor([&] { return !optionsShown(); }));
    EXPECT_EQ(game->wait(0), Child::kRunning) << readFile(dir / "game.log");
    keys("Escape Return"); // the quit question, answered yes
    EXPECT_EQ(game->wait(20), 0) << readFile(dir / "game.log");
}

TEST_F(OptionsOnScreen, OpenFromThePauseAndBackToIt) {
    startGame({"--level", "0"});
    ASSERT_TRUE(waitFor([&] { return light(sky()); })); // in play, past the lives screen
    Rgb open = sky();
    auto shaded = [&] { return sky().b < open.b * 2 / 3; };
    keys("Escape");
    ASSERT_TRUE(waitFor(shaded));
    keys("o");
    ASSERT_TRUE(waitFor([&] { return optionsShown(); }));
    keys("Escape");
    ASSERT_TRUE(waitFor([&] { return !optionsShown() && shaded(); })); // still paused
    keys("Escape");
    EXPECT_TRUE(waitFor([&] { return alikeColour(sky(), open, 12); })); // playing again
}

// Without a sound device the player is told once, in the game's words; and --frames ends a
// windowed run on time even when it starts on the loading screen.
TEST_F(DesktopTest, AWindowedRunWithNoSoundDeviceSaysSoOnceAndStopsAfterItsFrames) {
    Env env = onScreen();
    env["SDL_AUDIODRIVER"] = "alsa";
    env["AUDIODEV"] = "pelko-no-such-device";
    Outcome r =
        runProgram({PELKO_BINARY, "--frames", "30", "--save-dir", dir.path.string()}, env, dir);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.rfind("pelko: playing without sound: ", 0), 0u) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

// A start on the loading screen draws only the first screens' pictures before the click, at the
// window's scale; a start straight into play draws them all.
TEST_F(DesktopTest, AStartOnTheLoadingScreenDrawsOnlyTheFirstScreensBeforeTheClick) {
    auto drawn = [&](int scale, const std::string& key) {
        return fs::exists(dir / "cache/pelko/art" / (std::to_string(scale) + "x") / key);
    };
    Env env = onScreen();
    Outcome loading = runProgram(
        {PELKO_BINARY, "--scale", "2", "--mute", "--frames", "30", "--save-dir", dir.path.string()},
        env, dir);
    EXPECT_EQ(loading.status, 0) << loading.out;
    EXPECT_TRUE(drawn(2, "screens/loading_logo"));
    EXPECT_TRUE(drawn(2, "screens/Logo")); // the title's
    EXPECT_FALSE(drawn(2, "enemy_mobbit"));
    EXPECT_FALSE(fs::exists(dir / "cache/pelko/art/1x"));
    Outcome play = runProgram({PELKO_BINARY, "--level", "0", "--scale", "2", "--mute", "--frames",
                               "5", "--save-dir", dir.path.string()},
                              env, dir);
    EXPECT_EQ(play.status, 0) << play.out;
    EXPECT_TRUE(drawn(2, "enemy_mobbit"));
}

} // namespace

// ------------------------------------------------------------------ installing

bool hasMagenta(const Picture& pic) {
    for (const Rgb& p : pic.pixels)
        if (p.r > 230 && p.g < 30 && p.b > 230) return true;
    return false;
}

// The launcher entry, icons and catalogue entry are installed under this name.
const char* const kAppId = "org.example.kettleowl.pelkoquest";

// What an installed tree under `usr` must hold for a desktop to offer the game.
void expectInstalledFiles(const fs::path& usr) {
    const std::string id = kAppId;
    for (const fs::path& file :
         {fs::path("games/pelko"), fs::path("share/pelko/art/font_pelko.svg"),
          fs::path("share/pelko/sound/music/1.mml"), fs::path("share/pelko/about.html"),
          fs::path("share/applications") / (id + ".desktop"),
          fs::path("share/metainfo") / (id + ".metainfo.xml"),
          fs::path("share/man/man6/pelko.6.gz"), fs::path("share/doc/pelko/copyright"),
          fs::path("share/icons/hicolor/scalable/apps") / (id + ".svg"),
          fs::path("share/icons/hicolor/48x48/apps") / (id + ".png"),
          fs::path("share/icons/hicolor/256x256/apps") / (id + ".png")})
        EXPECT_TRUE(fs::exists(usr / file)) << file;
}

// Plays the installed game under `usr` headless. A picture changed in the installed data
// shows in its screenshot, so the game read the installed data and not the source checkout.
void expectPlaysFromItsOwnData(const fs::path& usr, const TempDir& dir) {
    std::ofstream(usr / "share/pelko/art/font_pelko.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"44\" height=\"14\">"
           "<rect width=\"44\" height=\"14\" fill=\"#ff00ff\"/></svg>";
    fs::path shot = dir / "installed.png";
    Outcome run =
        runProgram({(usr / "games/pelko").string(), "--headless", "--level", "0", "--frames", "200",
                    "--save-dir", dir.path.string(), "--screenshot", shot.string()},
                   {}, dir);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("frame=200 level=0 state=1"), std::string::npos) << run.out;
    EXPECT_TRUE(hasMagenta(readPng(shot))) << "the HUD's name label did not come from " << usr;
}

// Installs the build into a fresh staging folder, moves the tree elsewhere as a package
// would, and plays the moved copy.
TEST(Install, TheInstalledGameFindsItsDataWhereverItIsPut) {
    TempDir dir;
    fs::path build = fs::path(PELKO_BINARY).parent_path();
    Outcome installed = runProgram({"cmake", "--install", build.string(), "--prefix", "/usr"},
                                   {{"DESTDIR", (dir / "stage").string()}}, dir);
    ASSERT_EQ(installed.status, 0) << installed.out;
    expectInstalledFiles(dir / "stage/usr");
    fs::path moved = dir / "elsewhere";
    fs::rename(dir / "stage/usr", moved);
    expectPlaysFromItsOwnData(moved, dir);
}

// The Debian package of this build, as `make deb` makes it (packed faster): a game's section,
// the libraries it needs, and a tree that plays when unpacked anywhere.
TEST(Install, TheDebianPackageHoldsTheGameAndPlaysUnpacked) {
    for (const char* tool : {"cpack", "dpkg-deb", "dpkg-shlibdeps"})
        if (findProgram(tool).empty())
            GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
    TempDir dir;
    fs::path build = fs::path(PELKO_BINARY).parent_path();
    Outcome packed =
        runProgram({"cpack", "-G", "DEB", "--config", (build / "CPackConfig.cmake").string(), "-B",
                    (dir / "out").string(), "-D", "CPACK_DEBIAN_COMPRESSION_TYPE=none"},
                   {}, dir);
    ASSERT_EQ(packed.status, 0) << packed.out;
    fs::path deb;
    for (auto& entry : fs::directory_iterator(dir / "out"))
        if (entry.path().extension() == ".deb") deb = entry.path();
    ASSERT_TRUE(fs::exists(deb)) << packed.out;

    Outcome fields = runProgram(
        {"dpkg-deb", "-f", deb.string(), "Package", "Version", "Section", "Depends"}, {}, dir);
    EXPECT_NE(fields.out.find("Package: pelko\n"), std::string::npos) << fields.out;
    EXPECT_NE(fields.out.find("Version: " PELKO_VERSION "\n"), std::string::npos) << fields.out;
    EXPECT_NE(fields.out.find("Section: games\n"), std::string::npos) << fields.out;
    for (const char* library : {"libc6", "libsdl2-2.0-0", "librsvg2-2", "libstdc++6"})
        EXPECT_NE(fields.out.find(library), std::string::npos) << library << ": " << fields.out;

    Outcome unpacked =
        runProgram({"dpkg-deb", "-x", deb.string(), (dir / "root").string()}, {}, dir);
    ASSERT_EQ(unpacked.status, 0) << unpacked.out;
    expectInstalledFiles(dir / "root/usr");
    expectPlaysFromItsOwnData(dir / "root/usr", dir);
}

// The desktop's own checkers accept the launcher entry and the catalogue entry as shipped.
TEST(Install, DesktopEntryAndMetainfoPassTheirValidators) {
    fs::path desktop = fs::path(PELKO_TEST_DIR).parent_path() / "desktop";
    TempDir dir;
    struct Check {
        const char* tool;
        std::vector<std::string> argv;
    } checks[] = {
        {"desktop-file-validate", {"desktop-file-validate", (desktop / "pelko.desktop").string()}},
        {"appstreamcli",
         {"appstreamcli", "validate", "--no-net", "--pedantic",
          (desktop / "pelko.metainfo.xml").string()}},
    };
    for (const Check& check : checks) {
        if (findProgram(check.tool).empty()) {
            ADD_FAILURE() << check.tool
                          << " is not installed (scripts/install-deps.sh installs it)";
            continue;
        }
        Outcome r = runProgram(check.argv, {}, dir);
        EXPECT_EQ(r.status, 0) << check.tool << ": " << r.out;
        EXPECT_EQ(r.out.find("warning"), std::string::npos) << check.tool << ": " << r.out;
        EXPECT_EQ(r.out.find("I: "), std::string::npos) << check.tool << ": " << r.out;
    }
}

// The catalogue entry names the launcher and icon by the installed id, this version among its
// releases, and screenshots that are in docs/screenshots/ at twice the view's size.
TEST(Install, MetainfoAgreesWithTheDesktopEntryTheVersionAndTheScreenshots) {
    fs::path root = fs::path(PELKO_TEST_DIR).parent_path();
    std::string metainfo = readFile(root / "desktop/pelko.metainfo.xml");
    std::string id = kAppId;
    for (const std::string& wanted :
         {"<id>" + id + "</id>", "<launchable type=\"desktop-id\">" + id + ".desktop</launchable>",
          std::string("<release version=\"" PELKO_VERSION "\"")})
        EXPECT_NE(metainfo.find(wanted), std::string::npos) << wanted;
    EXPECT_NE(readFile(root / "desktop/pelko.desktop").find("\nIcon=" + id + "\n"),
              std::string::npos);

    const std::string open = "/screenshots/", close = "</image>";
    int shots = 0;
    for (size_t at = metainfo.find(open); at != std::string::npos; at = metainfo.find(open, at)) {
        at += open.size();
        fs::path shot =
            root / "docs/screenshots" / metainfo.substr(at, metainfo.find(close, at) - at);
        Picture pic = readPng(shot);
        EXPECT_EQ(pic.width, 2 * kViewW) << shot;
        EXPECT_EQ(pic.height, 2 * kViewH) << shot;
        ++shots;
    }
    EXPECT_GE(shots, 3);
}
