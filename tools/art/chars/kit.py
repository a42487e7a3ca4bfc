"""What the characters add to the shared kit: their Part, which takes its colours
as fill, shade and light, their stroke style, the colours several of them wear,
and a few shapes of their own."""

import math

import svgkit
from svgkit import INK, blob, ellipse, fmt


def shaded(colors):
    """A style-guide (base, light, dark) colour in the order Part takes it: fill, shade, light."""
    base, light, dark = colors
    return base, dark, light


GOLD = shaded(svgkit.GOLD)
LAVA = shaded(svgkit.LAVA)
LEAF = shaded(svgkit.LEAF)
BONE = ("#f6e8c4", "#c9b48a", "#fffbe8")
HOT = "#fff1a6"
WHITE = "#ffffff"


class Part(svgkit.Part):
    def __init__(self, d, fill, shade=None, light=None, width=None, shade_off=(1.2, 1.2),
                 outline=1.0, light_d=None):
        super().__init__(d, (fill, light, shade), width, outline, shade_off, light_d)


class Pic(svgkit.Pic):
    def _paint_stroke(self, p, _opacity):
        """A limb: the shade along the whole stroke, the fill as a narrower core nudged up-left."""
        if p.dark:
            self.line(p.d, p.dark, p.width)
            dx, dy = p.off
            self.line(p.d, p.base, p.width * 0.62,
                      f'transform="translate({fmt(-dx * 0.45)},{fmt(-dy * 0.45)})"')
        else:
            self.line(p.d, p.base, p.width)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def rotate(p, c, deg):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


def spiky_ring(c, rx, ry, spikes, depth, start_deg=0.0):
    """Closed outline of a fuzzy or spiky ball: points alternate out and in."""
    pts = []
    for i in range(2 * spikes):
        a = math.radians(start_deg + i * 180.0 / spikes)
        s = 1.0 if i % 2 == 0 else 1.0 - depth
        pts.append((c[0] + rx * s * math.cos(a), c[1] + ry * s * math.sin(a)))
    return pts


def ribbon(center, w0, w1):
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
    return blob(left + right[::-1])


def eye(pic, cx, cy, rx, ry):
    """A big cartoon eye: dark oval with a shine."""
    pic.path(ellipse(cx, cy, rx, ry), INK)
    pic.path(ellipse(cx - rx * 0.35, cy - ry * 0.4, rx * 0.42, ry * 0.36), "#ffffff")
