#!/usr/bin/env python3
from kit import Level

L = Level(5, width=267, genre=0, music=1, sky=0,
          idea="2-2: islands in the sky. Twenty-two stone-walled islands stand over open air;\n"
               "a lift sinks through every gap, red flyers hover over them and red shellkins\n"
               "pace the islands. Every gap is a choice: ride the lift or leap.",
          beats=["introduce: the start island, one sinking lift, a flyer well above it",
                 "develop: narrower islands, flyers hovering where the lifts meet them",
                 "twist: spiked walkers on the wide islands, flyers over shellkins",
                 "conclude: a last lift onto the long goal island"])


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


shapes = [(6, 10), (5, 9), (7, 11), (5, 10), (6, 8), (5, 10), (8, 11), (5, 9), (6, 10), (5, 8),
          (7, 10), (5, 11), (6, 9), (5, 10), (6, 8), (5, 9), (7, 10), (5, 11), (6, 9), (5, 10)]
GAP = 5

# The start island runs from the map's left edge, which is a wall anyway.
for c in range(0, 10):
    L.set(c, 10, "e" if c == 9 else "d")
    for row in range(11, 15):
        L.set(c, row, "h" if c == 9 else "g")
L.bonus(5, 6, "mushroom")

col = 10
islands = []
for width, top in shapes:
    col += GAP
    islands.append((col, width, top))
    island(col, width, top)
    col += width
goal_island = col + GAP
island(goal_island, 267 - goal_island, 9)

# A lift sinks through every gap; the first ones start low, where the hero can step on.
gaps = [10] + [c + w for c, w, _ in islands]
for i, g in enumerate(gaps):
    L.lift_loop((g + 0) * 25 + 12, (250 + i * 70) % 375, 100, 1)

# Red flyers hover over every gap but the first, and over the wide islands.
for i, g in enumerate(gaps[1:]):
    L.enemy("FlyRed", g + 2, 4 + i % 3)
for c, w, top in [s for s in islands if s[1] >= 6][:8]:
    L.enemy("FlyRed", c + w // 2, top - 4)
# Spiked walkers on the three widest islands, red shellkins pacing the others.
wide = sorted(islands, key=lambda s: -s[1])[:3]
for c, w, top in islands:
    kind = "Prickel" if (c, w, top) in wide else "ShellkinRed"
    L.enemy(kind, c + w - 2, top - 1)
L.enemy("ShellkinRed", goal_island + 12, 8)

# Coins over a few lifts show that riding them pays.
for g in gaps[2::2][:6]:
    L.coin(g + 1, 6)
    L.coin(g + 3, 6)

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
