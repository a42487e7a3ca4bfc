/*
 * Shared machinery for blocks hit from below. A derived Update tests headUnder(), calls offer()
 * and steps the bounce; its Headbutt starts that bounce and uses the other helpers. The two meet
 * only in seq, so bounceStep() has to run every frame.
 */
#include "objects/blocks/Block.hpp"

#include <cmath>
#include <numbers>

#include "Pelko.hpp"
#include "objects/Numbers.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/blocks/Coin.hpp"
#include "objects/blocks/Coin_Jump.hpp"
#include "objects/player/Player.hpp"

namespace {
constexpr double kBounceHeight = 10;
constexpr double kBounceStep = std::numbers::pi / 10; // ten frames of bounce
} // namespace

Block::Block(double x, double y, const std::string& art)
    : bX(x), bY(y), GFX(makePicture(art, x, y)) {}

bool Block::heroOverlapsFromBelow() const {
    // One row deeper than the tile, so a head resting on its lower edge counts.
    return Pelko::playerCollide(bX, bY, 25, 26);
}

bool Block::headUnder() const {
    return Player::hitHead && heroOverlapsFromBelow();
}

void Block::offer(uint32_t myID) const {
    Pelko::headbuttSetDistance(myID, bX);
}

void Block::bumpAbove() const {
    // A strip two pixels high just above the tile: for bY 100 it starts at 98.
    Pelko::enemyHitFireball(num::i32(bX), num::i32(bY - 2), 25, 2, Player::dir);
}

void Block::knockCoinOut(const Sound& SFXcoin) const {
    Coin::count(SFXcoin);
    Pelko::instEffects.push_back(std::make_unique<Coin_Jump>(bX + 5, bY - 22));
}

void Block::setCell(char c) const {
    Pelko::changeLevel(num::u32(bX / 25), num::u32(bY / 25), c);
}

void Block::startBounce() {
    seq = std::numbers::pi;
}

bool Block::bounceStep() {
    if (seq > 0) {
        // The sine is 0 at pi and 1 at pi/2, so the picture climbs ten pixels and comes back.
        GFX->y = bY - std::sin(seq) * kBounceHeight;
        seq -= kBounceStep;
        return true;
    }
    // seq is left alone at rest, which lets Bonus keep -1 as its mark for a block never hit.
    GFX->y = bY;
    return false;
}

std::vector<ImagePtr> imageSeries(const std::string& prefix, int count) {
    std::vector<ImagePtr> images;
    for (int i = 1; i <= count; ++i)
        images.push_back(Pelko::classGFX->AccessGFX(prefix + std::to_string(i)));
    return images;
}

void advanceCycle(uint32_t& wait, uint32_t& frame, uint32_t period,
                  const std::vector<ImagePtr>& images, scene::Picture& picture) {
    if (++wait < period) return;
    wait = 0;
    // images must not be empty, or this divides by zero; with three pictures frame runs 0, 1, 2,
    // 0.
    frame = uint32_t((frame + 1) % images.size());
    picture.image = images[frame];
}
