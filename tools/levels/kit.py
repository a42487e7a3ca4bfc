"""A small kit for building level files from a script.

A level script describes a course beat by beat in cells (column, row; 25 px each; row 0 at the
top, row 14 at the bottom) and writes assets/levels/NN.lvl. Terrain pieces always come whole
(ground with its edges, ledges with their undersides, pipes with their mouths), so a map never
shows a half-drawn tile edge. Pixel placements are written exactly as given.

    from kit import Level
    L = Level(0, width=211, genre=0, music=0, sky=0, idea="...", beats=["...", ...])
    L.ground(0, 30, top=13)           # columns 0..29, grass at row 13, earth to the bottom
    L.pipe(12, top=11)                # mouth at row 11, shaft down to the ground
    L.coin_row(14, 17, row=8)
    L.enemy("Mobbit", 25, 12)
    L.start(75, 300)
    L.finish(4825, 325)
    L.write()
"""

import os
import sys

ROWS = 15
CELL = 25
HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "levels"))

GROUND = "cdefgh"         # top-left, top, top-right over left side, fill, right side
GROUND2 = "qrstuv"        # the second ground style
CASTLE = "EFGHIJ"         # castle ground
BONUS_TYPES = {"used": 0, "coin": 1, "mushroom": 2, "poison": 3, "life": 4, "star": 5}


def px(cells):
    return cells * CELL


