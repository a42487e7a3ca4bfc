#!/usr/bin/env python3
from kit import Level

L = Level(8, width=133, genre=1, music=1, sky=1,
          idea="3-1: a short dark map whose ending driver comes first, so entering it plays\n"
               "the ending over the map and returns to the title screen.",
          beats=["the ending starts at once", "a row of hard blocks under a dusky backdrop",
                 "a goal out beyond the blocks, never reached", "back to the title screen"])
L.place("GameEnd", before_map=True)
L.blocks(0, 54, 10)
L.start(75, 225)
L.finish(2350, 250)
L.back(1)
L.write()
