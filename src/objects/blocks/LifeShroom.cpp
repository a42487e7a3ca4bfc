/*
 * Keeps the mushroom's 1000-point effect on leaving the block and, when taken, adds a "1up" effect
 * and the life sound.
 */
#include "objects/blocks/LifeShroom.hpp"

#include "Pelko.hpp"
#include "objects/screens/Points.hpp"

LifeShroom::LifeShroom(int32_t Xpos, int32_t Ypos)
    : Shroom(Xpos, Ypos, "object_lifeshroom"), SFXlife(Pelko::classSFX->accessSFX("life")) {}

void LifeShroom::collect() {
    Pelko::instEffects.push_back(std::make_unique<Points>(oX + 10, oY - 5, "1up"));
    if (Pelko::sounds) SFXlife.play();
}
