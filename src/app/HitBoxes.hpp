#pragma once

// Outlines, over the play layers, every box the game tests for contact: the hero's in green,
// each enemy's in red (a point-sized one as a small cross) and each of the hero's or hostile
// fireballs in yellow. A developer's aid for screenshots: it adds pictures to the level, so
// it is meant to run once, after the last frame.
void outlineHitBoxes();
