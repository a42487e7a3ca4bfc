#!/usr/bin/env python3
"""Prints the difficulty curve of the shipped levels as a markdown table.

    tools/levels/curve.py [--levels DIR] [SOLVE_LOG...]

Per level: the widest gap (columns with nothing to stand on; lifts do not count), the
longest drop (cells fallen from the edge of a floor to the next floor below), enemies per view
(16 columns), and, from the SOLVE_LOGs (what pelko-solve or scripts/solve-levels.sh printed),
the seconds the solver searched and the deaths it met on the way. A level solved more than once
(with other seeds, or in several logs) shows the median of its runs' deaths, the lowest and
highest and how many runs there were: one run's deaths move by a tenth or more with the seed,
and by several times when the search's first attempt gets stuck somewhere."""

import os
import re
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "levels"))
PLAYABLE = (0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16)
ENEMIES = {"Mobbit", "ShellkinGreen", "ShellkinRed", "Hardbug", "Prickel", "FlyGreen", "FlyRed",
           "Nimbrel", "HammerShellkin", "JumperThrower", "Snapweed", "Flareweed", "Thornweed",
           "Vorgul", "Cannon", "Mill"}
SOLID_NOT = " nop"


def label(i):
    return "4-5" if i == 16 else f"{i // 4 + 1}-{i % 4 + 1}"


def read(i, folder):
    rows, placements, idea = [], [], ""
    for line in open(os.path.join(folder, "%02d.lvl" % i)):
        line = line.rstrip("\n")
        if line.startswith("|"):
            rows.append(line[1:line.rindex("|")])
        elif line.startswith("# ") and not line.startswith("#   ") and not rows and "Written" not in line:
            idea += " " + line[2:]
        elif line and not line.startswith("#"):
            placements.append(line.split()[0])
    width = len(rows[0])
    return [r[:width] for r in rows], placements, idea


def solid(rows, c, r):
    return 0 <= c < len(rows[0]) and 0 <= r < len(rows) and rows[r][c] not in SOLID_NOT


def floor_in(rows, c):
    """Whether column c has anything to stand on (a ceiling along the top row is not, but a
    wall of the whole height is no gap either)."""
    return (all(solid(rows, c, r) for r in range(len(rows))) or
            any(solid(rows, c, r) and not solid(rows, c, r - 1) for r in range(1, len(rows))))


def widest_gap(rows):
    best = run = 0
    for c in range(len(rows[0])):
        run = 0 if floor_in(rows, c) else run + 1
        best = max(best, run)
    return best


def longest_drop(rows):
    best = 0
    for c in range(len(rows[0])):
        for r in range(1, len(rows)):
            if not solid(rows, c, r) or solid(rows, c, r - 1):
                continue  # not a floor
            for side in (c - 1, c + 1):
                if solid(rows, side, r) or solid(rows, side, r - 1):
                    continue  # not an edge on this side
                below = next((rr for rr in range(r + 1, len(rows)) if solid(rows, side, rr)), None)
                if below is not None:
                    best = max(best, below - r)
    return best


def solver_runs(logs):
    """Every solved run in the logs: level id -> [(seconds, deaths or None)]."""
    runs = {}
    for log in logs:
        for line in open(log):
            m = re.match(r"level (\d+): solved in ([\d.]+) s(?:.* (\d+) deaths)?", line)
            if m:
                deaths = m.group(3) and int(m.group(3))
                runs.setdefault(int(m.group(1)), []).append((float(m.group(2)), deaths))
    return runs


def solver_columns(runs):
    """The mean seconds, the median deaths and their spread over the runs of one level."""
    if not runs:
        return "-", "-", "-"
    seconds = f"{sum(s for s, _ in runs) / len(runs):.0f}"
    deaths = [d for _, d in runs if d is not None]
    if not deaths:
        return seconds, "-", "-"
    spread = f"{min(deaths)}-{max(deaths)} ({len(deaths)})" if len(deaths) > 1 else "(1)"
    return seconds, f"{statistics.median(deaths):.0f}", spread


def main():
    args = sys.argv[1:]
    folder = LEVELS
    if args[:1] == ["--levels"]:
        folder, args = args[1], args[2:]
    runs = solver_runs(args)
    print("| Level | Widest gap | Longest drop | Enemies per view | Solver s | Deaths (median) | Lowest-highest (runs) | Idea |")
    print("|---|---|---|---|---|---|---|---|")
    for i in PLAYABLE:
        rows, placements, idea = read(i, folder)
        enemies = sum(1 for p in placements if p in ENEMIES)
        per_view = enemies / (len(rows[0]) / 16)
        seconds, deaths, spread = solver_columns(runs.get(i, []))
        idea = idea.strip().split(": ", 1)[-1].split(". ")[0].rstrip(".")
        print(f"| {label(i)} | {widest_gap(rows)} | {longest_drop(rows)} | {per_view:.1f} | "
              f"{seconds} | {deaths} | {spread} | {idea} |")


main()
