// Hits that reach every enemy at once: star touches, fireballs, bumps and moving shells.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/enemies/Enemy.hpp"
#include "objects/screens/Points.hpp"

namespace {

// The box is whole already: only the enemy's place needs cutting.
bool touches(const Enemy& e, int32_t oX, int32_t oY, uint32_t oWid, uint32_t oHei) {
    return Pelko::overlap(oX, oY, oWid, oHei, num::cut(e.eX), num::cut(e.eY), e.eWid, e.eHei);
}

#ifndef NDEBUG
// Every enemy but `asking` that the box touches, highest index first, by walking the list.
std::vector<uint32_t> touchedByWalk(int64_t asking, int32_t oX, int32_t oY, uint32_t oWid,
                                    uint32_t oHei) {
    std::vector<uint32_t> found;
    for (int64_t i = int64_t(Pelko::instEnemies.size()) - 1; i >= 0; --i)
        if (i != asking && touches(*Pelko::instEnemies[size_t(i)], oX, oY, oWid, oHei))
            found.push_back(uint32_t(i));
    return found;
}

// Debug builds (the tests) make sure that the grid leaves out no enemy the walk would meet.
// The enemy that asks is refiled only after its update, and the walks pass it over.
void checkGrid(int64_t asking, int32_t oX, int32_t oY, uint32_t oWid, uint32_t oHei) {
    std::vector<uint32_t> found;
    if (!Pelko::enemyGrid.anyFromTop(oX, oWid, [&](uint32_t i) {
            if (i != asking && touches(*Pelko::instEnemies[i], oX, oY, oWid, oHei))
                found.push_back(i);
            return false;
        }))
        return;
    if (found != touchedByWalk(asking, oX, oY, oWid, oHei)) {
        std::fprintf(stderr, "the enemy grid disagrees with the list at (%d, %d)\n", oX, oY);
        std::abort();
    }
}
#else
void checkGrid(int64_t, int32_t, int32_t, uint32_t, uint32_t) {}
#endif

// Calls body(i) for the enemies the box may touch, in the order of a walk from the last index
// down, until it returns true; the grid narrows them down while the enemy walk runs.
template <class Body> bool fromTop(int32_t oX, uint32_t oWid, Body body) {
    if (auto answered = Pelko::enemyGrid.anyFromTop(oX, oWid, body)) return *answered;
    for (int64_t i = int64_t(Pelko::instEnemies.size()) - 1; i >= 0; --i)
        if (body(uint32_t(i))) return true;
    return false;
}

} // namespace

bool Pelko::enemyBounce(uint32_t myID, int32_t oX, int32_t oY, uint32_t oWid, uint32_t oHei) {
    checkGrid(myID, oX, oY, oWid, oHei);
    return fromTop(oX, oWid, [&](uint32_t i) {
        const Enemy& e = *instEnemies[i];
        return i != myID && e.bounce && touches(e, oX, oY, oWid, oHei);
    });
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

int32_t Pelko::enemyShellHit(int32_t myID, int32_t oX, int32_t oY, uint32_t oWid, uint32_t oHei,
                             int32_t dir) {
    checkGrid(myID, oX, oY, oWid, oHei);
    // Knock-offs change the list and so the grid: the candidates are taken first. Entries
    // below the one being hit do not change, and those are the ones still to come.
    std::vector<uint32_t> candidates;
    fromTop(oX, oWid, [&](uint32_t i) {
        candidates.push_back(i);
        return false;
    });
    int32_t hits = 0;
    int32_t sign = 1;
    for (int64_t i : candidates) {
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
        if (instEnemies.size() < before && i < myID) ++decreaseI;
        if (instEnemies.size() == before) enemyGrid.moved(size_t(i)); // a kind may jump away
    }
    return hits * sign;
}

// A chain of hits counts from 0: 0 gives "100", 7 gives "1up", and 8 or more falls back to "100".
std::string Pelko::givePointShell(uint32_t numb) {
    static const char* const chain[] = {"100", "200", "500", "1000", "2000", "5000", "8000", "1up"};
    return numb < 8 ? chain[numb] : "100";
}
