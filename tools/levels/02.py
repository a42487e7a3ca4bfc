#!/usr/bin/env python3
from kit import Level

L = Level(2, width=253, genre=0, music=0, sky=0,
          idea="1-3: a forest of pipe plants, and red shellkins that patrol their ledges\n"
               "without ever walking off. One spiked walker teaches that not all can be stomped.",
          beats=["introduce: one plant in a low pipe, a red shellkin pacing a ledge over a pit",
                 "develop: rows of plant pipes of rising height with walkers between them",
                 "twist: a spiked walker behind a shellkin whose shell can take it out",
                 "conclude: stepping stones over the widest pits, a calm walk to the goal"])

for c0, c1 in ((0, 26), (29, 66), (69, 104), (108, 142), (146, 178), (183, 205), (208, 253)):
    L.ground(c0, c1, top=14)

# 1. Introduce.
L.bonus(8, 10, "coin")
L.blocks(11, 12, 10)
L.bonus(12, 10, "mushroom")
L.blocks(13, 14, 10)
L.enemy("Mobbit", 18, 13)
L.enemy("Mobbit", 20, 13)
L.planted_pipe("Snapweed", 22, 12)
L.blocks(25, 30, 10)  # a ledge over the first pit
L.enemy("ShellkinRed", 27, 9)
L.coin_arc(26, 29, low=12, high=12)

# 2. Develop: plant pipes rising in height, walkers between, a patrolled ledge.
L.planted_pipe("Snapweed", 33, 11)
L.enemy("Mobbit", 37, 13)
L.planted_pipe("Snapweed", 39, 12)
L.enemy("Mobbit", 43, 13)
L.planted_pipe("Snapweed", 45, 10)
L.blocks(50, 57, 10)
L.enemy("ShellkinRed", 53, 9)
L.coin_row(50, 57, 8)
L.bonus(53, 5, "coin")
L.enemy("Mobbit", 58, 13)
L.enemy("Mobbit", 60, 13)
L.planted_pipe("Snapweed", 62, 12)
L.coin_arc(65, 70, low=11, high=8)

# A staircase onto a second patrolled ledge, walkers, two pipes.
L.stairs(72, 3, base=13)
L.blocks(75, 81, 11)
L.enemy("ShellkinRed", 78, 10)
L.bonus(79, 7, "coin")
L.enemy("Mobbit", 84, 13)
L.enemy("Mobbit", 86, 13)
L.enemy("Mobbit", 88, 13)
L.planted_pipe("Snapweed", 90, 11)
L.pipe(95, top=10)
L.coin_row(94, 98, 8)
L.bonus(99, 10, "coin")
L.coin_arc(103, 109, low=11, high=7)

# 3. Twist: a shellkin, then the spiked walker its shell can knock over.
L.enemy("ShellkinRed", 112, 13)
L.enemy("Prickel", 118, 13)
L.planted_pipe("Snapweed", 124, 11)
L.enemy("Mobbit", 127, 13)
L.planted_pipe("Snapweed", 130, 12)
L.enemy("Mobbit", 134, 13)
L.bonus(136, 10, "coin")
L.enemy("Mobbit", 140, 13)
L.blocks(143, 145, 11)  # a stepping stone
L.coin_row(143, 145, 9)

# 4. Conclude: one more patrolled ledge, plants, stepping stones, the goal.
L.blocks(150, 157, 10)
L.enemy("ShellkinRed", 154, 9)
L.coin_row(150, 157, 8)
L.enemy("Mobbit", 159, 13)
L.enemy("Mobbit", 161, 13)
L.enemy("Mobbit", 163, 13)
L.planted_pipe("Snapweed", 166, 10)
L.bonus(169, 6, "coin")
L.planted_pipe("Snapweed", 172, 11)
L.blocks(180, 181, 11)
L.coin_arc(177, 185, low=10, high=7)
L.enemy("ShellkinRed", 188, 13)
L.enemy("Mobbit", 192, 13)
L.enemy("Mobbit", 194, 13)
L.planted_pipe("Snapweed", 198, 12)
L.bonus(201, 10, "coin")
L.coin_arc(204, 209, low=11, high=9)

L.start(75, 325)
L.finish(5275, 325)

# Scenery: grass along the ground, one small tree, clouds and parallax hills.
for c0, c1 in ((2, 8), (15, 21), (30, 33), (47, 50), (69, 72), (97, 100), (109, 112),
               (136, 140), (183, 187), (209, 213)):
    L.grass(c0, c1, 13)
L.tree(4, 13, trunk=0, tiers=1)
for col in range(6, 250, 21):
    L.cloud(col, 1 + col % 3)
hills = (("back_hill", 75), ("back_hill_big", 150), ("back_hill_big_222", 200))
for i in range(13):
    art, height = hills[i % 3]
    L.background(30 + i * 410, 355 - height, art, 0.5)
banks = ("back_clouds_1", "back_clouds_4", "back_clouds_5", "back_clouds_2")
for i in range(12):
    L.background(250 + i * 430, 20 + (i * 29) % 70, banks[i % 4], 0.6)

L.write()
