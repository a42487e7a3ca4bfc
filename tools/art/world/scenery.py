"""Scenery: grass tufts, fences, trees, the lantern, the animated cloud and the parallax pieces."""

import math
import random

from svg import FROST_LEAF, Svg, mix, polyd, smooth
from svgkit import CASTLE, GOLD, GRASS, INK, LEAF, NIGHT, SNOW, fmt


# ---------------------------------------------------------------------------
# Grass tufts: 25x25, blades rooted on the bottom edge.  Frames 1/2/3 lean
# left / stand / lean right; the game shows 3, 2, 1, 2 so the tuft sways.
# ---------------------------------------------------------------------------

BLADES = {
    # (root x, height, colour index 0 back .. 2 front)
    "m": [(-0.5, 9, 0), (3, 12, 1), (6.5, 8, 2), (9.5, 13, 0), (12.5, 10, 2), (15.5, 12.5, 1),
          (18.5, 8.5, 2), (21.5, 11.5, 0), (25.5, 9, 0)],
    "l": [(9, 5, 1), (12, 8, 2), (14.5, 10.5, 0), (17, 7.5, 2), (19.5, 12, 1), (22.5, 9.5, 2), (25.5, 9, 0)],
}
BLADES["r"] = [(25 - x, h, c) for x, h, c in BLADES["l"]]


def blade(s, x, h, lean, col):
    tip = (x + lean * h / 12.0, 25 - h)
    d = "M%s,25.5 Q%s,%s %s,%s Q%s,%s %s,25.5 Z" % (
        fmt(x - 1.9), fmt(x - 1.2 + lean * 0.3), fmt(25 - h * 0.5), fmt(tip[0]), fmt(tip[1]),
        fmt(x + 1.2 + lean * 0.3), fmt(25 - h * 0.5), fmt(x + 1.9))
    s.path(d, col, stroke=INK, sw=0.7)


def grass(side, frame):
    s = Svg(25, 25)
    lean = (-1.8, 0.0, 1.8)[frame - 1]
    cols = (GRASS[2], GRASS[0], mix(GRASS[0], GRASS[1], 0.6))
    for layer in (0, 1, 2):
        for x, h, c in BLADES[side]:
            if c == layer:
                blade(s, x, h, lean * (0.8 + 0.1 * layer), cols[c])
    return s


# ---------------------------------------------------------------------------
# Fences: 25x25 pieces standing on the bottom edge; rails meet at the tile edges.
# ---------------------------------------------------------------------------

FENCE = {
    "default": (("#f3e2c0", "#fff6e4", "#c9a97a"), False),
    "frost": (("#d9e6f2", "#ffffff", "#9fb3c9"), True),
}


def fence(piece, look):
    (base, light, dark), snowy = FENCE[look]
    s = Svg(25, 25)
    x0 = {"1": 5, "2": -1, "3": -1}[piece]
    x1 = {"1": 26, "2": 26, "3": 20}[piece]
    for y in (11.5, 18):
        s.rect(x0, y, x1 - x0, 3.5, base, stroke=INK, sw=0.9)
        s.rect(x0, y + 0.6, x1 - x0, 1, light)
        if snowy:
            s.path(smooth([(x0 + 0.5, y + 0.3)] + [(x, y - 1.2 + 0.4 * math.sin(x)) for x in
                                                  range(int(x0) + 2, int(x1) - 1, 3)] + [(x1 - 0.5, y + 0.3)]),
                   SNOW[0], stroke=INK, sw=0.6)
    px = {"1": 3, "2": 10.5, "3": 18}[piece]
    s.path(polyd([(px, 25), (px, 8.5), (px + 2, 6), (px + 4, 8.5), (px + 4, 25)]), base, stroke=INK, sw=1)
    s.rect(px + 0.8, 8.8, 1.1, 15.8, light)
    s.rect(px + 2.8, 8.8, 0.8, 15.8, dark)
    if snowy:
        s.path("M%s,8.6 Q%s,4.2 %s,8.6 Z" % (fmt(px - 0.4), fmt(px + 2), fmt(px + 4.4)), SNOW[0], stroke=INK, sw=0.6)
    return s


