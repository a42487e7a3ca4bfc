// Blocks hit from below, the coins they give and the items that come out of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "app/GameSession.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/blocks/Bonus.hpp"
#include "objects/blocks/Brick.hpp"
#include "objects/blocks/BrickMulti.hpp"
#include "objects/blocks/Coin.hpp"
#include "objects/blocks/Coin_Boom.hpp"
#include "objects/blocks/Coin_Jump.hpp"
#include "objects/blocks/Flower.hpp"
#include "objects/blocks/KillShroom.hpp"
#include "objects/blocks/LifeShroom.hpp"
#include "objects/blocks/Shroom.hpp"
#include "objects/blocks/Star.hpp"
#include "objects/enemies/Enemy_Fire.hpp"
#include "objects/enemies/Mobbit.hpp"
#include "objects/levels/LevelFile.hpp"
#include "objects/player/DeadPelko.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/Points.hpp"
#include "platform/Keys.hpp"
#include "support/TestWorld.hpp"

namespace {

// Blocks in these tests stand on row 9: their lower edge is at y 250, four rows above the
// floor, whose top is at y 325.
constexpr uint32_t kBlockY = 225;

template <class T, class List> std::vector<T*> all(List& list) {
    std::vector<T*> out;
    for (auto& e : list)
        if (auto* t = dynamic_cast<T*>(e.get())) out.push_back(t);
    return out;
}

template <class T, class List> T* first(List& list) {
    auto found = all<T>(list);
    return found.empty() ? nullptr : found.front();
}

ImagePtr art(const std::string& name) {
    return Pelko::classGFX->AccessGFX(name);
}

bool solidCell(double x, double y) {
    return Pelko::levelColl(x, y);
}

struct Blocks : ::testing::Test {
    std::unique_ptr<TestWorld> world;
    // A fresh game on a flat floor; tests with a table of cases start each case with it.
    void SetUp() override {
        world.reset();
        world = std::make_unique<TestWorld>();
        world->loadMap(flatMap(40));
        Player::ResetPlayer(100, 301); // small, standing on the floor
    }
    void grow(uint32_t size) {
        Player::pSize = size;
        Player::pHei = size ? 45 : 24;
        Player::pY = size ? 280 : 301;
    }
    template <class T, class... A> T* place(A... args) {
        Pelko::instBlocks.push_back(std::make_unique<T>(args...));
        return static_cast<T*>(Pelko::instBlocks.back().get());
    }
    template <class T, class... A> T* item(A... args) {
        Pelko::instObjects.push_back(std::make_unique<T>(args...));
        return static_cast<T*>(Pelko::instObjects.back().get());
    }
    // The image `picture` shows after each of `steps` steps, in order.
    std::vector<ImagePtr> shownOver(int steps, const std::shared_ptr<scene::Picture>& picture) {
        std::vector<ImagePtr> shown;
        for (int i = 0; i < steps; ++i) {
            world->step();
            shown.push_back(picture->image);
        }
        return shown;
    }
    // Steps until `done` holds, at most `limit` frames; returns the frames taken, or -1.
    int stepUntil(const std::function<bool()>& done, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            world->step();
            if (done()) return i;
        }
        return -1;
    }
    // One jump with Up held until the head bumps or the hero rises no more, then down again.
    void jumpAndLand() {
        int32_t ground = Player::pY;
        jumpToTheTop();
        stepUntil([ground] { return Player::pY == ground && Player::gravity == 0; });
    }
    // Jumps and stops after the frame in which the hero's head bumped or he rose no more.
    void jumpToTheTop() {
        world->press(keys::Up);
        world->step();
        stepUntil([] { return Player::gravity >= 0; });
        world->release(keys::Up);
    }
    int32_t score() const { return Pelko::Hud->Pnts; }
};

// --- Bricks and arbitration -------------------------------------------------------------------

TEST_F(Blocks, ASmallHeroBouncesABrickAndAGrownOneBreaksIt) {
    for (uint32_t size : {0u, 1u, 2u}) {
        SCOPED_TRACE(size);
        SetUp();
        grow(size);
        Brick* brick = place<Brick>(100u, kBlockY);
        auto picture = brick->GFX; // outlives a broken brick
        world->takeEffects();
        jumpToTheTop();
        ASSERT_EQ(Player::pY, 250); // the head met the brick's lower edge
        if (size == 0) {
            std::vector<double> lift;
            for (int i = 0; i < 11; ++i) {
                world->step();
                lift.push_back(std::round((kBlockY - picture->y) * 100) / 100);
            }
            EXPECT_EQ(lift, (std::vector<double>{0, 3.09, 5.88, 8.09, 9.51, 10, 9.51, 8.09, 5.88,
                                                 3.09, 0}));
            EXPECT_EQ(Pelko::instBlocks.size(), 1u);
            EXPECT_TRUE(solidCell(100, kBlockY));
            EXPECT_EQ(world->takeEffects(), (std::vector<std::string>{"jump", "bump"}));
        } else {
            EXPECT_TRUE(Pelko::instBlocks.empty());
            EXPECT_FALSE(solidCell(100, kBlockY)); // passable at once
            EXPECT_EQ(picture->parent(), nullptr);
            EXPECT_NE(first<Enemy_Fire>(Pelko::instEffects), nullptr);
            EXPECT_EQ(world->takeEffects(), (std::vector<std::string>{"jump", "bump", "brick"}));
        }
    }
}

