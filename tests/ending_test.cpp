// The closing scene: its phases, its music and the way back to the title screen.
#include <gtest/gtest.h>

#include "app/Recording.hpp"
#include "objects/enemies/Fire_Boom.hpp"
#include "objects/player/Player.hpp"
#include "objects/player/PlayerFinish.hpp"
#include "objects/screens/GameEnd.hpp"
#include "objects/screens/TitleScreen.hpp"
#include "objects/screens/TypeHud.hpp"
#include "platform/Keys.hpp"
#include "platform/Random.hpp"
#include "support/TestWorld.hpp"

namespace {

using Event = NullAudio::Event;

bool played(const NullAudio& audio, const std::string& name) {
    for (auto& e : audio.events)
        if (e.kind == Event::Effect && e.name == name) return true;
    return false;
}

// The scene as an ending level sets it up, seen after the previous level ended far right.
struct Ending : ::testing::Test {
    TestWorld world;
    GameEnd* scene = nullptr;

    void SetUp() override {
        world.loadMap(flatMap(16));
        Pelko::musika = 13;
        Pelko::moveScrolledLayers(-3000);
        Pelko::instObjects.push_back(std::make_unique<GameEnd>());
        scene = dynamic_cast<GameEnd*>(Pelko::instObjects.back().get());
        world.audio.events.clear();
    }

    // Steps until the phase changes or the scene has handed over to the title screen;
    // returns the number of frames that took.
    int runPhase() {
        uint32_t phase = scene->seq;
        for (int frames = 1; frames <= 1000; ++frames) {
            world.step();
            // Once the title is back the scene is gone: do not look at it again.
            if (Pelko::sequence != 1 || scene->seq != phase) return frames;
        }
        return -1;
    }

    void runTo(uint32_t phase) {
        while (scene->seq < phase) ASSERT_GT(runPhase(), 0);
    }

