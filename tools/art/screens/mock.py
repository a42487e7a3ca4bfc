"""Mock screens: the pictures composed at their in-game positions, as PNGs to look at.

Run: python3 tools/art/screens/mock.py OUTDIR [ZOOM]
"""

import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the tree free of __pycache__
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))

from svgkit import ART  # noqa: E402

SKY = ("#5ec8f2", "#c8ecff")  # a light sky gradient, top to bottom, for the mock only


def raster(name, zoom, tmp):
    out = os.path.join(tmp, name.replace("/", "_") + f"@{zoom}.png")
    if not os.path.exists(out):
        subprocess.run(["rsvg-convert", "-z", str(zoom), os.path.join(ART, name + ".svg"),
                        "-o", out], check=True)
    return out


def size(png):
    r = subprocess.run(["identify", "-format", "%w %h", png], check=True, capture_output=True,
                       text=True)
    w, h = r.stdout.split()
    return int(w), int(h)


def place(v, extent, picture):
    """A view coordinate, or "centre" / "end" of a view extent for a picture's size."""
    if v == "centre":
        return extent / 2 - picture / 2
    if v == "end":
        return extent - picture
    return v


def compose(out, zoom, background, items, tmp):
    """items: (art name, x, y, opacity) in view pixels, or "centre" / "end"."""
    cmd = ["convert", "-size", f"{400 * zoom}x{375 * zoom}"] + background
    for name, x, y, alpha in items:
        if not os.path.exists(os.path.join(ART, name + ".svg")):
            print(f"mock: {name} is not drawn yet, left out")
            continue
        png = raster(name, zoom, tmp)
        w, h = size(png)
        x, y = place(x, 400, w / zoom), place(y, 375, h / zoom)
        cmd += ["(", png, "-alpha", "on", "-channel", "A", "-evaluate", "multiply", str(alpha),
                "+channel", ")", "-geometry", f"+{round(x * zoom)}+{round(y * zoom)}",
                "-composite"]
    subprocess.run(cmd + [out], check=True)


def sky():
    return [f"gradient:{SKY[0]}-{SKY[1]}"]


def hud_items(score="12340", coins="07", world=("1", "2"), time="288"):
    items = [("font_pelko", 25, 20, 1), ("font_world", 200, 20, 1),
             ("font_time", 325, 20, 1)]
    for i, ch in enumerate(score.rjust(6)):
        if ch != " ":
            items.append((f"font_{ch}", 25 + 12 * i, 35, 1))
    items += [("font_coin_1", 120, 35, 1), ("font_x", 130, 36, 1)]
    items += [(f"font_{c}", 142 + 12 * i, 35, 1) for i, c in enumerate(coins)]
    items += [(f"font_{world[0]}", 214, 35, 1), ("font_-", 225, 35, 1),
              (f"font_{world[1]}", 238, 35, 1)]
    for i, ch in enumerate(time.rjust(3)):
        if ch != " ":
            items.append((f"font_{ch}", 340 + 12 * i, 35, 1))
    return items


def ground(first_x=0):
    items = []
    for i in range(18):
        x = first_x + 25 * i
        items.append(("Wall_d", x, 275, 1))
        items += [("Wall_g", x, y, 1) for y in (300, 325, 350)]
    return items


def main():
    outdir = sys.argv[1]
    zoom = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    os.makedirs(outdir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        hud = hud_items()
        compose(os.path.join(outdir, "hud_sky.png"), zoom, sky(), ground() + hud, tmp)
        castle = ["xc:#2f2b42"]
        compose(os.path.join(outdir, "hud_castle.png"), zoom, castle,
                hud_items("980", "99", ("4", "5"), "9"), tmp)
        for name, fn in SCREENS.items():
            compose(os.path.join(outdir, f"{name}.png"), zoom, *fn(), tmp)


def gameover():
    items = ground() + hud_items("4500", "23", ("2", "3"), "0")
    items += [("gameover", "centre", "centre", 1), ("continue", "centre", 230, 1),
              ("quit", "centre", 250, 0.5)]
    return sky(), items


def lives():
    items = [("font_head", 101, 140, 1), ("font_x", 200, 191, 1),
             ("font_0", 217, 190, 1), ("font_2", 229, 190, 1)]
    return ["xc:black"], hud_items("0", "00", ("1", "1"), "320") + items


def title():
    items = [("back_hill_big_22", -50, 0, 1), ("back_clouds_8", 60, 120, 1)] + ground(-40)
    items += [("screens/Logo", "centre", 0, 1), ("screens/Keys", "end", "end", 1),
              ("screens/Text1", 0, 280, 0.5), ("screens/Text2", 0, 320, 1),
              ("object_pelko0_walk_2", 190, 228, 1), ("screens/More", 0, 0, 1),
              ("screens/Start", "centre", 200, 1)]
    return sky(), items


def ending(picture, y):
    """The ending scene on the ground, with the castle or the closing picture over it."""
    items = ground() + [("screens/ending_scene", "centre", 275 - 64, 1), (picture, "centre", y, 1)]
    return sky(), items


def publisher():
    return ["xc:#000070"], [("screens/publisher_logo", 0, 0, 1)]


def loading():
    return ["xc:black"], [("screens/loading_logo", "centre", 0, 1)]


SCREENS = {"gameover": gameover, "lives": lives, "title": title,
           "ending_start": lambda: ending("screens/ending_castle", 0),
           "ending_rise": lambda: ending("screens/ending_castle", -190),
           "ending_close": lambda: ending("screens/ending_closing", 40),
           "publisher": publisher, "loading": loading}

if __name__ == "__main__":
    main()
