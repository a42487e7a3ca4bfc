"""The ending: the scene the castle stood in front of, the castle that tears out
of the ground and lifts off, and the closing picture."""

import math
import os
import random
import re

from kit import Pic, eye, rrect, star
from svgkit import (ART, BLUSH, CASTLE, EARTH, GOLD, GRASS, INK, LEAF, RUST, SCARF, STONE, Part,
                    blob, ellipse, fmt, poly, prefix_ids, pt)

GLOW = ("#ffb347", "#ffe9a0", "#e0702a")
VOID = "#1b1830"
WINE = ("#7a2440", "#a8385a", "#4a1228")   # the villain's banners
BONE = ("#efe6d2", "#ffffff", "#b9ab8f")
MORTAR = CASTLE[2]


def borrow(pic, art_name, x, y, k, flip=False):
    """Place one of the game's own sprites (the hero) so the ending shows the very
    same character; its ids are renamed to keep them apart from ours."""
    src = open(os.path.join(ART, art_name + ".svg")).read()
    w = float(re.search(r'width="([\d.]+)"', src).group(1))
    inner = re.sub(r"^<svg[^>]*>|</svg>\s*$", "", src.strip())
    inner = prefix_ids(inner, pic.uid("h"))
    sx = -k if flip else k
    tf = f"translate({fmt(x + (w * k if flip else 0))},{fmt(y)}) scale({fmt(sx)},{fmt(k)})"
    pic.raw(f'<g transform="{tf}">{inner}</g>')


# --- the castle -------------------------------------------------------------------
CW, CH = 260, 375
GROUND = 275   # the level's ground line; the castle's lawn sits on it at lift-off


def mortar_rows(pic, x0, x1, y0, y1, step=12, bow=0.0, seed=0):
    rng = random.Random(seed)
    y = y0 + step
    row = 0
    while y < y1 - 2:
        mid = (x0 + x1) / 2
        pic.line(f"M{fmt(x0 + 1)},{fmt(y)}Q{fmt(mid)},{fmt(y + bow)} {fmt(x1 - 1)},{fmt(y)}",
                 MORTAR, 1.2)
        x = x0 + (rng.uniform(6, 14) if row % 2 else rng.uniform(14, 22))
        while x < x1 - 5:
            pic.line(f"M{fmt(x)},{fmt(y - step + 1.5 + bow * 0.6)}V{fmt(y - 1 + bow * 0.6)}",
                     MORTAR, 1.1)
            x += rng.uniform(17, 24)
        y += step
        row += 1


def battlements(x0, x1, y, h=10, merlon=11, gap=8):
    pts = [(x0, y + h, "s")]
    x = x0
    while x + merlon <= x1 + 0.1:
        pts += [(x, y, "s"), (x + merlon, y, "s")]
        if x + merlon + gap + merlon <= x1 + 0.1:
            pts += [(x + merlon, y + 5, "s"), (x + merlon + gap, y + 5, "s")]
        x += merlon + gap
    pts += [(x1, y, "s"), (x1, y + h, "s")]
    return poly(pts)


def window(pic, cx, top, w, h):
    d = (f"M{fmt(cx - w / 2)},{fmt(top + h)}V{fmt(top + w / 2)}"
         f"A{fmt(w / 2)},{fmt(w / 2)} 0 0 1 {fmt(cx + w / 2)},{fmt(top + w / 2)}V{fmt(top + h)}Z")
    pic.layer([Part(d, GLOW, off=(1.2, 0), outline=1.5,
                    light_d=ellipse(cx - w * 0.15, top + w * 0.5, w * 0.18, h * 0.22))])
    pic.line(f"M{fmt(cx)},{fmt(top + 2)}V{fmt(top + h)}", GLOW[2], 1.1)


def tower(pic, x, top, w, bottom, roof_h, seed):
    body = poly([(x, bottom, "s"), (x, top, "s"), (x + w, top, "s"), (x + w, bottom, "s")])
    pic.layer([Part(body, CASTLE, off=(6, 0), outline=2,
                    light_d=f"M{fmt(x)},{fmt(top)}h6V{fmt(bottom)}h-6Z")])
    mortar_rows(pic, x, x + w, top, bottom, bow=2.5, seed=seed)
    # A ring of stone under the roof.
    ring = rrect(x - 4, top - 8, w + 8, 11, 3)
    pic.layer([Part(ring, STONE, off=(0, 2.5), outline=2)])
    cx = x + w / 2
    roof = blob([(x - 7, top - 6, "s"), (cx - 4, top - roof_h + 8), (cx, top - roof_h, "s"),
                 (cx + 4, top - roof_h + 8), (x + w + 7, top - 6, "s"),
                 (cx, top - 1)], 0.55)
    pic.layer([Part(roof, RUST, off=(5, 1), outline=2,
                    light_d=poly([(cx - 2, top - roof_h + 6), (x - 1, top - 6), (x + 6, top - 4)]))])
    return cx, top - roof_h


