#!/usr/bin/env python3
"""Flat art of the endless leaderboard, in the icon palette, written under
resources/Sprites/UI/leaderboard: the medals of ranks 1 to 3, the row backgrounds of those ranks,
the plain row and the player's own row."""
import os

INK = "#2B2D42"
WHITE = "#FFFFFF"
GOLD = "#FFC93C"
GOLD_LIGHT = "#FFE79A"
GOLD_DEEP = "#F29E02"
SILVER = "#C0C0C0"
GREY = "#8D99AE"
BRONZE = "#CD7F32"
RED = "#E63946"
GEM_DEEP = "#4361EE"
STEEL = "#4A6FA5"
TEAL = "#0F9D8F"
GREEN = "#2EC4B6"

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "Sprites", "UI", "leaderboard")


def medal(face, rim, ribbon, pips):
    # A round medal on two ribbon tails, a star on its face and one pip per rank under the star.
    star = "64,34 71,50 88,51 75,62 79,79 64,70 49,79 53,62 40,51 57,50"
    dots = "".join(
        f'<circle cx="{64 + (i - (pips - 1) / 2) * 14:.0f}" cy="92" r="4.5" fill="{INK}"/>\n' for i in range(pips))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 128 128">\n'
            f'<polygon points="38,6 58,6 70,44 50,50" fill="{ribbon}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
            f'<polygon points="90,6 70,6 58,44 78,50" fill="{RED}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
            f'<circle cx="64" cy="72" r="46" fill="{rim}" stroke="{INK}" stroke-width="5"/>\n'
            f'<circle cx="64" cy="72" r="34" fill="{face}" stroke="{INK}" stroke-width="4"/>\n'
            f'<polygon points="{" ".join(f"{x},{int(y) + 6}" for x, y in (p.split(",") for p in star.split()))}" '
            f'fill="{WHITE}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
            f"{dots}</svg>\n")


def row(fill, edge):
    # A wide rounded bar with a darker lower lip, so rows read as separate cards.
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="900" height="136" viewBox="0 0 900 136">\n'
            f'<rect x="4" y="10" width="892" height="122" rx="26" fill="{INK}" opacity="0.45"/>\n'
            f'<rect x="4" y="4" width="892" height="120" rx="26" fill="{fill}" stroke="{INK}" stroke-width="6"/>\n'
            f'<rect x="20" y="96" width="860" height="14" rx="7" fill="{edge}" opacity="0.6"/>\n'
            f"</svg>\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {
        "medal_1.svg": medal(GOLD, GOLD_DEEP, GEM_DEEP, 1),
        "medal_2.svg": medal(SILVER, GREY, GEM_DEEP, 2),
        "medal_3.svg": medal(BRONZE, GOLD_DEEP, GEM_DEEP, 3),
        "row_1.svg": row(GOLD_DEEP, GOLD_LIGHT),
        "row_2.svg": row(GREY, SILVER),
        "row_3.svg": row(BRONZE, GOLD_DEEP),
        "row.svg": row(STEEL, GEM_DEEP),
        "row_me.svg": row(TEAL, GREEN),
    }
    for name, text in files.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