    void switchMusic() { world.press(keys::M), world.release(keys::M); }
};

TEST_F(Ending, EveryPhaseLastsItsFramesAndTheLastReturnsToTheTitle) {
    const struct {
        uint32_t phase;
        int frames;
    } phases[] = {
        {GameEnd::kLiftOff, 423}, {GameEnd::kFlash, 200},  {GameEnd::kClosing, 150},
        {GameEnd::kPanel1, 315},  {GameEnd::kPanel2, 315}, {GameEnd::kPanel3, 315},
        {GameEnd::kPanel4, 629},
    };
    for (auto& want : phases) {
        SCOPED_TRACE(want.phase);
        ASSERT_EQ(scene->seq, want.phase);
        EXPECT_EQ(runPhase(), want.frames);
    }
    EXPECT_EQ(Pelko::sequence, 4u);
}

TEST_F(Ending, TheScenePictureStandsCentredOnTheGroundLine) {
    EXPECT_EQ(scene->GFXZ->y + scene->GFXZ->height(), 275);
    EXPECT_EQ(scene->GFXZ->x, (400 - scene->GFXZ->width()) / 2);
}

TEST_F(Ending, TheCastleStandsForAHundredFramesThenRisesFasterEachFrame) {
    EXPECT_EQ(scene->cX, 200 - scene->GFXC->width() / 2.0);
    world.step(101);
    EXPECT_EQ(scene->cY, 0);
    world.step();
    EXPECT_DOUBLE_EQ(scene->cY, -1.0 / 135);
    world.step();
    EXPECT_DOUBLE_EQ(scene->cY, -3.0 / 135);
    EXPECT_EQ(scene->castle->y, scene->cY);
}

TEST_F(Ending, ExplosionsStartAtTheCastlesBaseInViewFromTheFirstFrame) {
    EXPECT_EQ(Pelko::layerFore->x, 0);
    for (int frame = 0; frame < 3; ++frame) {
        world.step();
        auto* boom = dynamic_cast<Fire_Boom*>(Pelko::instEffects.back().get());
        ASSERT_NE(boom, nullptr);
        EXPECT_EQ(boom->holder->y, scene->cY + scene->GFXC->height());
        EXPECT_GE(boom->holder->x, scene->cX);
        EXPECT_LT(boom->holder->x, scene->cX + scene->GFXC->width());
    }
    EXPECT_EQ(Pelko::instEffects.size(), 3u);
    // Under the castle: the bursts are on a layer beneath the scene's own.
    EXPECT_LT(Pelko::root->indexOf(Pelko::layerFore), Pelko::root->indexOf(Pelko::layerGover));
}

TEST_F(Ending, TheSceneKeepsTheHeroAndTheHudHiddenAndCannotBePaused) {
    Player::GFX2->alpha = 1;
    Pelko::playerControllable = true;
    world.press(keys::Escape);
    world.step();
    EXPECT_EQ(Pelko::sequence, 1u);
    EXPECT_FALSE(Pelko::playerControllable);
    EXPECT_EQ(Player::GFX2->alpha, 0);
    EXPECT_EQ(Pelko::Hud->Hud()->alpha, 0);
}

TEST_F(Ending, TheFirstTrackPlaysOnceAndTheSecondLoopsFromTheFlash) {
    world.step();
    using Starts = std::vector<std::pair<std::string, double>>;
    EXPECT_EQ(musicStarts(world.audio), (Starts{{"music_7", 1}}));
    runTo(GameEnd::kFlash);
    EXPECT_TRUE(played(world.audio, "jingle"));
    runTo(GameEnd::kClosing);
    EXPECT_EQ(musicStarts(world.audio), (Starts{{"music_7", 1}, {"music_8", 100}}));
}

TEST_F(Ending, WithSoundsOffTheJingleIsSilentButTheMusicPlays) {
    Pelko::sounds = false;
    runTo(GameEnd::kClosing);
    EXPECT_FALSE(played(world.audio, "jingle"));
    EXPECT_EQ(musicStarts(world.audio).size(), 2u);
}

// Switching music off and on restarts the track that belongs to the phase, once; the switch
// itself starts nothing while the scene plays.
TEST_F(Ending, MusicSwitchedOffAndOnRestartsThePhasesTrack) {
    const struct {
        uint32_t phase;
        std::pair<std::string, double> track;
    } cases[] = {
        {GameEnd::kLiftOff, {"music_7", 1}},
        {GameEnd::kFlash, {"music_8", 100}},
        {GameEnd::kPanel4, {"music_8", 100}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.phase);
        runTo(c.phase);
        world.step(2);
        switchMusic();
        world.step(5);
        EXPECT_TRUE(scene->kifu);
        world.audio.events.clear();
        switchMusic();
        EXPECT_TRUE(musicStarts(world.audio).empty());
        world.step();
        EXPECT_EQ(musicStarts(world.audio), (std::vector{c.track}));
        EXPECT_FALSE(scene->kifu);
        world.step(3);
        EXPECT_EQ(musicStarts(world.audio).size(), 1u);
    }
}

TEST_F(Ending, MusicOffFromTheStartComesBackWithTheFirstTrack) {
    Pelko::music = false;
    world.step(10);
    EXPECT_TRUE(musicStarts(world.audio).empty());
    switchMusic();
    world.step();
    EXPECT_EQ(musicStarts(world.audio),
              (std::vector<std::pair<std::string, double>>{{"music_7", 1}}));
}

TEST_F(Ending, TheFlashAndTheClosingPictureFade) {
    runTo(GameEnd::kFlash);
    // The fades step by hundredths, so the edges are only as exact as their sums.
    constexpr double kEdge = 1e-9;
    world.step(101);
    EXPECT_GT(scene->flash->alpha, 1 - kEdge); // white for the first hundred and one frames
    world.step();
    EXPECT_NEAR(scene->flash->alpha, 0.99, kEdge);
    runTo(GameEnd::kClosing);
    world.step(50);
    EXPECT_LT(scene->kiss->alpha, kEdge);
    world.step();
    EXPECT_NEAR(scene->kiss->alpha, 0.01, kEdge); // seen from the 51st frame
    EXPECT_EQ(scene->bar->alpha, scene->kiss->alpha);
}

// With reduced flashing the white comes up slowly to half strength; the phase lasts as long.
TEST_F(Ending, WithReducedFlashingTheFlashFadesInAndStaysSoft) {
    runTo(GameEnd::kFlash);
    Pelko::reduceFlashing = true;
    double last = 0, most = 0, steepest = 0;
    int frames = 0;
    while (scene->seq == GameEnd::kFlash) {
        world.step(), ++frames;
        steepest = std::max(steepest, scene->flash->alpha - last);
        most = std::max(most, scene->flash->alpha);
        last = scene->flash->alpha;
    }
    Pelko::reduceFlashing = false;
    EXPECT_EQ(frames, 200);
    EXPECT_NEAR(most, 0.5, 1e-9);
    EXPECT_LT(steepest, 0.01);
}

TEST_F(Ending, EachPanelOpensAndClosesUnderTheBand) {
    runTo(GameEnd::kPanel1);
    EXPECT_GE(scene->bar2->alpha, 1); // the first text is set while the band covers it
    world.step(25);
    EXPECT_GT(scene->bar2->alpha, 0);
    world.step();
    EXPECT_LE(scene->bar2->alpha, 0); // fully shown from the 26th frame
    world.step(288 - 26);
    EXPECT_LE(scene->bar2->alpha, 0);
    world.step();
    EXPECT_GT(scene->bar2->alpha, 0);
    runTo(GameEnd::kPanel4);
    world.step(50);
    EXPECT_GT(scene->bar2->alpha, 0);
    world.step();
    EXPECT_LE(scene->bar2->alpha, 0); // the last panel opens on its 51st frame
    world.step(577 - 51);
    EXPECT_LE(scene->bar2->alpha, 0);
    world.step();
    EXPECT_GT(scene->bar2->alpha, 0);
}

TEST_F(Ending, ThePanelsShowTheirTextsCentredAndTheLastOneLarger) {
    runTo(GameEnd::kPanel2);
    auto& txt = *scene->txt;
    EXPECT_EQ(txt.text, "Congratulations    \n Game was easy?\n Play more on fangame site ");
    EXPECT_EQ(txt.scaleX, 1.5);
    EXPECT_EQ(txt.y, 309);
    runTo(GameEnd::kPanel3);
    std::string third = txt.text.substr(txt.text.rfind('\n') + 1);
    EXPECT_EQ(third, "     ");
    runTo(GameEnd::kPanel4);
    EXPECT_EQ(txt.text, "Thank You for Playing!");
    EXPECT_EQ(txt.scaleX, 2.5);
    EXPECT_EQ(txt.scaleY, 2.5);
    EXPECT_EQ(txt.y, 319);
    EXPECT_EQ(txt.x + txt.width * txt.scaleX / 2, 200);
    EXPECT_EQ(txt.alpha, 1);
}

TEST_F(Ending, TheEndDropsTheSceneAndOpensTheTitleWithoutTheHud) {
    runTo(GameEnd::kPanel4);
    world.store.records.clear();
    world.audio.events.clear();
    while (Pelko::sequence == 1) world.step();
    EXPECT_EQ(Pelko::sequence, 4u);
    EXPECT_TRUE(Pelko::stepping);
    ASSERT_NE(Pelko::TScreen, nullptr);
    EXPECT_TRUE(Pelko::instObjects.empty());
    EXPECT_TRUE(Pelko::instEffects.empty());
    EXPECT_TRUE(Pelko::layerGover->contains(Pelko::TScreen->GFX));
    EXPECT_EQ(Pelko::layerGover->numChildren(), 1u);
    EXPECT_TRUE(world.store.records.empty()); // leaving does not write the save record
    EXPECT_EQ(musicStarts(world.audio).back().first, "music_6");
    world.step();
    EXPECT_EQ(Pelko::TScreen->timer, 1u);
    EXPECT_EQ(Pelko::Hud->Hud()->alpha, 0);
}

// A new game's last goal leads into the shipped ending scene, and that back to the title.
TEST(EndingRoute, TheFirstWorldsLastGoalPlaysTheEndingAndReturnsToTheTitle) {
    TestWorld world;
    world.loadMap(flatMap());
    Pelko::levelid = 6;
    Pelko::Hud->Time = 0;
    Pelko::playerControllable = false;
    Pelko::instEffects.push_back(std::make_unique<PlayerFinish>(50, 301, 0, 0, 400));
    for (int i = 0; i < 1000 && Pelko::levelid == 6; ++i) world.step();
    ASSERT_EQ(Pelko::levelid, 7u);
    EXPECT_EQ(Pelko::sequence, 1u);
    ASSERT_EQ(Pelko::instObjects.size(), 1u);
    EXPECT_NE(dynamic_cast<GameEnd*>(Pelko::instObjects[0].get()), nullptr);
    EXPECT_EQ(world.store.records.at("PelkoQuestSave").at("level"), "7");
    int frames = 0;
    while (Pelko::sequence == 1 && frames < 5000) world.step(), ++frames;
    EXPECT_EQ(Pelko::sequence, 4u);
    EXPECT_EQ(frames, 423 + 200 + 150 + 3 * 315 + 629);
}

// The final boss beaten, the second ending seen, and the title's Continue taken: a saved 17
// continues at the arena, 16, which keeps the ending's track until the boss locks it in.
const std::string kArenaAgain = PELKO_TEST_DIR "/replays/continue-after-second-ending.rec";

TEST(EndingRoute, ContinueAfterTheSecondEndingPlaysTheFinalArena) {
    TestDoubles d;
    Recording rec = Recording::read(kArenaAgain);
    Random::seed(rec.seed);
    GameSession::Options o;
    o.start = rec.start, o.replay = &rec;
    GameSession game(d.services(), o);
    bool ended = false, shown = false, locked = false;
    while (!game.finished()) {
        game.frame();
        ended |= Pelko::levelid == 17 && Pelko::sequence == 4;
        bool playing = ended && Pelko::levelid == 16 && Pelko::sequence == 1;
        shown |= playing && Pelko::playerControllable && Player::GFX2->alpha == 1 &&
                 Pelko::Hud->Hud()->alpha == 1;
        locked |= playing && Pelko::musika == 5;
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(shown) << "the hero and the HUD are back in the arena";
    EXPECT_TRUE(locked) << "the boss locks the arena and plays his track";
    EXPECT_EQ(game.replayReport("continue-after-second-ending.rec"), "");
}

// Writes the recording above again: the shipped arena's own recording up to the ending's
// return to the title, Continue, then the same route from the arena's start until 120 frames
// after the lock. Run by hand after the rules change:
//   ending_test --gtest_also_run_disabled_tests --gtest_filter='*WriteContinueAfter*'
TEST(EndingRoute, DISABLED_WriteContinueAfterTheSecondEnding) {
    Recording arena = Recording::read(PELKO_TEST_DIR "/replays/level-16.rec");
    TestDoubles d;
    Random::seed(arena.seed);
    Recorder recorder(kArenaAgain, arena.seed, arena.start);
    GameSession::Options o;
    o.start = arena.start, o.recorder = &recorder;
    GameSession game(d.services(), o);
    uint64_t play = 0;
    for (; Pelko::sequence != 1; ++play) playRecorded(game, arena, play, play + 1);
    playRecorded(game, arena, play, arena.endFrame);
    const int Space = keys::Space;
    std::vector<Leg> toTheArena = {
        {{}, [] { return Pelko::sequence == 4; }},
        {{}, afterFrames(30)},
        {{Space}, afterFrames(1)}, // past the title's opening
        {{}, afterFrames(30)},
        {{Space}, [] { return Pelko::levelid == 16; }}, // Continue is chosen from the start
        {{}, [] { return Pelko::sequence == 1; }},
    };
    ASSERT_EQ(playLegs(game, toTheArena, 20000), toTheArena.size());
    uint64_t f = play;
    for (; Pelko::musika != 5 && f < arena.endFrame; ++f) playRecorded(game, arena, f, f + 1);
    ASSERT_EQ(Pelko::musika, 5u);
    playRecorded(game, arena, f, f + 120);
    recorder.finish(game.frames(), game.statusLine());
}

} // namespace
