#!/usr/bin/env python3
"""Writes the hand-drawn layouts of the captured-layout formations (Levels/FormationLayout51.json
and Levels/FormationLayout52.json): where each body of group 0 stands, its size and its colour
skin, and how far and how long it drops in from above.

Each picture is drawn below as rows of characters, one cell per character; a letter is a body
and names its look, a dot is a gap. Cells are `STEP_X` apart across and `STEP_Y` down, centred
on x = 0 with the top row at `top`. The pictures stay inside |x| <= 2.1 so they fit the narrowest
phones as well (world positions, not scaled), and below y = 3.45, clear of the score and lives panels. Run from the repository root; the body counts are
the group sizes of formations 51 and 52 in game/scenes/WaveBuilder.cpp and
tools/levels/enemy_looks.py (kept in step by hand)."""
import json
import math

# The look of each letter: colour skin and scale (a wave's bodies are about 0.72).
LOOKS = {
    "r": ("red", 0.64),
    "y": ("yellow", 0.72),
    "Y": ("yellow", 0.9),
    "b": ("blue", 0.88),
    "p": ("purple", 0.56),
    "g": ("green", 0.72),
}

DROP = 8.0
DROP_SECONDS = 2.5


def grid(rows, top, step_x, step_y):
    cells = []
    width = max(len(r) for r in rows)
    for j, row in enumerate(rows):
        for i, c in enumerate(row):
            if c == ".":
                continue
            x = (i - (width - 1) / 2.0) * step_x
            cells.append((round(x, 3), round(top - j * step_y, 3), c))
    return cells


def heart():
    """A heart: a red rim round a yellow heart, a large yellow body at its middle."""
    return grid([".rr.rr.",
                 "ryyryyr",
                 "ryyYyyr",
                 ".ryyyr.",
                 "..ryr..",
                 "...r..."], top=3.4, step_x=0.68, step_y=0.62)


def face():
    """A round face: a ring of green and yellow, two large blue eyes and a small purple smile."""
    cells = []
    centre_y, radius, ring = 1.75, 1.7, 14
    for k in range(ring):
        a = math.pi / 2 + 2 * math.pi * k / ring
        cells.append((round(radius * math.cos(a), 3), round(centre_y + radius * math.sin(a), 3), "gy"[k % 2]))
    cells += [(-0.6, 2.3, "b"), (0.6, 2.3, "b")]
    cells += [(-0.7, 1.25, "p"), (0.0, 0.95, "p"), (0.7, 1.25, "p")]
    return cells


def layout(cells):
    for x, y, _ in cells:
        assert abs(x) <= 2.1 and 0.0 <= y <= 3.45, (x, y)
    return {"startPos": [{"x": x, "y": y} for x, y, _ in cells],
            "skinNames": [LOOKS[c][0] for _, _, c in cells],
            "scales": [{"x": LOOKS[c][1], "y": LOOKS[c][1]} for _, _, c in cells],
            "deltaY": DROP, "timeMove": DROP_SECONDS}


def main():
    for formation, cells in ((51, heart()), (52, face())):
        with open("resources/Levels/FormationLayout%d.json" % formation, "w") as f:
            json.dump(layout(cells), f, indent=1)
            f.write("\n")
        print("formation %d: %d bodies" % (formation, len(cells)))


if __name__ == "__main__":
    main()
