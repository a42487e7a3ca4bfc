#!/usr/bin/env python3
from kit import Level

L = Level(5, width=267, genre=0, music=1, sky=0,
          idea="2-2: islands in the sky. Twenty stone-walled islands over open air, a sinking lift\n"
               "in every gap. The gaps widen from a walker's hop to a leap only the lift makes\n"
               "safe, the islands narrow and step up and down, and the red flyers come lower.",
          beats=["introduce: wide islands at one height, gaps of four a walker clears, flyers high",
                 "develop: gaps of five and six, heights changing, flyers where the lifts pass",
                 "twist: narrow islands stepping up and down, spiked walkers on them, gaps of seven",
                 "conclude: three long leaps under a staggered flock, then a calm goal island"])


def island(c0, width, top):
    """Ground with a stone wall on its left: the grass edge curls over the wall's top."""
    L.set(c0, top, "c")
    for row in range(top + 1, 15):
        L.set(c0, row, "M")
    for c in range(c0 + 1, c0 + width):
        right = c == c0 + width - 1
        L.set(c, top, "e" if right else "d")
        for row in range(top + 1, 15):
            L.set(c, row, "h" if right else "g")


# (gap before it, width, top row) of each island, beat by beat.
BEATS = [
    [(4, 7, 10), (4, 7, 10), (4, 6, 10), (5, 6, 9), (4, 6, 10)],
    [(5, 6, 9), (5, 5, 11), (6, 5, 10), (5, 5, 9), (6, 5, 11), (5, 5, 10)],
    [(6, 4, 8), (5, 5, 11), (7, 4, 9), (6, 5, 12), (7, 4, 9), (6, 5, 11)],
    [(7, 4, 10), (6, 4, 9), (8, 5, 9)],
]
LAST_GAP = 5

# The start island runs from the map's left edge, which is a wall anyway.
for c in range(0, 10):
    L.set(c, 10, "e" if c == 9 else "d")
    for row in range(11, 15):
        L.set(c, row, "h" if c == 9 else "g")
L.bonus(5, 6, "mushroom")

col = 10
islands, gaps = [], []
for beat, shapes in enumerate(BEATS):
    for gap, width, top in shapes:
        gaps.append((col, gap, beat))
        col += gap
        islands.append((col, width, top, beat))
        island(col, width, top)
        col += width
gaps.append((col, LAST_GAP, 3))
goal_island = col + LAST_GAP
island(goal_island, 267 - goal_island, 9)

# A lift sinks through the middle of every gap, each a little later than the one before.
for i, (g, gap, _) in enumerate(gaps):
    L.lift_loop(g * 25 + (gap * 25 - 100) // 2, (250 + i * 70) % 375, 100, 1)

# Red flyers over every gap but the first: high at first, then down where the lifts pass.
FLYER_ROW = (3, 5, 6, 6)
for i, (g, gap, beat) in enumerate(gaps[1:]):
    L.enemy("FlyRed", g + gap // 2, FLYER_ROW[beat] + i % 2)
# More over the develop and twist islands, and a staggered three over the longest leap.
for c, w, top, beat in [s for s in islands if s[3] in (1, 2)][::2][:5]:
    L.enemy("FlyRed", c + w // 2, top - 4)
g, gap, _ = gaps[-2]
for k in range(3):
    L.enemy("FlyRed", g + 1 + 3 * k, 4 + 2 * k)
# Spiked walkers on three twist islands, red shellkins pacing the others.
spiked = [s for s in islands if s[3] == 2][1::2]
for c, w, top, beat in islands:
    L.enemy("Prickel" if (c, w, top, beat) in spiked else "ShellkinRed", c + w - 2, top - 1)
L.enemy("ShellkinRed", goal_island + 12, 8)

# Coins over the lifts of the wider gaps show that riding them pays.
for g, gap, _ in [x for x in gaps if x[1] >= 6][:6]:
    L.coin(g + 1, 6)
    L.coin(g + gap - 2, 6)

L.start(50, 225)
L.finish(5900, 200)

# Scenery: lanterns, drifting clouds and banks of cloud at several depths.
# The lanterns drift against the camera: spread over the part of the level seen all along, below
# the HUD.
for i in range(8):
    L.lantern(50 + i * 193, 100 + (i % 2) * 60)
for col in range(6, 267, 13):
    L.cloud(col, 1 + col % 4)
banks = ("back_clouds_6", "back_clouds_4", "back_clouds_2", "back_clouds_3", "back_clouds_5")
for i in range(29):
    L.background(i * 215, 230 + (i * 37) % 110, banks[i % 5], 0.4 + (i % 3) * 0.2)

L.write()
