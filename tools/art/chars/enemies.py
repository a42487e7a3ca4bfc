"""The creatures: walkers, shell crawlers, flyers, the cloud imp, throwers,
bombs, fire fish and the pipe plants. All face right."""

import math

from kit import BONE, GOLD, HOT, LAVA, LEAF, WHITE, Part, Pic, lerp, spiky_ring
from svgkit import INK, blob, ellipse, fmt, polar, poly, star_points

FUZZ = ("#a0522d", "#6b3420", "#d07a45")
FUZZ_NIGHT = ("#5056a4", "#2a2d66", "#8a8fd8")
SNAIL = ("#ffd98a", "#d9a04a", "#fff1c6")
GREEN = ("#5cbf3f", "#3a8a2e", "#9be35f")
RED = ("#e03a2f", "#9c1f1f", "#ff7a5c")
STEEL = ("#5b86b8", "#34507a", "#a8c8ea")
STEEL_DARK = ("#3c4a6a", "#232c44", "#62739a")
IRON = ("#57506f", "#2f2b42", "#8d86ad")
IMP = ("#b58be0", "#7a55a8", "#dcc4f5")
CLOUD = ("#ffffff", "#d6e4f5")
NIGHT = ("#6a6fb5", "#3b3f7a", "#a9adf0")
MOUTH = "#a3302a"


def angry_eye(pic, cx, cy, r, look=1.0, brow=1, iris=INK, white=WHITE):
    """White eye with a pupil looking forward and a slanted brow (brow=1 frowns
    toward +x, -1 toward -x, 0 none)."""
    pic.path(ellipse(cx, cy, r * 0.85, r), white, INK, 0.7)
    pic.path(ellipse(cx + r * 0.3 * look, cy + r * 0.12, r * 0.45, r * 0.58), iris)
    pic.path(ellipse(cx + r * 0.3 * look - r * 0.15, cy - r * 0.12, r * 0.16, r * 0.18), WHITE)
    if brow:
        y0 = cy - r * 1.15
        pic.line(poly([(cx - r * 1.0 * brow, y0 - r * 0.35 * 1), (cx + r * 0.95 * brow, y0 + r * 0.3)],
                      False), INK, max(1.0, r * 0.55))


def spiral(c, r_end, turns, phase, r0=0.6):
    pts = []
    steps = int(turns * 14)
    for i in range(steps + 1):
        t = i / steps
        a = math.radians(phase) + t * turns * 2 * math.pi
        r = r0 + (r_end - r0) * t
        pts.append((c[0] + r * math.cos(a), c[1] + r * math.sin(a)))
    return blob(pts, closed=False)


def round_shell(pic, c, r, col, phase=0.0, flat=None, ridges=True):
    """A snail-like spiral shell; flat cuts its bottom at that y."""
    pts = []
    for i in range(24):
        p = polar(c, r, i * 15)
        if flat is not None and p[1] > flat:
            p = (p[0], flat)
        pts.append(p)
    d = blob(pts, 0.9)
    pic.layer([Part(d, col[0], col[1], col[2], shade_off=(r * 0.16, r * 0.18),
                    light_d=ellipse(c[0] - r * 0.45, c[1] - r * 0.5, r * 0.32, r * 0.22))])
    cid = pic.clip(d)
    pic.raw(f'<g clip-path="url(#{cid})">')
    pic.line(spiral(c, r * 0.86, 1.75, phase), col[1], max(0.9, r * 0.14))
    pic.line(spiral((c[0] - r * 0.05, c[1] - r * 0.05), r * 0.8, 1.6, phase), col[2], max(0.5, r * 0.06))
    if ridges:
        for k in range(3):
            a = phase + 200 + k * 24
            p0, p1 = polar(c, r * 0.9, a), polar(c, r * 1.05, a)
            pic.line(poly([p0, p1], False), col[1], 0.6)
    pic.raw("</g>")
    return d


# --- Mobbit ---------------------------------------------------------------

def mobbit(fuzz=FUZZ, horn=BONE, eye_col=WHITE, iris=INK):
    pic = Pic(25, 25)
    c = (12.5, 13.4)
    feet = [Part(ellipse(7.4, 22.9, 3.4, 1.9), "#3a2a24", "#1e1512", shade_off=(0.5, 0.5)),
            Part(blob([(13.9, 23.2), (15.0, 20.9), (19.6, 20.6), (21.0, 22.4), (20.0, 24.1, "s"),
                       (14.4, 24.3, "s")]), "#3a2a24", "#1e1512", shade_off=(0.5, 0.5))]
    pic.layer(feet)
    horns = []
    for base, tip, bend in (((7.6, 7.2), (4.4, 1.4), (4.0, 5.0)), ((16.6, 6.6), (20.0, 1.0), (20.6, 4.6))):
        horns.append(Part(blob([(base[0] - 1.9, base[1] + 0.6), bend, (tip[0], tip[1], "s"),
                                (base[0] + (1.0 if base[0] < 12 else -0.4), base[1] - 1.4),
                                (base[0] + 1.9, base[1] + 0.6)], 0.9), horn[0], horn[1],
                          shade_off=(0.6, 0.6)))
    pic.layer(horns)
    body = spiky_ring(c, 10.2, 9.2, 15, 0.1, start_deg=8)
    pic.layer([Part(blob(body, 1.0), fuzz[0], fuzz[1], fuzz[2], shade_off=(1.6, 1.7),
                    light_d=ellipse(8.2, 8.8, 3.2, 2.2))])
    # fuzz tufts
    for p, a in (((6.0, 15.0), 30), ((9.4, 18.6), 10), ((4.8, 11.0), 40)):
        q = polar(p, 1.4, a + 180)
        pic.line(poly([p, q], False), fuzz[1], 0.8)
    angry_eye(pic, 13.6, 12.2, 2.6, iris=iris, white=eye_col)
    angry_eye(pic, 19.2, 12.0, 2.3, iris=iris, white=eye_col, brow=-1)
    pic.path(blob([(14.2, 18.4), (16.8, 17.0), (20.2, 18.0), (20.6, 18.9), (16.8, 18.2),
                   (14.6, 19.2)]), INK)
    pic.path(poly([(17.0, 18.0), (17.9, 19.8), (18.6, 18.2)]), WHITE, INK, 0.4)
    return pic


