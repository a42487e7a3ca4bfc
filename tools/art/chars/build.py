"""Writes every character, item and effect picture into assets/art/."""

import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..", "common")]

import boss  # noqa: E402
import enemies  # noqa: E402
import hero  # noqa: E402
import items  # noqa: E402
from svgkit import ART  # noqa: E402


def main():
    made = []
    made += hero.build(ART)
    made += enemies.build(ART)
    made += items.build(ART)
    made += boss.build(ART)
    print(f"{len(made)} pictures written to {ART}")


if __name__ == "__main__":
    main()
