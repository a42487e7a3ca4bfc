#!/usr/bin/env python3
from kit import Level

L = Level(9, width=340, genre=2, music=0, sky=1,
          idea="3-2: a frozen shore of strips of ground over icy water, under the cloud rider who\n"
               "drops spiked shells. The strips narrow and the water between them widens, beat by\n"
               "beat, from a hop to a run-up leap; spent blocks stand in the widest channels.",
          beats=["introduce: wide strips and gaps of two and three, a plant in a pipe, the first blocks",
                 "develop: strips of five to seven, gaps of three and four, the cloud rider",
                 "twist: strips of four between gaps of four and five, the armoured beetle, fire plants",
                 "conclude: the widest channels on spent stones, then the long shore and the goal"])

# 29 strips of ground on the bottom row with 28 gaps between them: (width, gap after).
strips = [(12, 2), (9, 2), (9, 3), (8, 3), (8, 3),
          (6, 3), (7, 4), (5, 3), (6, 3), (5, 3), (6, 3), (5, 3), (6, 4), (5, 3),
          (8, 4), (4, 3), (5, 5), (4, 3), (6, 5), (4, 3), (5, 5), (4, 5), (6, 3), (4, 5),
          (5, 5), (4, 5), (6, 3), (8, 3), (30, 0)]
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

# Spent blocks as stones in the middle of the seven widest channels, a coin over the first five.
stones = [b + 2 for (a, b), (width, gap) in zip(spans, strips) if gap == 5]
for k, col in enumerate(stones):
    L.bonus(col, 11, "used")
    if k < 5:
        L.coin(col, 9)

# 2. Develop: the cloud rider above.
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


pieces = 0
for i, (a, b) in enumerate(spans[:-1]):
    w = b - a
    if i == 0:
        continue  # the start platform
    if w >= 6:
        L.tree(spot(a + 1, 2, 6), 13, trunk=2, tiers=2)
        pieces += 6
    if w >= 7:
        L.fence(b - 4, b - 1, 13)
        pieces += 3
    if i % 2 == 1 or i in (2, 4, 6):
        c0 = spot(a + (1 if w < 7 else 3), 3, 1)
        L.grass(c0, c0 + 3, 13)
# The long shore: fences and trees by turns up to the goal, one tree past it; 157 pictures.
a, b = spans[28]
col = a + 2
rest = 157 - pieces - 4  # the two bush trees at the end
for k in range(4):
    L.fence(col, col + 6, 13)
    col += 7
    if k < 3:
        L.tree(col, 13, trunk=2, tiers=2)
        col += 3
L.tree(spot(col + 4, 2, 6), 13, trunk=2, tiers=2)
assert rest == 4 * 6 + 4 * 6, rest
L.bush_tree(b - 10, 13)
L.bush_tree(b - 4, 13)
for col in range(2, 326, 9):
    L.cloud(col, 1 + col % 4)

L.write()
