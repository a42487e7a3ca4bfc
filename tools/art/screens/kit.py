"""A tiny SVG writer for the screen pictures: outlined cartoon shapes in layers.

A layer first lays the dark ink for all of its parts, then paints each part
with its base colour over a shade on the lower right and an optional
highlight on the upper left, so touching parts share one clean outline.
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.normpath(os.path.join(HERE, "..", "..", "..", "assets", "art"))

INK = "#2a1f3d"

# Palette from the style guide: (base, light, dark).
GRASS = ("#5cbf3f", "#9be35f", "#3a8a2e")
EARTH = ("#c77b3f", "#e6a35f", "#8c4f2a")
STONE = ("#9096b0", "#c3c8dc", "#5d6280")
CASTLE = ("#4b4663", "#6b6688", "#2f2b42")
BRICK = ("#c8552f", "#ec8050", "#8a3320")
GOLD = ("#ffc93a", "#fff1a6", "#c8871a")
TEAL = ("#2fa873", "#74e3a8", "#1c6c4a")
ICE = ("#4fb6e8", "#a8e4ff", "#2a6f9e")
LAVA = ("#ff6a1f", "#ffd04a", "#b3260f")
NIGHT = ("#3b3f7a", "#6a6fb5", "#20224a")
SNOW = ("#ffffff", "#ffffff", "#d6e4f5")
WHITE = ("#ffffff", "#ffffff", "#c9d8ee")  # lettering: white with a cool shade
LEAF = ("#3fae4a", "#7bd66a", "#23733a")
SKIN = ("#ffd2a8", "#ffe6cc", "#d9966b")
HAIR = ("#ff7a22", "#ffb14a", "#c8461a")
SCARF = ("#e0482c", "#f07a50", "#8a3320")
BOOT = ("#6b3a22", "#9a5a34", "#3f2214")
BLUSH = "#ff9a85"


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pt(p):
    return f"{fmt(p[0])},{fmt(p[1])}"


def ellipse(cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    return (f"M{fmt(cx - rx)},{fmt(cy)}a{fmt(rx)},{fmt(ry)} 0 1,0 {fmt(2 * rx)},0"
            f"a{fmt(rx)},{fmt(ry)} 0 1,0 {fmt(-2 * rx)},0Z")


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{fmt(x + r)},{fmt(y)}H{fmt(x + w - r)}A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + w)},{fmt(y + r)}"
            f"V{fmt(y + h - r)}A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + w - r)},{fmt(y + h)}"
            f"H{fmt(x + r)}A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x)},{fmt(y + h - r)}"
            f"V{fmt(y + r)}A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + r)},{fmt(y)}Z")


def poly(points, closed=True):
    d = "M" + " L".join(pt(p) for p in points)
    return d + ("Z" if closed else "")


def blob(points, tension=1.0, closed=True):
    """Smooth path through points; a point (x, y, 's') is a sharp corner."""
    n = len(points)
    sharp = [len(p) > 2 and p[2] == "s" for p in points]
    d = [f"M{pt(points[0])}"]
    last = n if closed else n - 1
    k = tension / 6.0
    for i in range(last):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1, p2 = points[i], points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = p1 if sharp[i] else (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = p2 if sharp[(i + 1) % n] else (p2[0] - (p3[0] - p1[0]) * k,
                                            p2[1] - (p3[1] - p1[1]) * k)
        d.append(f"C{pt(c1)} {pt(c2)} {pt(p2)}")
    return "".join(d) + ("Z" if closed else "")


def polar(c, r, deg):
    a = math.radians(deg)
    return (c[0] + r * math.cos(a), c[1] + r * math.sin(a))


def star(c, r_out, r_in, n=5, start=-90.0, round_tips=False):
    pts = []
    for i in range(2 * n):
        p = polar(c, r_out if i % 2 == 0 else r_in, start + i * 180.0 / n)
        pts.append(p if round_tips else (p[0], p[1], "s"))
    return blob(pts, 0.35) if round_tips else poly(pts)


class Part:
    """One outlined shape: a filled path, or a round stroked line when width is set."""

    def __init__(self, d, colors, width=None, outline=1.0, off=1.2, light_d=None,
                 opacity=None):
        self.d = d
        self.base, self.light, self.dark = colors if isinstance(colors, tuple) else (
            colors, None, None)
        self.width = width
        self.outline = outline
        self.off = off if isinstance(off, tuple) else (off, off)
        self.light_d = light_d
        self.opacity = opacity


class Pic:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs, self.body = [], []
        self._n = 0

    def uid(self, prefix="c"):
        self._n += 1
        return f"{prefix}{self._n}"

    def raw(self, s):
        self.body.append(s)

    def path(self, d, fill="none", stroke=None, width=None, extra=""):
        a = [f'd="{d}"', f'fill="{fill}"']
        if stroke:
            a.append(f'stroke="{stroke}" stroke-width="{fmt(width)}" stroke-linecap="round" '
                     'stroke-linejoin="round"')
        if extra:
            a.append(extra)
        self.body.append(f"<path {' '.join(a)}/>")

    def line(self, d, color, width, extra=""):
        self.path(d, "none", color, width, extra)

    def rect(self, x, y, w, h, fill, extra=""):
        self.body.append(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" '
                         f'fill="{fill}" {extra}/>')

    def clip(self, d):
        cid = self.uid()
        self.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        return cid

    def gradient(self, stops, x1=0, y1=0, x2=0, y2=1, radial=False, user=None):
        """stops: [(offset, colour, opacity)]; user=(x1,y1,x2,y2) or (cx,cy,r) in pixels."""
        gid = self.uid("g")
        st = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>'
                     for o, c, a in stops)
        if radial:
            cx, cy, r = user
            self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" '
                             f'cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}">{st}</radialGradient>')
        elif user:
            ux1, uy1, ux2, uy2 = user
            self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" '
                             f'x1="{fmt(ux1)}" y1="{fmt(uy1)}" x2="{fmt(ux2)}" y2="{fmt(uy2)}">'
                             f'{st}</linearGradient>')
        else:
            self.defs.append(f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" '
                             f'x2="{fmt(x2)}" y2="{fmt(y2)}">{st}</linearGradient>')
        return f"url(#{gid})"

    def group(self, extra):
        self.body.append(f"<g {extra}>")

    def end(self):
        self.body.append("</g>")

    def layer(self, parts):
        parts = [p for p in parts if p is not None]
        for p in parts:
            if p.outline <= 0:
                continue
            if p.width is None:
                self.path(p.d, INK, INK, 2 * p.outline)
            else:
                self.line(p.d, INK, p.width + 2 * p.outline)
        for p in parts:
            self._paint(p)

    def one(self, *args, **kw):
        self.layer([Part(*args, **kw)])

    def _paint(self, p):
        op = f'opacity="{fmt(p.opacity)}"' if p.opacity is not None else ""
        dx, dy = p.off
        if p.width is not None:
            if p.dark:
                self.line(p.d, p.dark, p.width, op)
                self.line(p.d, p.base, p.width * 0.6,
                          f'transform="translate({fmt(-dx * 0.4)},{fmt(-dy * 0.4)})" {op}')
            else:
                self.line(p.d, p.base, p.width, op)
            if p.light and p.light_d:
                self.line(p.light_d, p.light, p.width * 0.25, op)
            return
        if not p.dark and not p.light_d:
            self.path(p.d, p.base, extra=op)
            return
        cid = self.clip(p.d)
        inner = []
        if p.dark:
            inner.append(f'<path d="{p.d}" fill="{p.dark}"/>')
            inner.append(f'<path d="{p.d}" fill="{p.base}" '
                         f'transform="translate({fmt(-dx)},{fmt(-dy)})"/>')
        else:
            inner.append(f'<path d="{p.d}" fill="{p.base}"/>')
        if p.light_d and p.light:
            inner.append(f'<path d="{p.light_d}" fill="{p.light}"/>')
        self.body.append(f'<g clip-path="url(#{cid})" {op}>' + "".join(inner) + "</g>")

    def svg(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return head + defs + "".join(self.body) + "</svg>\n"

    def save(self, rel):
        path = os.path.join(ART, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(self.svg())
        return rel


def eye(pic, cx, cy, rx, ry, shine=True):
    """A big cartoon eye: dark oval with one bright shine at the top left."""
    pic.path(ellipse(cx, cy, rx, ry), INK)
    if shine:
        pic.path(ellipse(cx - rx * 0.3, cy - ry * 0.38, rx * 0.42, ry * 0.34), "#ffffff")
