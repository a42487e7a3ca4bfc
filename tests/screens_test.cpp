// The screens between tries and around a game: lives, game over, the logo and the title.
#include <gtest/gtest.h>

#include "objects/levels/LevelSource.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/GameOver.hpp"
#include "objects/screens/Logo2.hpp"
#include "objects/screens/TitleScreen.hpp"
#include "objects/screens/TypeHud.hpp"
#include "objects/screens/WaitScreen.hpp"
#include "platform/Keys.hpp"
#include "support/TestWorld.hpp"

namespace {

// Every level the screens build here: flat ground.
const LevelSource& flatLevels() {
    // Static, because the fixtures put its address into Pelko::services and the rows are handed
    // out by reference; both must outlive the single test.
    static const LevelSource source(
        LevelDefinition(parseLevel("flat.lvl", flatLevelText(16, 50, 301))));
    return source;
}

const std::vector<std::string>& flatRows() {
    return flatLevels().definition(0).rows;
}

int musicStarts(const NullAudio& audio, const std::string& track) {
    int n = 0;
    // The comparison adds 1 for a matching event and 0 for another, so a track started twice
    // counts as 2.
    for (auto& e : audio.events) n += e.kind == NullAudio::Event::Music && e.name == track;
    return n;
}

// One frame with `key` pressed, then the key let go.
void tap(TestWorld& world, int key) {
    world.press(key);
    world.step();
    world.release(key);
}

// The lives screen as a level build puts it up: state 0 and one step at once.
void putUpLivesScreen() {
    Pelko::sequence = 0;
    Pelko::self->waitScreen();
}

// Two lives are padded to 0 and 2, twelve split into 1 and 2. Level 5 is labelled 2 and 2, which
// fits worlds of four levels: 5 / 4 + 1 and 5 % 4 + 1 are both 2.
TEST(LivesScreen, ShowsTheLivesInTwoDigitsAndTheNewWorldLabel) {
    struct Case {
        int32_t lives;
        const char *tens, *units;
    } cases[] = {{2, "font_0", "font_2"}, {12, "font_1", "font_2"}};
    for (const Case& c : cases) {
        TestWorld world;
        world.loadMap(flatRows());
        Pelko::Hud->Lives = c.lives;
        Pelko::levelid = 5;
        const scene::Node& hud = *Pelko::Hud->Hud();
        // levelid is already 5 here, yet the label still shows the old number: setting the level
        // does not redraw it, putting up the screen does.
        EXPECT_EQ(nameAt(hud, 238, 35), "font_1"); // not before the screen comes up
        putUpLivesScreen();
        const scene::Node& screen = *Pelko::Waiter->GFX;
        EXPECT_EQ(nameAt(screen, 217, 190), c.tens);
        EXPECT_EQ(nameAt(screen, 229, 190), c.units);
        EXPECT_EQ(nameAt(screen, 101, 140), "font_head");
        EXPECT_EQ(nameAt(screen, 200, 191), "font_x");
        EXPECT_EQ(nameAt(hud, 214, 35), "font_2");
        EXPECT_EQ(nameAt(hud, 238, 35), "font_2");
        // The lives screen sits directly below the HUD in the root's child order, so the HUD is
        // drawn over it.
        EXPECT_EQ(Pelko::root->indexOf(Pelko::Waiter->GFX) + 1,
                  Pelko::root->indexOf(Pelko::Hud->Hud()));
    }
}

TEST(LivesScreen, ClosesFiftyFramesAfterTheBuildFrameAndRunsOnePlayStep) {
    // The timing must be the same with music on or off; only the start of the track differs.
    for (bool music : {true, false}) {
        TestWorld world;
        world.loadMap(flatRows());
        Pelko::music = music;
        Pelko::musika = 2;
        putUpLivesScreen();
        // Forget what was played up to here, so that the count below covers only the closing of
        // the screen.
        world.audio.events.clear();
        world.step(50);
        EXPECT_EQ(Pelko::sequence, 0u);
        EXPECT_NE(Pelko::Waiter->GFX->parent(), nullptr);
        EXPECT_EQ(Pelko::Hud->Interval, 20);
        // The 51st step both closes the screen and runs play, which is why Interval drops from 20
        // to 19 in the same step.
        world.step();
        EXPECT_EQ(Pelko::sequence, 1u);
        EXPECT_EQ(Pelko::Waiter->GFX->parent(), nullptr);
        EXPECT_EQ(Pelko::Waiter->GFX->numChildren(), 1u); // the backdrop stays
        EXPECT_EQ(Pelko::Hud->Interval, 19);              // the first play step ran
        EXPECT_EQ(musicStarts(world.audio, "music_2"), music ? 1 : 0);
    }
}

// Leaving these screens can build a level, so the level source is set before a test begins.
// `world` is a member and therefore already exists when SetUp runs.
struct GameOverScreen : ::testing::Test {
    TestWorld world;
    void SetUp() override {
        Pelko::services.levels = &flatLevels();
        world.loadMap(flatRows());
    }
    // The hero's last death fall has just ended.
    GameOver& open() {
        Pelko::playerControllable = false;
        Pelko::Hud->Lives = 0;
        Pelko::instObjects.push_back(std::make_unique<GameOver>());
        // The list owns the screen; the reference is good only until the screen is taken out of
        // instObjects.
        return static_cast<GameOver&>(*Pelko::instObjects.back());
    }
};

TEST_F(GameOverScreen, SoundsEvenWithSoundsOffAndComesUpCentred) {
    Pelko::sounds = false;
    Pelko::checkPoint = 3;
    // Empties the record of effects, so that the next call returns only what opening the screen
    // played.
    world.takeEffects();
    GameOver& screen = open();
    EXPECT_EQ(world.takeEffects(), std::vector<std::string>{"gameover"});
    EXPECT_EQ(Pelko::checkPoint, 0u);
    EXPECT_TRUE(Pelko::layerGover->contains(screen.gameover));
    // The stage is 400 by 375, so its middle is at 200 and 187.5. No step has run yet: the
    // constructor alone places the picture.
    EXPECT_EQ(screen.gameover->x, 200 - screen.gameover->width() / 2.0);
    EXPECT_EQ(screen.gameover->y, 187.5 - screen.gameover->height() / 2.0);
}

TEST_F(GameOverScreen, EntriesAppearAfter180FramesAndKeysBeforeDoNothing) {
    GameOver& screen = open();
    // 100 + 1 + 78 steps make 179, one short of the entries; the single step after the checks is
    // the 180th. The keys pressed on the 101st must leave no trace in the selection.
    world.step(100);
    world.press(keys::Down);
    world.press(keys::Space);
    world.step();
    world.release(keys::Down);
    world.release(keys::Space);
    world.step(78);
    EXPECT_FALSE(Pelko::layerGover->contains(screen.entryContinue));
    EXPECT_EQ(screen.sel, 0u);
    world.step();
    ASSERT_TRUE(Pelko::layerGover->contains(screen.entryContinue));
    ASSERT_TRUE(Pelko::layerGover->contains(screen.entryQuit));
    EXPECT_EQ(screen.entryContinue->y, 230);
    EXPECT_EQ(screen.entryQuit->y, 250);
    EXPECT_EQ(screen.entryQuit->x, 200 - screen.entryQuit->width() / 2.0);
    EXPECT_EQ(screen.entryContinue->alpha, 1);
    EXPECT_EQ(screen.entryQuit->alpha, 0.5);
    tap(world, keys::Down);
    EXPECT_EQ(screen.sel, 1u);
    EXPECT_EQ(screen.entryContinue->alpha, 0.5);
    EXPECT_EQ(screen.entryQuit->alpha, 1);
    tap(world, keys::Up);
    EXPECT_EQ(screen.sel, 0u);
    tap(world, keys::Enter); // only Space confirms here
    // The screen is still in the list and play state 1 still holds, so Enter has neither continued
    // nor quit.
    EXPECT_EQ(Pelko::instObjects.size(), 1u);
    EXPECT_EQ(Pelko::sequence, 1u);
}

TEST_F(GameOverScreen, ContinueGoesBackOneLevelButNotOutOfTheWorld) {
    // Levels come in worlds of four. 3, 5 and 11 go back by one; 0 and 8 are the first of their
    // world and stay.
    struct Case {
        uint32_t from, to;
    } cases[] = {{0, 0}, {3, 2}, {5, 4}, {8, 8}, {11, 10}};
    for (const Case& c : cases) {
        world.loadMap(flatRows());
        Pelko::levelid = c.from;
        Pelko::Hud->Pnts = 4200;
        Pelko::Hud->Coins = 42;
        GameOver& screen = open();
        // Jumps over the wait, since keys do nothing before frame 180.
        screen.timer = 180;
        world.press(keys::Space);
        world.step();
        world.release(keys::Space);
        EXPECT_EQ(Pelko::levelid, c.to) << c.from;
        EXPECT_EQ(Pelko::Hud->Lives, 2);
        EXPECT_EQ(Pelko::Hud->Pnts, 0);
        EXPECT_EQ(nameAt(*Pelko::Hud->Hud(), 61, 35), ""); // the score shows one zero again
        EXPECT_EQ(Pelko::Hud->Coins, 42);
        EXPECT_EQ(Pelko::checkPoint, 0u);
    }
}

TEST_F(GameOverScreen, ContinueEndsTheFrameAtOnce) {
    GameOver& screen = open();
    screen.timer = 180;
    world.press(keys::Space);
    // The key is not released before the checks, because they look at the key state this step
    // leaves behind.
    world.step();
    EXPECT_TRUE(Pelko::isKeyPressed(5)); // the key ageing at the end of the step did not run
    EXPECT_EQ(Pelko::decreaseI, 0u);
}

TEST_F(GameOverScreen, QuitGoesToTheTitleKeepingTheScore) {
    Pelko::Hud->Pnts = 4200;
    GameOver& screen = open();
    // Copied out first: quitting empties instObjects and destroys the screen, so `screen` must not
    // be used after Space is tapped.
    auto picture = screen.gameover;
    screen.timer = 180;
    tap(world, keys::Down);
    world.audio.events.clear();
    tap(world, keys::Space);
    EXPECT_EQ(Pelko::sequence, 4u);
    EXPECT_TRUE(Pelko::stepping);
    ASSERT_NE(Pelko::TScreen, nullptr);
    EXPECT_TRUE(Pelko::instObjects.empty());
    EXPECT_FALSE(Pelko::layerGover->contains(picture));
    EXPECT_TRUE(Pelko::layerGover->contains(Pelko::TScreen->GFX));
    EXPECT_EQ(Pelko::Hud->Pnts, 4200);
    EXPECT_EQ(musicStarts(world.audio, "music_6"), 1);
    world.step();
    // The title was made during the step that quit, and its own count begins with the following
    // one.
    EXPECT_EQ(Pelko::TScreen->timer, 1u);
}

TEST(Logo, FadesInAndOutAndGivesWayToTheTitleAfter400Frames) {
    TestWorld world;
    scene::NodePtr screen = Pelko::Log2->GFX;
    auto logo = Pelko::Log2->GFX2;
    auto* field = dynamic_cast<scene::Shape*>(screen->children().front().get());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->colour, 0x000070u);
    EXPECT_EQ(field->width * field->height, 400.0 * 375);
    struct Mark {
        // Fading in adds 0.05 a frame, so frame 19 gives 0.95 and frame 20 is full. Fading out
        // takes 0.1 a frame from frame 380 and reaches 0 at 389.
        int frame;
        double alpha;
    } marks[] = {{1, 0.05}, {19, 0.95}, {20, 1}, {379, 1}, {380, 0.9}, {389, 0}};
    int frame = 0;
    for (const Mark& m : marks) {
        // The marks are absolute frames, so only the difference is stepped: from 1 to 19 that is
        // 18 steps.
        world.step(m.frame - frame);
        frame = m.frame;
        EXPECT_NEAR(logo->alpha, m.alpha, 1e-9) << m.frame;
    }
    EXPECT_TRUE(Pelko::layerGover->contains(screen));
    EXPECT_EQ(Player::GFX2->alpha, 0);
    world.step(399 - frame);
    EXPECT_EQ(Pelko::sequence, 3u);
    world.step();
    EXPECT_EQ(Pelko::sequence, 4u);
    EXPECT_FALSE(Pelko::layerGover->contains(screen));
}

