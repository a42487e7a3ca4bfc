// Each music cue against the frames its scene gives it: a cue longer than its scene is cut
// before its close, one much shorter starts again before the scene is over.
#include <gtest/gtest.h>

#include <fstream>

#include "objects/player/Player.hpp"
#include "objects/screens/GameEnd.hpp"
#include "platform/synth/Song.hpp"
#include "support/TestWorld.hpp"

namespace {

double trackFrames(int index) {
    const std::string file = PELKO_ASSET_DIR "/sound/music/" + std::to_string(index) + ".mml";
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    return synth::parseSong(text, file).seconds() * 60;
}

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
void expectFits(int track, int sceneFrames, int slack) {
    SCOPED_TRACE("track " + std::to_string(track));
    ASSERT_GT(sceneFrames, 0);
    EXPECT_LE(trackFrames(track), sceneFrames);
    EXPECT_GE(trackFrames(track), sceneFrames - slack);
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

TEST(Cues, EachEndingTrackClosesWithinItsPart) {
    TestWorld world;
    world.loadMap(flatMap(16));
    Pelko::musika = 13;
    Pelko::instObjects.push_back(std::make_unique<GameEnd>());
    world.audio.events.clear();
    // The first part plays once while the castle lifts off; the jingle marks the flash.
    const int liftOff = framesUntil(world, [&] { return playedEffect(world.audio, "jingle"); });
    expectFits(7, liftOff, 30);
    framesUntil(world, [&] { return musicStarts(world.audio).size() == 2; });
    ASSERT_EQ(musicStarts(world.audio).back().first, "music_8");
    // The second part plays from the end of the flash until the title screen is back.
    const int closing = framesUntil(world, [] { return Pelko::sequence == 4; });
    expectFits(8, closing, 30);
}
