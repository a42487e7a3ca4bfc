#pragma once
#include <cstdint>
#include <string>

#include "objects/blocks/Item.hpp"

// The growth mushroom, and the walking items built on it: once out of its block it walks,
// turns at walls and falls until the hero takes it or it falls out of the level.
class Shroom : public Item {
  public:
    Shroom(int32_t Xpos, int32_t Ypos);
    void Update(uint32_t myID) override;

    static constexpr double kWid = 21, kHei = 21;

    int32_t dir = 1;
    double gravity = 0;

  protected:
    Shroom(int32_t Xpos, int32_t Ypos, const std::string& art);
    // Pays for leaving the block.
    virtual void emergedAward();
    // What the hero gets on touching it.
    virtual void collect();
    // How much faster it falls each frame.
    virtual double fallStep() const;
    virtual double landingSpeed() const { return 0; }
    // The star's sparkle; the mushrooms show one picture.
    virtual void animate() {}

  private:
    void leaveBlock();
    void walkStep();
    void fall();
    bool wallAhead() const;
};
