/*
 * Rises by emergeStep() until seq is set, flickers throughout, and can be taken from then on.
 */
#include "objects/blocks/Flower.hpp"

#include "Pelko.hpp"
#include "objects/blocks/Block.hpp"
#include "objects/screens/Points.hpp"

namespace {
constexpr uint32_t kFramesPerPicture = 2;
constexpr double kSize = 25;
} // namespace

Flower::Flower(uint32_t Xpos, uint32_t Ypos)
    : Item(Xpos, Ypos, "object_flower_1"), images_(imageSeries("object_flower_", 4)) {}

void Flower::Update(uint32_t myID) {
    if (!seq) emergeStep();
    advanceCycle(wait, frame, kFramesPerPicture, images_, *GFX);
    // Only whole once it is out of the block.
    if (!seq || !touched(kSize, kSize)) return;
    // The points are paid on taking it, while a growth mushroom pays them on leaving its block.
    Pelko::instEffects.push_back(std::make_unique<Points>(oX + 12, oY - 5, "1000"));
    Pelko::playerBonus(1);
    vanish(myID);
}
