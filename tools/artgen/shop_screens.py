"""The art of the offer dialogs: the donation packs' hearts, the sale badge of the pack offer and
the fighter sale's spotlight and clock. Writes flat SVG under resources/Sprites/UI/shop/."""
import math

from svg import GEM, GEM_D, GEM_L, GOLD, GOLD_D, GOLD_L, PINK, RED, WHITE, Svg, star_points


def heart_path(cx, cy, r):
    # Two lobes and a point, drawn as one closed path.
    return ("M %s %s C %s %s, %s %s, %s %s C %s %s, %s %s, %s %s Z" % (
        cx, cy + r * 0.95,
        cx - r * 1.45, cy + r * 0.05, cx - r * 0.75, cy - r * 1.05, cx, cy - r * 0.35,
        cx + r * 0.75, cy - r * 1.05, cx + r * 1.45, cy + r * 0.05, cx, cy + r * 0.95))


def donate_heart(fill, shine, rim):
    s = Svg(260, 240)
    c = 130
    # A soft halo of the pack's colour behind the heart.
    for i in range(10):
        a = math.radians(i * 36.0 - 90.0)
        b = math.radians(i * 36.0 - 76.0)
        s.poly([(c, 120), (c + 125 * math.cos(a), 120 + 115 * math.sin(a)),
                (c + 125 * math.cos(b), 120 + 115 * math.sin(b))], rim, stroke=None, sw=0, opacity=0.35)
    s.path(heart_path(c, 122, 78), fill, sw=7)
    s.ellipse(c - 40, 92, 18, 11, shine, stroke=None, sw=0, opacity=0.85)
    for x, y, r in ((46, 40, 12), (214, 52, 10), (206, 196, 9)):
        s.poly(star_points(x, y, r, r * 0.45), GOLD_L, sw=2.5)
    return s


def sale_badge():
    # A red starburst the discount is written over.
    s = Svg(220, 220)
    s.poly(star_points(110, 110, 104, 86, n=16, rot=0.0), RED, sw=6)
    s.circle(110, 110, 70, None, stroke=GOLD_L, sw=4)
    return s


def spotlight():
    # The stage the offered fighter hovers over: a cone of light on a ring.
    s = Svg(600, 600)
    s.poly([(230, 0), (370, 0), (560, 520), (40, 520)], GEM_L, stroke=None, sw=0, opacity=0.22)
    s.ellipse(300, 520, 250, 58, GEM_D, sw=6)
    s.ellipse(300, 510, 200, 40, GEM, stroke=None, sw=0, opacity=0.8)
    s.ellipse(300, 506, 120, 20, WHITE, stroke=None, sw=0, opacity=0.45)
    return s


def clock():
    s = Svg(120, 120)
    s.circle(60, 64, 48, WHITE, sw=6)
    s.rect(48, 4, 24, 14, GOLD, rx=4, sw=4)
    s.line(60, 64, 60, 34, sw=7)
    s.line(60, 64, 82, 72, sw=7)
    s.circle(60, 64, 6, RED, sw=3)
    return s


def build():
    donate_heart(WHITE, GEM_L, GEM_L).save("Sprites/UI/shop/donate_pack")
    donate_heart(GOLD, GOLD_L, GOLD).save("Sprites/UI/shop/goodhearted_pack")
    donate_heart(GEM, WHITE, PINK).save("Sprites/UI/shop/kindness_pack")
    sale_badge().save("Sprites/UI/shop/sale_badge")
    spotlight().save("Sprites/UI/shop/sale_spotlight")
    clock().save("Sprites/UI/shop/clock")


if __name__ == "__main__":
    build()
