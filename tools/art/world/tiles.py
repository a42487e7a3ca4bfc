"""The 57 map tiles and the three themed sets of the twelve pipe-family tiles."""

import math

from svg import COPPER, Svg, mix, polyd, smooth, wave
from svgkit import CASTLE, EARTH, GOLD, GRASS, ICE, INK, LEAF, NIGHT, RUST, SNOW, STONE, TEAL, fmt

T = 25
NOTE = "tile at its 25x25 map cell (the game assumes 25x25 for every Wall_ picture)"


def tile():
    return Svg(T, T)


# ---------------------------------------------------------------------------
# Pipes: a vertical pipe is two tiles wide, so each picture is cut from a 50 px
# wide drawing; the horizontal piece is cut from a 75 x 50 drawing.
# ---------------------------------------------------------------------------

class PipeLook:
    def __init__(self, body, rim, snow=False, rivets=None, streaks=None):
        self.body = body  # (base, light, dark)
        self.rim = rim
        self.snow = snow  # snow caps on top and icicles below the downward rims
        self.rivets = rivets  # colour of rivet dots on the rims, or None
        self.streaks = streaks  # colour of rust streaks on the shaft, or None


LOOKS = {
    0: PipeLook(TEAL, TEAL),
    1: PipeLook(NIGHT, COPPER, rivets="#ffd9a0"),
    2: PipeLook(("#56c3d6", "#c8f4fb", "#2b7f9a"), ("#c3c8dc", "#f2f4fa", "#7c83a3"), snow=True),
    3: PipeLook(("#6b6688", "#9a96b8", "#3d3852"), RUST, rivets="#e0a27a", streaks="#8a4a2a"),
}


def bands(s, x, y, w, h, pal, vertical=True):
    """A lit cylinder: highlight near the top/left edge, shade toward the other edge."""
    base, light, dark = pal
    s.rect(x, y, w, h, base)
    if vertical:
        s.rect(x + w * 0.12, y, w * 0.16, h, light)
        s.rect(x + w * 0.32, y, w * 0.05, h, light)
        s.rect(x + w * 0.66, y, w * 0.22, h, dark)
        s.rect(x + w * 0.92, y, w * 0.08, h, mix(dark, INK, 0.35))
    else:
        s.rect(x, y + h * 0.12, w, h * 0.16, light)
        s.rect(x, y + h * 0.32, w, h * 0.05, light)
        s.rect(x, y + h * 0.66, w, h * 0.22, dark)
        s.rect(x, y + h * 0.92, w, h * 0.08, mix(dark, INK, 0.35))


def pipe_drawing(s, look, part):
    """Draw the 50 px wide pipe piece `part` ('up', 'shaft', 'down') in a 50 x 25 space."""
    sx0, sx1 = 3, 47
    if part == "shaft":
        bands(s, sx0, -2, sx1 - sx0, 29, look.body)
        if look.streaks:
            for x, y0, y1 in ((12, 3, 12), (30, 12, 22), (38, 15, 23)):
                s.line([(x, y0), (x + 0.6, (y0 + y1) / 2), (x, y1)], look.streaks, 1.2, opacity=0.55)
        s.line([(sx0 + 0.5, -2), (sx0 + 0.5, 27)], INK, 1)
        s.line([(sx1 - 0.5, -2), (sx1 - 0.5, 27)], INK, 1)
        return
    up = part == "up"
    # a frosted downward rim sits higher, leaving room for its icicles inside the tile
    ry0, ry1 = (0.5, 12.5) if up else ((7.5, 19.5) if look.snow else (12.5, 24.5))
    if up:
        bands(s, sx0, 12, sx1 - sx0, 15, look.body)
        s.rect(sx0, 12.5, sx1 - sx0, 2.5, mix(look.body[2], INK, 0.3), opacity=0.8)
        s.line([(sx0 + 0.5, 12), (sx0 + 0.5, 27)], INK, 1)
        s.line([(sx1 - 0.5, 12), (sx1 - 0.5, 27)], INK, 1)
    else:
        bands(s, sx0, -2, sx1 - sx0, ry0 + 2.5, look.body)
        s.line([(sx0 + 0.5, -2), (sx0 + 0.5, ry0 + 0.5)], INK, 1)
        s.line([(sx1 - 0.5, -2), (sx1 - 0.5, ry0 + 0.5)], INK, 1)
    # the rim
    cid = s.clip_rect(0.5, ry0, 49, ry1 - ry0)
    inner = Svg(0, 0)
    bands(inner, 0.5, ry0, 49, ry1 - ry0, look.rim)
    inner.rect(0.5, ry0 + 1, 49, 1.6, look.rim[1], opacity=0.9)
    inner.rect(0.5, ry1 - 2.2, 49, 2.2, look.rim[2], opacity=0.7)
    s.group(inner.body, clip=cid)
    s.rect(0.5, ry0, 49, ry1 - ry0, "none", rx=2, stroke=INK, sw=1)
    if look.rivets:
        for x in (6, 44):
            s.circle(x, (ry0 + ry1) / 2, 1.4, look.rivets, stroke=mix(look.rim[2], INK, 0.4), sw=0.6)
    if look.snow and up:
        snow_cap(s, 0.5, 49.5, 0.5, phase=0.7)
    if look.snow and not up:
        icicles(s, [(7, 4), (15, 2.8), (24, 4.8), (33, 3.2), (41, 4.2)], ry1)


