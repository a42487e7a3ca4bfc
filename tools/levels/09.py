#!/usr/bin/env python3
from kit import Level

L = Level(9, width=340, genre=2, music=0, sky=1,
          idea="3-2: a frozen shore of narrow strips of ground, hop after hop over icy water,\n"
               "under the cloud rider who drops spiked shells. Long, light and rhythmic.",
          beats=["introduce: wide strips and short gaps, a plant in a pipe, the first blocks",
                 "develop: narrower strips and spent blocks as stepping stones, the cloud rider",
                 "twist: the armoured beetle, fire plants, a hidden star over a long gap",
                 "conclude: a row of wide strips and coins to the goal"])

# 29 strips of ground on the bottom row with 28 gaps between them: (width, gap after).
strips = [(12, 2), (8, 2), (9, 3), (7, 2), (10, 3), (6, 2), (8, 3), (6, 3), (9, 2), (5, 3),
          (7, 3), (6, 2), (8, 3), (5, 3), (10, 2), (6, 3), (7, 3), (5, 2), (8, 3), (6, 3),
          (9, 2), (5, 3), (7, 3), (6, 2), (8, 3), (6, 2), (7, 3), (9, 2), (30, 0)]
spans = []
col = 0
for width, gap in strips:
    spans.append((col, col + width))
    L.strip(col, col + width)
    col += width + gap
assert col <= 340, col
last0, last1 = spans[-1]
L.strip(last0, 340)
spans[-1] = (last0, 340)

# The start stands on a stone platform over the first strip.
L.blocks(0, 6, 11, rows=3)

# 1. Introduce.
L.coin_row(7, 11, 12)
s = spans[1]
L.planted_pipe("Snapweed", s[0] + 3, 12)
L.enemy("Mobbit", spans[2][0] + 5, 13)
L.brick(spans[2][0] + 2, 10)
L.bonus(spans[2][0] + 3, 10, "coin")
L.brick(spans[2][0] + 4, 10)
L.bonus(spans[2][0] + 3, 6, "coin")

# 2. Develop: spent blocks as stones over the gaps, the cloud rider above.
for i in (3, 5, 7, 9, 11, 13, 15):
    a, b = spans[i]
    L.bonus(b + 1, 11, "used")
for i in range(3, 16):
    a, b = spans[i]
    L.coin(a + (b - a) // 2, 12)
L.enemy("Nimbrel", spans[6][0], 3)  # below the HUD
L.enemy("FlyGreen", spans[8][0] + 3, 12)
L.brick_multi(spans[10][0] + 2, 10)
L.bonus(spans[10][0] + 3, 10, "coin")
L.brick_multi(spans[10][0] + 4, 10)
L.enemy("Mobbit", spans[12][0] + 4, 13)

# 3. Twist: the beetle, fire plants, a hidden poison block and a hidden star.
L.enemy("Hardbug", spans[14][0] + 6, 13)
a, b = spans[16]
L.planted_pipe("Flareweed", a + 2, 11)
L.bonus(spans[17][1] + 1, 9, "poison", hidden=True)
a, b = spans[18]
L.brick(a + 2, 10)
L.brick_multi(a + 3, 10)
L.brick(a + 4, 10)
a, b = spans[20]
L.planted_pipe("Flareweed", a + 3, 12)
L.enemy("Mobbit", spans[22][0] + 3, 13)
L.bonus(spans[23][1] + 1, 8, "star", hidden=True)
for i in range(17, 28):
    a, b = spans[i]
    L.coin_row(a + 1, min(b - 1, a + 4), 11)

# 4. Conclude: coins along the last strips, the goal on the long shore.
a, b = spans[28]
L.brick(a + 4, 10)
L.bonus(a + 5, 10, "coin")
L.brick(a + 6, 10)
L.coin_row(a + 1, a + 9, 12)

L.start(75, 250)
L.finish(7900, 325)
L.back(5)

# Scenery: frosty trees and fences on the strips, grass tufts, clouds in the sky. Each piece
# moves right from its usual spot until nothing solid (a pipe, a block, a goal post) crosses it.
def spot(c, width, height):
    while not L.clear(c, c + width, 14 - height, 13):
        c += 1
    return c


for i, (a, b) in enumerate(spans):
    w = b - a
    if i == 0:
        continue  # the start platform
    if w >= 8:
        L.tree(spot(a + 1, 2, 6), 13, trunk=2, tiers=2)
    if w >= 9:
        L.fence(b - 4, b - 1, 13)
    if i % 2 == 1 or i in (2, 4, 6):
        c0 = spot(a + (1 if w < 7 else 3), 3, 1)
        L.grass(c0, c0 + 3, 13)
a, b = spans[28]
col = a + 12
for k in range(len(range(a + 12, b - 13, 4))):
    trunk = 1 + (a + 12 + 4 * k) % 2
    col = spot(col, 2, trunk + 4)
    L.tree(col, 13, trunk=trunk, tiers=2)
    col += 4
L.bush_tree(b - 10, 13)
L.bush_tree(b - 4, 13)
for col in range(2, 326, 9):
    L.cloud(col, 1 + col % 4)

L.write()
