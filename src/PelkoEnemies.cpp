// Hits that reach every enemy at once: star touches, fireballs, bumps and moving shells.
#include "Pelko.hpp"
#include "objects/enemies/Enemy.hpp"
#include "objects/screens/Points.hpp"

namespace {

bool touches(const Enemy& e, int32_t oX, int32_t oY, uint32_t oWid, uint32_t oHei) {
    return Pelko::Collide(oX, oY, oWid, oHei, e.eX, e.eY, e.eWid, e.eHei);
}

} // namespace

// The list is only read here. `myID` is the caller's own index in `instEnemies`, left out so that
// an enemy does not bounce off itself.
bool Pelko::enemyBounce(uint32_t myID, int32_t oX, int32_t oY, uint32_t oWid, uint32_t oHei) {
    for (int64_t i = int64_t(instEnemies.size()) - 1; i >= 0; --i) {
        const Enemy& e = *instEnemies[size_t(i)];
        if (i == int64_t(myID) || !e.bounce) continue;
        if (touches(e, oX, oY, oWid, oHei)) return true;
    }
    return false;
}

void Pelko::enemyStarHit(int32_t oX, int32_t oY, uint32_t oWid, uint32_t oHei, int32_t dir) {
    // Walking down keeps the lower indices valid while enemies leave the list.
    for (int64_t i = int64_t(instEnemies.size()) - 1; i >= 0; --i) {
        // `Fire` can shorten the list, so the index is tested against its present size before it
        // is used.
        if (i >= int64_t(instEnemies.size())) continue;
        Enemy& e = *instEnemies[size_t(i)];
        if (!touches(e, oX, oY, oWid, oHei)) continue;
        Sound kick = e.SFXKick; // the enemy may be gone after Fire
        if (e.Fire(uint32_t(i), dir)) {
            if (sounds) kick.play();
            instEffects.push_back(std::make_unique<Points>(oX, oY, "200"));
        }
    }
}

// Stops at the first enemy whose `FireballHit` returns true. One that is touched but returns false
// lets the walk go on to the lower indices.
bool Pelko::enemyHitFireball(int32_t oX, int32_t oY, uint32_t oWid, uint32_t oHei, int32_t dir) {
    for (int64_t i = int64_t(instEnemies.size()) - 1; i >= 0; --i) {
        if (i >= int64_t(instEnemies.size())) continue;
        Enemy& e = *instEnemies[size_t(i)];
        if (touches(e, oX, oY, oWid, oHei) && e.FireballHit(uint32_t(i), dir)) return true;
    }
    return false;
}

// Packs two answers into one number: the size is the count of successful `Fire` calls, and a minus
// sign says that a touched enemy was a shell. Two hits with a shell among the touched give -2; no
// hits give 0 either way.
int32_t Pelko::enemyShellHit(int32_t myID, int32_t oX, int32_t oY, uint32_t oWid, uint32_t oHei,
                             int32_t dir) {
    int32_t hits = 0;
    int32_t sign = 1;
    for (int64_t i = int64_t(instEnemies.size()) - 1; i >= 0; --i) {
        if (i == myID || i >= int64_t(instEnemies.size())) continue;
        Enemy* e = instEnemies[size_t(i)].get();
        if (!touches(*e, oX, oY, oWid, oHei)) continue;
        if (e->isShell) sign = -1; // met another moving shell
        Sound kick = e->SFXKick;
        size_t before = instEnemies.size();
        if (e->Fire(uint32_t(i), dir)) {
            ++hits;
            if (sounds) kick.play();
        }
        // An enemy leaving from below `myID` moves the caller's shell down one place: with `myID`
        // 4, removing index 2 puts the shell at 3. `decreaseI` counts these shifts.
        if (instEnemies.size() < before && i < myID) ++decreaseI;
    }
    return hits * sign;
}

// A chain of hits counts from 0: 0 gives "100", 7 gives "1up", and 8 or more falls back to "100".
std::string Pelko::givePointShell(uint32_t numb) {
    static const char* const chain[] = {"100", "200", "500", "1000", "2000", "5000", "8000", "1up"};
    return numb < 8 ? chain[numb] : "100";
}
