"""Pelko Quest's own lettering: a round, bold stroke alphabet drawn as paths.

Every glyph is a centre line on a grid 10 units high (y down); the letters get
their weight from the round pen that draws them. Text is laid down in three
passes: the ink outline of all letters, then each letter's colour masked to
its body, with a shade on the lower right and an optional shine.
"""

import math
import random
import re

from svgkit import INK, fmt

# (advance width of the centre line, path). Widths are the inked extent.
GLYPHS = {
    "0": (6, "M3,0C5.5,0 6,2.6 6,5C6,7.4 5.5,10 3,10C0.5,10 0,7.4 0,5C0,2.6 0.5,0 3,0Z"),
    "1": (4.4, "M0.4,2.2L2.6,0.2V10M0.2,10H4.4"),
    "2": (6, "M0.3,2.6C0.5,0.9 1.8,0 3.1,0C4.8,0 5.9,1.1 5.9,2.7C5.9,4.5 4.6,5.5 3,6.7"
             "C1.6,7.8 0.4,8.8 0.2,10H6"),
    "3": (6, "M0.4,1.1C1.2,0.3 2.1,0 3.1,0C4.8,0 5.8,1 5.8,2.4C5.8,3.9 4.6,4.7 3,4.7"
             "C4.9,4.7 6,5.8 6,7.3C6,8.9 4.7,10 3,10C1.9,10 0.8,9.6 0.1,8.8"),
    "4": (6.2, "M4.5,10V0L0,7H6.2"),
    "5": (6, "M5.6,0H1.2L0.7,4.4C1.4,3.9 2.2,3.7 3.1,3.7C4.9,3.7 6,5 6,6.9C6,8.8 4.7,10 3,10"
             "C1.8,10 0.8,9.5 0.1,8.7"),
    "6": (6, "M5.3,0.7C4.7,0.2 4,0 3.3,0C1.2,0 0,2.4 0,5.5C0,8.4 1.2,10 3.1,10C4.9,10 6,8.7 6,6.9"
             "C6,5.1 4.8,4 3.2,4C1.8,4 0.6,4.8 0.1,6"),
    "7": (6, "M0,0H6C4.2,2.8 3,6.2 2.6,10"),
    "8": (6, "M3,4.7C1.5,4.7 0.4,3.8 0.4,2.4C0.4,1 1.5,0 3,0C4.5,0 5.6,1 5.6,2.4C5.6,3.8 4.5,4.7 3,4.7"
             "C1.2,4.7 0,5.8 0,7.4C0,9 1.3,10 3,10C4.7,10 6,9 6,7.4C6,5.8 4.8,4.7 3,4.7Z"),
    "9": (6, "M0.7,9.3C1.3,9.8 2,10 2.7,10C4.8,10 6,7.6 6,4.5C6,1.6 4.8,0 2.9,0C1.1,0 0,1.3 0,3.1"
             "C0,4.9 1.2,6 2.8,6C4.2,6 5.4,5.2 5.9,4"),
    "A": (7, "M0,10L3.1,0.6Q3.5,-0.4 3.9,0.6L7,10M1.3,6.5H5.7"),
    "B": (6, "M0.2,5H3.1C4.7,5 5.6,4 5.6,2.5C5.6,1 4.6,0 3.1,0H0.2V10H3.2C4.9,10 6,9 6,7.5"
             "C6,6 4.9,5 3.2,5"),
    "C": (6.3, "M6.1,1.5C5.4,0.5 4.4,0 3.4,0C1.3,0 0,2.2 0,5C0,7.8 1.3,10 3.4,10C4.4,10 5.4,9.5 6.1,8.5"),
    "D": (6.4, "M0.2,0V10H2.6C5,10 6.4,8 6.4,5C6.4,2 5,0 2.6,0Z"),
    "E": (5.6, "M5.5,0H0.2V10H5.6M0.2,4.9H4.4"),
    "F": (5.4, "M5.4,0H0.2V10M0.2,4.9H4.3"),
    "G": (6.6, "M6.2,1.5C5.5,0.5 4.5,0 3.4,0C1.3,0 0,2.2 0,5C0,7.8 1.3,10 3.4,10C5.1,10 6.4,8.9 6.4,7"
               "V5.7H3.7"),
    "H": (6.2, "M0.2,0V10M6,0V10M0.2,5H6"),
    "I": (3.6, "M1.8,0V10M0,0H3.6M0,10H3.6"),
    "J": (5.2, "M5,0V6.8C5,8.8 4,10 2.5,10C1.2,10 0.3,9.2 0,8"),
    "K": (6.2, "M0.2,0V10M6,0L0.5,6.1M2.5,4L6.2,10"),
    "L": (5.3, "M0.2,0V10H5.3"),
    "M": (8, "M0.2,10V0.4L4,6.2L7.8,0.4V10"),
    "N": (6.4, "M0.2,10V0.4L6.2,9.6V0"),
    "O": (7, "M3.5,0C5.8,0 7,2.3 7,5C7,7.7 5.8,10 3.5,10C1.2,10 0,7.7 0,5C0,2.3 1.2,0 3.5,0Z"),
    "P": (6, "M0.2,10V0H3.2C5,0 6,1.2 6,2.8C6,4.4 5,5.6 3.2,5.6H0.2"),
    "Q": (7.2, "M3.5,0C5.8,0 7,2.3 7,5C7,7.7 5.8,10 3.5,10C1.2,10 0,7.7 0,5C0,2.3 1.2,0 3.5,0Z"
               "M4.5,7.3L7.2,10.2"),
    "R": (6.2, "M0.2,10V0H3.2C5,0 6,1.2 6,2.8C6,4.4 5,5.6 3.2,5.6H0.2M3.4,5.6L6.2,10"),
    "S": (6, "M5.6,1.2C4.9,0.4 4,0 3,0C1.4,0 0.3,1 0.3,2.5C0.3,4 1.5,4.6 3,5.1C4.7,5.6 6,6.3 6,7.6"
             "C6,9.1 4.7,10 3,10C1.8,10 0.8,9.6 0,8.8"),
    "T": (6.4, "M0,0H6.4M3.2,0V10"),
    "U": (6.2, "M0.2,0V6.6C0.2,8.8 1.4,10 3.1,10C4.8,10 6,8.8 6,6.6V0"),
    "V": (6.8, "M0,0L3,9.4Q3.4,10.4 3.8,9.4L6.8,0"),
    "W": (9.2, "M0,0L2.2,10L4.6,3L7,10L9.2,0"),
    "X": (6.4, "M0.2,0L6.2,10M6.2,0L0.2,10"),
    "Y": (6.4, "M0,0L3.2,5.2L6.4,0M3.2,5.2V10"),
    "Z": (6, "M0.2,0H5.8L0.2,10H6"),
    "-": (4.4, "M0.2,5H4.2"),
    "!": (1.2, "M0.6,0V6.6M0.6,9.9V10"),
    "?": (5.4, "M0.2,2.2C0.5,0.8 1.6,0 2.8,0C4.3,0 5.4,0.9 5.4,2.4C5.4,3.9 4.2,4.6 3.2,5.3"
               "C2.7,5.7 2.6,6.3 2.6,6.9M2.6,9.9V10"),
    ".": (1.2, "M0.6,9.9V10"),
    ",": (1.6, "M1,9.6L0.4,11.2"),
    "/": (5, "M5,0L0,10"),
    "+": (6, "M3,2V8M0,5H6"),
    ":": (1.2, "M0.6,3.2V3.3M0.6,9.9V10"),
    "'": (1.2, "M0.6,0V2.6"),
    "*": (5, "M0,2.5L5,7.5M5,2.5L0,7.5"),  # the times sign, sitting on the middle line
    " ": (3.6, ""),
}