def mobbit_flat(fuzz=FUZZ, horn=BONE):
    pic = Pic(25, 25)
    pic.layer([Part(ellipse(4.6, 23.4, 3.4, 1.5), "#3a2a24", "#1e1512"),
               Part(ellipse(20.4, 23.4, 3.4, 1.5), "#3a2a24", "#1e1512")])
    horns = [Part(blob([(5.0, 18.6), (1.2, 16.2, "s"), (2.4, 19.6)]), horn[0], horn[1]),
             Part(blob([(20.0, 18.6), (23.8, 16.2, "s"), (22.6, 19.6)]), horn[0], horn[1])]
    pic.layer(horns)
    body = spiky_ring((12.5, 20.8), 11.4, 4.2, 16, 0.16)
    pic.layer([Part(blob(body, 1.0), fuzz[0], fuzz[1], fuzz[2], shade_off=(1.0, 1.0),
                    light_d=ellipse(8.0, 18.6, 3.4, 1.0))])
    for x in (9.4, 16.0):
        pic.line(poly([(x - 1.4, 18.8), (x + 1.4, 21.0)], False), INK, 0.9)
        pic.line(poly([(x - 1.4, 21.0), (x + 1.4, 18.8)], False), INK, 0.9)
    pic.line(f"M10.8,22.6Q12.7,21.6 14.6,22.6", INK, 0.8)
    return pic


# --- Shell crawlers (beetle-snails) -----------------------------------------

def snail_body(pic, frame, neck_top=(18.6, 12.6), body_col=SNAIL):
    """Soft body, little beetle legs, neck and head of a walking crawler."""
    legs = [((5.4, 33.0), (4.0 + frame * 1.6, 36.4)), ((10.6, 33.4), (11.8 - frame * 1.8, 36.6)),
            ((15.6, 33.0), (14.6 + frame * 1.8, 36.4))]
    for a, b in legs:
        pic.layer([Part(blob([a, b], closed=False), "#4a3428", width=1.7)])
        pic.layer([Part(ellipse(b[0] + 0.5, 36.2, 1.3, 0.75), "#4a3428", outline=0.7)])
    foot = blob([(1.8, 33.2), (3.6, 29.0), (14.0, 28.4), (20.6, 28.6), (22.6, 31.0),
                 (21.4, 34.4), (12.0, 34.8), (3.4, 34.8)])
    neck = Part(blob([(16.6, 30.0), (16.4, 20.0), neck_top], closed=False), body_col[0], body_col[1],
                width=5.2)
    pic.layer([Part(foot, body_col[0], body_col[1], body_col[2], shade_off=(0.8, 1.1),
                    light_d=ellipse(8.0, 29.6, 5.0, 0.8)), neck])


def snail_head(pic, c, frame, body_col=SNAIL, helmet=None):
    sway = 0.7 if frame else 0.0
    stalks = []
    if helmet is None:
        for base, tip in (((c[0] - 1.4, c[1] - 3.0), (c[0] - 2.6 - sway, c[1] - 8.6)),
                          ((c[0] + 1.6, c[1] - 3.2), (c[0] + 3.0 - sway, c[1] - 9.0))):
            stalks.append(Part(blob([base, lerp(base, tip, 0.5), tip], closed=False),
                               body_col[0], body_col[1], width=1.5))
    head = Part(ellipse(c[0], c[1], 4.5, 4.2), body_col[0], body_col[1], body_col[2],
                shade_off=(0.8, 0.8), light_d=ellipse(c[0] - 1.6, c[1] - 1.4, 1.4, 1.0))
    pic.layer(stalks + [head])
    if helmet is None:
        for tip, r in (((c[0] - 2.6 - sway, c[1] - 8.6), 1.9), ((c[0] + 3.0 - sway, c[1] - 9.0), 2.0)):
            pic.path(ellipse(tip[0], tip[1], r * 0.9, r), WHITE, INK, 0.7)
            pic.path(ellipse(tip[0] + 0.55, tip[1] + 0.2, r * 0.45, r * 0.55), INK)
            pic.path(ellipse(tip[0] + 0.25, tip[1] - 0.3, r * 0.17, r * 0.2), WHITE)
        pic.path(ellipse(c[0] + 2.4, c[1] + 0.4, 0.8, 0.5), "#ff9a85", extra='opacity="0.8"')
    pic.line(f"M{fmt(c[0] + 1.2)},{fmt(c[1] + 2.0)}Q{fmt(c[0] + 2.8)},{fmt(c[1] + 2.9)} "
             f"{fmt(c[0] + 4.0)},{fmt(c[1] + 1.4)}", INK, 0.7)


