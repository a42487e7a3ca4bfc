/*
 * Plays the game with random input and checks its state after each frame until a frame budget is
 * spent or something impossible shows. The outer loop derives a start point and a seed from the
 * run's number, and each run feeds generated key events to a fresh session while a recorder keeps
 * them. The checks read the game's global state, so they describe whichever session played last.
 * One file-wide record of the current run lets a sanitizer's death callback close the recording,
 * which makes this code fit for one soak at a time.
 */
#include "app/Soak.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/GameSession.hpp"
#include "app/Trace.hpp"
#include "objects/levels/LevelFile.hpp"
#include "objects/levels/LevelSource.hpp"
#include "objects/player/Player.hpp"
#include "platform/Keys.hpp"
#include "platform/Random.hpp"

// Present only in a build with a sanitizer.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

// Chance per frame that a key is pressed when up, and released when down.
struct KeyHabit {
    int key;
    double press, release;
};
// Right stays up for 12.5 frames on average (1 / 0.08) and down for 50 (1 / 0.02), so it is held
// about 80% of the time. The order of the rows is the order of the random draws: changing it
// changes what a seed plays.
constexpr KeyHabit kHabits[] = {
    {keys::Right, 0.08, 0.02}, {keys::Up, 0.06, 0.08},     {keys::Left, 0.01, 0.1},
    {keys::Down, 0.01, 0.15},  {keys::Space, 0.03, 0.3},   {keys::Z, 0.005, 0.3},
    {keys::Enter, 0.01, 0.5},  {keys::Escape, 0.001, 0.9}, {keys::S, 0.0005, 0.9},
    {keys::M, 0.0005, 0.9},
};
constexpr uint32_t kPaused = 12;

InputEvent keyEvent(InputEvent::Kind kind, int key) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}

bool solidTile(int64_t tx, int64_t ty) {
    // Outside the map nothing is solid, and a row may be shorter than the others, so its own
    // length is checked below.
    if (tx < 0 || ty < 0 || ty >= int64_t(Pelko::level.size())) return false;
    const std::string& row = Pelko::level[size_t(ty)];
    return tx < int64_t(row.size()) && row[size_t(tx)] == 'x';
}

// Rounds down for negative pixels too, where plain division would round towards zero: -1 gives -25
// / 25 = -1, and -26 gives -50 / 25 = -2.
int64_t tileOf(int64_t pixel) {
    return pixel >= 0 ? pixel / 25 : (pixel - 24) / 25;
}

// A hero that stands up under a low ceiling is pushed out over the next frames, and a hero who
// is not in play (in a pipe, at the goal, dying) is moved by the scene: only one in control
// must stay clear of the ground.
bool heroInsideGround() {
    if (Pelko::sequence != 1 || !Pelko::playerControllable || Player::crouch == 2) return false;
    // The last pixel covered, not the one after: a hero 22 wide at x 3 ends at 24, still in tile
    // 0, and may touch a wall that starts at 25.
    int64_t right = int64_t(Player::pX) + Player::pWid - 1;
    int64_t bottom = int64_t(Player::pY) + Player::pHei - 1;
    for (int64_t ty = tileOf(Player::pY); ty <= tileOf(bottom); ++ty)
        for (int64_t tx = tileOf(Player::pX); tx <= tileOf(right); ++tx)
            if (solidTile(tx, ty)) return true;
    return false;
}

bool heroShapeWrong() {
    if (Player::pSize > 2 || Player::crouch > 2) return true;
    // Crouch state 2 counts as tall here; a small hero is 24 high whatever his crouch.
    uint32_t tall = Player::pSize > 0 && Player::crouch != 1 ? 45 : 24;
    return Player::pWid != 22 || Player::pHei != tall;
}

template <class List> bool holdsNull(const List& list) {
    for (const auto& e : list)
        if (!e) return true;
    return false;
}

// Keeps the first problem found: once `out` is filled, later checks are not even evaluated.
template <class Handle> void runOn(Handle&& handle, const char* what, std::string& out) {
    if (out.empty() && handle()) out = what;
}

// The soak's current run, named when a sanitizer ends the process.
struct CurrentRun {
    // The pointers refer to locals of playRun and are set only while its run is under way; `file`
    // stays the same for the whole soak.
    std::string file;
    Recorder* recorder = nullptr;
    const GameSession* session = nullptr;
} current;

// The process ends before playRun can finish the recording, so that is done here.
void onSanitizerDeath() {
    if (!current.recorder || !current.session) return;
    current.recorder->finish(current.session->frames());
    std::fprintf(stderr, "soak: the run that failed is kept in %s (pelko --replay %s)\n",
                 current.file.c_str(), current.file.c_str());
}

std::vector<StartPoint> startPoints() {
    std::vector<StartPoint> starts{{StartPoint::Title, 0, ""}};
    for (const auto& [id, definition] : LevelSource::shipped().byId())
        starts.push_back({StartPoint::Level, id, ""});
    return starts;
}

std::string describe(const StartPoint& start) {
    return start.kind == StartPoint::Title ? "the title" : "level " + std::to_string(start.level);
}

} // namespace

