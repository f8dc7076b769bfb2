#!/usr/bin/env python3
"""Flat art of the quest screen and the daily raid screens.

Writes SVG under resources/Sprites/UI/Task and resources/Sprites/UI/Daily in the icon palette:
a dark outline, solid fills, no text and no filters.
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
    path = os.path.join(ROOT, "Sprites", "UI", rel + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                + body + "</svg>\n")


def rrect(x, y, w, h, r, fill, stroke=INK, sw=5):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}"/>')


def star(cx, cy, r1, r2, n, fill, sw=5):
    pts = []
    for i in range(n * 2):
        a = math.pi / n * i - math.pi / 2
        r = r1 if i % 2 == 0 else r2
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{INK}" stroke-width="{sw}" stroke-linejoin="round"/>'


def task_row():
    # A long light card with a darker band along its bottom edge.
    return rrect(4, 4, 892, 202, 30, GEM_L) + f'<rect x="30" y="178" width="840" height="10" rx="5" fill="{GEM}"/>'


def reward_slot():
    return rrect(5, 5, 160, 160, 34, STEEL) + rrect(18, 18, 134, 134, 26, GEM_D, GEM_D, 0)


def milestone():
    return (rrect(4, 4, 282, 262, 30, GEM_L) + rrect(24, 18, 242, 50, 24, GEM, GEM, 0)
            + star(40, 42, 18, 8, 5, GOLD, 3))


def badge(mult):
    # A ribbon tag: purple for double, orange for quadruple, with the factor's pips.
    fill = PURPLE if mult == 2 else ORANGE
    body = rrect(4, 4, 112, 76, 22, fill)
    n = mult
    gap = 96 / (n + 1)
    for i in range(n):
        body += star(12 + gap * (i + 1), 42, 15 if n == 2 else 12, 6, 5, GOLD_L, 3)
    return body


def raid_glow():
    body = ""
    for i in range(12):
        a = math.pi * 2 / 12 * i
        x1, y1 = 280 + 120 * math.cos(a - 0.12), 280 + 120 * math.sin(a - 0.12)
        x2, y2 = 280 + 270 * math.cos(a), 280 + 270 * math.sin(a)
        x3, y3 = 280 + 120 * math.cos(a + 0.12), 280 + 120 * math.sin(a + 0.12)
        body += f'<polygon points="{x1:.1f},{y1:.1f} {x2:.1f},{y2:.1f} {x3:.1f},{y3:.1f}" fill="{GEM_D}"/>'
    body += f'<circle cx="280" cy="280" r="190" fill="{PURPLE}"/><circle cx="280" cy="280" r="150" fill="{GEM_D}"/>'
    return body


def comeback():
    return (rrect(5, 5, 750, 170, 40, INK, GEM_D) + f'<circle cx="80" cy="90" r="46" fill="{GOLD}" stroke="{INK}" stroke-width="5"/>'
            + f'<circle cx="98" cy="76" r="40" fill="{INK}"/>')


def choice_slot():
    return rrect(6, 6, 248, 248, 40, GEM_D) + rrect(26, 26, 208, 208, 30, STEEL, STEEL, 0)


def choice_ring():
    return rrect(6, 6, 248, 248, 40, "none", GOLD, 12)


def end_panel(fill, band):
    return (rrect(6, 6, 968, 1408, 60, fill) + f'<rect x="40" y="40" width="900" height="220" rx="40" fill="{band}"/>'
            + star(120, 150, 50, 22, 5, GOLD_L, 4) + star(860, 150, 50, 22, 5, GOLD_L, 4))


def card_burst():
    body = ""
    for i in range(16):
        a = math.pi * 2 / 16 * i
        x2, y2 = 210 + 200 * math.cos(a), 210 + 200 * math.sin(a)
        x1, y1 = 210 + 90 * math.cos(a - 0.1), 210 + 90 * math.sin(a - 0.1)
        x3, y3 = 210 + 90 * math.cos(a + 0.1), 210 + 90 * math.sin(a + 0.1)
        body += f'<polygon points="{x1:.1f},{y1:.1f} {x2:.1f},{y2:.1f} {x3:.1f},{y3:.1f}" fill="{GOLD}"/>'
    body += rrect(135, 95, 150, 230, 22, GEM_D) + rrect(150, 110, 120, 200, 16, GEM, GEM, 0)
    body += star(210, 210, 42, 18, 5, GOLD_L, 4)
    return body


def no_card():
    return (rrect(40, 10, 150, 210, 22, GREY) + f'<circle cx="115" cy="115" r="48" fill="none" stroke="{INK}" stroke-width="12"/>'
            + f'<line x1="82" y1="148" x2="148" y2="82" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>')


def build():
    save("Task/task_row", 900, 210, task_row())
    save("Task/reward_slot", 170, 170, reward_slot())
    save("Task/milestone", 290, 270, milestone())
    save("Daily/reward_slot", 170, 170, reward_slot())
    save("Daily/badge_x2", 120, 84, badge(2))
    save("Daily/badge_x4", 120, 84, badge(4))
    save("Daily/raid_glow", 560, 560, raid_glow())
    save("Daily/comeback", 760, 180, comeback())
    save("Daily/choice_slot", 260, 260, choice_slot())
    save("Daily/choice_ring", 260, 260, choice_ring())
    save("Daily/end_win", 980, 1420, end_panel(STEEL, GEM_D))
    save("Daily/end_lose", 980, 1420, end_panel(INK, RED))
    save("Daily/card_burst", 420, 420, card_burst())
    save("Daily/no_card", 230, 230, no_card())


if __name__ == "__main__":
    build()