# ---------------------------------------------------------------------------
# Trees: 50 px wide pieces stacked on a shared centre line (x = 25):
# base 50x25, trunk 50x25 (repeatable), crown tier 50x25 (repeatable), crown top
# 50x25, and a small round crown 50x50 that sits straight on a base.
# ---------------------------------------------------------------------------

BARK = ("#a0623a", "#c98a58", "#6b3a1d")
TRUNK_L, TRUNK_R = 19, 31


def bark(s, y0, y1, snowy=False):
    base, light, dark = BARK
    s.rect(TRUNK_L, y0, TRUNK_R - TRUNK_L, y1 - y0, base)
    s.rect(TRUNK_L + 1, y0, 2.5, y1 - y0, light)
    s.rect(TRUNK_R - 3.5, y0, 3, y1 - y0, dark)
    s.path("M24.5,%s Q25.5,%s 24.5,%s" % (fmt(y0), fmt((y0 + y1) / 2), fmt(y1)), "none", stroke=dark, sw=0.9)
    s.line([(TRUNK_L + 0.5, y0), (TRUNK_L + 0.5, y1)], INK, 1, cap="butt")
    s.line([(TRUNK_R - 0.5, y0), (TRUNK_R - 0.5, y1)], INK, 1, cap="butt")
    if snowy:
        s.path("M20,9 q2.5,-1.5 4,0.5 q-2,1.2 -4,1 Z", SNOW[0], stroke=INK, sw=0.5)


def tree_base():
    s = Svg(50, 25)
    base, light, dark = BARK
    s.ellipse(25, 24.3, 15, 1.6, GRASS[2], opacity=0.5)
    d = "M19,-1 L19,14 Q18.5,21 12,24.5 L38,24.5 Q31.5,21 31,14 L31,-1 Z"
    s.path(d, base)
    s.path("M20,-1 L20,14 Q19.5,20 15,23.5 L18.5,23.5 Q22.5,19 22.5,12 L22.5,-1 Z", light)
    s.path("M28,-1 L28,13 Q28.6,19.5 33.5,23.5 L37,24 Q30.7,20 30.5,14 L30.5,-1 Z", dark)
    s.path("M24.5,-1 Q25.5,8 24.5,16", "none", stroke=dark, sw=0.9)
    s.path("M19.5,-1 L19.5,14 Q19,21 12,24.5 L38,24.5 Q31,21 30.5,14 L30.5,-1", "none", stroke=INK, sw=1)
    s.path("M25,24.5 Q25.5,20.5 24,18", "none", stroke=dark, sw=1)
    return s


def tree_trunk(snowy=False):
    s = Svg(50, 25)
    bark(s, -1, 26, snowy)
    return s


def tier_outline():
    """Silhouette of a crown tier: narrow top (8..42), widest near y 19 (2..48), scalloped underside."""
    top = [(8, -1), (42, -1)]
    right = [(44.5, 6), (47.5, 14), (48.5, 19.5)]
    under = []
    for i in range(9):
        x = 46 - i * 5.25
        under.append((x, 24.2 if i % 2 == 0 else 22.6))
    left = [(1.5, 19.5), (2.5, 14), (5.5, 6)]
    return top + right + under + left


def leaf_colours(frost):
    return FROST_LEAF if frost else LEAF


UNDERSIDE = [(0, 17), (12, 20.5), (25, 21.5), (38, 20.5), (50, 17)]


def leaf_arcs(g, arcs, light, sw):
    """Lit arcs over leafy clusters: (centre x, y, radius) each."""
    for cx, cy, r in arcs:
        g.path("M%s,%s a%s,%s 0 0 1 %s,0" % (fmt(cx - r), fmt(cy), fmt(r), fmt(r * 0.8), fmt(2 * r)), "none",
               stroke=light, sw=sw)