std::vector<InputEvent> SoakInput::next(uint32_t gameState) {
    std::vector<InputEvent> events;
    for (const KeyHabit& h : kHabits) {
        auto at = std::find(held_.begin(), held_.end(), h.key);
        bool down = at != held_.end();
        // A paused game is let go again soon.
        double press = h.key == keys::Escape && gameState == kPaused ? 0.05 : h.press;
        // One draw per key and frame, whether it is up or down, so a key changes at most once a
        // frame.
        if (down && chance(h.release)) {
            held_.erase(at);
            events.push_back(keyEvent(InputEvent::KeyUp, h.key));
        } else if (!down && chance(press)) {
            held_.push_back(h.key);
            events.push_back(keyEvent(InputEvent::KeyDown, h.key));
        }
    }
    if (chance(0.0002)) events.push_back(keyEvent(InputEvent::FocusLost, 0));
    return events;
}

std::string impossibleState() {
    std::string what;
    const TypeHud& hud = *Pelko::Hud;
    runOn(heroInsideGround, "the hero is inside a solid tile", what);
    runOn(heroShapeWrong, "the hero's size, crouch and height do not belong together", what);
    runOn([] { return !std::isfinite(Player::speed) || !std::isfinite(Player::gravity); },
          "the hero's speed is not a number", what);
    runOn(
        [] { return std::abs(Player::speed) > Player::PLAYER_MAXSPEED + 3 * Player::PLAYER_SPEED; },
        "the hero runs faster than he can", what);
    runOn([&] { return hud.Lives < 0 || hud.Coins < 0 || hud.Coins > 99 || hud.Pnts < 0; },
          "a counter is out of its range", what);
    runOn([] { return Pelko::radishNO > 2; }, "more than two fireballs are out", what);
    runOn(
        [] {
            return holdsNull(Pelko::instEnemies) || holdsNull(Pelko::instBlocks) ||
                   holdsNull(Pelko::instObjects) || holdsNull(Pelko::instEffects);
        },
        "a live list holds an empty entry", what);
    // Safe against null entries because of the order: an empty entry has already filled `what`
    // above, and runOn then skips the lambda that would dereference it.
    for (const auto& e : Pelko::instEnemies)
        runOn([&] { return !std::isfinite(e->eX) || !std::isfinite(e->eY); },
              "an enemy's position is not a number", what);
    return what;
}

namespace {

// Plays one frame; returns what went wrong, or "". A run that reaches a level the catalogue
// does not ship yet ends there, counted in `unshipped`: the game is still being filled.
std::string playFrame(GameSession& session, bool& unshipped) {
    try {
        session.frame();
    } catch (const LevelError& e) {
        // A level error is a problem only if the catalogue does hold the current level.
        unshipped = !LevelSource::shipped().byId().count(Pelko::levelid);
        return unshipped ? "" : e.what();
    } catch (const std::exception& e) {
        return std::string("an error escaped the frame: ") + e.what();
    }
    return impossibleState();
}

// Plays one run of at most `frames` frames, counted in `result`; returns what was impossible
// about it, or "".
std::string playRun(const Services& services, const StartPoint& start, uint64_t seed,
                    uint64_t frames, SoakResult& result) {
    Random::seed(seed);
    // Declared before the session, which is handed its address, so the recorder is destroyed after
    // it.
    Recorder recorder(current.file, seed, start);
    GameSession::Options o;
    o.start = start;
    o.recorder = &recorder;
    GameSession session(services, o);
    current.recorder = &recorder, current.session = &session;
    SoakInput input(seed);
    std::string problem;
    bool unshipped = false;
    // The count goes up after the failing or unshipped frame as well, before the condition ends
    // the loop.
    for (uint64_t f = 0; f < frames && problem.empty() && !unshipped; ++f, ++result.frames) {
        for (const InputEvent& e : input.next(Pelko::sequence)) session.event(e);
        problem = playFrame(session, unshipped);
    }
    result.unshipped += unshipped;
    recorder.finish(session.frames(), session.statusLine());
    current.recorder = nullptr, current.session = nullptr;
    if (problem.empty()) return "";
    return "frame " + std::to_string(session.frames()) + ": " + problem + "\n  " + Trace::header() +
           "\n  " + Trace::row(session.frames(), session.timer());
}

} // namespace

SoakResult soak(const Services& services, const SoakSettings& settings,
                const std::function<void(const SoakResult&)>& progress) {
    // The weak symbol is null when no sanitizer is linked in.
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(onSanitizerDeath);
    std::vector<StartPoint> starts = startPoints();
    SoakResult result;
    current.file = (settings.keep / "soak-run.rec").string();
    // Start and seed depend on the run's number, not on earlier runs, so `firstRun` can go
    // straight to a later one. With settings.seed 1, run 7 is seeded with 1000010.
    for (uint64_t run = settings.firstRun; result.frames < settings.frames; ++run) {
        const StartPoint& start = starts[run % starts.size()];
        // The last run is cut to what is left of the budget: with 3000 frames to go it gets 3000,
        // not 20000.
        uint64_t frames = std::min(settings.runFrames, settings.frames - result.frames);
        std::string problem =
            playRun(services, start, settings.seed * 1000003 + run, frames, result);
        ++result.runs;
        if (!problem.empty()) {
            result.problem = "run " + std::to_string(run) + " from " + describe(start) + ", " +
                             problem + "\n  kept in " + current.file;
            return result;
        }
        if (progress) progress(result);
    }
    // Reached only without a problem; the error code keeps a failed removal from throwing.
    std::error_code ignored;
    std::filesystem::remove(current.file, ignored);
    return result;
}
