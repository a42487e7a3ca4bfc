// One play step of the game logic, with the hero running and jumping through a level, and on a
// screen crowded with walkers and moving shells, without and with every other kind of enemy;
// a frame of a replayed game without and with a ghost racing it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "Pelko.hpp"
#include "app/GameSession.hpp"
#include "app/Headless.hpp"
#include "objects/assets/ArtLibrary.hpp"
#include "objects/enemies/Cannon.hpp"
#include "objects/enemies/Flareweed.hpp"
#include "objects/enemies/FlyGreen.hpp"
#include "objects/enemies/FlyRed.hpp"
#include "objects/enemies/HammerShellkin.hpp"
#include "objects/enemies/Hardbug.hpp"
#include "objects/enemies/JumperThrower.hpp"
#include "objects/enemies/Mobbit.hpp"
#include "objects/enemies/Nimbrel.hpp"
#include "objects/enemies/Prickel.hpp"
#include "objects/enemies/ShellkinGreen.hpp"
#include "objects/enemies/ShellkinRed.hpp"
#include "objects/enemies/Snapweed.hpp"
#include "objects/enemies/Thornweed.hpp"
#include "objects/levels/LevelSource.hpp"
#include "objects/player/Player.hpp"
#include "platform/Audio.hpp"
#include "platform/Browser.hpp"
#include "platform/Keys.hpp"
#include "platform/Random.hpp"
#include "platform/Store.hpp"
#include "platform/synth/SoundBank.hpp"

namespace {

// A game on test doubles, with no pixels behind its pictures.
struct Bench {
    explicit Bench(const LevelSource* levels = nullptr)
        : services{scene::make<scene::Node>(), &audio, &store, &browser, &art(), &sounds(), levels},
          game(services) {
        Player::GFX2->alpha = 1;
    }
    static const ArtLibrary& art() {
        static const ArtLibrary library(PELKO_ASSET_DIR "/art", 1, ArtLibrary::Mode::SizeOnly);
        return library;
    }
    static const synth::SoundBank& sounds() {
        static const synth::SoundBank bank = synth::SoundBank::silent(22050);
        return bank;
    }
    void start(uint32_t levelid) {
        Pelko::levelid = levelid;
        Pelko::clearLevel();
        Pelko::sequence = 1;
    }
    void step() {
        game.ingameStep();
        Pelko::emptyRetired();
        audio.events.clear();
    }
    NullAudio audio;
    MemoryStore store;
    FakeBrowser browser;
    Services services;
    Pelko game;
};

} // namespace

static void PlayStepHeroRunning(benchmark::State& state) {
    Bench bench;
    bench.start(0);
    bench.game.keyDown(keys::Right);
    uint64_t frame = 0;
    for (auto _ : state) {
        if (frame % 40 == 0) bench.game.keyDown(keys::Up);
        if (frame % 40 == 20) bench.game.keyUp(keys::Up);
        if (Pelko::sequence != 1 || !Pelko::playerControllable) {
            state.PauseTiming();
            bench.start(0);
            state.ResumeTiming();
        }
        bench.step();
        ++frame;
    }
}
BENCHMARK(PlayStepHeroRunning);

namespace {

// One view: three floors of walkers shut in by walls, and above them two corridors where a
// shell runs to and fro for ever. The hero stands in a pen of his own at the bottom left.
const char* const kBusyScreen = R"(map
|                |
|                |
|M       M      M|
|MMMMMMMMMMMMMMMM|
|M              M|
|M              M|
|MMMMMMMMMMMMMMMM|
|M              M|
|M              M|
|MMMMMMMMMMMMMMMM|
|  M            M|
|  M            M|
|  M            M|
|MMMMMMMMMMMMMMMM|
|MMMMMMMMMMMMMMMM|
end
start 10 301
)";

template <class T> T& place(uint32_t x, uint32_t y) {
    Pelko::instEnemies.push_back(std::make_unique<T>(x, y));
    return static_cast<T&>(*Pelko::instEnemies.back());
}

// Ten walkers of every kind on the floor whose top is at `floorTop`, `gap` px apart from `x`.
void crowd(uint32_t x, uint32_t floorTop, uint32_t gap) {
    for (int i = 0; i < 10; ++i, x += gap) {
        uint32_t y = floorTop - 21;
        switch (i % 5) {
        case 0:
            place<Mobbit>(x, y);
            break;
        case 1:
            place<ShellkinGreen>(x, y);
            break;
        case 2:
            place<ShellkinRed>(x, y);
            break;
        case 3:
            place<Hardbug>(x, y + 1);
            break;
        default:
            place<Prickel>(x, y);
        }
    }
}