def snow_cap(s, x0, x1, y, phase=0.0):
    """A soft pad of snow resting on a ledge whose top is at y, with small drips.
    Its bumps repeat every 12.5 px, so a cap laid over repeated tiles has no seams."""
    def bump(x):
        return math.sin(2 * math.pi * x / 12.5 + phase)

    step = 12.5 / 4
    xs = [x0 + i * step for i in range(int((x1 - x0) / step) + 1)]
    top = [(x0 - 0.2, y + 2.6)] + [(x, y - 1.0 + 0.5 * bump(x)) for x in xs[1:-1]] + [(x1 + 0.2, y + 2.6)]
    bot = [(x, y + 3.2 + 1.2 * max(0.0, bump(x * 2))) for x in reversed(xs[1:-1])]
    s.path(smooth(top + bot, closed=True), SNOW[0], stroke=INK, sw=0.8)
    s.path(smooth([(x, y + 2.4 + 0.5 * bump(x)) for x in xs[1:-1]]), "none", stroke=SNOW[2], sw=1)


def icicles(s, spots, y):
    for x, length in spots:
        s.path(polyd([(x - 2, y - 0.6), (x + 2, y - 0.6), (x + 0.3, y + length), (x - 0.3, y + length)]),
               "#dff6ff", stroke=INK, sw=0.6)
        s.line([(x - 0.8, y + 0.4), (x - 0.2, y + length * 0.7)], "#ffffff", 0.7)


def horizontal_drawing(s, look):
    """The 75 x 50 horizontal piece: mouth on the left, repeatable middle, collar on the right."""
    sy0, sy1 = 3, 47
    bands(s, 10, sy0, 70, sy1 - sy0, look.body, vertical=False)
    s.line([(10, sy0 + 0.5), (80, sy0 + 0.5)], INK, 1)
    s.line([(10, sy1 - 0.5), (80, sy1 - 0.5)], INK, 1)
    if look.streaks:
        for x, y in ((29, 14), (40, 30), (56, 20)):
            s.line([(x, y), (x + 6, y + 0.5)], look.streaks, 1.2, opacity=0.5)
    for rx0, rx1 in ((0.5, 12.5), (62.5, 74.5)):
        cid = s.clip_rect(rx0, 0.5, rx1 - rx0, 49)
        inner = Svg(0, 0)
        bands(inner, rx0, 0.5, rx1 - rx0, 49, look.rim, vertical=False)
        inner.rect(rx0 + 1, 0.5, 1.6, 49, look.rim[1], opacity=0.8)
        inner.rect(rx1 - 2.2, 0.5, 2.2, 49, look.rim[2], opacity=0.7)
        s.group(inner.body, clip=cid)
        s.rect(rx0, 0.5, rx1 - rx0, 49, "none", rx=2, stroke=INK, sw=1)
        if look.rivets:
            for y in (6, 44):
                s.circle((rx0 + rx1) / 2, y, 1.4, look.rivets, stroke=mix(look.rim[2], INK, 0.4), sw=0.6)
    # the dark mouth on the left end
    s.path("M0.5,8 Q3,25 0.5,42", "none", stroke=mix(look.rim[2], INK, 0.5), sw=1.4)
    if look.snow:
        snow_cap(s, 0.5, 12.5, 0.5, 0.2)
        snow_cap(s, 12.5, 62.5, 3, 1.1)
        snow_cap(s, 62.5, 74.5, 0.5, 2.0)
        icicles(s, [(20, 2.6), (35, 2.9), (48, 2.4)], 46.8)


def cut(draw, ox, oy):
    """A 25x25 tile showing the part of a larger drawing whose corner is at (ox, oy)."""
    big = Svg(0, 0)
    draw(big)
    s = tile()
    s.defs = big.defs
    s.group(big.body, transform="translate(%s,%s)" % (fmt(-ox), fmt(-oy)))
    return s


def pipe_tiles(theme):
    look = LOOKS[theme]
    out = {}
    for names, part in ((("0", "1"), "up"), (("2", "3"), "shaft"), (("4", "5"), "down")):
        for i, ch in enumerate(names):
            out[ch] = cut(lambda s, part=part: pipe_drawing(s, look, part), 25 * i, 0)
    grid = (("6", "7", "8"), ("9", "a", "b"))
    for r, row in enumerate(grid):
        for c, ch in enumerate(row):
            out[ch] = cut(lambda s: horizontal_drawing(s, look), 25 * c, 25 * r)
    return out


# ---------------------------------------------------------------------------
# Ground families.  Each tile is drawn on its own, but everything that touches
# a shared edge (top bands, side bands, mortar) is periodic in 25 px, so rows
# and columns join without seams.
# ---------------------------------------------------------------------------

def tile_shape(top, left, right, r=4.0):
    """Outline of a ground tile, with rounded corners where the top meets an open side."""
    x0, x1, y0, y1 = -1, 26, -1, 26
    if not top:
        return polyd([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])
    d = ""
    if left:
        d += "M0,26 L0,%s Q0,0 %s,0" % (fmt(r), fmt(r))
    else:
        d += "M-1,26 L-1,0"
    if right:
        d += " L%s,0 Q25,0 25,%s L25,26" % (fmt(25 - r), fmt(r))
    else:
        d += " L26,0 L26,26"
    return d + " Z"