def crown_piece(sil, frost, paint):
    """A 50x25 crown piece: leaves inside the outline sil, shaded along the underside;
    paint(g, light, snow) adds the highlights, snow only on frosted leaves."""
    s = Svg(50, 25)
    base, light, dark = leaf_colours(frost)
    d = smooth(sil, closed=True)
    cid = s.clip(d)
    g = Svg(0, 0)
    g.rect(-1, -1, 52, 27, base)
    g.path(smooth(UNDERSIDE) + " L50,26 L0,26 Z", dark)
    paint(g, light, frost)
    s.group(g.body, clip=cid)
    s.path(d, "none", stroke=INK, sw=1)
    return s


def crown_tier(frost=False):
    def paint(g, light, snow):
        leaf_arcs(g, ((15, 9, 5), (28, 6, 4.5), (36, 13, 4)), light, 1.6)
        g.path("M5,14 Q8,9 13,8", "none", stroke=light, sw=1.4)
        if snow:
            for cx, cy, w in ((16, 8.5, 6), (33, 11, 5)):
                g.path("M%s,%s q%s,-3.5 %s,0 q%s,1.8 %s,0 Z" % (fmt(cx - w), fmt(cy), fmt(w), fmt(2 * w),
                                                                 fmt(-w), fmt(-2 * w)), SNOW[0])

    return crown_piece(tier_outline(), frost, paint)


def crown_top(frost=False):
    def paint(g, light, snow):
        g.path("M9,13 Q13,5.5 22,4", "none", stroke=light, sw=1.8)
        leaf_arcs(g, ((20, 11, 4.5), (33, 9, 3.5)), light, 1.5)
        if snow:
            g.path("M10,9 Q16,1.5 25,1.2 Q35,1.5 41,9 Q33,6 25,7 Q17,6 10,9 Z", SNOW[0])

    sil = [(25, 1.0), (36, 3.5), (44.5, 11), (48.5, 19.5)]
    sil += [(46 - i * 5.25, 24.2 if i % 2 == 0 else 22.6) for i in range(9)]
    sil += [(1.5, 19.5), (5.5, 11), (14, 3.5)]
    return crown_piece(sil, frost, paint)


def small_crown(frost=False):
    s = Svg(50, 50)
    base, light, dark = leaf_colours(frost)
    bark(s, 34, 51)
    rng = random.Random(5)
    sil = []
    for i in range(36):
        a = 2 * math.pi * i / 36 - math.pi / 2
        bump = abs(math.sin(4.5 * a))  # nine leafy lobes around the rim
        r = 19.5 + 3.0 * bump ** 0.5 + rng.uniform(-0.3, 0.3)
        sil.append((25 + r * math.cos(a), 23 + r * 0.95 * math.sin(a)))
    d = smooth(sil, closed=True)
    cid = s.clip(d)
    g = Svg(0, 0)
    g.rect(-1, -1, 52, 52, base)
    g.ellipse(27, 34, 24, 11, dark)
    g.path("M9,22 Q11,9 24,6", "none", stroke=light, sw=2)
    leaf_arcs(g, ((20, 17, 5), (33, 14, 4), (30, 26, 4.5), (14, 30, 3.5)), light, 1.5)
    if frost:
        g.path("M8,15 Q14,2 26,1.5 Q38,2 43,13 Q33,8 26,9.5 Q16,9 8,15 Z", SNOW[0])
    s.group(g.body, clip=cid)
    s.path(d, "none", stroke=INK, sw=1)
    return s


# ---------------------------------------------------------------------------
# Lantern: 18x32; the glow is centred 9 px right of and 22 px below its corner.
# ---------------------------------------------------------------------------

def lantern():
    s = Svg(18, 32)
    metal, ml, md = CASTLE
    for y in (0.5, 4.5):
        s.ellipse(9, y + 1.8, 1.4, 2, "none", stroke=INK, sw=1.1)
    s.circle(9, 9.6, 1.3, "none", stroke=INK, sw=1)
    s.path("M4,14.5 L6,11 L12,11 L14,14.5 Z", metal, stroke=INK, sw=1)
    s.line([(6.5, 12), (11.5, 12)], ml, 0.9)
    s.rect(3.5, 14.5, 11, 14, GOLD[0], rx=1.5, stroke=INK, sw=1)
    s.rect(5, 16, 8, 11, GOLD[1], rx=1)
    s.ellipse(9, 22, 2.3, 3.4, "#ffffff")
    s.path("M9,19.5 q1.6,2.2 0,4.8 q-1.6,-2.6 0,-4.8 Z", "#ffb547")
    s.line([(9, 14.5), (9, 16)], INK, 0.8)
    s.line([(3.5, 21.5), (5, 21.5)], INK, 0.8)
    s.line([(13, 21.5), (14.5, 21.5)], INK, 0.8)
    s.path("M4.5,28.5 L13.5,28.5 L12,31.5 L6,31.5 Z", metal, stroke=INK, sw=1)
    return s


