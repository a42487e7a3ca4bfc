#!/usr/bin/env python3
from kit import Level

L = Level(4, width=248, genre=0, music=0, sky=0,
          idea="2-1: highlands of plateaus at different heights, spiked walkers that must be\n"
               "jumped, and looping lifts that carry the hero down across two wide valleys.",
          beats=["introduce: a step down from the start plateau, rows of coin blocks, one spiked walker",
                 "develop: spiked walkers in pairs, a raised plateau, the first valley of lifts",
                 "twist: hoppers and shellkins between spiked walkers, a star to run through them",
                 "conclude: the second valley of lifts, a short pit and a low meadow to the goal"])

# (first column, end column, top row) of each stretch of ground; pits lie between them.
grounds = ((0, 18, 10), (21, 40, 11), (43, 62, 12), (71, 95, 12), (99, 120, 11),
           (123, 145, 12), (154, 180, 12), (184, 200, 11), (203, 248, 13))
for c0, c1, top in grounds:
    L.ground(c0, c1, top)
L.ground(50, 56, 9)    # raised plateaus
L.ground(130, 136, 9)

# 1. Introduce: blocks over the first stretches, one spiked walker on open ground.
L.bonus(6, 6, "coin")
L.bonus(9, 6, "mushroom")
L.brick(10, 6)
L.bonus(11, 6, "coin")
L.coin_arc(18, 21, low=8, high=6)
for c in range(25, 30):
    L.bonus(c, 7, "coin")
L.enemy("Prickel", 33, 10)
L.enemy("Mobbit", 37, 10)
L.coin_arc(40, 43, low=9, high=7)

# 2. Develop: a plateau between pairs of spiked walkers, then the first lift valley.
L.enemy("Prickel", 46, 11)
L.brick_row(44, 48, 8)
L.brick_multi(48, 8)
L.enemy("Prickel", 58, 11)
L.enemy("FlyGreen", 53, 8)
L.bonus(53, 5, "coin", hidden=True)  # over the plateau's middle, where a jump lands
for x in (64 * 25, 67 * 25):
    L.lift_loop(x, 250 if x == 64 * 25 else 100, 75, 1)
L.coin_row(65, 69, 7)
L.enemy("Mobbit", 76, 11)
L.enemy("ShellkinRed", 80, 11)
L.brick_row(79, 82, 8)
L.bonus(82, 8, "coin")
L.enemy("Prickel", 86, 11)
L.enemy("Prickel", 88, 11)
L.set(92, 11, "0")
L.set(93, 11, "1")
L.plant("Snapweed", 92, 11)
L.coin_arc(95, 99, low=9, high=6)
L.blocks(96, 98, 11)  # a stepping stone

# 3. Twist: hoppers and a shellkin between spiked walkers, the star block before them.
for c in range(102, 106):
    L.bonus(c, 7, "coin")
L.bonus(104, 3, "star")
L.enemy("FlyGreen", 108, 10)
L.enemy("Prickel", 112, 10)
L.enemy("ShellkinRed", 115, 10)
L.brick_row(113, 116, 7)
L.brick_multi(116, 7)
L.enemy("FlyGreen", 118, 10)
L.coin_arc(120, 123, low=9, high=7)
L.enemy("Mobbit", 126, 11)
L.enemy("FlyRed", 133, 5)
L.enemy("Prickel", 139, 11)
L.enemy("FlyGreen", 142, 11)

# 4. Conclude: the second lift valley, a short pit, and the low meadow to the goal.
for x in (147 * 25, 150 * 25):
    L.lift_loop(x, 150 if x == 147 * 25 else 300, 75, 1)
L.coin_row(148, 152, 7)
L.enemy("Mobbit", 158, 11)
L.brick_row(160, 163, 8)
L.brick_multi(163, 8)
for c in range(166, 168):
    L.bonus(c, 8, "coin")
L.enemy("ShellkinRed", 170, 11)
L.enemy("Prickel", 174, 11)
L.enemy("FlyGreen", 177, 11)
L.coin_arc(180, 184, low=9, high=7)
L.enemy("Mobbit", 190, 10)
L.brick(192, 7)
L.bonus(193, 7, "coin")
L.brick(194, 7)

L.start(50, 225)
L.finish(5150, 300)

# Scenery: every stretch of ground gets its fence, trees and tufts; clouds fill the sky.
# Each piece stands in the first spot from its usual one where nothing solid crosses it.
def spot(c, width, height, row, step=-1):
    while not L.clear(c, c + width, row - height + 1, row):
        c += step
    return c


for c0, c1, top in grounds:
    row = top - 1
    span = c1 - c0
    L.fence(c0 + 1, c0 + 1 + min(6, span - 8), row)
    tall = spot(c1 - 6, 2, 6, row)
    L.tree(tall, row, trunk=2, tiers=2)
    short = c1 - 3 if L.clear(c1 - 3, c1 - 1, row - 4, row) else spot(tall - 2, 2, 5, row)
    L.tree(short, row, trunk=1, tiers=2)
    tufts = spot(c0 + 1 + min(6, span - 8), 4, 1, row, step=1)
    L.grass(tufts, tufts + 4, row)
# The long meadow before the goal gets two more trees and tufts.
L.tree(216, 12, trunk=2, tiers=2)
L.tree(222, 12, trunk=1, tiers=2)
L.grass(225, 229, 12)
L.grass(230, 234, 12)
for col in range(3, 240, 11):
    L.cloud(col, 1 + col % 3)
hills = (("back_hill_big", 150), ("back_hill_big_222", 200), ("back_hill", 75))
for i in range(23):
    art, height = hills[i % 3]
    L.background(i * 230, 340 - height, art, 0.5)

L.write()