NUM = re.compile(r"-?\d+(?:\.\d+)?")


def wobble(d, amount, rng):
    """Nudge every coordinate a little, for a hand-inked look."""
    if amount <= 0:
        return d
    # Keep single-coordinate H/V commands straight by nudging them less.
    return NUM.sub(lambda m: fmt(float(m.group()) + rng.uniform(-amount, amount)), d)


class Style:
    """How text is inked: sizes in view pixels, colours as (base, light, dark)."""

    def __init__(self, scale, pen, outline, colors, gap=None, shine=False, off=None,
                 extrude=0.0, extrude_color=INK, side=None, wobble=0.0, tilt=0.0, bounce=0.0,
                 curve=0.0, halo=0.0, seed=1):
        self.scale = scale          # pixels per glyph unit (cap height = 10 units)
        self.pen = pen              # body stroke width in pixels
        self.outline = outline      # ink on each side of the body, pixels
        self.colors = colors
        self.gap = pen + 2 * outline + 0.4 if gap is None else gap
        self.shine = shine
        self.off = pen * 0.22 if off is None else off
        self.extrude = extrude      # depth of a dark drop under the letters, pixels
        self.extrude_color = extrude_color
        self.side = side            # colour of the letters' sides inside the drop, if any
        self.wobble = wobble        # glyph units
        self.tilt = tilt            # degrees of alternating letter tilt
        self.bounce = bounce        # pixels of alternating baseline bounce
        self.curve = curve          # pixels the middle of the line sags (a smile-shaped arc)
        self.halo = halo            # pixels of soft dark shadow around the outline
        self.seed = seed

    @property
    def margin(self):
        return self.pen / 2 + self.outline + self.halo

    def height(self):
        return 10 * self.scale + 2 * self.margin + self.extrude