def edge_lines(s, top, left, right, r=4.0, w=1.0):
    """The dark outline along every edge that faces the air."""
    h = w / 2
    pts_d = ""
    if top:
        if left:
            pts_d = "M%s,26 L%s,%s Q%s,%s %s,%s" % (fmt(h), fmt(h), fmt(r), fmt(h), fmt(h), fmt(r), fmt(h))
        else:
            pts_d = "M-1,%s" % fmt(h)
        if right:
            pts_d += " L%s,%s Q%s,%s %s,%s L%s,26" % (fmt(25 - r), fmt(h), fmt(25 - h), fmt(h), fmt(25 - h), fmt(r), fmt(25 - h))
        else:
            pts_d += " L26,%s" % fmt(h)
        s.path(pts_d, "none", stroke=INK, sw=w)
    else:
        if left:
            s.line([(h, -1), (h, 26)], INK, w, cap="butt")
        if right:
            s.line([(25 - h, -1), (25 - h, 26)], INK, w, cap="butt")


def side_bands(s, left, right, light, dark, y0=-1, width=3.0):
    if left:
        s.rect(0, y0, width, 27 - y0 - 1, light, opacity=0.85)
    if right:
        s.rect(25 - width, y0, width, 27 - y0 - 1, dark, opacity=0.85)


def open_ends(edge, left, right, inset, corner):
    """Bend a top surface's wavy edge down at each open end: the wave stops inset px
    from the end and runs through the corner points (given for the left end, mirrored
    for the right)."""
    if left:
        edge = list(corner) + [(x, y) for x, y in edge if x >= inset]
    if right:
        edge = [(x, y) for x, y in edge if x <= 25 - inset] + [(25 - x, y) for x, y in reversed(corner)]
    return edge


def up_to_top(edge):
    """The closed area from a wavy edge up past the top of the tile."""
    return smooth(edge) + " L%s,-1 L%s,-1 Z" % (fmt(edge[-1][0]), fmt(edge[0][0]))


def earth_fill(s, top):
    base, light, dark = EARTH
    s.rect(-1, -1, 27, 27, base)
    # a few embedded pebbles and a faint seam; kept clear of the tile edges
    spots = {
        "top": [(7, 16, 2.2), (17, 19.5, 1.6), (20.5, 13.5, 1.0)],
        "fill": [(6, 6, 1.8), (16, 10, 2.4), (8.5, 18.5, 1.3), (20, 20, 1.6), (13, 3, 0.9)],
    }["top" if top else "fill"]
    for i, (x, y, r) in enumerate(spots):
        s.ellipse(x, y, r * 1.25, r, dark)
        s.ellipse(x - r * 0.3, y - r * 0.35, r * 0.55, r * 0.35, light, opacity=0.9)
    if not top:
        s.path("M3,13 Q8,11.5 12,13.5", "none", stroke=dark, sw=0.9, opacity=0.6)
        s.path("M14,23 Q18,21.5 22,23", "none", stroke=dark, sw=0.9, opacity=0.6)


def grass_top(s, left, right):
    base, light, dark = GRASS
    edge = open_ends(wave(-1, 26, 8.0, 1.6, 12.5, phase=0.5), left, right, 2.5, [(0, 12.5), (1.5, 11)])
    # soil shadow under the turf
    s.path(up_to_top([(x, y + 2.2) for x, y in edge]), EARTH[2], opacity=0.55)
    s.path(up_to_top(edge), base)
    s.path(smooth(edge), "none", stroke=dark, sw=1.3)
    # little blade tips hanging over the soil
    for x in (4.5, 11, 17.5, 23):
        if (left and x < 4) or (right and x > 21):
            continue
        yb = 8.0 + 1.6 * math.sin(2 * math.pi * x / 12.5 + 0.5)
        s.path(polyd([(x - 1.2, yb - 0.5), (x + 1.2, yb - 0.5), (x, yb + 2.4)]), base)
        s.line([(x - 1.1, yb + 0.2), (x, yb + 2.3), (x + 1.1, yb + 0.2)], dark, 0.7)
    s.rect(-1, 1.2, 27, 2.2, light)
    for x in (3, 9.5, 15.5, 21.5):
        if (left and x < 3) or (right and x > 22):
            continue
        s.path("M%s,4.2 q1.2,-1.6 2.4,0" % fmt(x), "none", stroke=light, sw=0.9)


def rock_fill(s, top):
    base, light, dark = NIGHT
    s.rect(-1, -1, 27, 27, dark)
    stones = [
        [(1.2, 1.2), (10.8, 1.0), (11.6, 9.6), (1.4, 10.4)],
        [(12.8, 1.2), (23.8, 1.4), (23.6, 10.2), (13.4, 9.8)],
        [(1.2, 12.2), (8.2, 11.8), (8.8, 23.8), (1.2, 23.8)],
        [(10.2, 11.4), (16.4, 12.0), (16.0, 23.8), (10.6, 23.8)],
        [(18.0, 12.2), (23.8, 12.0), (23.8, 23.8), (17.6, 23.8)],
    ]
    if top:
        stones = stones[2:]
    for st in stones:
        s.poly(st, base)
        (x0, y0), (x1, y1), (x2, y2), (x3, y3) = st
        s.line([(x3 + 0.6, y3 - 0.8), (x0 + 0.6, y0 + 0.7), (x1 - 0.8, y1 + 0.7)], light, 1.1, opacity=0.85)
        s.line([(x1 - 0.6, y1 + 1.2), (x2 - 0.6, y2 - 0.6), (x3 + 1.2, y3 - 0.6)], mix(dark, base, 0.3), 1.1)
    s.path("M4,16 l2,2.5 l-0.5,2.5", "none", stroke=dark, sw=0.8)
    s.circle(20.5, 17, 0.8, light, opacity=0.6)


