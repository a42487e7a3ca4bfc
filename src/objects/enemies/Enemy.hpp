#pragma once
#include <cstdint>
#include <string>

#include "objects/Entry.hpp"
#include "objects/assets/SFX.hpp"
#include "platform/scene/Node.hpp"

// Base of every hostile creature in the enemy list. Besides the four operations every kind may
// replace, it keeps the motion and contact rules the kinds share, for them to call from their
// own Update.
class Enemy : public Entry {
  public:
    Enemy();

    // Knock-off by a star, a moving shell or (through FireballHit) a fireball or a bumped block.
    // Returns whether the enemy took it; by default it is immune.
    virtual bool Fire(uint32_t myID, int32_t dir);
    virtual void Stomp(uint32_t myID);
    // A hero's fireball or a block bumped from below touched the enemy; true means the hit is
    // taken. By default: knock-off, 200 points and the kick sound.
    virtual bool FireballHit(uint32_t myID, int32_t dir);

    bool active = false;
    bool bounce = true;
    bool alive = true;
    double eX = 0, eY = 0;
    double gravity = 0;
    int32_t dir = 0;
    uint32_t eWid = 0, eHei = 0;
    bool isShell = false;
    Sound SFXKick;

  protected:
    // Where the walking step looks for other enemies when moving left: the plain walker
    // probes from its own left edge, every other walker from one pixel beyond it.
    enum class LeftProbe { AtEdge, OneBeyond };

    // How a kind decides that the hero came from above: the hero's feet one frame back
    // against the enemy's top plus 5, strictly below or also level with it, and with the top
    // taken one frame back (the enemy's own fall undone) or where it is now.
    struct FromAbove {
        bool orLevel;
        bool ownGravity;
    };
    static constexpr FromAbove kStandardTest{false, true};

    // The activation rule. True while the enemy still waits, including the update in which it
    // wakes, which does nothing else. The hero within 250 px wakes every kind; `orWhen` is the
    // kind's own further reason.
    bool waitingForHero(bool orWhen = false);
    bool heroWithin250() const;
    void faceHero() { dir = heroToTheRight() ? 1 : -1; }
    bool heroToTheRight() const;

    // One pixel along `dir`; turns (undoing the step) at another enemy or where blockedAhead.
    void walkStep(uint32_t myID, LeftProbe probe);
    // A solid tile at the leading edge of the box.
    bool wallAhead() const;
    // Whether a walker turns back once it has stepped; kinds may add their own reasons.
    virtual bool blockedAhead() const { return wallAhead(); }

    // Falling: the pull is `factor` times the world's, the speed held at `cap`.
    void dropStep(double factor, double cap = 10);
    // Stands the box on the tile it sank into, `landing` px below that tile's row top.
    // Returns whether it landed in this update.
    bool landStep(double landing);
    bool fallStep(double factor, double landing, double cap = 10);
    // Falling for the walkers that remember a real fall (`fall`) and face the hero when it
    // ends.
    void fallFacingHero(bool& fall, double landing);

    bool heroFromAbove(FromAbove test = kStandardTest) const;
    // Hero contact of a kind that can be stomped: from above it offers itself for this
    // frame's stomp (not to a starred hero), otherwise it hurts him. `myID` is its current
    // index.
    void meetHero(uint32_t myID, FromAbove test = kStandardTest);
    void meetHero(uint32_t myID, uint32_t w, uint32_t h, FromAbove test);
    // Hero contact of a kind that cannot be stomped.
    void hurtHeroOnTouch() const;
    bool touchesHero() const;

    // A score pop-up over the enemy, where every award of the enemies appears.
    void award(const std::string& key) const;

    // Knocks itself off once it has dropped far below the level. True when it left the list.
    bool fellOut(uint32_t myID);

    // The usual knock-off: the picture makes way for `art` flying off from (x, y), sideways
    // by the blow's direction.
    bool knockOff(uint32_t myID, int32_t blowDir, const scene::NodePtr& picture, double x, double y,
                  const char* art);
};
