"""Vorgul, the horned dragon-toad king, and his breath of fire."""

import math

from kit import BONE, GOLD, HOT, LAVA, Part, Pic
from svgkit import INK, blob, ellipse, fmt, polar, poly

HIDE = ("#9a3a5e", "#5e1f3a", "#d26a8a")
BELLY = ("#f6c98a", "#d9966b", "#ffe6bc")
MOUTH = "#5a0f1e"


def spike(base_a, base_b, tip):
    return Part(blob([base_a, (tip[0], tip[1], "s"), base_b], 0.8), BONE[0], BONE[1], shade_off=(0.6, 0.7))


def vorgul(frame):
    """frame 0, 1 idle breathing; 2 breathing fire; 3 rearing back to wind up."""
    pic = Pic(50, 56)
    breathe = 0.9 if frame == 1 else 0.0
    tilt = {2: -5.0, 3: -13.0}.get(frame, 0.0)
    open_jaw = {2: 5.4, 3: 2.2}.get(frame, 0.0)
    neck = (27.0, 31.0)
    body_c = (21.6, 37.6 + breathe * 0.5)
    # spikes along the back, behind everything
    ridge = []
    for i, a in enumerate((168, 190, 212, 234, 256, 278)):
        ridge.append(spike(polar(body_c, 14.6, a - 10), polar(body_c, 14.6, a + 10),
                           polar(body_c, 23.4 if i % 2 else 21.6, a - 8)))
    pic.layer(ridge)
    tail = Part(blob([(8.4, 44.0), (1.0, 47.2, "s"), (6.0, 50.6)]), HIDE[0], HIDE[1], shade_off=(0.6, 0.6))
    back_foot = Part(blob([(6.6, 49.6), (9.6, 46.6), (16.6, 47.0), (18.6, 50.6), (18.0, 56.0, "s"),
                           (6.2, 56.0, "s")]), HIDE[1], "#3e1426", shade_off=(0.8, 0.8))
    pic.layer([tail, back_foot])
    body = blob([polar(body_c, 17.4 + (breathe if 20 < i * 30 < 160 else 0), i * 30) for i in range(12)], 1.0)
    pic.layer([Part(body, HIDE[0], HIDE[1], HIDE[2], shade_off=(2.2, 2.4),
                    light_d=ellipse(13.6, 28.6, 5.0, 2.6))])
    cid = pic.clip(body)
    pic.raw(f'<g clip-path="url(#{cid})">')
    pic.path(ellipse(29.6, 42.6, 10.6 + breathe, 11.0 + breathe), BELLY[0], INK, 0.9)
    for y in (36.0, 40.4, 44.8, 49.2):
        pic.line(f"M21,{fmt(y)}Q30,{fmt(y + 1.6)} 40,{fmt(y - 0.4)}", BELLY[1], 0.8)
    for p in ((12.0, 36.0), (16.0, 44.0), (9.4, 42.0)):
        pic.path(ellipse(p[0], p[1], 1.6, 1.2), HIDE[1])
    pic.raw("</g>")
    front_foot = blob([(26.0, 50.0), (30.0, 46.6), (37.6, 47.0), (40.6, 51.0), (42.6, 56.0, "s"),
                       (26.0, 56.0, "s")])
    claws = [Part(blob([(x, 54.6), (x + 2.4, 56.0, "s"), (x + 0.4, 56.0, "s")], 0.5), BONE[0], BONE[1],
                  outline=0.6) for x in (36.0, 39.4)]
    pic.layer([Part(front_foot, HIDE[0], HIDE[1], HIDE[2], shade_off=(0.9, 1.0),
                    light_d=ellipse(31.0, 48.6, 2.6, 0.9))] + claws)
    # stubby arm; raised when winding up
    if frame == 3:
        s, e, h = (31.0, 35.0), (35.6, 31.6), (38.6, 28.6)
    elif frame == 2:
        s, e, h = (31.0, 35.0), (36.0, 37.0), (40.0, 36.0)
    else:
        s, e, h = (31.0, 35.0), (35.0, 39.6), (38.6, 41.6)
    pic.layer([Part(blob([s, e, h], closed=False), HIDE[0], HIDE[1], width=4.4),
               Part(ellipse(h[0], h[1], 2.5), HIDE[0], HIDE[1], shade_off=(0.6, 0.6))])
    for a in (-40, 0, 40):
        base = polar(h, 2.0, a - 20)
        tip = polar(h, 4.0, a - 20)
        pic.line(poly([base, tip], False), BONE[0], 1.2)
    # head, tilted about the neck
    pic.raw(f'<g transform="rotate({fmt(tilt)} {fmt(neck[0])} {fmt(neck[1])}) translate(-1.2,0)">')
    draw_head(pic, open_jaw, frame)
    pic.raw("</g>")
    return pic


