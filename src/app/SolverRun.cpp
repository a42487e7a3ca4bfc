#include "app/SolverRun.hpp"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "objects/enemies/Vorgul.hpp"
#include "objects/furniture/ElevatorFall.hpp"
#include "objects/player/DeadPelko.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/GameOver.hpp"
#include "platform/Keys.hpp"
#include "platform/Random.hpp"

namespace solver {

namespace {

constexpr std::pair<uint8_t, int> kKeyCodes[] = {
    {HeldKeys::Right, keys::Right}, {HeldKeys::Left, keys::Left},  {HeldKeys::Up, keys::Up},
    {HeldKeys::Down, keys::Down},   {HeldKeys::Fire, keys::Space},
};

// The longest the hero may be carried (a pipe, the goal's walk, an ending scene) before the
// search calls it stuck.
constexpr int kLongestCarry = 12000;

// Every run starts from the same seed and with no save record: the title screen's Continue
// reads it, and the runs of one search must not hear each other.
Services seeded(Services services, Store& store, uint64_t seed) {
    Random::seed(seed);
    services.store = &store;
    return services;
}

GameSession::Options sessionOptions(const StartPoint& start, Recorder* recorder) {
    GameSession::Options o;
    o.start = start;
    o.recorder = recorder;
    return o;
}

uint64_t mix(uint64_t h, uint64_t v) {
    return (h ^ v) * 1099511628211ull;
}

const Vorgul* boss() {
    for (const auto& e : Pelko::instEnemies)
        if (auto* vorgul = dynamic_cast<const Vorgul*>(e.get())) return vorgul;
    return nullptr;
}

// Fireball hits still needed to beat the boss: a stomp costs him a hit point, as does a run of
// fireball hits.
uint32_t hitsLeft(const Vorgul* boss) {
    return boss ? uint32_t(std::max(boss->hp, 0)) * Vorgul::kFireHits + boss->firehp : 0;
}

uint64_t heroState(uint64_t frames, uint32_t bossLeft) {
    uint64_t h = 1469598103934665603ull, bits;
    std::memcpy(&bits, &Player::speed, sizeof bits), h = mix(h, bits);
    std::memcpy(&bits, &Player::gravity, sizeof bits), h = mix(h, bits);
    for (int64_t v :
         {int64_t(Player::pX), int64_t(Player::pY), int64_t(Player::pSize), int64_t(Player::crouch),
          int64_t(Player::jumper), int64_t(Player::dir), int64_t(Pelko::levelid),
          int64_t(Pelko::scrollEdge), int64_t(Pelko::playerControllable),
          int64_t(Pelko::instEnemies.size()), int64_t(bossLeft),
          // Waiting for a danger to pass counts as new every half second.
          int64_t(frames / 30)})
        h = mix(h, uint64_t(v));
    return h;
}

constexpr double kLiftReach = 125; // px between the hero and a lift that counts as near

// Where a lift's surface is against the hero's feet, in steps of `step` px, from `above` steps
// over them to `below` steps under them; a lift further off is in one of the two end steps.
uint64_t heightAgainstFeet(double surface, double step, int64_t above, int64_t below) {
    double feet = double(Player::pY) + double(Player::pHei);
    return uint64_t(std::clamp(int64_t(std::floor((surface - feet) / step)), -above, below) +
                    above);
}

// A falling lift: stood on, before the drop (in thirds of the delay); dropping, by its height
// against the hero. Once it is far under him or falls faster than he can (his fall is capped),
// nothing he does can reach it again and, unless he rides it, it counts as untouched: a hero
// who let it go then stands in places he stood in before, from which the first way found goes
// on.
uint64_t fallingLiftState(const ElevatorFall& lift) {
    constexpr double kStep = 50;
    constexpr int64_t kAbove = 2, kBelow = 3; // steps against the feet still within reach
    bool ridden = Player::elev == &lift;
    if (lift.timer == 0 || (lift.grav > Player::kMostFall && !ridden)) return 0;
    if (lift.timer <= ElevatorFall::kDelay) return 1 + lift.timer * 3 / (ElevatorFall::kDelay + 1);
    uint64_t height = heightAgainstFeet(lift.oY, kStep, kAbove, kBelow);
    return height == kAbove + kBelow && !ridden ? 0 : 4 + height;
}

double gapBetween(double a0, double a1, double b0, double b1) {
    return std::max({0.0, b0 - a1, a0 - b1});
}

// An own level file is first built as id 0, which is also a cleared checkpoint: it is built
// again as id 1 (the file stands in for every id) so that its checkpoint can hold.
void restartAtCheckpoint() {
    if (Pelko::levelid == 0) Pelko::levelid = 1;
    Pelko::checkPoint = Pelko::levelid;
    Pelko::clearLevel();
}

} // namespace

Runner::Runner(const Services& services, const SolverSettings& settings, Recorder* recorder)
    : session_(seeded(services, store_, settings.seed), sessionOptions(settings.start, recorder)) {
    if (settings.fromCheckpoint) restartAtCheckpoint();
    for (const HeldKeys& step : settings.prefix) playThrough(step);
    startLevels_ = Pelko::levelsFinished, startLives_ = Pelko::Hud->Lives;
    arenaEnds_ = settings.arenaEnds;
    // The lives screen ignores the keys: the search starts where play does.
    for (; Pelko::sequence != 1 && !over(); ++waited_) session_.frame();
}

bool Runner::done() const {
    if (Pelko::levelsFinished > startLevels_ || Pelko::sequence == 4) return true;
    const Vorgul* vorgul = arenaEnds_ ? boss() : nullptr;
    return vorgul && vorgul->scroll != Vorgul::kWaiting;
}

uint16_t Runner::carry() {
    uint16_t frames = 0;
    if (controllable() || over()) return 0;
    hold(0);
    for (; !controllable() && !over() && frames < kLongestCarry; ++frames) session_.frame();
    stuck_ = frames >= kLongestCarry;
    return frames;
}

bool Runner::lost() const {
    if (stuck_ || Pelko::Hud->Lives < startLives_) return true;
    for (const auto& e : Pelko::instEffects)
        if (dynamic_cast<const DeadPelko*>(e.get())) return true;
    // The last life lost leaves the lives as they were, and the hero gone.
    for (const auto& o : Pelko::instObjects)
        if (dynamic_cast<const GameOver*>(o.get())) return true;
    return false;
}
void Runner::hold(uint8_t keys) {
    for (auto [bit, code] : kKeyCodes) {
        bool want = keys & bit, has = held_ & bit;
        if (want == has) continue;
        InputEvent e;
        e.kind = want ? InputEvent::KeyDown : InputEvent::KeyUp;
        e.key = code;
        session_.event(e);
    }
    held_ = keys;
}

Outcome outcomeOf(const Runner& r, uint16_t carried) {
    Outcome o;
    o.ran = true, o.lost = r.lost(), o.done = r.done();
    o.x = Player::pX, o.y = Player::pY, o.size = Player::pSize, o.hei = Player::pHei;
    o.speed = Player::speed, o.gravity = Player::gravity;
    o.carried = carried;
    o.frames = r.session().frames();
    const Vorgul* vorgul = boss();
    o.bossLeft = hitsLeft(vorgul);
    o.bossX = vorgul ? int32_t(vorgul->eX) : 0;
    o.state = heroState(o.frames, o.bossLeft);
    o.lifts = liftsNear();
    return o;
}

uint64_t liftsNear() {
    uint64_t h = 0;
    const double x0 = Player::pX, x1 = x0 + Player::pWid;
    for (size_t i = 0; i < Pelko::instObjects.size(); ++i) {
        auto* lift = dynamic_cast<const Elevator*>(Pelko::instObjects[i].get());
        if (!lift || gapBetween(x0, x1, lift->oX, lift->oX + lift->wid) > kLiftReach) continue;
        auto* falling = dynamic_cast<const ElevatorFall*>(lift);
        uint64_t state =
            falling ? fallingLiftState(*falling) : 16 + heightAgainstFeet(lift->oY, 25, 4, 8);
        h = mix(h, uint64_t(i) << 32 | state);
    }
    return h;
}

} // namespace solver