def flag(pic, x, y, color=SCARF, length=22, up=16):
    pic.line(f"M{fmt(x)},{fmt(y + 4)}V{fmt(y - up)}", INK, 2.6)
    pic.line(f"M{fmt(x)},{fmt(y + 3)}V{fmt(y - up + 1)}", STONE[1], 1.1)
    top = y - up
    cloth = blob([(x + 1, top + 1, "s"), (x + length * 0.5, top - 2), (x + length, top + 3, "s"),
                  (x + length * 0.55, top + 6), (x + length * 0.9, top + 11, "s"),
                  (x + length * 0.4, top + 9), (x + 1, top + 11, "s")], 0.6)
    pic.layer([Part(cloth, color, off=(0, 1.5), outline=1.5)])


def horns_emblem(pic, cx, cy, k=1.0):
    """The villain's mark over the gate: a dark shield with two curling horns."""
    def P(u, v, *sharp):
        return (cx + u * k, cy + v * k) + sharp

    shield = blob([P(-11, -11, "s"), P(11, -11, "s"), P(10, 3), P(0, 13, "s"), P(-10, 3)], 0.8)
    horns = [blob([P(5 * s, -6), P(14 * s, -8), P(18 * s, -18, "s"), P(10 * s, -13),
                   P(3 * s, -11)], 0.8) for s in (-1, 1)]
    pic.layer([Part(h, BONE, off=1, outline=1.6) for h in horns]
              + [Part(shield, WINE, off=(1.5, 2), outline=1.8)])
    pic.path(ellipse(cx - 4 * k, cy - 2 * k, 2 * k, 2.4 * k), GLOW[1])
    pic.path(ellipse(cx + 4 * k, cy - 2 * k, 2 * k, 2.4 * k), GLOW[1])


def island(pic):
    """The lump of earth the castle tears out of the ground, roots and all."""
    rng = random.Random(4)
    bottom = [(254, 280), (250, 300), (238, 318), (228, 338, "s"), (208, 346), (194, 368, "s"),
              (176, 352), (156, 374, "s"), (136, 356), (118, 370, "s"), (98, 350), (74, 344, "s"),
              (54, 326), (34, 314, "s"), (18, 298), (6, 280)]
    earth = blob([(4, GROUND - 2, "s"), (256, GROUND - 2, "s")] + bottom, 0.7)
    for x, y0, y1 in ((60, 330, 362), (112, 360, 375), (170, 350, 372), (214, 336, 360)):
        sway = rng.uniform(-5, 5)
        pic.line(f"M{x},{y0}Q{fmt(x + sway)},{fmt((y0 + y1) / 2)} {fmt(x - sway)},{y1}", INK, 4)
        pic.line(f"M{x},{y0}Q{fmt(x + sway)},{fmt((y0 + y1) / 2)} {fmt(x - sway)},{y1}",
                 "#6b3a22", 1.8)
    pic.layer([Part(earth, EARTH, off=(3, 5), outline=2.2)])
    for y, x0, x1 in ((300, 22, 236), (322, 48, 214), (342, 96, 184)):
        pic.line(f"M{x0},{y}Q{(x0 + x1) / 2},{y + 6} {x1},{y}", EARTH[2], 2, 'opacity="0.8"')
    for x, y, r in ((40, 292, 6), (150, 312, 8), (206, 296, 5), (92, 326, 5), (186, 334, 4)):
        pic.layer([Part(ellipse(x, y, r * 1.3, r), STONE, off=1.2, outline=1.4,
                        light_d=ellipse(x - r * 0.4, y - r * 0.4, r * 0.4, r * 0.3))])
    lawn = blob([(2, GROUND - 7, "s"), (258, GROUND - 7, "s"), (258, GROUND + 5), (240, GROUND + 11),
                 (226, GROUND + 6), (206, GROUND + 12), (186, GROUND + 6), (160, GROUND + 12),
                 (134, GROUND + 6), (108, GROUND + 12), (84, GROUND + 6), (58, GROUND + 12),
                 (34, GROUND + 6), (14, GROUND + 11), (2, GROUND + 5)], 0.8)
    pic.layer([Part(lawn, GRASS, off=(0, 2.5), outline=2,
                    light_d=f"M4,{GROUND - 6}H256V{GROUND - 3}H4Z")])


