"""Title screen pictures: the game's logotype, the press-space prompt, the menu
entries, the controls card and the more-games tab."""

import math

import lettering as L
from kit import WHITE, Pic, rrect
from svgkit import GOLD, INK, NIGHT, SCARF, TEAL, Part, blob, ellipse, fmt, poly

DEEP_GOLD = "#a8561a"   # the sides of the gold letters

LOGO_W, LOGO_H = 300, 168

# The big word: chunky gold letters that tilt and hop a little, as if inked by hand.
PELKO = L.Style(scale=5.1, pen=13.5, outline=3.4, colors=GOLD, gap=17.5, shine=True, off=2.4,
                extrude=9, side=DEEP_GOLD, wobble=0.16, tilt=4.5, bounce=2.2, seed=11)
QUEST = L.Style(scale=2.9, pen=8.2, outline=2.6, colors=WHITE,
                gap=10.5, shine=False, off=1.4, extrude=4, side="#9aa8c8", wobble=0.1,
                tilt=2.5, bounce=1.0, curve=5.0, seed=5)


def sparkle(pic, x, y, r, color="#ffffff"):
    d = blob([(x, y - r, "s"), (x + r * 0.28, y - r * 0.28), (x + r, y, "s"),
              (x + r * 0.28, y + r * 0.28), (x, y + r, "s"), (x - r * 0.28, y + r * 0.28),
              (x - r, y, "s"), (x - r * 0.28, y - r * 0.28)], 0.5)
    pic.layer([Part(d, color, outline=1.0)])


def banner(pic, cx, top, w, h, sag):
    """A scarf-red ribbon that smiles, with notched tails folded behind its ends."""
    x0, x1 = cx - w / 2, cx + w / 2
    tail_w, drop = 30, 9

    def tail(side):
        sx = x0 if side < 0 else x1
        ex = sx + side * tail_w
        pts = [(sx - side * 6, top + drop, "s"), (ex, top + drop - 2, "s"),
               (ex - side * 9, top + drop + h / 2, "s"), (ex, top + drop + h + 2, "s"),
               (sx - side * 6, top + drop + h, "s")]
        return poly(pts)

    pic.layer([Part(tail(-1), SCARF, off=1.5), Part(tail(1), SCARF, off=1.5)])
    # Little folds where the tails tuck behind the front of the ribbon.
    for side in (-1, 1):
        sx = x0 if side < 0 else x1
        fold = poly([(sx, top + 2, "s"), (sx, top + h, "s"), (sx - side * 6, top + drop + h, "s"),
                     (sx - side * 6, top + drop, "s")])
        pic.path(fold, SCARF[2], INK, 1.6)
    front = (f"M{fmt(x0)},{fmt(top)}Q{fmt(cx)},{fmt(top + 2 * sag)} {fmt(x1)},{fmt(top)}"
             f"V{fmt(top + h)}Q{fmt(cx)},{fmt(top + h + 2 * sag)} {fmt(x0)},{fmt(top + h)}Z")
    shine = (f"M{fmt(x0 + 8)},{fmt(top + 5)}Q{fmt(cx)},{fmt(top + 2 * sag + 5)} "
             f"{fmt(x1 - 8)},{fmt(top + 5)}")
    pic.layer([Part(front, SCARF, off=(0, 2.5))])
    pic.line(shine, SCARF[1], 2.2, 'opacity="0.8"')


