"""The meadow both ending scenes play over: ground from row 11 down, a fence, grass, three
trees and four clouds, all inside the first view, which is all the ending shows."""

from kit import Level


def meadow(id, width, overhang):
    L = Level(id, width=width, music=13,
              idea="Ending scene: the meadow the castle lifts off from. The hero and the HUD\n"
                   "are hidden; the scene's driver plays it and returns to the title screen.",
              beats=["castle lift-off over a row of explosions", "white flash",
                     "the closing picture and four text panels", "back to the title screen"])
    L.place("GameEnd")
    for col in range(width):
        L.set(col, 11, "d")
        for row in range(12, 15):
            L.set(col, row, "g")
    if overhang:
        # The ground runs past the right edge of the map; those cells are never drawn.
        L.extra = {11: "d" * overhang, 12: "g" * overhang, 13: "g" * overhang, 14: "g" * overhang}
    L.start(0, 0)
    L.fence(0, 4, 10)
    L.tree(4, 10, trunk=1, tiers=2)
    L.fence(6, 10, 10)
    L.tree(10, 10, trunk=2, tiers=2)
    L.tree(13, 10, trunk=1, tiers=2)
    L.grass(1, 4, 10)
    L.grass(7, 11, 10)
    for col, row in ((1, 1), (5, 3), (9, 0), (13, 2)):
        L.cloud(col, row)
    return L
