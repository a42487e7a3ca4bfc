#include "objects/enemies/Flareweed.hpp"

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/enemies/Fireplant.hpp"
#include "objects/player/Player.hpp"
#include "platform/Random.hpp"

Flareweed::Flareweed(uint32_t Xpos, uint32_t Ypos, int32_t d)
    : PipePlant(Xpos, Ypos, d, "enemy_flareweed_1", "enemy_flareweed_2") {}

void Flareweed::pictureChanged() {
    if (frames.shown() != 0 || timer < kOut || timer >= sinkStage()) return;
    ++timer;
    if (heroWithin250()) spit();
}

// Toward the hero, sideways below 4 px a frame: up and over from a standing plant, straight
// down out of a hanging one.
void Flareweed::spit() const {
    double sideways = Pelko::Sign(Player::pX - eX) * 4 * Random::next();
    if (hanging())
        Pelko::instObjects.push_back(
            std::make_unique<Fireplant>(num::i32(eX + 10), num::i32(eY + 30), sideways, 1));
    else
        Pelko::instObjects.push_back(
            std::make_unique<Fireplant>(num::i32(eX + 10), num::i32(eY + 5), sideways, -6));
}
