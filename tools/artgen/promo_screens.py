#!/usr/bin/env python3
"""Flat art of the rating prompt, the game promotion popup and the more-games button.

Writes SVG under resources/Sprites/UI/Promo in the icon palette: a dark outline, solid fills, no
text and no filters. Run: python3 tools/artgen/promo_screens.py
"""
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "resources")
INK = "#2B2D42"
GOLD, GOLD_L, GOLD_D = "#FFC93C", "#FFE79A", "#F29E02"
GEM, GEM_L, GEM_D = "#4CC9F0", "#B8EEFF", "#4361EE"
RED, GREEN, PURPLE, ORANGE, GREY = "#E63946", "#2EC4B6", "#9D4EDD", "#FF9F1C", "#8D99AE"
TEAL, STEEL, WHITE, PINK = "#0F9D8F", "#4A6FA5", "#FFFFFF", "#FF70A6"


def save(rel, w, h, body):
    path = os.path.join(ROOT, "Sprites", "UI", "Promo", rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                + body + "</svg>\n")


def rrect(x, y, w, h, r, fill, stroke=INK, sw=5):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}"/>')


def star_pts(cx, cy, r1, r2, n=5):
    pts = []
    for i in range(n * 2):
        a = math.pi / n * i - math.pi / 2
        r = r1 if i % 2 == 0 else r2
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def star(cx, cy, r1, r2, fill, sw=6, stroke=INK):
    return (f'<polygon points="{star_pts(cx, cy, r1, r2)}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" '
            f'stroke-linejoin="round"/>')


def star_empty():
    # A dark slot in the star's shape with a soft steel rim: it reads as "not yet".
    return star(75, 80, 68, 30, STEEL, 7) + star(75, 82, 46, 20, INK, 0, INK)


def star_full():
    body = star(75, 80, 68, 30, GOLD, 7)
    body += f'<polygon points="{star_pts(75, 84, 40, 18)}" fill="{GOLD_D}"/>'
    # A shine on the upper left arm.
    body += f'<path d="M52 52 L66 40" stroke="{GOLD_L}" stroke-width="9" stroke-linecap="round"/>'
    return body


def heart(cx, cy, s, fill):
    d = (f"M{cx:.1f} {cy + 0.9 * s:.1f} C{cx - 1.3 * s:.1f} {cy + 0.1 * s:.1f} {cx - 1.0 * s:.1f} {cy - 0.9 * s:.1f} "
         f"{cx:.1f} {cy - 0.35 * s:.1f} C{cx + 1.0 * s:.1f} {cy - 0.9 * s:.1f} {cx + 1.3 * s:.1f} {cy + 0.1 * s:.1f} "
         f"{cx:.1f} {cy + 0.9 * s:.1f} Z")
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'


def rate_badge():
    # A medal: gem-blue disc in a gold ring, a heart in the middle, little stars around.
    body = ""
    for i in range(12):
        a = math.pi * 2 / 12 * i
        x1, y1 = 150 + 110 * math.cos(a - 0.13), 150 + 110 * math.sin(a - 0.13)
        x2, y2 = 150 + 146 * math.cos(a), 150 + 146 * math.sin(a)
        x3, y3 = 150 + 110 * math.cos(a + 0.13), 150 + 110 * math.sin(a + 0.13)
        body += f'<polygon points="{x1:.1f},{y1:.1f} {x2:.1f},{y2:.1f} {x3:.1f},{y3:.1f}" fill="{GOLD_L}"/>'
    body += f'<circle cx="150" cy="150" r="112" fill="{GOLD}" stroke="{INK}" stroke-width="6"/>'
    body += f'<circle cx="150" cy="150" r="86" fill="{GEM_D}" stroke="{INK}" stroke-width="5"/>'
    body += f'<circle cx="150" cy="150" r="70" fill="{GEM}"/>'
    body += heart(150, 152, 46, RED)
    body += f'<path d="M122 134 Q128 122 140 124" stroke="{WHITE}" stroke-width="7" fill="none" stroke-linecap="round"/>'
    for cx, cy, r in ((62, 62, 20), (240, 70, 16), (250, 236, 20), (56, 232, 15)):
        body += star(cx, cy, r, r * 0.45, GOLD_L, 4)
    return body


def push_glow():
    body = ""
    for i in range(16):
        a = math.pi * 2 / 16 * i
        x1, y1 = 260 + 120 * math.cos(a - 0.09), 260 + 120 * math.sin(a - 0.09)
        x2, y2 = 260 + 255 * math.cos(a), 260 + 255 * math.sin(a)
        x3, y3 = 260 + 120 * math.cos(a + 0.09), 260 + 120 * math.sin(a + 0.09)
        fill = GEM if i % 2 == 0 else GEM_L
        body += f'<polygon points="{x1:.1f},{y1:.1f} {x2:.1f},{y2:.1f} {x3:.1f},{y3:.1f}" fill="{fill}" opacity="0.55"/>'
    return body


def icon_frame():
    return rrect(6, 6, 368, 368, 64, GOLD) + rrect(26, 26, 328, 328, 50, INK, GOLD_D, 5)


def game_icon():
    # The studio's game art while the promoted game's own icon loads: a rocket over a planet.
    body = rrect(5, 5, 310, 310, 48, GEM_D)
    body += f'<circle cx="218" cy="214" r="64" fill="{PURPLE}" stroke="{INK}" stroke-width="5"/>'
    body += (f'<ellipse cx="218" cy="214" rx="84" ry="18" fill="none" stroke="{GOLD}" stroke-width="9" '
             f'transform="rotate(-18 218 214)"/>')
    for x, y, r in ((60, 60, 6), (120, 40, 4), (40, 150, 5), (270, 60, 5), (200, 110, 4)):
        body += f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WHITE}"/>'
    # The rocket, tilted up and to the right.
    rocket = (f'<path d="M0 -80 C26 -50 30 0 24 40 L-24 40 C-30 0 -26 -50 0 -80 Z" fill="{WHITE}" stroke="{INK}" '
              f'stroke-width="5" stroke-linejoin="round"/>'
              f'<circle cx="0" cy="-18" r="14" fill="{GEM}" stroke="{INK}" stroke-width="5"/>'
              f'<path d="M-24 14 L-46 48 L-24 40 Z" fill="{RED}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
              f'<path d="M24 14 L46 48 L24 40 Z" fill="{RED}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
              f'<path d="M-14 42 L0 82 L14 42 Z" fill="{ORANGE}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>')
    body += f'<g transform="translate(108 150) rotate(35)">{rocket}</g>'
    return body


def more_games():
    # A round button with four game tiles.
    body = f'<circle cx="80" cy="80" r="74" fill="{GEM_D}" stroke="{INK}" stroke-width="6"/>'
    body += f'<circle cx="80" cy="80" r="60" fill="{GEM}"/>'
    tiles = ((48, 48, GOLD), (84, 48, RED), (48, 84, GREEN), (84, 84, PURPLE))
    for x, y, c in tiles:
        body += rrect(x, y, 30, 30, 8, c, INK, 4)
    return body


def build():
    save("star_empty", 150, 150, star_empty())
    save("star_full", 150, 150, star_full())
    save("rate_badge", 300, 300, rate_badge())
    save("push_glow", 520, 520, push_glow())
    save("icon_frame", 380, 380, icon_frame())
    save("game_icon", 320, 320, game_icon())
    save("more_games", 160, 160, more_games())


if __name__ == "__main__":
    build()
