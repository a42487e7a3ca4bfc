#!/usr/bin/env python3
from kit import Level, GROUND2

L = Level(12, width=308, genre=1, music=1,
          idea="4-1: a quarry by night. The hero climbs down into an open mine under the moon,\n"
               "where the old pump pipes jut from the rock faces over the shafts and cannons on\n"
               "their posts guard the terraces; the pipes are the only footholds over the pits.",
          beats=["introduce: a narrow shaft, then a short pipe jutting from the far face",
                 "develop: terraces up and down, a wide shaft with a low pipe and a climb out",
                 "twist: a long chasm crossed on one pipe on a prop, a cannon riding on it",
                 "conclude: a last leap of seven from the high terrace, a cannon pair, the goal"])

FLOOR = 12


def floor(c0, c1, top=FLOOR):
    L.ground(c0, c1, top, style=GROUND2)


def side_pipe(c0, length, top):
    """A sideways pipe two cells high: flanged ends, a body between."""
    for i in range(length):
        edge = 0 if i == 0 else 2 if i == length - 1 else 1
        L.set(c0 + i, top, "678"[edge])
        L.set(c0 + i, top + 1, "9ab"[edge])


def prop(col, top):
    """A pit prop from row `top` down to the bottom of the pit, carrying what lies on it."""
    for row in range(top, 15):
        L.set(col, row, "R")


def cannon_tower(col, head, base_top=FLOOR):
    """A cannon: its head at row `head`, the base under it, a post down to what it stands on."""
    L.cannon(col, head)
    L.set(col, head + 1, "S")
    for row in range(head + 2, base_top):
        L.set(col, row, "R")


def fire_pipe(col, top):
    L.planted_pipe("Flareweed", col, top)


# 1. Introduce: the climb down onto the quarry floor, a low cannon, a narrow shaft, then a
#    short pipe jutting from the far face of the second shaft.
floor(0, 24)
L.coin_row(7, 11, 10)
L.brick(12, 8)
L.bonus(13, 8, "coin")
L.brick(14, 8)
cannon_tower(21, 10)
L.coin_arc(23, 28, low=10, high=8)           # shaft 1: columns 24..26
floor(27, 46)
L.bonus(30, 8, "mushroom", hidden=True)
L.coin_row(33, 37, 9)
L.enemy("FlyGreen", 38, 11)
fire_pipe(41, 10)
floor(53, 77, 10)                            # shaft 2: columns 46..52
side_pipe(50, 3, 11)                         # out of the face of the terrace
L.coin_row(50, 53, 10)

# 2. Develop: up a terrace past a cannon, a spiked walker and a plant at the brink; a wide
#    shaft with only a low pipe on its far side, a climb of three out of it, and down again.
cannon_tower(59, 8, base_top=10)
L.bonus(56, 6, "coin", hidden=True)
L.enemy("Prickel", 63, 9)
L.coin_row(69, 74, 7)
fire_pipe(66, 8)
floor(87, 105, 9)                            # shaft 3: columns 77..86
side_pipe(83, 4, 12)                         # low, out of the far face
L.coin_arc(77, 83, low=9, high=7)
L.bonus(88, 5, "coin", hidden=True)
L.enemy("FlyGreen", 95, 8)
cannon_tower(101, 7, base_top=9)
floor(105, 118, 11)
L.brick_multi(108, 7)
L.enemy("Prickel", 113, 10)
floor(118, 134)
cannon_tower(120, 10)
L.blocks(123, 125, 10, ch="N", rows=2)       # a block of cut stone left on the floor
L.coin_row(123, 125, 9)
L.enemy("Prickel", 130, 11)

# 3. Twist: the chasm (columns 134..153) and one pipe across it on a prop, a cannon on the
#    pipe over the prop: land short of it, hop it, leap on.
side_pipe(140, 8, 9)
prop(143, 11)
cannon_tower(143, 7, base_top=9)
L.coin_arc(134, 140, low=10, high=7)
L.coin_row(144, 148, 8)
L.coin_arc(148, 154, low=10, high=7)
floor(154, 172)
L.bonus(155, 8, "coin", hidden=True)
L.enemy("FlyGreen", 161, 11)
fire_pipe(166, 10)
floor(172, 186, 10)                          # terraces up to the high rim
L.coin_row(173, 178, 8)
cannon_tower(181, 8, base_top=10)
floor(186, 200, 8)
L.blocks(190, 192, 6, ch="N", rows=2)
L.enemy("Prickel", 195, 7)
L.coin_row(190, 192, 5)

# 4. Conclude: the last shaft (columns 200..206), a leap of seven down from the high rim under
#    a cannon's fire, a hopping shell on the landing, a cannon pair, stone steps, the goal.
L.coin_arc(200, 207, low=8, high=5)
floor(207, 260, 11)
cannon_tower(213, 8, base_top=11)
L.enemy("FlyGreen", 218, 10)
L.brick(223, 7)
L.bonus(224, 7, "coin")
L.bonus(225, 7, "coin", hidden=True)
L.coin_row(222, 227, 10)
cannon_tower(231, 9, base_top=11)
L.enemy("FlyGreen", 236, 10)
cannon_tower(241, 8, base_top=11)
L.bonus(245, 7, "coin", hidden=True)
L.stairs(251, 3, base=10, ch="N")
L.bonus(253, 4, "life", hidden=True)
floor(260, 308, 13)
L.coin_row(262, 267, 11)

L.start(100, 25)
L.finish(7075, 300)

# Scenery: a tree and a fence on the rim where the hero comes down, another fence and trees
# where the way leads out to the goal; lanterns hang in the dark.
L.tree(1, 11, trunk=1, tiers=2)
L.fence(5, 9, 11)
L.fence(292, 298, 12)
L.bush_tree(299, 12)
L.bush_tree(302, 12)
# They drift against the camera: spread over the part of the level seen all along, in two rows
# high and low by turns, so no two glows meet and the HUD stays clear.
for i in range(27):
    L.lantern(50 + round(i * 57.7), (95, 190)[i % 2])
L.back(1)

L.write()
