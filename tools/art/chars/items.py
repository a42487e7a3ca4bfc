"""Coins, power-ups, the hero's fireball and the small effects."""

import math

from kit import GOLD, HOT, LAVA, LEAF, WHITE, Part, Pic
from svgkit import INK, blob, ellipse, polar, poly, star_points

GOLD_EDGE = "#a8650f"
CREAM = ("#fff1c6", "#e0c48a", "#ffffff")


def coin_face(pic, c, rx, ry, turn):
    """A gold coin turned by `turn` (0 full face, 1 edge on, negative shows the
    rim on the left): an edge band, the face, a raised ring and a sparkle."""
    w = max(rx * math.cos(turn * math.pi / 2), 0.9)
    edge = rx * 0.42 * math.sin(abs(turn) * math.pi / 2)
    side = 1 if turn >= 0 else -1
    parts = []
    if edge > 0.2:
        parts.append(Part(ellipse(c[0] + side * edge, c[1], w, ry), GOLD_EDGE, "#7a4608",
                          shade_off=(0.0, 0.6)))
        parts.append(Part(poly([(c[0], c[1] - ry), (c[0] + side * edge, c[1] - ry),
                                (c[0] + side * edge, c[1] + ry), (c[0], c[1] + ry)]), GOLD_EDGE))
    face = ellipse(c[0], c[1], w, ry)
    parts.append(Part(face, GOLD[0], GOLD[1], GOLD[2], shade_off=(max(0.5, w * 0.16), 1.2),
                      light_d=ellipse(c[0] - w * 0.45, c[1] - ry * 0.45, w * 0.24, ry * 0.22)))
    pic.layer(parts)
    if w > 2.0:
        pic.path(ellipse(c[0], c[1], w * 0.68, ry * 0.74), "none", GOLD[1], 0.8)
        sp = [(c[0] + w * 0.34 * math.cos(math.radians(a)) * (1 if i % 2 == 0 else 0.32),
               c[1] + ry * 0.36 * math.sin(math.radians(a)) * (1 if i % 2 == 0 else 0.32))
              for i, a in enumerate(range(-90, 270, 45))]
        pic.path(poly(sp), GOLD[2], GOLD[1], 0.5)
    else:
        pic.line(poly([(c[0], c[1] - ry * 0.7), (c[0], c[1] + ry * 0.7)], False), GOLD[2], 0.6)


def coin(frame):
    pic = Pic(25, 25)
    # Sixty degrees a picture: full face, then the rim showing right, then left.
    coin_face(pic, (12.0, 13.3), 7.6, 10.2, (0.0, 0.67, -0.67)[frame])
    return pic


def coin_jump(frame):
    pic = Pic(15, 22)
    coin_face(pic, (7.5, 11.0), 6.4, 9.8, (0.0, 0.62, 1.0, -0.62)[frame])
    return pic


def sparkle(pic, c, r, rot=0.0, col=WHITE):
    pts = star_points(c, r, r * 0.28, 4, start_deg=-90 + rot)
    pic.path(blob(pts, 0.6), col, INK, 0.55)


def coin_boom(frame):
    pic = Pic(35, 22)
    c = (17.5, 11.0)
    if frame == 0:
        sparkle(pic, c, 7.0, col=GOLD[2])
        sparkle(pic, (c[0] - 7, c[1] - 5), 2.6)
        sparkle(pic, (c[0] + 7, c[1] + 4), 2.6)
    elif frame == 1:
        for a, r in ((200, 4.4), (330, 4.0), (90, 3.6), (20, 3.0), (140, 2.6)):
            sparkle(pic, polar(c, 8.5, a), r, rot=15, col=GOLD[2] if r > 3.5 else WHITE)
        sparkle(pic, c, 2.4)
    else:
        for a, r in ((195, 2.6), (335, 2.4), (85, 2.0), (25, 1.8), (145, 1.8), (260, 1.6)):
            p = polar(c, 13.0, a)
            p = (p[0], min(max(p[1], 2.2), 19.8))
            sparkle(pic, p, r, rot=30)
    return pic