template <class T> void runningShell(uint32_t x, int32_t dir) {
    T& shell = place<T>(x, 54);
    shell.Mode = ShelledWalker::Sliding, shell.isShell = true, shell.dir = dir;
    shell.frame = 2;
    shell.GFX.show(2);
}

void fillBusyScreen(Bench& bench) {
    bench.start(0);
    crowd(25, 150, 35);
    crowd(25, 225, 35);
    crowd(76, 325, 30);
    runningShell<ShellkinGreen>(50, 1);
    runningShell<ShellkinRed>(250, -1);
    for (auto& enemy : Pelko::instEnemies) static_cast<Enemy&>(*enemy).active = true;
}

// Long before the clock runs out, the same screen again, off the clock: every 5000 calls.
void refillNow(benchmark::State& state, uint64_t& frame, Bench& bench, void (*fill)(Bench&)) {
    if (++frame % 5000 != 0) return;
    state.PauseTiming();
    fill(bench);
    state.ResumeTiming();
}

} // namespace

static void PlayStepBusyEnemies(benchmark::State& state) {
    LevelSource busy(parseLevel("busy.lvl", kBusyScreen));
    Bench bench(&busy);
    fillBusyScreen(bench);
    size_t fewest = Pelko::instEnemies.size();
    uint64_t frame = 0;
    for (auto _ : state) {
        refillNow(state, frame, bench, fillBusyScreen);
        bench.step();
        fewest = std::min(fewest, Pelko::instEnemies.size());
    }
    size_t shells = 0;
    for (auto& enemy : Pelko::instEnemies) shells += static_cast<Enemy&>(*enemy).isShell;
    state.counters["fewest enemies"] = double(fewest);
    state.counters["moving shells at the end"] = double(shells);
}
BENCHMARK(PlayStepBusyEnemies);

namespace {

// The same screen with one or two of every other kind added: winged walkers in the corridors,
// the cloud rider over the top, plants in the thick ground, both hammer throwers, a cannon
// and a launcher under the ground.
void fillWithEveryKind(Bench& bench) {
    fillBusyScreen(bench);
    place<FlyGreen>(200, 304);
    place<FlyGreen>(300, 204);
    place<FlyRed>(250, 160);
    place<FlyRed>(350, 90);
    place<Nimbrel>(200, 0);
    Pelko::instEnemies.push_back(std::make_unique<Snapweed>(100, 325, 1));
    Pelko::instEnemies.push_back(std::make_unique<Flareweed>(175, 325, 1));
    place<Thornweed>(325, 300);
    Pelko::instEnemies.push_back(std::make_unique<HammerShellkin>(250, 290));
    Pelko::instEnemies.push_back(std::make_unique<HammerShellkin>(150, 190, true));
    Pelko::instObjects.push_back(std::make_unique<Cannon>(375, 250));
    Pelko::instEnemies.push_back(std::make_unique<JumperThrower>(275, 374, -9, 1, 30, 2, 5));
}

} // namespace

// The hero in his pen is kept blinking: bullets, jumpers and the red flyers pass walls.
static void PlayStepBusyEveryKind(benchmark::State& state) {
    LevelSource busy(parseLevel("busy.lvl", kBusyScreen));
    Bench bench(&busy);
    fillWithEveryKind(bench);
    size_t fewest = Pelko::instEnemies.size(), most = fewest;
    uint64_t frame = 0;
    for (auto _ : state) {
        refillNow(state, frame, bench, fillWithEveryKind);
        Player::shield = 100;
        bench.step();
        fewest = std::min(fewest, Pelko::instEnemies.size());
        most = std::max(most, Pelko::instEnemies.size());
    }
    state.counters["fewest enemies"] = double(fewest);
    state.counters["most enemies"] = double(most);
    state.counters["hero controllable"] = double(Pelko::playerControllable);
}
BENCHMARK(PlayStepBusyEveryKind);

