"""Writes every world picture into assets/art and the size table into docs/art/world.md."""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import tiles  # noqa: E402
from svg import Registry  # noqa: E402


def main():
    reg = Registry()
    tiles.build(reg)
    print("wrote %d pictures" % len(reg.rows))


if __name__ == "__main__":
    main()
