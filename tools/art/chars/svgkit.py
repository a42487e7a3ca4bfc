"""Small helpers for drawing outlined cartoon shapes as SVG.

Shapes are drawn in layers: every layer first lays a dark underlay (the
outline) for all of its parts, then paints the parts with a base colour,
a shade on the lower right and an optional highlight on the upper left.
"""

import math
import os

OUT = "#2a1f3d"


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pt(p):
    return f"{fmt(p[0])},{fmt(p[1])}"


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
    for i in range(last):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        k = tension / 6.0
        c1 = p1 if _is_sharp(p1) else (p1[0] + (p2[0] - p0[0]) * k,
                                        p1[1] + (p2[1] - p0[1]) * k)
        c2 = p2 if _is_sharp(p2) else (p2[0] - (p3[0] - p1[0]) * k,
                                        p2[1] - (p3[1] - p1[1]) * k)
        d.append(f"C{pt(c1)} {pt(c2)} {pt(p2)}")
    if closed:
        d.append("Z")
    return "".join(d)


def poly(points, closed=True):
    d = "M" + " L".join(pt(p) for p in points)
    return d + ("Z" if closed else "")


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def polar(c, r, deg):
    a = math.radians(deg)
    return (c[0] + r * math.cos(a), c[1] + r * math.sin(a))


def star_points(c, r_out, r_in, n, start_deg=-90.0, sharp=True):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        p = polar(c, r, start_deg + i * 180.0 / n)
        pts.append((p[0], p[1], "s") if sharp and i % 2 == 0 else p)
    return pts


def spiky_ring(c, rx, ry, spikes, depth, start_deg=0.0, jitter=()):
    """Closed outline of a fuzzy or spiky ball: points alternate out and in."""
    pts = []
    for i in range(2 * spikes):
        a = math.radians(start_deg + i * 180.0 / spikes)
        j = jitter[i % len(jitter)] if jitter else 0.0
        s = 1.0 if i % 2 == 0 else 1.0 - depth
        pts.append((c[0] + (rx + j) * s * math.cos(a), c[1] + (ry + j) * s * math.sin(a)))
    return pts


class Part:
    """One outlined shape: a filled path or a thick stroked line."""

    def __init__(self, d, fill, shade=None, light=None, width=None,
                 shade_off=(1.2, 1.2), outline=1.0, light_d=None, opacity=None):
        self.d = d
        self.fill = fill
        self.shade = shade
        self.light = light
        self.width = width
        self.shade_off = shade_off
        self.outline = outline
        self.light_d = light_d
        self.opacity = opacity


class Pic:
    def __init__(self, w, h):
        self.w = w
        self.h = h
        self.defs = []
        self.body = []
        self._n = 0

    def uid(self, prefix="c"):
        self._n += 1
        return f"{prefix}{self._n}"

    def raw(self, s):
        self.body.append(s)

    def path(self, d, fill="none", stroke=None, width=None, extra=""):
        attrs = [f'd="{d}"', f'fill="{fill}"']
        if stroke:
            attrs.append(f'stroke="{stroke}" stroke-width="{fmt(width)}" '
                         'stroke-linecap="round" stroke-linejoin="round"')
        if extra:
            attrs.append(extra)
        self.body.append(f"<path {' '.join(attrs)}/>")

    def line(self, d, color, width, extra=""):
        self.path(d, "none", color, width, extra)

    def clip(self, d):
        cid = self.uid()
        self.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        return cid

    def layer(self, parts):
        parts = [p for p in parts if p is not None]
        for p in parts:
            if p.outline <= 0:
                continue
            if p.width is None:
                self.path(p.d, OUT, OUT, 2 * p.outline)
            else:
                self.line(p.d, OUT, p.width + 2 * p.outline)
        for p in parts:
            self._paint(p)

    def _paint(self, p):
        op = f'opacity="{fmt(p.opacity)}"' if p.opacity is not None else ""
        if p.width is not None:
            self._paint_stroke(p)
            return
        if not p.shade and not p.light_d:
            self.path(p.d, p.fill, extra=op)
            return
        cid = self.clip(p.d)
        inner = []
        if p.shade:
            inner.append(f'<path d="{p.d}" fill="{p.shade}"/>')
            dx, dy = p.shade_off
            inner.append(f'<path d="{p.d}" fill="{p.fill}" '
                         f'transform="translate({fmt(-dx)},{fmt(-dy)})"/>')
        else:
            inner.append(f'<path d="{p.d}" fill="{p.fill}"/>')
        if p.light_d and p.light:
            inner.append(f'<path d="{p.light_d}" fill="{p.light}"/>')
        self.body.append(f'<g clip-path="url(#{cid})" {op}>' + "".join(inner) + "</g>")

    def _paint_stroke(self, p):
        if p.shade:
            self.line(p.d, p.shade, p.width)
            dx, dy = p.shade_off
            self.line(p.d, p.fill, p.width * 0.62,
                      f'transform="translate({fmt(-dx * 0.45)},{fmt(-dy * 0.45)})"')
        else:
            self.line(p.d, p.fill, p.width)
        if p.light:
            self.line(p.d, p.light, p.width * 0.22,
                      f'transform="translate({fmt(-p.width * 0.22)},{fmt(-p.width * 0.22)})"')

    def svg(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return head + defs + "".join(self.body) + "</svg>\n"

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(self.svg())


def eye(pic, cx, cy, rx, ry, look=(0.3, 0.1), white=False):
    """A big cartoon eye: dark oval with a shine; optional white around it."""
    if white:
        pic.path(ellipse(cx, cy, rx * 1.45, ry * 1.3), "#ffffff", OUT, 0.7)
        cx += look[0] * rx
        cy += look[1] * ry
    pic.path(ellipse(cx, cy, rx, ry), OUT)
    pic.path(ellipse(cx - rx * 0.35, cy - ry * 0.4, rx * 0.42, ry * 0.36), "#ffffff")


def ribbon(center, w0, w1, tension=1.0):
    """Closed shape around a centre line, tapering from width w0 to w1."""
    n = len(center)
    left, right = [], []
    for i, p in enumerate(center):
        a = center[max(i - 1, 0)]
        b = center[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        w = (w0 + (w1 - w0) * i / (n - 1)) / 2.0
        left.append((p[0] + nx * w, p[1] + ny * w))
        right.append((p[0] - nx * w, p[1] - ny * w))
    if w1 <= 0.05:
        tip = center[-1]
        return blob(left[:-1] + [(tip[0], tip[1], "s")] + right[-2::-1], tension)
    return blob(left + right[::-1], tension)


def rotate(p, c, deg):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))
