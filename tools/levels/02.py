#!/usr/bin/env python3
from kit import Level

L = Level(2, width=253, genre=0, music=0, sky=0,
          idea="1-3: a forest that grows upwards. Pipes are its trunks and ledges of hard blocks its\n"
               "branches, each paced by a red shellkin that never walks off; the way climbs from\n"
               "pipe to pipe up to the branches while walkers and plants hold the forest floor.",
          beats=["introduce: a low plant, a short pipe up to the first branch over a narrow pit",
                 "develop: pipes of rising height, higher branches with walkers under them",
                 "twist: a long branch over a spiked walker that its shellkin's shell can knock off",
                 "conclude: the highest climb to two branches over the widest pit, then the goal"])

for c0, c1 in ((0, 30), (33, 64), (69, 100), (104, 134), (139, 170), (175, 196), (200, 253)):
    L.ground(c0, c1, top=14)


def branch(c0, c1, row, shell_col):
    """A ledge of hard blocks with a red shellkin pacing it."""
    L.blocks(c0, c1, row)
    L.enemy("ShellkinRed", shell_col, row - 1)


# 1. Introduce: blocks with the mushroom, a low plant, two walkers, the first branch.
L.bonus(8, 10, "coin")
L.blocks(11, 12, 10)
L.bonus(12, 10, "mushroom")
L.blocks(13, 14, 10)
L.planted_pipe("Snapweed", 18, 12)
L.enemy("Mobbit", 22, 13)
L.enemy("Mobbit", 24, 13)
L.pipe(26, top=11)
branch(29, 36, 8, 32)
L.coin_row(30, 35, 7)

# 2. Develop: plant pipes rising to a branch with walkers under it, a pipe before the pit,
# then a stair of three pipes up to a higher branch over three walkers.
L.planted_pipe("Snapweed", 38, 11)
L.enemy("Mobbit", 41, 13)
L.enemy("Mobbit", 43, 13)
L.planted_pipe("Snapweed", 45, 10)
branch(49, 56, 7, 52)
L.bonus(54, 10, "coin")
L.coin_row(50, 55, 6)
L.enemy("Mobbit", 50, 13)
L.enemy("Mobbit", 53, 13)
L.planted_pipe("Snapweed", 58, 11)
L.enemy("Mobbit", 61, 13)
L.pipe(62, top=11)
L.coin_arc(64, 70, low=10, high=7)
L.pipe(71, top=12)
L.pipe(74, top=11)
L.planted_pipe("Snapweed", 78, 8)
for col, row in ((71, 11), (74, 10), (78, 7)):
    L.coin(col, row - 1)
branch(81, 89, 6, 85)
L.bonus(85, 10, "coin")
L.coin_row(82, 88, 5)
for col in (82, 85, 88):
    L.enemy("Mobbit", col, 13)
L.planted_pipe("Snapweed", 91, 11)
L.pipe(97, top=12)
L.coin_arc(99, 105, low=11, high=8)

# 3. Twist: a long branch over the spiked walker and two others; the shellkin's shell, kicked
# off the end, clears the floor below.
L.planted_pipe("Snapweed", 107, 11)
branch(112, 125, 8, 118)
L.bonus(110, 10, "coin")
L.coin_row(115, 121, 7)
L.enemy("Mobbit", 115, 13)
L.enemy("Prickel", 120, 13)
L.enemy("Mobbit", 123, 13)
L.planted_pipe("Snapweed", 127, 10)
L.pipe(131, top=11)
L.coin_arc(134, 139, low=10, high=8)

# 4. Conclude: a pair of walkers, pipes up to the highest branch, a leap down to the branch
# over the widest pit, a staggered three, the last plants and a calm walk to the goal.
L.enemy("Mobbit", 142, 13)
L.enemy("Mobbit", 144, 13)
L.bonus(144, 10, "coin")
L.planted_pipe("Snapweed", 147, 12)
L.pipe(151, top=11)
L.pipe(153, top=10)
L.planted_pipe("Snapweed", 155, 9)
branch(159, 167, 5, 163)
L.coin_row(160, 165, 4)
branch(169, 176, 6, 172)
for col in (179, 181, 183):
    L.enemy("Mobbit", col, 13)
L.planted_pipe("Snapweed", 186, 11)
L.bonus(190, 10, "coin")
L.pipe(193, top=12)
L.bonus(205, 10, "coin")

L.start(75, 325)
L.finish(5275, 325)

# Scenery: grass along the forest floor, one small tree, clouds and parallax hills.
for c0, c1 in ((1, 7), (14, 17), (33, 37), (69, 71), (88, 91), (104, 107), (139, 142),
               (175, 179), (200, 205), (227, 233)):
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
