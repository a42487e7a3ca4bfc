"""Writes every screen picture: HUD font, pop-ups, game-over words, the hero's head,
the title screen, the studio logos and the ending.

Run: python3 tools/art/screens/build.py   (from anywhere). The ending borrows the
hero sprites, so run it again after they change.
"""

import ending
import head
import hud
import publisher
import title

if __name__ == "__main__":
    made = hud.build() + head.build() + title.build() + publisher.build() + ending.build()
    print(f"{len(made)} pictures written")