def castle():
    pic = Pic(CW, CH)
    island(pic)
    # Curtain wall with the gate.
    wall = poly([(30, GROUND, "s"), (30, 156, "s"), (230, 156, "s"), (230, GROUND, "s")])
    pic.layer([Part(battlements(26, 234, 144), CASTLE, off=(2, 0), outline=2),
               Part(wall, CASTLE, off=(5, 0), outline=2,
                    light_d=f"M30,156h200v5h-200Z")])
    mortar_rows(pic, 30, 230, 156, GROUND, seed=1)
    # Central keep and its tall tower.
    keep = poly([(84, 156, "s"), (84, 72, "s"), (176, 72, "s"), (176, 156, "s")])
    pic.layer([Part(battlements(80, 180, 60), CASTLE, off=(2, 0), outline=2),
               Part(keep, CASTLE, off=(5, 0), outline=2, light_d="M84,72h5V156h-5Z")])
    mortar_rows(pic, 84, 176, 72, 156, seed=2)
    top_x, top_y = tower(pic, 110, 52, 40, 72, 36, seed=3)
    flag(pic, top_x, top_y + 2, SCARF, 24, 13)
    # Round side towers with their roofs and pennants.
    for x, seed in ((6, 4), (200, 5)):
        tx, ty = tower(pic, x, 110, 54, GROUND, 58, seed)
        flag(pic, tx, ty + 2, WINE, 20, 14)
        window(pic, tx, 150, 12, 20)
        window(pic, tx, 206, 12, 20)
    # The gate: a dark arch with a half-raised portcullis.
    arch = "M104,275V222A26,26 0 0 1 156,222V275Z"
    pic.layer([Part(arch, STONE, outline=2, off=(2, 0)),
               Part("M110,275V224A20,20 0 0 1 150,224V275Z", (VOID, None, None), outline=0)])
    for x in (118, 130, 142):
        pic.line(f"M{x},{208 if x == 130 else 212}V246", RUST[0], 2.4)
    pic.line("M112,230H148M111,242H149", RUST[0], 2.2)
    for x in (118, 130, 142):
        pic.path(poly([(x - 2, 246), (x + 2, 246), (x, 251)]), RUST[0])
    horns_emblem(pic, 130, 186, 1.0)
    for cx in (100, 130, 160):
        window(pic, cx, 92 if cx != 130 else 84, 12, 22)
    window(pic, 130, 56, 9, 12)
    # Hanging banners either side of the gate.
    for x in (62, 198):
        cloth = poly([(x - 10, 162, "s"), (x + 10, 162, "s"), (x + 10, 200, "s"), (x, 193, "s"),
                      (x - 10, 200, "s")])
        pic.layer([Part(cloth, WINE, off=(2, 0), outline=1.6)])
        pic.path(star((x, 176), 5, 2.2, 5), GOLD[0], INK, 0.8)
    return pic.save("screens/ending_castle.svg")


# --- the scene behind the castle ------------------------------------------------------
SW, SH = 400, 64


def sproutling(pic, x, y, k=1.0, arms="up", hue=LEAF):
    """A little leaf-headed villager, feet on y, cheering."""
    def P(px, py):
        return (x + px * k, y + py * k)

    body = blob([P(0, -30), P(11, -24), P(13, -11), P(9, -3), P(0, -1.5), P(-9, -3), P(-13, -11),
                 P(-11, -24)], 1.0)
    leaf_l = blob([P(-1, -28) + ("s",), P(-5, -35), P(-12, -36) + ("s",), P(-7, -30)], 0.8)
    leaf_r = blob([P(1, -28) + ("s",), P(4, -37), P(11, -40) + ("s",), P(7, -31)], 0.8)
    hands = ((-17, -26), (17, -26)) if arms == "up" else ((-18, -10), (17, -25))
    arm_l = f"M{pt(P(-10, -14))}L{pt(P(*hands[0]))}"
    arm_r = f"M{pt(P(10, -14))}L{pt(P(*hands[1]))}"
    pic.layer([Part(arm_l, hue, width=4 * k, outline=1.2),
               Part(arm_r, hue, width=4 * k, outline=1.2),
               Part(leaf_l, hue, off=1, outline=1.3), Part(leaf_r, hue, off=1, outline=1.3),
               Part(body, hue, off=(2 * k, 1.5 * k), outline=1.5,
                    light_d=ellipse(x - 5 * k, y - 22 * k, 3 * k, 2.4 * k))])
    pic.line(f"M{pt(P(-1.5, -29))}Q{pt(P(-6, -33))} {pt(P(-10, -35.5))}", hue[2], 0.9 * k)
    pic.line(f"M{pt(P(1.5, -29))}Q{pt(P(5, -35))} {pt(P(9.5, -39))}", hue[2], 0.9 * k)
    pic.layer([Part(ellipse(x + s * 5 * k, y - 2.2 * k, 4 * k, 2 * k), EARTH[2], outline=1.2)
               for s in (-1, 1)])
    pic.path(ellipse(x, y - 12 * k, 8.5 * k, 7.5 * k), "#fff1d6")
    eye(pic, x - 3.2 * k, y - 14 * k, 1.5 * k, 2.3 * k)
    eye(pic, x + 3.2 * k, y - 14 * k, 1.5 * k, 2.3 * k)
    pic.path(f"M{pt(P(-2.6, -9.6))}Q{pt(P(0, -6))} {pt(P(2.6, -9.6))}Z", INK, INK, 0.6 * k)
    pic.path(ellipse(x - 6 * k, y - 10 * k, 1.8 * k, 1.1 * k), BLUSH, extra='opacity="0.8"')
    pic.path(ellipse(x + 6 * k, y - 10 * k, 1.8 * k, 1.1 * k), BLUSH, extra='opacity="0.8"')