# ---------------------------------------------------------------------------
# The animated cloud: 75x50, three frames whose puffs swell in turn.
# ---------------------------------------------------------------------------

def cloud_shape(s, puffs, base_y, light=SNOW[0], shade=SNOW[2], rim="#9fb8d8"):
    body = []
    for cx, cy, r in puffs:
        body.append('<circle cx="%s" cy="%s" r="%s"/>' % (fmt(cx), fmt(cy), fmt(r)))
    xs0 = min(cx - r for cx, cy, r in puffs)
    xs1 = max(cx + r for cx, cy, r in puffs)
    top = min(base_y - 14, max(cy for cx, cy, r in puffs))  # the base slab reaches up to the lowest puff centre
    # rim first (slightly larger), then the white body, then the shade along the base
    s.raw('<g fill="%s">%s<rect x="%s" y="%s" width="%s" height="%s" rx="%s"/></g>' % (
        rim, "".join('<circle cx="%s" cy="%s" r="%s"/>' % (fmt(cx), fmt(cy), fmt(r + 1)) for cx, cy, r in puffs),
        fmt(xs0 + 4), fmt(top), fmt(xs1 - xs0 - 8), fmt(base_y - top + 1), fmt(5)))
    s.raw('<g fill="%s">%s<rect x="%s" y="%s" width="%s" height="%s" rx="%s"/></g>' % (
        light, "".join(body), fmt(xs0 + 5), fmt(top), fmt(xs1 - xs0 - 10), fmt(base_y - top), fmt(4.5)))
    cid = s.uid("c")
    s.defs.append('<clipPath id="%s">%s<rect x="%s" y="%s" width="%s" height="%s" rx="%s"/></clipPath>' % (
        cid, "".join(body), fmt(xs0 + 5), fmt(top), fmt(xs1 - xs0 - 10), fmt(base_y - top), fmt(4.5)))
    inner = Svg(0, 0)
    inner.rect(xs0 - 2, -1, xs1 - xs0 + 4, base_y + 2, shade)
    # the lit body is the same puffs nudged up and left, so shade stays along the lower right
    for cx, cy, r in puffs:
        inner.circle(cx - 1.2, cy - 2, r - 1, light)
    inner.rect(xs0 + 5, top - 3, xs1 - xs0 - 12, base_y - top - 3, light)
    inner.path(" ".join("M%s,%s a%s,%s 0 0 1 %s,%s" % (fmt(cx - r * 0.6), fmt(cy - r * 0.2), fmt(r * 0.6), fmt(r * 0.6),
                                                        fmt(r * 0.5), fmt(-r * 0.45)) for cx, cy, r in puffs if r > 9),
               "none", stroke="#ffffff", sw=1.5)
    s.group(inner.body, clip=cid)


def cloud(frame):
    s = Svg(75, 50)
    k = frame - 1
    base = [(14, 34, 10), (28, 24, 13), (45, 21, 15), (60, 31, 11)]
    puffs = []
    for i, (cx, cy, r) in enumerate(base):
        ph = 2 * math.pi * (k / 3.0 + i / 4.0)
        puffs.append((cx + 0.5 * math.cos(ph), cy - 0.8 * math.sin(ph), r + 0.9 * math.sin(ph)))
    cloud_shape(s, puffs, 45)
    return s


# ---------------------------------------------------------------------------
# Parallax pieces: softer and lighter than the playfield so they sit behind it.
# ---------------------------------------------------------------------------

