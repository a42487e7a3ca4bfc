/*
 * Hands out pointers to this object's own members with a new view node each call, so it must
 * outlive their users.
 */
#include "app/Headless.hpp"

Headless::Headless(const std::filesystem::path& artDir)
    : art(artDir, 1, ArtLibrary::Mode::SizeOnly), sounds(synth::SoundBank::silent(22050)) {}

Services Headless::services(const LevelSource* levels) {
    Services s;
    s.view = scene::make<scene::Node>();
    s.audio = &audio, s.store = &store, s.browser = &browser;
    s.art = &art, s.sounds = &sounds, s.levels = levels;
    return s;
}
