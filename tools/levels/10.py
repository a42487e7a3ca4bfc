#!/usr/bin/env python3
from kit import Level

L = Level(10, width=267, genre=2, music=0, sky=1,
          idea="3-3: walkways of blocks high over a frosty plain, cannons standing on them and\n"
               "spiked walkers swarming the ground below. Stay up and keep moving.",
          beats=["introduce: the start walkway, one cannon ahead with room to duck its bullets",
                 "develop: walkways at changing heights over gaps of six, flyers in the gaps",
                 "twist: the hammer thrower on a walkway between two cannons",
                 "conclude: stepping stones over a chasm under cannon fire, then the stair down to the goal"])

# The plain is the lower road: its pits lie under gaps between the walkways, so a hero who fell
# jumps them with open sky overhead and never meets a ceiling in mid-jump.
for c0, c1 in ((0, 32), (36, 92), (97, 174), (190, 267)):
    L.strip(c0, c1)

# (first column, end column, row) of each walkway. The gaps widen from four to six as the level
# goes on; the last walkway before the stair is a chain of short pieces and stepping stones.
walks = ((0, 31, 9), (35, 61, 7), (66, 91, 10), (97, 124, 8), (130, 161, 10), (166, 173, 8),
         (175, 177, 7), (182, 184, 6), (190, 196, 9), (201, 226, 10))
for c0, c1, row in walks:
    L.blocks(c0, c1, row, ch="Q")


def cannon_on(col, walk_row):
    """A cannon whose base stands on the walkway."""
    L.set(col, walk_row - 1, "S")
    L.cannon(col, walk_row - 2)


def cannon_tower(col, top, walk_row):
    """A cannon raised on a post of the walkway. The plain below runs on under it: a hero who
    falls from the walkways can still go on, past the spiked walkers."""
    L.cannon(col, top)
    L.set(col, top + 1, "S")
    for row in range(top + 2, walk_row):
        L.set(col, row, "R")


# 1. Introduce: a gap of four up two, then a drop of three over five.
L.coin_row(10, 14, 8)
cannon_on(26, 9)
# A step at the first pit's edge: a hero who fell under the start walkway climbs back onto it
# (the pit before him is no jump with the walkways overhead).
L.bonus(31, 12, "used")
for col in (33, 73, 128, 198):
    L.bonus(col, 3 if col < 100 else 5, "used")
# Steps on the plain under the gaps: the lower road can climb back onto the walkways.
for col in (63, 125, 200):
    L.bonus(col, 12, "used")
L.enemy("Mobbit", 45, 6)
L.enemy("FlyRed", 63, 3)
L.brick_row(42, 46, 3)
L.brick_multi(46, 3)
L.brick_row(47, 50, 3)
L.coin_row(42, 50, 2)
cannon_on(56, 7)

# 2. Develop: gaps of six with nothing in them, up and down, flyers in the gaps, cannons on the
# walkways, spiked walkers below.
L.enemy("FlyRed", 94, 6)
L.enemy("FlyRed", 127, 6)
for col in (30, 48, 70, 85, 101, 112, 118, 136, 142, 150, 171, 192, 198, 205, 212, 217, 223):
    L.enemy("Prickel", col, 13)
cannon_tower(78, 7, 10)
cannon_on(88, 10)
L.coin_row(69, 73, 9)
L.bonus(93, 4, "mushroom", hidden=True)

# 3. Twist: the hammer thrower between two cannons.
cannon_on(99, 8)
L.enemy("HammerShellkin", 110, 6)
cannon_on(122, 8)
L.coin_row(104, 108, 6)
L.coin_row(114, 118, 6)
L.enemy("Mobbit", 140, 9)
cannon_tower(146, 7, 10)
cannon_on(158, 10)
L.bonus(163, 5, "life", hidden=True)
# A step for the lower road up onto the short piece before the chasm.
L.bonus(164, 11, "used")
L.enemy("FlyRed", 163, 6)

# 4. Conclude: a short piece with a cannon, five stepping stones over the plain, flyers around
# them, a last piece with a cannon at its edge; then the stair and a calm run to the goal.
cannon_on(170, 8)
L.enemy("Mobbit", 167, 7)
for col, row in ((179, 6), (186, 7)):
    L.bonus(col, row, "used")
for col, row in ((175, 5), (176, 5), (179, 4), (182, 4), (183, 4)):
    L.coin(col, row)
L.coin(168, 5)
L.enemy("FlyRed", 65, 5)
L.enemy("FlyRed", 188, 3)
L.enemy("FlyRed", 198, 6)
# A biting plant on the plain, for a hero who took the low road.
L.planted_pipe("Snapweed", 168, 12)
cannon_on(194, 9)
cannon_on(222, 10)
L.stairs(226, 3, base=13)
L.coin_row(229, 233, 10)

L.start(125, 200)
L.finish(5850, 325)
L.back(5)

# Scenery: frosty trees where the sky is open over the plain (in gaps between the walkways and
# past the goal), fences beyond the goal posts, a little grass.
for col in (61, 126, 196, 247, 257):
    L.tree(col, 13, trunk=2, tiers=2)
L.fence(242, 247, 13)
L.fence(250, 256, 13)
L.grass(260, 263, 13)

L.write()