def rock_top(s, left, right):
    base, light, dark = NIGHT
    edge = open_ends(wave(-1, 26, 8.5, 1.0, 25, phase=1.0), left, right, 2.5, [(0, 12)])
    s.path(up_to_top(edge), "#585ea0")
    s.path(smooth(edge), "none", stroke=dark, sw=1.4)
    s.rect(-1, 1.2, 27, 2.0, "#8a90cf")
    # moss dabs and a crack, all within the tile
    for x, y, w in ((5, 5.5, 3.5), (15, 6.2, 2.5), (20.5, 5, 2)):
        if (left and x < 4) or (right and x > 20):
            continue
        s.ellipse(x, y, w, 1.2, TEAL[0])
        s.ellipse(x - 0.6, y - 0.5, w * 0.5, 0.5, TEAL[1])
    s.path("M10,4 l1.5,2 l-0.8,1.8", "none", stroke=dark, sw=0.8)


def ice_fill(s, top):
    base, light, dark = ICE
    s.rect(-1, -1, 27, 27, mix(base, dark, 0.35))
    facets = [
        [(2, 12), (9, 10), (12, 17), (6, 23.5), (1, 21)],
        [(12.5, 10.5), (20, 11), (23.5, 16), (18.5, 23.5), (12.8, 18)],
    ]
    for fc in facets:
        s.poly(fc, base)
        s.line(fc[:3], light, 0.9, opacity=0.9)
    s.line([(9, 17.5), (10.5, 23.5)], dark, 0.8)
    s.circle(16, 14.5, 0.9, "#ffffff", opacity=0.9)
    s.circle(5, 15, 0.6, "#ffffff", opacity=0.8)


def snow_top(s, left, right):
    edge = open_ends(wave(-1, 26, 7.5, 1.5, 12.5, phase=2.0), left, right, 3, [(0, 12)])
    s.path(up_to_top(edge), SNOW[0])
    s.path(smooth([(x, y - 1.6) for x, y in edge]), "none", stroke=SNOW[2], sw=1.6)
    s.path(smooth(edge), "none", stroke="#7fb3d6", sw=1.1)
    for x in (6, 18):
        if (left and x < 5) or (right and x > 20):
            continue
        yb = 7.5 + 1.5 * math.sin(2 * math.pi * x / 12.5 + 2.0)
        s.path(polyd([(x - 1.5, yb - 0.4), (x + 1.5, yb - 0.4), (x, yb + 3)]), SNOW[0], stroke="#7fb3d6", sw=0.6)
    s.ellipse(8, 3, 2.2, 0.7, "#e9f3ff")
    s.ellipse(19, 2.6, 1.5, 0.6, "#e9f3ff")


def castle_fill(s, top):
    base, light, dark = CASTLE
    s.rect(-1, -1, 27, 27, mix(base, light, 0.35))
    rows = [(0, 12.5, (0, 25)), (12.5, 25, (12.5,))]
    for y0, y1, cuts in rows:
        if top and y1 <= 9:
            continue
        s.rect(-1, y0 + 1.2, 27, 1.3, light, opacity=0.55)
        s.line([(-1, y1 - 0.4), (26, y1 - 0.4)], dark, 1.3, cap="butt")
        for cx in cuts:
            s.line([(cx, y0), (cx, y1)], dark, 1.3, cap="butt")
    s.circle(6, 19, 0.8, dark, opacity=0.6)
    s.circle(19, 6.5, 0.7, dark, opacity=0.6)


def castle_top(s, left, right):
    base, light, dark = STONE
    x0 = 0 if left else -1
    x1 = 25 if right else 26
    s.rect(x0, 0, x1 - x0, 9, base)
    s.rect(x0, 1, x1 - x0, 2, light)
    s.rect(x0, 6.6, x1 - x0, 2.4, dark)
    s.line([(-1, 9.4), (26, 9.4)], CASTLE[2], 1.2, cap="butt")
    # slab joints every 25 px, at the tile edges
    for x in (0, 25):
        if (x == 0 and left) or (x == 25 and right):
            continue
        s.line([(x, 0), (x, 9)], dark, 1.0, cap="butt")


MATERIALS = {
    "grass": (earth_fill, grass_top, EARTH),
    "rock": (rock_fill, rock_top, NIGHT),
    "snow": (ice_fill, snow_top, ICE),
    "castle": (castle_fill, castle_top, CASTLE),
}


def ground_tile(material, top, left, right):
    fill, topper, pal = MATERIALS[material]
    s = tile()
    inner = Svg(0, 0)
    inner.defs = s.defs
    fill(inner, top)
    side_bands(inner, left, right, pal[1], pal[2])
    if top:
        topper(inner, left, right)
    cid = s.clip(tile_shape(top, left, right))
    s.group(inner.body, clip=cid)
    edge_lines(s, top, left, right)
    return s


def ground_set(material, names):
    top_names, low_names = names
    out = {}
    for i, ch in enumerate(top_names):
        out[ch] = ground_tile(material, True, i == 0, i == 2)
    for i, ch in enumerate(low_names):
        out[ch] = ground_tile(material, False, i == 0, i == 2)
    return out


def strip_set():
    """w x y: a one-row frozen strip on the bottom row (top and ends only)."""
    return {ch: ground_tile("snow", True, i == 0, i == 2) for i, ch in enumerate("wxy")}


