#!/usr/bin/env python3
from kit import Level, CASTLE

L = Level(11, width=212, genre=3, music=2,
          idea="3-4: the first castle. High halls over five lava pits crossed by falling lifts,\n"
               "a rising lift and a bridge under a circling fire; fire plants and cannons guard\n"
               "the halls, and the castle's master waits on a bridge over the last pit.",
          beats=["introduce: a hall stepping down from the start, the first lava pit on falling lifts",
                 "develop: plants from the ceiling, a rising lift, cannons on their bases",
                 "twist: a bridge under a circling fire, the fire-throwing hammer thrower",
                 "conclude: climb to the checkpoint hall and drop into the master's arena"])

# Lava pits in the bottom row: (first column, end column).
PITS = ((24, 42), (58, 79), (98, 121), (137, 158), (183, 209))


def hall(c0, c1, top):
    L.ground(c0, c1, top, style=CASTLE)


def step(col, low, up):
    """Where a hall's floor meets the next one: an inner corner on the lower floor's row."""
    L.set(col, low, "K" if up else "L")


def ceiling(c0, c1):
    """Masonry along the top row: an end piece, alternating pairs, an end piece."""
    L.set(c0, 0, "C")
    for c in range(c0 + 1, c1 - 1):
        L.set(c, 0, "AB"[(c - c0 - 1) // 2 % 2])
    L.set(c1 - 1, 0, "D")


def pillar(col, bottom):
    """A hanging pillar of masonry from the ceiling down to row `bottom`."""
    for row in range(1, bottom + 1):
        L.set(col, row, "A" if row % 2 else "B")


# 1. Introduce: the start hall steps down to the first pit.
hall(0, 10, 4)
hall(10, 24, 7)
step(9, 7, up=False)
ceiling(10, 24)
L.coin_row(13, 17, 5)
L.brick_multi(13, 3)
L.brick_row(14, 17, 3)
L.brick(18, 3)
L.bonus(17, 3, "coin", hidden=True)
L.enemy("Prickel", 19, 6)
L.lava(*PITS[0])
L.lift_fall(25 * 25, 200, 100)
L.lift_fall(31 * 25, 175, 50)
L.lift_fall(36 * 25, 150, 25)
L.coin_row(27, 39, 4)

# 2. Develop: plants hanging from pipes in the ceiling, a rising lift, cannons.
hall(42, 58, 6)
ceiling(42, 58)
for col in (45, 52):
    L.hanging_pipe(col, mouth=2, top=1)
    L.plant("Snapweed", col, 2, down=True)
L.set(49, 5, "S")
L.cannon(49, 4)
L.enemy("ShellkinRed", 55, 5)
L.bonus(47, 2, "coin", hidden=True)
L.lava(*PITS[1])
L.lift_loop(66 * 25, 250, 50, -3)
L.blocks(61, 63, 9, ch="U")
L.blocks(73, 75, 8, ch="U")
L.enemy("FlyRed", 70, 5)
L.coin_row(61, 63, 8)
L.coin_row(73, 75, 7)
hall(79, 98, 8)
ceiling(79, 98)
L.planted_pipe("Flareweed", 82, 6)
L.brick_multi(86, 4)
L.bonus(87, 4, "mushroom", hidden=True)
L.brick_row(88, 91, 4)
L.set(92, 7, "S")
L.cannon(92, 6)
L.enemy("Prickel", 94, 7)
L.hanging_pipe(96, mouth=2, top=1)
L.plant("Snapweed", 96, 2, down=True)

# 3. Twist: the bridge under the circling fire, the fire-throwing hammer thrower.
L.lava(*PITS[2])
L.blocks(98, 121, 9, ch="O")
L.set(109, 5, "P")
L.mill(109, 5, 130, 2, 50)
L.coin_row(100, 107, 7)
L.coin_row(112, 119, 7)
L.enemy("FlyGreen", 104, 8)
hall(121, 137, 7)
ceiling(121, 137)
L.enemy("HammerShellkin", 128, 5, True)
# A row of bricks under the hall's ceiling, broken where the extra life hides above.
L.brick(124, 3)
L.bonus(125, 3, "used")
L.brick(126, 3)
L.bonus(127, 3, "coin")
L.brick_row(129, 131, 3)
L.bonus(131, 3, "used")
L.bonus(132, 3, "used")
L.bonus(122, 3, "coin", hidden=True)
L.bonus(128, 2, "life", hidden=True)
L.enemy("Prickel", 124, 6)
L.planted_pipe("Flareweed", 134, 5)
L.lava(*PITS[3])
for col in (141, 146, 151, 156):
    L.blocks(col, col + 2, 10 - (col - 141) // 5, ch="U")
L.enemy("FlyRed", 148, 5)
L.coin_row(146, 148, 6)

# 4. Conclude: up to the checkpoint hall, then down into the arena.
hall(158, 170, 8)
L.set(161, 7, "S")
L.cannon(161, 6)
L.planted_pipe("Flareweed", 164, 6)
L.enemy("ShellkinRed", 167, 7)
L.enemy("Prickel", 168, 7)
# The checkpoint hall: a restart drops onto open floor with the plant ahead in view and the
# cannon behind; nothing in it stands high enough to jump from above the view.
hall(170, 183, 6)
step(170, 8, up=True)
L.set(171, 5, "S")
L.cannon(171, 4)
L.planted_pipe("Flareweed", 180, 4)
L.coin_row(175, 179, 4)
L.lava(*PITS[4])
L.blocks(183, 203, 11, ch="O")
L.blocks(204, 209, 11, ch="O")
L.blocks(209, 212, 0, rows=15, ch="U")  # the arena's right wall
# The arena's roof is open over its left part, out of a jump from the hall's high places (the
# plant's pipe is one): above the top row the hero is out of sight, and a roof he could reach
# would let him walk over the arena's lock.
ceiling(196, 209)
L.set(185, 10, "S")
L.cannon(185, 9)
L.bonus(191, 7, "coin", hidden=True)
L.coin_row(189, 191, 9)

L.start(25, 75)
L.checkpoint_start(4450, 75)
L.place("Vorgul", 5050, 75, 4875, 6, 10, 5, 3, 20)
L.place("JumperThrower", 5075, 350, -9, 0, 180, 1, 0)
L.back(3)

L.write()
