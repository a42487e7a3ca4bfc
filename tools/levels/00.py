#!/usr/bin/env python3
from kit import Level

L = Level(0, width=211, genre=0, music=0, sky=0,
          idea="1-1: a sunny walk over low hills that teaches the basics: blocks to knock,\n"
               "the first walkers to stomp, short pits, pipes to hop over, a first mushroom.",
          beats=["introduce: blocks over flat ground, one walker coming over open ground",
                 "develop: walkers in pairs between pipes, a brick ceiling with coins on it",
                 "twist: a walker on a brick ledge above a pair, a winged hopper, pits after stairs",
                 "conclude: a staircase of coins up to a calm run-up and the goal"])

# Ground along the bottom row, broken by four pits of two to four cells.
for c0, c1 in ((0, 38), (40, 75), (78, 117), (121, 163), (166, 211)):
    L.ground(c0, c1, top=14)

# 1. Introduce: a lone block, then a row with the first mushroom, one walker, two pipes.
L.bonus(9, 10, "coin")
L.brick(13, 10)
L.bonus(14, 10, "mushroom")
L.brick(15, 10)
L.bonus(16, 10, "coin")
L.brick(17, 10)
L.bonus(15, 6, "coin")
L.brick(19, 10)
L.enemy("Mobbit", 21, 13)
L.pipe(25, top=12)
L.enemy("Mobbit", 29, 13)
L.pipe(33, top=11)
L.coin_row(33, 35, 9)
L.coin_arc(37, 41, low=11, high=9)  # the first pit

# 2. Develop: a hill, a pair of walkers, a two-storey brick ceiling with coins on top.
L.ground(46, 54, top=12)
L.enemy("Mobbit", 57, 13)
L.enemy("Mobbit", 59, 13)
for c in range(61, 69):
    if c == 64:
        L.brick_multi(c, 10)
    else:
        L.brick(c, 10)
for c in range(63, 68):
    if c == 65:
        L.bonus(c, 6, "coin")
    else:
        L.brick(c, 6)
L.coin_row(63, 68, 5)
L.enemy("Mobbit", 66, 9)
L.enemy("Mobbit", 72, 13)
L.coin_arc(74, 79, low=11, high=8)  # the second pit

# 3. Twist: a mesa of hard blocks, the winged hopper, a staggered trio under bricks, and a
# raised run-up to the widest pit.
L.stairs(82, 4, base=13)
L.blocks(86, 89, 10, rows=4)
L.stairs(89, 4, base=13, up=False)
L.coin_row(86, 89, 8)
L.enemy("FlyGreen", 97, 12)
L.brick_row(100, 105, 10)
L.bonus(102, 6, "coin")
L.enemy("Mobbit", 102, 13)
L.enemy("Mobbit", 104, 13)
L.enemy("Mobbit", 107, 13)
L.ground(111, 117, top=12)
L.coin_arc(116, 122, low=10, high=7)  # the third pit, from the raised ground

# 4. Pipes rising in steps with walkers between them, the second mushroom in a brick row.
L.pipe(126, top=12)
L.enemy("Mobbit", 130, 13)
L.pipe(134, top=11)
L.enemy("Mobbit", 138, 13)
L.pipe(142, top=10)
L.enemy("Mobbit", 146, 13)
L.brick(147, 10)
L.brick(148, 10)
L.bonus(149, 10, "mushroom")
L.brick(150, 10)
L.brick_multi(151, 10)
L.brick_row(152, 155, 10)
L.brick_row(149, 154, 6)
L.coin_row(149, 154, 5)
L.enemy("Mobbit", 152, 9)
L.enemy("Mobbit", 158, 13)
L.stairs(159, 4, base=13)
L.coin_row(163, 166, 8)  # the last pit, between two staircases
L.stairs(166, 4, base=13, up=False)

# 5. Conclude: a last group, then the staircase of coins and a calm run-up to the goal.
L.enemy("Mobbit", 172, 13)
L.enemy("Mobbit", 174, 13)
L.brick_row(174, 183, 10)
L.bonus(178, 6, "coin")
L.enemy("Mobbit", 179, 9)
L.enemy("Mobbit", 181, 13)
L.enemy("Mobbit", 183, 13)
L.stairs(185, 6, base=13)
for i in range(6):
    L.coin(185 + i, 12 - i)

L.start(75, 325)
L.finish(4825, 325)

# Scenery: fences and trees on the grass, tufts along the walk, clouds, parallax hills.
for c0, c1 in ((2, 8), (40, 45), (93, 98), (121, 126), (145, 150), (170, 175), (200, 205)):
    L.fence(c0, c1, 13)
for col in (27, 55, 108, 129, 202):
    L.tree(col, 13, trunk=1, tiers=2)
for col in (11, 71, 207):
    L.bush_tree(col, 13)
L.grass(15, 19, 13)
L.grass(47, 51, 11)
for c0 in (60, 78, 103, 150, 176):
    L.grass(c0, c0 + 4, 13)
for col in range(5, 200, 19):
    L.cloud(col, 1 + col % 3)
hills = (("back_hill_big_222", 200), ("back_hill", 75), ("back_hill_big", 150), ("back_hill", 75))
for i in range(16):
    art, height = hills[i % 4]
    L.background(60 + i * 330, 355 - height, art, 0.5)
banks = ("back_clouds_2", "back_clouds_5", "back_clouds_1", "back_clouds_3")
for i in range(16):
    L.background(220 + i * 330, 30 + (i * 37) % 70, banks[i % 4], 0.6)

L.write()