TEST_F(Blocks, ABrokenBricksPieceFliesTheWayTheHeroRuns) {
    struct Case {
        double speed;
        double sideways;
    } cases[] = {{0, 0}, {99, 0}, {-99, 0}, {100, 1}, {250, 2}, {-368, -3}};
    grow(1);
    for (const Case& c : cases) {
        Pelko::instEffects.clear();
        Brick* brick = place<Brick>(100u, kBlockY);
        Player::speed = c.speed;
        brick->Headbutt(uint32_t(Pelko::instBlocks.size() - 1));
        auto* piece = first<Enemy_Fire>(Pelko::instEffects);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->moveX, c.sideways) << "speed " << c.speed;
    }
}

TEST_F(Blocks, OfTwoBlocksUnderOneJumpOnlyTheNearestReacts) {
    // The hero's left edge at 110 is 10 from the block at 100 and 15 from the one at 125,
    // whichever of them the list holds first.
    for (bool nearFirst : {true, false}) {
        SetUp();
        Player::ResetPlayer(110, 301);
        Brick* nearBrick = nullptr;
        Brick* farBrick = nullptr;
        if (nearFirst) {
            nearBrick = place<Brick>(100u, kBlockY);
            farBrick = place<Brick>(125u, kBlockY);
        } else {
            farBrick = place<Brick>(125u, kBlockY);
            nearBrick = place<Brick>(100u, kBlockY);
        }
        world->press(keys::Up);
        stepUntil([&] { return nearBrick->seq > 0 || farBrick->seq > 0; });
        EXPECT_GT(nearBrick->seq, 0) << nearFirst;
        EXPECT_EQ(farBrick->seq, 0) << nearFirst;
    }
}

TEST_F(Blocks, ABumpKnocksOneEnemyStandingOnTheBlock) {
    Brick* brick = place<Brick>(100u, kBlockY);
    Pelko::instEnemies.push_back(std::make_unique<Mobbit>(102u, kBlockY - 21));
    // One pixel higher, as walkers bob while they walk: still standing on it.
    Pelko::instEnemies.push_back(std::make_unique<Mobbit>(108u, kBlockY - 22));
    Pelko::instEnemies.push_back(std::make_unique<Mobbit>(150u, kBlockY - 21)); // beside it
    Enemy* lower = Pelko::instEnemies[0].get();
    Enemy* beside = Pelko::instEnemies[2].get();
    world->takeEffects();
    int32_t before = score();
    Player::dir = -1;
    brick->Headbutt(0);
    ASSERT_EQ(Pelko::instEnemies.size(), 2u); // only the higher index took the hit
    EXPECT_EQ(Pelko::instEnemies[0].get(), lower);
    EXPECT_EQ(Pelko::instEnemies[1].get(), beside);
    EXPECT_EQ(score(), before + 200);
    EXPECT_EQ(world->takeEffects(), (std::vector<std::string>{"kick"}));
    EXPECT_EQ(first<Enemy_Fire>(Pelko::instEffects)->moveX, -3); // the way the hero faces
}

// The coin brick and the bonus block bump what stands on them as the brick does.
TEST_F(Blocks, EveryKindOfBlockBumpsTheEnemyStandingOnIt) {
    std::vector<std::pair<const char*, std::function<Block*()>>> kinds = {
        {"coin brick", [&] { return place<BrickMulti>(100u, kBlockY); }},
        {"bonus block", [&] { return place<Bonus>(100u, kBlockY, uint32_t(Bonus::OneCoin)); }}};
    for (auto& [name, make] : kinds) {
        SetUp();
        Block* block = make();
        Pelko::instEnemies.push_back(std::make_unique<Mobbit>(102u, kBlockY - 21));
        block->Headbutt(0);
        EXPECT_TRUE(Pelko::instEnemies.empty()) << name;
        EXPECT_EQ(countOf<Enemy_Fire>(Pelko::instEffects), 1u) << name;
    }
}

// --- Coin bricks and bonus blocks -------------------------------------------------------------