def wings(pic, base, up, back=False):
    col = ("#ffffff", "#a8e4ff") if not back else ("#d6eefc", "#8ccbea")
    if up:
        pts = [base, (base[0] - 2.0, base[1] - 6.0), (base[0] - 5.4, base[1] - 12.6, "s"),
               (base[0] - 6.4, base[1] - 8.0), (base[0] - 6.8, base[1] - 3.0)]
    else:
        pts = [base, (base[0] - 5.0, base[1] - 2.6), (base[0] - 11.0, base[1] - 1.6, "s"),
               (base[0] - 8.2, base[1] + 0.8), (base[0] - 4.0, base[1] + 2.0)]
    if back:
        pts = [(p[0] + 2.4, p[1] - 0.8) + tuple(p[2:]) for p in pts]
    d = blob(pts, 0.9)
    pic.layer([Part(d, col[0], col[1], shade_off=(0.8, 0.9))])
    feather = lerp(pts[0], pts[2], 0.55)
    pic.line(poly([lerp(pts[0], pts[2], 0.2), feather], False), col[1], 0.6)


def crawler(width, shell_col, frame, winged=False):
    pic = Pic(width, 37)
    head_c = (18.6, 12.0 + (0.6 if frame else 0.0))
    if winged:
        wings(pic, (11.4, 17.6), up=frame == 0, back=True)
    snail_body(pic, frame, (head_c[0], head_c[1] + 1.0))
    round_shell(pic, (9.6, 24.2), 8.6, shell_col, phase=200 + frame * 12)
    snail_head(pic, head_c, frame)
    if winged:
        wings(pic, (9.6, 17.2), up=frame == 0)
    return pic


def loose_shell(col, frame):
    pic = Pic(25, 22)
    c = (12.5, 11.9)
    round_shell(pic, c, 9.8, col, phase=-90 + 90 * frame, flat=21.2)
    # Opening the crawler hides in, rolling round with the spiral.
    a = 135 + 90 * frame
    p = polar(c, 6.6, a)
    pic.path(ellipse(p[0], p[1], 2.2, 2.2), "#4a2a1c", INK, 0.6)
    pic.path(ellipse(p[0] - 0.5, p[1] - 0.5, 1.0, 1.0), SNAIL[1])
    return pic


# --- Hardbug --------------------------------------------------------------

def hardbug(frame):
    pic = Pic(24, 24)
    step = 1.6 if frame else -1.2
    for x, s in ((5.0, step), (10.4, -step), (15.6, step)):
        pic.layer([Part(blob([(x, 19.6), (x + s, 23.4)], closed=False), STEEL_DARK[1], width=1.8)])
        pic.layer([Part(ellipse(x + s + 0.6, 23.2, 1.3, 0.7), STEEL_DARK[1], outline=0.7)])
    shell = blob([(1.2, 19.8, "s"), (1.6, 12.4), (6.0, 6.4), (12.0, 5.0), (17.0, 7.6),
                  (19.6, 13.2), (19.4, 19.8, "s")], 0.9)
    pic.layer([Part(shell, STEEL[0], STEEL[1], STEEL[2], shade_off=(1.4, 1.6),
                    light_d=ellipse(7.4, 8.8, 3.4, 1.6))])
    cid = pic.clip(shell)
    pic.raw(f'<g clip-path="url(#{cid})">')
    pic.line("M10.4,5.2Q11.6,12 10.6,20", STEEL[1], 0.9)
    pic.line("M1,15.6Q10,12.6 20,15.4", STEEL[1], 0.8)
    pic.path(poly([(0, 18.2), (24, 18.2), (24, 24), (0, 24)]), STEEL[1])
    pic.raw("</g>")
    for p in ((5.2, 11.4), (15.6, 11.0), (6.4, 16.4), (14.6, 16.2)):
        pic.path(ellipse(p[0], p[1], 0.75), STEEL[2], INK, 0.5)
    hy = 17.0 + (0.5 if frame else 0.0)
    horn = Part(blob([(18.6, hy - 3.0), (21.4, hy - 7.4), (23.2, hy - 10.8, "s"), (22.8, hy - 5.6),
                      (21.6, hy - 2.2)]), BONE[0], BONE[1], shade_off=(0.6, 0.6))
    head = Part(ellipse(19.2, hy, 4.0, 3.7), STEEL_DARK[0], STEEL_DARK[1], STEEL_DARK[2],
                shade_off=(0.8, 0.8), light_d=ellipse(17.6, hy - 1.8, 1.4, 0.8))
    jaw = Part(blob([(21.4, hy + 1.2), (23.8, hy + 2.4, "s"), (21.0, hy + 3.4)]), BONE[0], BONE[1])
    pic.layer([horn, jaw, head])
    angry_eye(pic, 20.0, hy - 0.4, 1.7, brow=1, white="#ffe66b")
    return pic