def little_cap(pic, cx, cy, tilt):
    """Pelko's teal cap, perched on a letter."""
    pic.group(f'transform="rotate({fmt(tilt)},{fmt(cx)},{fmt(cy)})"')
    dome = blob([(cx - 17, cy + 6, "s"), (cx - 15, cy - 5), (cx - 6, cy - 12), (cx + 5, cy - 12),
                 (cx + 14, cy - 6), (cx + 17, cy + 3), (cx + 29, cy + 4), (cx + 28, cy + 8, "s"),
                 (cx + 12, cy + 8), (cx, cy + 6)], 0.95)
    pic.layer([Part(dome, TEAL, off=(1.3, 1.8), outline=2.0,
                    light_d=blob([(cx - 11, cy - 4), (cx - 5, cy - 9), (cx + 2, cy - 9),
                                  (cx - 4, cy - 5)], 0.9))])
    pic.line(f"M{fmt(cx + 15)},{fmt(cy + 5.4)}C{fmt(cx + 19)},{fmt(cy + 6)} {fmt(cx + 23)},"
             f"{fmt(cy + 6.4)} {fmt(cx + 27)},{fmt(cy + 6.5)}", TEAL[2], 1.1)
    pic.layer([Part(ellipse(cx - 1, cy - 3.5, 3.2, 2.9), GOLD, off=0.6, outline=1.2,
                    light_d=ellipse(cx - 2, cy - 4.5, 1.1, 0.9))])
    pic.end()


def draw_logo(pic, ox=0.0, oy=0.0):
    """The PELKO QUEST logotype with its top-left corner at (ox, oy); 300x168."""
    cx = ox + LOGO_W / 2
    banner(pic, cx, oy + 104, 196, 44, 5)
    L.draw(pic, "QUEST", cx, oy + 103, QUEST, align="center")
    _, mids = L.draw(pic, "PELKO", cx, oy + 16, PELKO, align="center")
    ox_, oy_ = mids[-1]
    little_cap(pic, ox_ + 2, oy_ - 31, 12)
    for x, y, r, c in ((ox + 24, oy + 32, 7, "#ffffff"), (ox + 276, oy + 98, 6, GOLD[1]),
                       (ox + 38, oy + 126, 5, GOLD[1]), (ox + 262, oy + 150, 4.5, "#ffffff"),
                       (ox + 14, oy + 88, 4, "#ffffff")):
        sparkle(pic, x, y, r, c)


def logo():
    pic = Pic(LOGO_W, LOGO_H)
    draw_logo(pic)
    return pic.save("screens/Logo.svg")


PROMPT = L.Style(scale=1.5, pen=4.0, outline=1.4, colors=GOLD, gap=5.6, off=0.9, extrude=2.2,
                 side="#a8561a", shine=True)
# The entry not chosen is shown faded: a thick outline and a dark halo keep it legible over the
# ground and the sky.
MENU = L.Style(scale=1.5, pen=3.9, outline=1.6, colors=WHITE, gap=5.4, off=0.9, extrude=2.2,
               side="#8e9cbf", halo=1.8)


def start():
    w = math.ceil(L.text_width("PRESS SPACE", PROMPT)) + 2
    h = math.ceil(PROMPT.height()) + 1
    pic = Pic(w, h)
    L.draw(pic, "PRESS SPACE", w / 2, 0.5, PROMPT, align="center")
    return pic.save("screens/Start.svg")


def entry(text, name):
    pic = Pic(400, 28)
    L.draw(pic, text, 200, (28 - MENU.height()) / 2, MENU, align="center")
    return pic.save(f"screens/{name}.svg")


# --- the controls card --------------------------------------------------------
LABEL = L.Style(scale=0.62, pen=1.55, outline=0.8, colors=WHITE, gap=2.2, off=0.35)
CAP_TEXT = L.Style(scale=0.45, pen=1.15, outline=0, colors=(INK, None, None), gap=1.1, off=0)
KEYS_W, KEYS_H = 126, 112
KEY_FACE = ("#f6f2ea", "#ffffff", "#b9b1c8")


def keycap(pic, x, y, w, h=14):
    pic.layer([Part(rrect(x, y, w, h, 3), KEY_FACE, off=(0, 2.2), outline=1.0)])


def arrow(pic, cx, cy, deg):
    a = math.radians(deg)

    def p(u, v):  # u along the arrow, v across it
        return (cx + u * math.cos(a) - v * math.sin(a), cy + u * math.sin(a) + v * math.cos(a))

    d = poly([p(3.2, 0), p(-0.6, -3.4), p(-0.6, -1.3), p(-3.2, -1.3), p(-3.2, 1.3), p(-0.6, 1.3),
              p(-0.6, 3.4)])
    pic.path(d, INK, INK, 0.6)