TEST_F(Blocks, AMultiCoinBrickGivesFiveCoinsThenStaysAUsedBlock) {
    grow(1); // it never breaks, whatever the hero's size
    BrickMulti* multi = place<BrickMulti>(100u, kBlockY);
    for (int coin = 1; coin <= 5; ++coin) {
        jumpAndLand();
        EXPECT_EQ(Pelko::Hud->Coins, coin);
        EXPECT_EQ(multi->coins, uint32_t(5 - coin));
        EXPECT_EQ(multi->GFX->image, art(coin < 5 ? "bonus_brick" : "bonus_used"));
    }
    EXPECT_EQ(Pelko::instBlocks.size(), 1u);
    EXPECT_TRUE(solidCell(100, kBlockY));
    Pelko::instEffects.clear(); // the coins' jumps and pop-ups
    world->takeEffects();
    jumpAndLand();
    EXPECT_EQ(Pelko::Hud->Coins, 5);
    EXPECT_EQ(multi->seq, 0); // no bounce
    EXPECT_TRUE(all<Coin_Jump>(Pelko::instEffects).empty());
    EXPECT_EQ(world->takeEffects(), (std::vector<std::string>{"jump", "bump"}));
}

TEST_F(Blocks, ACoinBlocksCoinCountsAtOnceAndPaysOnItsTwentiethUpdate) {
    Bonus* block = place<Bonus>(100u, kBlockY, uint32_t(Bonus::OneCoin));
    jumpToTheTop();
    ASSERT_GT(block->seq, 0); // hit in the frame that just ran
    EXPECT_EQ(Pelko::Hud->Coins, 1);
    // The coin came out in the frame of the hit and had its first update in the same frame.
    auto* jump = first<Coin_Jump>(Pelko::instEffects);
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->fX, 105);
    EXPECT_EQ(jump->fY, kBlockY - 22.0 - 10);
    auto picture = [&] {
        for (int n = 1; n <= 4; ++n)
            if (jump->GFX->image == art("effect_coin_jump_" + std::to_string(n))) return n;
        return 0;
    };
    std::vector<int> pictures = {picture()};
    int32_t before = score();
    for (int update = 2; update < 20; ++update) {
        world->step();
        if (update <= 12) pictures.push_back(picture());
    }
    // The cycle starts again from its first count, not its second.
    EXPECT_EQ(pictures, (std::vector<int>{1, 2, 3, 3, 4, 1, 1, 2, 3, 3, 4, 1}));
    EXPECT_EQ(score(), before);
    EXPECT_EQ(first<Coin_Boom>(Pelko::instEffects), nullptr);
    world->step();
    EXPECT_EQ(first<Coin_Jump>(Pelko::instEffects), nullptr);
    EXPECT_EQ(score(), before + 200);
    auto* popup = first<Points>(Pelko::instEffects);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->fY, int32_t(kBlockY) - 16); // 124 pixels up, 16 above the block
    auto* sparkle = first<Coin_Boom>(Pelko::instEffects);
    ASSERT_NE(sparkle, nullptr);
    // Made in this frame's effect walk, it starts opaque and fades by a 24th each update.
    double alpha = sparkle->GFX->alpha;
    EXPECT_EQ(alpha, 1);
    int boomUpdates = stepUntil([&] {
        if (!first<Coin_Boom>(Pelko::instEffects)) return true;
        EXPECT_NEAR(alpha - sparkle->GFX->alpha, 1 / 24.0, 1e-12);
        alpha = sparkle->GFX->alpha;
        return false;
    });
    EXPECT_EQ(boomUpdates, 23);
    EXPECT_EQ(block->type, uint32_t(Bonus::Used));
    EXPECT_EQ(block->GFX->image, art("bonus_used"));
}

TEST_F(Blocks, AMushroomBlockChoosesItsItemWhenTheBounceEnds) {
    struct Case {
        uint32_t sizeAtHit;
        bool growsDuringBounce;
        bool flower;
    } cases[] = {{0, false, false}, {1, false, true}, {2, false, true}, {0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sizeAtHit << " " << c.growsDuringBounce);
        SetUp();
        grow(c.sizeAtHit);
        Bonus* block = place<Bonus>(100u, kBlockY, uint32_t(Bonus::Growth));
        jumpToTheTop();
        ASSERT_GT(block->seq, 0);
        if (c.growsDuringBounce) Pelko::playerBonus(0);
        world->takeEffects();
        world->step(10);
        EXPECT_TRUE(Pelko::instObjects.empty()); // still bouncing
        world->step();
        ASSERT_EQ(Pelko::instObjects.size(), 1u); // the 11th frame after the hit
        bool isFlower = first<Flower>(Pelko::instObjects) != nullptr;
        EXPECT_EQ(isFlower, c.flower);
        EXPECT_EQ(isFlower, !first<Shroom>(Pelko::instObjects));
        EXPECT_EQ(world->takeEffects(), (std::vector<std::string>{"sprout"}));
        EXPECT_EQ(block->type, uint32_t(Bonus::Used));
    }
}

