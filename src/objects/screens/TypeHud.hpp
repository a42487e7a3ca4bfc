#pragma once
#include <array>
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
    // The world label W-L of level `id`.
    struct World {
        int32_t world, stage;
    };
    static World worldOf(uint32_t id);
    // The font's picture of a digit; values the font lacks (10 and up) get the fallback.
    static ImagePtr digitImage(int32_t digit);

    int32_t Pnts = 0;
    int32_t Coins = 0;
    int32_t Lives = 0;
    int32_t Time = 320;
    int32_t Interval = 20;
    uint32_t wait = 0;
    scene::NodePtr GFX;
    Sound SFXlife, SFXhurry;

  private:
    // One picture per digit place, made once; a redraw swaps images and shows or hides places.
    using Field = std::vector<std::shared_ptr<scene::Picture>>;
    static Field makeField(const std::vector<double>& xs);
    void showDigit(const std::shared_ptr<scene::Picture>& place, int32_t digit, bool shown);
    // digitImage without a lookup by name: the finish count redraws every frame.
    ImagePtr digitPicture(int32_t digit) const;
    // Right-aligned decimal digits of `value`; without leading zeros unless asked for.
    void drawNumber(Field& field, int32_t value, bool leadingZeros);
    void runClock();
    void advanceCoinIcon();
    Field score_, coins_, world_, time_;
    std::shared_ptr<scene::Picture> coinIcon_;
    std::vector<ImagePtr> coinFrames_;
    std::array<ImagePtr, 10> digits_;
};
