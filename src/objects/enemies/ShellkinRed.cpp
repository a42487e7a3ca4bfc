#include "objects/enemies/ShellkinRed.hpp"

#include "Pelko.hpp"

namespace {

const ShellKind kRed = {
    .box = 21,
    .landing = 4,
    .art = {"enemy_tortel_red_1", "enemy_tortel_red_2", "enemy_shell_red_1", "enemy_shell_red_2",
            "enemy_shell_red_3", "enemy_shell_red_4"},
    .walkY = -16,
    .mirrorShift = 25,
    .shellY = -1,
    .freshShellX = -2,
    .chainAfterExtraLife = 0, // back to "100"
    .placedX = -3,
    .placedY = -5,
    .placedFacing = false,
    .walkerStompResetsWait = true,
    .shellStompResetsWait = true,
    .kickResetsWait = false,
};

} // namespace

ShellkinRed::ShellkinRed(uint32_t Xpos, uint32_t Ypos) : ShelledWalker(Xpos, Ypos, kRed) {}

bool ShellkinRed::blockedAhead() const {
    // No ground under the next step. Facing right, it only looks while on the ground; facing
    // left, also in the air, so a fall facing left turns it at once.
    double below = eY + eHei;
    bool ledge = dir > 0 ? gravity < 1 && !Pelko::levelColl(eX + eWid, below)
                         : !Pelko::levelColl(eX - 1, below);
    return ledge || wallAhead();
}
