"""Blocks, lifts, lava and the goal."""

import math

from svg import MORTAR, Svg, mix, smooth
from svgkit import BRICK, CASTLE, EARTH, GOLD, INK, LAVA, NIGHT, STONE, fmt, star_points

GRASS_DARK = "#3a8a2e"

TILE_NOTE = "25x25 block at its map cell"


# ---------------------------------------------------------------------------
# Blocks
# ---------------------------------------------------------------------------

def star_gem(s, cx, cy, r, light, base, dark, edge):
    """A faceted five-point star: facets facing the top-left are lit, the others shaded."""
    p = star_points((cx, cy), r, r * 0.48, 5, sharp=False)
    for i in range(10):
        a, b = p[i], p[(i + 1) % 10]
        mid = math.atan2((a[1] + b[1]) / 2 - cy, (a[0] + b[0]) / 2 - cx)
        lit = math.cos(mid - math.radians(-135))  # light from the top-left
        col = light if lit > 0.35 else (base if lit > -0.35 else dark)
        s.poly([(cx, cy), a, b], col)
    s.poly(p, "none", stroke=edge, sw=1)


def block_face(s, face, light, dark):
    """The rounded face of a bonus block: lit top-left rim, shaded bottom-right, a rivet in each corner."""
    s.rect(0.5, 0.5, 24, 24, face, rx=2.5)
    s.path("M1.5,22 L1.5,3 Q1.5,1.5 3,1.5 L22,1.5", "none", stroke=light, sw=1.6)
    s.path("M3,23.5 L22,23.5 Q23.5,23.5 23.5,22 L23.5,3", "none", stroke=dark, sw=1.6)
    for x, y in ((4.2, 4.2), (20.8, 4.2), (4.2, 20.8), (20.8, 20.8)):
        s.circle(x, y, 1.3, dark)
        s.circle(x - 0.4, y - 0.4, 0.5, light)


def bonus_block(frame):
    """An unopened bonus block; the five frames pulse the gem's glow gently."""
    glow = [0.45, 0.9, 0.65, 0.3, 0.15][frame - 1]
    s = Svg(25, 25)
    base, light, dark = GOLD
    block_face(s, mix(base, light, 0.12 * glow), light, dark)
    # the soft halo behind the gem breathes with the pulse
    s.circle(12.5, 13, 8.5, "#fff6cf", opacity=0.18 + 0.4 * glow)
    gl = mix("#fff6cf", "#ffffff", glow)
    gb = mix("#ffd866", "#fff1a6", glow * 0.7)
    gd = mix("#d9901e", "#f0b13a", glow * 0.5)
    star_gem(s, 12.5, 13, 8, gl, gb, gd, "#8c4f2a")
    s.circle(10.2, 9.8, 0.7 + 0.5 * glow, "#ffffff", opacity=0.5 + 0.5 * glow)
    # a small sparkle that brightens at the top of the pulse
    sp = 0.25 + 0.75 * glow
    s.path("M19,6.5 l0.6,1.8 l1.8,0.6 l-1.8,0.6 l-0.6,1.8 l-0.6,-1.8 l-1.8,-0.6 l1.8,-0.6 Z", "#ffffff", opacity=sp)
    s.rect(0.5, 0.5, 24, 24, "none", rx=2.5, stroke=INK, sw=1)
    return s


USED = {
    "bonus_used": (("#a8653a", "#cf8a55", "#6e3b1f"), "default: a spent block in warm brown"),
    "variants/bonus_used_2": (("#5f6f9c", "#8d9cc8", "#3a4670"), "theme 1: the spent block in cool slate"),
    "variants/bonus_used_3": ((CASTLE[1], "#8b87a8", CASTLE[0]), "theme 3: the spent block in castle stone"),
}


def used_block(pal):
    s = Svg(25, 25)
    base, light, dark = pal
    block_face(s, base, light, dark)
    # the empty socket where the gem was: a pressed-in star
    p = star_points((12.5, 13), 7.5, 3.6, 5, sharp=False)
    s.poly(p, mix(base, dark, 0.45))
    s.line(p[5:] + p[:1], light, 1.0, opacity=0.8)
    s.line(p[:6], dark, 1.0)
    s.rect(0.5, 0.5, 24, 24, "none", rx=2.5, stroke=INK, sw=1)
    return s


BRICKS = {
    "bonus_brick": ((BRICK[0], BRICK[1], BRICK[2], MORTAR), "default: warm red bricks"),
    "variants/bonus_brick_2": (("#8a3320", "#b8563a", "#5c1f14", "#25100b"), "theme 3: dark red castle bricks"),
    "variants/bonus_brick_3": (("#4f73a8", "#86a8da", "#2e4a78", "#18203a"), "theme 1: cool dusk bricks"),
}