namespace {

// Four closed lanes, one above the other, each as long as `walkers` / 4 walkers 30 px apart
// need; the hero stands in a pen of his own at the left of the lowest lane.
std::string lanesLevel(int walkers) {
    size_t width = std::max<size_t>(16, size_t(walkers / 4 + 1) * 30 / 25 + 6);
    std::string text = "map\n";
    auto row = [&](const std::string& tiles) { text.append("|").append(tiles).append("|\n"); };
    std::string air(width, ' '), floor(width, 'M');
    row(air);
    air.front() = air.back() = 'M';
    for (int lane = 0; lane < 4; ++lane) {
        if (lane == 3) air[3] = 'M'; // the hero's pen
        row(air), row(air), row(floor);
    }
    row(floor), row(floor);
    return text + "end\nstart 30 276\n";
}

void fillLanes(Bench& bench, int walkers) {
    bench.start(0);
    for (int i = 0; i < walkers; ++i) {
        uint32_t lane = uint32_t(i % 4), floorTop = 75 * (lane + 1);
        uint32_t x = 125 + uint32_t(i / 4) * 30;
        place<Mobbit>(x, floorTop - 21).active = true;
    }
}

// A wide flat map with `n` placements of a mix of kinds, far scenery included (each lantern
// goes beneath the others).
std::string crowdedLevel(size_t n) {
    std::string text = "map\n";
    for (int row = 0; row < 15; ++row)
        text += "|" + std::string(340, row >= 13 ? 'd' : ' ') + "|\n";
    text += "end\nstart 50 300\n";
    const std::string kinds[] = {"Coin # 100",   "Lantern # 100",
                                 "Mobbit # 304", "Brick # 100",
                                 "Cloud # 50",   "AddGraphic # 300 \"back_fence_1\""};
    for (size_t i = 0; i < n; ++i) {
        std::string line = kinds[i % std::size(kinds)];
        line.replace(line.find('#'), 1, std::to_string(i * 25 % 8500));
        text += line + "\n";
    }
    return text;
}

double cpuSeconds(int who) {
    rusage use{};
    getrusage(who, &use);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// This process's CPU time and that of its children that have ended.
double cpuSeconds() {
    return cpuSeconds(RUSAGE_SELF) + cpuSeconds(RUSAGE_CHILDREN);
}

std::unique_ptr<GameSession> replaying(Headless& headless, const Recording& route, bool ghost) {
    Random::seed(route.seed);
    GameSession::Options o;
    o.start = route.start, o.replay = &route;
    if (ghost) {
        o.race.ghostFile = PELKO_ASSET_DIR "/../tests/replays/new-game.rec";
        o.race.program = PELKO_BINARY;
        o.race.lockStep = true; // each frame waits for the ghost's
    }
    return std::make_unique<GameSession>(headless.services(), o);
}

} // namespace

// Walkers that meet turn about: the cost of their contacts as their number grows.
static void ContactScaling(benchmark::State& state) {
    int walkers = int(state.range(0));
    LevelSource lanes(parseLevel("lanes.lvl", lanesLevel(walkers)));
    Bench bench(&lanes);
    fillLanes(bench, walkers);
    uint64_t frame = 0;
    for (auto _ : state) {
        if (++frame % 5000 == 0) {
            state.PauseTiming();
            fillLanes(bench, walkers);
            state.ResumeTiming();
        }
        bench.step();
    }
    state.counters["enemies"] = double(Pelko::instEnemies.size());
}
BENCHMARK(ContactScaling)->Arg(10)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The final arena left on its game-over screen: a spiked walker drops in every 360 frames and
// none ever leaves, so after 200,000 frames about 555 stand on the bridge, turning at each other.
static void ArenaAfterGameOver(benchmark::State& state) {
    Bench bench;
    bench.start(16);
    Pelko::Hud->Lives = 0;
    Pelko::hitPlayer(true);
    for (int64_t frame = 0; frame < state.range(0); ++frame) bench.step();
    for (auto _ : state) bench.step();
    state.counters["enemies"] = double(Pelko::instEnemies.size());
}
BENCHMARK(ArenaAfterGameOver)
    ->Arg(50000)
    ->Arg(200000)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// The builder's own cost, up to the most placements a level may hold: the fit should come out
// linear.
static void BuildCrowdedLevel(benchmark::State& state) {
    LevelSource crowded(parseLevel("crowded.lvl", crowdedLevel(size_t(state.range(0)))));
    Bench bench(&crowded);
    for (auto _ : state) bench.start(0);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BuildCrowdedLevel)
    ->RangeMultiplier(4)
    ->Range(625, int64_t(kMostPlacements))
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// A whole game replayed frame by frame, without and with the ghost of the same game racing it
// (a second process of the game). cpu_us_per_frame counts both processes, the ghost's start
// included.
static void ReplayFrame(benchmark::State& state) {
    bool ghost = state.range(0) != 0;
    Headless headless;
    Recording route = Recording::read(PELKO_ASSET_DIR "/../tests/replays/new-game.rec");
    double cpu = cpuSeconds();
    uint64_t frames = 0;
    auto session = replaying(headless, route, ghost);
    for (auto _ : state) {
        if (session->finished()) {
            state.PauseTiming();
            session.reset();
            session = replaying(headless, route, ghost);
            state.ResumeTiming();
        }
        session->frame();
        ++frames;
    }
    session.reset(); // the ghost's process ends and is counted
    state.counters["cpu_us_per_frame"] = (cpuSeconds() - cpu) * 1e6 / double(frames);
}
BENCHMARK(ReplayFrame)->Arg(0)->Arg(1)->Iterations(3 * 16702);
