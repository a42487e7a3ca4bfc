"""What the screen pictures add to the shared kit: white lettering, rounded
boxes, stars, gradients, open groups and their stroke style."""

import svgkit
from svgkit import INK, Part, blob, ellipse, fmt, poly, star_points

WHITE = ("#ffffff", "#ffffff", "#c9d8ee")  # lettering: white with a cool shade


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{fmt(x + r)},{fmt(y)}H{fmt(x + w - r)}A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + w)},{fmt(y + r)}"
            f"V{fmt(y + h - r)}A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + w - r)},{fmt(y + h)}"
            f"H{fmt(x + r)}A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x)},{fmt(y + h - r)}"
            f"V{fmt(y + r)}A{fmt(r)},{fmt(r)} 0 0 1 {fmt(x + r)},{fmt(y)}Z")


def star(c, r_out, r_in, n=5, start=-90.0, round_tips=False):
    pts = star_points(c, r_out, r_in, n, start, sharp=False)
    return blob(pts, 0.35) if round_tips else poly(pts)


class Pic(svgkit.Pic):
    def rect(self, x, y, w, h, fill, extra=""):
        self.body.append(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" '
                         f'fill="{fill}" {extra}/>')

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

    def one(self, *args, **kw):
        self.layer([Part(*args, **kw)])

    def _paint_stroke(self, p, op):
        """A stroke: the shade along it, the base as a narrower core nudged up-left, and the
        highlight along its own light_d."""
        if p.dark:
            dx, dy = p.off
            self.line(p.d, p.dark, p.width, op)
            self.line(p.d, p.base, p.width * 0.6,
                      f'transform="translate({fmt(-dx * 0.4)},{fmt(-dy * 0.4)})" {op}')
        else:
            self.line(p.d, p.base, p.width, op)
        if p.light and p.light_d:
            self.line(p.light_d, p.light, p.width * 0.25, op)


def eye(pic, cx, cy, rx, ry):
    """A big cartoon eye: dark oval with one bright shine at the top left."""
    pic.path(ellipse(cx, cy, rx, ry), INK)
    pic.path(ellipse(cx - rx * 0.3, cy - ry * 0.38, rx * 0.42, ry * 0.34), "#ffffff")