def cap_word(pic, text, x, y, w):
    L.draw(pic, text, x + w / 2, y + 6.6 - CAP_TEXT.height() / 2, CAP_TEXT, align="center")


def label(pic, text, x, y):
    L.draw(pic, text, x, y + 7 - LABEL.height() / 2 - 0.8, LABEL)


def keys():
    pic = Pic(KEYS_W, KEYS_H)
    pic.path(rrect(1, 1, KEYS_W + 12, KEYS_H + 12, 9), NIGHT[2], INK, 2,
             'fill-opacity="0.82"')
    pic.path(rrect(3.5, 3.5, KEYS_W + 8, KEYS_H + 8, 7), "none", NIGHT[1], 1, 'opacity="0.55"')
    rows = (9, 29, 49, 69, 89)
    c1, c2 = 8, 68
    # Row 1: left and right walk, up jumps.
    keycap(pic, c1, rows[0], 13)
    arrow(pic, c1 + 6.5, rows[0] + 6.4, 180)
    keycap(pic, c1 + 15, rows[0], 13)
    arrow(pic, c1 + 21.5, rows[0] + 6.4, 0)
    label(pic, "MOVE", c1 + 31, rows[0])
    keycap(pic, c2, rows[0], 13)
    arrow(pic, c2 + 6.5, rows[0] + 6.4, -90)
    label(pic, "JUMP", c2 + 16, rows[0])
    # Row 2: down crouches, escape pauses.
    keycap(pic, c1, rows[1], 13)
    arrow(pic, c1 + 6.5, rows[1] + 6.4, 90)
    label(pic, "DUCK", c1 + 16, rows[1])
    keycap(pic, c2 - 6, rows[1], 19)
    cap_word(pic, "ESC", c2 - 6, rows[1], 19)
    label(pic, "PAUSE", c2 + 16, rows[1])
    # Row 3: the space bar throws fire and confirms.
    keycap(pic, c1, rows[2], 46)
    cap_word(pic, "SPACE", c1, rows[2], 46)
    label(pic, "FIRE / OK", c1 + 50, rows[2])
    # Row 4: sound and music switches.
    keycap(pic, c1, rows[3], 13)
    cap_word(pic, "S", c1, rows[3], 13)
    label(pic, "SOUND", c1 + 16, rows[3])
    keycap(pic, c2 - 6, rows[3], 13)
    cap_word(pic, "M", c2 - 6, rows[3], 13)
    label(pic, "MUSIC", c2 + 10, rows[3])
    # Row 5: the options screen.
    keycap(pic, c1, rows[4], 13)
    cap_word(pic, "O", c1, rows[4], 13)
    label(pic, "OPTIONS", c1 + 16, rows[4])
    return pic.save("screens/Keys.svg")


# --- the more-games tab -------------------------------------------------------
TAB = L.Style(scale=0.66, pen=1.8, outline=0.9, colors=WHITE, gap=2.9, off=0.4)


def more():
    text = "MORE GAMES"
    w = math.ceil(L.text_width(text, TAB)) + 22
    h = 24
    pic = Pic(w, h)
    tab = (f"M-4,-4H{w - 1}V{h - 10}A9,9 0 0 1 {w - 10},{h - 1}H-4Z")
    pic.layer([Part(tab, TEAL, off=(0, 2.4), outline=1.0,
                    light_d=f"M0,0H{w - 6}V3H0Z")])
    sparkle(pic, 8, 11, 4, GOLD[0])
    L.draw(pic, text, 15, (h - TAB.height()) / 2 - 0.6, TAB)
    return pic.save("screens/More.svg")


def build():
    return [logo(), start(), entry("NEW GAME", "Text1"), entry("CONTINUE", "Text2"), keys(),
            more()]
