/*
 * Collects the outlines as filled shapes in one new group and hangs it on the game's root after
 * the children already there. The boxes are read from the static game state at the time of the
 * call and do not follow later movement.
 */
#include "app/HitBoxes.hpp"

#include "Pelko.hpp"
#include "objects/enemies/Enemy.hpp"
#include "objects/enemies/Fireball.hpp"
#include "objects/player/Player.hpp"

namespace {

constexpr uint32_t kHero = 0x30E030, kEnemy = 0xFF2020, kBall = 0xFFE020;

void line(scene::Node& group, double x, double y, double w, double h, uint32_t colour) {
    auto shape = scene::make<scene::Shape>();
    shape->fillRect(x, y, w, h, colour);
    group.addChild(shape);
}

// One-pixel edges lying just inside the box.
void outline(scene::Node& group, double x, double y, double w, double h, uint32_t colour) {
    if (w == 0 || h == 0) { // a point: a cross over it
        line(group, x - 3, y, 7, 1, colour);
        line(group, x, y - 3, 1, 7, colour);
        return;
    }
    line(group, x, y, w, 1, colour);
    // The last row inside the box: with y 10 and h 5 the edge lies on row 14.
    line(group, x, y + h - 1, w, 1, colour);
    line(group, x, y, 1, h, colour);
    line(group, x + w - 1, y, 1, h, colour);
}

} // namespace

void outlineHitBoxes() {
    auto group = scene::make<scene::Node>();
    if (Pelko::playerControllable)
        outline(*group, Player::pX, Player::pY, Player::pWid, Player::pHei, kHero);
    for (auto& entry : Pelko::instEnemies) {
        const Enemy& e = *entry;
        outline(*group, e.eX, e.eY, e.eWid, e.eHei, kEnemy);
    }
    // Fireballs are found by type among the other objects. Four pixels either side of the centre
    // make nine: oX 100 covers 96 to 104.
    for (auto& entry : Pelko::instObjects)
        if (auto* ball = dynamic_cast<const Fireball*>(entry.get()))
            outline(*group, ball->oX - 4, ball->oY - 4, 9, 9, kBall);
    // Over everything, the HUD included, shifted with the map like the enemies' layer.
    group->x = Pelko::layerFore->x;
    Pelko::root->addChild(group);
}