HILL = ("#8fd46a", "#c2ef8e", "#62a94c")
HILL_LINE = "#3f7f3a"


def hill_shape(w, h, humps):
    """humps: list of (centre x, peak y, half width); returns a closed outline on the bottom edge."""
    pts = []
    for x in [i * 2.0 for i in range(int(w / 2) + 1)]:
        y = h + 2
        for cx, py, hw in humps:
            t = (x - cx) / hw
            if abs(t) < 1:
                y = min(y, h - (h - py) * (1 - t * t) ** 0.7)
        pts.append((x, y))
    return pts


def hill(w, h, humps, seed):
    s = Svg(w, h)
    base, light, dark = HILL
    pts = hill_shape(w, h, humps)
    d = smooth(pts) + " L%s,%s L0,%s Z" % (fmt(w), fmt(h + 1), fmt(h + 1))
    cid = s.clip(d)
    g = Svg(0, 0)
    g.rect(-1, -1, w + 2, h + 2, base)
    rng = random.Random(seed)
    for cx, py, hw in humps:
        # the sunlit left flank
        g.path("M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z" % (
            fmt(cx - hw * 0.8), fmt(h), fmt(cx - hw * 0.55), fmt(py + (h - py) * 0.1), fmt(cx - hw * 0.05), fmt(py + 2),
            fmt(cx - hw * 0.05), fmt(py + 8), fmt(cx - hw * 0.45), fmt(py + (h - py) * 0.35), fmt(cx - hw * 0.55), fmt(h)),
            light, opacity=0.7)
        # shade on the right flank
        g.path("M%s,%s Q%s,%s %s,%s L%s,%s Z" % (
            fmt(cx + hw * 0.15), fmt(py + 4), fmt(cx + hw * 0.55), fmt(py + (h - py) * 0.3), fmt(cx + hw * 0.75), fmt(h),
            fmt(cx + hw), fmt(h)), dark, opacity=0.55)
        for _ in range(int(hw / 18) + 1):
            bx = cx + rng.uniform(-hw * 0.5, hw * 0.5)
            by = py + (h - py) * rng.uniform(0.35, 0.8)
            g.ellipse(bx, by, 4, 2.2, dark, opacity=0.6)
            g.ellipse(bx - 0.8, by - 0.8, 2.2, 1.1, light, opacity=0.8)
    s.group(g.body, clip=cid)
    s.path(smooth(pts), "none", stroke=HILL_LINE, sw=1.2)
    return s


def cloud_bank(w, h, row_puffs, wrap=False, back=None, base=None):
    """A bank of puffs on a flat base at the bottom edge; with wrap, it repeats every w px.
    An optional back row is drawn first in a cooler white, so long banks get depth."""
    s = Svg(w, h)
    for row, light, shade in ((back, "#e6f1fc", "#c3d6ee"), (row_puffs, SNOW[0], SNOW[2])):
        if not row:
            continue
        puffs = list(row)
        if wrap:
            puffs = puffs + [(x - w, y, r) for x, y, r in row] + [(x + w, y, r) for x, y, r in row]
        cloud_shape(s, puffs, h - 2 if base is None else base, light=light, shade=shade)
    return s


def puff_row(w, h, n, seed, rmin, rmax, edge=0.0, taper=0.0):
    """Puffs along the base; with taper, a long bank's puffs shrink over that many pixels
    toward both ends, so it ends in a rounded puff and not a cut."""
    rng = random.Random(seed)
    out = []
    for i in range(n):
        t = (i + 0.5) / n
        x = edge + t * (w - 2 * edge)
        r = rng.uniform(rmin, rmax)
        if taper:
            r *= min(1.0, 0.45 + 0.55 * min(x, w - x) / taper)
            r = min(r, min(x, w - x) - 1)
        elif edge:  # single clouds swell toward the middle
            r *= 0.75 + 0.5 * math.sin(math.pi * t)
        r = min(r, (h - 3) / 2.0)
        out.append((x, h - 2 - r, r))  # each puff rests on the flat base
    return out