def castle_inner_corner(step_up):
    """K / L: fill under a higher step, where the lower floor's slab runs into the wall."""
    s = ground_tile("castle", False, False, False)
    base, light, dark = STONE
    x0, x1 = (-1, 3.5) if step_up else (21.5, 26)
    s.rect(x0, 0, x1 - x0, 9, base)
    s.rect(x0, 1, x1 - x0, 2, light)
    s.rect(x0, 6.6, x1 - x0, 2.4, dark)
    s.line([(-1, 9.4) if step_up else (21.5, 9.4), (3.5, 9.4) if step_up else (26, 9.4)], CASTLE[2], 1.2)
    wall_x = 4 if step_up else 21
    s.rect(wall_x - (0 if step_up else 2), 0, 2, 10, CASTLE[2], opacity=0.8)
    s.line([(wall_x, 0), (wall_x, 9.5)], INK, 1, cap="butt")
    return s


# ---------------------------------------------------------------------------
# Tree-top platform: leafy cap i..m over a passable trunk n o p.
# ---------------------------------------------------------------------------

def cap_bottom(x):
    return 18.0 + 5.0 * abs(math.sin(math.pi * x / 12.5))


def trunk(s, x0, x1, left_edge, right_edge, y0=-1):
    """Bark of the passable trunk: darker than the walkable ground so it reads as behind."""
    base, light, dark = "#9a5a30", "#bf7a45", "#6b3a1d"
    s.rect(x0, y0, x1 - x0, 26 - y0 + 1, base)
    for gx in (3, 9, 15.5, 21):
        if x0 + 1 < gx < x1 - 1:
            s.path("M%s,%s Q%s,12 %s,26" % (fmt(gx), fmt(y0), fmt(gx + 1.2), fmt(gx)), "none", stroke=dark, sw=1.2)
            s.path("M%s,%s Q%s,12 %s,26" % (fmt(gx + 1.4), fmt(y0), fmt(gx + 2.6), fmt(gx + 1.4)), "none",
                   stroke=light, sw=0.7, opacity=0.5)
    if left_edge:
        s.rect(x0, y0, 2.5, 27 - y0, light, opacity=0.9)
        s.line([(x0 + 0.5, y0), (x0 + 0.5, 26)], INK, 1, cap="butt")
    if right_edge:
        s.rect(x1 - 3, y0, 3, 27 - y0, dark)
        s.line([(x1 - 0.5, y0), (x1 - 0.5, 26)], INK, 1, cap="butt")


TRUNK_X = 4  # the trunk's outer edge sits 4 px inside the outer stem tiles


