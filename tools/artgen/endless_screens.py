#!/usr/bin/env python3
"""Flat icons of the endless screens, in the icon palette, written under resources/Sprites/UI/endless."""
import os

INK = "#2B2D42"
RED = "#E63946"
GOLD = "#FFC93C"
GOLD_LIGHT = "#FFE79A"
GEM = "#4CC9F0"
GEM_DEEP = "#4361EE"
PURPLE = "#9D4EDD"
GREEN = "#2EC4B6"

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "Sprites", "UI", "endless")


def svg(size, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">\n'
            f"{body}</svg>\n")


def dmg_boost():
    # A sword over a red disc with an upward arrow: more damage.
    return svg(128,
               f'<circle cx="64" cy="64" r="56" fill="{RED}" stroke="{INK}" stroke-width="5"/>\n'
               f'<polygon points="64,14 76,30 76,80 52,80 52,30" fill="{GOLD_LIGHT}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
               f'<rect x="36" y="80" width="56" height="12" rx="5" fill="{GOLD}" stroke="{INK}" stroke-width="5"/>\n'
               f'<rect x="57" y="92" width="14" height="22" rx="4" fill="{PURPLE}" stroke="{INK}" stroke-width="5"/>\n')


def planet():
    # A ringed planet: the lobby's emblem and the reward table rows.
    return svg(128,
               f'<ellipse cx="64" cy="70" rx="60" ry="18" fill="none" stroke="{GOLD}" stroke-width="8"/>\n'
               f'<circle cx="64" cy="62" r="38" fill="{GEM_DEEP}" stroke="{INK}" stroke-width="5"/>\n'
               f'<path d="M32 56 Q64 44 96 56" fill="none" stroke="{GEM}" stroke-width="7" stroke-linecap="round"/>\n'
               f'<path d="M36 74 Q64 64 92 74" fill="none" stroke="{GEM}" stroke-width="6" stroke-linecap="round"/>\n'
               f'<path d="M8 74 Q64 104 120 74" fill="none" stroke="{GOLD}" stroke-width="8" stroke-linecap="round"/>\n')


def card(colour):
    # The frame of a bonus card, coloured by rarity.
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="240" height="320" viewBox="0 0 240 320">\n'
            f'<rect x="6" y="6" width="228" height="308" rx="26" fill="{colour}" stroke="{INK}" stroke-width="8"/>\n'
            f'<rect x="22" y="22" width="196" height="150" rx="18" fill="#FFFFFF" fill-opacity="0.35"/>\n'
            f"</svg>\n")


def done():
    return svg(128,
               f'<circle cx="64" cy="64" r="56" fill="{GREEN}" stroke="{INK}" stroke-width="5"/>\n'
               f'<polyline points="34,66 56,88 96,42" fill="none" stroke="#FFFFFF" stroke-width="14" '
               f'stroke-linecap="round" stroke-linejoin="round"/>\n')


def record():
    # The new-record star badge.
    return svg(128,
               f'<polygon points="64,8 80,44 120,48 90,76 98,116 64,96 30,116 38,76 8,48 48,44" fill="{GOLD}" '
               f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
               f'<circle cx="64" cy="64" r="16" fill="{GOLD_LIGHT}"/>\n')


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {
        "dmg_boost.svg": dmg_boost(),
        "planet.svg": planet(),
        "card_common.svg": card(GEM),
        "card_epic.svg": card(PURPLE),
        "card_legendary.svg": card(GOLD),
        "done.svg": done(),
        "new_record.svg": record(),
    }
    for name, text in files.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
