// The pipe plants, their fireballs and the spiked plant.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "objects/enemies/Enemy_Fire.hpp"
#include "objects/enemies/Fire_Boom.hpp"
#include "objects/enemies/Fireplant.hpp"
#include "objects/enemies/Flareweed.hpp"
#include "objects/enemies/Snapweed.hpp"
#include "objects/enemies/Thornweed.hpp"
#include "objects/player/Player.hpp"
#include "platform/Random.hpp"
#include "support/TestWorld.hpp"

namespace {

// A pipe that opens upwards at columns 10 and 11 (its top at y 275) and one that opens
// downwards from the ceiling at the same columns (its mouth's bottom at y 75).
std::vector<std::string> pipes() {
    auto rows = flatMap(40);
    auto pipeCells = [&rows](size_t row, char left, char right) {
        rows[row][10] = left, rows[row][11] = right;
    };
    pipeCells(0, '2', '3');
    pipeCells(1, '2', '3');
    pipeCells(2, '4', '5');
    pipeCells(11, '0', '1');
    pipeCells(12, '2', '3');
    return rows;
}

struct Plants : ::testing::Test {
    TestWorld world;
    void SetUp() override {
        world.loadMap(pipes());
        Random::seed(5);
        heroAt(500); // on the ground, far enough to let a plant rise, near enough to wake it
    }
    static void heroAt(int32_t x) { Player::ResetPlayer(x, 301); }
    static void bigHeroAt(int32_t x) {
        Player::ResetPlayer(x, 280);
        Player::pSize = 1, Player::pHei = 45;
    }
    template <class T> T* place(int32_t d) {
        // The pipe mouth's cell: (250, 275) below, (250, 50) above.
        Pelko::instEnemies.push_back(std::make_unique<T>(250, d == 1 ? 275 : 50, d));
        return static_cast<T*>(Pelko::instEnemies.back().get());
    }
    // Steps until `done` holds; the number of steps taken, or -1 after `limit`.
    int stepsUntil(const std::function<bool()>& done, int limit = 400) {
        for (int n = 1; n <= limit; ++n) {
            world.step();
            if (done()) return n;
        }
        return -1;
    }
};

// One cycle of a pipe plant: how many updates each stage takes and where the plant stands
// when it ends.
struct Cycle {
    const char* name;
    bool flare;
    int32_t d;
    int rise;       // updates from the start of rising until it is out
    double outY;    // eY when out
    int out;        // updates out
    int sink;       // updates of sinking
    double hiddenY; // eY back inside
};

class PlantCycle : public Plants, public ::testing::WithParamInterface<Cycle> {};

TEST_P(PlantCycle, HidesWaitsRisesStaysOutAndSinks) {
    const Cycle& c = GetParam();
    PipePlant* plant = c.flare ? static_cast<PipePlant*>(place<Flareweed>(c.d))
                               : static_cast<PipePlant*>(place<Snapweed>(c.d));
    EXPECT_EQ(plant->eX, 264);
    world.step(); // wakes up, ready to rise at once
    EXPECT_TRUE(plant->active);
    EXPECT_EQ(plant->timer, PipePlant::kWaiting);
    world.step();
    EXPECT_EQ(plant->timer, PipePlant::kRising);
    EXPECT_EQ(stepsUntil([&] { return plant->timer == PipePlant::kOut; }), c.rise);
    EXPECT_EQ(plant->eY, c.outY);
    uint32_t sinking = c.flare ? 105 : 160;
    EXPECT_EQ(stepsUntil([&] { return plant->timer == sinking; }), c.out);
    EXPECT_EQ(plant->eY, c.outY);
    EXPECT_EQ(stepsUntil([&] { return plant->timer == 0; }), c.sink);
    EXPECT_EQ(plant->eY, c.hiddenY);
    // Hidden for 100 updates, then it rises again, the hero being still away.
    EXPECT_EQ(stepsUntil([&] { return plant->timer == PipePlant::kRising; }), 101);
    // Drawn behind the tiles at its box less 2, and flipped 38 lower when hanging.
    auto& pic = *plant->frames.picture;
    EXPECT_EQ(pic.x, plant->eX - 2);
    EXPECT_EQ(pic.y, plant->eY - 2 + (c.d == -1 ? 38 : 0));
    EXPECT_EQ(pic.scaleY, c.d);
    EXPECT_TRUE(Pelko::layerHide->contains(plant->frames.picture));
}

// Out for 58 updates, or for three turns to the first picture, which come every 30 updates
// from the 31st of its life: the one that woke it counts as the first. Out of a ceiling pipe it
// is out in time for the turn at 31.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PlantCycle,
    ::testing::Values(Cycle{"SnapweedUpright", false, 1, 32, 243, 58, 35, 278},
                      Cycle{"SnapweedHanging", false, -1, 25, 75, 58, 36, 39},
                      Cycle{"FlareweedUpright", true, 1, 32, 243, 121 - 34, 35, 278},
                      Cycle{"FlareweedHanging", true, -1, 25, 75, 91 - 27, 36, 39}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Plants, AHeroOnThePipeKeepsThePlantInside) {
    // The hero's left edge from 72 px left to 50 px right of the plant's keeps it hidden.
    struct Case {
        int32_t dx;
        bool rises;
    } cases[] = {{-73, true}, {-72, false}, {0, false}, {50, false}, {51, true}};
    for (auto [dx, rises] : cases) {
        Pelko::instEnemies.clear();
        auto* plant = place<Snapweed>(1);
        heroAt(264 + dx);
        world.step(3);
        EXPECT_EQ(plant->timer, rises ? PipePlant::kRising : PipePlant::kWaiting) << dx;
    }
}

TEST_F(Plants, ARisingPlantFinishesItsCycleAndBitesAHeroWhoComesBack) {
    auto* plant = place<Snapweed>(1);
    world.step(10); // rising
    bigHeroAt(262);
    Player::pY = 230; // coming down onto it from above
    Player::gravity = 3;
    world.step();
    EXPECT_EQ(Pelko::stompID, -1); // no plant can be stomped
    EXPECT_EQ(Player::pSize, 0u);  // the bite
    EXPECT_EQ(Player::shield, 100u);
    world.step(30);
    EXPECT_GT(plant->timer, PipePlant::kOut); // it came out all the same
    EXPECT_EQ(plant->eY, 243);
}

TEST_F(Plants, AWakePlantThatHasNotRisenIsHarmlessInsideItsPipe) {
    auto* plant = place<Snapweed>(1);
    heroAt(264); // standing on the pipe, above the hidden plant
    Player::pY = 260;
    world.step(50);
    EXPECT_EQ(plant->timer, PipePlant::kWaiting);
    EXPECT_EQ(Player::shield, 0u);
    EXPECT_TRUE(Pelko::playerControllable);
}

TEST_F(Plants, AFlareweedSpitsThreeTimesOnlyWhileTheHeroIsNear) {
    struct Case {
        int32_t d;
        int32_t heroX;
        size_t spat;
        double startY, vertical;
    } cases[] = {{1, 500, 3, 243 + 5, -6}, {-1, 500, 3, 75 + 30, 1}, {1, 600, 0, 0, 0}};
    for (auto& c : cases) {
        Pelko::instEnemies.clear();
        Pelko::instObjects.clear();
        heroAt(c.heroX);
        Pelko::instEnemies.push_back(std::make_unique<Flareweed>(250, c.d == 1 ? 275 : 50, c.d));
        auto* plant = static_cast<PipePlant*>(Pelko::instEnemies.back().get());
        plant->active = true, plant->timer = PipePlant::kWaiting; // awake though far away
        size_t spat = 0;
        for (int i = 0; i < 120; ++i) {
            size_t before = Pelko::instObjects.size();
            world.step();
            if (Pelko::instObjects.size() <= before) continue;
            ++spat;
            auto* ball = dynamic_cast<Fireplant*>(Pelko::instObjects.back().get());
            ASSERT_NE(ball, nullptr);
            EXPECT_EQ(ball->oY, c.startY + ball->gravity - 0.2); // moved once already
            EXPECT_DOUBLE_EQ(ball->gravity - 0.2, c.vertical) << "spat at its speed";
            EXPECT_GT(ball->dir, 0); // toward the hero
            EXPECT_LT(ball->dir, 4);
        }
        EXPECT_EQ(spat, c.spat) << c.d << " " << c.heroX;
        EXPECT_EQ(plant->timer, 105u);
    }
}

TEST_F(Plants, StarShellFireballAndBumpRemoveAPipePlantButNotTheSpikedOne) {
    using Hit = std::function<bool()>;
    // Each blow covers the plant's corner at (264, 240).
    struct Case {
        const char* blow;
        Hit hit; // whether the blow was taken
        bool points;
    } blows[] = {
        {"star",
         [] { return Pelko::enemyStarHit(255, 235, 22, 24, 1), !Pelko::instEffects.empty(); },
         true},
        {"shell", [] { return Pelko::enemyShellHit(-1, 255, 235, 21, 21, 1) == 1; }, false},
        {"fireball", [] { return Pelko::enemyHitFireball(260, 236, 9, 9, 6); }, true},
        {"bump", [] { return Pelko::enemyHitFireball(255, 239, 25, 2, 1); }, true},
    };
    for (auto& b : blows) {
        for (bool spiked : {false, true}) {
            Pelko::instEnemies.clear();
            Pelko::instEffects.clear();
            if (spiked)
                Pelko::instEnemies.push_back(std::make_unique<Thornweed>(264, 240));
            else
                place<Flareweed>(1)->eY = 240;
            bool taken = b.hit();
            EXPECT_EQ(Pelko::instEnemies.size(), spiked ? 1u : 0u) << b.blow;
            EXPECT_EQ(countOf<Enemy_Fire>(Pelko::instEffects), 0u) << b.blow;
            EXPECT_EQ(taken, !spiked) << b.blow;
            EXPECT_EQ(Pelko::instEffects.size(), !spiked && b.points ? 1u : 0u) << b.blow;
        }
    }
}

TEST_F(Plants, APlantFireballBurstsOnTilesWithABumpAndOnTheHeroSilently) {
    struct Case {
        const char* where;
        int32_t x, y;
        double sideways, vertical;
        bool bump;
        int heroX;
    } cases[] = {
        {"floor", 100, 300, 0, 2, true, 500},
        {"wall", 240, 290, 3, 0, true, 500}, // the pipe at x 250
        {"hero", 100, 300, 0, 0, false, 98},
    };
    for (auto& c : cases) {
        Pelko::instObjects.clear();
        Pelko::instEffects.clear();
        heroAt(c.heroX);
        world.takeEffects();
        Pelko::instObjects.push_back(std::make_unique<Fireplant>(c.x, c.y, c.sideways, c.vertical));
        EXPECT_NE(stepsUntil([] { return Pelko::instObjects.empty(); }, 30), -1) << c.where;
        EXPECT_EQ(countOf<Fire_Boom>(Pelko::instEffects), 1u) << c.where;
        auto played = world.takeEffects();
        EXPECT_EQ(std::count(played.begin(), played.end(), "bump"), c.bump ? 1 : 0) << c.where;
        EXPECT_EQ(Player::shield > 0 || !Pelko::playerControllable, !c.bump) << c.where;
    }
}

TEST_F(Plants, APlantFireballOverAPitBurstsFarBelowTheLevel) {
    auto rows = pipes();
    rows[13].replace(10, 6, 6, ' ');
    rows[14].replace(10, 6, 6, ' ');
    world.loadMap(rows);
    // Dropped from rest at y 470 it passes 475 (the level's bottom plus 100) in its 8th update.
    Pelko::instObjects.push_back(std::make_unique<Fireplant>(300, 470, 0, 0));
    EXPECT_EQ(stepsUntil([] { return Pelko::instObjects.empty(); }), 8);
    EXPECT_EQ(countOf<Fire_Boom>(Pelko::instEffects), 1u);
}

TEST_F(Plants, TheSpikedPlantSwaysAndHurtsOnAnyTouch) {
    Pelko::instEnemies.push_back(std::make_unique<Thornweed>(400, 300));
    auto* weed = static_cast<Thornweed*>(Pelko::instEnemies.back().get());
    std::vector<size_t> shown;
    for (int i = 0; i < 20; ++i) {
        shown.push_back(weed->frames.shown());
        world.step();
    }
    EXPECT_EQ(shown,
              (std::vector<size_t>{2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}));
    // Its box against the hero is 21 x 21 from 2 px inside its corner.
    bigHeroAt(400 - 22 + 2);
    world.step();
    EXPECT_EQ(Player::shield, 0u); // edge to edge: no touch
    bigHeroAt(400 - 22 + 3);
    world.step();
    EXPECT_EQ(Player::shield, 100u);
    EXPECT_EQ(Pelko::stompID, -1);
}

} // namespace