def cap_tile(kind):
    """kind: 'i' left overhang, 'j' over the trunk's left edge, 'k' middle, 'l', 'm'."""
    s = tile()
    base, light, dark = LEAF
    if kind == "j":
        trunk(s, TRUNK_X, 26, True, False, y0=8)
    elif kind == "k":
        trunk(s, -1, 26, False, False, y0=8)
    elif kind == "l":
        trunk(s, -1, 25 - TRUNK_X, False, True, y0=8)
    lo, hi = -1, 26
    if kind == "i":
        lo = 1
    if kind == "m":
        hi = 24
    pts_b = [(x, cap_bottom(x)) for x in [lo + i * 0.5 for i in range(int((hi - lo) / 0.5) + 1)]]
    if kind == "i":
        d = "M26,0 L7,0 C2,0 0.5,4 0.5,8.5 C0.5,16 3,%s 6,%s" % (fmt(cap_bottom(6) + 1), fmt(cap_bottom(6)))
        d += " " + " ".join("L%s,%s" % (fmt(x), fmt(y)) for x, y in pts_b if x > 6) + " L26,0 Z"
    elif kind == "m":
        d = "M-1,0 L18,0 C23,0 24.5,4 24.5,8.5 C24.5,16 22,%s 19,%s" % (fmt(cap_bottom(19) + 1), fmt(cap_bottom(19)))
        d += " " + " ".join("L%s,%s" % (fmt(x), fmt(y)) for x, y in reversed(pts_b) if x < 19) + " L-1,0 Z"
    else:
        d = "M-1,0 L26,0 " + " ".join("L%s,%s" % (fmt(x), fmt(y)) for x, y in reversed(pts_b)) + " Z"
    cid = s.clip(d)
    inner = Svg(0, 0)
    inner.rect(-1, -1, 27, 27, base)
    # shade under the cap and leafy clusters
    inner.path(" ".join(["M-1,26"] + ["L%s,%s" % (fmt(x), fmt(cap_bottom(x) - 3.5)) for x in range(-1, 27)]) +
               " L26,26 Z", dark)
    for cx in (6.25, 18.75):
        inner.path("M%s,15 a5.5,4.5 0 0 1 11,0" % fmt(cx - 5.5), "none", stroke=dark, sw=1.1, opacity=0.8)
        inner.path("M%s,12 a4,3 0 0 1 7,0" % fmt(cx - 3.5), "none", stroke=light, sw=1.2, opacity=0.9)
    for cx in (0, 12.5, 25):
        inner.path("M%s,8.5 a4.5,3.5 0 0 1 9,0" % fmt(cx - 4.5), "none", stroke=dark, sw=1, opacity=0.6)
        inner.path("M%s,6.5 a3,2.2 0 0 1 5,0" % fmt(cx - 2.5), "none", stroke=light, sw=1, opacity=0.8)
    inner.rect(-1, 1.2, 27, 2.2, light)
    s.group(inner.body, clip=cid)
    # outline: top edge and the scalloped underside
    if kind == "i":
        s.path("M26,0.5 L7,0.5 C2.5,0.5 0.5,4 0.5,8.5 C0.5,16 3,%s 6,%s " % (fmt(cap_bottom(6) + 1), fmt(cap_bottom(6)))
               + " ".join("L%s,%s" % (fmt(x), fmt(y)) for x, y in pts_b if x > 6), "none", stroke=INK, sw=1)
    elif kind == "m":
        s.path("M-1,0.5 L18,0.5 C22.5,0.5 24.5,4 24.5,8.5 C24.5,16 22,%s 19,%s " % (fmt(cap_bottom(19) + 1),
               fmt(cap_bottom(19))) + " ".join("L%s,%s" % (fmt(x), fmt(y)) for x, y in reversed(pts_b) if x < 19),
               "none", stroke=INK, sw=1)
    else:
        s.line([(-1, 0.5), (26, 0.5)], INK, 1, cap="butt")
        s.path("M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts_b), "none", stroke=INK, sw=1)
    return s


def stem_tile(kind):
    s = tile()
    if kind == "n":
        trunk(s, TRUNK_X, 26, True, False)
    elif kind == "o":
        trunk(s, -1, 26, False, False)
    else:
        trunk(s, -1, 25 - TRUNK_X, False, True)
    return s


# ---------------------------------------------------------------------------
# Single blocks
# ---------------------------------------------------------------------------

def bevel_block(s, pal, inset=0.5, bevel=4.0, rx=1.5, outline=INK):
    base, light, dark = pal
    a, b = inset, 25 - inset
    s.rect(a, a, b - a, b - a, base, rx=rx)
    s.poly([(a, a), (b, a), (b - bevel, a + bevel), (a + bevel, a + bevel)], light)
    s.poly([(a, a), (a + bevel, a + bevel), (a + bevel, b - bevel), (a, b)], mix(light, base, 0.45))
    s.poly([(b, a), (b, b), (b - bevel, b - bevel), (b - bevel, a + bevel)], mix(dark, base, 0.35))
    s.poly([(a, b), (b, b), (b - bevel, b - bevel), (a + bevel, b - bevel)], dark)
    s.rect(a, a, b - a, b - a, "none", rx=rx, stroke=outline, sw=1)


def hard_block():
    s = tile()
    bevel_block(s, STONE)
    base, light, dark = STONE
    # a chiselled cross-hatch in the face
    s.line([(8, 12.5), (17, 12.5)], dark, 1.1)
    s.line([(12.5, 8), (12.5, 17)], dark, 1.1)
    s.line([(8.8, 13.4), (17, 13.4)], light, 0.6, opacity=0.8)
    return s


def hard_block_dark():
    s = tile()
    bevel_block(s, NIGHT)
    base, light, dark = NIGHT
    s.path("M7,9 L11,13 L9,17", "none", stroke=dark, sw=1.1)
    s.path("M15,7.5 L17.5,11", "none", stroke=dark, sw=1.0)
    s.circle(16.5, 16.5, 1.3, light, opacity=0.7)
    return s


def masonry(kind):
    """A: one big dressed stone. B: two courses of smaller stones. C/D: end stones."""
    s = tile()
    base, light, dark = CASTLE
    face = mix(base, light, 0.35)
    s.rect(-1, -1, 27, 27, dark)

    def stone(x0, y0, x1, y1):
        s.rect(x0, y0, x1 - x0, y1 - y0, face, rx=1)
        s.rect(x0, y0, x1 - x0, 1.8, mix(light, "#ffffff", 0.15), rx=0.9)
        s.rect(x0, y0, 1.6, y1 - y0, light, rx=0.8)
        s.rect(x0, y1 - 2, x1 - x0, 2, base, rx=1)
        s.rect(x1 - 1.6, y0, 1.6, y1 - y0, base, rx=0.8)

    if kind == "A":
        stone(0.8, 0.8, 24.2, 24.2)
        s.path("M6,8 l3,2 l-1,3", "none", stroke=dark, sw=0.9)
        s.circle(17, 16, 1.1, dark, opacity=0.7)
    elif kind == "B":
        stone(0.8, 0.8, 24.2, 11.9)
        stone(0.8, 13.1, 11.9, 24.2)
        stone(13.1, 13.1, 24.2, 24.2)
    else:
        left = kind == "C"
        stone(0.8, 0.8, 24.2, 24.2)
        # the end stone is chamfered on its open side and carries a carved diamond
        if left:
            s.poly([(-1, -1), (5, -1), (-1, 5)], INK)
            s.poly([(-1, 26), (5, 26), (-1, 20)], INK)
            s.line([(0.5, 4.5), (4.5, 0.5)], light, 1.2)
            s.line([(0.5, 4.5), (0.5, 20.5), (4.5, 24.5)], INK, 1)
        else:
            s.poly([(26, -1), (20, -1), (26, 5)], INK)
            s.poly([(26, 26), (20, 26), (26, 20)], INK)
            s.line([(20.5, 0.5), (24.5, 4.5), (24.5, 20.5), (20.5, 24.5)], INK, 1)
        cx = 11.5 if left else 13.5
        s.poly([(cx, 7), (cx + 5, 12.5), (cx, 18), (cx - 5, 12.5)], base)
        s.line([(cx - 5, 12.5), (cx, 7), (cx + 5, 12.5)], dark, 1)
        s.line([(cx - 5, 12.5), (cx, 18), (cx + 5, 12.5)], light, 1)
    return s


def castle_bridge():
    s = tile()
    base, light, dark = EARTH
    s.rect(-1, 0, 27, 9, mix(base, dark, 0.3))
    s.rect(-1, 1, 27, 2, light, opacity=0.8)
    for x in (0, 12.5, 25):
        s.line([(x, 0), (x, 9)], INK, 1, cap="butt")
    s.line([(-1, 0.5), (26, 0.5)], INK, 1, cap="butt")
    s.line([(-1, 9.2), (26, 9.2)], INK, 1.2, cap="butt")
    cb, cl, cd = CASTLE
    # iron truss beneath the planks
    s.rect(-1, 9.5, 27, 3.5, cd)
    s.rect(-1, 21, 27, 3.5, cd)
    s.line([(0, 13), (12.5, 21), (25, 13)], cl, 2.2)
    s.line([(0, 21), (12.5, 13), (25, 21)], cb, 2.2)
    s.line([(-1, 24.5), (26, 24.5)], INK, 1, cap="butt")
    for x in (6.25, 18.75):
        s.circle(x, 11.3, 1.0, GOLD[2])
        s.circle(x, 22.8, 1.0, GOLD[2])
    return s


def pivot_block():
    s = tile()
    bevel_block(s, CASTLE)
    base, light, dark = CASTLE
    s.circle(12.5, 12.5, 6.2, dark, stroke=INK, sw=1)
    s.circle(12.5, 12.5, 4.3, GOLD[2])
    s.circle(12.5, 12.5, 3.0, GOLD[0])
    s.circle(11.5, 11.4, 1.2, GOLD[1])
    for x, y in ((4.5, 4.5), (20.5, 4.5), (4.5, 20.5), (20.5, 20.5)):
        s.circle(x, y, 1.0, light)
    return s


def walkway():
    s = tile()
    base, light, dark = ("#7fa8c8", "#d4ecfb", "#3f6a8c")
    s.rect(-1, 0, 27, 7, base)
    s.rect(-1, 1, 27, 1.8, light)
    s.rect(-1, 5, 27, 2, dark)
    s.line([(-1, 0.5), (26, 0.5)], INK, 1, cap="butt")
    s.line([(-1, 7.3), (26, 7.3)], INK, 1, cap="butt")
    for x in (4, 12.5, 21):
        s.circle(x, 3.6, 0.9, dark)
    # open lattice under the deck
    s.rect(1.5, 7, 3, 17.5, dark, stroke=INK, sw=0.8)
    s.rect(20.5, 7, 3, 17.5, dark, stroke=INK, sw=0.8)
    s.line([(4.5, 9), (20.5, 22)], base, 2)
    s.line([(20.5, 9), (4.5, 22)], base, 2)
    s.line([(-1, 23.2), (26, 23.2)], dark, 2.2, cap="butt")
    s.line([(-1, 24.5), (26, 24.5)], INK, 1, cap="butt")
    s.path("M5,7.5 l1,3 l1,-3 Z", "#dff6ff")
    s.path("M17,7.5 l1,4 l1,-4 Z", "#dff6ff")
    return s


def pillar():
    s = tile()
    base, light, dark = STONE
    s.rect(2.5, -1, 20, 27, base)
    s.rect(4.5, -1, 3, 27, light)
    s.rect(9.5, -1, 1.4, 27, light, opacity=0.8)
    s.rect(15, -1, 1.2, 27, dark, opacity=0.7)
    s.rect(18.5, -1, 4, 27, dark)
    s.line([(3, -1), (3, 26)], INK, 1, cap="butt")
    s.line([(22, -1), (22, 26)], INK, 1, cap="butt")
    # a collar ring every tile, centred so that stacked pieces read as one column
    s.rect(1.5, 10.5, 22, 4, light, rx=1, stroke=INK, sw=1)
    s.rect(1.5, 13, 22, 1.5, dark, rx=0.5)
    return s


def cannon_base():
    s = tile()
    base, light, dark = CASTLE
    s.rect(0.5, 0.5, 24, 24, base, rx=2, stroke=INK, sw=1)
    s.rect(1.5, 1.5, 22, 2, light, rx=1)
    s.rect(1.5, 21, 22, 3, dark, rx=1)
    s.rect(0.5, 8, 24, 5, GOLD[2], stroke=INK, sw=0.8)
    s.rect(1, 8.8, 23, 1.4, GOLD[0])
    for x in (4.5, 20.5):
        s.circle(x, 17, 1.4, light, stroke=INK, sw=0.6)
    s.circle(12.5, 17.2, 2.2, dark, stroke=INK, sw=0.7)
    return s


def cannon_head():
    """An iron ball turret with a stubby barrel on each side, since it fires either way."""
    s = tile()
    base, light, dark = CASTLE
    s.rect(7.5, 19, 10, 6, dark, stroke=INK, sw=0.8)
    s.rect(2, 8.5, 21, 9, mix(base, light, 0.2), stroke=INK, sw=1)
    s.rect(2.5, 9.6, 20, 2, light)
    s.rect(2.5, 14.4, 20, 2.2, dark)
    for x0 in (0.5, 21.5):
        s.rect(x0, 6.5, 3, 13, mix(base, light, 0.5), rx=1, stroke=INK, sw=1)
    s.circle(12.5, 13, 7, base, stroke=INK, sw=1)
    s.path("M7,15 A5.8,5.8 0 0 1 15.5,7.4 A6.4,6.4 0 0 0 8.6,10.4 Z", light)
    s.path("M9.5,19.2 A6.3,6.3 0 0 0 18.8,13.6 A7,7 0 0 1 12.5,20 Z", dark)
    s.circle(9.6, 9.8, 1.1, "#ffffff", opacity=0.6)
    s.rect(10.3, 3.5, 4.4, 3.2, GOLD[0], rx=1.1, stroke=INK, sw=0.8)
    s.rect(11, 4.1, 1.3, 1.8, GOLD[1])
    return s


def castle_block():
    s = tile()
    bevel_block(s, CASTLE, bevel=3.5)
    base, light, dark = CASTLE
    # an arrow slit
    s.rect(10.5, 6.5, 4, 12, INK, rx=2)
    s.rect(11.3, 7.5, 1.2, 9, dark, rx=0.6)
    return s


def bridge():
    s = tile()
    base, light, dark = EARTH
    # planks
    for x0 in (0, 12.5):
        s.rect(x0 + 0.3, 0.5, 12, 7.5, base, rx=1)
        s.rect(x0 + 0.8, 1.2, 11, 1.6, light, rx=0.8)
        s.rect(x0 + 0.3, 6, 12, 2, dark, rx=1)
        s.circle(x0 + 3, 4.5, 0.7, dark)
        s.circle(x0 + 9.5, 4.5, 0.7, dark)
    s.line([(-1, 0.5), (26, 0.5)], INK, 1, cap="butt")
    s.line([(-1, 8.2), (26, 8.2)], INK, 1, cap="butt")
    for x in (0, 12.5, 25):
        s.line([(x, 0.5), (x, 8.2)], INK, 0.9, cap="butt")
    # a sagging rope lashed under every plank pair
    s.path("M-1,10 Q12.5,17.5 26,10", "none", stroke=INK, sw=2.4)
    s.path("M-1,10 Q12.5,17.5 26,10", "none", stroke="#e8c48a", sw=1.2)
    for x in (6.25, 18.75):
        s.line([(x, 8.2), (x, 12.6)], "#b58a52", 1.2)
    return s


# ---------------------------------------------------------------------------

def default_tiles():
    out = pipe_tiles(0)
    out.update(ground_set("grass", ("cde", "fgh")))
    out.update(ground_set("rock", ("qrs", "tuv")))
    out.update(ground_set("castle", ("EFG", "HIJ")))
    out.update(strip_set())
    for ch in "ijklm":
        out[ch] = cap_tile(ch)
    for ch in "nop":
        out[ch] = stem_tile(ch)
    out["z"] = bridge()
    for ch in "ABCD":
        out[ch] = masonry(ch)
    out["K"] = castle_inner_corner(True)
    out["L"] = castle_inner_corner(False)
    out["M"] = hard_block()
    out["N"] = hard_block_dark()
    out["O"] = castle_bridge()
    out["P"] = pivot_block()
    out["Q"] = walkway()
    out["R"] = pillar()
    out["S"] = cannon_base()
    out["T"] = cannon_head()
    out["U"] = castle_block()
    return out


WHAT = {
    "0": "pipe mouth up, left half", "1": "pipe mouth up, right half",
    "2": "pipe shaft, left half", "3": "pipe shaft, right half",
    "4": "pipe mouth down, left half", "5": "pipe mouth down, right half",
    "6": "horizontal pipe, upper left (mouth)", "7": "horizontal pipe, upper middle",
    "8": "horizontal pipe, upper right (collar)", "9": "horizontal pipe, lower left (mouth)",
    "a": "horizontal pipe, lower middle", "b": "horizontal pipe, lower right (collar)",
    "c": "ground top-left", "d": "ground top", "e": "ground top-right",
    "f": "ground left side", "g": "ground fill", "h": "ground right side",
    "i": "tree-top cap, left overhang", "j": "tree-top cap over the trunk's left edge",
    "k": "tree-top cap middle", "l": "tree-top cap over the trunk's right edge",
    "m": "tree-top cap, right overhang", "n": "trunk left edge (behind)", "o": "trunk middle (behind)",
    "p": "trunk right edge (behind)", "q": "rock ground top-left", "r": "rock ground top",
    "s": "rock ground top-right", "t": "rock ground left side", "u": "rock ground fill",
    "v": "rock ground right side", "w": "frozen strip left end", "x": "frozen strip middle",
    "y": "frozen strip right end", "z": "plank bridge", "A": "castle masonry, big stone",
    "B": "castle masonry, two courses", "C": "castle masonry left end", "D": "castle masonry right end",
    "E": "castle floor top-left", "F": "castle floor top", "G": "castle floor top-right",
    "H": "castle floor left side", "I": "castle floor fill", "J": "castle floor right side",
    "K": "castle inner corner at the foot of a step up (under E, right of F)",
    "L": "castle inner corner at the foot of a step down (under G, left of F)",
    "M": "hard block", "N": "underground hard block", "O": "castle bridge block",
    "P": "circling-fire pivot block", "Q": "frosty walkway", "R": "pillar / cannon pedestal",
    "S": "cannon base", "T": "cannon head (fires both ways)", "U": "castle block",
}


def build(reg):
    for ch, s in sorted(default_tiles().items()):
        reg.save(s, "Wall_" + ch, "Wall_" + ch, "%s; %s" % (WHAT[ch], NOTE))
    names = {1: "dusk violet-blue with copper rims", 2: "frosted cyan with pale stone rims",
             3: "grey-violet stone with rust rims"}
    for theme in (1, 2, 3):
        for ch, s in sorted(pipe_tiles(theme).items()):
            reg.save(s, "theme%d/Wall_%s" % (theme, ch), "Wall_" + ch,
                     "theme %d: %s, %s; %s" % (theme, WHAT[ch], names[theme], NOTE))
