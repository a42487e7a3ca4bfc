"""The studio behind the game, Kettleowl Games: its kettle-owl emblem, the logo
screen picture and the loading screen's logo."""

import lettering as L
import title
from kit import WHITE, Pic, rrect
from svgkit import GOLD, INK, NIGHT, TEAL, Part, blob, ellipse, fmt, poly

COPPER = ("#d9843f", "#f5b877", "#9a5226")
CREAM = ("#fff1d6", "#ffffff", "#e8c99c")


def emblem(pic, cx, cy, k=1.0):
    """The kettle-owl, centred on (cx, cy); about 210 x 170 at k = 1."""
    pic.group(f'transform="translate({fmt(cx)},{fmt(cy)}) scale({fmt(k)})"')
    # Steam curling from the spout, drawn first so the spout overlaps its root.
    for x, y, r, a in ((100, -52, 6.5, 0.7), (110, -68, 8.5, 0.55), (102, -88, 6, 0.4),
                       (112, -101, 3.8, 0.3)):
        pic.path(ellipse(x, y, r, r * 0.9), "#ffffff", extra=f'opacity="{a}"')
    # Handle over the top, behind the body.
    handle = "M-46,-34C-52,-92 52,-92 46,-34"
    pic.layer([Part(handle, ("#6b3a22", "#9a5a34", "#3f2214"), width=9, outline=3)])
    spout = blob([(56, 0), (72, -8), (82, -24), (86, -38, "s"), (102, -34, "s"), (94, -18),
                  (84, 6), (62, 32)], 0.9)
    body = blob([(0, -50), (38, -44), (62, -18), (66, 18), (50, 50), (0, 62), (-50, 50),
                 (-66, 18), (-62, -18), (-38, -44)], 1.0)
    tuft_l = poly([(-44, -36, "s"), (-52, -70, "s"), (-18, -46, "s")])
    tuft_r = poly([(44, -36, "s"), (52, -70, "s"), (18, -46, "s")])
    wing_l = blob([(-60, -4), (-74, 16), (-70, 40), (-52, 44)], 0.9)
    wing_r = blob([(60, -4), (72, 14), (68, 36), (52, 42)], 0.9)
    pic.layer([Part(spout, COPPER, off=3), Part(tuft_l, COPPER, off=2.5),
               Part(tuft_r, COPPER, off=2.5), Part(wing_l, COPPER, off=3),
               Part(wing_r, COPPER, off=3),
               Part(body, COPPER, off=(5, 5), outline=3,
                    light_d=blob([(-46, -24), (-30, -40), (-10, -44), (-30, -30)], 0.9))],)
    pic.path(f"M{fmt(87)},{fmt(-37)}L{fmt(101)},{fmt(-33.5)}", "none", "#6b3a22", 3.2)
    # Lid and knob on top.
    lid = blob([(-26, -44, "s"), (-18, -54), (18, -54), (26, -44, "s")], 0.9)
    knob = ellipse(0, -60, 7, 6)
    pic.layer([Part(lid, TEAL, off=2, outline=2.5), Part(knob, GOLD, off=1.5, outline=2.5)])
    # Cream belly with three rows of little feathers.
    belly = ellipse(0, 26, 38, 30)
    pic.layer([Part(belly, CREAM, off=(0, 3), outline=2.5)])
    for row, (y, n) in enumerate(((12, 3), (26, 4), (40, 3))):
        for i in range(n):
            x = (i - (n - 1) / 2) * 15
            pic.line(f"M{fmt(x - 6)},{fmt(y)}Q{fmt(x)},{fmt(y + 6)} {fmt(x + 6)},{fmt(y)}",
                     CREAM[2], 2.6)
    # Face: two big eyes in copper discs, and a little gold beak.
    for side in (-1, 1):
        ex = side * 26
        pic.layer([Part(ellipse(ex, -14, 24, 22), ("#b8682e", "#d9843f", "#9a5226"), off=0,
                        outline=0)])
        pic.layer([Part(ellipse(ex, -14, 17, 17), ("#ffffff", None, "#d6e4f5"), off=2,
                        outline=2.5)])
        pic.path(ellipse(ex + side * 2, -12, 9.5, 10.5), INK)
        pic.path(ellipse(ex + side * 2 - 3.5, -16.5, 3.8, 3.6), "#ffffff")
        pic.path(ellipse(ex + side * 2 + 3.2, -7.5, 1.6, 1.5), "#ffffff")
    beak = poly([(-8, -2, "s"), (8, -2, "s"), (0, 10, "s")])
    pic.layer([Part(beak, GOLD, off=1.2, outline=2)])
    # Little feet.
    pic.layer([Part(ellipse(-20, 62, 10, 5), GOLD, off=1, outline=2.5),
               Part(ellipse(20, 62, 10, 5), GOLD, off=1, outline=2.5)])
    pic.end()


