"""The art of the gift screens: the milestone gift boxes, the claimed tick, today's cell rim and the
turning rays behind the VIP badges. Writes flat SVG under resources/Sprites/UI/gifts/."""
import math

from svg import GOLD, GOLD_D, GOLD_L, GEM_L, GREEN, GREY, OUT, RED, SILVER, STEEL, TEAL, WHITE, Svg, star_points


def gift(body, ribbon, lid_open):
    s = Svg(180, 180)
    c = 90
    if lid_open:
        # Sparkles over the open box.
        for x, y, r in ((40, 36, 12), (140, 30, 10), (92, 14, 9)):
            s.poly(star_points(x, y, r, r * 0.45), GOLD_L, sw=2.5)
    s.rect(c - 56, c - 6, 112, 80, body, rx=10, sw=6)
    s.rect(c - 12, c - 6, 24, 80, ribbon, sw=5)
    lid_y = c - 44 if lid_open else c - 32
    tilt = "rotate(-14 %d %d)" % (c - 60, lid_y + 30) if lid_open else "rotate(0)"
    s.group(tilt, lambda g: (g.rect(c - 66, lid_y, 132, 32, body, rx=8, sw=6),
                             g.rect(c - 12, lid_y, 24, 32, ribbon, sw=5),
                             g.ellipse(c - 22, lid_y - 12, 22, 13, ribbon, sw=5),
                             g.ellipse(c + 22, lid_y - 12, 22, 13, ribbon, sw=5)))
    return s


def tick():
    s = Svg(100, 100)
    s.circle(50, 50, 44, GREEN, sw=6)
    s.polyline([(28, 52), (44, 68), (74, 34)], stroke=WHITE, sw=12)
    return s


def day_highlight():
    # A gold rim with an open middle: it lies over the cell's edge.
    s = Svg(240, 200)
    s.rect(6, 6, 228, 188, None, rx=20, stroke=GOLD_D, sw=12)
    s.rect(6, 6, 228, 188, None, rx=20, stroke=GOLD_L, sw=5)
    return s


def rays(inner, outer):
    s = Svg(300, 300)
    c = 150
    for i in range(12):
        a = math.radians(i * 30.0)
        b = math.radians(i * 30.0 + 12.0)
        s.poly([(c, c), (c + 148 * math.cos(a), c + 148 * math.sin(a)), (c + 148 * math.cos(b), c + 148 * math.sin(b))],
               outer, stroke=None, sw=0, opacity=0.55)
    s.circle(c, c, 92, inner, stroke=None, sw=0, opacity=0.45)
    return s


def build():
    gift(RED, GOLD, True).save("Sprites/UI/gifts/gift_ready")
    gift(GREY, SILVER, False).save("Sprites/UI/gifts/gift_locked")
    tick().save("Sprites/UI/gifts/tick")
    day_highlight().save("Sprites/UI/gifts/day_highlight")
    rays(GEM_L, WHITE).save("Sprites/UI/gifts/vip_glow")
    rays(GOLD_L, GOLD).save("Sprites/UI/gifts/vip_glow_gold")


if __name__ == "__main__":
    build()