def draw_head(pic, jaw, frame):
    horns = [Part(blob([(24.6, 15.4), (19.4, 11.0), (15.6, 4.2, "s"), (21.6, 8.0), (28.0, 12.6)], 0.9),
                  BONE[0], BONE[1], BONE[2], shade_off=(0.8, 0.8), light_d=ellipse(20.4, 8.6, 1.0, 0.6)),
             Part(blob([(35.2, 13.6), (38.0, 8.6), (37.2, 1.6, "s"), (41.6, 7.2), (39.4, 14.6)], 0.9),
                  BONE[0], BONE[1], BONE[2], shade_off=(0.8, 0.8), light_d=ellipse(38.8, 7.0, 0.7, 1.0))]
    pic.layer(horns)
    lower = blob([(21.0, 26.4), (33.0, 27.2 + jaw * 0.3), (46.6, 25.6 + jaw), (45.4, 30.6 + jaw),
                  (34.0, 34.0 + jaw * 0.6), (22.6, 32.0)], 0.9)
    if jaw > 0:
        inside = blob([(23.0, 26.4), (46.0, 24.4), (45.6, 27.2 + jaw), (30.0, 28.4 + jaw * 0.5)], 0.8)
        pic.layer([Part(inside, MOUTH, MOUTH)])
        if frame == 2:
            pic.path(ellipse(40.0, 26.0 + jaw * 0.5, 5.4, jaw * 0.42), LAVA[0])
            pic.path(ellipse(41.0, 26.0 + jaw * 0.5, 3.0, jaw * 0.24), LAVA[2])
    upper = blob([(18.6, 24.4), (19.6, 16.4), (25.6, 11.4), (35.0, 10.2), (43.4, 13.6), (47.8, 19.4),
                  (47.2, 24.6, "s"), (34.0, 26.6), (22.0, 26.6)], 0.9)
    pic.layer([Part(lower, HIDE[0], HIDE[1], shade_off=(1.0, 1.2)),
               Part(upper, HIDE[0], HIDE[1], HIDE[2], shade_off=(1.4, 1.6),
                    light_d=ellipse(27.6, 14.4, 4.6, 2.0))])
    # chin plate on the lower jaw
    pic.path(blob([(28.0, 29.6 + jaw * 0.5), (44.0, 27.6 + jaw), (43.4, 30.0 + jaw), (30.0, 32.6 + jaw * 0.5)]),
             BELLY[0], INK, 0.7)
    # teeth on both jaws
    for x in (30.0, 35.0, 40.0, 44.4):
        pic.path(poly([(x - 1.1, 25.9 - (x - 30) * 0.07), (x, 28.0 - (x - 30) * 0.07 + (0.2 if jaw else -0.4)),
                       (x + 1.1, 25.7 - (x - 30) * 0.07)]), BONE[0], INK, 0.5)
    if jaw > 1:
        for x in (33.0, 38.0, 42.6):
            y = 27.2 + jaw * 0.3 + (x - 33) / 13.6 * (jaw * 0.7) - 0.2
            pic.path(poly([(x - 1.0, y + 0.6), (x, y - 1.6), (x + 1.0, y + 0.6)]), BONE[0], INK, 0.5)
    # crown between the horns
    crown = blob([(27.6, 12.4, "s"), (27.4, 6.6, "s"), (30.0, 9.0), (31.6, 4.4, "s"), (33.4, 8.8),
                  (36.0, 6.0, "s"), (35.8, 11.8, "s")], 0.6)
    pic.layer([Part(crown, GOLD[0], GOLD[1], GOLD[2], shade_off=(0.7, 0.7),
                    light_d=ellipse(29.4, 9.4, 0.9, 1.6))])
    pic.path(ellipse(31.7, 10.2, 1.2), "#e0302a", INK, 0.5)
    # eye with a slit and a heavy brow
    pic.path(ellipse(39.4, 17.2, 3.4, 3.1), "#ffe66b", INK, 0.8)
    pic.path(ellipse(40.2, 17.4, 0.9, 2.4), INK)
    pic.path(ellipse(38.4, 16.0, 0.8, 0.7), "#ffffff")
    pic.path(blob([(34.6, 13.0), (43.6, 14.0), (44.2, 15.6), (35.0, 15.4)]), HIDE[1], INK, 0.7)
    pic.path(ellipse(46.0, 19.6, 0.8, 0.5), INK)
    for p in ((24.0, 20.0), (27.0, 23.0), (22.6, 16.6)):
        pic.path(ellipse(p[0], p[1], 1.0, 0.8), HIDE[1])


