#include "objects/enemies/FlyGreen.hpp"

#include "objects/Numbers.hpp"
#include "objects/enemies/ShellkinGreen.hpp"

FlyGreen::FlyGreen(uint32_t Xpos, uint32_t Ypos)
    : WingedShellkin(Xpos, Ypos, "enemy_fly_green_1", "enemy_fly_green_2") {}

void FlyGreen::fly(uint32_t myID) {
    walkStep(myID, LeftProbe::OneBeyond);
    // Half the world's pull; every landing starts the next hop at once.
    if (fallStep(0.5, 4)) gravity = -4;
}

std::unique_ptr<Enemy> FlyGreen::wingless() const {
    return std::make_unique<ShellkinGreen>(num::u32(eX), num::u32(eY));
}
