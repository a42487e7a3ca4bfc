#!/usr/bin/env python3
from kit import Level

L = Level(6, width=257, genre=1, music=2, sky=1,
          idea="2-3: the first fortress, all hard stone. Plants bite from stone chimneys, red\n"
               "shellkins pace the ledges, fires circle over the floor and two lava pits are\n"
               "crossed on stepping stones.",
          beats=["introduce: low chimneys with plants, one walker, a fire circling over open floor",
                 "develop: the first lava pit on stepping stones, ledges paced by shellkins",
                 "twist: spiked walkers under patrolled ledges, a cannon, a plant from the ceiling",
                 "conclude: the second lava pit past a circling fire, a calm hall to the goal"])

PITS = ((80, 92), (160, 172))
for c in range(257):
    if not any(a <= c < b for a, b in PITS):
        L.set(c, 14, "M")
L.blocks(0, 257, 0)  # the fortress ceiling


def chimney(col, top, plant=True):
    """A stone chimney two cells wide from the floor up to row `top`, a plant inside it."""
    L.blocks(col, col + 2, top, rows=14 - top)
    if plant:
        L.plant("Snapweed", col, top)


# 1. Introduce.
L.bonus(8, 10, "coin")
L.coin_row(11, 15, 10)
chimney(18, 12)
L.enemy("Mobbit", 23, 13)
L.coin_row(21, 26, 11)
L.bonus(22, 7, "coin")
chimney(40, 12)
L.enemy("ShellkinRed", 42, 13)
chimney(28, 11)
L.blocks(33, 38, 10)
L.enemy("ShellkinRed", 35, 9)
L.coin_row(33, 38, 9)
L.mill(46, 9, 120, 1)
L.enemy("Mobbit", 52, 13)
chimney(56, 12)
L.bonus(60, 10, "coin")
L.bonus(61, 10, "coin")
L.enemy("ShellkinRed", 64, 13)
chimney(68, 11)
L.blocks(72, 78, 10)
L.enemy("ShellkinRed", 75, 9)
L.coin_row(72, 78, 9)
L.enemy("Thornweed", 79, 13)

# 2. Develop: the first lava pit, crossed on stones.
L.lava(80, 92)
L.blocks(83, 85, 12)
L.blocks(88, 90, 11)
L.coin_row(83, 85, 10)
L.coin_row(88, 90, 9)
L.enemy("ShellkinRed", 93, 13)
L.blocks(96, 102, 10)
L.enemy("ShellkinRed", 99, 9)
L.bonus(99, 6, "coin")
L.enemy("Prickel", 103, 13)
chimney(106, 11)
L.enemy("ShellkinGreen", 110, 13)
L.enemy("Prickel", 113, 13)
L.blocks(112, 118, 9)
L.enemy("ShellkinRed", 115, 8)
L.coin_row(112, 118, 8)

# 3. Twist: fires, spiked walkers under ledges, the cannon, the plant from the ceiling.
L.mill(122, 9, 120, 1)
L.enemy("ShellkinRed", 125, 13)
L.bonus(126, 10, "coin")
L.enemy("Prickel", 127, 13)
chimney(130, 12)
L.blocks(134, 140, 10)
L.enemy("ShellkinRed", 137, 9)
L.enemy("Prickel", 138, 13)
L.coin_row(134, 140, 9)
L.blocks(143, 145, 0, rows=5)  # the ceiling comes down; a plant hangs from it
L.plant("Snapweed", 143, 4, down=True)
L.bonus(144, 9, "coin")
L.set(148, 12, "T")
L.set(148, 13, "S")
L.cannon(148, 12)
L.enemy("FlyRed", 152, 8)
L.coin_row(146, 149, 10)
chimney(151, 12)
L.enemy("ShellkinRed", 156, 13)
chimney(154, 11)
L.enemy("Thornweed", 158, 13)
L.mill(166, 8, 120, 1)  # over the second pit
L.lava(160, 172)
L.blocks(162, 164, 12)
L.blocks(168, 170, 12)
L.coin_row(162, 164, 10)
L.coin_row(168, 170, 10)

# 4. Conclude: the last patrols and chimneys, a calm hall to the goal.
L.enemy("ShellkinRed", 174, 13)
chimney(177, 12)
L.blocks(181, 187, 10)
L.enemy("ShellkinRed", 184, 9)
L.coin_row(181, 187, 9)
L.enemy("Prickel", 185, 13)
L.enemy("Prickel", 188, 13)
L.enemy("ShellkinRed", 194, 13)
L.enemy("ShellkinRed", 198, 13)
chimney(190, 11)
L.mill(196, 9, 120, 1)
L.enemy("Mobbit", 200, 13)
L.enemy("ShellkinRed", 202, 13)
L.bonus(203, 10, "coin")
L.bonus(204, 10, "coin")
L.enemy("Prickel", 206, 13)
chimney(208, 12, plant=False)
L.coin_row(212, 214, 12)

L.start(75, 325)
L.finish(5275, 325)

# Scenery: lanterns in the far dark and castle columns behind the halls. The lanterns drift
# against the camera, so they are spread over the first fifth of the level to be seen all along;
# hung in two rows, high and low by turns, no two glows meet and the HUD stays clear.
for i in range(21):
    L.lantern(50 + round(i * 64.5), (100, 190)[i % 2])
columns = (("back_column_1", 0), ("back_column_3", 0), ("back_column_2", 125), ("back_column_4", 225))
for i in range(10):
    art, y = columns[i % 4]
    L.background(200 + i * 520, y, art, 0.3)

L.write()
