#!/usr/bin/env python3
"""Flat art of the endless leaderboard, in the icon palette, written under
resources/Sprites/UI/leaderboard: the medals of ranks 1 to 3, the row backgrounds of those ranks,
the plain row, the player's own row and the lobby's leaderboard button."""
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
PURPLE = "#9D4EDD"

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
    # A wide rounded card on a drop shadow, with a light band along its top edge.
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="860" height="136" viewBox="0 0 860 136">\n'
            f'<rect x="4" y="10" width="852" height="122" rx="26" fill="{INK}" opacity="0.45"/>\n'
            f'<rect x="4" y="4" width="852" height="120" rx="26" fill="{fill}" stroke="{INK}" stroke-width="6"/>\n'
            f'<rect x="24" y="14" width="812" height="10" rx="5" fill="{edge}" opacity="0.7"/>\n'
            f"</svg>\n")


def button():
    # The lobby's way in: a trophy on a purple disc.
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            f'<circle cx="64" cy="64" r="58" fill="{PURPLE}" stroke="{INK}" stroke-width="5"/>\n'
            f'<path d="M40 34 H88 V52 Q88 78 64 82 Q40 78 40 52 Z" fill="{GOLD}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
            f'<path d="M40 40 H28 Q26 60 44 64" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n'
            f'<path d="M88 40 H100 Q102 60 84 64" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n'
            f'<rect x="58" y="82" width="12" height="12" fill="{GOLD_DEEP}" stroke="{INK}" stroke-width="4"/>\n'
            f'<rect x="44" y="94" width="40" height="12" rx="4" fill="{GOLD_DEEP}" stroke="{INK}" stroke-width="5"/>\n'
            f'<path d="M52 42 V56" stroke="{GOLD_LIGHT}" stroke-width="6" stroke-linecap="round"/>\n'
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
        "button.svg": button(),
    }
    for name, text in files.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
