// The hero's power states: growing, shrinking and dying.
#include "Pelko.hpp"
#include "objects/assets/SFX.hpp"
#include "objects/player/DeadPelko.hpp"
#include "objects/player/Player.hpp"

namespace {

// The new size holds at once. The nonzero sequence makes `hitPlayer` ignore ordinary hits for as
// long as it lasts.
void beginPowerChange(int32_t sequence, uint32_t size) {
    Player::pSize = size;
    Player::sequence = sequence;
    Player::sequenceFrame = 60;
}

// With `playerControllable` off, `playerCollide` answers false from here on.
void deathSteps() {
    Pelko::instEffects.push_back(std::make_unique<DeadPelko>(Player::pX, Player::pY - 21));
    Pelko::playerControllable = false;
    Player::GFX2->removeFromParent();
    // Sets the camera directly instead of through `centerScreen`, so the effects, the new
    // `DeadPelko` among them, get no `cameraJumped` call.
    if (Pelko::scrolling) {
        Pelko::scrollX = Pelko::cameraOffset(Player::pX);
        Pelko::moveScrolledLayers(Pelko::scrollX);
    }
    Pelko::classSFX->Play(-1);
    if (Pelko::sounds) Player::SFXdeath.play();
}

} // namespace

void Pelko::playerBonus(uint32_t type) {
    if (Player::pSize == 0) {
        // The box grows by 45 - 24 = 21, so the top moves up by 21 and the feet stay put: 100 + 24
        // and 79 + 45 both end at 124.
        Player::pHei = 45;
        Player::pY -= 21;
        Player::CeilPull();
        beginPowerChange(1, 1);
        Player::shield = 0;
    } else if (type == 1 && Player::pSize == 1) {
        beginPowerChange(-1, 2);
        Player::shield = 0;
    }
    if (sounds) Player::SFXpowerup.play();
}

void Pelko::hitPlayer(bool permaDeath) {
    // A shield, a running power change or a star each blocks an ordinary hit; `permaDeath` passes
    // all three.
    bool open = Player::shield == 0 && Player::sequence == 0 && Player::starred == 0;
    if (!open && !permaDeath) return;
    if (Player::pSize == 0) {
        deathSteps();
        return;
    }
    if (Player::pSize == 2) {
        beginPowerChange(-2, 1); // the height stays 45
    } else {
        if (Player::crouch != 1) { // a crouching hero is already small-sized
            Player::pHei = 24;
            Player::pY += 21;
        }
        beginPowerChange(2, 0);
    }
    // Set after the size change so that the next ordinary hits are ignored; a forced death clears
    // it again below.
    Player::shield = 100;
    if (permaDeath) {
        // A forced death still costs one power step, so the next try starts smaller.
        Player::sequence = 0;
        Player::sequenceFrame = 0;
        Player::shield = 0;
        deathSteps();
    } else if (sounds) {
        Player::SFXpowerdown.play();
    }
}