def brick(pal):
    """Four courses; the mortar on the tile edges is half as wide, so bricks join in rows and stacks."""
    base, light, dark, mortar = pal
    s = Svg(25, 25)
    s.rect(0, 0, 25, 25, mortar)
    h = 6.25
    m = 0.55  # half a mortar joint
    for row in range(4):
        y0, y1 = row * h + m, (row + 1) * h - m
        cuts = [0, 12.5, 25] if row % 2 == 0 else [-6.25, 6.25, 18.75, 31.25]
        for a, b in zip(cuts, cuts[1:]):
            x0 = a + m if a >= 0 else -1
            x1 = b - m if b <= 25 else 26
            s.rect(x0, y0, x1 - x0, y1 - y0, base)
            s.rect(x0, y0, x1 - x0, 1.3, light)
            s.rect(x0, y1 - 1.35, x1 - x0, 1.35, dark)
            if a >= 0:
                s.rect(x0, y0, 1.0, y1 - y0, light, opacity=0.6)
    return s


# ---------------------------------------------------------------------------
# Lifts
# ---------------------------------------------------------------------------

LIFT_H = 12


def elevator(width):
    s = Svg(width, LIFT_H)
    base, light, dark = STONE
    s.rect(0.5, 0.5, width - 1, LIFT_H - 1, base, rx=2.5)
    s.rect(1.5, 1.5, width - 3, 2.5, light, rx=1.2)
    s.rect(1.5, 4.6, width - 3, 1.6, GOLD[0])
    s.rect(1.5, 6.2, width - 3, 0.8, GOLD[2])
    s.rect(1.5, 8.6, width - 3, 2.4, dark, rx=1.2)
    for i in range(width // 25):
        for x in (i * 25 + 5, i * 25 + 20):
            s.circle(x, 9.2, 0.9, mix(dark, INK, 0.4))
            s.circle(x - 0.3, 8.9, 0.35, light)
    s.rect(0.5, 0.5, width - 1, LIFT_H - 1, "none", rx=2.5, stroke=INK, sw=1)
    return s


# ---------------------------------------------------------------------------
# Lava: seven frames of a surface that rolls to the right, with two bubbles.
# Everything repeats every 25 px, so neighbouring cells flow into each other.
# ---------------------------------------------------------------------------

def lava_surface(x, t):
    ph = 2 * math.pi * t / 7
    return 6.0 + 1.5 * math.sin(2 * math.pi * x / 25 - ph) + 0.7 * math.sin(4 * math.pi * x / 25 + 2 * ph)


def lava(frame):
    t = frame - 1
    s = Svg(25, 25)
    base, light, dark = LAVA
    top = [(x * 0.5 - 1, lava_surface(x * 0.5 - 1, t)) for x in range(55)]
    body = smooth(top) + " L26,26 L-1,26 Z"
    cid = s.clip(body)
    g = Svg(0, 0)
    g.rect(-1, -1, 27, 28, s.lingrad([(0, base), (0.45, base), (1, mix(base, dark, 0.6))]))
    # slow dark currents drifting with the waves
    ph = 2 * math.pi * t / 7
    for y0, amp, k in ((13, 1.6, 1), (19.5, 1.2, 2)):
        pts = [(x * 0.5 - 1, y0 + amp * math.sin(2 * math.pi * k * (x * 0.5 - 1) / 25 - ph * k)) for x in range(55)]
        g.path(smooth(pts), "none", stroke=dark, sw=1.4, opacity=0.7)
    # glowing crest just under the surface
    g.path(smooth([(x, y + 1.4) for x, y in top]), "none", stroke=light, sw=2.4)
    s.group(g.body, clip=cid)
    s.path(smooth(top), "none", stroke="#fff3b0", sw=0.9)
    # bubbles: each rises for four frames, pops on the fifth, and rests for two
    for bx, offset in ((7.5, 0), (18.5, 3)):
        k = (t + offset) % 7
        ys = lava_surface(bx, t)
        if k < 4:
            y = 21 - k * (21 - ys - 2) / 3.5
            r = 1.2 + 0.4 * k
            s.circle(bx, y, r, light, stroke=dark, sw=0.6)
            s.circle(bx - r * 0.35, y - r * 0.35, r * 0.35, "#fff3b0")
        elif k == 4:
            s.path("M%s,%s a3,1.6 0 1 1 6,0" % (fmt(bx - 3), fmt(ys + 0.5)), "none", stroke=light, sw=1.2)
            for dx, dy in ((-3, -3), (3.2, -2.6), (0, -4.2)):
                s.circle(bx + dx, ys + dy, 0.8, light)
        elif k == 5:
            for dx, dy in ((-4, -1.2), (4, -1)):
                s.circle(bx + dx, ys + dy, 0.6, light, opacity=0.8)
    return s


# ---------------------------------------------------------------------------
# The goal: two posts 225 px high, a bar between them, and a little sign.
# ---------------------------------------------------------------------------

POST_W, POST_H = 16, 225
BAR_W, BAR_H = 34, 12


def post(front):
    s = Svg(POST_W, POST_H)
    shade = 0.0 if front else 0.28
    base, light, dark = (mix(c, NIGHT[2], shade) for c in STONE)
    gb, gl, gd = (mix(c, NIGHT[2], shade) for c in GOLD)
    # pole
    s.rect(4.5, 10, 7, POST_H - 22, base, stroke=INK, sw=1)
    s.rect(5.8, 10, 1.8, POST_H - 22, light)
    s.rect(9, 10, 1.8, POST_H - 22, dark)
    # gold rings every 25 px
    for y in range(30, POST_H - 20, 25):
        s.rect(3.5, y, 9, 3.5, gb, rx=1, stroke=INK, sw=0.8)
        s.rect(4.3, y + 0.6, 3, 1.1, gl)
    # finial: a gold ball with a star glint
    s.circle(8, 8, 6.5, gb, stroke=INK, sw=1)
    s.path("M3.6,8.5 A4.6,4.6 0 0 1 9.5,3.7 A5.5,5.5 0 0 0 5.2,6.2 Z", gl)
    s.path("M5.5,13 A5,5 0 0 0 13,8.5 A6,6 0 0 1 8,14 Z", gd)
    s.circle(6.2, 5.8, 1.1, "#ffffff", opacity=0.8)
    # plinth
    s.rect(0.5, POST_H - 13.5, 15, 13, base, rx=2, stroke=INK, sw=1)
    s.rect(1.5, POST_H - 12.5, 13, 2.4, light, rx=1)
    s.rect(1.5, POST_H - 4, 13, 2.5, dark, rx=1)
    return s


def bar():
    s = Svg(BAR_W, BAR_H)
    base, light, dark = GOLD
    s.rect(0.5, 2, BAR_W - 1, 8, base, rx=4, stroke=INK, sw=1)
    s.rect(3, 3.2, BAR_W - 6, 2, light, rx=1)
    s.rect(3, 7.2, BAR_W - 6, 1.6, dark, rx=0.8)
    for x in (3.5, BAR_W - 3.5):
        s.circle(x, 6, 3, dark, stroke=INK, sw=0.9)
        s.circle(x - 0.7, 5.2, 1, light)
    star_gem(s, BAR_W / 2, 6, 5.8, "#ffffff", "#fff1a6", "#f0b13a", INK)
    return s


def sign():
    s = Svg(25, 25)
    base, light, dark = EARTH
    s.rect(10.5, 11, 4, 14, dark, stroke=INK, sw=1)
    s.rect(11.3, 11, 1.2, 14, base)
    # an arrow-shaped board pointing on to the goal
    board = [(1, 3), (17, 3), (23.5, 8.5), (17, 14), (1, 14)]
    s.poly(board, base, stroke=INK, sw=1)
    s.line([(2, 4.5), (16.5, 4.5), (21.5, 8.5)], light, 1.2)
    s.line([(2, 12.6), (16.5, 12.6), (21.5, 9)], dark, 1.2)
    star_gem(s, 9, 8.6, 4.2, "#fff6cf", GOLD[0], GOLD[2], INK)
    s.ellipse(12.5, 24.4, 6, 1.2, GRASS_DARK, opacity=0.6)
    return s


def build(reg):
    for i in range(1, 6):
        reg.save(bonus_block(i), "bonus_bonus_%d" % i, "bonus_bonus_%d" % i,
                 "frame %d of the unopened bonus block's gem pulse; %s" % (i, TILE_NOTE))
    for rel, (pal, what) in BRICKS.items():
        reg.save(brick(pal), rel, "bonus_brick", "%s; %s, tiles seamlessly in rows and stacks" % (what, TILE_NOTE))
    for rel, (pal, what) in USED.items():
        reg.save(used_block(pal), rel, "bonus_used", "%s; %s" % (what, TILE_NOTE))
    for i in range(1, 5):
        reg.save(elevator(25 * i), "elevator_%d" % i, "elevator_%d" % i,
                 "lift at its (x, y), top edge = the standing surface, %d px wide as its surface" % (25 * i))
    for i in range(1, 8):
        reg.save(lava(i), "lava_%d" % i, "lava_%d" % i,
                 "frame %d of 7 of a lava cell at (x, 350) above the hero; surface ~6 px down, "
                 "joins its neighbours in every frame" % i)
    reg.save(post(False), "finish_1", "finish_1",
             "back post at (fX+100, fY-200) behind the hero: 16 wide so the bar starts at its right edge "
             "(fX+116); 225 high to reach the ground at fY+25")
    reg.save(post(True), "finish_2", "finish_2",
             "front post at (fX+150, fY-200) over the hero; same size as the back post")
    reg.save(bar(), "finish_3", "finish_3",
             "bar drawn at (fX+116, fY-bY): spans the 34 px between the posts, 12 high as its touch box")
    reg.save(sign(), "finish_4", "finish_4", "sign at (fX, fY), the cell above the ground, 100 px before the posts")