def hardbug_ball(frame):
    pic = Pic(24, 22)
    c = (12.0, 11.8)
    pts = [polar(c, 9.6, i * 15) for i in range(24)]
    pts = [(p[0], min(p[1], 21.3)) for p in pts]
    d = blob(pts, 0.9)
    pic.layer([Part(d, STEEL[0], STEEL[1], STEEL[2], shade_off=(1.4, 1.5),
                    light_d=ellipse(8.6, 6.6, 3.2, 1.7))])
    cid = pic.clip(d)
    pic.raw(f'<g clip-path="url(#{cid})">')
    # Four plate seams turn an eighth of their repeat per picture.
    rot = 22.5 * frame
    for k in range(4):
        a = rot + 90 * k
        p0, p1 = polar(c, 3.0, a), polar(c, 10.5, a + 18)
        pic.line(f"M{fmt(p0[0])},{fmt(p0[1])}Q{fmt(polar(c, 7.0, a + 2)[0])},"
                 f"{fmt(polar(c, 7.0, a + 2)[1])} {fmt(p1[0])},{fmt(p1[1])}", STEEL[1], 0.9)
        r = polar(c, 6.2, a + 45)
        pic.path(ellipse(r[0], r[1], 0.8), STEEL[2], INK, 0.5)
    pic.raw("</g>")
    pic.path(ellipse(c[0], c[1], 2.6), STEEL_DARK[0], INK, 0.7)
    pic.path(ellipse(c[0] - 0.6, c[1] - 0.7, 0.9), STEEL_DARK[2])
    return pic


# --- Prickel --------------------------------------------------------------

def prickel(frame):
    pic = Pic(25, 25)
    bob = 0.6 if frame else 0.0
    f = 1.4 if frame else -1.2
    pic.layer([Part(ellipse(7.6 + f, 23.5, 2.8, 1.5), "#4a2a1c", "#2a170f"),
               Part(ellipse(15.8 - f, 23.5, 2.8, 1.5), "#4a2a1c", "#2a170f")])
    c = (11.2, 14.4 + bob)
    spikes = []
    for i in range(9):
        a = 150 + i * 27 + (4 if frame else 0)
        base1, base2 = polar(c, 7.4, a - 11), polar(c, 7.4, a + 11)
        tip = polar(c, 12.2 if i % 2 == 0 else 11.0, a)
        spikes.append(Part(blob([base1, (tip[0], tip[1], "s"), base2]), BONE[0], BONE[1],
                           shade_off=(0.5, 0.5)))
    pic.layer(spikes)
    body = blob([polar(c, 8.6 if 170 < i * 30 < 370 else 8.0, i * 30) for i in range(12)], 1.0)
    snout = blob([(16.6, 12.2 + bob), (21.6, 14.8 + bob), (23.4, 16.6 + bob), (21.8, 18.4 + bob),
                  (16.0, 19.0 + bob)])
    pic.layer([Part(body, RED[0], RED[1], RED[2], shade_off=(1.3, 1.4),
                    light_d=ellipse(8.0, 10.0 + bob, 2.8, 1.6)),
               Part(snout, "#ffc9a0", "#d9966b", shade_off=(0.6, 0.7))])
    pic.path(ellipse(23.0, 16.4 + bob, 1.2, 1.0), INK)
    angry_eye(pic, 16.2, 12.0 + bob, 2.0, brow=1)
    pic.line(f"M18.6,{fmt(19.0 + bob)}Q20.2,{fmt(19.8 + bob)} 21.6,{fmt(18.6 + bob)}", INK, 0.7)
    return pic


def prickel_ball(frame):
    pic = Pic(22, 22)
    c = (11.0, 11.0)
    pts = star_points(c, 10.8, 7.0, 11, start_deg=-90 + frame * 16.4)
    pic.layer([Part(blob(pts, 0.8), BONE[0], BONE[1], shade_off=(0.8, 0.8))])
    body = ellipse(c[0], c[1], 7.4)
    pic.layer([Part(body, RED[0], RED[1], RED[2], shade_off=(1.2, 1.3),
                    light_d=ellipse(8.2, 7.6, 2.6, 1.6))])
    cid = pic.clip(body)
    pic.raw(f'<g clip-path="url(#{cid})">')
    for k in range(3):
        a = frame * 16.4 + k * 120
        p0, p1 = polar(c, 2.0, a), polar(c, 8.0, a + 40)
        pic.line(poly([p0, p1], False), RED[1], 0.8)
    pic.raw("</g>")
    return pic


# --- Nimbrel, the goggled cloud rider --------------------------------------