def text_width(text, st):
    """Inked width in pixels, outline included."""
    w = 0.0
    for i, ch in enumerate(text):
        w += GLYPHS[ch][0] * st.scale
        if i < len(text) - 1:
            w += st.gap
    return w + 2 * st.margin


def _placements(text, st, x, y):
    rng = random.Random(st.seed)
    out = []
    cx = x + st.margin
    inner = text_width(text, st) - 2 * st.margin
    for i, ch in enumerate(text):
        gw, d = GLYPHS[ch]
        if d:
            sign = 1 if i % 2 == 0 else -1
            rot = st.tilt * sign * rng.uniform(0.6, 1.0) if st.tilt else 0.0
            dy = st.bounce * -sign * rng.uniform(0.5, 1.0) if st.bounce else 0.0
            if st.curve:
                t = (cx - x - st.margin + gw * st.scale / 2) / inner * 2 - 1
                dy += st.curve * (1 - t * t)
                rot += math.degrees(math.atan(-2 * st.curve * t * 2 / inner))
            mid = (gw * st.scale / 2 + cx, y + st.margin + 5 * st.scale + dy)
            tf = (f"translate({fmt(cx)},{fmt(y + st.margin + dy)})"
                  + (f" rotate({fmt(rot)},{fmt(gw / 2 * st.scale)},{fmt(5 * st.scale)})" if rot else "")
                  + f" scale({fmt(st.scale)})")
            out.append((wobble(d, st.wobble, rng), tf, mid))
        cx += gw * st.scale + st.gap
    return out


def _strokes(places, color, width_px, scale, shift=(0, 0)):
    w = fmt(width_px / scale)
    s = []
    for d, tf, _ in places:
        t = tf if shift == (0, 0) else f"translate({fmt(shift[0])},{fmt(shift[1])}) {tf}"
        s.append(f'<path d="{d}" transform="{t}" fill="none" stroke="{color}" stroke-width="{w}" '
                 'stroke-linecap="round" stroke-linejoin="round"/>')
    return "".join(s)


def draw(pic, text, x, y, st, align="left"):
    """Ink text with its top-left inked corner at (x, y); align 'center' centres on x."""
    width = text_width(text, st)
    if align == "center":
        x -= width / 2
    places = _placements(text, st, x, y)
    out_w = st.pen + 2 * st.outline
    if st.halo:
        # Rings of ink, each see-through as a whole, darken whatever lies around the word, so
        # the letters keep their edge over any background even when drawn faded.
        for k, opacity in ((1.0, 0.5), (0.55, 0.7)):
            strokes = _strokes(places, INK, out_w + 2 * st.halo * k, st.scale,
                               (0, st.extrude * 0.5))
            pic.raw(f'<g opacity="{opacity}">{strokes}</g>')
    if st.extrude:
        # Stack copies downwards so the drop reads as one solid block under the letters.
        steps = max(1, math.ceil(st.extrude))
        for k in range(1, steps + 1):
            pic.raw(_strokes(places, st.extrude_color, out_w, st.scale,
                             (0, st.extrude * k / steps)))
        if st.side:
            for k in range(1, steps + 1):
                pic.raw(_strokes(places, st.side, st.pen, st.scale,
                                 (0, (st.extrude - st.outline) * k / steps)))
    pic.raw(_strokes(places, INK, out_w, st.scale))
    base, light, dark = st.colors
    mid = pic.uid("m")
    pic.defs.append(f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="{pic.w}" '
                    f'height="{pic.h}">' + _strokes(places, "#ffffff", st.pen, st.scale) + "</mask>")
    pic.raw(f'<g mask="url(#{mid})">')
    pic.raw(_strokes(places, dark or base, st.pen + 2, st.scale))
    pic.raw(_strokes(places, base, st.pen, st.scale, (-st.off, -st.off)))
    if st.shine and light:
        pic.raw(_strokes(places, light, st.pen * 0.3, st.scale,
                         (-st.pen * 0.22, -st.pen * 0.22)))
    pic.raw("</g>")
    return width, [mid for _, _, mid in places]
