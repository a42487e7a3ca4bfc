#include "objects/enemies/FlyRed.hpp"

#include <algorithm>

#include "objects/Numbers.hpp"
#include "objects/enemies/ShellkinRed.hpp"

namespace {

constexpr double kBand = 100;  // how far below its start it turns back up
constexpr double kFastest = 2; // px per update either way

} // namespace

FlyRed::FlyRed(uint32_t Xpos, uint32_t Ypos)
    : WingedShellkin(Xpos, Ypos, "enemy_fly_red_1", "enemy_fly_red_2"), starty(Ypos) {}

void FlyRed::fly(uint32_t myID) {
    (void)myID;
    faceHero();
    gravity += ydir;
    eY += gravity;
    gravity = std::clamp(gravity, -kFastest, kFastest);
    // It overshoots both edges while its speed turns round.
    if (eY > starty + kBand) ydir = -0.1;
    if (eY < starty) ydir = 0.1;
}

std::unique_ptr<Enemy> FlyRed::wingless() const {
    return std::make_unique<ShellkinRed>(num::u32(eX), num::u32(eY));
}
