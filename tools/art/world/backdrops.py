"""The five far backdrops, 400x375, laid side by side: every shape repeats every 400 px."""

import math
import random

from svg import Svg, mix, smooth
from svgkit import CASTLE, GOLD, INK, NIGHT, SNOW, fmt, star_points

W, H = 400, 375


def wrap_dx(x, cx):
    return (x - cx + W / 2) % W - W / 2


def ridge(base, terms, step=4):
    """A periodic skyline: base + sum of a*sin(2*pi*k*x/W + phase)."""
    pts = []
    for i in range(W // step + 1):
        x = i * step
        y = base + sum(a * math.sin(2 * math.pi * k * x / W + ph) for a, k, ph in terms)
        pts.append((x, y))
    return pts


def peaks(base, tops, step=2, jag=None):
    """A periodic mountain line from (centre x, height, half width) peaks."""
    pts = []
    for i in range(W // step + 1):
        x = i * step
        y = base
        for cx, hgt, hw in tops:
            t = abs(wrap_dx(x, cx)) / hw
            if t < 1:
                y = min(y, base - hgt * (1 - t) ** 1.15)
        if jag:
            y += sum(a * math.sin(2 * math.pi * k * x / W) for a, k in jag)
        pts.append((x, y))
    return pts


def fill_below(s, pts, colour, stroke=None, sw=1, opacity=None):
    d = smooth(pts) + " L%s,%s L%s,%s Z" % (fmt(W + 1), fmt(H + 1), fmt(-1), fmt(H + 1))
    d = d.replace("M%s,%s" % (fmt(pts[0][0]), fmt(pts[0][1])), "M-1,%s L%s,%s" % (fmt(pts[0][1]), fmt(pts[0][0]),
                                                                              fmt(pts[0][1])), 1)
    s.path(d, colour, opacity=opacity)
    if stroke:
        s.path(smooth(pts), "none", stroke=stroke, sw=sw)
    return d


def snowy_range(s, base, tops, jag, colour, snow_line, snow, flank=None):
    """Mountains from peaks(), white above a wavy snow line; flank, if given, shades
    the right side of every peak."""
    mts = peaks(base, tops, jag=jag)
    fill_below(s, mts, colour)
    cid = s.clip(fill_below(Svg(W, H), mts, "none"))
    g = Svg(0, 0)
    g.path(smooth(snow_line) + " L401,-1 L-1,-1 Z", snow)
    if flank:
        for cx, hgt, hw in tops:
            g.path("M%s,%s L%s,%s L%s,%s Z" % (fmt(cx), fmt(base - hgt), fmt(cx + hw), fmt(base),
                                               fmt(cx + hw * 0.25), fmt(base)), flank, opacity=0.35)
    s.group(g.body, clip=cid)


def sky(s, stops):
    s.rect(0, 0, W, H, s.lingrad(stops))


def stars(s, rng, n, y0, y1, colour="#ffffff"):
    for _ in range(n):
        x, y = rng.uniform(4, W - 4), rng.uniform(y0, y1)
        r = rng.choice((0.6, 0.7, 0.8, 1.0, 1.2))
        s.circle(x, y, r, colour, opacity=rng.uniform(0.5, 1.0))
    for _ in range(n // 8):
        x, y = rng.uniform(8, W - 8), rng.uniform(y0, y1 * 0.8)
        s.path("M%s,%s l0.8,2.6 l2.6,0.8 l-2.6,0.8 l-0.8,2.6 l-0.8,-2.6 l-2.6,-0.8 l2.6,-0.8 Z"
               % (fmt(x), fmt(y - 3.4)), colour, opacity=0.9)


def soft_cloud(s, cx, cy, w, colour, opacity):
    """A flat-bottomed far cloud; drawn twice when it crosses an edge so it wraps."""
    for off in (-W, 0, W):
        x = cx + off
        if x + w / 2 < -2 or x - w / 2 > W + 2:
            continue
        g = Svg(0, 0)
        g.ellipse(x, cy, w / 2, w * 0.09, colour)
        g.ellipse(x - w * 0.18, cy - w * 0.08, w * 0.2, w * 0.12, colour)
        g.ellipse(x + w * 0.1, cy - w * 0.11, w * 0.24, w * 0.15, colour)
        g.ellipse(x + w * 0.33, cy - w * 0.04, w * 0.14, w * 0.08, colour)
        s.group(g.body, opacity=opacity)


# ---------------------------------------------------------------------------

def dusk_hills():
    """back_1: dusky hills under a starry violet sky, for the dark levels of the second world."""
    s = Svg(W, H)
    sky(s, [(0, "#141634"), (0.45, NIGHT[2]), (0.75, "#4a3f84"), (1, "#7a5a9e")])
    rng = random.Random(1)
    stars(s, rng, 70, 6, 190)
    # a crescent moon
    s.circle(300, 70, 22, "#fff3c4", opacity=0.15)
    s.path("M%s A15,15 0 1 0 %s A12,12 0 1 1 %s Z" % ("306,56.2", "314.6,76", "306,56.2"), "#fff3c4")
    soft_cloud(s, 90, 150, 150, "#6a6fb5", 0.35)
    soft_cloud(s, 360, 190, 120, "#8a7fc0", 0.3)
    fill_below(s, ridge(240, [(18, 1, 0.4), (9, 3, 1.7), (5, 5, 0.2)]), "#4b4a8e")
    fill_below(s, ridge(275, [(20, 2, 2.0), (8, 5, 0.9)]), "#37397a", stroke="#5c5fa8", sw=1.2)
    # a few lit cottage windows on the middle hills
    for x, y in ((70, 262), (76, 262), (232, 281), (330, 250)):
        s.rect(x, y, 3, 3, GOLD[1], opacity=0.9)
    fill_below(s, ridge(312, [(16, 2, 4.0), (6, 7, 1.1), (3, 11, 0.6)]), "#26295c", stroke="#474a94", sw=1.2)
    fill_below(s, ridge(352, [(8, 3, 0.3), (4, 9, 2.2)]), "#1a1c44", stroke="#33367a", sw=1.2)
    return s


def sunny_canopy():
    """back_2: a bright morning over far blue mountains and a sea of tree tops."""
    s = Svg(W, H)
    sky(s, [(0, "#3fb4ec"), (0.6, "#8fd9f7"), (1, "#d8f6ff")])
    s.circle(70, 60, 34, "#ffffff", opacity=0.25)
    s.circle(70, 60, 22, "#fff6c8")
    soft_cloud(s, 210, 70, 170, "#ffffff", 0.9)
    soft_cloud(s, 360, 120, 110, "#ffffff", 0.8)
    soft_cloud(s, 60, 150, 100, "#ffffff", 0.7)
    snowy_range(s, 250, [(40, 95, 120), (180, 130, 140), (300, 80, 100), (380, 60, 70)], [(2, 13), (1.2, 29)],
                "#9cc7e6", ridge(152, [(6, 7, 0.5), (3, 17, 1.2)]), "#f2fbff")
    fill_below(s, ridge(262, [(6, 4, 0.0), (4, 9, 1.1)]), "#84b8c9")
    canopy(s, 285, 16, 26, "#5fb06a", "#8fd48a", 31)
    canopy(s, 318, 18, 22, "#3f9a4f", "#7bd66a", 32)
    canopy(s, 350, 20, 18, "#2f8544", "#5fbf5c", 33)
    return s


def canopy(s, y, r, n, base, light, seed):
    rng = random.Random(seed)
    crowns = [((i + rng.uniform(0.2, 0.8)) * W / n, y - rng.uniform(0, r * 0.8), r * rng.uniform(0.8, 1.2))
              for i in range(n)]
    s.rect(-1, y, W + 2, H - y + 1, base)
    for off in (-W, 0, W):
        for x, cy, cr in crowns:
            s.circle(x + off, cy, cr, base)
            s.path("M%s,%s a%s,%s 0 0 1 %s,%s" % (fmt(x + off - cr * 0.6), fmt(cy), fmt(cr * 0.65), fmt(cr * 0.65),
                                                   fmt(cr * 0.55), fmt(-cr * 0.5)), "none", stroke=light, sw=2,
                   opacity=0.7)


def castle_hall():
    """back_3: a dim castle hall with tall windows onto the night, banners and torches."""
    s = Svg(W, H)
    wall, wl, wd = (mix(c, "#000000", 0.25) for c in CASTLE)
    s.rect(0, 0, W, H, wall)
    # masonry courses
    for row in range(0, H // 20 + 1):
        y = row * 20
        s.line([(0, y), (W, y)], wd, 1.2, cap="butt")
        s.line([(0, y + 1.5), (W, y + 1.5)], wl, 0.8, opacity=0.35, cap="butt")
        off = 0 if row % 2 == 0 else 25
        for x in range(off, W + 1, 50):
            s.line([(x, y), (x, y + 20)], wd, 1.2, cap="butt")
    for cx in (100, 300):
        window(s, cx)
    for cx in (0, 200, 400):
        pillar(s, cx)
    for cx in (50, 150, 250, 350):
        if cx in (150, 350):
            banner(s, cx)
        else:
            torch(s, cx)
    # floor shadow and a band of stone along the bottom
    s.rect(0, 330, W, 45, s.lingrad([(0, "#000000", 0.0), (1, "#000000", 0.45)]))
    return s


def window(s, cx):
    w, top, bot = 46, 70, 250
    d = "M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s L%s,%s Z" % (
        fmt(cx - w / 2), fmt(bot), fmt(cx - w / 2), fmt(top + w / 2), fmt(w / 2), fmt(w / 2), fmt(cx + w / 2), fmt(top + w / 2),
        fmt(cx + w / 2), fmt(bot))
    s.path(d, "none", stroke=mix(CASTLE[1], "#000000", 0.1), sw=10)
    s.path(d, s.lingrad([(0, "#1c2357"), (0.7, "#3b3f7a"), (1, "#5a4f8f")]))
    rng = random.Random(int(cx))
    for _ in range(9):
        s.circle(cx + rng.uniform(-22, 22), rng.uniform(top + 8, bot - 60), rng.uniform(0.6, 1.1), "#ffffff",
                 opacity=0.8)
    if cx == 300:
        s.circle(cx + 8, top + 40, 9, "#fff3c4")
        s.circle(cx + 12, top + 37, 8, "#2a3068")
    # lead bars
    s.line([(cx, top + 2), (cx, bot)], INK, 2.4, cap="butt")
    for y in (top + 60, top + 115):
        s.line([(cx - w / 2, y), (cx + w / 2, y)], INK, 2.4, cap="butt")
    s.path(d, "none", stroke=INK, sw=2)
    s.rect(cx - w / 2 - 8, bot, w + 16, 10, mix(CASTLE[1], "#000000", 0.1), stroke=INK, sw=1.5)
    s.rect(cx - w / 2 - 7, bot + 1.5, w + 14, 2, CASTLE[1], opacity=0.6)


def pillar(s, cx):
    base, light, dark = (mix(c, "#000000", 0.1) for c in CASTLE)
    s.rect(cx - 17, 0, 34, H, base)
    s.rect(cx - 13, 0, 5, H, light, opacity=0.8)
    s.rect(cx + 8, 0, 9, H, dark)
    s.line([(cx - 17, 0), (cx - 17, H)], INK, 1.5, cap="butt")
    s.line([(cx + 17, 0), (cx + 17, H)], INK, 1.5, cap="butt")
    for y in (40, 300):
        s.rect(cx - 21, y, 42, 12, base, stroke=INK, sw=1.5)
        s.rect(cx - 20, y + 1.5, 40, 2.5, light, opacity=0.7)


def banner(s, cx):
    top, bot = 40, 190
    s.rect(cx - 20, top - 4, 40, 6, GOLD[2], rx=3, stroke=INK, sw=1.2)
    d = "M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % (fmt(cx - 15), fmt(top), fmt(cx + 15), fmt(top), fmt(cx + 15), fmt(bot),
                                                  fmt(cx), fmt(bot - 16), fmt(cx - 15), fmt(bot))
    s.path(d, "#8a2a2a", stroke=INK, sw=1.5)
    s.path("M%s,%s L%s,%s" % (fmt(cx + 11), fmt(top + 2), fmt(cx + 11), fmt(bot - 6)), "none", stroke="#5e1a1e", sw=4)
    s.path("M%s,%s L%s,%s" % (fmt(cx - 10.5), fmt(top + 2), fmt(cx - 10.5), fmt(bot - 8)), "none", stroke="#b0443a", sw=2.5)
    # a gold star emblem
    s.poly(star_points((cx, top + 60), 10, 4.5, 5, sharp=False), GOLD[0], stroke=INK, sw=1.2)
    s.line([(cx - 10, top + 95), (cx + 10, top + 95)], GOLD[2], 2)


def torch(s, cx):
    y = 150
    s.circle(cx, y - 8, 26, "#ffb547", opacity=0.12)
    s.circle(cx, y - 8, 14, "#ffd04a", opacity=0.18)
    s.path("M%s,%s L%s,%s L%s,%s L%s,%s Z" % (fmt(cx - 6), fmt(y), fmt(cx + 6), fmt(y), fmt(cx + 3), fmt(y + 16), fmt(cx - 3),
                                              fmt(y + 16)), CASTLE[0], stroke=INK, sw=1.2)
    s.rect(cx - 8, y - 3, 16, 4, GOLD[2], rx=1.5, stroke=INK, sw=1)
    s.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (fmt(cx - 5), fmt(y - 3), fmt(cx - 6), fmt(y - 13), fmt(cx), fmt(y - 22),
                                                   fmt(cx + 6), fmt(y - 12), fmt(cx + 5), fmt(y - 3)), "#ff6a1f",
           stroke=INK, sw=1)
    s.path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (fmt(cx - 2.5), fmt(y - 3), fmt(cx - 3), fmt(y - 9), fmt(cx), fmt(y - 15),
                                                   fmt(cx + 3), fmt(y - 9), fmt(cx + 2.5), fmt(y - 3)), "#ffd04a")


def sunset_mountains():
    """back_4: layered mountains against a warm sunset."""
    s = Svg(W, H)
    sky(s, [(0, "#3b3f7a"), (0.35, "#a4508b"), (0.62, "#ff7a59"), (0.8, "#ffb35a"), (1, "#ffd98a")])
    s.circle(250, 235, 60, "#fff1a6", opacity=0.25)
    s.circle(250, 235, 38, "#fff1a6")
    soft_cloud(s, 90, 120, 160, "#ffb08a", 0.55)
    soft_cloud(s, 330, 90, 120, "#e88a9a", 0.5)
    soft_cloud(s, 200, 175, 140, "#ffd0a0", 0.5)
    snowy_range(s, 270, [(30, 120, 110), (150, 90, 90), (260, 140, 120), (360, 100, 80)], [(2.5, 11), (1.5, 23)],
                "#b5608e", ridge(165, [(8, 6, 0.3), (4, 15, 1.0)]), "#ffd4c4")
    mid = peaks(305, [(90, 110, 110), (215, 70, 90), (330, 120, 110)], jag=[(2, 9), (1.5, 19)])
    fill_below(s, mid, "#7f3f7f", stroke="#a6589a", sw=1.2)
    near = peaks(350, [(0, 70, 100), (140, 50, 90), (270, 80, 100)], jag=[(2, 7), (1.5, 17)])
    fill_below(s, near, "#4e2a63", stroke="#6f3f84", sw=1.2)
    fill_below(s, ridge(365, [(3, 5, 0.0), (2, 11, 1.0)]), "#321d45")
    # a few birds heading home
    for x, y in ((120, 160), (136, 152), (150, 166)):
        s.path("M%s,%s q3,-3 6,0 q3,-3 6,0" % (fmt(x), fmt(y)), "none", stroke="#3b1f4a", sw=1.3)
    return s


def frost_night():
    """back_5: snowy peaks under a northern light, for the frosty third world."""
    s = Svg(W, H)
    sky(s, [(0, "#0e1836"), (0.5, "#1d3a66"), (1, "#3f6f9e")])
    rng = random.Random(5)
    stars(s, rng, 60, 5, 200, "#e8f6ff")
    # two ribbons of northern light
    for y0, a, col, op in ((70, 18, "#5fe3b8", 0.24), (108, 12, "#7fd8ff", 0.16)):
        top = ridge(y0, [(a, 1, 0.5), (a * 0.5, 3, 2.0)])
        bot = [(x, y + 22 + 7 * math.sin(2 * math.pi * 2 * x / W)) for x, y in reversed(top)]
        d = smooth(top) + " L" + smooth(bot)[1:] + " Z"
        s.path(d, s.lingrad([(0, col, op * 1.6), (0.35, col, op), (1, col, 0.0)]))
        s.path(smooth(top), "none", stroke=col, sw=1.5, opacity=op * 1.8)
    snowy_range(s, 285, [(60, 140, 120), (200, 105, 100), (320, 150, 120)], [(2, 13), (1.4, 31)],
                "#5b86b8", ridge(205, [(9, 7, 0.3), (4, 19, 1.1)]), "#eaf6ff", flank="#2a5a8e")
    fill_below(s, ridge(300, [(5, 3, 0.5), (3, 7, 2.0)]), "#a8cde8", stroke="#ffffff", sw=1.2)
    pines(s, 318, 26, "#2b5a78", "#d6ecff", 51)
    pines(s, 345, 22, "#1d3f5e", "#c0dcf2", 52)
    fill_below(s, ridge(362, [(2, 5, 0.4)]), SNOW[2])
    for _ in range(40):
        s.circle(rng.uniform(3, W - 3), rng.uniform(10, 360), rng.uniform(0.7, 1.4), "#ffffff",
                 opacity=rng.uniform(0.5, 0.9))
    return s


def pines(s, y, n, base, snow, seed):
    rng = random.Random(seed)
    trees = [((i + rng.uniform(0.2, 0.8)) * W / n, rng.uniform(22, 36)) for i in range(n)]
    s.rect(-1, y, W + 2, H - y + 1, base)
    for off in (-W, 0, W):
        for x, h in trees:
            x += off
            w = h * 0.36
            s.path("M%s,%s L%s,%s L%s,%s Z" % (fmt(x - w), fmt(y + 2), fmt(x), fmt(y - h), fmt(x + w), fmt(y + 2)), base)
            s.path("M%s,%s L%s,%s L%s,%s Z" % (fmt(x - w * 0.45), fmt(y - h * 0.5), fmt(x), fmt(y - h), fmt(x + w * 0.45),
                                               fmt(y - h * 0.5)), snow)


BACKDROPS = {
    "back_1": (dusk_hills, "dusky violet hills under stars (dark second-world levels)"),
    "back_2": (sunny_canopy, "bright morning over far mountains and tree tops (tree-top level)"),
    "back_3": (castle_hall, "castle hall with tall night windows, banners and torches (castle levels)"),
    "back_4": (sunset_mountains, "layered sunset mountains (cannon plains level)"),
    "back_5": (frost_night, "snowy peaks and northern lights (frosty third world)"),
}


def build(reg):
    for name, (fn, what) in BACKDROPS.items():
        reg.save(fn(), name, name, "far backdrop, %s; 400x375 = the view, laid side by side at a fifth of the "
                                   "camera speed, so its left and right edges join" % what)
