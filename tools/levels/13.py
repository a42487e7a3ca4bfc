#!/usr/bin/env python3
from kit import Level

L = Level(13, width=261, genre=0, music=0, sky=0,
          idea="4-2: the tree-tops, a walk from crown to crown high over the forest floor. The\n"
               "gaps between them are guarded by red flyers that swing up and down. Thorns grow on\n"
               "the crowns, the cloud rider comes to meet the hero, and not every bonus block is\n"
               "a friend: three of them hold poison.",
          beats=["introduce: wide crowns and short gaps, walkers in a clearing, the first flyers",
                 "develop: narrower crowns at changing heights, thorns, a flyer in every gap",
                 "twist: the fire-throwing hammer thrower under a crown, fire plants on the tops",
                 "conclude: the last crowns, a star among poison, down to the forest floor"])


def crown(c0, width, top, bottom=14):
    """A tree-top: the cap with its overhangs at row `top`, the trunk under it."""
    caps = "ij" + "k" * (width - 4) + "lm"
    for i, ch in enumerate(caps):
        L.set(c0 + i, top, ch)
    for row in range(top + 1, bottom + 1):
        for c in range(c0 + 1, c0 + width - 1):
            L.set(c, row, "n" if c == c0 + 1 else "p" if c == c0 + width - 2 else "o")


def on(piece, offset):
    """The column `offset` cells into a piece and the row just above its top."""
    c0, width, top = piece
    return c0 + offset, top - 1


def thorn(piece, offset):
    L.enemy("Thornweed", *on(piece, offset))


def flyer(gap_col, row):
    L.enemy("FlyRed", gap_col, row)


# Everything that stands on the forest floor, left to right: (kind, width, top, gap before).
LAYOUT = [("ground", 10, 8, 0),      # the start
          ("crown", 7, 9, 2), ("crown", 6, 8, 2),
          ("ground", 10, 10, 3),     # a clearing
          ("crown", 5, 8, 3), ("crown", 9, 9, 3), ("crown", 5, 7, 4), ("crown", 7, 9, 3),
          ("crown", 7, 10, 4), ("crown", 5, 8, 4), ("crown", 7, 9, 4),
          ("ground", 13, 13, 4),     # low ground under a crown: the hammer thrower's
          ("crown", 10, 11, 4), ("crown", 5, 8, 3), ("crown", 6, 10, 4),
          ("ground", 8, 8, 3),       # a knoll with a fire plant
          ("crown", 6, 9, 4), ("crown", 6, 7, 4), ("crown", 7, 9, 4),
          ("ground", None, 13, 4)]   # the forest floor to the goal
pieces = []
col = 0
for kind, width, top, gap in LAYOUT:
    col += gap
    width = width or 261 - col
    (crown if kind == "crown" else L.ground)(col, col + width if kind == "ground" else width, top)
    pieces.append((col, width, top))
    col += width
assert col == 261, col
gaps = [pieces[i][0] + pieces[i][1] for i in range(len(pieces) - 1)]  # first column of each gap
P = pieces

# 1. Introduce: wide crowns, a clearing with walkers, the first flyers.
L.coin_row(10, 13, 7)
L.bonus(14, 5, "coin")
L.brick(13, 5)
L.brick(15, 5)
thorn(P[1], 3)
L.coin_row(21, 24, 6)
flyer(gaps[2] + 1, 5)
L.enemy("Mobbit", *on(P[3], 4))
L.enemy("Mobbit", *on(P[3], 8))
L.enemy("FlyGreen", *on(P[3], 2))
thorn(P[3], 6)
L.coin_row(32, 38, 8)
flyer(gaps[3] + 1, 5)
flyer(gaps[4] + 1, 4)
L.enemy("Prickel", *on(P[4], 3))
thorn(P[5], 4)
L.enemy("Prickel", *on(P[5], 6))

# 2. Develop: narrower crowns, thorns at the landings' far ends, a flyer in every gap.
flyer(gaps[5] + 2, 3)
L.coin_row(P[6][0] + 1, P[6][0] + 4, 5)
flyer(gaps[6] + 1, 4)
thorn(P[7], 4)
L.enemy("Mobbit", *on(P[7], 2))
L.enemy("FlyGreen", *on(P[8], 1))
thorn(P[8], 3)
flyer(gaps[8] + 2, 4)
L.brick_row(P[9][0], P[9][0] + 2, 3)
L.bonus(P[9][0] + 2, 3, "poison")
L.brick_row(P[9][0] + 3, P[9][0] + 5, 3)
L.coin_row(P[9][0] + 1, P[9][0] + 4, 2)
L.enemy("ShellkinRed", *on(P[10], 1))
thorn(P[10], 4)

