// A recorded run over the course that holds every attacker of the later worlds: the run must
// meet each of them at work, and replay exactly (the replay suite checks its digests too).
// The run is the level solver's; after the course or the rules it meets change, write it again
// from the project's top folder with this one command:
//   build/pelko-solve --level-file tests/fixtures/attackers.lvl
//       --out tests/replays/attackers-run.rec
#include <gtest/gtest.h>

#include <set>

#include "app/GameSession.hpp"
#include "objects/enemies/Bullet.hpp"
#include "objects/enemies/Fireball.hpp"
#include "objects/enemies/Fireplant.hpp"
#include "objects/enemies/Flareweed.hpp"
#include "objects/enemies/FlyGreen.hpp"
#include "objects/enemies/FlyRed.hpp"
#include "objects/enemies/Hammer.hpp"
#include "objects/enemies/Jumper.hpp"
#include "objects/enemies/Nimbrel.hpp"
#include "objects/enemies/Prickel.hpp"
#include "objects/enemies/PrickelShell.hpp"
#include "objects/enemies/Snapweed.hpp"
#include "objects/player/Player.hpp"
#include "support/TestWorld.hpp"

namespace {

const std::string kCourse = PELKO_TEST_DIR "/fixtures/attackers.lvl";
const std::string kRun = PELKO_TEST_DIR "/replays/attackers-run.rec";

// What the run has seen so far.
struct Sightings {
    std::set<std::string> seen;
    int32_t furthest = 0;

    void look() {
        furthest = std::max(furthest, Player::pX);
        for (auto& e : Pelko::instEnemies) {
            if (auto* plant = dynamic_cast<PipePlant*>(e.get()); plant && plant->timer > 101)
                seen.insert(std::string(plant->hanging() ? "hanging " : "upright ") +
                            (dynamic_cast<Flareweed*>(plant) ? "Flareweed" : "Snapweed") + " out");
            if (dynamic_cast<Bullet*>(e.get())) seen.insert("Bullet");
            if (dynamic_cast<Jumper*>(e.get())) seen.insert("Jumper");
            if (dynamic_cast<FlyGreen*>(e.get()) && e->gravity < 0) seen.insert("FlyGreen hopping");
            if (auto* f = dynamic_cast<FlyRed*>(e.get()); f && f->eY > f->starty + 50)
                seen.insert("FlyRed hovering");
            if (dynamic_cast<PrickelShell*>(e.get())) seen.insert("spiked ball thrown");
            if (dynamic_cast<Prickel*>(e.get())) seen.insert("spiked walker from a ball");
        }
        for (auto& o : Pelko::instObjects) {
            if (dynamic_cast<Fireplant*>(o.get())) seen.insert("Fireplant");
            if (auto* h = dynamic_cast<Hammer*>(o.get()); h && h->waiter > 30)
                seen.insert("Hammer thrown");
            if (auto* f = dynamic_cast<Fireball*>(o.get()); f && f->hostile)
                seen.insert("hostile Fireball");
        }
    }
};

TEST(Attackers, TheRecordedRunMeetsEveryAttackerAtWork) {
    ReplayedCourse run(kCourse, kRun);
    GameSession& game = *run.game;
    Sightings s;
    while (!game.finished()) {
        game.frame();
        s.look();
    }
    EXPECT_EQ(s.seen,
              (std::set<std::string>{"Bullet", "Fireplant", "FlyGreen hopping", "FlyRed hovering",
                                     "Hammer thrown", "Jumper", "hanging Flareweed out",
                                     "hanging Snapweed out", "hostile Fireball",
                                     "spiked ball thrown", "spiked walker from a ball",
                                     "upright Flareweed out", "upright Snapweed out"}));
    EXPECT_GT(s.furthest, 2900); // at the goal
    EXPECT_NE(game.statusLine().find("level=0 state=0 "), std::string::npos) << game.statusLine();
}

} // namespace
