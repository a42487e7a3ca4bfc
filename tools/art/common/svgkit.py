"""The drawing kit the art generators share (standard library only): the style
guide's palette, number and path text, smooth outlines, and the SVG writers.

Pic draws outlined cartoon shapes in layers: a layer first lays the dark ink
for all of its parts, so touching parts share one clean outline, then paints
each part with its base colour over a shade on the lower right and an
optional highlight on the upper left.
"""

import math
import os
import re

ART = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                    "..", "..", "..", "assets", "art"))

INK = "#2a1f3d"  # the outline ink on every edge that faces the air

# The style guide's palette: (base, light, dark).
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
LEAF = ("#3fae4a", "#7bd66a", "#23733a")
RUST = ("#a9532b", "#d98050", "#6b2d17")
# The hero's own colours, worn in the game and on the screens alike.
SKIN = ("#ffd2a8", "#ffe6cc", "#d9966b")
HAIR = ("#ff7a22", "#ffb14a", "#c8461a")
SCARF = ("#e0482c", "#f07a50", "#8a3320")
BOOT = ("#6b3a22", "#9a5a34", "#3f2214")
BLUSH = "#ff9a85"


# --- path text -----------------------------------------------------------------

def fmt(v):
    """A number as short path text: at most two decimals, no trailing zeros.
    Text passes through, so ready-made values can be mixed in."""
    if isinstance(v, str):
        return v
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pt(p):
    return f"{fmt(p[0])},{fmt(p[1])}"


def poly(points, closed=True):
    d = "M" + " L".join(pt(p) for p in points)
    return d + ("Z" if closed else "")


def ellipse(cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    return (f"M{fmt(cx - rx)},{fmt(cy)}a{fmt(rx)},{fmt(ry)} 0 1,0 {fmt(2 * rx)},0"
            f"a{fmt(rx)},{fmt(ry)} 0 1,0 {fmt(-2 * rx)},0Z")


def _is_sharp(p):
    return len(p) > 2 and p[2] == "s"


def blob(points, tension=1.0, closed=True):
    """Smooth path through points; a point (x, y, 's') is a sharp corner."""
    n = len(points)
    if n < 2:
        return ""
    d = [f"M{pt(points[0])}"]
    last = n if closed else n - 1
    k = tension / 6.0
    for i in range(last):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1, p2 = points[i], points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = p1 if _is_sharp(p1) else (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = p2 if _is_sharp(p2) else (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        d.append(f"C{pt(c1)} {pt(c2)} {pt(p2)}")
    return "".join(d) + ("Z" if closed else "")


def polar(c, r, deg):
    a = math.radians(deg)
    return (c[0] + r * math.cos(a), c[1] + r * math.sin(a))


def star_points(c, r_out, r_in, n, start_deg=-90.0, sharp=True):
    """The 2n corners of a star, outer ones first; sharp marks the outer ones sharp for blob."""
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        p = polar(c, r, start_deg + i * 180.0 / n)
        pts.append((p[0], p[1], "s") if sharp and i % 2 == 0 else p)
    return pts


def prefix_ids(svg_text, tag):
    """Rename every id in a picture, and the references to them, so that it can be
    nested in another picture without clashing with that picture's ids."""
    svg_text = re.sub(r'id="([^"]+)"', lambda m: f'id="{tag}{m.group(1)}"', svg_text)
    return re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{tag}{m.group(1)})", svg_text)


# --- pictures ------------------------------------------------------------------

class Picture:
    """An SVG document: definitions (clip paths, gradients) and the body in paint order."""

    SEP = ""  # written between the elements of the file

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs, self.body = [], []
        self._n = 0

    def uid(self, prefix="c"):
        self._n += 1
        return f"{prefix}{self._n}"

    def raw(self, s):
        self.body.append(s)

    def clip(self, d):
        cid = self.uid()
        self.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        return cid

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return head + self.SEP + defs + self.SEP.join(self.body) + self.SEP + "</svg>\n"

    def save(self, rel):
        """Write the picture to rel under assets/art (an absolute path is taken as it is)."""
        path = os.path.join(ART, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(self.text())
        return rel


class Part:
    """One outlined shape: a filled path, or a round stroked line when width is set.
    colors is (base, light, dark) or a single base colour; off is how far the base
    is moved up and to the left over the dark shade."""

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


class Pic(Picture):
    """Outlined cartoon shapes in layers. Each family of pictures says how its
    stroked parts are painted, in a subclass with _paint_stroke(part, opacity)."""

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

    def _paint(self, p):
        op = f'opacity="{fmt(p.opacity)}"' if p.opacity is not None else ""
        if p.width is not None:
            self._paint_stroke(p, op)
            return
        if not p.dark and not p.light_d:
            self.path(p.d, p.base, extra=op)
            return
        cid = self.clip(p.d)
        inner = []
        if p.dark:
            dx, dy = p.off
            inner.append(f'<path d="{p.d}" fill="{p.dark}"/>')
            inner.append(f'<path d="{p.d}" fill="{p.base}" '
                         f'transform="translate({fmt(-dx)},{fmt(-dy)})"/>')
        else:
            inner.append(f'<path d="{p.d}" fill="{p.base}"/>')
        if p.light_d and p.light:
            inner.append(f'<path d="{p.light_d}" fill="{p.light}"/>')
        self.body.append(f'<g clip-path="url(#{cid})" {op}>' + "".join(inner) + "</g>")