WORD = L.Style(scale=3.3, pen=8.4, outline=2.4, colors=CREAM, gap=9.6, off=1.5, extrude=4,
               side="#b8682e", shine=False, wobble=0.08, tilt=1.5, bounce=0.8, seed=3)
GAMES = L.Style(scale=1.6, pen=3.8, outline=1.4, colors=GOLD, gap=9, off=0.8, extrude=2,
                side=COPPER[2])


def wordmark(pic, cx, top, word=WORD, games=GAMES, gap=10):
    L.draw(pic, "KETTLEOWL", cx, top, word, align="center")
    gy = top + word.height() + gap
    w, _ = L.draw(pic, "GAMES", cx, gy, games, align="center")
    mid = gy + games.height() / 2 - 1
    for side in (-1, 1):
        x0 = cx + side * (w / 2 + 8)
        x1 = cx + side * (w / 2 + 56)
        pic.layer([Part(f"M{fmt(x0)},{fmt(mid)}H{fmt(x1)}", GOLD, width=2.4, outline=1.2)])


def twinkles(pic, spots):
    for x, y, r in spots:
        pic.path(ellipse(x, y, r, r), "#ffffff", extra=f'opacity="{fmt(0.35 + r * 0.2)}"')


def publisher_logo():
    pic = Pic(400, 375)
    glow = pic.gradient([(0, "#3c4fd6", 0.55), (0.6, "#1f2ab0", 0.25), (1, "#000070", 0)],
                        radial=True, user=(200, 150, 190))
    pic.rect(0, 0, 400, 375, glow)
    twinkles(pic, ((40, 50, 1.4), (78, 300, 1.0), (352, 70, 1.6), (330, 320, 1.2),
                   (24, 200, 0.9), (378, 210, 1.1), (120, 28, 0.8), (290, 20, 1.0)))
    emblem(pic, 196, 142, 1.0)
    wordmark(pic, 200, 236)
    return pic.save("screens/publisher_logo.svg")


SMALL_WORD = L.Style(scale=1.9, pen=5.0, outline=1.6, colors=CREAM, gap=6.2, off=1.0, extrude=2.5,
                     side="#b8682e", wobble=0.06, tilt=1.2, bounce=0.5, seed=3)
SMALL_GAMES = L.Style(scale=1.0, pen=2.6, outline=1.0, colors=GOLD, gap=5.5, off=0.6, extrude=1.2,
                      side=COPPER[2])
BUTTON = L.Style(scale=1.25, pen=3.3, outline=1.2, colors=WHITE, gap=4.4, off=0.7, extrude=1.6,
                 side="#8e9cbf")


def loading_logo():
    """Game logo on top, the studio's panel, a frame for the progress line and a
    more-games button, each lined up with the loading screen's click regions."""
    pic = Pic(400, 375)
    pic.group('transform="translate(98,4) scale(0.68)"')
    title.draw_logo(pic)
    pic.end()
    panel = rrect(12, 131, 374, 104, 12)
    fill = pic.gradient([(0, "#1c2070", 1), (1, "#0c0e3a", 1)])
    pic.path(panel, fill, NIGHT[1], 2)
    pic.path(rrect(16, 135, 366, 96, 9), "none", "#ffffff", 1, 'opacity="0.12"')
    emblem(pic, 84, 187, 0.42)
    wordmark(pic, 250, 150, SMALL_WORD, SMALL_GAMES, 6)
    tag = L.Style(scale=0.7, pen=1.7, outline=0.8, colors=("#a8b4ff", None, "#6a6fb5"), gap=3,
                  off=0.3)
    L.draw(pic, "BREWING HAPPY GAMES", 250, 208, tag, align="center")
    pic.path(rrect(12, 250, 374, 45, 10), "#ffffff", NIGHT[1], 1.5,
             'fill-opacity="0.06" stroke-opacity="0.7"')
    button = rrect(127, 327, 150, 45, 12)
    pic.layer([Part(button, TEAL, off=(0, 3.5), outline=1.5,
                    light_d=rrect(133, 331, 138, 6, 3))])
    L.draw(pic, "MORE GAMES", 202, 349.5 - BUTTON.height() / 2, BUTTON, align="center")
    return pic.save("screens/loading_logo.svg")


def build():
    return [publisher_logo(), loading_logo()]