def nimbrel(frame):
    pic = Pic(26, 39)
    throwing = frame == 1
    # back of the cloud
    back = [Part(ellipse(5.6, 24.0, 5.0, 4.2), CLOUD[0], CLOUD[1], shade_off=(0.8, 1.0)),
            Part(ellipse(20.6, 23.6, 5.0, 4.4), CLOUD[0], CLOUD[1], shade_off=(0.8, 1.0))]
    pic.layer(back)
    # imp body and head
    torso = Part(blob([(8.4, 25.0), (8.8, 17.0), (13.0, 15.6), (17.2, 17.0), (17.6, 25.0)]),
                 IMP[0], IMP[1], shade_off=(0.9, 0.9))
    ears = [Part(blob([(7.0, 7.4), (1.0, 5.0, "s"), (6.2, 11.6)]), IMP[0], IMP[1]),
            Part(blob([(19.0, 7.4), (25.0, 5.0, "s"), (19.8, 11.6)]), IMP[0], IMP[1])]
    head = Part(ellipse(13.0, 9.8, 7.0, 6.8), IMP[0], IMP[1], IMP[2], shade_off=(1.1, 1.1),
                light_d=ellipse(9.6, 6.4, 2.4, 1.5))
    tuft = Part(blob([(10.6, 3.6), (12.4, 0.6, "s"), (13.4, 3.2), (15.8, 1.4, "s"), (15.6, 4.0)]),
                IMP[1], IMP[1])
    arms = []
    if throwing:
        for s, e, h in (((9.4, 18.0), (6.6, 13.0), (5.4, 7.8)), ((16.6, 18.0), (19.4, 13.0), (20.6, 7.8))):
            arms.append(Part(blob([s, e, h], closed=False), IMP[0], IMP[1], width=2.6))
    pic.layer(ears + [torso, tuft, head] + arms)
    # goggles
    pic.path(poly([(6.2, 8.6), (19.8, 8.6), (19.8, 10.4), (6.2, 10.4)]), "#4a3428", INK, 0.5)
    for x in (10.0, 16.0):
        pic.path(ellipse(x, 9.4, 2.9, 2.6), GOLD[0], INK, 0.7)
        pic.path(ellipse(x, 9.4, 2.0, 1.8), "#4fb6e8")
        pic.path(ellipse(x + 0.5, 9.7, 0.9, 0.9), INK)
        pic.path(ellipse(x - 0.8, 8.6, 0.7, 0.55), WHITE)
    # toothy grin
    pic.path(blob([(9.4, 13.2, "s"), (16.6, 13.2, "s"), (13.0, 16.2)]), MOUTH, INK, 0.6)
    pic.path(poly([(10.8, 13.4), (11.6, 14.6), (12.4, 13.4)]), WHITE)
    pic.path(poly([(13.8, 13.4), (14.6, 14.6), (15.4, 13.4)]), WHITE)
    if throwing:
        ball = star_points((13.0, 4.6), 4.6, 3.0, 9, sharp=True)
        pic.layer([Part(blob(ball, 0.8), BONE[0], BONE[1]),
                   Part(ellipse(13.0, 4.6, 3.0), RED[0], RED[1], shade_off=(0.6, 0.6))])
        for x in (5.4, 20.6):
            pic.layer([Part(ellipse(x + (1.8 if x < 13 else -1.8), 5.6, 1.6), IMP[0], IMP[1])])
    # front of the cloud, puffs overlapping each other
    puffs = [(4.4, 30.0, 4.6), (10.0, 27.0, 5.4), (16.6, 27.4, 5.4), (21.8, 30.0, 4.2),
             (8.4, 33.4, 4.6), (16.0, 33.6, 4.4), (12.4, 31.0, 4.6)]
    pic.layer([Part(ellipse(x, y, r), CLOUD[0], CLOUD[1], shade_off=(r * 0.2, r * 0.3))
               for x, y, r in puffs])
    if not throwing:
        for x in (6.6, 19.4):
            pic.layer([Part(ellipse(x, 24.4, 2.0, 1.7), IMP[0], IMP[1], shade_off=(0.5, 0.5))])
    pic.line("M7,29.6Q9.4,28.4 11.6,29.8", CLOUD[1], 0.8)
    pic.line("M14.8,30.2Q17.2,29.0 19.4,30.4", CLOUD[1], 0.8)
    return pic


# --- Helmeted hammer crawler ------------------------------------------------

def hammer_crawler(frame):
    pic = Pic(25, 38)
    legs = [((9.8, 32.0), (8.4 if frame else 9.4, 36.2)), ((14.4, 32.0), (15.6 if frame else 14.8, 36.2))]
    for a, b in legs:
        pic.layer([Part(blob([a, b], closed=False), "#4a3428", width=2.2),
                   Part(ellipse(b[0] + 0.9, 36.7, 2.0, 1.2), "#4a3428", outline=0.8)])
    body = blob([(8.6, 33.6), (8.0, 22.0), (10.4, 15.6), (14.8, 15.0), (17.4, 19.4),
                 (17.6, 28.0), (16.0, 33.8)])
    pic.layer([Part(body, SNAIL[0], SNAIL[1], SNAIL[2], shade_off=(0.9, 1.0),
                    light_d=ellipse(10.8, 19.0, 1.4, 3.0))])
    pic.path(blob([(14.0, 20.0), (16.8, 21.0), (16.8, 29.0), (14.2, 30.2), (13.0, 25.0)]),
             SNAIL[2], extra='opacity="0.9"')
    round_shell(pic, (8.2, 25.0), 7.0, NIGHT, phase=160, ridges=False)
    head_c = (14.0, 11.4)
    snail_head(pic, head_c, 0, helmet=True)
    angry_eye(pic, 15.8, 11.8, 1.8, brow=0)
    # helmet with a spike
    helm = blob([(7.6, 10.2, "s"), (8.4, 5.0), (13.4, 2.6), (18.2, 4.6), (19.6, 9.4, "s"),
                 (20.6, 10.4), (19.6, 10.8), (13.0, 9.6)], 0.9)
    spike = Part(blob([(12.4, 3.2), (13.6, -0.4, "s"), (14.8, 3.0)]), STEEL[1], STEEL_DARK[1])
    pic.layer([spike, Part(helm, "#9096b0", "#5d6280", "#c3c8dc", shade_off=(0.8, 1.0),
                           light_d=ellipse(10.8, 5.2, 1.8, 1.0))])
    pic.line("M8,9.2Q13.4,8.2 19.8,9.6", "#5d6280", 0.9)
    if frame == 0:
        s, e, h = (14.6, 18.6), (18.4, 13.6), (19.6, 6.6)
    else:
        s, e, h = (14.6, 18.6), (19.4, 19.6), (23.4, 20.6)
    pic.layer([Part(blob([s, e, h], closed=False), SNAIL[0], SNAIL[1], width=2.6),
               Part(ellipse(h[0], h[1], 1.7), SNAIL[0], SNAIL[1], shade_off=(0.5, 0.5))])
    return pic


