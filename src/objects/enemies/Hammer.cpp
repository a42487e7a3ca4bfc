/*
 * Follows the thrower's pose for 30 updates, then flies on its own speed. The thrower is reached
 * through a shared handle that its destructor clears, so the pointer is read afresh and tested for
 * null in each update.
 */
#include "objects/enemies/Hammer.hpp"

#include "Pelko.hpp"
#include "objects/assets/GFX.hpp"
#include "objects/enemies/HammerShellkin.hpp"
#include "platform/Random.hpp"

Hammer::Hammer(const HammerShellkin& thrower)
    : Shellkin(thrower.handle), holder(scene::make<scene::Node>()) {
    holder->addChild(makePicture("effect_hammer", -10, -6));
    hold(thrower);
    Pelko::layerEffects->addChild(holder);
}

void Hammer::Update(uint32_t myID) {
    ++waiter;
    const HammerShellkin* thrower = *Shellkin;
    if (waiter <= 30 && thrower) hold(*thrower);
    if (waiter == 30) {
        oX = holder->x - 4;
        oY = holder->y - 4;
        // The sideways speed is 2 to just under 4 and fly halves it, giving 1 to 2 px an update.
        // With the thrower gone it is 0, and gone() removes the hammer in this same update.
        movX = thrower ? thrower->dir * (Random::next() + 1) * 2 : 0;
        movY = -(Random::next() + 1) * 2;
    } else if (waiter > 30) {
        fly();
    }
    if (gone()) {
        Pelko::removeObject(myID);
        holder->removeFromParent();
    }
}

// Raised behind its head in the first picture, swung forward in the second.
void Hammer::hold(const HammerShellkin& thrower) {
    bool right = thrower.dir > 0;
    bool swung = thrower.frame() == 1;
    holder->rotation = swung ? (right ? 90 : -90) : 0;
    holder->x = thrower.eX + (swung ? (right ? 28 : -8) : (right ? 16 : 2));
    holder->y = thrower.eY + (swung ? 22 : -2);
}

void Hammer::fly() {
    oX += movX / 2;
    oY += movY;
    holder->rotation += movX / 2;
    // The 8 x 8 hit box is centred on the holder, hence the 4 px.
    holder->x = oX + 4;
    holder->y = oY + 4;
    movY += 0.2;
    if (Pelko::playerCollide(oX, oY, 8, 8)) Pelko::hitPlayer(); // and it flies on
}

bool Hammer::gone() const {
    if (oY > double(Pelko::levelHei) * 25 + 250 || oY < -200) return true;
    // From here on the hammer outlives its thrower: 100 less the 30 held updates.
    if (waiter >= 100) return false;
    const HammerShellkin* thrower = *Shellkin;
    // The dead flag covers a thrower already beaten but not yet destroyed.
    return !thrower || thrower->dead;
}
