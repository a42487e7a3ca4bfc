// Each music cue against the frames its scene gives it: a cue longer than its scene is cut
// before its close, one much shorter starts again before the scene is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "objects/enemies/Vorgul.hpp"
#include "objects/player/Player.hpp"
#include "objects/player/PlayerFinish.hpp"
#include "objects/screens/GameEnd.hpp"
#include "platform/synth/Effect.hpp"
#include "platform/synth/Song.hpp"
#include "support/TestWorld.hpp"

namespace {

synth::Song track(int index) {
    const std::string file = PELKO_ASSET_DIR "/sound/music/" + std::to_string(index) + ".mml";
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    return synth::parseSong(text, file);
}

// The frames one play of the track lasts, and those until its last note has died away: a
// rest at the end may be cut, a sounding note may not.
double loopFrames(const synth::Song& song) {
    return song.seconds() * 60;
}
double closingFrames(const synth::Song& song) {
    double end = 0;
    for (const auto& n : song.notes) {
        const synth::Tone& tone = song.instruments[n.instrument].tone;
        const double start = double(n.tick) * song.secondsPerTick();
        end = std::max(end, start + tone.attack + synth::holdOf(song, n) + tone.decay);
    }
    return end * 60;
}

// The frames one play of an effect lasts.
double effectFrames(const std::string& name) {
    const std::string file = PELKO_ASSET_DIR "/sound/effects/" + name + ".sfx";
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const int rate = 8000;
    return double(synth::effectSamples(synth::parseEffect(text, file), rate).size()) / rate * 60;
}

constexpr double kLongestGapFrames = 0.3 * 60; // of silence between two sounds of a scene

bool playedEffect(const NullAudio& audio, const std::string& name) {
    for (const auto& e : audio.events)
        if (e.kind == NullAudio::Event::Effect && e.name == name) return true;
    return false;
}

// Steps until `done` holds; the frames that took.
template <class Done> int framesUntil(TestWorld& world, Done done) {
    for (int frames = 1; frames <= 3000; ++frames) {
        world.step();
        if (done()) return frames;
    }
    return -1;
}

// A cue fits when it has closed by the end of its scene, and the scene does not outlast it
// by more than `slack` frames.
void expectFits(int index, int sceneFrames, int slack) {
    SCOPED_TRACE("track " + std::to_string(index));
    ASSERT_GT(sceneFrames, 0);
    const synth::Song song = track(index);
    EXPECT_LE(closingFrames(song), sceneFrames);
    EXPECT_GE(loopFrames(song), sceneFrames - slack);
}

} // namespace

TEST(Cues, TheStarTrackClosesAsTheStarRunsOut) {
    TestWorld world;
    world.loadMap(flatMap());
    Pelko::musika = 0;
    world.audio.events.clear();
    Player::starMe();
    const int star = framesUntil(world, [&] { return musicStarts(world.audio).size() == 2; });
    EXPECT_EQ(musicStarts(world.audio).back().first, "music_0");
    expectFits(3, star, 10);
}

TEST(Cues, TheBossEntranceClosesAsTheFightBegins) {
    TestWorld world;
    world.loadMap(flatMap(40));
    Player::ResetPlayer(301, 301); // past the point that locks an arena whose edge is at 500
    Pelko::musika = 2;
    Pelko::instEnemies.push_back(std::make_unique<Vorgul>(900, 279, 500, 6, 0, 0, 3, 20));
    world.audio.events.clear();
    framesUntil(world, [&] { return !musicStarts(world.audio).empty(); });
    ASSERT_EQ(musicStarts(world.audio).back().first, "music_4");
    const int entrance = framesUntil(world, [&] { return musicStarts(world.audio).size() == 2; });
    EXPECT_EQ(musicStarts(world.audio).back().first, "music_5");
    expectFits(4, entrance, 10);
}

TEST(Cues, EachEndingTrackClosesWithinItsPart) {
    TestWorld world;
    world.loadMap(flatMap(16));
    Pelko::musika = 13;
    Pelko::instObjects.push_back(std::make_unique<GameEnd>());
    world.audio.events.clear();
    // The first part plays once while the castle lifts off; the jingle marks the flash.
    const int liftOff = framesUntil(world, [&] { return playedEffect(world.audio, "jingle"); });
    expectFits(7, liftOff, 30);
    EXPECT_GE(closingFrames(track(7)), liftOff - kLongestGapFrames); // no gap before the jingle
    const int flash = framesUntil(world, [&] { return musicStarts(world.audio).size() == 2; });
    ASSERT_EQ(musicStarts(world.audio).back().first, "music_8");
    EXPECT_GE(effectFrames("jingle"), flash - kLongestGapFrames); // it rings through the flash
    // The second part plays from the end of the flash until the title screen is back.
    const int closing = framesUntil(world, [] { return Pelko::sequence == 4; });
    expectFits(8, closing, 30);
}

TEST(Cues, TheTimeCountBeginsUnderTheFanfare) {
    TestWorld world;
    world.loadMap(flatMap(40));
    Pelko::playerControllable = false;
    Pelko::instEffects.emplace(Pelko::instEffects.begin(),
                               std::make_unique<PlayerFinish>(100, 301, 0, 0, 400));
    Pelko::Hud->Time = 100;
    world.audio.events.clear();
    // The goal plays the fanfare as the walk starts; the count's ticks come after the walk.
    const int walk = framesUntil(world, [&] { return playedEffect(world.audio, "points"); });
    ASSERT_GT(walk, 0);
    EXPECT_GT(effectFrames("level_complete"), walk + 6); // the fanfare still rings
}
