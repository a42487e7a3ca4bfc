#pragma once
#include <filesystem>

#include "Pelko.hpp"
#include "objects/assets/ArtLibrary.hpp"
#include "platform/Audio.hpp"
#include "platform/Browser.hpp"
#include "platform/Store.hpp"
#include "platform/synth/SoundBank.hpp"

struct LevelSource;

// What the tools need to run the game with no window, no sound and no disk: the shipped art
// read for sizes only, silent sounds, a save record in memory, a browser that opens nothing.
struct Headless {
    // `art`: the folder of the art, the checkout's unless an installed game says otherwise.
    explicit Headless(const std::filesystem::path& art = PELKO_ASSET_DIR "/art");
    // Services over these, with levels from `levels` (the shipped catalogue when null).
    Services services(const LevelSource* levels = nullptr);

    const ArtLibrary art;
    const synth::SoundBank sounds;
    SilentAudio audio;
    MemoryStore store;
    FakeBrowser browser;
};
