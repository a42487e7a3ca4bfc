/*
 * The constructor only picks the two pictures; PipePlant runs the stages.
 */
#include "objects/enemies/Snapweed.hpp"

Snapweed::Snapweed(uint32_t Xpos, uint32_t Ypos, int32_t d)
    : PipePlant(Xpos, Ypos, d, "enemy_snapweed_1", "enemy_snapweed_2") {}
