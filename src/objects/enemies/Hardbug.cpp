/*
 * Supplies the ShellKind values and the answer to fireballs; ShelledWalker does the walking,
 * resting and sliding.
 */
#include "objects/enemies/Hardbug.hpp"

#include "Pelko.hpp"

namespace {

// ShelledWalker keeps a reference to this table, not a copy, so it must outlive every Hardbug; at
// namespace scope it does.
const ShellKind kHardbug = {
    .box = 20,
    .landing = 5,
    .art = {"enemy_hardbug_1", "enemy_hardbug_2", "enemy_hardbug_shell_1", "enemy_hardbug_shell_2",
            "enemy_hardbug_shell_3", "enemy_hardbug_shell_4"},
    .walkY = -4,
    .mirrorShift = 24,
    .shellY = -2,
    .freshShellX = -2,
    .chainAfterExtraLife = 0, // back to "100"
    .placedX = -2,
    .placedY = -4,
    .placedFacing = false,
    .walkerStompResetsWait = false,
    .shellStompResetsWait = false,
    .kickResetsWait = true,
};

} // namespace

Hardbug::Hardbug(uint32_t Xpos, uint32_t Ypos) : ShelledWalker(Xpos, Ypos, kHardbug) {}

bool Hardbug::FireballHit(uint32_t myID, int32_t dir) {
    (void)myID, (void)dir; // unharmed, no points: the ball is spent
    if (Pelko::sounds) SFXKick.play();
    return true;
}