// State 4 and one step make the title screen, so a test starts with frame 1 already run. `title`
// only borrows from Pelko::TScreen and dangles once that is reset.
struct Title : ::testing::Test {
    TestWorld world;
    TitleScreen* title = nullptr;
    void SetUp() override {
        Pelko::services.levels = &flatLevels();
        Pelko::sequence = 4;
        world.step();
        title = Pelko::TScreen.get();
    }
};

TEST_F(Title, IntroSlidesInAndFadesTheMenuInBetweenFrames351And370) {
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(Pelko::layerGover->contains(title->GFX));
    EXPECT_EQ(musicStarts(world.audio, "music_6"), 1);
    EXPECT_EQ(title->GFXfloor->numChildren(), 18u * 4);
    EXPECT_EQ(title->GFXfloor->x, -3);
    // One frame ran in SetUp, so 349 more make 350, the last with the menu unseen. Each of the
    // next 20 adds 0.05.
    world.step(349);
    EXPECT_EQ(title->timer, 350u);
    EXPECT_EQ(title->keys->alpha, 0);
    // After one frame the floor was at -3. Kept up for 350 frames, that pace would give -1050, so
    // the bounds show that the floor is set back as it scrolls.
    EXPECT_GE(title->GFXfloor->x, -48);
    EXPECT_LE(title->GFXfloor->x, -25);
    world.step();
    EXPECT_DOUBLE_EQ(title->keys->alpha, 0.05);
    world.step(19);
    EXPECT_EQ(title->keys->alpha, 1);
    EXPECT_EQ(title->text1->alpha, 0.5);
    EXPECT_EQ(title->text2->alpha, 1);
    EXPECT_EQ(title->hero->x, 231); // walks in at a pixel a frame
    world.step(50);
    // From 231 to 190 takes 41 frames at a pixel each; for the other 9 he stands still.
    EXPECT_EQ(title->hero->x, 190);
    EXPECT_EQ(title->logo->x, 200 - title->logo->width() / 2.0);
}