def mushroom(cap, spots, emblem=None, gill="#e0c48a"):
    pic = Pic(25, 25)
    stem = blob([(7.4, 14.0), (17.6, 14.0), (18.6, 20.4), (17.2, 24.6, "s"), (7.8, 24.6, "s"), (6.4, 20.4)])
    cap_d = blob([(1.6, 15.2, "s"), (1.8, 10.0), (5.6, 4.4), (12.5, 2.2), (19.4, 4.4), (23.2, 10.0),
                  (23.4, 15.2, "s"), (18.0, 16.2), (12.5, 16.6), (7.0, 16.2)], 0.9)
    pic.layer([Part(stem, CREAM[0], CREAM[1], CREAM[2], shade_off=(1.0, 0.8),
                    light_d=ellipse(9.6, 18.6, 1.2, 3.0))])
    pic.path(blob([(8.0, 15.6), (17.0, 15.6), (16.4, 17.4), (8.6, 17.4)]), gill)
    pic.layer([Part(cap_d, cap[0], cap[1], cap[2], shade_off=(1.6, 1.8),
                    light_d=ellipse(7.4, 6.8, 3.4, 1.8))])
    cid = pic.clip(cap_d)
    pic.raw(f'<g clip-path="url(#{cid})">')
    for x, y, r in ((12.5, 7.4, 2.8), (4.6, 11.6, 2.2), (20.4, 11.4, 2.3), (8.2, 3.8, 1.4), (17.4, 3.6, 1.5)):
        if emblem and abs(x - 12.5) < 1:
            continue
        pic.path(ellipse(x, y, r * 1.05, r * 0.9), spots, INK, 0.6)
    pic.raw("</g>")
    if emblem == "heart":
        pic.path("M12.5,12.4C9.2,10.2 8.6,8 9.8,6.6C11,5.4 12.2,6 12.5,7.2C12.8,6 14,5.4 15.2,6.6"
                 "C16.4,8 15.8,10.2 12.5,12.4Z", WHITE, INK, 0.7)
    elif emblem == "skull":
        pic.path(blob([(10.0, 10.6), (9.6, 6.6), (12.5, 4.8), (15.4, 6.6), (15.0, 10.6), (12.5, 11.6)]),
                 "#c8f07a", INK, 0.6)
        pic.path(ellipse(11.2, 7.8, 0.9, 1.0), INK)
        pic.path(ellipse(13.8, 7.8, 0.9, 1.0), INK)
        pic.line("M11.4,10.2L11.4,11.2M12.5,10.4L12.5,11.4M13.6,10.2L13.6,11.2", INK, 0.5)
    return pic


def flower(frame):
    pic = Pic(25, 25)
    stem = Part(blob([(12.5, 25.0), (12.2, 20.0), (12.5, 14.0)], closed=False), LEAF[0], LEAF[1], width=2.8)
    leaves = [Part(blob([(12.0, 22.4), (7.0, 19.4), (3.4, 20.6, "s"), (7.2, 23.4)]), LEAF[0], LEAF[1],
                   LEAF[2], light_d=ellipse(7.2, 20.4, 1.6, 0.5), shade_off=(0.5, 0.7)),
              Part(blob([(13.0, 21.0), (18.0, 18.0), (21.6, 19.2, "s"), (17.8, 22.0)]), LEAF[0], LEAF[1],
                   LEAF[2], light_d=ellipse(17.8, 19.0, 1.6, 0.5), shade_off=(0.5, 0.7))]
    pic.layer([stem] + leaves)
    c = (12.5, 9.4)
    ring = [("#ffd04a", "#c8871a"), ("#ff9a2a", "#b3560f"), ("#ff5a2a", "#a3200f"), ("#ff9a2a", "#b3560f")]
    petals = []
    for i in range(6):
        a = -90 + i * 60 + frame * 4
        tip = polar(c, 9.2, a)
        l, r = polar(c, 4.8, a - 32), polar(c, 4.8, a + 32)
        cl = ring[(i + frame) % 4]
        petals.append(Part(blob([l, polar(c, 7.6, a - 22), (tip[0], tip[1], "s"), polar(c, 7.6, a + 22), r], 0.9),
                           cl[0], cl[1], shade_off=(0.7, 0.8)))
    pic.layer(petals)
    glow = ("#fff1a6", "#ffffff", "#fff1a6", "#ffe66b")[frame]
    pic.layer([Part(ellipse(c[0], c[1], 4.4), "#ff6a1f", "#b3260f", shade_off=(0.6, 0.6))])
    pic.path(ellipse(c[0] - 0.3, c[1] - 0.3, 2.9), "#ffd04a")
    pic.path(ellipse(c[0] - 0.6, c[1] - 0.7, 1.5), glow)
    return pic


