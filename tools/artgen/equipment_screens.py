#!/usr/bin/env python3
"""Flat art of the boss screen, the first-visit walk-throughs and the hangar's offers.

Writes SVG under resources/Sprites/UI/equipment in the icon palette: a dark outline, solid fills,
no text and no filters. Run: python3 tools/artgen/equipment_screens.py
"""
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "resources")
INK = "#2B2D42"
GOLD, GOLD_L, GOLD_D = "#FFC93C", "#FFE79A", "#F29E02"
GEM, GEM_L, GEM_D = "#4CC9F0", "#B8EEFF", "#4361EE"
RED, GREEN, PURPLE, GREY = "#E63946", "#2EC4B6", "#9D4EDD", "#8D99AE"
STEEL, WHITE, PINK = "#4A6FA5", "#FFFFFF", "#FF70A6"


def save(name, w, h, body):
    path = os.path.join(ROOT, "Sprites", "UI", "equipment", name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                + body + "</svg>\n")


def poly(points, fill, sw=5, stroke=INK):
    p = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f'<polygon points="{p}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>'


def ellipse(cx, cy, rx, ry, fill, sw=5, stroke=INK):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'


def rrect(x, y, w, h, r, fill, sw=5, stroke=INK):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}"/>')


def boss_stage():
    # A hexagonal arena window on deep space with a glowing landing pad where the boss hovers.
    w, h = 900, 560
    hexa = [(90, 6), (w - 90, 6), (w - 6, h / 2), (w - 90, h - 6), (90, h - 6), (6, h / 2)]
    inner = [(118, 34), (w - 118, 34), (w - 38, h / 2), (w - 118, h - 34), (118, h - 34), (38, h / 2)]
    body = poly(hexa, STEEL, 8) + poly(inner, INK, 0, INK)
    for i, (x, y, r) in enumerate([(190, 110, 5), (700, 90, 4), (780, 300, 5), (150, 330, 4), (600, 160, 3),
                                   (300, 70, 3), (420, 120, 4), (250, 230, 3), (690, 400, 3)]):
        body += f'<circle cx="{x}" cy="{y}" r="{r}" fill="{GEM_L if i % 2 else GOLD_L}"/>'
    body += ellipse(w / 2, h - 110, 300, 56, GEM_D, 6)
    body += ellipse(w / 2, h - 118, 236, 38, GEM, 0, GEM)
    body += ellipse(w / 2, h - 122, 150, 20, GEM_L, 0, GEM_L)
    # Corner rivets of the window frame.
    for x, y in [(90, 6), (w - 90, 6), (90, h - 6), (w - 90, h - 6)]:
        body += f'<circle cx="{x}" cy="{y}" r="12" fill="{GOLD}" stroke="{INK}" stroke-width="4"/>'
    save("boss_stage", w, h, body)


def skull(name, fill, eye):
    # A round skull with a jaw: gold once the boss fell at that difficulty, grey before.
    body = ellipse(60, 50, 44, 40, fill, 6)
    body += rrect(32, 70, 56, 34, 10, fill, 6)
    body += ellipse(42, 52, 11, 13, eye, 0, eye) + ellipse(78, 52, 11, 13, eye, 0, eye)
    body += poly([(60, 64), (53, 76), (67, 76)], eye, 0, eye)
    for x in (46, 60, 74):
        body += f'<line x1="{x}" y1="88" x2="{x}" y2="102" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
    save(name, 120, 120, body)


def ribbon_bonus():
    # A pink banner with folded tails for the first-clear bonus.
    w, h = 300, 84
    body = poly([(6, 24), (40, 24), (40, 78), (22, 64), (6, 78)], PINK, 5)
    body += poly([(w - 6, 24), (w - 40, 24), (w - 40, 78), (w - 22, 64), (w - 6, 78)], PINK, 5)
    body += rrect(28, 6, w - 56, 62, 14, RED, 6)
    body += f'<rect x="44" y="16" width="{w - 88}" height="8" rx="4" fill="{PINK}"/>'
    save("ribbon_bonus", w, h, body)


def hint_bubble():
    # A speech panel for tutorial hints: deep blue with a gold rim.
    w, h = 880, 230
    body = rrect(6, 6, w - 12, h - 12, 40, GEM_D, 8)
    body += rrect(22, 22, w - 44, h - 44, 30, INK, 0, INK)
    body += f'<rect x="60" y="30" width="{w - 120}" height="8" rx="4" fill="{GEM}"/>'
    for x in (40, w - 40):
        body += f'<circle cx="{x}" cy="{h / 2}" r="9" fill="{GOLD}" stroke="{INK}" stroke-width="4"/>'
    save("hint_bubble", w, h, body)


def tutorial_hand():
    # A white gloved hand pointing up and to the left at the lifted control.
    body = '<g transform="rotate(-30 75 75)">'
    body += rrect(62, 8, 28, 78, 14, WHITE, 6)           # index finger
    body += rrect(40, 60, 76, 70, 24, WHITE, 6)          # palm
    for x in (90, 104):
        body += rrect(x - 4, 54, 22, 40, 11, WHITE, 5)   # folded fingers
    body += rrect(26, 74, 30, 22, 11, WHITE, 5)          # thumb
    body += rrect(44, 122, 68, 24, 8, GEM, 6)            # cuff
    body += '</g>'
    save("tutorial_hand", 150, 150, body)


def offer_tag():
    # A gold price tag with a gem: the sign of a real-money offer.
    body = poly([(14, 40), (40, 10), (104, 10), (104, 94), (40, 94)], GOLD, 6)
    body += f'<circle cx="38" cy="52" r="9" fill="{INK}"/>'
    body += poly([(74, 30), (90, 46), (74, 76), (58, 46)], GEM, 5)
    body += poly([(74, 30), (82, 46), (74, 76), (66, 46)], GEM_L, 0, GEM_L)
    save("offer_tag", 116, 104, body)


def main():
    boss_stage()
    skull("skull_on", GOLD, INK)
    skull("skull_off", GREY, INK)
    ribbon_bonus()
    hint_bubble()
    tutorial_hand()
    offer_tag()


if __name__ == "__main__":
    main()