TEST_F(Blocks, ABonusBlockShimmersUntilHitAndAnEmptyOneNeverReacts) {
    Bonus* full = place<Bonus>(100u, kBlockY, uint32_t(Bonus::StarPower));
    Bonus* empty = place<Bonus>(300u, kBlockY, uint32_t(Bonus::Used));
    std::vector<ImagePtr> shown = shownOver(18, full->GFX);
    EXPECT_EQ(shown[4], art("bonus_bonus_1"));
    EXPECT_EQ(shown[5], art("bonus_bonus_2"));
    EXPECT_EQ(shown[11], art("bonus_bonus_3"));
    EXPECT_EQ(shown[17], art("bonus_bonus_1"));
    EXPECT_EQ(empty->GFX->image, art("bonus_used"));
    Player::ResetPlayer(300, 301);
    world->takeEffects();
    jumpAndLand();
    EXPECT_EQ(empty->seq, -1);
    EXPECT_TRUE(Pelko::instObjects.empty());
    EXPECT_EQ(world->takeEffects(), (std::vector<std::string>{"jump", "bump"}));
}

TEST_F(Blocks, AHiddenBlockIsMetOnlyFromBelow) {
    // From the side: the hero walks through its cell on the floor.
    Bonus* side = place<Bonus>(200u, 300u, uint32_t(Bonus::OneCoin), true);
    EXPECT_FALSE(solidCell(200, 300));
    world->press(keys::Right);
    EXPECT_GT(stepUntil([] { return Player::pX > 240; }), 0);
    world->release(keys::Right);
    EXPECT_EQ(side->seq, -1);
    EXPECT_EQ(side->GFX->parent(), nullptr); // unseen
    // From above: the hero falls through its cell.
    Bonus* above = place<Bonus>(100u, kBlockY, uint32_t(Bonus::OneCoin), true);
    Player::ResetPlayer(100, 150);
    EXPECT_GT(stepUntil([] { return Player::pY == 301; }), 0);
    EXPECT_EQ(above->seq, -1);
    EXPECT_EQ(Pelko::Hud->Coins, 0);
    // From inside: a tall hero standing in the hidden cell of a lower block jumps out of it.
    Bonus* low = place<Bonus>(300u, 275u, uint32_t(Bonus::OneCoin), true);
    grow(1);
    Player::ResetPlayer(300, 280);
    jumpAndLand();
    EXPECT_EQ(low->seq, -1);
    EXPECT_FALSE(solidCell(300, 275));
    grow(0);
    Player::ResetPlayer(100, 301);
    // From below: the jump into it reveals it, makes it solid and stops the hero under it.
    world->takeEffects();
    world->press(keys::Up);
    stepUntil([&] { return above->seq != -1; });
    world->release(keys::Up);
    EXPECT_TRUE(solidCell(100, kBlockY));
    EXPECT_EQ(Player::pY, 250);
    EXPECT_LT(Player::gravity, 0); // still rising: the solid block stops him next frame
    EXPECT_EQ(above->GFX->parent(), Pelko::layerWall.get());
    EXPECT_EQ(above->GFX->image, art("bonus_used"));
    EXPECT_EQ(Pelko::Hud->Coins, 1);
    world->step();
    EXPECT_EQ(Player::gravity, 0);
    EXPECT_EQ(Player::pY, 250);
    EXPECT_EQ(world->takeEffects(), (std::vector<std::string>{"jump", "coin", "bump"}));
}

// --- Items ------------------------------------------------------------------------------------

// A solid block cell at (100, 225) for an item to rise out of.
struct Items : Blocks {
    void SetUp() override {
        Blocks::SetUp();
        Pelko::changeLevel(4, 9, 'x');
    }
};

TEST_F(Items, AMushroomRisesFor49FramesThenSetsOffTowardTheHero) {
    struct Case {
        int32_t heroX;
        int32_t dir;
    } cases[] = {{200, 1}, {103, 1}, {102, -1}, {20, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroX);
        SetUp();
        Player::ResetPlayer(c.heroX, 301);
        Shroom* shroom = item<Shroom>(100, int32_t(kBlockY));
        int32_t before = score();
        world->step(48);
        EXPECT_FALSE(shroom->seq);
        EXPECT_EQ(shroom->oY, kBlockY - 24.0);
        EXPECT_EQ(shroom->GFX->parent(), Pelko::layerHide.get()); // behind the block
        world->step();
        EXPECT_TRUE(shroom->seq);
        EXPECT_EQ(shroom->oX, 102);                // shifted by +2
        EXPECT_EQ(shroom->oY, kBlockY - 20.5);     // 24.5 up, shifted by +4
        EXPECT_EQ(shroom->GFX->y, kBlockY - 24.5); // the picture did not jump
        EXPECT_EQ(shroom->GFX->parent(), Pelko::layerFore.get());
        EXPECT_EQ(shroom->dir, c.dir);
        EXPECT_EQ(score(), before + 1000);
        world->step(2); // lands on its second walking frame
        EXPECT_EQ(shroom->oY, kBlockY - 21.0);
        EXPECT_EQ(shroom->GFX->x, shroom->oX - 2); // drawn up and left of its box
        EXPECT_EQ(shroom->GFX->y, shroom->oY - 4);
        EXPECT_EQ(shroom->gravity, 0);
        EXPECT_EQ(shroom->oX, 102 + 2 * c.dir);
    }
}