std::vector<HeldKeys> heldKeysOf(const Recording& recording, const std::string& name) {
    using namespace solver;
    if (recording.carry)
        throw RecordingError(name + ": a run taken from inside a game cannot be searched on from");
    std::vector<HeldKeys> steps;
    uint8_t held = 0;
    uint64_t from = 0;
    auto holdUntil = [&](uint64_t frame) {
        if (frame <= from) return;
        holdFor(steps, held, frame - from);
        from = frame;
    };
    for (const Recording::Event& e : recording.events) {
        auto code = std::find_if(std::begin(kKeyCodes), std::end(kKeyCodes),
                                 [&](auto& k) { return k.second == e.input.key; });
        bool key = e.input.kind == InputEvent::KeyDown || e.input.kind == InputEvent::KeyUp;
        if (!key || code == std::end(kKeyCodes))
            throw RecordingError(name + ": frame " + std::to_string(e.frame) +
                                 ": the solver holds only the arrows and Space");
        holdUntil(e.frame);
        held = e.input.kind == InputEvent::KeyDown ? held | code->first : held & ~code->first;
    }
    holdUntil(recording.endFrame);
    return steps;
}

namespace solver {

void waitForAll(std::vector<pid_t>& pids) {
    for (pid_t pid : pids) waitpid(pid, nullptr, 0);
    pids.clear();
}

size_t processesFor(int jobs) {
    return size_t(jobs > 0 ? jobs : std::max(1u, std::thread::hardware_concurrency()));
}

void inProcesses(size_t count, int jobs, const std::string& what,
                 const std::function<void(size_t)>& child) {
    size_t most = processesFor(jobs);
    std::cout.flush(), std::cerr.flush(); // or a child would write it again
    size_t running = 0;
    auto waitForOne = [&] {
        pid_t done;
        while ((done = wait(nullptr)) < 0 && errno == EINTR) {
        }
        if (done < 0) throw std::runtime_error(what + " lost track of its processes");
        --running;
    };
    for (size_t i = 0; i < count; ++i) {
        // The next starts as soon as any one ends, so that one slow process holds up no other.
        if (running >= most) waitForOne();
        pid_t pid = fork();
        if (pid < 0) throw std::runtime_error(what + " cannot start a process");
        if (pid == 0) {
            child(i);
            _exit(0);
        }
        ++running;
    }
    while (running > 0) waitForOne();
}

} // namespace solver
