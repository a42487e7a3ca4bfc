#!/usr/bin/env python3
from kit import Level

L = Level(15, width=228, genre=3, music=2,
          idea="4-4: the last castle. Two great halls of lava, crossed on single stones under\n"
               "low-hanging pillars, short bridges and low causeways, with hammer throwers\n"
               "leaping between the bridges above and the causeways below, where spiked walkers\n"
               "pace. Beyond them the pipe that leads down into the master's arena.",
          beats=["introduce: the start hall, a cannon on a dais, stepping stones under the pillars",
                 "develop: a hammer thrower over a walker's causeway, a cannon on a bridge, thorned footholds",
                 "twist: the second lava hall: fire throwers, a falling step, a fire plant and a cannon on short bridges",
                 "conclude: the last stones under the pillars, the last hall, the pipe down to the arena"])


# The floor's top row for each stretch of columns; the two lava halls lie between.
PROFILE = [(0, 14, 12), (14, 22, 10), (22, 30, 12), (88, 96, 11), (96, 102, 9), (102, 110, 11),
           (170, 186, 12), (186, 200, 13), (200, 228, 0)]
LAVA = ((30, 88), (110, 170))
top_of = {c: top for c0, c1, top in PROFILE for c in range(c0, c1)}


def lay_floor():
    """Castle ground with edges where it meets air and inner corners where it steps."""
    for c, top in top_of.items():
        left = top_of.get(c - 1, 15 if c else 0)
        right = top_of.get(c + 1, 15 if c < 227 else 0)
        for row in range(top, 15):
            air_l, air_r = row < left, row < right
            if row == top:
                ch = "E" if air_l else "G" if air_r else "F"
            elif row == left and left > top:
                ch = "K"
            elif row == right and right > top:
                ch = "L"
            else:
                ch = "H" if air_l else "J" if air_r else "I"
            L.set(c, row, ch)


def masonry(c0, c1, row):
    """A run of masonry with its end pieces: ceilings, bridges and causeways."""
    L.set(c0, row, "C")
    for c in range(c0 + 1, c1 - 1):
        L.set(c, row, "AB"[(c - c0 - 1) % 2])
    L.set(c1 - 1, row, "D")


def pillar(col, bottom):
    """Masonry hanging from the ceiling down to row `bottom`."""
    for row in range(1, bottom + 1):
        L.set(col, row, "AB"[row % 2])


def stones(c0, row, width=2):
    L.blocks(c0, c0 + width, row, ch="U")


def cannon_on_block(col, row):
    """A cannon on a castle block whose top is row `row` + 1."""
    L.set(col, row + 1, "U")
    L.cannon(col, row)


def thrower_deck(c0, c1, upper, thrower, fire, walker=None):
    """A causeway just above the lava with a bridge over it: a hammer thrower on the bridge
    drops to the causeway and leaps back up. A walker paces the causeway between two blocks."""
    masonry(c0, c1, 13)
    masonry(c0 + 3, c1 - 2, upper)
    L.enemy("HammerShellkin", thrower, upper - 2, *([True] if fire else []))
    if walker is not None:
        L.set(c0, 12, "U")
        L.set(c1 - 1, 12, "U")
        L.enemy("Prickel", walker, 11)


def fire_pipe(col):
    top = top_of[col] - 2
    L.planted_pipe("Flareweed", col, top)


lay_floor()
masonry(0, 200, 0)
for c0, c1 in LAVA:
    L.lava(c0, c1)

# 1. Introduce: the start hall with a cannon on its dais, then single stones over the lava under
# pillars that keep the jumps low.
L.enemy("Thornweed", 10, 11)
L.coin_row(5, 9, 10)
cannon_on_block(17, 8)
L.coin_row(15, 17, 8)
L.coin_row(18, 21, 8)
L.enemy("Thornweed", 24, 11)
L.enemy("Prickel", 27, 11)
stones(33, 11, width=1)
L.coin(33, 9)
pillar(35, 6)
stones(37, 10)
L.coin_row(37, 39, 8)
pillar(40, 5)
stones(43, 9, width=1)
L.coin(43, 7)
pillar(45, 4)
stones(47, 8, width=1)
L.coin(47, 6)

# 2. Develop: the first thrower over a causeway where a spiked walker paces, a cannon at the end
# of a short bridge that fires at the stone beyond, then two short bridges, a thorn in the middle
# of each.
thrower_deck(51, 63, 9, 56, fire=False, walker=60)
L.coin_row(53, 60, 12)
pillar(64, 6)
masonry(66, 71, 11)
cannon_on_block(70, 9)
L.coin_row(66, 69, 9)
stones(74, 10, width=1)
L.coin(74, 8)
masonry(77, 80, 10)
L.enemy("Thornweed", 78, 9)
L.coin(78, 7)
masonry(83, 86, 9)
L.enemy("Thornweed", 84, 8)
L.coin(84, 6)
L.bonus(88, 7, "mushroom", hidden=True)     # over the end of the first lava hall
fire_pipe(92)
pillar(95, 4)
L.enemy("Thornweed", 99, 8)
L.enemy("Thornweed", 103, 10)

# 3. Twist: the second lava hall: fire throwers, a falling step, a fire plant and a cannon on two
# short bridges, and last the single stones under the pillars.
pillar(111, 6)
stones(113, 10, width=1)
L.coin(113, 8)
pillar(116, 5)
thrower_deck(118, 129, 9, 123, fire=True)
L.enemy("Thornweed", 121, 12)
L.coin_row(124, 128, 12)
# The falling step halves a gap of six that a running jump along the causeway also clears, so a
# hero who let it fall is not stranded.
L.lift_fall(131 * 25, 300, 25)
L.coin_row(131, 132, 10)
masonry(135, 139, 11)
L.planted_pipe("Flareweed", 136, 9)
masonry(141, 144, 11)
cannon_on_block(143, 9)
pillar(146, 5)
stones(147, 10, width=1)
thrower_deck(151, 160, 9, 155, fire=True, walker=157)
# The thorn stands against the pen's block: a one-cell slot between them let the fire thrower
# land beside a hero who had no jump left that missed him.
L.enemy("Thornweed", 152, 12)
L.coin_row(154, 158, 12)
pillar(161, 7)
stones(164, 11, width=1)
L.coin_row(164, 165, 9)
pillar(166, 5)
stones(167, 9, width=1)

# 4. Conclude: the last hall, its cannon and thrower, the pipe down into the arena.
L.enemy("Thornweed", 173, 11)
L.enemy("Prickel", 176, 11)
L.enemy("Thornweed", 179, 11)
L.enemy("Prickel", 181, 11)
fire_pipe(183)
cannon_on_block(188, 11)
L.enemy("HammerShellkin", 192, 11)
L.pipe(196, top=11)
L.bonus(196, 7, "life", hidden=True)        # above the last pipe
L.coin_row(191, 194, 9)

L.start(25, 275)
L.pipein(4925, 275, 0, 0, 1, 4)
L.back(3)

L.write()
