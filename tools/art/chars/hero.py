"""Pelko, the hero: three sizes, every pose, the pipe and the fall pictures.

Side poses are built from one skeleton (limb angles per pose) on a 28x48
canvas whose box runs from x 3 to 25, so the figure centres on x 14 and
stands on the bottom edge. The pipe and fall pictures face the viewer and
sit exactly on the 22x45 box.
"""

import math

import svgkit
from kit import GOLD, LAVA, WHITE, Part, Pic, eye, lerp, ribbon, rotate, shaded
from svgkit import BLUSH, INK, blob, ellipse, fmt, poly

SKIN = shaded(svgkit.SKIN)
HAIR = shaded(svgkit.HAIR)
BOOT = shaded(svgkit.BOOT)
LEGS = shaded(svgkit.EARTH)
DUST = ("#f3ead8", "#c9b99c")

TEAL = shaded(svgkit.TEAL)
SUITS = {
    "teal": dict(tunic=TEAL, trim=None, cap=TEAL, scarf=shaded(svgkit.SCARF), belt=GOLD,
                 badge=GOLD[0]),
    "fire": dict(tunic=shaded(svgkit.SNOW), trim=LAVA, cap=LAVA, scarf=GOLD, belt=LAVA,
                 badge=WHITE),
}

# Body measures per size. Angles in poses: 0 points straight down, positive
# swings the limb forward (toward +x, the facing side).
BIG = dict(hip=(14.6, 31.0), hip_dx=(1.5, -1.4), thigh=6.5, shin=6.3, leg_w=4.3,
           shoulder=(14.6, 20.3), sh_dx=(1.7, -1.6), upper=4.8, fore=4.6, arm_w=3.1,
           hand_r=1.8, head=(15.0, 10.6), head_r=(6.9, 6.6), torso_top=4.0,
           torso_hem=5.5, hem=2.6, boot=1.0, scarf_w=3.4, collar=(5.2, 1.9))
SMALL = dict(hip=(14.4, 43.2), hip_dx=(1.6, -1.4), thigh=1.6, shin=1.5, leg_w=3.7,
             shoulder=(14.4, 38.4), sh_dx=(1.5, -1.5), upper=2.5, fore=2.3, arm_w=2.8,
             hand_r=1.6, head=(15.0, 31.0), head_r=(7.6, 7.1), torso_top=3.4,
             torso_hem=4.6, hem=1.6, boot=0.85, scarf_w=2.8, collar=(4.4, 1.5))

POSES = {
    "walk_1": dict(lean=0, fl=(4, 2), bl=(-5, -3), ff=0, bf=0, fa=(6, 14), ba=(-8, -4),
                   scarf="hang", face="smile"),
    "walk_2": dict(lean=7, fl=(34, 8), bl=(-34, -8), ff=8, bf=-22, fa=(-38, -10), ba=(42, 82),
                   scarf="fly", face="smile"),
    "walk_3": dict(lean=5, fl=(30, -30), bl=(-8, -2), ff=-10, bf=0, fa=(30, 75), ba=(-30, -8),
                   scarf="fly2", face="smile"),
    "jump": dict(lean=0, fl=(48, -10), bl=(-14, 6), ff=10, bf=-12, fa=(138, 160), ba=(-58, -20),
                 scarf="up", face="grin", fist=True, squash=dict(head=(-1.4, 0.3)),
                 fa_small=(112, 138)),
    "brake": dict(lean=-14, fl=(42, 30), bl=(-8, -18), ff=28, bf=-6, fa=(58, 96), ba=(-62, -100),
                  scarf="forward", face="oops", skid=True),
    "crouch": dict(lean=6, fl=(108, -42), bl=(96, -48), ff=0, bf=-8, fa=(40, 80), ba=(30, 60),
                   scarf="hang", face="smile",
                   squash=dict(hip=(-0.8, 12.4), shoulder=(0.2, 19.4), head=(0.8, 24.4))),
    "fire": dict(lean=10, fl=(24, 6), bl=(-26, -8), ff=4, bf=-14, fa=(80, 92), ba=(-58, -30),
                 scarf="fly", face="grin", fist=True, throw=True),
}


def limb(start, a1, l1, a2, l2):
    j = (start[0] + l1 * math.sin(math.radians(a1)), start[1] + l1 * math.cos(math.radians(a1)))
    e = (j[0] + l2 * math.sin(math.radians(a2)), j[1] + l2 * math.cos(math.radians(a2)))
    return j, e


