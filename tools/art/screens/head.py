"""The hero's head for the lives screen, drawn large after the in-game sprites:
teal cap with a gold badge, orange mop sticking out at the back, big dark eyes."""

from kit import Pic, eye
from svgkit import BLUSH, GOLD, HAIR, INK, SCARF, SKIN, TEAL, Part, blob, ellipse


# Drawn on an 80x64 grid. The picture's corner sits at (101, 140) on the lives screen and the
# "x 02" beside it at (200, 190): the head is drawn about three times the digits' height, in the
# lower right of the picture, so that it stands just before the times sign, centred on its line,
# with room below the scarf.
ZOOM = 0.66
W, H = 95, 82
LEFT, TOP = W - 2 - 78 * ZOOM, 57 - 33 * ZOOM


def build():
    pic = Pic(W, H)
    pic.group(f'transform="translate({LEFT:.2f},{TOP:.2f}) scale({ZOOM})"')
    # Hair sticking out behind the head, three flicks pointing back.
    back_hair = blob([(30, 17), (18, 16), (22, 22, "s"), (6, 24, "s"), (17, 31), (4, 37, "s"),
                      (17, 40), (9, 49, "s"), (23, 46), (32, 40)], 0.9)
    pic.layer([Part(back_hair, HAIR, off=1.6,
                    light_d=blob([(24, 19), (14, 21), (20, 24)], 0.8))])
    # The scarf peeks out under the chin, its tail flicking back.
    scarf = blob([(22, 53), (40, 57), (58, 53), (60, 59), (50, 63.5, "s"), (37, 66, "s"),
                  (24, 63.5, "s"), (21, 59)], 0.8)
    tail = blob([(25, 56), (14, 55, "s"), (11, 62, "s"), (22, 64, "s")], 0.6)
    pic.layer([Part(tail, SCARF, off=1.2), Part(scarf, SCARF, off=1.4,
                                                 light_d=ellipse(36, 58.5, 7, 1.6))])
    # Face and ear.
    face = ellipse(42, 36, 23, 21)
    pic.layer([Part(face, SKIN, off=(2.2, 2.0), light_d=ellipse(34, 31, 9, 7))])
    pic.one(ellipse(21.5, 40, 4.4, 5.4), SKIN, off=0.9)
    pic.path("M22.6,37.4C20.8,38 20.2,40.6 21.2,42.6", "none", SKIN[2], 1.3)
    # Fringe under the brim, jagged along its lower edge.
    fringe = blob([(26, 22), (62, 21), (63, 27, "s"), (58, 25), (55, 31, "s"), (51, 26),
                   (46, 32, "s"), (42, 26), (37, 30, "s"), (33, 25), (27, 29, "s")], 0.7)
    pic.layer([Part(fringe, HAIR, off=(0.8, 1.4))])
    # The cap: a dome with a short brim to the front (right).
    dome = blob([(17, 26, "s"), (19, 13), (30, 4), (44, 2), (57, 6), (64, 15), (66, 24),
                 (78, 25), (77, 29, "s"), (60, 28), (44, 25), (30, 26)], 0.95)
    pic.layer([Part(dome, TEAL, off=(1.6, 2.0),
                    light_d=blob([(25, 12), (32, 6), (41, 5), (37, 9), (29, 14)], 0.9))])
    pic.line("M63,25.6C67,26.3 72,26.8 76.4,27", TEAL[2], 1.2)
    pic.layer([Part(ellipse(44, 12.5, 4, 3.6), GOLD, off=0.8,
                    light_d=ellipse(42.8, 11.2, 1.4, 1.1))])
    # Eyes, the far one a little narrower, looking ahead.
    eye(pic, 47.5, 39, 3.7, 5.8)
    eye(pic, 58.5, 38.4, 3.0, 5.4)
    pic.path(ellipse(43, 48, 4.2, 2.2), BLUSH, extra='opacity="0.75"')
    pic.path(ellipse(59.8, 46.6, 1.6, 1.5), BLUSH, extra='opacity="0.6"')
    # An open, cheerful smile.
    mouth = "M50,48.2C52,48.9 55.5,48.8 58,47.6C57.6,51.4 55.6,53.6 53.6,53.6C51.6,53.6 50.4,51.2 50,48.2Z"
    pic.path(mouth, INK, INK, 0.8)
    pic.path("M51.6,51.6C52.6,50.6 54.8,50.5 56,51.4C55.4,52.7 54.5,53.2 53.6,53.2"
             "C52.8,53.2 52.1,52.6 51.6,51.6Z", "#e86a6a")
    pic.end()
    return [pic.save("font_head.svg")]
