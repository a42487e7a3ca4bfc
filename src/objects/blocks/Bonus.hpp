#pragma once
#include <cstdint>
#include <vector>

#include "objects/assets/SFX.hpp"
#include "objects/blocks/Block.hpp"

// A bonus block holding one coin or one item; it may stay invisible and passable until the
// hero jumps into it from below. Once emptied it is a used block for good.
class Bonus : public Block {
  public:
    // What a block holds.
    enum Contents : uint32_t { Used, OneCoin, Growth, Poison, ExtraLife, StarPower };

    Bonus(uint32_t Xpos, uint32_t Ypos, uint32_t typ, bool inv = false);
    void Update(uint32_t myID) override;
    void Headbutt(uint32_t myID) override;

    uint32_t type;
    bool invisible;
    uint32_t frame = 0;
    uint32_t wait = 0;
    Sound SFXsprout, SFXcoin;

  private:
    static constexpr double kUntouched = -1;
    bool takesHeadbutt() const;
    bool risingIntoHiddenBlock() const;
    void releaseContents();
    std::vector<ImagePtr> idle_;
    ImagePtr used_;
};