def boot_points(ankle, tilt, k):
    ax, ay = ankle
    raw = [(-2.5, -1.6), (1.4, -1.8), (2.2, 0.2), (4.4, 0.8), (4.9, 2.2), (4.5, 3.0, "s"),
           (-2.6, 3.0, "s")]
    pts = []
    for p in raw:
        q = rotate((ax + p[0] * k, ay + p[1] * k), ankle, -tilt)
        pts.append(q + p[2:])
    return pts


class Skeleton:
    def __init__(self, m, pose):
        self.m = m
        self.pose = pose
        lean = pose["lean"]
        squash = pose.get("squash", {})
        shift = lambda key: tuple(a + b for a, b in zip(m[key], squash.get(key, (0.0, 0.0))))
        hip = shift("hip")
        self.hip = hip
        self.lean = lean
        up = lambda p: rotate(p, hip, lean)
        self.shoulder = up(shift("shoulder"))
        self.head = up(shift("head"))
        sh = shift("shoulder")
        self.legs = []
        for side, (a1, a2) in (("b", pose["bl"]), ("f", pose["fl"])):
            dx = m["hip_dx"][0 if side == "f" else 1]
            start = (hip[0] + dx, hip[1])
            knee, ankle = limb(start, a1, m["thigh"], a2, m["shin"])
            tilt = pose["ff"] if side == "f" else pose["bf"]
            self.legs.append((side, start, knee, ankle, tilt))
        self.arms = []
        front_arm = pose.get("fa_small", pose["fa"]) if m is SMALL else pose["fa"]
        for side, (a1, a2) in (("b", pose["ba"]), ("f", front_arm)):
            dx = m["sh_dx"][0 if side == "f" else 1]
            start = rotate((sh[0] + dx, sh[1] + 0.8), hip, lean)
            elbow, hand = limb(start, a1 + lean, m["upper"], a2 + lean, m["fore"])
            self.arms.append((side, start, elbow, hand))
        self.dy = self._ground_shift()

    def _ground_shift(self):
        low = max(max(p[1] for p in boot_points(a, t, self.m["boot"]))
                  for _, _, _, a, t in self.legs)
        return 48.0 - low


def mv(p, dy):
    return (p[0], p[1] + dy) + tuple(p[2:])


def draw_side(size, suit_name, pose_name):
    m = BIG if size > 0 else SMALL
    pose = POSES[pose_name]
    suit = SUITS[suit_name]
    sk = Skeleton(m, pose)
    dy = sk.dy
    pic = Pic(28, 48)

    legs = {side: (s, k, a, t) for side, s, k, a, t in sk.legs}
    arms = {side: (s, e, h) for side, s, e, h in sk.arms}

    def leg_parts(side, dark):
        s, k, a, t = legs[side]
        col = LEGS if not dark else (LEGS[1], "#6e3a1f", LEGS[0])
        bcol = BOOT if not dark else (BOOT[1], "#2c170d", BOOT[0])
        lp = Part(blob([mv(s, dy), mv(k, dy), mv(a, dy)], closed=False), col[0], col[1],
                  width=m["leg_w"])
        bp = Part(blob([mv(p, dy) for p in boot_points(a, t, m["boot"])]), bcol[0], bcol[1],
                  bcol[2], light_d=ellipse(a[0] - 0.6, a[1] + dy - 0.8, 1.6, 0.9),
                  shade_off=(0.9, 1.0))
        return [lp, bp]

    def arm_parts(side, dark):
        s, e, h = arms[side]
        tun = suit["tunic"]
        sleeve = tun if not dark else (tun[1], tun[1], tun[0])
        skin = SKIN if not dark else (SKIN[1], "#b87650", SKIN[0])
        mid = lerp(s, e, 0.85)
        sp = Part(blob([mv(s, dy), mv(mid, dy)], closed=False), sleeve[0], sleeve[1],
                  width=m["arm_w"] + 0.4)
        fp = Part(blob([mv(mid, dy), mv(e, dy), mv(h, dy)], closed=False), skin[0], skin[1],
                  width=m["arm_w"] * 0.82)
        hr = m["hand_r"] * (1.12 if pose.get("fist") and side == "f" else 1.0)
        hp = Part(ellipse(h[0], h[1] + dy, hr), skin[0], skin[1], shade_off=(0.6, 0.6))
        return [sp, fp, hp]

    # Back limbs, in shade.
    pic.layer(leg_parts("b", True) + arm_parts("b", True))
    pic.layer(leg_parts("f", False))
    draw_torso(pic, sk, m, suit, dy, pose)
    draw_head(pic, sk, m, suit, dy, pose)
    pic.layer(arm_parts("f", False))
    if pose.get("throw"):
        draw_spark(pic, arms["f"][2], dy)
    if pose.get("skid"):
        draw_skid(pic, sk, dy)
    return pic


