#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "objects/Obj.hpp"
#include "objects/Reel.hpp"
#include "objects/assets/SFX.hpp"
#include "platform/Image.hpp"
#include "platform/scene/Node.hpp"

// A coin waiting in the air; touching it counts it.
class Coin : public Obj {
  public:
    // (typeX, typeY): the top-left corner of the coin's tile.
    Coin(double typeX, double typeY);
    void Update(uint32_t myID) override;
    // Counts one coin, a hundred of them making a life, with the coin's sound.
    static void count(const Sound& SFXcoin);

    std::shared_ptr<scene::Picture> GFX;
    Sound SFXcoin;

  private:
    std::vector<ImagePtr> images_;
    Reel::Seat spin_;
    int64_t touchX_ = 0, touchY_ = 0; // (oX, oY) cut to whole numbers, as every touch test uses
};
