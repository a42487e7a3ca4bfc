"""Writes every world picture into assets/art (their sizes are listed in docs/art.md).

Run: python3 tools/art/world/build.py
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "common")]

import backdrops  # noqa: E402
import items  # noqa: E402
import scenery  # noqa: E402
import tiles  # noqa: E402
from svg import Registry  # noqa: E402


def main():
    reg = Registry()
    tiles.build(reg)
    items.build(reg)
    scenery.build(reg)
    backdrops.build(reg)
    print("wrote %d pictures" % len(reg.rows))


if __name__ == "__main__":
    main()