def bank_back(w, h, n, seed, inset=0.0):
    """Big soft puffs standing higher behind the front row of a long bank, kept `inset`
    pixels in from its ends."""
    rng = random.Random(seed)
    out = []
    for i in range(n):
        r = rng.uniform(h * 0.32, h * 0.44)
        out.append((inset + (i + rng.uniform(0.3, 0.7)) * (w - 2 * inset) / n, h - 2 - r * 0.95, r))
    return out


def column(w, h, broken=False, arch=False):
    s = Svg(w, h)
    base, light, dark = (mix(c, NIGHT[0], 0.25) for c in (CASTLE[1], "#8d89ab", CASTLE[0]))
    line = CASTLE[2]

    def shaft(x0, x1, y0, y1):
        s.rect(x0, y0, x1 - x0, y1 - y0, base)
        s.rect(x0 + (x1 - x0) * 0.15, y0, (x1 - x0) * 0.18, y1 - y0, light)
        s.rect(x0 + (x1 - x0) * 0.5, y0, 1.2, y1 - y0, dark, opacity=0.7)
        s.rect(x1 - (x1 - x0) * 0.22, y0, (x1 - x0) * 0.22, y1 - y0, dark)
        s.line([(x0 + 0.5, y0), (x0 + 0.5, y1)], line, 1, cap="butt")
        s.line([(x1 - 0.5, y0), (x1 - 0.5, y1)], line, 1, cap="butt")

    def block(x0, y0, x1, y1):
        s.rect(x0, y0, x1 - x0, y1 - y0, base, rx=1.5, stroke=line, sw=1)
        s.rect(x0 + 1, y0 + 1, x1 - x0 - 2, 2, light, rx=1)
        s.rect(x0 + 1, y1 - 3, x1 - x0 - 2, 2, dark, rx=1)

    if arch:
        # two half columns carrying a round arch; the opening shows what lies behind
        aw = w
        s.path("M0,40 L0,0 L%s,0 L%s,40 Q%s,-4 0,40 Z" % (fmt(aw), fmt(aw), fmt(aw / 2)), base, stroke=line, sw=1)
        s.path("M4,36 Q%s,2 %s,36" % (fmt(aw / 2), fmt(aw - 4)), "none", stroke=light, sw=2)
        for i in range(7):
            a = math.pi * (i + 1) / 8
            x = aw / 2 - math.cos(a) * aw * 0.47
            y = 40 - math.sin(a) * 36
            s.line([(x, y), (aw / 2 - math.cos(a) * aw * 0.6, 40 - math.sin(a) * 46)], line, 1)
        shaft(3, 19, 40, h - 14)
        shaft(w - 19, w - 3, 40, h - 14)
        block(0, 36, 22, 44)
        block(w - 22, 36, w, 44)
        block(0, h - 14, 22, h)
        block(w - 22, h - 14, w, h)
        return s
    top = 0
    if broken:
        top = 12
        s.path("M6,%s L6,14 L14,8 L20,13 L28,5 L35,11 L44,7 L44,%s Z" % (fmt(h - 14), fmt(h - 14)), base, stroke=line,
               sw=1)
        s.path("M8,14 L14,10 L20,15 L28,7 L35,13 L42,9", "none", stroke=light, sw=1.5)
        shaft(6, 44, 16, h - 14)
    else:
        block(0, 0, w, 10)
        block(3, 10, w - 3, 18)
        shaft(7, w - 7, 18, h - 18)
        block(3, h - 18, w - 3, h - 10)
    block(0, h - 10, w, h)
    if broken:
        s.path("M20,%s l3,-6 l-2,-5 l4,-7" % fmt(h - 20), "none", stroke=line, sw=1)
    return s


