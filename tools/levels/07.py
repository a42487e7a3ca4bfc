#!/usr/bin/env python3
from ending import meadow

meadow(7, width=30, overhang=2).write()