def torso_shape(sk, m, dy):
    h = sk.hip
    top = sk.shoulder[1] - h[1]
    pts = [(-m["torso_top"], top - 0.6), (m["torso_top"] - 0.4, top - 0.8),
           (m["torso_top"] + 0.4, top + 1.8), (m["torso_hem"], m["hem"], "s"),
           (0.4, m["hem"] + 0.6), (-m["torso_hem"], m["hem"], "s"),
           (-m["torso_top"] - 0.5, top + 1.8)]
    out = []
    for p in pts:
        q = rotate((h[0] + p[0], h[1] + p[1]), h, sk.lean)
        out.append((q[0], q[1] + dy) + tuple(p[2:]))
    return out


def draw_torso(pic, sk, m, suit, dy, pose):
    tun = suit["tunic"]
    scarf = suit["scarf"]
    shape = torso_shape(sk, m, dy)
    neck = (sk.shoulder[0] - 0.6, sk.shoulder[1] + dy - 0.4)
    tail = scarf_tail(pose["scarf"], neck, m)
    tail_part = Part(ribbon(tail, m["scarf_w"], 1.2), scarf[0], scarf[1], shade_off=(0.7, 0.9))
    d = blob(shape, 0.9)
    body = Part(d, tun[0], tun[1], tun[2],
                light_d=ellipse(shape[0][0] + 2.0, shape[0][1] + 3.0, 1.6, 3.0))
    pic.layer([tail_part, body])
    # Belt and trim ride on the tunic and are clipped to it.
    cid = pic.clip(d)
    h = sk.hip
    by = -3.2 if m is BIG else -1.9
    bh = 2.0 if m is BIG else 1.5
    belt = [rotate((h[0] - 9, h[1] + by), h, sk.lean), rotate((h[0] + 9, h[1] + by), h, sk.lean),
            rotate((h[0] + 9, h[1] + by + bh), h, sk.lean),
            rotate((h[0] - 9, h[1] + by + bh), h, sk.lean)]
    belt = [(p[0], p[1] + dy) for p in belt]
    pic.raw(f'<g clip-path="url(#{cid})">')
    if suit["trim"]:
        hem = [rotate((h[0] - 9, h[1] + m["hem"] - 1.3), h, sk.lean),
               rotate((h[0] + 9, h[1] + m["hem"] - 1.3), h, sk.lean),
               rotate((h[0] + 9, h[1] + 9), h, sk.lean), rotate((h[0] - 9, h[1] + 9), h, sk.lean)]
        pic.path(poly([(p[0], p[1] + dy) for p in hem]), suit["trim"][0])
        front = rotate((h[0] + m["torso_top"] - 0.6, h[1] - 20), h, sk.lean)
        front2 = rotate((h[0] + m["torso_top"] + 0.9, h[1] + 6), h, sk.lean)
        pic.line(poly([(front[0], front[1] + dy), (front2[0], front2[1] + dy)], False),
                 suit["trim"][0], 1.5)
    pic.path(poly(belt), suit["belt"][0], INK, 0.7)
    pic.raw("</g>")
    bx = rotate((h[0] + m["torso_top"] - 1.2, h[1] + by + bh / 2), h, sk.lean)
    pic.path(ellipse(bx[0], bx[1] + dy, 1.1 if m is BIG else 0.9, bh * 0.55),
             suit["belt"][2], INK, 0.6)
    # Collar of the scarf, wrapped around the neck.
    cw, ch = m["collar"]
    c = (sk.shoulder[0] + 0.4, sk.shoulder[1] + dy - 0.2)
    collar = blob([(c[0] - cw, c[1] - 0.4), (c[0], c[1] - ch), (c[0] + cw, c[1] - 0.6),
                   (c[0] + cw * 0.7, c[1] + ch * 0.7), (c[0] - cw * 0.6, c[1] + ch * 0.8)])
    pic.layer([Part(collar, scarf[0], scarf[1], scarf[2], shade_off=(0.6, 0.9),
                    light_d=ellipse(c[0] - 1.0, c[1] - ch * 0.5, 2.0, 0.6))])


