#!/usr/bin/env python3
from ending import meadow

meadow(17, width=16, overhang=0).write()
