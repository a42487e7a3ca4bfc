#!/usr/bin/env python3
from kit import Level

L = Level(14, width=214, genre=0, music=0, sky=0,
          idea="4-3: the cannon plains at dusk. Rolling grassland before the last castle, held by\n"
               "batteries of cannons on pillars and on block bridges, an army of walkers and\n"
               "spiked walkers marching through thorny grass, hammer throwers on the low meadows\n"
               "and one deep ravine.",
          beats=["introduce: down from the hill, single low cannons, small groups of walkers",
                 "develop: a stair of cannons to climb, a meadow with the first hammer thrower, the ravine",
                 "twist: cannons on bridges over the path, the fire thrower beneath them, a hill battery",
                 "conclude: a pyramid of cannons, the last thrower on a terrace under a battery, the meadow to the goal"])

# The ground's top row for each stretch of columns; the one gap is the ravine.
PROFILE = [(0, 13, 8), (13, 25, 10), (25, 52, 12), (52, 64, 11), (64, 80, 13), (80, 94, 11),
           (102, 118, 11), (118, 134, 13), (134, 148, 10), (148, 160, 12), (160, 170, 13),
           (170, 180, 10), (180, 214, 13)]
top_of = {}
for c0, c1, top in PROFILE:
    for c in range(c0, c1):
        top_of[c] = top


def lay_ground():
    """Ground edges only where air meets earth: a step shows the higher side's wall."""
    for c, top in top_of.items():
        left, right = top_of.get(c - 1, 15 if c else 0), top_of.get(c + 1, 15 if c < 213 else 0)
        for row in range(top, 15):
            air_l, air_r = row < left, row < right
            if row == top:
                ch = "c" if air_l else "e" if air_r else "d"
            else:
                ch = "f" if air_l else "h" if air_r else "g"
            L.set(c, row, ch)


lay_ground()


def cannon(col, height):
    """A cannon on its base, `height` cells tall over the ground: head, base, pillar."""
    top = top_of[col]
    head = top - height
    L.cannon(col, head)
    L.set(col, head + 1, "S")
    for row in range(head + 2, top):
        L.set(col, row, "R")


def bridge_battery(c0, c1, row, guns):
    """A bridge of blocks over the path with cannons on it."""
    L.blocks(c0, c1, row)
    for col in guns:
        L.cannon(col, row - 2)
        L.set(col, row - 1, "S")


def walkers(kind, *cols):
    for col in cols:
        L.enemy(kind, col, top_of[col] - 1)


def thorns(*cols):
    walkers("Thornweed", *cols)


def fire_pipe(col):
    top = top_of[col] - 2
    L.planted_pipe("Flareweed", col, top)


# 1. Introduce: down from the start hill, single low cannons, walkers one and two at a time.
L.coin_row(9, 13, 6)
L.bonus(17, 6, "coin")
L.bonus(18, 6, "mushroom")
thorns(16)
cannon(20, 3)
walkers("Mobbit", 23)
L.coin_row(25, 29, 10)
thorns(28)
cannon(31, 3)
walkers("Mobbit", 34)
thorns(33, 36)
walkers("Prickel", 38)
fire_pipe(41)
walkers("Mobbit", 44, 47)
thorns(49)
cannon(51, 3)

# 2. Develop: the rise, the first meadow and its hammer thrower, a stair of cannons, the ravine.
walkers("Prickel", 54)
walkers("Mobbit", 57, 60)
thorns(59, 61)
cannon(62, 2)
L.coin_row(54, 58, 8)
bridge_battery(66, 71, 8, [68])
L.brick(74, 9)
L.bonus(75, 9, "coin")
L.brick_multi(76, 9)
L.enemy("HammerShellkin", 72, 11)
walkers("Mobbit", 65, 70, 78)
thorns(68, 77)
cannon(82, 2)
cannon(83, 3)
cannon(84, 4)
L.coin_row(82, 85, 5)
walkers("Prickel", 88, 91)
L.bonus(97, 9, "used")                 # a stepping stone over the ravine
L.coin_arc(93, 102, low=9, high=6)
cannon(104, 2)