# 3. Twist: the hammer thrower on the low ground, its crown above; fire plants on the tops.
g0, gw, gt = P[11]
crown(g0 + 3, 6, 9, bottom=gt - 1)
L.enemy("HammerShellkin", g0 + 11, gt - 2, True)
L.enemy("Prickel", g0 + 9, gt - 1)
L.enemy("FlyGreen", g0 + 3, gt - 1)
L.coin_row(g0 + 4, g0 + 8, 7)
L.coin_row(g0 + 2, g0 + 11, 11)
thorn(P[11], 6)
c0 = P[12][0]
L.planted_pipe("Flareweed", c0 + 3, P[12][2] - 2)
L.enemy("Prickel", *on(P[12], 7))
flyer(gaps[12] + 1, 4)
L.coin_arc(gaps[12] - 2, gaps[12] + 3, low=9, high=6)
flyer(gaps[13] + 2, 5)
L.enemy("ShellkinRed", *on(P[14], 2))
L.bonus(P[14][0] + 2, 6, "used")
flyer(gaps[14] + 1, 4)
c0 = P[15][0]
L.planted_pipe("Flareweed", c0 + 4, P[15][2] - 2)
L.enemy("Prickel", *on(P[15], 1))
L.enemy("FlyGreen", *on(P[15], 7))
L.coin_row(c0, c0 + 3, 5)

# 4. Conclude: the last crowns and gaps, a star among poison, the forest floor to the goal.
flyer(gaps[15] + 1, 4)
thorn(P[16], 2)
L.enemy("Prickel", *on(P[16], 4))
L.bonus(P[17][0] + 1, 3, "poison")
L.bonus(P[17][0] + 2, 3, "star")
L.bonus(P[17][0] + 3, 3, "poison")
L.coin(P[17][0] + 2, 6)  # under the star: a hint
L.coin_row(P[16][0] + 2, P[16][0] + 6, 6)
flyer(gaps[17] + 2, 4)
thorn(P[18], 3)
L.enemy("FlyGreen", *on(P[18], 5))
L.coin_arc(gaps[18] - 1, gaps[18] + 5, low=7, high=5)
f0 = P[19][0]
# Spaced out so that each one is met on its own, not as a wall of spikes; the last thorn grows
# on the blocks, so the high way over the floor is not free either.
L.enemy("Prickel", f0 + 6, 12)
thorn(P[19], 9)
L.enemy("FlyGreen", f0 + 12, 12)
L.enemy("Prickel", f0 + 15, 12)
thorn(P[19], 18)
L.enemy("Prickel", f0 + 21, 12)
L.enemy("FlyGreen", f0 + 24, 12)
L.blocks(f0 + 21, f0 + 23, 9)
L.bonus(f0 + 23, 9, "coin")
L.enemy("Thornweed", f0 + 21, 8)
L.coin_row(f0 + 22, f0 + 24, 8)
L.coin_row(f0 + 5, f0 + 13, 10)
L.enemy("Nimbrel", 250, 1)

L.start(125, 175)
L.finish(5825, 300)

# Scenery: forest and hills far behind, cloud banks over them; trees and fences on the ground.
banks = ("back_clouds_6", "back_clouds_3", "back_clouds_8", "back_clouds_4")
for i in range(8):
    L.background(-1400 + i * 1400, (10, 45, 20, 55)[i % 4], banks[i % 4], 0.8)
for i in range(10):
    L.background(-200 + i * 700, 130, "back_hill_big_222", 0.6)
for i in range(16):
    L.background(-200 + i * 420, 200, "back_forest_4", 0.4)
L.tree(0, 7, trunk=1, tiers=1)
L.fence(3, 6, 7)
L.grass(f0 + 1, f0 + 5, 12)
L.fence(f0 + 37, f0 + 40, 12)
L.tree(f0 + 42, 12, trunk=1, tiers=1)
L.bush_tree(f0 + 46, 12)
L.back(2)

L.write()