def flowers(pic, spots):
    for x, y, c in spots:
        pic.line(f"M{x},{y}V{y - 7}", GRASS[2], 1.4)
        for a in range(5):
            px = x + 2.4 * math.cos(a * 2 * math.pi / 5)
            py = y - 8 + 2.4 * math.sin(a * 2 * math.pi / 5)
            pic.path(ellipse(px, py, 1.7, 1.7), c, INK, 0.6)
        pic.path(ellipse(x, y - 8, 1.3, 1.3), GOLD[0])


def dirt_heap(pic, x, w, h, seed):
    """Earth thrown up where the castle tore loose, with a few stray stones."""
    rng = random.Random(seed)
    pts = [(x - w / 2, SH, "s")]
    for i in range(1, 6):
        t = i / 6
        pts.append((x - w / 2 + w * t, SH - h * (1 - (2 * t - 1) ** 2) - rng.uniform(-1.5, 1.5)))
    pts.append((x + w / 2, SH, "s"))
    pic.layer([Part(blob(pts, 0.8), EARTH, off=(1.5, 2), outline=1.6)])
    for _ in range(3):
        sx, sy = x + rng.uniform(-w / 3, w / 3), SH - rng.uniform(2, h * 0.6)
        r = rng.uniform(1.8, 3)
        pic.layer([Part(ellipse(sx, sy, r * 1.2, r), STONE, off=0.8, outline=1)])


def scene():
    pic = Pic(SW, SH)
    dirt_heap(pic, 76, 30, 9, 1)
    dirt_heap(pic, 324, 34, 10, 2)
    dirt_heap(pic, 200, 60, 6, 3)
    flowers(pic, ((8, 64, "#ffffff"), (100, 64, "#ff9ad0"), (300, 64, "#ffffff"),
                  (394, 64, "#ff9ad0")))
    # Pelko watches from the left; the villagers cheer from the right.
    borrow(pic, "object_pelko1_walk_1", 18, SH - 48 * 1.15, 1.15)
    sproutling(pic, 386, SH, 0.75, "up", ("#7bd66a", "#b9f29a", "#3fae4a"))
    sproutling(pic, 350, SH, 1.0, "up")
    sproutling(pic, 58, SH, 0.7, "wave", ("#7bd66a", "#b9f29a", "#3fae4a"))
    return pic.save("screens/ending_scene.svg")


# --- the closing picture ------------------------------------------------------
KW, KH = 300, 250


def confetti(pic, rng, n, box, keep_clear):
    x0, y0, x1, y1 = box
    colors = ("#ffc93a", "#ff6a1f", "#74e3a8", "#a8e4ff", "#ff9ad0", "#ffffff")
    placed = 0
    while placed < n:
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        if any(cx0 < x < cx1 and cy0 < y < cy1 for cx0, cy0, cx1, cy1 in keep_clear):
            continue
        placed += 1
        c = rng.choice(colors)
        a = rng.uniform(0, 180)
        pic.path(rrect(-2.2, -1.1, 4.4, 2.2, 0.8), c,
                 extra=f'transform="translate({fmt(x)},{fmt(y)}) rotate({fmt(a)})"')


