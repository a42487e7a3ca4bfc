/*
 * Runs down the rest timer first, then the pause timer, and launches a Jumper only when both are
 * at zero.
 */
#include "objects/enemies/JumperThrower.hpp"

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/enemies/Jumper.hpp"
#include "platform/Random.hpp"

JumperThrower::JumperThrower(uint32_t x, uint32_t y, double height, double width, uint32_t wai,
                             uint32_t amo, uint32_t pau)
    : wait(wai), waiter(wai), amount(amo), amounter(amo), pause(pau), pauser(pau), sizeh(width),
      sizev(height) {
    eX = x;
    eY = y;
}

// With wait 100, pause 10 and amount 3, Jumpers go up on updates 111, 122 and 133, and the next
// burst starts on 244, since each burst also sits out one pause first.
void JumperThrower::Update(uint32_t myID) {
    (void)myID;
    if (waiter > 0) {
        --waiter;
    } else if (pauser > 0) {
        --pauser;
    } else {
        --amounter; // from 0 it wraps round, so a burst of 0 never ends
        pauser = pause;
        launch();
        if (amounter == 0) amounter = amount, waiter = wait;
    }
}

void JumperThrower::launch() const {
    double hor = (Random::next() - 0.5) * 2 * sizeh;
    // Two draws shift the start speed by less than 1 either way, small shifts being the likeliest.
    double less = Random::next();
    double more = Random::next();
    Pelko::instEnemies.push_back(
        std::make_unique<Jumper>(uint32_t(eX), uint32_t(eY), hor, num::i32(sizev - less + more)));
}