def star(frame):
    pic = Pic(25, 25)
    c = (12.5, 14.6)
    tints = [("#ffd93a", "#c8871a", "#fff6c0"), ("#fff08a", "#d8a020", "#ffffff"),
             ("#ffc0a0", "#d0703a", "#fff0e6"), ("#fff08a", "#d8a020", "#ffffff")]
    t = tints[frame]
    pts = star_points(c, 11.2, 5.6, 5, start_deg=-90, sharp=False)
    d = blob(pts, 0.55)
    pic.layer([Part(d, t[0], t[1], t[2], shade_off=(1.2, 1.3))])
    cid = pic.clip(d)
    pic.raw(f'<g clip-path="url(#{cid})">')
    for i in range(5):
        a = -90 + i * 72
        tip, mid = polar(c, 12, a), polar(c, 6, a + 36)
        shade = t[2] if (i + frame) % 5 in (0, 1) else t[1]
        pic.path(poly([c, tip, mid]), shade, extra='opacity="0.45"')
    pic.raw("</g>")
    pic.path(ellipse(c[0], c[1], 2.2, 2.0), t[2], extra='opacity="0.9"')
    glint = polar(c, 10.4, -90 + 72 * frame)
    sparkle(pic, (glint[0], max(glint[1], 3.2)), 2.8)
    return pic


def fireball():
    pic = Pic(12, 12)
    tail = blob([(9.6, 3.0), (7.0, 0.4, "s"), (10.8, 1.6), (11.6, 5.4), (10.0, 9.6), (6.0, 11.4),
                 (1.8, 10.0), (0.6, 5.8), (2.6, 2.2), (6.0, 1.2)], 0.9)
    pic.layer([Part(tail, LAVA[0], LAVA[1], shade_off=(0.8, 0.8), outline=0.8)])
    pic.path(blob([(8.4, 4.0), (9.2, 7.4), (6.4, 9.6), (3.0, 8.0), (3.2, 4.2), (6.0, 3.0)], 0.9), LAVA[2])
    pic.path(ellipse(5.4, 5.6, 1.6), HOT)
    pic.path("M6.2,3.6Q9.2,4.8 8.2,7.6", "none", LAVA[0], 0.7)
    return pic


def fire_boom():
    pic = Pic(25, 25)
    c = (12.5, 12.5)
    pic.layer([Part(blob(star_points(c, 12.2, 7.2, 8, start_deg=-90), 0.8), LAVA[0], LAVA[1],
                    shade_off=(1.0, 1.0))])
    pic.path(blob(star_points(c, 8.6, 5.0, 8, start_deg=-67.5), 0.8), LAVA[2])
    pic.path(ellipse(c[0], c[1], 3.6), HOT)
    pic.path(ellipse(c[0] - 0.8, c[1] - 0.8, 1.6), WHITE)
    return pic


def hammer():
    pic = Pic(20, 12)
    handle = Part(blob([(1.4, 6.0), (13.0, 6.0)], closed=False), "#c77b3f", "#8c4f2a", width=2.6)
    head = Part(blob([(12.0, 1.4, "s"), (18.8, 1.0, "s"), (19.2, 6.0), (18.8, 11.0, "s"), (12.0, 10.6, "s"),
                      (11.6, 6.0)], 0.6), "#9096b0", "#5d6280", "#c3c8dc", shade_off=(0.9, 0.9),
                light_d=ellipse(14.4, 3.0, 2.0, 0.8))
    pic.layer([handle, head])
    pic.line("M14.6,1.4L14.6,10.8", "#5d6280", 0.8)
    pic.line("M3,5.3L11,5.3", "#e6a35f", 0.6)
    return pic


def build(out_dir):
    pics = {
        "object_shroom": mushroom(("#ffc93a", "#c8871a", "#fff1a6"), "#3fae4a"),
        "object_lifeshroom": mushroom(("#4fb6e8", "#2a6f9e", "#a8e4ff"), WHITE, emblem="heart"),
        "object_killshroom": mushroom(("#5a3a7a", "#2f1f44", "#8a6aaa"), "#9be35f", emblem="skull",
                                      gill="#b8a0c0"),
        "object_radish": fireball(),
        "effect_fire_boom": fire_boom(),
        "effect_hammer": hammer(),
    }
    for f in range(3):
        pics[f"object_coin_{f + 1}"] = coin(f)
        pics[f"effect_coin_boom_{f + 1}"] = coin_boom(f)
    for f in range(4):
        pics[f"object_flower_{f + 1}"] = flower(f)
        pics[f"object_star_{f + 1}"] = star(f)
        pics[f"effect_coin_jump_{f + 1}"] = coin_jump(f)
    for name, pic in pics.items():
        pic.save(f"{out_dir}/{name}.svg")
    return list(pics)
