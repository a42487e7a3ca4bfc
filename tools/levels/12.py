#!/usr/bin/env python3
from kit import Level, GROUND2

L = Level(12, width=308, genre=1, music=1,
          idea="4-1: a quarry by night. The hero climbs down into an open mine under the moon,\n"
               "where the old pump pipes jut from the rock faces over the shafts, cannons sweep\n"
               "the terraces and a low gallery runs through the quarry wall.",
          beats=["introduce: a narrow shaft, then a shaft with a short pipe out of each face",
                 "develop: terraces swept by cannons, a wide shaft crossed from a low pipe to a higher",
                 "twist: a chasm on one pipe on a prop, a cannon riding on it; a low gallery under fire",
                 "conclude: out of the gallery onto a pipe, a leap of seven, cannons sweeping, the goal"])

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


def sweeper(col, top):
    """A cannon sunk into the floor whose top is row `top`: its shots fly at a walking hero."""
    L.cannon(col, top - 1)
    L.set(col, top, "S")


def fire_pipe(col, top):
    L.planted_pipe("Flareweed", col, top)


# 1. Introduce: the climb down onto the quarry floor, a cannon, a narrow shaft, then a short
#    pipe out of each face of the second shaft.
floor(0, 24)
L.coin_row(7, 11, 10)
L.brick(12, 8)
L.bonus(13, 8, "coin")
L.brick(14, 8)
cannon_tower(21, 10)
L.coin_arc(23, 28, low=10, high=8)           # shaft 1: columns 24..26
floor(27, 44)
L.bonus(30, 8, "mushroom", hidden=True)
L.coin_row(33, 37, 9)
L.enemy("FlyGreen", 38, 11)
fire_pipe(40, 10)
side_pipe(44, 3, 12)                         # shaft 2: columns 44..54, a pipe out of each face
side_pipe(51, 4, 11)
floor(55, 77, 10)
L.coin_row(52, 55, 10)

# 2. Develop: up a terrace swept by a cannon, past a spiked walker and a plant at the brink;
#    a wide shaft with a low pipe out of each face, a leap of six up from one to the other, a
#    climb out onto the high terrace, and down again.
sweeper(61, 10)
L.bonus(57, 6, "coin", hidden=True)
L.enemy("Prickel", 65, 9)
L.coin_row(64, 69, 7)
fire_pipe(70, 8)                             # at the brink: a short run-up
side_pipe(77, 6, 12)                         # shaft 3: columns 77..94
side_pipe(89, 6, 10)
floor(95, 107, 8)
L.coin_arc(82, 89, low=11, high=8)
L.bonus(96, 4, "coin", hidden=True)
L.enemy("FlyGreen", 99, 7)
sweeper(103, 8)
floor(107, 118, 11)
L.brick_multi(110, 7)
L.enemy("Prickel", 114, 10)
floor(118, 134)
L.blocks(120, 122, 10, ch="N", rows=2)       # a block of cut stone left on the floor
L.coin_row(120, 122, 9)
cannon_tower(131, 10)                        # close to the brink: a short run-up under fire

# 3. Twist: the chasm (columns 134..163) and one pipe across it on a prop, a cannon on the
#    pipe over the prop: land short of it, hop it, leap on to a pipe out of the far face; then
#    into the quarry wall by a low gallery, a cannon firing along it.
side_pipe(140, 8, 10)
prop(142, 12)
cannon_tower(142, 8, base_top=10)
side_pipe(154, 10, 10)
L.coin_arc(134, 140, low=10, high=7)
L.coin_row(143, 147, 9)
L.coin_arc(148, 154, low=10, high=7)
floor(164, 200, 10)
L.bonus(165, 6, "coin", hidden=True)
sweeper(167, 10)                             # its shots cross the leap onto the far pipe
# The gallery: a low tunnel through the quarry wall, five cells high (a grown hero clears its
# plant pipe), fire along it.
L.ground(172, 200, 0, style=GROUND2, bottom=4)
L.coin_row(174, 178, 7)
L.enemy("Prickel", 180, 9)
fire_pipe(184, 8)
L.enemy("Prickel", 188, 9)
L.coin_row(188, 190, 7)
L.enemy("FlyGreen", 192, 9)
sweeper(196, 10)

# 4. Conclude: out of the gallery onto a pipe over the last shaft (columns 200..220), a level leap
#    of seven to a pipe swept by a cannon's fire; hopping shells on the terrace, a pair of
#    cannons sweeping it, stone steps, the goal.
side_pipe(200, 5, 10)
side_pipe(212, 9, 10)
L.coin_arc(205, 212, low=9, high=6)
floor(221, 260, 10)
sweeper(225, 10)
L.enemy("FlyGreen", 229, 9)
L.brick(232, 6)
L.bonus(233, 6, "coin")
L.bonus(234, 6, "coin", hidden=True)
L.coin_row(231, 236, 9)
sweeper(240, 10)
L.enemy("FlyGreen", 244, 9)
L.bonus(248, 6, "coin", hidden=True)
L.stairs(251, 3, base=9, ch="N")
L.bonus(253, 3, "life", hidden=True)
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
