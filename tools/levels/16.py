#!/usr/bin/env python3
from kit import Level

L = Level(16, width=17, genre=3,
          idea="4-5: the master's arena, one view wide. A bridge of castle blocks over a lake of\n"
               "lava, pipes hanging from the broken ceiling and two high ledges to escape to.\n"
               "The hero drops in from above; spiked walkers drop in after him, and a mushroom\n"
               "once for a hero who has lost his size.",
          beats=["introduce: the drop onto the bridge, the master waiting at its far end",
                 "develop: his flames and volleys of bouncing fire along the bridge",
                 "twist: spiked walkers dropping in on the side away from the hero",
                 "conclude: the ledges out of the fire's way, stomp by stomp to his fall"])

# Spiked walkers fall in through the gaps over columns 1-2 and 14-15, the hero and the
# mushroom over 7-8: the ceiling stays open there.
for col in (3, 5, 9, 11):
    L.set(col, 0, "C")
    L.set(col + 1, 0, "D")
for col in (3, 11):                 # pipe mouths under the masonry
    L.set(col, 1, "4")
    L.set(col + 1, 1, "5")
L.set(0, 0, "D")
L.blocks(16, 17, 0, rows=15)        # the arena's right wall
L.blocks(0, 16, 11, ch="O")         # the bridge
L.blocks(3, 6, 7)                   # the ledges, out of the master's hop
L.blocks(11, 14, 7)

L.start(200, 0)
L.place("Vorgul", 350, 200, 0, 9, 15, 15, 15, 5)
L.place("LastLevel")
L.lava(0, 16)
# Lanterns drift against the camera: two high by the columns, two low under the windows, clear
# of the HUD and of the banners.
for x, y in ((77, 215), (152, 95), (239, 215), (318, 95)):
    L.lantern(x, y)
L.back(3)

L.write()