def scarf_tail(kind, neck, m):
    k = 1.0 if m is BIG else 0.72
    x, y = neck
    shapes = {
        "hang": [(0, 0), (-2.6, 1.8), (-3.6, 5.0), (-3.2, 7.6)],
        "fly": [(0, 0), (-3.4, -0.6), (-6.6, 0.9), (-9.6, -0.2)],
        "fly2": [(0, 0), (-3.4, 0.6), (-6.6, -0.6), (-9.8, 0.8)],
        "up": [(0, 0), (-3.0, -1.8), (-5.2, -4.6), (-8.0, -5.6)],
        "forward": [(0, 0), (1.6, -1.2), (4.4, -0.8), (7.0, -2.0)],
    }
    return [(x + p[0] * k, y + p[1] * k) for p in shapes[kind]]


def draw_head(pic, sk, m, suit, dy, pose):
    cx, cy = sk.head
    cy += dy
    rx, ry = m["head_r"]
    cap = suit["cap"]
    hair = Part(blob([(cx - rx + 1.4, cy - ry + 1.0), (cx - rx - 1.9, cy - 2.6, "s"),
                      (cx - rx + 0.2, cy - 1.0), (cx - rx - 1.6, cy + 1.3, "s"),
                      (cx - rx + 0.6, cy + 2.4), (cx - rx - 0.6, cy + 4.8, "s"),
                      (cx - rx + 2.6, cy + 3.4), (cx - 1.0, cy - 1.0)], 0.8),
                HAIR[0], HAIR[1], shade_off=(0.8, 0.8))
    face = Part(ellipse(cx, cy, rx, ry), SKIN[0], SKIN[1], SKIN[2], shade_off=(1.1, 1.0),
                light_d=ellipse(cx - rx * 0.4, cy - ry * 0.15, rx * 0.35, ry * 0.3))
    pic.layer([hair, face])
    pic.path(ellipse(cx - rx * 0.5, cy + ry * 0.2, rx * 0.19, ry * 0.24), SKIN[0], INK, 0.7)
    pic.path(ellipse(cx - rx * 0.5, cy + ry * 0.22, rx * 0.08, ry * 0.1), SKIN[1])
    fringe = blob([(cx - rx * 0.15, cy - ry * 0.62), (cx + rx * 0.98, cy - ry * 0.62),
                   (cx + rx * 0.92, cy - ry * 0.3, "s"), (cx + rx * 0.7, cy - ry * 0.42),
                   (cx + rx * 0.52, cy - ry * 0.14, "s"), (cx + rx * 0.32, cy - ry * 0.4),
                   (cx + rx * 0.1, cy - ry * 0.2, "s"), (cx - rx * 0.05, cy - ry * 0.42)], 0.7)
    pic.path(fringe, HAIR[0], INK, 0.6)
    # Cap with a short brim to the front.
    cap_pts = [(cx - rx - 0.5, cy - ry * 0.28, "s"), (cx - rx * 0.8, cy - ry * 0.98),
               (cx - rx * 0.05, cy - ry * 1.26), (cx + rx * 0.72, cy - ry * 1.02),
               (cx + rx * 1.0, cy - ry * 0.55), (cx + rx * 1.32, cy - ry * 0.5),
               (cx + rx * 1.37, cy - ry * 0.3, "s"), (cx + rx * 0.9, cy - ry * 0.3),
               (cx, cy - ry * 0.46), (cx - rx * 0.6, cy - ry * 0.3)]
    capd = blob(cap_pts, 0.9)
    pic.layer([Part(capd, cap[0], cap[1], cap[2], shade_off=(0.9, 1.1),
                    light_d=ellipse(cx - rx * 0.35, cy - ry * 1.0, rx * 0.32, ry * 0.2))])
    pic.line(blob([(cx + rx * 0.85, cy - ry * 0.55), (cx + rx * 1.28, cy - ry * 0.46)], closed=False),
             cap[1], 0.7)
    pic.path(ellipse(cx + rx * 0.08, cy - ry * 0.78, rx * 0.16, ry * 0.15), suit["badge"], INK, 0.5)
    draw_face(pic, cx, cy, rx, ry, pose["face"])