# --- Bomb ------------------------------------------------------------------

def bomb(frame):
    """frame 0..2: exhaust puff and fin flutter grow with the frame."""
    pic = Pic(25, 25)
    puff = [1.2, 1.8, 2.5][frame]
    pic.layer([Part(ellipse(2.6 - puff * 0.2, 12.5, puff), "#e6e0ee", "#b0a8c4", outline=0.6),
               Part(ellipse(3.2, 9.6 + frame * 0.4, puff * 0.6), "#e6e0ee", "#b0a8c4", outline=0.6)])
    flap = [0.0, 0.6, 1.2][frame]
    fins = [Part(blob([(6.0, 8.0), (3.6, 2.0 + flap, "s"), (10.8, 6.0)]), IRON[0], IRON[1]),
            Part(blob([(6.0, 17.0), (3.6, 23.0 - flap, "s"), (10.8, 19.0)]), IRON[0], IRON[1])]
    pic.layer(fins)
    body = blob([(5.0, 6.0, "s"), (14.0, 4.2), (20.4, 6.4), (23.2, 12.5), (20.4, 18.6), (14.0, 20.8),
                 (5.0, 19.0, "s")], 0.9)
    pic.layer([Part(body, IRON[0], IRON[1], IRON[2], shade_off=(1.4, 1.6),
                    light_d=ellipse(12.0, 7.2, 5.0, 1.3)),
               Part(poly([(4.2, 6.2), (6.6, 6.2), (6.6, 18.8), (4.2, 18.8)]), "#6b6688", IRON[1],
                    shade_off=(0.6, 0.6))])
    for y in (8.6, 12.5, 16.4):
        pic.path(ellipse(5.4, y, 0.55), "#c3c8dc")
    angry_eye(pic, 15.8, 10.8, 2.3, brow=1, iris="#b3260f")
    angry_eye(pic, 20.2, 10.6, 1.9, brow=-1, iris="#b3260f")
    pic.path(blob([(15.0, 15.6, "s"), (21.4, 15.0, "s"), (20.0, 17.2), (16.0, 17.4)]), INK)
    for x in (16.6, 18.2, 19.8):
        pic.path(poly([(x - 0.6, 15.6), (x + 0.6, 15.5), (x, 16.6)]), WHITE)
    return pic


# --- Fire fish (jumper) ------------------------------------------------------

def fire_fish(frame):
    pic = Pic(17, 20)
    w = [0.0, 1.2, -1.0][frame]
    tail = [(5.6, 13.0), (3.0 + w, 16.4), (2.6 + w, 19.6, "s"), (5.8, 17.4), (8.5, 19.8 + 0.0 * w, "s"),
            (11.2, 17.4), (14.4 - w, 19.6, "s"), (14.0 - w, 16.4), (11.4, 13.0)]
    pic.layer([Part(blob(tail, 0.9), LAVA[0], LAVA[1], shade_off=(0.6, 0.8))])
    fins = [Part(blob([(3.6, 8.0), (0.6, 10.6 + w, "s"), (3.8, 12.0)]), LAVA[1], LAVA[1]),
            Part(blob([(13.4, 8.0), (16.4, 10.6 - w, "s"), (13.2, 12.0)]), LAVA[1], LAVA[1])]
    body = blob([(8.5, 0.6), (13.2, 4.0), (13.6, 9.6), (11.4, 14.6), (8.5, 15.8), (5.6, 14.6),
                 (3.4, 9.6), (3.8, 4.0)], 1.0)
    pic.layer(fins + [Part(body, LAVA[0], LAVA[1], LAVA[2], shade_off=(1.0, 1.1),
                           light_d=ellipse(6.4, 5.0, 1.8, 2.4))])
    pic.path(ellipse(8.5, 10.8, 2.4, 3.0), HOT, extra='opacity="0.85"')
    pic.path(ellipse(8.5, 2.6, 1.6, 1.1), MOUTH, INK, 0.6)
    angry_eye(pic, 6.2, 5.6, 1.5, look=0.0, brow=0)
    angry_eye(pic, 10.8, 5.6, 1.5, look=0.0, brow=0)
    pic.line("M4.4,3.4L7.2,4.2", INK, 0.8)
    pic.line("M12.6,3.4L9.8,4.2", INK, 0.8)
    return pic


# --- Pipe plants -------------------------------------------------------------

def stem_and_leaves(pic, sway, leaf=LEAF):
    stem = Part(blob([(12.0, 38.0), (12.0 + sway * 0.3, 30.0), (12.0 + sway, 21.0)], closed=False),
                leaf[0], leaf[1], width=3.6)
    leaves = [Part(blob([(11.6, 31.0), (6.0, 27.2), (1.6, 28.6, "s"), (6.0, 31.8)]), leaf[0], leaf[1],
                   leaf[2], light_d=ellipse(6.0, 28.4, 2.0, 0.6), shade_off=(0.6, 0.8)),
              Part(blob([(12.4, 29.0), (18.0, 25.2), (22.4, 26.6, "s"), (18.0, 29.8)]), leaf[0], leaf[1],
                   leaf[2], light_d=ellipse(18.0, 26.4, 2.0, 0.6), shade_off=(0.6, 0.8))]
    pic.layer([stem] + leaves)
    pic.line("M3.4,28.8Q7,29.2 11,30.8", leaf[1], 0.6)
    pic.line("M20.6,26.8Q17,27.2 13,28.8", leaf[1], 0.6)


