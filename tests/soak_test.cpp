// What the random-input soak calls impossible, on a small map: each case changes one thing
// about a hero standing on the ground.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/Soak.hpp"
#include "objects/player/Player.hpp"
#include "support/TestWorld.hpp"

namespace {

struct Case {
    const char* name;
    std::function<void()> change;
    const char* report; // "" when the state is possible
};

// A hero of the small size stands with his feet on row 13 (y 325), x 100.
void standOnTheGround() {
    Player::pX = 100, Player::pY = 301, Player::pHei = 24, Player::pSize = 0, Player::crouch = 0;
}

TEST(SoakChecks, ImpossibleStatesAreNamedAndPossibleOnesPass) {
    const Case cases[] = {
        {"standing on the ground", [] {}, ""},
        {"one pixel into the ground", [] { Player::pY = 302; }, "inside a solid tile"},
        {"one pixel into a wall", [] { Player::pX = 104; }, "inside a solid tile"},
        {"just clear of a wall", [] { Player::pX = 103; }, ""},
        // Above the top row nothing is solid, however far up the hero jumps.
        {"above the map", [] { Player::pY = -60; }, ""},
        {"being pushed out from under a ceiling", [] { Player::pY = 302, Player::crouch = 2; }, ""},
        {"carried by the scene", [] { Player::pY = 302, Pelko::playerControllable = false; }, ""},
        {"grown but short", [] { Player::pSize = 1; }, "size, crouch and height"},
        {"grown and crouched", [] { Player::pSize = 1, Player::crouch = 1; }, ""},
        {"grown and standing", [] { Player::pSize = 2, Player::pY = 280, Player::pHei = 45; }, ""},
        {"speed not a number", [] { Player::gravity = std::nan(""); }, "not a number"},
        {"a hundred coins", [] { Pelko::Hud->Coins = 100; }, "out of its range"},
        {"lives below zero", [] { Pelko::Hud->Lives = -1; }, "out of its range"},
        {"three fireballs", [] { Pelko::radishNO = 3; }, "two fireballs"},
        {"an empty list entry", [] { Pelko::instBlocks.emplace_back(); }, "empty entry"},
    };
    for (const Case& c : cases) {
        TestWorld w;
        auto map = flatMap();
        map[12][5] = 'M'; // a wall tile at x 125..149, beside the hero
        w.loadMap(map);
        standOnTheGround();
        c.change();
        std::string report = impossibleState();
        if (*c.report == 0)
            EXPECT_EQ(report, "") << c.name;
        else
            EXPECT_NE(report.find(c.report), std::string::npos) << c.name << ": '" << report << "'";
        Pelko::instBlocks.clear();
    }
}

} // namespace
