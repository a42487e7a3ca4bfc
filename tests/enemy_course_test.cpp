// A recorded run over the enemy course: a stomp, a kicked shell that runs down a row of every
// walking kind for the whole chain, fire from a distance, a beetle that shrugs it off and is
// kicked into a pit, and the goal; replayed exactly.
#include <gtest/gtest.h>

#include <map>

#include "app/GameSession.hpp"
#include "objects/blocks/Flower.hpp"
#include "objects/enemies/Fire_Boom.hpp"
#include "objects/enemies/Fireball.hpp"
#include "objects/enemies/Hardbug.hpp"
#include "objects/enemies/Mobbit.hpp"
#include "objects/enemies/Prickel.hpp"
#include "objects/enemies/ShellkinGreen.hpp"
#include "objects/enemies/ShellkinRed.hpp"
#include "objects/player/Player.hpp"
#include "objects/screens/Points.hpp"
#include "objects/screens/TypeHud.hpp"
#include "platform/Keys.hpp"
#include "support/TestWorld.hpp"

namespace {

const std::string kCourse = PELKO_TEST_DIR "/fixtures/enemies.lvl";
const std::string kRoute = PELKO_TEST_DIR "/fixtures/enemies-route.rec";

template <class T> std::vector<T*> all() {
    std::vector<T*> found;
    for (auto& entry : Pelko::instEnemies)
        if (auto* e = dynamic_cast<T*>(entry.get())) found.push_back(e);
    return found;
}

// The enemy of kind T nearest to the hero's right, or null.
template <class T> T* ahead() {
    T* best = nullptr;
    for (T* e : all<T>())
        if (e->eX + e->eWid > Player::pX && (!best || e->eX < best->eX)) best = e;
    return best;
}

// The effects of kind T that appeared since the last call with the same `before`.
template <class T> std::vector<T*> newEffects(std::set<const Entry*>& before) {
    std::set<const Entry*> now;
    std::vector<T*> fresh;
    for (auto& entry : Pelko::instEffects)
        if (auto* e = dynamic_cast<T*>(entry.get())) {
            now.insert(e);
            if (!before.count(e)) fresh.push_back(e);
        }
    before = std::move(now); // an address is only reused once its entry has left the list
    return fresh;
}

TEST(EnemyCourse, TheRecordedRunStompsKicksChainsAndBurnsItsWayToTheGoal) {
    ReplayedCourse run(kCourse, kRoute);
    GameSession& game = *run.game;
    ASSERT_EQ(Pelko::instEnemies.size(), 16u);
    std::set<const Entry*> pointsBefore, burstsBefore;
    std::string awards;
    size_t mostBalls = 0;
    int ballsOnTheBeetle = 0;
    while (!game.finished() && Pelko::playerControllable) {
        game.frame();
        for (Points* p : newEffects<Points>(pointsBefore))
            awards += p->GFX->image->name.substr(std::string("effect_points_").size()) + " ";
        size_t balls = 0;
        for (auto& entry : Pelko::instObjects)
            balls += dynamic_cast<Fireball*>(entry.get()) != nullptr;
        mostBalls = std::max(mostBalls, balls);
        ASSERT_LE(balls, 2u) << "frame " << game.frames();
        // A burst that the beetle outlives.
        for (Fire_Boom* boom : newEffects<Fire_Boom>(burstsBefore))
            for (Hardbug* beetle : all<Hardbug>())
                ballsOnTheBeetle += Pelko::Collide(boom->holder->x - 5, boom->holder->y - 5, 10, 10,
                                                   beetle->eX, beetle->eY, 20, 20);
        ASSERT_GE(Pelko::Hud->Lives, 2) << "lost a life at frame " << game.frames();
    }
    EXPECT_GE(Player::pX, 2400) << "at the goal";
    EXPECT_TRUE(all<Enemy>().empty()) << "every enemy was dealt with";
    EXPECT_EQ(awards, "100 "                                      // the walker
                      "200 500 "                                  // stomp and kick
                      "100 200 500 1000 2000 5000 8000 1up 5000 " // the row
                      "1000 1000 "                                // grown, then fiery
                      "200 200 200 200 "                          // burnt
                      "200 500 ");                                // the beetle
    EXPECT_EQ(mostBalls, 2u);
    EXPECT_GT(ballsOnTheBeetle, 0);
    while (!game.finished()) game.frame();
    EXPECT_EQ(game.replayReport("enemies-route.rec"), "");
    EXPECT_EQ(game.statusLine(), run.route.expect);
}

// Steers the hero over the course by watching where he and the enemies are, and records the
// keys. Run it by hand to write the fixture again after the course or the rules change:
//   enemy_course_test --gtest_also_run_disabled_tests --gtest_filter='*WriteTheRoute'
TEST(EnemyCourse, DISABLED_WriteTheRoute) {
    const int R = keys::Right, L = keys::Left, U = keys::Up, F = keys::Space;
    auto playing = [] { return Pelko::sequence == 1 && Pelko::playerControllable; };
    auto standing = [] {
        return Player::gravity == 0 && Player::pY == (Player::pSize ? 280 : 301);
    };
    auto stopped = [standing] { return Player::speed == 0 && standing(); };
    auto at = [](int32_t x) { return [x] { return Player::pX >= x; }; };
    // Within `gap` px of the next enemy of kind T.
    auto near = [](int32_t gap, auto kind) {
        return [gap] {
            using T = std::remove_pointer_t<decltype(kind)>;
            T* e = ahead<T>();
            return e && e->eX - Player::pX < gap;
        };
    };
    std::vector<Leg> legs = {{{}, playing}};
    auto add = [&](std::set<int> hold, std::function<bool()> done) {
        legs.push_back({std::move(hold), std::move(done)});
    };
    // The walker: jump onto it as it comes.
    add({R}, near(150, (Mobbit*)nullptr));
    add({R, U}, afterFrames(2));
    add({R}, [] { return all<Mobbit>().size() == 4; });
    add({R}, standing);
    // The shelled walker: wait for it and hop straight up so that it walks in under the hero;
    // he comes down on its shell again and kicks it away from himself.
    add({R}, at(380));
    add({}, stopped);
    add({}, [] { return ahead<ShellkinGreen>()->eX - Player::pX < 45; });
    add({U}, afterFrames(2));
    add({}, [] { return all<ShellkinGreen>().front()->isShell; });
    add({}, standing); // then after the shell, to see the chain
    add({R}, at(1090));
    add({R, U}, at(1210)); // over the pit
    add({R}, standing);
    // Walks to just under x (letting go early enough to slide there) and jumps straight up.
    auto headbutt = [&](int32_t x) {
        add({R}, at(x - 25));
        add({}, stopped);
        add({U}, [] { return Player::gravity >= 0; });
        add({}, standing);
    };
    add({L}, [] { return Player::pX <= 1230; });
    add({}, stopped);
    headbutt(1302); // the mushroom comes out
    add({R}, at(1335));
    add({}, [] { return Player::pSize == 1; });
    headbutt(1452); // the flower
    add({L}, [] { return Player::pX <= 1365; });
    add({}, [] { return Player::speed == 0; });
    add({}, [] {
        for (auto& o : Pelko::instObjects)
            if (auto* flower = dynamic_cast<Flower*>(o.get()); flower && flower->seq) return true;
        return false;
    });
    add({R}, at(1387));
    add({R, U}, [] { return Player::pSize == 2; }); // over the block
    add({R}, [standing] { return Player::pX >= 1505 && standing(); });
    add({R}, at(1660));
    add({}, stopped);
    // Fire at whatever comes.
    auto throwBalls = [&](int balls) {
        for (int ball = 0; ball < balls; ++ball) {
            add({F}, afterFrames(1));
            add({}, afterFrames(12));
        }
    };
    throwBalls(10);
    // The beetle wakes and comes; fire does nothing to it, so stomp it and kick the shell
    // into the pit.
    add({R}, at(1790));
    add({}, stopped);
    throwBalls(4);
    add({}, [] { return ahead<Hardbug>()->eX - Player::pX < 45; });
    add({U}, afterFrames(2));
    add({}, [] { return all<Hardbug>().front()->isShell; });
    add({}, [] { return all<Hardbug>().empty(); });
    add({R}, at(2160));
    add({R, U}, at(2290)); // over the pit
    add({R}, [] { return !Pelko::playerControllable; });
    add({}, [] { return Pelko::levelsFinished == 1; }); // the goal leads on
    add({}, afterFrames(30));

    auto printStatus = [](const GameSession& game) { std::cout << game.statusLine() << "\n"; };
    EXPECT_EQ(recordLegs(kCourse, kRoute, 5, legs, true, printStatus), legs.size());
}

} // namespace