def snapweed(frame):
    pic = Pic(24, 38)
    sway = 0.6 if frame else -0.4
    stem_and_leaves(pic, sway)
    open_mouth = frame == 0
    gap = 6.4 if open_mouth else 0.6
    cx = 12.0 + sway
    # Two jaws hinged at the bottom, opening upward.
    left = blob([(cx - 0.4, 22.4), (cx - 8.6, 17.8), (cx - 9.4, 9.0), (cx - 5.2 - gap * 0.4, 2.4 + gap * 0.2),
                 (cx - gap * 0.45, 6.0 + gap * 0.5, "s"), (cx - 1.0, 16.0)], 0.9)
    right = blob([(cx + 0.4, 22.4), (cx + 8.6, 17.8), (cx + 9.4, 9.0), (cx + 5.2 + gap * 0.4, 2.4 + gap * 0.2),
                  (cx + gap * 0.45, 6.0 + gap * 0.5, "s"), (cx + 1.0, 16.0)], 0.9)
    inside = blob([(cx, 21.0), (cx - 6.4, 12.0), (cx - 4.4 - gap * 0.3, 4.2 + gap * 0.3),
                   (cx, 8.0 - gap * 0.4), (cx + 4.4 + gap * 0.3, 4.2 + gap * 0.3), (cx + 6.4, 12.0)])
    if open_mouth:
        pic.layer([Part(inside, "#e0485c", "#9c1f3a", shade_off=(0.6, 0.8))])
        pic.path(ellipse(cx, 14.4, 1.8, 3.0), "#9c1f3a")
    pic.layer([Part(left, LEAF[0], LEAF[1], LEAF[2], shade_off=(1.0, 1.0),
                    light_d=ellipse(cx - 6.4, 10.0, 1.4, 2.6)),
               Part(right, LEAF[0], LEAF[1], LEAF[2], shade_off=(1.0, 1.0),
                    light_d=ellipse(cx + 4.4, 10.0, 1.0, 2.6))])
    # Teeth along the inner rim of each jaw, pointing across the mouth.
    teeth = []
    for side in (-1, 1):
        inner = (cx + side * gap * 0.45, 6.0 + gap * 0.5)
        tip = (cx + side * (5.2 + gap * 0.4), 2.4 + gap * 0.2)
        for k in range(3):
            p = lerp(inner, tip, 0.2 + 0.3 * k)
            teeth.append(Part(poly([(p[0] - 0.9, p[1] - side * 0.5), (p[0] - side * 1.9, p[1] + 0.9),
                                    (p[0] + 0.9, p[1] + side * 0.5)]), WHITE, outline=0.45))
    pic.layer(teeth)
    for side in (-1, 1):
        pic.path(ellipse(cx + side * 5.0, 15.6, 0.9), "#c8e86a")
        angry_eye(pic, cx + side * 5.4, 11.2, 1.5, look=-side * 0.6, brow=side)
    return pic


def flareweed(frame):
    pic = Pic(24, 38)
    sway = -0.4 if frame else 0.5
    stem_and_leaves(pic, sway, leaf=("#2fa873", "#1c6c4a", "#74e3a8"))
    cx = 12.0 + sway
    big = frame == 0
    fl = 1.0 if big else 0.62
    flame = [(cx - 4.6 * fl, 9.0), (cx - 6.0 * fl, 4.0 - 2 * fl), (cx - 2.6 * fl, 4.6 - 3 * fl),
             (cx - 1.0, 0.4, "s"), (cx + 1.8 * fl, 3.8 - 3 * fl), (cx + 5.4 * fl, 1.0 + 1 * (1 - fl), "s"),
             (cx + 5.0 * fl, 9.0)]
    pic.layer([Part(blob(flame, 0.9), LAVA[0], LAVA[1], shade_off=(0.6, 0.6))])
    pic.path(blob([(cx - 2.6 * fl, 9.0), (cx - 0.6, 3.0 + (1 - fl) * 3), (cx + 2.8 * fl, 9.0)]), LAVA[2])
    bulb = blob([(cx, 22.6), (cx - 7.0, 18.4), (cx - 8.4, 12.6), (cx - 5.4, 7.2), (cx - 2.2, 8.6),
                 (cx, 6.2), (cx + 2.2, 8.6), (cx + 5.4, 7.2), (cx + 8.4, 12.6), (cx + 7.0, 18.4)], 0.9)
    pic.layer([Part(bulb, "#d9452b", "#8a3320", "#f07a50", shade_off=(1.2, 1.2),
                    light_d=ellipse(cx - 4.4, 11.4, 1.4, 2.4))])
    for dx in (-3.6, 0.0, 3.6):
        pic.line(f"M{fmt(cx + dx * 0.4)},{fmt(8.6)}Q{fmt(cx + dx * 1.5)},14 {fmt(cx + dx * 0.3)},21.6",
                 "#8a3320", 0.7)
    mouth_h = 1.8 if big else 1.0
    pic.path(ellipse(cx, 9.2, 2.8, mouth_h), HOT, INK, 0.7)
    for side in (-1, 1):
        angry_eye(pic, cx + side * 3.2, 14.2, 1.6, look=0.0, brow=side, white="#ffe66b")
    return pic