def flame(frame):
    pic = Pic(57, 23)
    ph = frame * 2.1
    top, bottom = [], []
    for i in range(12):
        x = 2.0 + i * 3.6
        spread = 1.2 + 7.8 * (i / 11.0) ** 0.8
        wob = math.sin(i * 1.3 + ph) * 1.3 * (1 - i / 14.0)
        sharp = ("s",) if i % 2 == 0 else ()
        top.append((x, 11.5 - spread - wob) + sharp)
        bottom.append((x + 1.8, 11.5 + spread - wob * 0.6) + (() if sharp else ("s",)))
    front = [(47.0, 2.6), (52.6, 5.4), (54.6, 11.5), (52.6, 17.6), (47.0, 20.4)]
    pts = [(0.6, 11.5 + math.sin(ph) * 1.2, "s")] + top + front + bottom[::-1]
    d = blob(pts, 0.8)
    pic.layer([Part(d, LAVA[0], LAVA[1], shade_off=(1.0, 1.2))])
    mid = [(12.0, 11.5 + math.sin(ph + 1) * 0.8, "s")]
    for i in range(6):
        x = 16.0 + i * 5.6
        w = 1.2 + 4.6 * i / 5.0
        mid.insert(0, (x, 11.5 - w + math.sin(i + ph) * 0.6))
        mid.append((x + 2.0, 11.5 + w * 0.9 - math.sin(i + ph) * 0.5))
    mid = mid[:6][::-1] + [(50.6, 8.0), (51.4, 11.5), (50.6, 15.0)] + mid[6:][::-1]
    pic.path(blob(mid, 0.9), LAVA[2])
    pic.path(ellipse(46.6, 11.5, 4.4, 3.4), HOT)
    pic.path(ellipse(47.8, 10.6, 1.8, 1.2), "#ffffff")
    for i, (x, y, r) in enumerate(((6.0, 4.0, 1.3), (11.0, 19.6, 1.1), (3.0, 16.8, 0.9))):
        dx = (frame - 1) * 1.4
        pic.layer([Part(ellipse(x + dx, y + (i - 1) * (frame - 1) * 0.6, r), LAVA[2], LAVA[0], outline=0.6)])
    return pic


def build(out_dir):
    made = []
    for f in range(4):
        vorgul(f).save(f"{out_dir}/vorgul_{f + 1}.svg")
        made.append(f"vorgul_{f + 1}")
    for f in range(3):
        flame(f).save(f"{out_dir}/vorgul_flame_{f + 1}.svg")
        made.append(f"vorgul_flame_{f + 1}")
    return made
