#!/usr/bin/env python3
from kit import Level

L = Level(10, width=267, genre=2, music=0, sky=1,
          idea="3-3: walkways of blocks high over a frosty plain that breaks off into a wide icy\n"
               "chasm; cannons stand on the walkways and spiked walkers swarm the ground below.\n"
               "Stay up and keep moving: past the plain a fall is a fall for good.",
          beats=["introduce: the start walkway, one cannon ahead with room to duck its bullets",
                 "develop: shorter walkways at changing heights, the plain's swarm below them",
                 "twist: over the chasm on stones, the hammer thrower penned between two cannons",
                 "conclude: an island, then stones and short pieces over the widest water under cannon fire"])

# The plain is the lower road until the chasm; an island in the chasm is the one ground there.
for c0, c1 in ((0, 32), (74, 92), (140, 151), (212, 267)):
    L.strip(c0, c1)

# (first column, end column, row) of each walkway piece.
walks = ((0, 31, 9), (35, 42, 7), (45, 49, 6), (53, 60, 8), (66, 80, 10), (85, 91, 9), (104, 113, 8), (128, 132, 9),
         (140, 148, 10), (163, 167, 8), (175, 179, 8), (197, 202, 10), (207, 226, 10))
for c0, c1, row in walks:
    L.blocks(c0, c1, row, ch="Q")


def cannon_on(col, walk_row):
    """A cannon whose base stands on the walkway."""
    L.set(col, walk_row - 1, "S")
    L.cannon(col, walk_row - 2)


def cannon_sunk(col, walk_row):
    """A cannon set into the walkway, its head at the height of a hero walking there: he times
    his way past its shots, over them or onto them."""
    L.set(col, walk_row, "S")
    L.cannon(col, walk_row - 1)


def cannon_tower(col, top, walk_row):
    """A cannon raised on a post of the walkway."""
    L.cannon(col, top)
    L.set(col, top + 1, "S")
    for row in range(top + 2, walk_row):
        L.set(col, row, "R")


# 1. Introduce: a gap of four up two over the first pit.
L.coin_row(10, 14, 8)
cannon_on(26, 9)
L.brick(36, 3)
L.bonus(37, 3, "mushroom", hidden=True)
L.brick_row(38, 40, 3)
L.brick_multi(40, 3)
L.enemy("Mobbit", 54, 7)
cannon_sunk(58, 8)
L.enemy("FlyRed", 63, 4)

# 2. Develop: shorter walkways, the swarm on the plain below.
cannon_tower(74, 7, 10)
cannon_sunk(88, 9)
L.coin_row(68, 72, 9)
L.enemy("FlyRed", 193, 3)
L.planted_pipe("Snapweed", 82, 12)
for col in (10, 15, 20, 28, 76, 78, 80, 86, 89, 142, 145, 147, 214, 217, 220, 223, 225):
    L.enemy("Prickel", col, 13)
# Steps on the plain: a hero who fell climbs back onto the walkways before the chasm.
for col in (31, 91):
    L.bonus(col, 12, "used")

# 3. Twist: single stones over the chasm, spaced unevenly and at changing heights, so that no
# run carries the hero from one to the next; the hammer thrower penned between two cannons.
for col, row in ((95, 9), (100, 7), (123, 7), (136, 8)):
    L.brick(col, row)
L.bonus(118, 9, "used")
L.bonus(63, 9, "used")
L.enemy("FlyRed", 95, 4)
cannon_on(104, 8)
L.enemy("HammerShellkin", 108, 6)
cannon_on(112, 8)
L.enemy("FlyRed", 118, 4)
cannon_sunk(130, 9)
L.enemy("FlyRed", 136, 3)

# 4. Conclude: the island (a step up from it), then more stones and two short pieces over the
# widest water, a cannon at the far shore firing back along them.
L.enemy("Mobbit", 141, 9)
cannon_sunk(145, 10)
L.bonus(150, 12, "used")
for col, row in ((153, 9), (158, 7), (171, 9), (184, 9), (188, 7), (193, 8)):
    L.bonus(col, row, "used")
L.bonus(188, 4, "life", hidden=True)
L.enemy("FlyRed", 153, 4)
L.enemy("Mobbit", 176, 7)
cannon_sunk(178, 8)
L.enemy("FlyRed", 184, 4)
cannon_sunk(200, 10)
L.coin_row(105, 112, 7)
for col, row in ((95, 7), (100, 5), (118, 7), (123, 5), (136, 6), (153, 7), (158, 5),
                 (165, 7), (171, 7), (184, 7), (188, 5), (193, 6)):
    L.coin(col, row)
cannon_sunk(222, 10)
L.stairs(226, 3, base=13)
L.coin_row(146, 148, 9)
L.coin(144, 9)
L.coin_row(229, 233, 10)

L.start(125, 200)
L.finish(5850, 325)
L.back(5)

# Scenery: frosty trees where the sky is open over the plain, fences beyond the goal posts.
for col in (80, 148, 230, 247, 257):
    L.tree(col, 13, trunk=2, tiers=2)
L.fence(242, 247, 13)
L.fence(250, 256, 13)
L.grass(260, 263, 13)

L.write()