def thornweed(lean):
    pic = Pic(25, 25)
    c = (12.5, 15.0)
    sway = lambda p: (p[0] + lean * max(0.0, 25.0 - p[1]) / 20.0, p[1]) + tuple(p[2:])
    thorns = []
    for i in range(11):
        a = 160 + i * 22
        base1, base2 = polar(c, 8.6, a - 7), polar(c, 8.6, a + 7)
        tip = polar(c, 13.4 if i % 2 else 12.2, a)
        tip = (tip[0], max(tip[1], 0.8))
        thorns.append(Part(blob([sway(base1), sway((tip[0], tip[1], "s")), sway(base2)]), BONE[0],
                           BONE[1], outline=0.6, shade_off=(0.4, 0.4)))
    pic.layer(thorns)
    lumps = []
    for i in range(14):
        a = 180 + i * (180 / 13.0)
        lumps.append(polar(c, 10.4 if i % 2 else 9.4, a))
    bush = [sway(p) for p in lumps] + [(23.6, 25.0, "s"), (1.4, 25.0, "s")]
    d = blob(bush, 0.9)
    pic.layer([Part(d, "#3f7a3a", "#23503a", "#5ca04f", shade_off=(1.4, 1.5),
                    light_d=ellipse(7.4 + lean * 0.4, 9.4, 3.2, 1.8))])
    for p0, p1 in (((5.0, 20.0), (9.6, 12.0)), ((12.6, 22.0), (13.0, 9.0)), ((20.0, 20.0), (16.0, 12.4))):
        q0, q1 = sway(p0), sway(p1)
        pic.line(f"M{fmt(q0[0])},{fmt(q0[1])}Q{fmt((q0[0] + q1[0]) / 2 + 2)},{fmt((q0[1] + q1[1]) / 2)} "
                 f"{fmt(q1[0])},{fmt(q1[1])}", "#23503a", 0.9)
    for p, r in (((8.0, 13.6), 1.4), ((16.8, 11.0), 1.3), ((14.2, 19.0), 1.2)):
        q = sway(p)
        pic.layer([Part(ellipse(q[0], q[1], r), "#d0302a", "#7a1a1a", outline=0.6, shade_off=(0.5, 0.5))])
        pic.path(ellipse(q[0] - 0.5, q[1] - 0.5, r * 0.3), WHITE)
    return pic


# --- Circling fire ----------------------------------------------------------

def fire_orb():
    pic = Pic(25, 25)
    c = (12.5, 12.5)
    outer = star_points(c, 12.0, 8.4, 9, start_deg=-90, sharp=False)
    pic.layer([Part(blob(outer, 1.1), LAVA[0], LAVA[1], shade_off=(1.2, 1.2))])
    pic.path(blob(star_points(c, 8.6, 6.2, 9, start_deg=-70, sharp=False), 1.1), LAVA[2])
    pic.path(ellipse(c[0] - 0.6, c[1] - 0.6, 4.4), HOT)
    pic.path(ellipse(c[0] - 1.4, c[1] - 1.4, 2.0), WHITE)
    return pic


def build(out_dir):
    pics = {
        "enemy_mobbit": mobbit(),
        "effect_mobbit_stomped": mobbit_flat(),
        "variants/enemy_mobbit_2": mobbit(FUZZ_NIGHT, ("#d6e4f5", "#8a90b8", "#ffffff"), "#ffe66b"),
        "variants/effect_mobbit_stomped_2": mobbit_flat(FUZZ_NIGHT, ("#d6e4f5", "#8a90b8", "#ffffff")),
        "enemy_mill": fire_orb(),
    }
    for f in (0, 1):
        pics[f"enemy_tortel_green_{f + 1}"] = crawler(24, GREEN, f)
        pics[f"enemy_tortel_red_{f + 1}"] = crawler(25, RED, f)
        pics[f"enemy_fly_green_{f + 1}"] = crawler(24, GREEN, f, winged=True)
        pics[f"enemy_fly_red_{f + 1}"] = crawler(24, RED, f, winged=True)
        pics[f"enemy_hardbug_{f + 1}"] = hardbug(f)
        pics[f"enemy_prickel_{f + 1}"] = prickel(f)
        pics[f"enemy_prickel_shell_{f + 1}"] = prickel_ball(f)
        pics[f"enemy_nimbrel_{f + 1}"] = nimbrel(f)
        pics[f"enemy_hammer_{f + 1}"] = hammer_crawler(f)
        pics[f"enemy_snapweed_{f + 1}"] = snapweed(f)
        pics[f"enemy_flareweed_{f + 1}"] = flareweed(f)
    for f in range(4):
        pics[f"enemy_shell_green_{f + 1}"] = loose_shell(GREEN, f)
        pics[f"enemy_shell_red_{f + 1}"] = loose_shell(RED, f)
        pics[f"enemy_hardbug_shell_{f + 1}"] = hardbug_ball(f)
    for f in range(3):
        pics[f"enemy_bullet_{f + 1}"] = bomb(f)
        pics[f"enemy_jumper_{f + 1}"] = fire_fish(f)
        pics[f"enemy_thornweed_{f + 1}"] = thornweed((-1.6, 0.0, 1.6)[f])
    for name, pic in pics.items():
        pic.save(f"{out_dir}/{name}.svg")
    return list(pics)
