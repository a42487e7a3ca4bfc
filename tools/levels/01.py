#!/usr/bin/env python3
from kit import Level

L = Level(1, width=269, genre=1, music=1, sky=1,
          idea="1-2: a dusk meadow of shells and pipe plants. A stomped shellkin leaves a shell\n"
               "to kick into the walkers that follow; plants bite from the pipes.",
          beats=["introduce: one shellkin, then a line of walkers for its shell to knock down",
                 "develop: the first plants in low pipes, a shellkin walking off a ledge",
                 "twist: winged hoppers and a hovering flyer between shells and plants",
                 "conclude: a star for a run through a crowd, a stepping stone, the goal"])

# Ground along the bottom row; six pits, the widest with a stepping stone.
for c0, c1 in ((0, 28), (30, 62), (65, 98), (102, 135), (138, 170), (175, 196), (199, 269)):
    L.ground(c0, c1, top=14)

# 1. Introduce: blocks, one shellkin and the walkers its shell can knock over.
L.bonus(7, 10, "coin")
L.brick(10, 10)
L.bonus(11, 10, "mushroom")
L.brick(12, 10)
L.enemy("ShellkinGreen", 17, 13)
for col in (22, 24, 26):
    L.enemy("Mobbit", col, 13)
L.coin_arc(27, 31, low=11, high=9)

# 2. Develop: plants in low pipes, a walker between them, a ledge that a shellkin walks off.
L.planted_pipe("Snapweed", 34, 12)
L.enemy("Mobbit", 38, 13)
L.planted_pipe("Snapweed", 42, 11)
L.blocks(46, 52, 10)
L.coin_row(46, 52, 9)
L.bonus(49, 6, "coin")
L.enemy("ShellkinGreen", 50, 9)
L.enemy("Mobbit", 55, 13)
L.enemy("Mobbit", 57, 13)
L.pipe(59, top=12)
L.coin_arc(61, 66, low=11, high=8)

# 3. Twist: a winged hopper, a pair of shellkins under bricks, an extra life over a ledge.
L.enemy("FlyGreen", 70, 12)
L.brick(74, 10)
L.bonus(75, 10, "coin")
L.brick(76, 10)
L.bonus(77, 10, "coin")
L.brick(78, 10)
L.enemy("ShellkinGreen", 80, 13)
L.enemy("ShellkinGreen", 82, 13)
L.blocks(85, 90, 10)
L.bonus(87, 6, "life")
L.coin_row(85, 90, 9)
for col in (91, 93):
    L.enemy("Mobbit", col, 13)
L.planted_pipe("Snapweed", 95, 11)
L.coin_arc(97, 103, low=11, high=7)

# The hovering flyer over open ground, shellkins on and below a ledge, a tall plant pipe.
L.enemy("FlyRed", 108, 8)
L.enemy("ShellkinGreen", 112, 13)
L.blocks(116, 122, 10)
L.enemy("ShellkinGreen", 119, 9)
L.coin_row(117, 121, 9)
L.enemy("Mobbit", 124, 13)
L.enemy("Mobbit", 126, 13)
L.planted_pipe("Snapweed", 129, 10)
L.enemy("ShellkinGreen", 133, 13)
L.coin_arc(135, 139, low=11, high=8)

# 4. Conclude: the star over a crowd, a hopper, the stepping stone, a last plant and the goal.
L.brick(142, 10)
L.bonus(143, 10, "star")
L.brick(144, 10)
L.bonus(146, 10, "coin")
L.enemy("Mobbit", 152, 13)
L.enemy("Mobbit", 154, 13)
L.enemy("ShellkinGreen", 158, 13)
L.enemy("ShellkinGreen", 160, 13)
L.enemy("Mobbit", 164, 13)
L.enemy("FlyGreen", 166, 12)
L.blocks(172, 173, 11)
L.coin_row(172, 174, 9)
L.planted_pipe("Snapweed", 180, 12)
L.brick_row(185, 189, 10)
L.enemy("ShellkinGreen", 190, 13)
L.coin_arc(195, 200, low=11, high=9)

L.start(75, 325)
L.finish(5275, 325)

# Scenery: dusk fences and trees, clouds and parallax hills and banks.
for c0, c1 in ((1, 6), (67, 70), (104, 108), (147, 152), (202, 208)):
    L.fence(c0, c1, 13)
for col in (14, 226):
    L.tree(col, 13, trunk=1, tiers=2)
for col in (31, 176):
    L.bush_tree(col, 13)
for col in range(4, 260, 19):
    L.cloud(col, 1 + col % 3)
hills = (("back_hill_big", 150), ("back_hill", 75), ("back_hill_big_222", 200))
for i in range(13):
    art, height = hills[i % 3]
    L.background(40 + i * 420, 355 - height, art, 0.5)
banks = ("back_clouds_3", "back_clouds_7", "back_clouds_2", "back_clouds_5")
for i in range(12):
    L.background(240 + i * 440, 25 + (i * 41) % 80, banks[i % 4], 0.6)

L.write()