TEST_F(Title, AKeyHeldDownMovesTheSelectionOnce) {
    tap(world, keys::Space); // straight to the menu
    world.press(keys::Down);
    // The selection starts at 1 and wraps between two entries. A move on each of the four frames
    // would end at 1 again, so 0 proves a single move.
    world.step(4);
    EXPECT_EQ(title->sel, 0u);
}

TEST_F(Title, SpaceSkipsTheIntroAndOnlyTheMenuConfirms) {
    // Enter during the intro must neither confirm nor skip.
    tap(world, keys::Enter);
    EXPECT_EQ(title->sel, 1u);
    tap(world, keys::Space);
    EXPECT_EQ(title->timer, 400u);
    EXPECT_EQ(title->sel, 1u); // the same press does not confirm
    EXPECT_EQ(title->text2->alpha, 1);
    EXPECT_EQ(title->text1->alpha, 0.5);
    EXPECT_EQ(title->pX, 190u);
    tap(world, keys::Down);
    EXPECT_EQ(title->sel, 0u);
    EXPECT_EQ(title->text1->alpha, 1);
    tap(world, keys::Down);
    EXPECT_EQ(title->sel, 1u);
    Pelko::Hud->Pnts = 900;
    Pelko::checkPoint = 5;
    tap(world, keys::Enter);
    EXPECT_EQ(Pelko::Hud->Pnts, 0);
    EXPECT_EQ(Pelko::checkPoint, 0u);
    // Asked of Pelko::TScreen and not of `title`, which points to a destroyed screen by now.
    EXPECT_EQ(Pelko::TScreen, nullptr); // continue was taken and the level built
}

} // namespace
