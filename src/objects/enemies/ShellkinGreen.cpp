/*
 * Sets the values ShelledWalker works with and leaves blockedAhead as inherited, where ShellkinRed
 * adds a ledge check.
 */
#include "objects/enemies/ShellkinGreen.hpp"

namespace {

// Held by reference in ShelledWalker, so it must outlive the walkers. The chain counter runs from
// 0 to 7, then through 5, 6 and 7 over and over until a stomp resets it.
const ShellKind kGreen = {
    .box = 21,
    .landing = 4,
    .art = {"enemy_tortel_green_1", "enemy_tortel_green_2", "enemy_shell_green_1",
            "enemy_shell_green_2", "enemy_shell_green_3", "enemy_shell_green_4"},
    .walkY = -16,
    .mirrorShift = 24,
    .shellY = -1,
    .freshShellX = -3,
    .chainAfterExtraLife = 5, // "5000" again
    .placedX = -2,
    .placedY = -16,
    .placedFacing = true,
    .walkerStompResetsWait = true,
    .shellStompResetsWait = false,
    .kickResetsWait = false,
};

} // namespace

ShellkinGreen::ShellkinGreen(uint32_t Xpos, uint32_t Ypos) : ShelledWalker(Xpos, Ypos, kGreen) {}