def draw_face(pic, cx, cy, rx, ry, face):
    er = (rx * 0.17, ry * 0.27)
    eye(pic, cx + rx * 0.36, cy + ry * 0.1, er[0], er[1])
    eye(pic, cx + rx * 0.8, cy + ry * 0.08, er[0] * 0.8, er[1] * 0.95)
    pic.path(ellipse(cx + rx * 0.14, cy + ry * 0.5, rx * 0.17, ry * 0.1), BLUSH,
             extra='opacity="0.75"')
    mx, my = cx + rx * 0.56, cy + ry * 0.56
    if face == "smile":
        pic.line(f"M{fmt(mx - rx * 0.13)},{fmt(my - ry * 0.03)}Q{fmt(mx)},{fmt(my + ry * 0.16)} "
                 f"{fmt(mx + rx * 0.13)},{fmt(my - ry * 0.05)}", INK, 0.7)
    elif face == "grin":
        pic.path(blob([(mx - rx * 0.16, my - ry * 0.06, "s"), (mx + rx * 0.18, my - ry * 0.08, "s"),
                       (mx + rx * 0.06, my + ry * 0.16)]), "#a3302a", INK, 0.6)
    elif face == "oops":
        pic.path(ellipse(mx, my + ry * 0.04, rx * 0.08, ry * 0.1), "#a3302a", INK, 0.6)


def draw_skid(pic, sk, dy):
    _, _, _, a, _ = [l for l in sk.legs if l[0] == "f"][0]
    x = min(a[0] + 3.6, 23.6)
    puffs = [Part(ellipse(x + dx, 47.4 - r, r), DUST[0], DUST[1], shade_off=(0.5, 0.6), outline=0.6)
             for dx, r in ((0.0, 1.8), (-2.4, 1.3), (2.2, 1.4), (-0.8, 1.1))]
    pic.layer(puffs)


def draw_spark(pic, hand, dy):
    x, y = min(hand[0] + 0.9, 25.0), hand[1] + dy - 0.4
    pts = [(x + 2.6 * math.cos(math.radians(a)) * (1 if i % 2 == 0 else 0.45),
            y + 2.6 * math.sin(math.radians(a)) * (1 if i % 2 == 0 else 0.45),
            "s") for i, a in enumerate(range(-90, 270, 45))]
    pic.path(blob(pts), "#ffd04a", INK, 0.6)


# --- Front view: the pipe figure and the fall ---------------------------

