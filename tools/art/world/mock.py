"""Compose a mock 400x375 scene from the art, to check how pictures join in context.

Usage: mock.py OUT.svg THEME SKY MAPFILE
MAPFILE holds 15 map rows (characters as in the level maps) and then optional lines
`pic NAME X Y` that place any picture at a pixel position, drawn after the tiles.
SKY is a colour like '#33bbee' or 'back_N' for a far backdrop.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of __pycache__
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))

from svgkit import ART, prefix_ids  # noqa: E402

THEMED = set("0123456789ab")
counter = [0]


def art_path(name, theme):
    if name.startswith("Wall_") and name[5:] in THEMED and theme in (1, 2, 3):
        return os.path.join(ART, "theme%d" % theme, name + ".svg")
    variants = {
        1: {"bonus_brick": "bonus_brick_3", "bonus_used": "bonus_used_2"},
        2: {n: n + "_2" for n in ("back_fence_1", "back_fence_2", "back_fence_3", "back_tree_2",
                                 "back_tree_3", "back_tree_4", "back_tree_5")},
        3: {"bonus_brick": "bonus_brick_2", "bonus_used": "bonus_used_3"},
    }.get(theme, {})
    if name in variants:
        return os.path.join(ART, "variants", variants[name] + ".svg")
    return os.path.join(ART, name + ".svg")


def nested(path, x, y, opacity=1.0):
    counter[0] += 1
    text = prefix_ids(open(path).read(), "m%d_" % counter[0])
    text = text.replace('xmlns="http://www.w3.org/2000/svg" ', "")
    text = text.replace("<svg ", '<svg x="%s" y="%s" opacity="%s" ' % (x, y, opacity), 1)
    return text


def main():
    out, theme, sky, mapfile = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    lines = open(mapfile).read().split("\n")
    rows = [ln.strip("|") for ln in lines if ln.startswith("|")]
    pics = [ln.split() for ln in lines if ln.startswith("pic ")]
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="400" height="375" viewBox="0 0 400 375">']
    if sky.startswith("back_"):
        parts.append(nested(art_path(sky, theme), 0, 0))
    else:
        parts.append('<rect width="400" height="375" fill="%s"/>' % sky)
    under = [p for p in pics if p[-1] == "under"]
    for p in under:
        parts.append(nested(art_path(p[1], theme), p[2], p[3]))
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch != " ":
                parts.append(nested(art_path("Wall_" + ch, theme), 25 * c, 25 * r))
    for p in pics:
        if p[-1] != "under":
            parts.append(nested(art_path(p[1], theme), p[2], p[3]))
    parts.append("</svg>")
    with open(out, "w") as fh:
        fh.write("\n".join(parts))


if __name__ == "__main__":
    main()
