#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "objects/assets/SFX.hpp"
#include "platform/scene/Node.hpp"

// The heads-up display: score, coins, world and time along the top, and the level clock.
class TypeHud {
  public:
    TypeHud();
    const scene::NodePtr& Hud() const { return GFX; }
    void Update();
    void RedrawPnts();
    void RedrawCoins();
    void RedrawTime();
    void RedrawWorld();

    int32_t Pnts = 0;
    int32_t Coins = 0;
    int32_t Lives = 0;
    int32_t Time = 320;
    int32_t Interval = 20;
    uint32_t wait = 0;
    scene::NodePtr GFX;
    Sound SFXlife, SFXhurry;

  private:
    using Field = std::vector<std::shared_ptr<scene::Picture>>;
    void redrawField(Field& field, const std::vector<std::pair<int, int>>& digits, double y);
    Field score_, coins_, world_, time_;
    std::shared_ptr<scene::Picture> coinIcon_;
    std::vector<std::shared_ptr<scene::Picture>> coinFrames_;
};