TEST_F(Items, AMushroomDroppedInTheOpenIsOutAtOnceAndPaysAtOnce) {
    Shroom* shroom = item<Shroom>(300, -40); // above the view, as the final arena drops one
    world->step();
    EXPECT_TRUE(shroom->seq);
    EXPECT_EQ(shroom->oY, -40 - 0.5 + 4);
    EXPECT_EQ(score(), 1000);
    EXPECT_EQ(shroom->dir, -1); // the hero stands to its left
}

TEST_F(Items, TheWalkingItemsButPoisonPayOnLeavingTheBlockAndTheFlowerOnlyWhenTaken) {
    struct Case {
        const char* name;
        std::function<Item*(Blocks&)> make;
        int32_t paid;
    } cases[] = {
        {"mushroom", [](Blocks& b) { return b.item<Shroom>(100, int32_t(kBlockY)); }, 1000},
        {"extra life", [](Blocks& b) { return b.item<LifeShroom>(100, int32_t(kBlockY)); }, 1000},
        {"star", [](Blocks& b) { return b.item<Star>(100, int32_t(kBlockY)); }, 1000},
        {"poison", [](Blocks& b) { return b.item<KillShroom>(100, int32_t(kBlockY)); }, 0},
        {"flower", [](Blocks& b) { return b.item<Flower>(100u, kBlockY); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Player::ResetPlayer(700, 301); // far off: nothing is taken
        Item* it = c.make(*this);
        world->step(48);
        EXPECT_EQ(score(), 0);
        world->step();
        ASSERT_TRUE(it->seq);
        EXPECT_EQ(score(), c.paid);
        auto* popup = first<Points>(Pelko::instEffects);
        EXPECT_EQ(popup != nullptr, c.paid > 0);
        // Placed before the +4 shift, 5 above the top it rose to; it has risen once since.
        if (popup) {
            EXPECT_EQ(popup->fY, int32_t(kBlockY - 24.5 - 5) - 1);
        }
    }
}

TEST_F(Items, AWalkingMushroomTurnsAtAWallAndIsLostBelowTheLevel) {
    Pelko::changeLevel(4, 9, ' ');
    Pelko::changeLevel(8, 12, 'x'); // a wall on the floor at x 200
    Player::ResetPlayer(20, 301);
    Shroom* shroom = item<Shroom>(150, 300); // free: out on its first update
    world->step();
    shroom->dir = 1;
    world->step(40);
    EXPECT_EQ(shroom->dir, -1);
    EXPECT_LE(shroom->oX + Shroom::kWid - 1, 199.0); // never inside the wall
    // Into a pit: the floor gone under it, it falls and is dropped 250 pixels below.
    for (uint32_t col = 5; col < 40; ++col)
        for (uint32_t row : {13u, 14u}) Pelko::changeLevel(col, row, ' ');
    double lastY = 0, fastest = 0;
    int frames = stepUntil([&] {
        if (Pelko::instObjects.empty()) return true;
        lastY = shroom->oY;
        fastest = std::max(fastest, shroom->gravity);
        return false;
    });
    EXPECT_GT(frames, 0);
    EXPECT_LE(lastY, 375.0 + 250); // it went on falling until it was past that
    EXPECT_GT(lastY + 10, 375.0 + 250);
    EXPECT_EQ(fastest, 10); // a long fall levels off at 10 pixels a frame
}

TEST_F(Items, AStarBouncesSixtyPixelsHighOnLevelGround) {
    Player::ResetPlayer(700, 301); // far away
    Star* star = item<Star>(300, 250);
    stepUntil([&] { return star->gravity == -5; }); // first landing
    double ground = star->oY;
    EXPECT_EQ(ground, 304.0);
    double top = ground;
    int frames = stepUntil([&] {
        top = std::min(top, star->oY);
        return star->gravity == -5;
    });
    EXPECT_EQ(top, ground - 60);
    EXPECT_EQ(frames, 50); // 49 frames in the air, landing on the 50th
    EXPECT_EQ(star->oY, ground);
}

TEST_F(Items, AStarSparklesWhileItRises) {
    Star* star = item<Star>(100, int32_t(kBlockY));
    std::vector<ImagePtr> shown = shownOver(12, star->GFX);
    EXPECT_FALSE(star->seq);
    EXPECT_EQ(shown[1], art("object_star_1"));
    EXPECT_EQ(shown[2], art("object_star_2"));
    EXPECT_EQ(shown[5], art("object_star_3"));
    EXPECT_EQ(shown[11], art("object_star_1"));
}

TEST_F(Items, AFlowerCanOnlyBeTakenOnceItIsOutAndStaysBehindTheWall) {
    Player::ResetPlayer(100, 201); // standing on the block it rises from
    Flower* flower = item<Flower>(100u, kBlockY);
    int32_t before = score();
    world->step(48);
    EXPECT_EQ(Pelko::instObjects.size(), 1u);
    EXPECT_EQ(Player::pSize, 0u);
    EXPECT_EQ(flower->GFX->parent(), Pelko::layerHide.get());
    EXPECT_EQ(flower->oX, 100);
    world->step();
    EXPECT_TRUE(Pelko::instObjects.empty());
    EXPECT_EQ(Player::pSize, 1u); // a small hero only grows
    EXPECT_EQ(score(), before + 1000);
    // The pop-up is centred 12 right of the flower's corner and starts 5 above its top; it has
    // risen once since.
    auto* popup = first<Points>(Pelko::instEffects);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GFX->x, std::trunc(112 - popup->GFX->width() / 2.0));
    EXPECT_EQ(popup->fY, int32_t(kBlockY - 24.5 - 5) - 1);
}

TEST_F(Items, EachItemDoesItsOwnThingOnTouch) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void(Blocks&)> make;
        std::function<void()> check;
        std::vector<std::string> sounds;
    } cases[] = {
        {"mushroom on a small hero",
         [] {},
         [](Blocks& b) { b.item<Shroom>(100, 290); },
         [] { EXPECT_EQ(Player::pSize, 1u); },
         {"powerup"}},
        {"mushroom on a fire hero",
         [] { Player::pSize = 2, Player::pHei = 45, Player::pY = 280; },
         [](Blocks& b) { b.item<Shroom>(100, 290); },
         [] {
             EXPECT_EQ(Player::pSize, 2u);
             EXPECT_EQ(Player::sequence, 0);
         },
         {"powerup"}},
        {"flower on a big hero",
         [] { Player::pSize = 1, Player::pHei = 45, Player::pY = 280; },
         [](Blocks& b) { b.item<Flower>(100u, 290u); },
         [] { EXPECT_EQ(Player::pSize, 2u); },
         {"powerup"}},
        {"extra life",
         [] {},
         [](Blocks& b) { b.item<LifeShroom>(100, 290); },
         [] { EXPECT_EQ(Pelko::Hud->Lives, 3); },
         {"life"}},
        {"star",
         [] {},
         [](Blocks& b) { b.item<Star>(100, 290); },
         [] { EXPECT_EQ(Player::starred, 400u); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Pelko::Hud->Lives = 2;
        c.prepare();
        c.make(*this);
        world->takeEffects();
        stepUntil([] { return Pelko::instObjects.empty(); }, 5);
        EXPECT_TRUE(Pelko::instObjects.empty());
        c.check();
        EXPECT_EQ(world->takeEffects(), c.sounds);
    }
}

TEST_F(Items, APoisonMushroomKillsEvenAStarredOrBlinkingHero) {
    struct Case {
        const char* name;
        uint32_t size;
        uint32_t starred, shield;
        uint32_t sizeAfter;
    } cases[] = {{"small", 0, 0, 0, 0}, {"starred", 1, 300, 0, 0}, {"blinking", 2, 0, 50, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        grow(c.size);
        Player::starred = c.starred, Player::shield = c.shield;
        int32_t before = score();
        item<KillShroom>(100, 290);
        stepUntil([] { return !Pelko::playerControllable; }, 5);
        EXPECT_FALSE(Pelko::playerControllable);
        EXPECT_NE(first<DeadPelko>(Pelko::instEffects), nullptr);
        EXPECT_EQ(Player::pSize, c.sizeAfter); // the next try starts one step lower
        EXPECT_EQ(score(), before);            // it pays nothing, not even for coming out
    }
}

TEST_F(Items, NothingIsTakenWhileTheHeroIsNotControllable) {
    item<Coin>(100.0, 300.0);
    item<Shroom>(100, 290);
    Pelko::playerControllable = false;
    world->step(5);
    EXPECT_EQ(Pelko::instObjects.size(), 2u);
    EXPECT_EQ(Pelko::Hud->Coins, 0);
}

// --- Coins ------------------------------------------------------------------------------------

TEST_F(Blocks, ACoinSpinsAndCountsWithoutPoints) {
    Coin* coin = item<Coin>(300.0, 300.0);
    EXPECT_EQ(coin->oX, 304);
    EXPECT_EQ(coin->oY, 302);
    EXPECT_EQ(coin->GFX->x, 300);
    std::vector<ImagePtr> shown = shownOver(12, coin->GFX);
    EXPECT_EQ(shown[2], art("object_coin_1"));
    EXPECT_EQ(shown[3], art("object_coin_2"));
    EXPECT_EQ(shown[7], art("object_coin_3"));
    EXPECT_EQ(shown[11], art("object_coin_1"));
    Player::ResetPlayer(290, 301);
    world->takeEffects();
    world->step();
    EXPECT_TRUE(Pelko::instObjects.empty());
    EXPECT_EQ(Pelko::Hud->Coins, 1);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(world->takeEffects(), (std::vector<std::string>{"coin"}));
}

// Coins turn on shared reels: each keeps the phase of its own first frame, and one taken
// leaves the others turning.
TEST_F(Blocks, CoinsMadeAtOtherFramesSpinFromTheirOwnStartAndATakenOneLeavesTheRestSpinning) {
    struct Coins {
        int madeAt;
        double x;
    } made[] = {{0, 300}, {0, 500}, {2, 700}, {4, 900}, {12, 400}, {13, 200}};
    const ImagePtr looks[] = {art("object_coin_1"), art("object_coin_2"), art("object_coin_3")};
    std::vector<std::pair<Coin*, Coins>> coins;
    for (int frame = 0; frame <= 40; ++frame) {
        for (const Coins& c : made)
            if (c.madeAt == frame) coins.push_back({item<Coin>(c.x, 300.0), c});
        if (frame == 20) Player::ResetPlayer(290, 301); // takes the first coin in this frame
        world->step();
        if (frame == 20) {
            ASSERT_EQ(Pelko::Hud->Coins, 1);
            std::erase_if(coins, [](auto& c) { return c.second.x == 300; });
            Player::ResetPlayer(100, 301);
        }
        for (auto& [coin, c] : coins)
            ASSERT_EQ(coin->GFX->image, looks[(frame + 1 - c.madeAt) / 4 % 3])
                << "made at " << c.madeAt << ", frame " << frame;
    }
    EXPECT_EQ(coins.size(), 5u);
}

TEST_F(Blocks, TheHundredthCoinIsALife) {
    Pelko::Hud->Coins = 99;
    Pelko::Hud->Lives = 2;
    item<Coin>(100.0, 300.0);
    world->takeEffects();
    world->step();
    EXPECT_EQ(Pelko::Hud->Coins, 0);
    EXPECT_EQ(Pelko::Hud->Lives, 3);
    EXPECT_EQ(world->takeEffects(), (std::vector<std::string>{"life", "coin"}));
}

// A breaking brick, a sprouting item and an extra life are sound effects: the sound switch
// alone decides whether they are heard, whatever the music switch says.
TEST_F(Blocks, BrickSproutAndLifeSoundsFollowTheSoundSwitchAlone) {
    for (bool sounds : {false, true}) {
        SetUp();
        Pelko::sounds = sounds, Pelko::music = !sounds;
        grow(1);
        place<Brick>(100u, kBlockY)->Headbutt(0);
        place<Bonus>(200u, kBlockY, uint32_t(Bonus::Growth))->Headbutt(0);
        world->step(20);
        Pelko::Hud->Coins = 99;
        item<Coin>(500.0, 290.0);
        item<LifeShroom>(500, 290)->seq = true;
        Player::pX = 500;
        world->step(40);
        std::vector<std::string> heard = world->takeEffects();
        for (const char* name : {"brick", "sprout", "life"})
            EXPECT_EQ(std::count(heard.begin(), heard.end(), name),
                      sounds ? (name[0] == 'l' ? 2 : 1) : 0)
                << name << (sounds ? " with sounds on" : " with sounds off");
    }
    Pelko::sounds = Pelko::music = true;
}

// --- Level lines ------------------------------------------------------------------------------

TEST(BlockLines, BadBlockLinesAreRefusedWithTheirLine) {
    struct Case {
        std::string line, message;
    } cases[] = {
        {"Bonus 100 225 6", "Bonus argument 3 (typ) must be from 0 to 5, not 6"},
        {"Bonus 100 225", "Bonus takes 3 to 4 arguments (x, y, typ, inv = false), not 2"},
        {"Bonus 100 225 1 yes", "Bonus argument 4 (inv) must be true or false, not yes"},
        {"Brick -25 100", "Brick argument 1 (x) must be from 0 to 11000, not -25"},
        {"BrickMulti 100 225 2.5", "BrickMulti argument 3 (coins) must be a whole number, not 2.5"},
        {"Coin 100", "Coin takes 2 arguments (x, y), not 1"},
    };
    for (const Case& c : cases) {
        std::string text = flatLevelText(20, 25, 300) + c.line + "\n";
        try {
            parseLevel("b.lvl", text);
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const LevelError& e) {
            EXPECT_EQ(std::string(e.what()), "b.lvl:19: " + c.message);
        }
    }
}

// --- The course ------------------------------------------------------------------------------

const std::string kCourse = PELKO_TEST_DIR "/fixtures/blocks.lvl";
const std::string kRoute = PELKO_TEST_DIR "/fixtures/blocks-route.rec";

template <class T> size_t alive() {
    return all<T>(Pelko::instBlocks).size() + all<T>(Pelko::instObjects).size();
}

TEST(BlockCourse, TheRecordedRunBreaksEveryBlockAndTakesEveryItem) {
    ReplayedCourse run(kCourse, kRoute);
    GameSession& game = *run.game;
    ASSERT_EQ(Pelko::instBlocks.size(), 11u);
    ASSERT_EQ(alive<Coin>(), 2u);
    int32_t lives = Pelko::Hud->Lives;
    uint32_t mostStar = 0;
    bool sawFlower = false, sawShroom = false, sawLife = false;
    while (!game.finished()) {
        game.frame();
        mostStar = std::max(mostStar, Player::starred);
        sawFlower |= alive<Flower>() > 0;
        sawShroom |= all<Shroom>(Pelko::instObjects).size() >
                     alive<LifeShroom>() + alive<Star>() + alive<KillShroom>();
        sawLife |= alive<LifeShroom>() > 0;
    }
    EXPECT_TRUE(sawShroom && sawFlower && sawLife);
    EXPECT_EQ(alive<Brick>(), 2u); // the bounced one and the far one of the pair
    for (Bonus* block : all<Bonus>(Pelko::instBlocks)) {
        EXPECT_EQ(block->type, uint32_t(Bonus::Used)) << block->bX;
        EXPECT_FALSE(block->invisible) << block->bX;
    }
    EXPECT_EQ(all<BrickMulti>(Pelko::instBlocks).front()->coins, 0u);
    EXPECT_EQ(alive<Coin>(), 0u);
    EXPECT_EQ(Pelko::Hud->Coins, 8); // one from a block, two loose, five from the coin brick
    EXPECT_EQ(Player::pSize, 2u);
    EXPECT_EQ(Pelko::Hud->Lives, lives + 1);
    EXPECT_GT(mostStar, 0u);
    EXPECT_EQ(alive<KillShroom>(), 1u); // out, and left behind
    EXPECT_TRUE(Pelko::playerControllable);
}

// Steers the hero through the course by watching where it is, and records the keys. Run it by
// hand to write the fixture again after the course or the rules change:
//   blocks_test --gtest_also_run_disabled_tests --gtest_filter='*WriteTheRoute'
TEST(BlockCourse, DISABLED_WriteTheRoute) {
    const int R = keys::Right, L = keys::Left, U = keys::Up;
    auto playing = [] { return Pelko::sequence == 1 && Pelko::playerControllable; };
    auto standing = [] {
        return Player::gravity == 0 && Player::pY == (Player::pSize ? 280 : 301);
    };
    auto stopped = [standing] { return Player::speed == 0 && standing(); };
    std::vector<Leg> legs = {{{}, playing}};
    // Walks to just under x (releasing early enough to slide there) and jumps straight up.
    auto headbutt = [&](int32_t x) {
        legs.push_back({{R}, [x] { return Player::pX >= x - 25; }});
        legs.push_back({{}, stopped});
        legs.push_back({{U}, [] { return Player::gravity >= 0; }});
        legs.push_back({{}, standing});
    };
    auto waitFor = [&](std::function<bool()> done) { legs.push_back({{}, done}); };
    headbutt(127);                                           // the brick bounces
    headbutt(202);                                           // a coin
    headbutt(352);                                           // the mushroom's block
    legs.push_back({{R}, [] { return Player::pX >= 385; }}); // ahead of it, where it will land
    waitFor([] { return Player::pSize == 1; });
    headbutt(478); // breaks the nearer brick
    for (int coin = 0; coin < 5; ++coin) {
        if (coin == 0)
            headbutt(602);
        else {
            legs.push_back({{U}, [] { return Player::gravity >= 0; }});
            legs.push_back({{}, standing});
        }
    }
    headbutt(677); // the used block: only a bump
    headbutt(777); // the flower's block
    legs.push_back({{L}, [] { return Player::pX <= 690; }});
    waitFor([] {
        auto* flower = first<Flower>(Pelko::instObjects);
        return flower && flower->seq && Player::speed == 0;
    });
    legs.push_back({{R}, [] { return Player::pX >= 712; }});
    legs.push_back({{R, U}, [] { return Player::pSize == 2; }}); // over the block
    legs.push_back({{R}, [standing] { return Player::pX >= 830 && standing(); }});
    legs.push_back({{}, stopped});
    headbutt(927); // reveals the hidden block
    legs.push_back({{R}, [] { return Player::pX >= 960; }});
    waitFor([] { return Pelko::Hud->Lives == 3; });
    headbutt(1077); // the star's block
    legs.push_back({{R}, [] { return Player::pX >= 1110; }});
    waitFor([] { return Player::starred > 0; });
    headbutt(1252); // poison
    legs.push_back({{R}, [] { return Player::pX >= 1500; }});
    waitFor([] { return alive<KillShroom>() > 0 && first<KillShroom>(Pelko::instObjects)->seq; });
    legs.push_back({{}, afterFrames(30)});

    auto inTime = [](const GameSession& game) { EXPECT_LT(game.frames(), 20000u); };
    EXPECT_EQ(recordLegs(kCourse, kRoute, 9, legs, false, inTime), legs.size());
}

} // namespace
