"""Tiny SVG writer shared by the world-art generators (standard library only)."""

import math
import os

ART = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets", "art"))

OUT = "#2a1f3d"  # outline ink used for every edge that faces the air

# Palette from the style guide: (base, light, dark).
GRASS = ("#5cbf3f", "#9be35f", "#3a8a2e")
EARTH = ("#c77b3f", "#e6a35f", "#8c4f2a")
STONE = ("#9096b0", "#c3c8dc", "#5d6280")
CASTLE = ("#4b4663", "#6b6688", "#2f2b42")
BRICK = ("#c8552f", "#ec8050", "#8a3320")
MORTAR = "#3b1e16"
GOLD = ("#ffc93a", "#fff1a6", "#c8871a")
TEAL = ("#2fa873", "#74e3a8", "#1c6c4a")
ICE = ("#4fb6e8", "#a8e4ff", "#2a6f9e")
LAVA = ("#ff6a1f", "#ffd04a", "#b3260f")
NIGHT = ("#3b3f7a", "#6a6fb5", "#20224a")
SNOW = ("#ffffff", "#ffffff", "#d6e4f5")
LEAF = ("#3fae4a", "#7bd66a", "#23733a")
# A few tints for the themes (used sparingly).
COPPER = ("#c77b3f", "#f0b070", "#8c4f2a")
RUST = ("#a9532b", "#d98050", "#6b2d17")
FROST_LEAF = ("#9fd8d0", "#e2fbf6", "#5fa7a8")


def f(v):
    """Format a number compactly for path data."""
    if isinstance(v, str):
        return v
    r = round(v, 2)
    if r == int(r):
        return str(int(r))
    return ("%.2f" % r).rstrip("0")


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, stem):
        self._ids += 1
        return "%s%d" % (stem, self._ids)

    def add(self, s):
        self.body.append(s)
        return self

    # --- primitives -------------------------------------------------------
    def rect(self, x, y, w, h, fill, rx=0, stroke=None, sw=1, opacity=None):
        a = 'x="%s" y="%s" width="%s" height="%s"' % (f(x), f(y), f(w), f(h))
        if rx:
            a += ' rx="%s"' % f(rx)
        return self.add("<rect %s%s/>" % (a, paint(fill, stroke, sw, opacity)))

    def path(self, d, fill="none", stroke=None, sw=1, opacity=None, extra=""):
        return self.add('<path d="%s"%s%s/>' % (d, paint(fill, stroke, sw, opacity), extra))

    def poly(self, points, fill="none", stroke=None, sw=1, opacity=None):
        return self.add('<polygon points="%s"%s/>' % (pts(points), paint(fill, stroke, sw, opacity)))

    def line(self, points, stroke=OUT, sw=1, opacity=None, cap="round"):
        return self.add(
            '<polyline points="%s"%s stroke-linecap="%s"/>'
            % (pts(points), paint(None, stroke, sw, opacity), cap)
        )

    def circle(self, cx, cy, r, fill, stroke=None, sw=1, opacity=None):
        return self.add(
            '<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), paint(fill, stroke, sw, opacity))
        )

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=1, opacity=None):
        return self.add(
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>'
            % (f(cx), f(cy), f(rx), f(ry), paint(fill, stroke, sw, opacity))
        )

    def group(self, inner, transform=None, opacity=None, clip=None):
        a = ""
        if transform:
            a += ' transform="%s"' % transform
        if opacity is not None:
            a += ' opacity="%s"' % f(opacity)
        if clip:
            a += ' clip-path="url(#%s)"' % clip
        return self.add("<g%s>%s</g>" % (a, "".join(inner)))

    def clip_rect(self, x, y, w, h):
        cid = self.uid("c")
        self.defs.append(
            '<clipPath id="%s"><rect x="%s" y="%s" width="%s" height="%s"/></clipPath>'
            % (cid, f(x), f(y), f(w), f(h))
        )
        return cid

    def clip_path(self, d):
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
        return cid

    def lingrad(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        gid = self.uid("g")
        s = "".join(
            '<stop offset="%s" stop-color="%s"%s/>'
            % (f(o), c, (' stop-opacity="%s"' % f(op)) if op is not None else "")
            for o, c, op in [(st + (None,))[:3] for st in stops]
        )
        self.defs.append(
            '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s" gradientUnits="%s">%s</linearGradient>'
            % (gid, f(x1), f(y1), f(x2), f(y2), units, s)
        )
        return "url(#%s)" % gid

    # --- output -------------------------------------------------------------
    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (
            self.w,
            self.h,
            self.w,
            self.h,
        )
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return head + "\n" + defs + "\n".join(self.body) + "\n</svg>\n"

    def save(self, rel):
        path = os.path.join(ART, rel + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(self.text())
        return path


def paint(fill, stroke, sw, opacity):
    a = ' fill="%s"' % (fill if fill else "none")
    if stroke:
        a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, f(sw))
    if opacity is not None:
        a += ' opacity="%s"' % f(opacity)
    return a


def wave(x0, x1, y0, amp, period, phase=0.0, step=1.0):
    """Points of a sine wave y0 + amp*sin(2*pi*(x/period) + phase) from x0 to x1."""
    out = []
    n = max(2, int(math.ceil((x1 - x0) / step)))
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        out.append((x, y0 + amp * math.sin(2 * math.pi * x / period + phase)))
    return out


def smooth(points, closed=False):
    """Catmull-Rom through points, as an SVG path string (no M prefix handling for closed)."""
    if len(points) < 2:
        return ""
    p = list(points)
    if closed:
        p = [p[-1]] + p + [p[0], p[1]]
    else:
        p = [p[0]] + p + [p[-1]]
    d = "M%s,%s" % (f(p[1][0]), f(p[1][1]))
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    if closed:
        d += " Z"
    return d


def polyd(points, closed=True):
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in points)
    return d + (" Z" if closed else "")


def mix(c1, c2, t):
    a = [int(c1[i : i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i : i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


class Registry:
    """Collects every written picture with its size note for the size table."""

    def __init__(self):
        self.rows = []

    def save(self, svg, rel, name, note):
        svg.save(rel)
        self.rows.append((name, rel + ".svg", svg.w, svg.h, note))