def heart(pic, x, y, r, colors=SCARF):
    d = (f"M{fmt(x)},{fmt(y + r * 0.9)}C{fmt(x - r * 1.6)},{fmt(y - r * 0.1)} {fmt(x - r * 0.9)},"
         f"{fmt(y - r * 1.3)} {fmt(x)},{fmt(y - r * 0.45)}C{fmt(x + r * 0.9)},{fmt(y - r * 1.3)} "
         f"{fmt(x + r * 1.6)},{fmt(y - r * 0.1)} {fmt(x)},{fmt(y + r * 0.9)}Z")
    pic.layer([Part(d, colors, off=1, outline=1.5,
                    light_d=ellipse(x - r * 0.55, y - r * 0.5, r * 0.25, r * 0.2))])


def closing():
    pic = Pic(KW, KH)
    frame = rrect(4, 4, KW - 8, KH - 8, 16)
    inner = rrect(14, 14, KW - 28, KH - 28, 9)
    pic.layer([Part(frame, GOLD, off=(2.5, 3), outline=2.5,
                    light_d=rrect(8, 8, KW - 20, 5, 2.5))])
    cid = pic.clip(inner)
    sky = pic.gradient([(0, "#3b3f7a", 1), (0.45, "#e86a8a", 1), (0.8, "#ffb347", 1),
                        (1, "#ffd48a", 1)], user=(0, 14, 0, KH - 60))
    pic.group(f'clip-path="url(#{cid})"')
    pic.rect(0, 0, KW, KH, sky)
    for x, y, r in ((40, 34, 1.3), (74, 56, 0.9), (120, 26, 1.1), (230, 40, 1.4), (262, 70, 0.8),
                    (190, 22, 0.9)):
        pic.path(ellipse(x, y, r, r), "#ffffff", extra='opacity="0.9"')
    # The castle, a tiny dark speck now, trailing smoke off into the stars.
    pic.line("M210,150C220,120 236,98 252,64", "#ffffff", 6, 'opacity="0.35"')
    pic.line("M214,146C222,122 236,100 250,68", "#ffffff", 2.5, 'opacity="0.5"')
    pic.path(poly([(246, 66), (246, 56), (249, 52), (252, 56), (252, 50), (255, 46), (258, 50),
                   (258, 66)]), VOID, INK, 1)
    sun = pic.gradient([(0, "#fff5c8", 1), (0.55, "#ffd04a", 0.9), (1, "#ffb347", 0)], radial=True,
                       user=(150, 178, 70))
    pic.rect(0, 90, KW, 150, sun)
    # Rolling hills and the meadow.
    far = blob([(0, 182, "s"), (40, 168), (96, 176), (150, 160), (210, 172), (262, 158), (300, 168, "s"),
                (300, 250, "s"), (0, 250, "s")], 0.8)
    pic.layer([Part(far, ("#4aa86a", "#7bd66a", "#2f7a4a"), off=(0, 3), outline=1.8)])
    near = blob([(0, 204, "s"), (70, 194), (150, 200), (230, 190), (300, 198, "s"), (300, 250, "s"),
                 (0, 250, "s")], 0.8)
    pic.layer([Part(near, GRASS, off=(0, 3), outline=2, light_d="M0,196L300,190V198L0,206Z")])
    flowers(pic, ((36, 226, "#ffffff"), (60, 236, "#ff9ad0"), (246, 230, "#ffffff"),
                  (272, 222, "#ff9ad0"), (120, 238, "#ffffff")))
    # Pelko leaps for joy between two cheering friends.
    sproutling(pic, 74, 214, 1.7, "up")
    sproutling(pic, 226, 216, 1.5, "wave", ("#7bd66a", "#b9f29a", "#3fae4a"))
    borrow(pic, "object_pelko1_jump", 116, 62, 2.9)
    heart(pic, 150, 52, 9)
    heart(pic, 184, 72, 5.5, ("#ff9ad0", "#ffd0e8", "#d0508a"))
    confetti(pic, random.Random(9), 46, (18, 18, 282, 190),
             ((120, 66, 196, 204), (46, 150, 104, 214), (200, 160, 252, 216)))
    pic.end()
    pic.path(inner, "none", INK, 2.5)
    for x, y in ((14, 14), (KW - 14, 14), (14, KH - 14), (KW - 14, KH - 14)):
        pic.layer([Part(ellipse(x, y, 5, 5), GOLD, off=1, outline=1.5,
                        light_d=ellipse(x - 1.5, y - 1.5, 1.6, 1.4))])
    return pic.save("screens/ending_closing.svg")


def build():
    return [castle(), scene(), closing()]
