"""HUD lettering, the turning coin, score pop-ups and the game-over words."""

import math

import lettering as L
from kit import WHITE, Pic
from svgkit import GOLD, GRASS, LAVA, Part, ellipse, fmt

PALE_GOLD = ("#fff4c2", "#ffffff", "#ffc93a")

# Digits and captions share one pen so the HUD reads as one line of type.
HUD = L.Style(scale=0.95, pen=2.5, outline=1.0, colors=WHITE, off=0.55, gap=2.7)
POP = L.Style(scale=0.8, pen=2.3, outline=1.0, colors=PALE_GOLD, off=0.5, gap=2.2)
# The game-over entries stand 20 px apart: letters a little smaller than the pitch leave a clear
# gap between them, and a dark halo keeps the faded one legible over a bright sky.
MENU = L.Style(scale=1.0, pen=2.8, outline=1.4, colors=WHITE, off=0.6, gap=3.0, extrude=1.2,
               halo=1.0)
ENTRY_H = 20


def centred_word(text, st, w, h, name, y=None):
    pic = Pic(w, h)
    top = (h - st.height()) / 2 if y is None else y
    L.draw(pic, text, w / 2, top, st, align="center")
    return pic.save(name)


def fitted_word(text, st, name, pad=0):
    w = math.ceil(L.text_width(text, st)) + 2 * pad
    h = math.ceil(st.height())
    return centred_word(text, st, w, h, name)


def digits():
    made = [centred_word(ch, HUD, 11, 14, f"font_{ch}.svg") for ch in "0123456789"]
    made.append(centred_word("-", HUD, 11, 14, "font_-.svg"))
    return made


# The run timer writes m:ss.cc and signed differences in the HUD's type; the marks between the
# figures are narrower than a digit so the clock reads as one word.
def timer_marks():
    made = [centred_word(ch, HUD, 11, 14, f"font_{name}.svg") for ch, name in (("+", "plus"),)]
    made += [centred_word(ch, HUD, 6, 14, f"font_{name}.svg") for ch, name in
             ((":", "colon"), (".", "dot"))]
    return made + [fitted_word(w, HUD, f"font_{w.lower()}.svg") for w in ("LEVEL", "GAME")]


def times_sign():
    # Drawn 1 px lower than the digits, so its cross is lifted to keep to their middle line.
    return centred_word("*", HUD, 10, 12, "font_x.svg", y=-1)


def captions():
    return [fitted_word(w, HUD, f"font_{w.lower()}.svg") for w in ("PELKO", "WORLD", "TIME")]


# The coin turns on its upright axis: full face, a narrow tilt, then the rim.
COIN_FRAMES = ((1, 4.0), (2, 2.5), (3, 1.2))


def coin(frame, rx):
    pic = Pic(10, 14)
    cx, cy, ry = 5, 7, 5.9
    base, light, dark = GOLD
    edge_on = rx < 1.5
    face = ellipse(cx, cy, rx, ry)
    colors = (dark, light, "#9a6210") if edge_on else (base, light, dark)
    pic.layer([Part(face, colors, off=(0.9 * rx / 4, 0.9))])
    if edge_on:
        pic.line(f"M{fmt(cx - 0.2)},{fmt(cy - ry + 1.6)}V{fmt(cy - 1.2)}", light, 0.7)
    else:
        pic.path(ellipse(cx - 0.2, cy - 0.2, rx * 0.55, ry * 0.62), "none", dark, 0.7)
        pic.path(ellipse(cx - rx * 0.45, cy - ry * 0.45, rx * 0.22, ry * 0.2), light)
    return pic.save(f"font_coin_{frame}.svg")


def coins():
    return [coin(f, rx) for f, rx in COIN_FRAMES]


def popups():
    made = []
    for key in ("100", "200", "500", "1000", "2000", "5000", "8000"):
        made.append(fitted_word(key, POP, f"effect_points_{key}.svg"))
    one_up = L.Style(scale=0.8, pen=2.3, outline=1.0, colors=("#b6f07a", "#e8ffc8", GRASS[2]),
                     off=0.5, gap=2.2)
    made.append(fitted_word("1UP", one_up, "effect_points_1up.svg"))
    return made


def game_over():
    big = L.Style(scale=2.3, pen=5.6, outline=1.6, colors=LAVA, off=1.2, gap=5.2, shine=True,
                  extrude=3, tilt=3, bounce=1.2, wobble=0.12, seed=7)
    made = [fitted_word("GAME OVER", big, "gameover.svg")]
    for word in ("CONTINUE", "QUIT"):
        w = math.ceil(L.text_width(word, MENU))
        made.append(centred_word(word, MENU, w, ENTRY_H, f"{word.lower()}.svg"))
    return made


def build():
    return digits() + timer_marks() + [times_sign()] + captions() + coins() + popups() + game_over()
