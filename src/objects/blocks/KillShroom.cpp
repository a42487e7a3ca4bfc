/*
 * Swaps the growth mushroom's reward for a call to hitPlayer(true).
 */
#include "objects/blocks/KillShroom.hpp"

#include "Pelko.hpp"

KillShroom::KillShroom(int32_t Xpos, int32_t Ypos) : Shroom(Xpos, Ypos, "object_killshroom") {}

void KillShroom::collect() {
    Pelko::hitPlayer(true);
}
