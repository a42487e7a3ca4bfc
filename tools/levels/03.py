#!/usr/bin/env python3
from kit import Level

L = Level(3, width=243, genre=0, music=2, sky=0,
          idea="1-4: bridges over the drops, circling fires, plants hanging from pipes above and\n"
               "a sky full of winged hoppers. Timing, not speed: wait for the fire to pass.",
          beats=["introduce: a bridge on pillars over the first drop, one hopper on it",
                 "develop: circling fires over the ground, plants that come down from above",
                 "twist: red shellkins pacing the long bridges while hoppers bounce beside them",
                 "conclude: short pits one after another, a last plant, the goal"])


def pillar(col, top, bottom=13):
    for row in range(top, bottom + 1):
        L.set(col, row, "R")


def hanging_fire(col):
    """A circling fire on the foot of a pillar hanging from the top: low enough that its lowest
    sweep reaches a small hero standing on the ground."""
    pillar(col, 0, 7)
    L.mill(col, 8, 120, 1)


def bridge(c0, c1, row):
    """A bridge over the pit c0..c1-1 on pillars at both ends."""
    pillar(c0 - 1, row)
    pillar(c1, row)
    L.bridge(c0, c1, row)


grounds = ((0, 22), (30, 58), (63, 90), (97, 125), (129, 158), (166, 190), (194, 205), (208, 243))
for c0, c1 in grounds:
    L.ground(c0, c1, top=14)

# 1. Introduce: blocks, a walker, the first bridge with one hopper.
L.bonus(8, 10, "coin")
L.bonus(12, 10, "mushroom")
L.bonus(13, 10, "coin")
L.enemy("FlyGreen", 14, 12)
L.enemy("Mobbit", 17, 13)
bridge(22, 30, 12)
L.enemy("FlyGreen", 25, 11)
L.coin_row(22, 30, 10)

# 2. Develop: circling fires above the ground and plants hanging from pipes.
L.enemy("Mobbit", 32, 13)
L.blocks(33, 34, 10)
L.bonus(34, 10, "coin")
L.blocks(35, 36, 10)
L.bonus(34, 6, "coin")
L.hanging_pipe(36, mouth=5)
L.plant("Snapweed", 36, 5, down=True)
hanging_fire(44)
L.enemy("FlyGreen", 48, 12)
L.hanging_pipe(52, mouth=6)
L.plant("Snapweed", 52, 6, down=True)
L.enemy("Mobbit", 54, 13)
L.planted_pipe("Snapweed", 55, 12)
L.coin_arc(57, 64, low=11, high=8)
L.bonus(64, 10, "coin")
L.hanging_pipe(67, mouth=5)
L.plant("Snapweed", 67, 5, down=True)
L.enemy("Mobbit", 70, 13)
L.enemy("FlyGreen", 74, 12)
hanging_fire(78)
L.enemy("FlyGreen", 84, 12)
L.enemy("Mobbit", 87, 13)

# 3. Twist: red shellkins on the long bridges, hoppers beside them.
bridge(90, 97, 11)
L.enemy("ShellkinRed", 94, 10)
L.enemy("FlyGreen", 92, 10)
L.coin_row(90, 97, 9)
L.hanging_pipe(100, mouth=5)
L.plant("Snapweed", 100, 5, down=True)
L.enemy("Mobbit", 102, 13)
L.bonus(104, 10, "coin")
L.enemy("FlyGreen", 108, 12)
hanging_fire(112)
L.enemy("Mobbit", 115, 13)
L.enemy("FlyGreen", 118, 12)
L.planted_pipe("Snapweed", 120, 11)
L.coin_arc(124, 130, low=11, high=8)
L.hanging_pipe(127, mouth=6)
L.plant("Snapweed", 127, 6, down=True)
L.bonus(131, 10, "coin")
L.enemy("FlyGreen", 134, 12)
L.enemy("Mobbit", 139, 13)
hanging_fire(142)
L.bonus(145, 10, "coin")
L.enemy("FlyGreen", 147, 12)
L.hanging_pipe(150, mouth=5)
L.plant("Snapweed", 150, 5, down=True)
L.enemy("Mobbit", 153, 13)
bridge(158, 166, 12)
L.enemy("ShellkinRed", 163, 11)
L.enemy("FlyGreen", 160, 11)
L.coin_row(158, 166, 10)

# 4. Conclude: short pits in a row, the last fire and plants, then the goal.
L.bonus(168, 10, "coin")
L.enemy("Mobbit", 170, 13)
L.hanging_pipe(173, mouth=6)
L.plant("Snapweed", 173, 6, down=True)
L.enemy("FlyGreen", 176, 12)
hanging_fire(181)
L.enemy("FlyGreen", 186, 12)
L.coin_arc(189, 195, low=11, high=8)
L.bonus(196, 10, "coin")
L.planted_pipe("Snapweed", 199, 12)
L.coin_arc(204, 209, low=11, high=9)

L.start(75, 325)
L.finish(5275, 325)

# Scenery: a little grass, one small tree, clouds and parallax hills and banks.
L.grass(2, 6, 13)
L.grass(211, 215, 13)
L.tree(4, 13, trunk=0, tiers=1)
for col in range(8, 240, 22):
    L.cloud(col, 1 + col % 3)
hills = (("back_hill_big_222", 200), ("back_hill", 75), ("back_hill_big", 150))
for i in range(15):
    art, height = hills[i % 3]
    L.background(20 + i * 360, 355 - height, art, 0.5)
banks = ("back_clouds_4", "back_clouds_1", "back_clouds_3", "back_clouds_7", "back_clouds_5")
for i in range(15):
    L.background(200 + i * 370, 15 + (i * 31) % 60, banks[i % 5], 0.65)

L.write()