class Level:
    def __init__(self, id, width, genre=None, music=None, sky=None, idea="", beats=(), rows=ROWS):
        self.id = id
        self.width = width
        self.genre, self.music, self.sky = genre, music, sky
        self.idea = idea
        self.beats = list(beats)
        self.grid = [[" "] * width for _ in range(rows)]
        self.extra = {}            # row -> characters past the width (ending scenes only)
        self.before = []           # placements made before the map
        self.after = []            # placements after the map, in order
        self.start_at = None
        self.checkpoint = None

    # ----------------------------------------------------------------- tiles

    def set(self, col, row, ch):
        if not (0 <= col < self.width and 0 <= row < ROWS):
            raise ValueError(f"level {self.id}: cell ({col}, {row}) is outside the map")
        self.grid[row][col] = ch

    def get(self, col, row):
        return self.grid[row][col]

    def fill(self, c0, c1, r0, r1, ch):
        """Columns c0..c1-1, rows r0..r1-1."""
        for r in range(r0, r1):
            for c in range(c0, c1):
                self.set(c, r, ch)

    def clear(self, c0, c1, r0=0, r1=ROWS):
        self.fill(c0, c1, r0, r1, " ")

    def ground(self, c0, c1, top, style=GROUND, bottom=ROWS - 1):
        """Solid ground over columns c0..c1-1 from row `top` down to row `bottom`."""
        if c1 - c0 < 2:
            raise ValueError(f"level {self.id}: ground at {c0} must be 2 or more cells wide")
        tl, t, tr, l, f, r = style
        for c in range(c0, c1):
            edge = 0 if c == c0 else 2 if c == c1 - 1 else 1
            self.set(c, top, (tl, t, tr)[edge])
            for row in range(top + 1, bottom + 1):
                self.set(c, row, (l, f, r)[edge])

    def ledge(self, c0, c1, row, style=GROUND, depth=2):
        """A floating piece of ground: its top at `row`, `depth` rows thick."""
        self.ground(c0, c1, row, style, bottom=row + depth - 1)

    def strip(self, c0, c1, row=ROWS - 1):
        """The one-row ground strip (w x y) of the frosty levels."""
        for c in range(c0, c1):
            self.set(c, row, "w" if c == c0 else "y" if c == c1 - 1 else "x")

    def blocks(self, c0, c1, row, ch="M", rows=1):
        self.fill(c0, c1, row, row + rows, ch)

    def stairs(self, c0, steps, base, ch="M", up=True):
        """A staircase standing on row `base` (its lowest row): `steps` columns, one higher each."""
        for i in range(steps):
            h = i + 1 if up else steps - i
            for row in range(base - h + 1, base + 1):
                self.set(c0 + i, row, ch)

    def pipe(self, col, top, bottom=None):
        """A pipe opening upwards: mouth 01 at row `top`, shaft 23 down to `bottom` (default: to
        the first solid cell below, or the bottom row)."""
        if bottom is None:
            bottom = top + 1
            while bottom < ROWS - 1 and self.get(col, bottom + 1) == " ":
                bottom += 1
        self.set(col, top, "0")
        self.set(col + 1, top, "1")
        for row in range(top + 1, bottom + 1):
            self.set(col, row, "2")
            self.set(col + 1, row, "3")

    def hanging_pipe(self, col, mouth, top=0):
        """A pipe opening downwards: shaft 23 from row `top`, mouth 45 at row `mouth`."""
        for row in range(top, mouth):
            self.set(col, row, "2")
            self.set(col + 1, row, "3")
        self.set(col, mouth, "4")
        self.set(col + 1, mouth, "5")

    def clear(self, c0, c1, r0, r1):
        """Whether columns c0..c1-1, rows r0..r1 (both included) hold no solid tile, no block and
        no goal post: room for scenery."""
        taken = set()
        for kind, args in self.before + self.after:
            if kind in ("Brick", "BrickMulti", "Bonus"):
                taken.add((args[0] // CELL, args[1] // CELL))
            if kind == "Finish":  # the posts stand 100 to 166 px right of the goal's point
                taken.update((args[0] // CELL + c, r) for c in range(4, 7) for r in range(ROWS))
        return all(self.get(c, r) in " nop" and (c, r) not in taken
                   for c in range(c0, c1) for r in range(max(0, r0), r1 + 1))

    def bridge(self, c0, c1, row):
        self.fill(c0, c1, row, row + 1, "z")

    # ------------------------------------------------------------ placements

    def place(self, kind, *args, before_map=False):
        (self.before if before_map else self.after).append((kind, args))

    def coin(self, col, row):
        self.place("Coin", px(col), px(row))

    def coin_row(self, c0, c1, row):
        for c in range(c0, c1):
            self.coin(c, row)

    def coin_arc(self, c0, c1, low, high):
        """Coins over columns c0..c1-1 in a hump from row `low` at the ends up to row `high`."""
        n = c1 - c0
        for i in range(n):
            t = (2 * i - (n - 1)) / max(1, n - 1)  # -1 .. 1
            row = round(high + (low - high) * t * t)
            self.coin(c0 + i, row)

    def brick(self, col, row):
        self.place("Brick", px(col), px(row))

    def brick_row(self, c0, c1, row):
        for c in range(c0, c1):
            self.brick(c, row)

    def brick_multi(self, col, row):
        self.place("BrickMulti", px(col), px(row))

    def bonus(self, col, row, typ="coin", hidden=False):
        args = [px(col), px(row), BONUS_TYPES[typ]]
        if hidden:
            args.append(True)
        self.place("Bonus", *args)

    def enemy(self, kind, col, row, *extra):
        self.place(kind, px(col), px(row), *extra)

    def planted_pipe(self, kind, col, top):
        """An upright pipe with a plant of `kind` in its mouth."""
        self.pipe(col, top)
        self.plant(kind, col, top)

    def plant(self, kind, pipe_col, mouth_row, down=False):
        """A plant in the mouth of the pipe whose left column is `pipe_col`."""
        self.place(kind, px(pipe_col), px(mouth_row), -1 if down else 1)

    def cannon(self, col, row):
        self.place("Cannon", px(col), px(row))

    def lava(self, c0, c1, row=ROWS - 1):
        for c in range(c0, c1):
            self.place("Lava", px(c), px(row))

    def mill(self, col, row, radius, speed, angle=0):
        args = [px(col), px(row), radius, speed] + ([angle] if angle else [])
        self.place("Mill", *args)

    def lift_loop(self, x, y, wid, speed):
        self.place("ElevatorLoop", x, y, wid, f"elevator_{wid // 25}", speed)

    def lift_fall(self, x, y, wid):
        self.place("ElevatorFall", x, y, wid, f"elevator_{wid // 25}")

    def finish(self, x, y):
        self.place("Finish", x, y)

    def pipein(self, *args):
        self.place("Pipein", *args)

    # --------------------------------------------------------------- scenery

    def cloud(self, col, row):
        self.place("Cloud", px(col), px(row))

    def grass(self, c0, c1, row):
        """Tufts along columns c0..c1-1 in row `row` (the cell above the ground)."""
        for c in range(c0, c1):
            side = "l" if c == c0 else "r" if c == c1 - 1 else "m"
            self.place("Grass", px(c), px(row), side)

    def fence(self, c0, c1, row):
        for c in range(c0, c1):
            piece = 1 if c == c0 else 3 if c == c1 - 1 else 2
            self.place("AddGraphic", px(c), px(row), f"back_fence_{piece}")

    def tree(self, col, row, trunk=1, tiers=2):
        """A tall tree whose base stands in cell row `row` (the cell above the ground), 50 px
        wide from column `col`: base, trunk pieces, crown tiers, crown top."""
        pieces = [1] + [2] * trunk + [3] * tiers + [4]
        for i, piece in enumerate(pieces):
            self.place("AddGraphic", px(col), px(row - i), f"back_tree_{piece}")

    def bush_tree(self, col, row):
        """A small tree: a base with a round crown on it."""
        self.place("AddGraphic", px(col), px(row), "back_tree_1")
        self.place("AddGraphic", px(col), px(row) - 50, "back_tree_5")

    def background(self, x, y, art, parallax=0):
        args = [x, y, art] + ([parallax] if parallax else [])
        self.place("Background", *args)

    def lantern(self, x, y):
        self.place("Lantern", x, y)

    def back(self, n):
        self.place("Back", n)

    # ------------------------------------------------------------ the file

    def start(self, x, y):
        self.start_at = (x, y, len(self.after))

    def checkpoint_start(self, x, y):
        self.checkpoint = (x, y)

    def counts(self):
        out = {}
        for kind, _ in self.before + self.after:
            out[kind] = out.get(kind, 0) + 1
        return out

    def open_runs(self):
        bottom = "".join(self.grid[-1])
        return sum(1 for i, ch in enumerate(bottom) if ch == " " and (i == 0 or bottom[i - 1] != " "))

    def tiles(self):
        return "".join(sorted({ch for row in self.grid for ch in row if ch != " "}))

    @staticmethod
    def _arg(value):
        if isinstance(value, bool):
            return "true" if value else "false"
        if isinstance(value, str):
            return f'"{value}"'
        if isinstance(value, float) and value.is_integer():
            return str(int(value))
        return str(value)

    def _line(self, kind, args):
        return " ".join([kind] + [self._arg(a) for a in args])

    def text(self, omit=()):
        out = [f"# {line}" if line else "#" for line in self.idea.splitlines()]
        out += [f"#   {i + 1}. {beat}" for i, beat in enumerate(self.beats)]
        out.append("# Written by tools/levels/%02d.py; edit that script and run it again." % self.id)
        for name in ("genre", "music", "sky"):
            value = getattr(self, name)
            if value is not None:
                out.append(f"{name} {value}")
        out += [self._line(k, a) for k, a in self.before if k not in omit]
        out.append("")
        out.append("map")
        for r, row in enumerate(self.grid):
            out.append("|" + "".join(row) + self.extra.get(r, "") + "|")
        out.append("end")
        out.append("")
        if self.start_at is None:
            raise ValueError(f"level {self.id}: no start")
        x, y, at = self.start_at
        lines = [self._line(k, a) for k, a in self.after[:at] if k not in omit]
        lines.append(f"start {x} {y}")
        lines += [self._line(k, a) for k, a in self.after[at:] if k not in omit]
        if self.checkpoint:
            lines.insert(lines.index(f"start {x} {y}") + 1, "checkpoint-start %d %d" % self.checkpoint)
        out += lines
        return "\n".join(out) + "\n"

    def write(self, path=None, omit=()):
        """Writes the level file; `omit` leaves kinds out (for a draft the game cannot build
        yet, written elsewhere than the catalogue)."""
        if len(sys.argv) > 1:  # script.py DRAFT.lvl Kind... : a draft without those kinds
            path, omit = sys.argv[1], tuple(sys.argv[2:])
        path = path or os.path.join(LEVELS, "%02d.lvl" % self.id)
        with open(path, "w") as f:
            f.write(self.text(omit))
        summary = ", ".join(f"{k} {n}" for k, n in sorted(self.counts().items()))
        print(f"{path}: width {self.width}, tiles {self.tiles()}, open runs {self.open_runs()}",
              file=sys.stderr)
        print(f"  {summary}", file=sys.stderr)