def forest(w, h, seed, pal, layers, outline):
    """Rows of round crowns, repeating every w px so copies side by side join."""
    s = Svg(w, h)
    rng = random.Random(seed)
    for li, (y_base, rmin, rmax, n, shade) in enumerate(layers):
        base = mix(pal[0], pal[2], shade)
        light = mix(pal[1], pal[2], shade)
        crowns = []
        for i in range(n):
            x = (i + rng.uniform(0.1, 0.9)) * w / n
            r = rng.uniform(rmin, rmax)
            crowns.append((x, y_base - r * rng.uniform(0.4, 1.1), r))
        for off in (-w, 0, w):
            for x, y, r in crowns:
                s.rect(x + off - 2, y, 4, h - y, mix(base, "#000000", 0.2))
        for off in (-w, 0, w):
            s.rect(-1, y_base, w + 2, h - y_base + 1, base)
            for x, y, r in crowns:
                s.circle(x + off, y, r + 1, outline)
            s.rect(-1, y_base + 1, w + 2, h - y_base, outline)
        deep = mix(base, pal[2], 0.6)
        for off in (-w, 0, w):
            s.rect(-1, y_base + 2, w + 2, h - y_base, s.lingrad([(0, base), (1, deep)]))
            for x, y, r in crowns:
                for k in (1, 2):
                    yy = y_base + k * r * 0.9
                    if yy < h - 4:
                        s.path("M%s,%s a%s,%s 0 0 1 %s,0" % (fmt(x + off - r * 0.8 + k * r * 0.4), fmt(yy), fmt(r * 0.8),
                                                              fmt(r * 0.6), fmt(r * 1.6)), "none", stroke=deep,
                               sw=1.2, opacity=0.7)
            for x, y, r in crowns:
                s.circle(x + off, y, r, base)
                s.path("M%s,%s a%s,%s 0 0 1 %s,%s" % (fmt(x + off - r * 0.65), fmt(y - r * 0.05), fmt(r * 0.7),
                                                       fmt(r * 0.7), fmt(r * 0.6), fmt(-r * 0.55)),
                       "none", stroke=light, sw=max(1.2, r * 0.12), opacity=0.8)
    return s


FORESTS = {
    # name: (height, seed, palette, layers (baseline y, rmin, rmax, count, shade), outline)
    "back_forest_1": (120, 11, ("#7bb7a6", "#a9d8c4", "#4f8b86"), [(70, 14, 22, 14, 0.0)], "#4f8b86"),
    "back_forest_2": (150, 12, ("#4f9f6a", "#7fcf86", "#2f6f56"), [(85, 16, 26, 12, 0.0)], "#2c5d4a"),
    "back_forest_3": (100, 13, ("#3f9a4f", "#7bd66a", "#23733a"), [(55, 10, 16, 22, 0.0)], INK),
    "back_forest_4": (175, 14, ("#5aa77a", "#8fd49a", "#2f6f56"),
                      [(80, 15, 24, 13, 0.25), (125, 14, 22, 15, 0.0)], "#2c5d4a"),
}


