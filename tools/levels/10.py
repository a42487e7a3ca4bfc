#!/usr/bin/env python3
from kit import Level

L = Level(10, width=267, genre=2, music=0, sky=1,
          idea="3-3: walkways and stepping stones high over icy water, from island to island;\n"
               "cannons are set into the walkways at a walking hero's height and red flyers hover\n"
               "over the landings. Keep moving, but time each landing.",
          beats=["introduce: the start walkway under one high cannon, then short pieces over the first water",
                 "develop: the first island and its swarm of spiked walkers, stones under hovering flyers",
                 "twist: the hammer thrower penned between two cannons, a pen too long to leap over",
                 "conclude: the second island, the widest water, a last walkway paced by spiked walkers"])

# Four pieces of ground: the shore under the start, two islands and the far shore. Each island is
# a lower road with a step back up; elsewhere a fall ends in the water.
for c0, c1 in ((0, 22), (74, 92), (140, 151), (226, 267)):
    L.strip(c0, c1)

# (first column, end column, row) of each walkway piece.
walks = ((0, 22, 9), (26, 27, 9), (29, 32, 8), (35, 40, 7), (44, 47, 6), (51, 54, 8), (57, 61, 8),
         (67, 69, 10), (72, 80, 10), (85, 91, 9), (104, 116, 8), (128, 134, 9),
         (140, 148, 10), (164, 166, 8), (175, 179, 8), (198, 201, 10), (206, 226, 10))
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


# The placements keep the order the level was tuned and recorded in (the game draws its random
# numbers as things are made), so a few stand in a beat other than their own.

# 1. Introduce: the start walkway's cannon fires over a small hero's head; then the first water,
# crossed on short pieces, with bricks and a hidden mushroom over the widest.
L.coin_row(9, 13, 8)
cannon_on(18, 9)
L.brick(35, 3)
L.bonus(36, 3, "mushroom", hidden=True)
L.brick_row(37, 39, 3)
L.brick_multi(39, 3)
L.enemy("Mobbit", 52, 7)
cannon_sunk(59, 8)
L.enemy("FlyRed", 63, 4)

# 2. Develop: the first island with its swarm below the walkways; flyers hover over single stones.
cannon_tower(74, 7, 10)
cannon_sunk(88, 9)
L.coin_row(68, 72, 9)
L.enemy("FlyRed", 193, 3)
L.planted_pipe("Snapweed", 82, 12)
for col in (8, 12, 16, 19, 75, 77, 79, 81, 85, 87, 89, 142, 144, 146, 148):
    L.enemy("Prickel", col, 13)
# Steps up from the shore under the start and from the first island.
for col in (21, 91):
    L.bonus(col, 12, "used")

# 3. Twist: single stones over the water, spaced unevenly and at changing heights, so that no
# run carries the hero past one; the hammer thrower penned between two cannons.
for col, row in ((95, 9), (100, 7), (124, 7), (136, 8)):
    L.brick(col, row)
L.bonus(120, 9, "used")
L.bonus(63, 9, "used")
L.enemy("FlyRed", 95, 4)
cannon_on(104, 8)
L.enemy("HammerShellkin", 109, 6)
cannon_on(115, 8)
L.enemy("FlyRed", 120, 4)
cannon_sunk(128, 9)
L.enemy("FlyRed", 136, 3)

# 4. Conclude: the second island (a step up from it), then stones and short pieces over the
# widest water, a cannon at the last walkway firing back along them.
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
cannon_sunk(206, 10)
L.coin_row(106, 113, 7)
for col, row in ((95, 7), (100, 5), (120, 7), (124, 5), (136, 6), (153, 7), (158, 5),
                 (165, 7), (171, 7), (184, 7), (188, 5), (193, 6)):
    L.coin(col, row)
cannon_sunk(222, 10)
# The last walkway, over the water too: two spiked walkers pace it between its two cannons.
for col in (211, 217):
    L.enemy("Prickel", col, 9)
L.stairs(226, 3, base=13)
L.coin_row(146, 148, 9)
L.coin(144, 9)
L.coin_row(229, 233, 10)

L.start(125, 200)
L.finish(5850, 325)
L.back(5)

# Scenery: frosty trees where the sky is open over the islands and the far shore, fences beyond
# the goal posts.
for col in (80, 148, 230, 247, 257):
    L.tree(col, 13, trunk=2, tiers=2)
L.fence(242, 247, 13)
L.fence(250, 256, 13)
L.grass(260, 263, 13)

L.write()
