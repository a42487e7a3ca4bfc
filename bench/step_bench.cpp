// One play step of the game logic: the hero running and jumping through a level, and a screen
// crowded with every kind of enemy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Pelko.hpp"
#include "objects/assets/ArtLibrary.hpp"
#include "objects/levels/LevelFile.hpp"
#include "objects/levels/LevelSource.hpp"
#include "objects/player/Player.hpp"
#include "platform/Audio.hpp"
#include "platform/Browser.hpp"
#include "platform/Keys.hpp"
#include "platform/Store.hpp"
#include "platform/synth/SoundBank.hpp"

namespace {

// A game in play on level 0 of `levels` (the shipped ones when null), over doubles that
// record nothing.
struct PlayingGame {
    explicit PlayingGame(const LevelSource* levels = nullptr)
        : services{scene::make<scene::Node>(), &audio, &store, &browser, &art(), &sounds(), levels},
          game(services) {
        Player::GFX2->alpha = 1;
        Pelko::levelid = 0;
        restart();
    }
    static const ArtLibrary& art() {
        static const ArtLibrary shipped(PELKO_ASSET_DIR "/art", 1, ArtLibrary::Mode::SizeOnly);
        return shipped;
    }
    static const synth::SoundBank& sounds() {
        static const synth::SoundBank silent = synth::SoundBank::silent(22050);
        return silent;
    }
    static void restart() {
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

bool heroLost() {
    return Pelko::sequence != 1 || !Pelko::playerControllable;
}

} // namespace

static void PlayStepHeroRunning(benchmark::State& state) {
    PlayingGame play;
    play.game.keyDown(keys::Right);
    uint64_t frame = 0;
    for (auto _ : state) {
        if (frame % 40 == 0) play.game.keyDown(keys::Up);
        if (frame % 40 == 20) play.game.keyUp(keys::Up);
        if (heroLost()) {
            state.PauseTiming();
            PlayingGame::restart();
            state.ResumeTiming();
        }
        play.step();
        ++frame;
    }
}
BENCHMARK(PlayStepHeroRunning);

// A screen and a half with every kind of enemy at once: winged walkers, the cloud rider, pipe
// plants standing and hanging, spiked plants, both hammer throwers, a cannon, a launcher under
// the ground and walkers.
std::string busyScreenLevel() {
    std::vector<std::string> rows(15, std::string(24, ' '));
    rows[13] = std::string(24, 'd');
    rows[14] = std::string(24, 'g');
    rows[11].replace(4, 2, "01"), rows[12].replace(4, 2, "23");   // a pipe at x 100
    rows[11].replace(18, 2, "01"), rows[12].replace(18, 2, "23"); // and at x 450
    for (size_t r = 0; r < 4; ++r) rows[r].replace(10, 2, "23");
    rows[4].replace(10, 2, "45"); // one from the ceiling at x 250
    rows[9].replace(12, 5, std::string(5, 'M'));
    for (size_t r = 8; r < 12; ++r) rows[r][23] = 'M'; // a wall over the cannon at the right end
    std::string text = "genre 0\nmusic 0\nsky 0\nmap\n";
    for (auto& r : rows) text += "|" + r + "|\n";
    text += "end\nstart 250 300\n";
    for (const char* line :
         {"FlyGreen 150 304", "FlyGreen 400 250", "FlyRed 200 100", "FlyRed 350 150",
          "Nimbrel 300 25", "Snapweed 100 275", "Flareweed 450 275", "Flareweed 250 100 -1",
          "Thornweed 200 300", "Thornweed 500 300", "HammerShellkin 325 190",
          "HammerShellkin 475 290 true", "Cannon 575 300", "JumperThrower 537 350 -9 0 40 1 0",
          "Mobbit 30 304", "ShellkinGreen 375 304", "ShellkinRed 425 304", "Prickel 175 304"})
        text += std::string(line) + "\n";
    return text;
}

// One play step of that screen, the hero running to and fro through it. He is kept blinking
// so that nothing ends the run; the level starts again every 2000 steps, while the timer
// stands, so that the screen stays full.
static void PlayStepBusyScreen(benchmark::State& state) {
    LevelSource level(parseLevel("busy.lvl", busyScreenLevel()));
    PlayingGame play(&level);
    Pelko& game = play.game;
    uint64_t frame = 0;
    size_t most = 0, starts = 0;
    for (auto _ : state) {
        if (frame % 120 == 0) game.keyUp(keys::Left), game.keyDown(keys::Right);
        if (frame % 120 == 60) game.keyUp(keys::Right), game.keyDown(keys::Left);
        if (frame % 40 == 0) game.keyDown(keys::Up);
        if (frame % 40 == 20) game.keyUp(keys::Up);
        if (frame % 2000 == 0 || heroLost()) {
            state.PauseTiming();
            ++starts;
            PlayingGame::restart();
            state.ResumeTiming();
        }
        Player::shield = 100;
        play.step();
        most = std::max(most, Pelko::instEnemies.size());
        ++frame;
    }
    state.counters["most enemies"] = double(most);
    state.counters["steps per start"] = double(frame) / double(starts);
}
BENCHMARK(PlayStepBusyScreen);