def draw_front(size, suit_name, dead=False):
    """Facing the viewer on the 22x45 box; small figures keep to the lower part."""
    suit = SUITS[suit_name]
    pic = Pic(22, 45)
    big = size > 0 and not dead
    cx = 11.0
    if big:
        head_c, hr = (11.0, 9.6), (6.8, 6.5)
        sh_y, hip_y, foot_y = 19.0, 30.0, 45.0
        leg_w, arm_w, tt, th = 4.2, 3.1, 4.2, 5.4
    else:
        head_c, hr = (11.0, 29.2), (7.4, 7.0)
        sh_y, hip_y, foot_y = 36.6, 41.6, 45.0
        leg_w, arm_w, tt, th = 3.6, 2.7, 3.5, 4.4
    tun, cap, scarf = suit["tunic"], suit["cap"], suit["scarf"]
    # Legs and boots.
    parts = []
    for sgn in (-1, 1):
        hx = cx + sgn * 2.1
        ankle = (cx + sgn * (2.6 if not dead else 3.6), foot_y - 3.0)
        parts.append(Part(blob([(hx, hip_y), ankle], closed=False), LEGS[0], LEGS[1], width=leg_w))
        b = blob([(ankle[0] - 2.5, ankle[1] - 1.2), (ankle[0] + 2.5, ankle[1] - 1.2),
                  (ankle[0] + 2.8 * (1 if sgn > 0 else 1), foot_y, "s"),
                  (ankle[0] - 2.8, foot_y, "s")])
        parts.append(Part(b, BOOT[0], BOOT[1], BOOT[2], shade_off=(0.8, 0.9),
                          light_d=ellipse(ankle[0] - 0.8, ankle[1] - 0.3, 1.2, 0.7)))
    pic.layer(parts)
    # Arms: down at the sides for the pipe, flung up for the fall.
    arms = []
    for sgn in (-1, 1):
        s = (cx + sgn * (tt - 0.4), sh_y + 1.0)
        if dead:
            e = (cx + sgn * 8.0, sh_y - 0.6)
            h = (cx + sgn * 9.2, sh_y - 6.4)
        else:
            e = (cx + sgn * (tt + 1.4), sh_y + (4.0 if big else 2.4))
            h = (cx + sgn * (tt + 1.6), sh_y + (8.4 if big else 4.8))
        arms.append((s, e, h))
    arm_parts = []
    for s, e, h in arms:
        mid = lerp(s, e, 0.7)
        arm_parts.append(Part(blob([s, mid], closed=False), tun[0], tun[1], width=arm_w + 0.4))
        arm_parts.append(Part(blob([mid, e, h], closed=False), SKIN[0], SKIN[1], width=arm_w * 0.82))
        arm_parts.append(Part(ellipse(h[0], h[1], 1.7 if big else 1.5), SKIN[0], SKIN[1],
                              shade_off=(0.6, 0.6)))
    if dead:
        pic.layer(arm_parts)
    # Tunic.
    torso = blob([(cx - tt, sh_y - 0.4), (cx + tt, sh_y - 0.4), (cx + tt + 0.6, sh_y + 2.2),
                  (cx + th, hip_y + 1.6, "s"), (cx, hip_y + 2.3), (cx - th, hip_y + 1.6, "s"),
                  (cx - tt - 0.6, sh_y + 2.2)], 0.9)
    pic.layer([Part(torso, tun[0], tun[1], tun[2],
                    light_d=ellipse(cx - tt + 1.6, sh_y + 3.0, 1.3, 2.4))])
    cid = pic.clip(torso)
    pic.raw(f'<g clip-path="url(#{cid})">')
    if suit["trim"]:
        pic.path(poly([(0, hip_y + 0.6), (22, hip_y + 0.6), (22, 45), (0, 45)]), suit["trim"][0])
        pic.line(poly([(cx, sh_y), (cx, hip_y)], False), suit["trim"][0], 1.3)
    by = hip_y - (2.6 if big else 1.6)
    bh = 2.0 if big else 1.5
    pic.path(poly([(0, by), (22, by), (22, by + bh), (0, by + bh)]), suit["belt"][0], INK, 0.7)
    pic.raw("</g>")
    pic.path(ellipse(cx, by + bh / 2, 1.3 if big else 1.0, bh * 0.55), suit["belt"][2], INK, 0.6)
    if not dead:
        pic.layer(arm_parts)
    # Scarf collar with both ends hanging at the front.
    collar = blob([(cx - 5.0, sh_y - 1.2), (cx, sh_y - 2.6), (cx + 5.0, sh_y - 1.2),
                   (cx + 3.6, sh_y + 1.2), (cx - 3.6, sh_y + 1.2)])
    ends = ribbon([(cx + 1.6, sh_y + 0.4), (cx + 2.6, sh_y + 3.0), (cx + 2.0, sh_y + 5.4)], 2.6, 1.6)
    pic.layer([Part(ends, scarf[0], scarf[1], shade_off=(0.6, 0.7)),
               Part(collar, scarf[0], scarf[1], scarf[2], shade_off=(0.6, 0.9),
                    light_d=ellipse(cx - 1.6, sh_y - 1.8, 2.2, 0.6))])
    # Head: hair mop, face, cap.
    hx, hy = head_c
    rx, ry = hr
    mop = blob([(hx - rx + 0.6, hy - ry * 0.5), (hx - rx - 1.8, hy - 0.8, "s"),
                (hx - rx - 0.2, hy + 0.6), (hx - rx - 1.2, hy + 3.0, "s"), (hx - rx + 1.8, hy + 2.0),
                (hx, hy), (hx + rx - 1.8, hy + 2.0), (hx + rx + 1.2, hy + 3.0, "s"),
                (hx + rx + 0.2, hy + 0.6), (hx + rx + 1.8, hy - 0.8, "s"), (hx + rx - 0.6, hy - ry * 0.5)],
               0.8)
    face = ellipse(hx, hy, rx, ry)
    pic.layer([Part(mop, HAIR[0], HAIR[1], shade_off=(0.7, 0.8)),
               Part(face, SKIN[0], SKIN[1], SKIN[2], shade_off=(1.0, 1.0),
                    light_d=ellipse(hx - rx * 0.45, hy - ry * 0.1, rx * 0.3, ry * 0.28))])
    for sgn in (-1, 1):
        pic.path(ellipse(hx + sgn * rx * 0.98, hy + ry * 0.12, rx * 0.16, ry * 0.22), SKIN[0], INK, 0.7)
    fringe = blob([(hx - rx * 0.9, hy - ry * 0.55), (hx + rx * 0.9, hy - ry * 0.55),
                   (hx + rx * 0.7, hy - ry * 0.2, "s"), (hx + rx * 0.42, hy - ry * 0.4),
                   (hx + rx * 0.15, hy - ry * 0.14, "s"), (hx - rx * 0.12, hy - ry * 0.4),
                   (hx - rx * 0.4, hy - ry * 0.16, "s"), (hx - rx * 0.62, hy - ry * 0.4),
                   (hx - rx * 0.85, hy - ry * 0.18, "s")], 0.7)
    pic.path(fringe, HAIR[0], INK, 0.6)
    capd = blob([(hx - rx - 0.5, hy - ry * 0.3, "s"), (hx - rx * 0.85, hy - ry * 1.0),
                 (hx, hy - ry * 1.3), (hx + rx * 0.85, hy - ry * 1.0),
                 (hx + rx + 0.5, hy - ry * 0.3, "s"), (hx + rx * 0.5, hy - ry * 0.08),
                 (hx, hy - ry * 0.02), (hx - rx * 0.5, hy - ry * 0.08)], 0.9)
    pic.layer([Part(capd, cap[0], cap[1], cap[2], shade_off=(0.9, 1.1),
                    light_d=ellipse(hx - rx * 0.4, hy - ry * 0.95, rx * 0.3, ry * 0.18))])
    pic.line(blob([(hx - rx * 0.7, hy - ry * 0.24), (hx, hy - ry * 0.14), (hx + rx * 0.7, hy - ry * 0.24)],
                  closed=False), cap[1], 0.7)
    pic.path(ellipse(hx, hy - ry * 0.7, rx * 0.15, ry * 0.15), suit["badge"], INK, 0.5)
    # Face.
    er = (rx * 0.17, ry * 0.27)
    if dead:
        for sgn in (-1, 1):
            pic.path(ellipse(hx + sgn * rx * 0.38, hy + ry * 0.16, er[0] * 1.5, er[1] * 1.2),
                     "#ffffff", INK, 0.6)
            pic.path(ellipse(hx + sgn * rx * 0.38, hy + ry * 0.18, er[0] * 0.6, er[1] * 0.55), INK)
        pic.path(ellipse(hx, hy + ry * 0.66, rx * 0.15, ry * 0.17), "#a3302a", INK, 0.6)
        for sgn in (-1, 1):
            pic.line(blob([(hx + sgn * rx * 0.2, hy - ry * 0.05), (hx + sgn * rx * 0.55, hy - ry * 0.18)],
                          closed=False), INK, 0.6)
    else:
        for sgn in (-1, 1):
            eye(pic, hx + sgn * rx * 0.36, hy + ry * 0.14, er[0], er[1])
        pic.line(blob([(hx - rx * 0.16, hy + ry * 0.6), (hx, hy + ry * 0.7), (hx + rx * 0.16, hy + ry * 0.6)],
                      closed=False), INK, 0.7)
    for sgn in (-1, 1):
        pic.path(ellipse(hx + sgn * rx * 0.62, hy + ry * 0.5, rx * 0.14, ry * 0.09), BLUSH,
                 extra='opacity="0.7"')
    return pic


def build(out_dir):
    made = []
    for size in (0, 1, 2):
        suit = "fire" if size == 2 else "teal"
        for pose in ("walk_1", "walk_2", "walk_3", "jump", "brake", "crouch"):
            if size == 0 and pose == "crouch":
                continue
            name = f"object_pelko{size}_{pose}"
            draw_side(size, suit, pose).save(f"{out_dir}/{name}.svg")
            made.append(name)
        name = f"object_pelko{size}_enter"
        draw_front(size, suit).save(f"{out_dir}/{name}.svg")
        made.append(name)
    # The small hero has no crouch of its own: the catalogue gives it the standing picture.
    draw_side(2, "fire", "fire").save(f"{out_dir}/object_pelko2_fire.svg")
    made.append("object_pelko2_fire")
    draw_front(0, "teal", dead=True).save(f"{out_dir}/object_pelko_dead.svg")
    made.append("object_pelko_dead")
    return made
