"""Writes every world picture into assets/art and the size table into docs/art/world.md.

Run: python3 tools/art/world/build.py
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of __pycache__
sys.path.insert(0, os.path.dirname(__file__))

import backdrops  # noqa: E402
import items  # noqa: E402
import scenery  # noqa: E402
import tiles  # noqa: E402
from svg import Registry  # noqa: E402

DOC = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "docs", "art", "world.md"))

INTRO = """# World art — sizes

Tiles, theme variants, blocks, lifts, lava, the goal, scenery and far backdrops. Every file is an
SVG in `assets/art/` (paths below are relative to it) whose `width`/`height` are its size in view
pixels. All of it is written by `tools/art/world/build.py`; edit the generator and run it again
rather than editing the SVGs by hand. `tools/art/world/mock.py` composes a test scene from a map
and `tools/art/world/sheet.sh` makes contact sheets.

## How the pieces fit

- Tiles are 25x25 and join their neighbours as the maps lay them: pipe halves side by side
  (0 1 over 2 3 repeated down; 4 5 mouths open downward), the horizontal piece 6 7 8 over 9 a b
  (7/a repeat), ground c d e over f g h (d, g repeat in both directions), the same for q..v and
  E..J, the strip w x y, caps i j k l m over trunks n o p (n under j, p under l), castle masonry
  A/B in any order with C/D at the ends.
- K sits at the foot of a step up: under the upper step's left side, right of the lower floor's
  last F. L is its mirror at the foot of a step down.
- Fences, grass tufts: 25x25, standing on the bottom edge, so they go in the cell above the
  ground. Tufts l m... m r and fences 1 2... 2 3 join in rows.
- Trees are stacks of 50 px wide pieces on one centre line: `back_tree_1` in the cell row above
  the ground, then any number of `back_tree_2` above it, then any number of `back_tree_3`, then
  `back_tree_4`, each 25 px higher than the last. `back_tree_5` (50x50) sits straight on a base,
  50 px above the base's top.
- Parallax hills, cloud banks, columns and forests have their base on the bottom edge. The wide
  strips (`back_clouds_6`, `back_clouds_8`, `back_forest_*`) join left to right.
- The goal: `finish_1`/`finish_2` are 16 wide, so the bar `finish_3` (34 wide) fills the gap
  between them exactly; the posts reach from 200 px above the sign's top to the ground under it.
- Lifts are 12 px high with the standing surface on the top edge.

## Size table

| name | file | width | height | drawn where / why this size |
|---|---|---|---|---|
"""


def main():
    reg = Registry()
    tiles.build(reg)
    items.build(reg)
    scenery.build(reg)
    backdrops.build(reg)
    os.makedirs(os.path.dirname(DOC), exist_ok=True)
    with open(DOC, "w") as fh:
        fh.write(INTRO)
        for name, rel, w, h, note in reg.rows:
            fh.write("| %s | %s | %d | %d | %s |\n" % (name, rel, w, h, note))
    print("wrote %d pictures and %s" % (len(reg.rows), DOC))


if __name__ == "__main__":
    main()
