// One play step of the game logic, with the hero running and jumping through a level.
#include <benchmark/benchmark.h>

#include "Pelko.hpp"
#include "objects/assets/ArtLibrary.hpp"
#include "objects/player/Player.hpp"
#include "platform/Audio.hpp"
#include "platform/Browser.hpp"
#include "platform/Keys.hpp"
#include "platform/Store.hpp"
#include "platform/synth/SoundBank.hpp"

static void PlayStepHeroRunning(benchmark::State& state) {
    static const ArtLibrary art(PELKO_ASSET_DIR "/art", 1, ArtLibrary::Mode::SizeOnly);
    static const synth::SoundBank sounds = synth::SoundBank::silent(22050);
    NullAudio audio;
    MemoryStore store;
    FakeBrowser browser;
    Services services{scene::make<scene::Node>(), &audio, &store, &browser, &art, &sounds, nullptr};
    Pelko game(services);
    Player::GFX2->alpha = 1;
    Pelko::levelid = 0;
    Pelko::clearLevel();
    Pelko::sequence = 1;
    game.keyDown(keys::Right);
    uint64_t frame = 0;
    for (auto _ : state) {
        if (frame % 40 == 0) game.keyDown(keys::Up);
        if (frame % 40 == 20) game.keyUp(keys::Up);
        if (Pelko::sequence != 1 || !Pelko::playerControllable) {
            state.PauseTiming();
            Pelko::clearLevel();
            Pelko::sequence = 1;
            state.ResumeTiming();
        }
        game.ingameStep();
        Pelko::emptyRetired();
        audio.events.clear();
        ++frame;
    }
}
BENCHMARK(PlayStepHeroRunning);
