"""Writes every screen picture: HUD font, pop-ups, game-over words, the hero's head,
the title screen, the studio logos and the ending.

Run: python3 tools/art/screens/build.py   (from anywhere). The ending borrows the
hero sprites, so run it again after they change.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of __pycache__
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))

import ending  # noqa: E402
import head  # noqa: E402
import hud  # noqa: E402
import publisher  # noqa: E402
import title  # noqa: E402

if __name__ == "__main__":
    made = hud.build() + head.build() + title.build() + publisher.build() + ending.build()
    print(f"{len(made)} pictures written")
