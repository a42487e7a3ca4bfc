#!/usr/bin/env python3
from kit import Level

L = Level(1, width=269, genre=1, music=1, sky=1,
          idea="1-2: a dusk meadow where shells are tools. Each shellkin waits in front of walkers\n"
               "its kicked shell can mow down, mostly in pens of hard blocks and plant pipes where\n"
               "the shell comes bouncing back at the one who kicked it.",
          beats=["introduce: a lone shellkin on open ground with three walkers behind it",
                 "develop: pens walled by blocks and a plant pipe, a shellkin and walkers inside",
                 "twist: a walkway over a trench of walkers, a hovering flyer above it, hoppers",
                 "conclude: a star over a crowd of shellkins, a pen between plants, the goal"])


def wall(col, top, bottom=13):
    """A column of hard blocks: the side of a pen."""
    L.blocks(col, col + 1, top, rows=bottom - top + 1)


# Ground along the bottom row; six pits of three and four cells.
for c0, c1 in ((0, 29), (32, 68), (71, 100), (104, 134), (138, 168), (172, 193), (197, 269)):
    L.ground(c0, c1, top=14)

# 1. Introduce: the blocks with the mushroom, then a shellkin leading three walkers.
L.bonus(7, 10, "coin")
L.brick(10, 10)
L.bonus(11, 10, "mushroom")
L.brick(12, 10)
L.brick(13, 10)
L.enemy("ShellkinGreen", 18, 13)
for col in (22, 24, 26):
    L.enemy("Mobbit", col, 13)
L.coin_arc(28, 33, low=11, high=9)

# 2. Develop: a pen of blocks, a plant, then a deeper pen with a brick ceiling and a plant pipe
# for its far wall.
wall(36, 11)
wall(45, 11)
L.enemy("ShellkinGreen", 38, 13)
L.enemy("Mobbit", 41, 13)
L.enemy("Mobbit", 43, 13)
L.bonus(40, 9, "coin")
L.coin_row(39, 43, 8)
L.planted_pipe("Snapweed", 49, 11)
wall(54, 11)
L.enemy("ShellkinGreen", 57, 13)
for col in (59, 61, 63):
    L.enemy("Mobbit", col, 13)
L.brick_row(57, 60, 9)
L.bonus(60, 9, "coin")
L.brick_row(61, 63, 9)
L.coin_row(58, 62, 7)
L.planted_pipe("Snapweed", 65, 11)
L.coin_arc(68, 72, low=10, high=8)

# 3. Twist: a hopper, then a walkway over a trench; its shellkin's shell drops off the end into
# the walkers below while the red flyer bobs over the walkway. A pen with an extra life above it.
L.enemy("FlyGreen", 76, 12)
L.stairs(79, 2, base=13)
L.blocks(81, 92, 10)
L.enemy("ShellkinGreen", 90, 9)
L.enemy("FlyRed", 86, 5)
L.coin_row(84, 89, 8)
L.enemy("Mobbit", 94, 13)
L.enemy("Mobbit", 97, 13)
L.coin_arc(100, 104, low=11, high=8)
wall(109, 11)
wall(119, 11)
L.enemy("ShellkinGreen", 112, 13)
L.enemy("Mobbit", 116, 13)
L.bonus(114, 7, "life")
L.coin_row(112, 116, 10)
L.enemy("FlyGreen", 124, 12)
L.enemy("ShellkinGreen", 128, 13)
L.coin_arc(134, 138, low=11, high=8)

# 4. Conclude: the star over a crowd, a pen between two plant pipes, a last pipe and the goal.
L.brick(142, 10)
L.bonus(143, 10, "star")
L.brick(144, 10)
L.bonus(145, 10, "coin")
L.brick(146, 10)
L.enemy("Mobbit", 152, 13)
for col in (155, 158, 161):
    L.enemy("ShellkinGreen", col, 13)
L.coin_arc(168, 172, low=11, high=8)
L.planted_pipe("Snapweed", 176, 11)
L.enemy("ShellkinGreen", 181, 13)
L.enemy("Mobbit", 184, 13)
L.planted_pipe("Snapweed", 187, 10)
L.coin_arc(194, 197, low=10, high=8)
L.planted_pipe("Snapweed", 201, 12)
L.bonus(205, 10, "coin")

L.start(75, 325)
L.finish(5275, 325)

# Scenery: dusk fences and trees on open ground, clouds, parallax hills and banks.
for c0, c1 in ((1, 6), (73, 76), (147, 151), (162, 166), (204, 211)):
    L.fence(c0, c1, 13)
for col in (15, 226):
    L.tree(col, 13, trunk=1, tiers=2)
for col in (32, 130):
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