def build(reg):
    for side in "lmr":
        for frame in (1, 2, 3):
            lean = {1: "leaning left", 2: "upright", 3: "leaning right"}[frame]
            reg.save(grass(side, frame), "back_grass_%s%d" % (side, frame), "back_grass_%s%d" % (side, frame),
                     "grass tuft (%s end/middle), frame %d %s; 25x25 cell above the ground, blades on the "
                     "bottom edge; tufts in a row join" % ({"l": "left", "m": "middle", "r": "right"}[side], frame,
                                                          lean))
    for piece in "123":
        what = {"1": "left end", "2": "middle (repeat)", "3": "right end"}[piece]
        reg.save(fence(piece, "default"), "back_fence_" + piece, "back_fence_" + piece,
                 "fence %s; 25x25 cell above the ground, rails join at the edges" % what)
        reg.save(fence(piece, "frost"), "variants/back_fence_%s_2" % piece, "back_fence_" + piece,
                 "theme 2: frosted fence %s; same size and rails as the default" % what)
    reg.save(tree_base(), "back_tree_1", "back_tree_1",
             "tree trunk base, 50x25, trunk centred on x 25 (x 19..31), roots on the bottom edge")
    trees = {
        "2": (tree_trunk, "trunk piece, 50x25, repeat upward on the base"),
        "3": (crown_tier, "crown tier, 50x25, repeat upward on the trunk (each tier overlaps the one below)"),
        "4": (crown_top, "crown top, 50x25, on the highest tier"),
        "5": (small_crown, "small round crown, 50x50, set straight on a trunk base (25 px above it)"),
    }
    for k, (fn, what) in trees.items():
        reg.save(fn(), "back_tree_" + k, "back_tree_" + k, what)
        if k == "2":
            reg.save(fn(True), "variants/back_tree_2_2", "back_tree_2",
                     "theme 2: snowy trunk, joins the default base; " + what)
        else:
            reg.save(fn(True), "variants/back_tree_%s_2" % k, "back_tree_" + k, "theme 2: frosted leaves; " + what)
    reg.save(lantern(), "back_lantern", "back_lantern",
             "hanging lantern at (x, y); 18x32 so that its flame sits where the glow is centred (9, 22)")
    for i in (1, 2, 3):
        reg.save(cloud(i), "back_cloud_%d" % i, "back_cloud_%d" % i,
                 "animated cloud frame %d of 3 (puffs swell in turn, loops 1-2-3), 75x50 at its grid position" % i)
    hills = {
        "back_hill": (150, 75, [(75, 8, 75)], "small hill, base on the bottom edge"),
        "back_hill_big": (300, 150, [(150, 12, 150)], "big hill, base on the bottom edge"),
        "back_hill_big_22": (400, 275, [(165, 100, 165), (325, 175, 75)],
                             "title-screen hill: drawn at y 0 so its base meets the title ground at y 275"),
        "back_hill_big_222": (500, 200, [(120, 30, 120), (300, 10, 160), (432, 90, 68)],
                              "hill range, base on the bottom edge"),
    }
    for i, (name, (w, h, humps, what)) in enumerate(hills.items()):
        reg.save(hill(w, h, humps, i), name, name, "parallax %s; %dx%d" % (what, w, h))
    banks = {
        "back_clouds_1": (100, 40, 4, 14, 18, "small cloud"),
        "back_clouds_2": (150, 50, 5, 15, 22, "cloud"),
        "back_clouds_3": (200, 60, 6, 16, 26, "long cloud"),
        "back_clouds_4": (250, 70, 7, 17, 30, "big cloud bank"),
        "back_clouds_5": (120, 50, 4, 14, 22, "puffy cloud"),
        "back_clouds_7": (80, 35, 3, 12, 16, "little cloud"),
    }
    for i, (name, (w, h, n, rmin, rmax, what)) in enumerate(banks.items()):
        reg.save(cloud_bank(w, h, puff_row(w, h, n, 20 + i, rmin, rmax, edge=rmax * 0.9)), name, name,
                 "parallax %s, flat base on the bottom edge; %dx%d" % (what, w, h))
    reg.save(cloud_bank(400, 100, puff_row(400, 100, 9, 40, 23, 30, edge=14, taper=90),
                        back=bank_back(400, 100, 5, 42, inset=70)),
             "back_clouds_6", "back_clouds_6",
             "parallax cloud band, 400x100; it tapers to a rounded puff at both ends")
    reg.save(cloud_bank(600, 75, puff_row(600, 75, 13, 41, 19, 25, edge=12, taper=80),
                        back=bank_back(600, 75, 9, 43, inset=60), base=77),
             "back_clouds_8", "back_clouds_8",
             "title-screen cloud bank at (-200, 200): 600 wide to cover the view, its base hidden behind "
             "the title ground at y 275; it tapers to a rounded puff at both ends")
    cols = {
        "back_column_1": (50, 375, {}, "full-height castle column"),
        "back_column_2": (50, 250, {}, "castle column, base on the bottom edge"),
        "back_column_3": (100, 375, {"arch": True}, "castle arch on two half columns, full height"),
        "back_column_4": (50, 150, {"broken": True}, "broken column stump, base on the bottom edge"),
    }
    for name, (w, h, kw, what) in cols.items():
        reg.save(column(w, h, **kw), name, name, "parallax %s; %dx%d" % (what, w, h))
    for name, (h, seed, pal, layers, outline) in FORESTS.items():
        reg.save(forest(400, h, seed, pal, layers, outline), name, name,
                 "parallax forest strip 400x%d, ground on the bottom edge; left and right edges join" % h)
