#pragma once
#include <cstdint>

#include "objects/enemies/Enemy.hpp"
#include "objects/enemies/Frames.hpp"
#include "platform/scene/Node.hpp"

// The boss. Once the hero comes near it locks the view into its arena, then walks and hops
// about, breathes flames and throws fireballs, and loses hit points to stomps and fireballs.
class Vorgul : public Enemy {
  public:
    Vorgul(uint32_t x, uint32_t y, uint32_t borderx, uint32_t hape, uint32_t flame, uint32_t hammer,
           uint32_t hammerno, uint32_t hammerpause);
    void Update(uint32_t myID) override;
    void Stomp(uint32_t myID) override;
    bool FireballHit(uint32_t myID, int32_t dir) override;

    enum Scroll : uint32_t { kWaiting, kSliding, kLocked };
    enum Action : uint32_t { kIdle, kFlames, kFireballs };
    static constexpr uint32_t kBlinkFrames = 120;
    static constexpr uint32_t kFireHits = 6;      // fireball hits that cost one hit point
    static constexpr int32_t kLockDistance = 200; // the hero this close to the edge locks it

    int32_t hp;
    uint32_t firehp = kFireHits;
    uint32_t damageWait = 0;
    uint32_t border;
    uint32_t scroll = kWaiting;
    uint32_t musicFundo = 0;
    uint32_t moveTo;
    uint32_t moveWait = 0;
    uint32_t action = kIdle;
    uint32_t frameTime = 0;
    uint32_t waiter = 0;
    uint32_t fl, ham, hamno, hampau;
    uint32_t hammerer1 = 0;
    uint32_t hammerer2 = 0;
    Frames GFX; // idle, idle, attacking, winding up
    Sound SFXbump, SFXhit, SFXgrowl, SFXkill, SFXradish;

  private:
    bool defeated(uint32_t myID);
    void countArenaMusic();
    void lockArena();
    void beginLock();
    void slideView();
    void pushHero();
    void fallAndHop();
    void walk();
    void attack();
    void idle();
    void breatheFlames();
    void pushFlames();
    void throwFireballs();
    void throwOne();
    void loseHitPoint();
    void place();
};