# 3. Twist: cannons on bridges over the path, the fire thrower under them, the hill battery.
walkers("Mobbit", 107, 110, 113)
thorns(106, 114)
bridge_battery(108, 114, 7, [109, 112])
L.coin_row(109, 112, 9)
cannon(116, 3)
walkers("Prickel", 115)
bridge_battery(120, 128, 7, [121, 126])
L.enemy("HammerShellkin", 124, 11, True)
walkers("Prickel", 120, 128, 131)
thorns(123, 130)
L.bonus(120, 10, "used")              # a step up onto the bridge
L.coin_row(122, 126, 5)
L.enemy("ShellkinRed", 123, 6)
cannon(137, 2)
walkers("Mobbit", 138, 141, 145)
walkers("Prickel", 140)
thorns(142)
cannon(144, 3)
walkers("Prickel", 147)
L.coin_row(138, 144, 6)
walkers("Prickel", 150)
L.bonus(150, 8, "poison")
fire_pipe(152)
thorns(155)
L.bonus(156, 8, "coin")
walkers("Prickel", 157)
cannon(159, 3)

# 4. Conclude: a pyramid of cannons to walk over, then the terrace of the last thrower under a
# battery bridge, the meadow to the goal.
for col, height in zip(range(163, 167), (2, 3, 3, 2)):
    cannon(col, height)
L.coin_row(163, 167, 7)
bridge_battery(171, 179, 6, [172, 177])
walkers("Prickel", 170, 175, 178)
thorns(171, 177)
L.enemy("HammerShellkin", 173, top_of[173] - 2)
walkers("Mobbit", 176, 179)
L.coin_row(181, 184, 10)

L.start(50, 175)
L.finish(4600, 300)

# Scenery: hills far behind, clouds in the evening sky, trees, fences and grass on the plain.
for i in range(6):
    L.background(-300 + i * 1000, 175 + (i % 2) * 25, "back_hill_big" if i % 2 else "back_hill_big_222", 0.5)
for col in (4, 30, 60, 95, 130, 160, 200):
    L.cloud(col, 1 + col % 3)


GOAL = range(182, 192)  # the sign and the posts stand alone


def free(c0, c1, height):
    """Open grass over columns c0..c1-1 at one height, with `height` cells of air above."""
    tops = {top_of.get(c) for c in range(c0, c1)}
    if len(tops) != 1 or None in tops or c1 > 214 or any(c in GOAL for c in range(c0, c1)):
        return False
    top = tops.pop()
    return (all(L.get(c, row) == " " for c in range(c0, c1) for row in range(max(0, top - height), top))
            and L.clear(c0, c1, top - height, top - 1))


# Trees, fences and tufts in a loose rhythm along the open grass, 128 pictures and 38 tufts.
pictures, tufts, col, turn = 0, 0, 1, 0
while col < 213 and (pictures < 128 or tufts < 38):
    shape = ("tree", "grass", "fence", "grass", "bush", "tree", "fence", "grass")[turn % 8]
    width = {"tree": 2, "bush": 2, "grass": 3, "fence": 4}[shape]
    if shape == "fence":
        width = min(3 + turn % 3, 128 - pictures)
        width += 128 - pictures - width == 1  # never leave one picture over
    if shape == "grass":
        width = min(3, 38 - tufts)
    if width <= 0 or (shape in ("tree", "bush") and pictures > 128 - (9 if shape == "tree" else 2)):
        turn += 1
        continue
    if not free(col, col + width, {"tree": 9, "bush": 4}.get(shape, 2)):
        col += 1
        continue
    row = top_of[col] - 1
    if shape == "tree":
        trunk = 3 + turn % 2
        tiers = 2 + (turn % 3 == 0)
        trunk -= 128 - pictures - (trunk + tiers + 2) == 1
        L.tree(col, row, trunk=trunk, tiers=tiers)
        pictures += trunk + tiers + 2
    elif shape == "bush":
        L.bush_tree(col, row)
        pictures += 2
    elif shape == "fence":
        L.fence(col, col + width, row)
        pictures += width
    else:
        L.grass(col, col + width, row)
        tufts += width
    col += width + 1
    turn += 1
assert (pictures, tufts) == (128, 38), (pictures, tufts, col)
L.back(4)

L.write()
