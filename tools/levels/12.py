#!/usr/bin/env python3
from kit import Level, GROUND2

L = Level(12, width=308, genre=1, music=1,
          idea="4-1: down into the mines. A long cavern under a stone roof where cannons on\n"
               "pillars sweep the floor, fire plants guard the pipes and sideways pipes carry\n"
               "the hero over six pits. The hero drops in through the shaft at the start.",
          beats=["introduce: a low cannon on flat floor, a narrow pit, the first fire plant",
                 "develop: a sideways pipe over a wider pit, cannons on pillars, a low tunnel",
                 "twist: two pipes over a long pit with a cannon on the far one, a plant on a rise",
                 "conclude: a last pit on pipes, a cannon pair, steps up and out to the goal"])

FLOOR = 12


def floor(c0, c1, top=FLOOR):
    L.ground(c0, c1, top, style=GROUND2)


def roof(c0, c1, depth=1):
    """The cavern's stone roof along the top rows."""
    L.blocks(c0, c1, 0, ch="N", rows=depth)


def side_pipe(c0, length, top):
    """A sideways pipe two cells high lying across a pit: flanged ends, a body between."""
    for i in range(length):
        edge = 0 if i == 0 else 2 if i == length - 1 else 1
        L.set(c0 + i, top, "678"[edge])
        L.set(c0 + i, top + 1, "9ab"[edge])


def cannon_tower(col, head, base_top=FLOOR):
    """A cannon: its head at row `head`, the base under it, a pillar down to the floor."""
    L.cannon(col, head)
    L.set(col, head + 1, "S")
    for row in range(head + 2, base_top):
        L.set(col, row, "R")


def fire_pipe(col, top):
    L.planted_pipe("Flareweed", col, top)


# 1. Introduce: the drop through the shaft, a low cannon, a narrow pit, a fire plant.
floor(0, 25)
roof(9, 275)
for c0, c1, depth in ((30, 38, 2), (64, 71, 3), (153, 160, 2), (196, 205, 3), (238, 243, 2)):
    roof(c0, c1, depth)                  # the roof sags here and there
L.coin_row(7, 11, 10)
L.brick(12, 8)
L.bonus(13, 8, "coin")
L.brick(14, 8)
cannon_tower(21, 10)
L.coin_arc(24, 29, low=10, high=8)          # pit 1: three cells
floor(28, 56)
L.bonus(30, 8, "mushroom", hidden=True)
L.coin_row(33, 37, 9)
L.enemy("FlyGreen", 38, 11)
fire_pipe(44, 10)
cannon_tower(51, 9)
L.coin_row(51, 52, 7)

# 2. Develop: a sideways pipe over pit 2, cannons on pillars, a raised floor, a tunnel.
side_pipe(58, 4, 9)                          # pit 2: columns 56..63
L.coin_row(58, 62, 8)
floor(64, 82)
L.bonus(64, 8, "coin", hidden=True)
L.enemy("Prickel", 72, 11)
cannon_tower(78, 9)
floor(82, 90, 9)                             # a rise in the floor with a cannon on it
cannon_tower(88, 7, base_top=9)
L.coin_row(83, 87, 7)
floor(90, 98)
L.enemy("FlyGreen", 94, 11)
L.coin_arc(97, 104, low=10, high=7)          # pit 3: five cells
floor(103, 140)
L.bonus(103, 8, "coin", hidden=True)
L.brick_multi(106, 8)
roof(110, 127, depth=7)                      # the low tunnel
L.enemy("Prickel", 116, 11)
fire_pipe(118, 10)
L.enemy("Prickel", 121, 11)
L.coin_row(112, 115, 11)
L.coin_row(122, 125, 11)
cannon_tower(130, 10)

# 3. Twist: two pipes over the long pit 4, a cannon on the far one; a plant on a rise.
side_pipe(142, 4, 10)                        # pit 4: columns 140..152
side_pipe(148, 4, 8)
cannon_tower(151, 6, base_top=8)
L.coin_row(142, 146, 9)
L.coin_row(148, 151, 7)
floor(153, 162)
L.bonus(153, 8, "coin", hidden=True)
L.enemy("FlyGreen", 158, 11)
floor(162, 171, 10)
fire_pipe(165, 8)
L.coin_row(167, 171, 9)
floor(171, 185)
cannon_tower(177, 9)
side_pipe(187, 4, 10)                        # pit 5: columns 185..192
L.coin_row(187, 191, 9)
floor(193, 225)
L.bonus(193, 8, "coin", hidden=True)
L.enemy("Prickel", 200, 11)
L.enemy("FlyGreen", 205, 11)
L.brick(215, 8)
L.bonus(216, 8, "coin")
L.bonus(217, 8, "coin", hidden=True)
L.coin_row(210, 213, 9)

# 4. Conclude: pit 6 on two pipes, a cannon pair, steps up and down, out to the goal.
side_pipe(227, 4, 10)                        # pit 6: columns 225..236
side_pipe(232, 3, 9)
L.coin_row(227, 231, 9)
L.coin_row(232, 235, 8)
floor(237, 260)
cannon_tower(244, 10)
L.enemy("FlyGreen", 248, 11)
L.coin_row(246, 251, 9)
cannon_tower(252, 9)
L.stairs(255, 3, base=11, ch="N")
L.bonus(257, 5, "life", hidden=True)
floor(260, 308, 13)
L.coin_row(262, 266, 11)

L.start(100, 25)
L.finish(7075, 300)

# Scenery: a grove under the shaft where the hero comes down, another where the cavern opens
# to the day at the end; lanterns hang in the far dark.
L.tree(1, 11, trunk=1, tiers=2)
L.fence(5, 9, 11)
L.fence(292, 298, 12)
L.bush_tree(299, 12)
L.bush_tree(302, 12)
# They drift against the camera: spread over the part of the level seen all along, in two rows
# high and low by turns, so no two glows meet and the HUD stays clear.
for i in range(27):
    L.lantern(50 + round(i * 57.7), (95, 190)[i % 2])
L.back(1)

L.write()
