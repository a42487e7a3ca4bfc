"""Writes every screen picture: HUD font, pop-ups, game-over words, title, logos, ending.

Run: python3 tools/art/screens/build.py   (from anywhere)
"""

import head
import hud

if __name__ == "__main__":
    made = hud.build() + head.build()
    print(f"{len(made)} pictures written")
