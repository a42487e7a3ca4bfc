"""What the world pictures add to the shared kit: SVG primitives with fill and
stroke attributes, clipped groups, gradients, waves and Catmull-Rom outlines, and
the registry behind the size table."""

import math

from svgkit import INK, Picture, fmt, poly, pt

# A few world-only tints for the themes (used sparingly).
MORTAR = "#3b1e16"
COPPER = ("#c77b3f", "#f0b070", "#8c4f2a")
FROST_LEAF = ("#9fd8d0", "#e2fbf6", "#5fa7a8")


def pts(points):
    return " ".join(pt(p) for p in points)


class Svg(Picture):
    SEP = "\n"

    # --- primitives -------------------------------------------------------
    def rect(self, x, y, w, h, fill, rx=0, stroke=None, sw=1, opacity=None):
        a = 'x="%s" y="%s" width="%s" height="%s"' % (fmt(x), fmt(y), fmt(w), fmt(h))
        if rx:
            a += ' rx="%s"' % fmt(rx)
        self.raw("<rect %s%s/>" % (a, paint(fill, stroke, sw, opacity)))

    def path(self, d, fill="none", stroke=None, sw=1, opacity=None, extra=""):
        self.raw('<path d="%s"%s%s/>' % (d, paint(fill, stroke, sw, opacity), extra))

    def poly(self, points, fill="none", stroke=None, sw=1, opacity=None):
        self.raw('<polygon points="%s"%s/>' % (pts(points), paint(fill, stroke, sw, opacity)))

    def line(self, points, stroke=INK, sw=1, opacity=None, cap="round"):
        self.raw('<polyline points="%s"%s stroke-linecap="%s"/>'
                 % (pts(points), paint(None, stroke, sw, opacity), cap))

    def circle(self, cx, cy, r, fill, stroke=None, sw=1, opacity=None):
        self.raw('<circle cx="%s" cy="%s" r="%s"%s/>'
                 % (fmt(cx), fmt(cy), fmt(r), paint(fill, stroke, sw, opacity)))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=1, opacity=None):
        self.raw('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>'
                 % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), paint(fill, stroke, sw, opacity)))

    def group(self, inner, transform=None, opacity=None, clip=None):
        a = ""
        if transform:
            a += ' transform="%s"' % transform
        if opacity is not None:
            a += ' opacity="%s"' % fmt(opacity)
        if clip:
            a += ' clip-path="url(#%s)"' % clip
        self.raw("<g%s>%s</g>" % (a, "".join(inner)))

    def clip_rect(self, x, y, w, h):
        cid = self.uid("c")
        self.defs.append(
            '<clipPath id="%s"><rect x="%s" y="%s" width="%s" height="%s"/></clipPath>'
            % (cid, fmt(x), fmt(y), fmt(w), fmt(h))
        )
        return cid

    def lingrad(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        gid = self.uid("g")
        s = "".join(
            '<stop offset="%s" stop-color="%s"%s/>'
            % (fmt(o), c, (' stop-opacity="%s"' % fmt(op)) if op is not None else "")
            for o, c, op in [(st + (None,))[:3] for st in stops]
        )
        self.defs.append(
            '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s" gradientUnits="%s">%s</linearGradient>'
            % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), units, s)
        )
        return "url(#%s)" % gid


def paint(fill, stroke, sw, opacity):
    a = ' fill="%s"' % (fill if fill else "none")
    if stroke:
        a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, fmt(sw))
    if opacity is not None:
        a += ' opacity="%s"' % fmt(opacity)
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
    """Catmull-Rom through points, as an SVG path string."""
    if len(points) < 2:
        return ""
    p = list(points)
    if closed:
        p = [p[-1]] + p + [p[0], p[1]]
    else:
        p = [p[0]] + p + [p[-1]]
    d = "M%s,%s" % (fmt(p[1][0]), fmt(p[1][1]))
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s,%s %s,%s %s,%s" % (fmt(c1[0]), fmt(c1[1]), fmt(c2[0]), fmt(c2[1]), fmt(p2[0]), fmt(p2[1]))
    if closed:
        d += " Z"
    return d


def polyd(points):
    """A closed polygon path, spaced like the rest of the world's path text."""
    return poly(points, closed=False) + " Z"


def mix(c1, c2, t):
    a = [int(c1[i : i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i : i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


class Registry:
    """Collects every written picture with its size note for the size table."""

    def __init__(self):
        self.rows = []

    def save(self, svg, rel, name, note):
        svg.save(rel + ".svg")
        self.rows.append((name, rel + ".svg", svg.w, svg.h, note))
