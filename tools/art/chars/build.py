"""Writes every character, item and effect picture into assets/art/."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import boss  # noqa: E402
import enemies  # noqa: E402
import hero  # noqa: E402
import items  # noqa: E402

ART = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                    "..", "..", "..", "assets", "art"))


def main():
    made = []
    made += hero.build(ART)
    made += enemies.build(ART)
    made += items.build(ART)
    made += boss.build(ART)
    print(f"{len(made)} pictures written to {ART}")


if __name__ == "__main__":
    main()
