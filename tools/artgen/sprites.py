"""The single sprites of a level: bullets, beams, pickups, meteorites, effects, backgrounds, HUD and
screens. Paths follow resources/Sprites/README.md."""
import math
import random

from fighters import COLOURS
from svg import (f, BROWN, CREAM, DEEP_ORANGE, GEM, GEM_D, GEM_L, GOLD, GOLD_D, GOLD_L, GREEN, GREY, INDIGO, MAGENTA,
                 MINT, ORANGE, OUT, PINK, PURPLE, RED, SPACE, STEEL, TEAL, WHITE, Svg, star_points)


# ---- player bullets ------------------------------------------------------------------------------------

def player_bullet(i, pow_):
    k = 1.3 if pow_ else 1.0
    col = COLOURS[i]
    sizes = [(16, 34), (22, 34), (18, 36), (22, 36), (20, 32), (34, 20), (28, 28)]
    w, h = sizes[i]
    pad = 6 if pow_ else 0
    W, H = w * k + pad * 2, h * k + pad * 2
    s = Svg(W, H)

    def shape(g, fill, inset):
        x0, y0, x1, y1 = pad + inset, pad + inset, W - pad - inset, H - pad - inset
        cx, cy = W / 2, H / 2
        bw, bh = x1 - x0, y1 - y0
        if bw <= 0 or bh <= 0:
            return
        sw = 0 if fill in (WHITE, GOLD_L) else 2
        kw = {"sw": sw} if sw else {"stroke": None, "sw": 0}
        if i == 0:
            g.rect(x0, y0, bw, bh, fill, rx=bw / 2, **kw)
        elif i == 1:
            g.poly([(cx, y0), (x1, cy), (cx, y1), (x0, cy)], fill, **kw)
        elif i == 2:
            g.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
                cx, y0, x1, y0 + bh * 0.35, x1, y1 - bh * 0.2, cx, y1, x0, y1 - bh * 0.2, x0, y0 + bh * 0.35, cx, y0),
                fill, **kw)
        elif i == 3:
            g.poly([(cx, y0), (x1, y1), (cx, y1 - bh * 0.25), (x0, y1)], fill, **kw)
        elif i == 4:
            r = bw / 2
            g.path("M%s %s A%s %s 0 1 1 %s %s L%s %s Z" % (x0, y0 + r, r, r, x1, y0 + r, cx, y1), fill, **kw)
        elif i == 5:
            g.path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
                x0, y1, cx, y0 - bh * 0.6, x1, y1, x1 - bw * 0.18, y1, cx, y0 + bh * 0.2, x0 + bw * 0.18, y1),
                fill, **kw)
        else:
            g.poly(star_points(cx, cy + bh * 0.04, bw / 2, bw / 4.4), fill, **kw)
    if pow_:
        s.ellipse(W / 2, H / 2, W / 2 - 0.5, H / 2 - 0.5, col, stroke=None, sw=0, opacity=0.4)
        s.ellipse(W / 2, H / 2, W / 2 - 3, H / 2 - 3, col, stroke=None, sw=0, opacity=0.4)
    shape(s, col, 0)
    shape(s, WHITE if not pow_ else GOLD_L, min(w, h) * k * 0.28)
    if pow_:
        shape(s, WHITE, min(w, h) * k * 0.4)
    return s


def rocket():
    s = Svg(24, 56)
    s.path("M5 46 L12 54 L19 46 Z", ORANGE, sw=2)
    s.poly([(4, 30), (0.5, 44), (8, 40)], STEEL, sw=2)
    s.poly([(20, 30), (23.5, 44), (16, 40)], STEEL, sw=2)
    s.rect(6, 12, 12, 34, WHITE, rx=4, sw=2.5)
    s.path("M6 16 C6 8 9 3 12 1.5 C15 3 18 8 18 16 Z", RED, sw=2.5)
    s.rect(6, 30, 12, 4, RED, stroke=None, sw=0)
    s.circle(12, 22, 2.6, GEM, sw=1.5)
    return s


# ---- beams: tileable along x ------------------------------------------------------------------------------

def zigzag(n, w, mid, amp, seed):
    rnd = random.Random(seed)
    out = [(0, mid)]
    for k in range(1, n):
        out.append((w * k / n, mid + rnd.choice([-1, 1]) * amp * rnd.uniform(0.5, 1.0)))
    out.append((w, mid))
    return out


def beam(glow, body, core, seed, amp=9):
    s = Svg(128, 32)
    s.rect(0, 5, 128, 22, glow, stroke=None, sw=0, opacity=0.3)
    s.rect(0, 11, 128, 10, glow, stroke=None, sw=0, opacity=0.35)
    z = zigzag(8, 128, 16, amp, seed)
    s.polyline(z, body, sw=8, opacity=0.9)
    s.polyline(z, core, sw=3.5)
    z2 = zigzag(5, 128, 16, amp * 0.6, seed + 1)
    s.polyline(z2, core, sw=1.5, opacity=0.7)
    return s


def laser():
    s = Svg(64, 32)
    s.rect(0, 2, 64, 28, RED, stroke=None, sw=0, opacity=0.45)
    s.rect(0, 7, 64, 18, RED, stroke=None, sw=0)
    s.rect(0, 10, 64, 12, ORANGE, stroke=None, sw=0)
    s.rect(0, 13, 64, 6, GOLD_L, stroke=None, sw=0)
    s.rect(0, 15, 64, 2, WHITE, stroke=None, sw=0)
    return s


def laser_warning():
    s = Svg(64, 16)
    s.rect(0, 6.5, 64, 3, RED, stroke=None, sw=0, opacity=0.35)
    s.rect(4, 5, 28, 6, RED, rx=3, stroke=None, sw=0, opacity=0.85)
    s.rect(8, 7, 20, 2, GOLD_L, rx=1, stroke=None, sw=0, opacity=0.9)
    return s


# ---- enemy bullets -------------------------------------------------------------------------------------

def egg_bullet():
    s = Svg(24, 30)
    s.path("M12 1.5 C18.5 1.5 22.5 11 22.5 18 C22.5 24.5 18 28.5 12 28.5 C6 28.5 1.5 24.5 1.5 18 C1.5 11 5.5 1.5 12 1.5 Z",
           GOLD_L, sw=2.5)
    s.ellipse(8.5, 11, 2.5, 4, WHITE, stroke=None, sw=0)
    s.circle(15.5, 21, 1.8, ORANGE, stroke=None, sw=0)
    return s


def needle():
    s = Svg(10, 36)
    s.path("M5 1 L9 12 L7.5 34 L2.5 34 L1 12 Z", RED, sw=1.5)
    s.path("M5 5 L6.5 13 L5 30 L3.5 13 Z", GOLD_L, stroke=None, sw=0)
    return s


def orb():
    s = Svg(28, 28)
    s.circle(14, 14, 12.5, RED, sw=2.5)
    s.circle(14, 14, 8.5, ORANGE, stroke=None, sw=0)
    s.circle(14, 14, 5, GOLD_L, stroke=None, sw=0)
    s.circle(10, 9.5, 2.2, WHITE, stroke=None, sw=0)
    return s


def ring():
    s = Svg(26, 26)
    s.circle(13, 13, 10.5, None, stroke=OUT, sw=6.5)
    s.circle(13, 13, 10.5, None, stroke=ORANGE, sw=3.5)
    s.circle(13, 13, 4, GOLD_L, sw=1.5)
    return s


def egg_broken():
    s = Svg(34, 28)
    s.path("M4 18 C2 10 10 6 16 8 C22 3 32 8 30 15 C34 20 28 27 20 25 C14 28 5 26 4 18 Z", WHITE, sw=2.2)
    s.circle(17, 16, 6.5, GOLD, sw=2)
    s.circle(15, 14, 2, GOLD_L, stroke=None, sw=0)
    s.poly([(2, 6), (8, 2), (9, 8)], GOLD_L, sw=1.8)
    s.poly([(26, 2), (32, 5), (27, 8)], GOLD_L, sw=1.8)
    return s


def fireball():
    s = Svg(24, 40)
    s.path("M12 38.5 C4 38.5 1.5 31 2.5 26 C4 18 8 12 7 2 C12 8 14 12 15 6 C19 12 22.5 20 21.5 27 C21 33 18 38.5 12 38.5 Z",
           RED, sw=2.2)
    s.path("M12 35 C7 35 5.5 30 6.5 26 C7.5 21 10 18 10.5 12 C13 16 15 17 15.5 14 C18 19 18.5 24 18 28 C17.5 32 15.5 35 12 35 Z",
           ORANGE, stroke=None, sw=0)
    s.ellipse(12, 29, 4.5, 5, GOLD_L, stroke=None, sw=0)
    s.circle(12, 30, 2, WHITE, stroke=None, sw=0)
    return s


# ---- pickups --------------------------------------------------------------------------------------------

DICE = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
        5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)],
        7: [(-1, -1), (1, -1), (-1, 0), (0, 0), (1, 0), (-1, 1), (1, 1)]}


def present(i):
    s = Svg(50, 50)
    col = COLOURS[i]
    ribbon = RED if col == GOLD else GOLD
    s.path("M25 13 C18 2 9 4 12 11 C14 14 20 14 25 13 Z", ribbon, sw=2.5)
    s.path("M25 13 C32 2 41 4 38 11 C36 14 30 14 25 13 Z", ribbon, sw=2.5)
    s.rect(6, 20, 38, 26, col, rx=3, sw=3)
    s.rect(3.5, 13, 43, 10, col, rx=3, sw=3)
    s.rect(21.5, 13, 7, 33, ribbon, sw=2)
    s.circle(25, 33, 10, WHITE, sw=2.5)
    for dx, dy in DICE[i + 1]:
        s.circle(25 + dx * 5, 33 + dy * 5, 2.1, OUT, stroke=None, sw=0)
    return s


def badge(fill, draw):
    s = Svg(50, 50)
    s.circle(25, 25, 23.5, fill, stroke=None, sw=0, opacity=0.45)
    s.circle(25, 25, 19.5, fill, sw=3)
    s.circle(25, 25, 15.5, None, stroke=WHITE, sw=1.5, opacity=0.5)
    draw(s)
    return s


def present_pow():
    return badge(ORANGE, lambda s: s.poly([(28, 9), (15, 27), (23, 27), (20, 41), (34, 22), (26, 22)], GOLD_L, sw=2.5))


def present_bullet():
    def draw(s):
        s.path("M19 22 C19 14 22 10 25 8 C28 10 31 14 31 22 Z", GOLD, sw=2.5)
        s.rect(19, 22, 12, 16, WHITE, rx=1.5, sw=2.5)
        s.rect(17, 37, 16, 4, GREY, rx=1.5, sw=2)
    return badge(STEEL, draw)


def drumstick(big):
    size = 56 if big else 40
    s = Svg(size, size)
    k = size / 40.0

    def draw(g):
        g.line(21, 19, 31, 29, stroke=OUT, sw=8.5)
        g.line(21, 19, 31, 29, stroke=CREAM, sw=4.5)
        for x, y in ((33.5, 27), (29, 31.5)):
            g.circle(x, y, 3.6, CREAM, sw=2.2)
        g.path("M7 24 C1 16 6 4 16 4 C26 4 29 14 23 21 C19 26 12 29 7 24 Z", DEEP_ORANGE, sw=2.5)
        g.path("M10 10 C12 7 16 6 19 7", None, stroke=GOLD_L, sw=2.5)
        g.circle(12, 17, 1.6, BROWN, stroke=None, sw=0)
        g.circle(18, 13, 1.3, BROWN, stroke=None, sw=0)
    s.group("scale(%s)" % ("%.3f" % k), draw)
    if big:
        s.poly(star_points(46, 10, 8, 3, 4), GOLD, sw=1.5)
        s.poly(star_points(8, 44, 5, 2, 4), GOLD_L, sw=1.2)
    return s



def coin_pickup():
    """A gold coin with a star, spun a little toward the viewer so it reads as falling."""
    s = Svg(40, 40)
    s.ellipse(20, 20, 17.5, 18.5, GOLD_D, sw=2.5)
    s.ellipse(18.5, 20, 15, 16.5, GOLD, sw=2.2)
    s.ellipse(18.5, 20, 10.5, 12, None, stroke=GOLD_D, sw=2)
    s.poly(star_points(18.5, 20.5, 7.5, 3.2), GOLD_D, stroke=None, sw=0)
    s.path("M9 12 C11 8.5 14 7 17 6.5", None, stroke=GOLD_L, sw=2.5)
    return s


def gem_pickup():
    """The flying gem: the shop's cut gem, small, with a glint."""
    s = Svg(40, 40)
    outline = [(11, 7), (29, 7), (36.5, 16), (20, 36), (3.5, 16)]
    s.poly(outline, GEM, sw=2.5)
    s.poly([(11, 7), (29, 7), (25, 16), (15, 16)], GEM_L, stroke=None, sw=0)
    s.poly([(15, 16), (25, 16), (20, 33)], GEM_D, stroke=None, sw=0)
    s.poly(outline, None, sw=2.5)
    s.poly(star_points(32, 6, 5, 1.6, 4), WHITE, stroke=None, sw=0)
    return s

# ---- meteorites --------------------------------------------------------------------------------------------

def rock(size, seed, craters):
    rnd = random.Random(seed)
    s = Svg(size, size)
    c, r0 = size / 2, size / 2 - 3
    n = 11
    outline = []
    for k in range(n):
        a = 2 * math.pi * k / n + rnd.uniform(-0.15, 0.15)
        r = r0 * rnd.uniform(0.8, 1.0)
        outline.append((c + r * math.cos(a), c + r * math.sin(a)))
    s.poly(outline, GREY, sw=max(2.0, size / 30.0))
    shade = [(x + (c - x) * 0.0 + size * 0.04, y + size * 0.05) for x, y in outline[2:7]]
    s.poly(shade + [(c + size * 0.05, c + size * 0.05)], OUT, stroke=None, sw=0, opacity=0.22)
    s.ellipse(c - size * 0.16, c - size * 0.2, size * 0.14, size * 0.08, WHITE, stroke=None, sw=0, opacity=0.3)
    for k in range(craters):
        cx = c + rnd.uniform(-0.4, 0.35) * r0
        cy = c + rnd.uniform(-0.3, 0.4) * r0
        cr = size * rnd.uniform(0.06, 0.11)
        s.circle(cx, cy, cr, OUT, stroke=None, sw=0, opacity=0.3)
        s.path("M%s %s A%s %s 0 0 0 %s %s" % (f(cx - cr), f(cy), f(cr), f(cr), f(cx + cr), f(cy)), None, stroke=WHITE,
               sw=max(1.5, size / 45.0), opacity=0.35)
    return s


def fragment():
    s = Svg(24, 24)
    s.poly([(4, 8), (13, 2), (22, 9), (18, 21), (6, 19)], GREY, sw=2)
    s.poly([(13, 2), (22, 9), (15, 11)], WHITE, stroke=None, sw=0, opacity=0.3)
    return s


# ---- effects --------------------------------------------------------------------------------------------

def shield():
    s = Svg(160, 160)
    s.circle(80, 80, 74, GEM_L, stroke=None, sw=0, opacity=0.16)
    s.circle(80, 80, 74, None, stroke=GEM, sw=5, opacity=0.9)
    s.circle(80, 80, 67, None, stroke=GEM_L, sw=2, opacity=0.55)
    s.path("M30 56 C38 36 56 22 80 18", None, stroke=WHITE, sw=6, opacity=0.75)
    s.circle(124, 112, 5, WHITE, stroke=None, sw=0, opacity=0.6)
    return s


def pow_wings():
    s = Svg(200, 100)

    def wing(g):
        g.path("M96 70 C80 40 50 14 6 6 C24 26 30 40 40 52 C26 50 16 52 8 58 C30 66 56 74 96 78 Z", GOLD,
               sw=3, opacity=0.9)
        g.path("M92 70 C78 48 56 30 26 18 C40 34 46 46 54 58 C44 58 36 60 30 62 C50 68 70 72 92 74 Z", GOLD_L,
               stroke=None, sw=0, opacity=0.9)
        g.path("M88 70 C76 56 64 46 46 36", None, stroke=WHITE, sw=3, opacity=0.9)
    wing(s)
    s.group("translate(200 0) scale(-1 1)", wing)
    return s


def flash():
    s = Svg(100, 100)
    s.circle(50, 50, 48, WHITE, stroke=None, sw=0, opacity=0.2)
    s.circle(50, 50, 34, WHITE, stroke=None, sw=0, opacity=0.4)
    s.poly(star_points(50, 50, 46, 9, 4, rot=-90), WHITE, stroke=None, sw=0, opacity=0.85)
    s.circle(50, 50, 18, WHITE, stroke=None, sw=0)
    return s


def spark():
    s = Svg(24, 24)
    s.poly(star_points(12, 12, 11.5, 3, 4), WHITE, stroke=None, sw=0)
    s.circle(12, 12, 3, WHITE, stroke=None, sw=0)
    return s


def smoke():
    s = Svg(64, 64)
    for x, y, r, op in ((24, 36, 18, 0.55), (40, 30, 20, 0.55), (32, 44, 16, 0.6), (30, 24, 12, 0.5)):
        s.circle(x, y, r, GREY, stroke=None, sw=0, opacity=op)
    s.circle(36, 24, 8, WHITE, stroke=None, sw=0, opacity=0.35)
    return s


def feather():
    s = Svg(22, 46)
    s.path("M11 2 C20 10 20 30 12 40 C4 32 2 12 11 2 Z", WHITE, sw=2)
    s.path("M11 8 L11 45", None, stroke=GREY, sw=1.8)
    for y in (16, 24, 32):
        s.path("M11 %d L16 %d" % (y, y - 4), None, stroke=GREY, sw=1.2)
    return s


def shard():
    s = Svg(20, 20)
    s.poly([(2, 16), (10, 2), (18, 12)], WHITE, sw=1.5)
    return s


def ring_wave():
    s = Svg(100, 100)
    s.circle(50, 50, 45, None, stroke=WHITE, sw=7, opacity=0.9)
    s.circle(50, 50, 39, None, stroke=WHITE, sw=2, opacity=0.45)
    return s


def levelup():
    s = Svg(80, 80)
    for y in (20, 40):
        s.poly([(16, y + 20), (40, y - 2), (64, y + 20), (54, y + 26), (40, y + 13), (26, y + 26)], GOLD, sw=3.5)
    s.poly(star_points(66, 14, 8, 3, 4), WHITE, stroke=None, sw=0)
    s.poly(star_points(14, 62, 6, 2.2, 4), WHITE, stroke=None, sw=0)
    return s


def coin_sparkle():
    s = Svg(32, 32)
    s.poly(star_points(16, 16, 15, 4, 4), GOLD_L, stroke=None, sw=0)
    s.circle(16, 16, 4, WHITE, stroke=None, sw=0)
    return s


def explosion():
    s = Svg(128, 128)
    rnd = random.Random(5)

    def burst(r_out, r_in, n, jitter):
        out = []
        for k in range(n * 2):
            r = (r_out if k % 2 == 0 else r_in) * rnd.uniform(1 - jitter, 1)
            a = math.pi * k / n
            out.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
        return out
    for k in range(10):
        a = math.radians(k * 36 + 18)
        s.circle(64 + 58 * math.cos(a), 64 + 58 * math.sin(a), 3.5, GOLD_L, stroke=None, sw=0)
    s.poly(burst(62, 38, 11, 0.15), RED, sw=3)
    s.poly(burst(48, 30, 9, 0.12), ORANGE, stroke=None, sw=0)
    s.poly(burst(34, 22, 8, 0.1), GOLD, stroke=None, sw=0)
    s.circle(64, 64, 16, GOLD_L, stroke=None, sw=0)
    s.circle(64, 64, 8, WHITE, stroke=None, sw=0)
    return s


# ---- backgrounds ----------------------------------------------------------------------------------------

BG_W, BG_H = 563, 1000


def wrapped(s, y, reach, draw):
    """Draws at y and again a tile away when the shape reaches over the top or bottom edge."""
    draw(y)
    if y - reach < 0:
        draw(y + BG_H)
    if y + reach > BG_H:
        draw(y - BG_H)


def space(i):
    bases = [SPACE[0], SPACE[1], SPACE[4], SPACE[5]]
    tints = [(INDIGO, GEM_D, STEEL), (PURPLE, MAGENTA, INDIGO), (TEAL, GREEN, STEEL), (RED, DEEP_ORANGE, MAGENTA)]
    rnd = random.Random(40 + i)
    s = Svg(BG_W, BG_H)
    s.rect(0, 0, BG_W, BG_H, bases[i], stroke=None, sw=0)
    for k in range(7):
        colour = tints[i][k % 3]
        cx, cy = rnd.uniform(-60, BG_W + 60), rnd.uniform(0, BG_H)
        rx, ry = rnd.uniform(120, 260), rnd.uniform(90, 200)
        op = rnd.uniform(0.07, 0.16) * (0.65 if i == 3 else 1.0)
        wrapped(s, cy, ry, lambda y: s.ellipse(cx, y, rx, ry, colour, stroke=None, sw=0, opacity=op))
        wrapped(s, cy, ry, lambda y: s.ellipse(cx + rx * 0.1, y, rx * 0.55, ry * 0.5, colour, stroke=None, sw=0,
                                               opacity=op))
    # A far planet on one side.
    px, py, pr = (BG_W - 40, 300, 70) if i % 2 == 0 else (50, 650, 55)
    planet = tints[i][1]
    s.circle(px, py, pr, planet, stroke=None, sw=0, opacity=0.5)
    s.circle(px - pr * 0.3, py - pr * 0.3, pr * 0.6, WHITE, stroke=None, sw=0, opacity=0.06)
    s.ellipse(px, py, pr * 1.6, pr * 0.28, None, stroke=tints[i][2], sw=5, opacity=0.35)
    for k in range(70):
        x, y = rnd.uniform(0, BG_W), rnd.uniform(0, BG_H)
        s.circle(x, y, rnd.uniform(0.6, 1.2), WHITE, stroke=None, sw=0, opacity=rnd.uniform(0.15, 0.35))
    return s


def stars(near):
    rnd = random.Random(7 if near else 8)
    s = Svg(BG_W, BG_H)
    count = 28 if near else 140
    for k in range(count):
        x, y = rnd.uniform(0, BG_W), rnd.uniform(0, BG_H)
        colour = rnd.choice([WHITE, WHITE, GEM_L, GOLD_L])
        if near:
            r = rnd.uniform(1.6, 3.0)
            if k % 5 == 0:
                wrapped(s, y, r * 5, lambda yy: s.poly(star_points(x, yy, r * 4, r * 0.8, 4), colour, stroke=None,
                                                        sw=0, opacity=0.9))
            wrapped(s, y, r, lambda yy: s.circle(x, yy, r, colour, stroke=None, sw=0, opacity=0.95))
        else:
            r = rnd.uniform(0.7, 1.6)
            op = rnd.uniform(0.35, 0.8)
            wrapped(s, y, r, lambda yy: s.circle(x, yy, r, colour, stroke=None, sw=0, opacity=op))
    return s


# ---- HUD ----------------------------------------------------------------------------------------------

def round_button(size, fill, draw, ring=5):
    s = Svg(size, size)
    c = size / 2
    s.circle(c, c + 3, c - 4, OUT, stroke=None, sw=0, opacity=0.5)
    s.circle(c, c, c - 4, fill, sw=ring)
    s.path("M%s %s A%s %s 0 0 1 %s %s" % (c - (c - 14) * 0.8, c - (c - 14) * 0.6, c - 14, c - 14, c + (c - 14) * 0.3,
                                          c - (c - 14) * 0.95), None, stroke=WHITE, sw=4, opacity=0.35)
    draw(s, c)
    return s


def pause():
    def draw(s, c):
        s.rect(c - 11, c - 13, 8, 26, WHITE, rx=2.5, sw=2.5)
        s.rect(c + 3, c - 13, 8, 26, WHITE, rx=2.5, sw=2.5)
    return round_button(64, STEEL, draw, ring=4)


def heart(fill=RED):
    s = Svg(34, 30)
    s.path("M17 28 C8 21 2 16 2 9.5 C2 5 5.5 2 9.5 2 C13 2 15.5 4 17 7 C18.5 4 21 2 24.5 2 C28.5 2 32 5 32 9.5 "
           "C32 16 26 21 17 28 Z", fill, sw=2.5)
    s.ellipse(9.5, 9, 3, 4, WHITE, stroke=None, sw=0, opacity=0.7)
    return s


def pip(kind):
    s = Svg(18, 28)
    if kind == "empty":
        s.path("M4 12 C4 6 6.5 3 9 1.5 C11.5 3 14 6 14 12 L14 26 L4 26 Z", OUT, stroke=GREY, sw=2)
        return s
    fill = GOLD if kind == "on" else ORANGE
    s.path("M4 12 C4 6 6.5 3 9 1.5 C11.5 3 14 6 14 12 L14 26 L4 26 Z", fill, sw=2.2)
    if kind == "pow":
        s.poly([(10, 8), (6, 15), (9, 15), (8, 21), (12, 13), (9.5, 13)], GOLD_L, stroke=None, sw=0)
    else:
        s.rect(6, 9, 2.5, 12, WHITE, rx=1.2, stroke=None, sw=0, opacity=0.7)
    return s


def panel_bar(w, h, icon):
    s = Svg(w, h)
    s.rect(2, 2, w - 4, h - 4, OUT, rx=(h - 4) / 2, stroke=STEEL, sw=3, opacity=0.85)
    s.rect(2, 2, w - 4, h - 4, None, rx=(h - 4) / 2, stroke=GEM, sw=2.5)
    icon(s, h / 2 + 2, h / 2)
    return s


def score_panel():
    return panel_bar(210, 56, lambda s, x, y: s.poly(star_points(x, y + 1, 18, 8), GOLD, sw=2.5))


def coin_panel():
    def coin(s, x, y):
        s.circle(x, y, 18, GOLD, sw=2.5)
        s.circle(x, y, 12, None, stroke=GOLD_D, sw=2.5)
        s.poly(star_points(x, y + 0.5, 7, 3), GOLD_D, stroke=None, sw=0)
    return panel_bar(180, 56, coin)


def button_rocket():
    def draw(s, c):
        s.path("M%s %s L%s %s L%s %s Z" % (c - 6, c + 20, c, c + 30, c + 6, c + 20), ORANGE, sw=2.5)
        s.poly([(c - 9, c + 4), (c - 16, c + 20), (c - 8, c + 16)], RED, sw=2.5)
        s.poly([(c + 9, c + 4), (c + 16, c + 20), (c + 8, c + 16)], RED, sw=2.5)
        s.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            c - 9, c + 20, c - 11, c - 2, c - 6, c - 20, c, c - 28, c + 6, c - 20, c + 11, c - 2, c + 9, c + 20),
            WHITE, sw=3)
        s.circle(c, c - 6, 5, GEM, sw=2.5)
    return round_button(96, TEAL, draw)


def button_shield():
    def draw(s, c):
        s.path("M%s %s L%s %s L%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            c, c - 26, c + 20, c - 18, c + 20, c - 2, c + 20, c + 14, c + 8, c + 22, c, c + 27, c - 8, c + 22,
            c - 20, c + 14, c - 20, c - 2), GEM_L, sw=3)
        s.path("M%s %s L%s %s L%s %s C%s %s %s %s %s %s Z" % (c, c - 19, c + 13, c - 13, c + 13, c - 2, c + 13,
                                                           c + 9, c + 5, c + 16, c, c + 19), GEM, stroke=None, sw=0)
    return round_button(96, GEM_D, draw)


def warning():
    s = Svg(120, 106)
    s.poly([(60, 6), (114, 100), (6, 100)], GOLD, sw=6)
    s.poly([(60, 22), (100, 92), (20, 92)], None, stroke=GOLD_D, sw=3)
    s.rect(53, 38, 14, 34, RED, rx=6, sw=3)
    s.circle(60, 84, 7, RED, sw=3)
    return s


def wave_banner():
    s = Svg(540, 120)
    for side in (1, -1):
        def end(g):
            g.poly([(4, 34), (76, 34), (76, 96), (4, 96), (26, 65)], INDIGO, sw=4)
            g.poly([(56, 96), (76, 96), (76, 110)], OUT, sw=3)
        if side == 1:
            end(s)
        else:
            s.group("translate(540 0) scale(-1 1)", end)
    s.rect(56, 16, 428, 80, STEEL, rx=10, sw=5)
    s.rect(68, 26, 404, 60, None, rx=6, stroke=GOLD, sw=3)
    s.poly(star_points(270, 16, 14, 6), GOLD, sw=3)
    return s


def boss_health_frame():
    s = Svg(540, 48)
    s.rect(3, 5, 534, 38, OUT, rx=19, stroke=GREY, sw=4)
    s.rect(13, 12, 514, 24, None, rx=12, stroke=STEEL, sw=2)
    for x in (20, 520):
        s.circle(x, 24, 4, GOLD, sw=1.5)
    return s


def boss_health_fill():
    s = Svg(510, 24)
    s.rect(0, 0, 510, 24, RED, rx=12, stroke=None, sw=0)
    s.rect(8, 4, 494, 6, WHITE, rx=3, stroke=None, sw=0, opacity=0.35)
    s.rect(0, 16, 510, 8, MAGENTA, rx=4, stroke=None, sw=0, opacity=0.4)
    return s


# ---- screens --------------------------------------------------------------------------------------------

def logo():
    s = Svg(600, 380)
    c, cy = 300, 190
    rays = []
    for k in range(16):
        a = math.radians(k * 22.5 - 90)
        a2 = math.radians(k * 22.5 - 90 + 8)
        rays.append([(c, cy), (c + 260 * math.cos(a), cy + 170 * math.sin(a)), (c + 260 * math.cos(a2), cy + 170 * math.sin(a2))])
    for k, r in enumerate(rays):
        s.poly(r, GOLD_D if k % 2 == 0 else DEEP_ORANGE, stroke=None, sw=0)
    s.ellipse(c, cy, 250, 64, None, stroke=OUT, sw=16)
    s.ellipse(c, cy, 250, 64, None, stroke=GEM, sw=9)
    s.poly(star_points(c, cy, 150, 72, 8, rot=-90), GOLD, sw=7)
    s.poly(star_points(c, cy, 110, 60, 8, rot=-67.5), ORANGE, stroke=None, sw=0)
    s.circle(c, cy, 62, GOLD_L, stroke=None, sw=0)
    # The fighter bursting up through it, from the fighter icon.
    jet = [(64.0, 6.6), (75.4, 42.7), (109.6, 75.0), (109.6, 86.4), (77.3, 78.8), (73.5, 97.8), (84.9, 105.4),
           (43.1, 105.4), (54.5, 97.8), (50.7, 78.8), (18.4, 86.4), (18.4, 75.0), (52.6, 42.7)]
    k, ox, oy = 2.2, c - 64 * 2.2, cy - 60 * 2.2
    j = [(ox + x * k, oy + y * k) for x, y in jet]
    s.poly([(c - 26, oy + 106 * k), (c, oy + 150 * k), (c + 26, oy + 106 * k)], ORANGE, sw=6)
    s.poly(j, GEM_D, sw=8)
    s.ellipse(c, oy + 42.7 * k, 5.7 * k, 13.3 * k, WHITE, sw=6)
    s.ellipse(c - 4, oy + 36 * k, 2 * k, 5 * k, GEM_L, stroke=None, sw=0)
    for x, y, r in ((90, 70, 16), (520, 90, 12), (470, 310, 18), (120, 300, 10)):
        s.poly(star_points(x, y, r, r * 0.38, 4), WHITE, sw=3)
    return s


def bar_frame():
    s = Svg(540, 52)
    s.rect(3, 3, 534, 46, OUT, rx=23, stroke=STEEL, sw=5)
    return s


def bar_fill():
    s = Svg(516, 30)
    s.rect(0, 0, 516, 30, GREEN, rx=15, stroke=None, sw=0)
    s.rect(10, 5, 496, 7, WHITE, rx=3.5, stroke=None, sw=0, opacity=0.4)
    return s


def panel():
    s = Svg(600, 760)
    s.rect(6, 14, 588, 740, OUT, rx=40, stroke=None, sw=0, opacity=0.5)
    s.rect(6, 6, 588, 740, STEEL, rx=40, sw=7)
    s.rect(32, 40, 536, 672, CREAM, rx=24, sw=4)
    return s


def panel_header():
    s = Svg(600, 120)
    s.rect(6, 10, 588, 100, GEM_D, rx=30, sw=7)
    s.rect(26, 24, 548, 20, WHITE, rx=10, stroke=None, sw=0, opacity=0.2)
    for x in (40, 560):
        s.circle(x, 60, 8, GOLD, sw=3)
    return s


def ribbon(body, ends, star):
    s = Svg(580, 150)
    for mirror in (False, True):
        def end(g):
            g.poly([(4, 50), (110, 50), (110, 126), (4, 126), (34, 88)], ends, sw=5)
            g.poly([(80, 126), (110, 126), (110, 144)], OUT, sw=4)
        if mirror:
            s.group("translate(580 0) scale(-1 1)", end)
        else:
            end(s)
    s.path("M80 30 Q290 -4 500 30 L500 114 Q290 80 80 114 Z", body, sw=6)
    s.path("M100 44 Q290 14 480 44", None, stroke=WHITE, sw=4, opacity=0.35)
    for x, y, r in ((110, 20, 16), (470, 20, 16)):
        s.poly(star_points(x, y, r, r * 0.45), star, sw=3)
    return s


def star_icon(on):
    s = Svg(100, 96)
    pts = star_points(50, 52, 46, 20)
    s.poly(pts, GOLD if on else GREY, sw=6)
    if on:
        s.poly(star_points(50, 52, 28, 12), GOLD_L, stroke=None, sw=0, opacity=0.8)
    else:
        s.poly(star_points(50, 52, 28, 12), OUT, stroke=None, sw=0, opacity=0.35)
    return s


def button(fill, draw):
    return round_button(120, fill, draw, ring=6)


def button_play():
    return button(GREEN, lambda s, c: s.poly([(c - 14, c - 24), (c + 26, c), (c - 14, c + 24)], WHITE, sw=5))


def button_home():
    def draw(s, c):
        s.poly([(c, c - 28), (c + 28, c - 2), (c + 20, c - 2), (c + 20, c + 24), (c - 20, c + 24), (c - 20, c - 2),
                (c - 28, c - 2)], WHITE, sw=5)
        s.rect(c - 7, c + 6, 14, 18, GEM_D, rx=2, sw=3)
    return button(GEM_D, draw)


def button_replay():
    def draw(s, c):
        r = 22
        s.path("M%s %s A%s %s 0 1 1 %s %s" % (c + r, c, r, r, c + r * 0.2, c - r * 0.98), None, stroke=OUT, sw=14)
        s.path("M%s %s A%s %s 0 1 1 %s %s" % (c + r, c, r, r, c + r * 0.2, c - r * 0.98), None, stroke=WHITE, sw=8)
        s.poly([(c + 2, c - 35), (c + 17, c - 22), (c + 2, c - 9)], WHITE, sw=4)
    return button(ORANGE, draw)


def button_next():
    def draw(s, c):
        s.poly([(c - 22, c - 22), (c - 2, c), (c - 22, c + 22), (c - 12, c + 22), (c + 8, c), (c - 12, c - 22)], WHITE, sw=4)
        s.poly([(c - 2, c - 22), (c + 18, c), (c - 2, c + 22), (c + 8, c + 22), (c + 28, c), (c + 8, c - 22)], WHITE, sw=4)
    return button(GREEN, draw)


def button_close():
    def draw(s, c):
        for a, b in (((c - 18, c - 18), (c + 18, c + 18)), ((c + 18, c - 18), (c - 18, c + 18))):
            s.line(a[0], a[1], b[0], b[1], stroke=OUT, sw=17)
            s.line(a[0], a[1], b[0], b[1], stroke=WHITE, sw=10)
    return button(RED, draw)


def button_ads():
    def draw(s, c):
        s.rect(c - 28, c - 18, 42, 36, WHITE, rx=7, sw=4)
        s.poly([(c + 14, c - 6), (c + 30, c - 16), (c + 30, c + 16), (c + 14, c + 6)], WHITE, sw=4)
        s.poly([(c - 14, c - 9), (c + 2, c), (c - 14, c + 9)], PURPLE, stroke=None, sw=0)
    return button(PURPLE, draw)


def dim():
    s = Svg(4, 4)
    s.rect(0, 0, 4, 4, OUT, stroke=None, sw=0)
    return s


def build():
    for i in range(7):
        player_bullet(i, False).save("Sprites/Bullets/Player/fighter%d" % (i + 1))
        player_bullet(i, True).save("Sprites/Bullets/Player/fighter%d_pow" % (i + 1))
        present(i).save("Sprites/Pickups/present_%d" % i)
    rocket().save("Sprites/Bullets/Player/rocket")
    beam(GEM, GEM_L, WHITE, 3).save("Sprites/Effects/lightning")
    beam(RED, ORANGE, GOLD_L, 9, amp=7).save("Sprites/Effects/electric_link")
    laser().save("Sprites/Effects/laser")
    laser_warning().save("Sprites/Effects/laser_warning")
    egg_bullet().save("Sprites/Bullets/egg")
    needle().save("Sprites/Bullets/needle")
    orb().save("Sprites/Bullets/orb")
    ring().save("Sprites/Bullets/ring")
    egg_broken().save("Sprites/Bullets/Enemy/egg_broken")
    fireball().save("Sprites/Bullets/Enemy/fireball")
    present_pow().save("Sprites/Pickups/present_pow")
    present_bullet().save("Sprites/Pickups/present_bullet")
    drumstick(False).save("Sprites/Pickups/drumstick")
    drumstick(True).save("Sprites/Pickups/drumstick_big")
    coin_pickup().save("Sprites/Pickups/coin")
    gem_pickup().save("Sprites/Pickups/gem")
    rock(50, 1, 2).save("Sprites/Meteor/meteor_small")
    rock(80, 2, 3).save("Sprites/Meteor/meteor_medium")
    rock(120, 3, 5).save("Sprites/Meteor/meteor_large")
    fragment().save("Sprites/Meteor/fragment")
    for name, make in (("shield", shield), ("pow_wings", pow_wings), ("flash", flash), ("spark", spark),
                       ("smoke", smoke), ("feather", feather), ("shard", shard), ("ring_wave", ring_wave),
                       ("levelup", levelup), ("coin_sparkle", coin_sparkle), ("explosion", explosion)):
        make().save("Sprites/Effects/" + name)
    for i in range(4):
        space(i).save("Sprites/Background/space_%d" % i)
    stars(True).save("Sprites/Background/stars_near")
    stars(False).save("Sprites/Background/stars_far")
    for name, make in (("pause", pause), ("heart", heart), ("bullet_pip", lambda: pip("on")),
                       ("bullet_pip_empty", lambda: pip("empty")), ("bullet_pip_pow", lambda: pip("pow")),
                       ("score_panel", score_panel), ("coin_panel", coin_panel), ("button_rocket", button_rocket),
                       ("button_shield", button_shield), ("warning", warning), ("wave_banner", wave_banner),
                       ("boss_health_frame", boss_health_frame), ("boss_health_fill", boss_health_fill)):
        make().save("Sprites/HUD/" + name)
    for name, make in (("logo", logo), ("loading_bar_frame", bar_frame), ("loading_bar_fill", bar_fill),
                       ("panel", panel), ("panel_header", panel_header),
                       ("ribbon_victory", lambda: ribbon(GOLD, GOLD_D, WHITE)),
                       ("ribbon_defeat", lambda: ribbon(GREY, STEEL, GREY)),
                       ("star_on", lambda: star_icon(True)), ("star_off", lambda: star_icon(False)),
                       ("button_play", button_play), ("button_home", button_home), ("button_replay", button_replay),
                       ("button_next", button_next), ("button_close", button_close), ("button_ads", button_ads),
                       ("dim", dim)):
        make().save("Sprites/UI/" + name)
    build_screens()


# ---- home scene screens --------------------------------------------------------------------------

def menu_button(fill, draw, size=150):
    return round_button(size, fill, draw, ring=6)


def button_plus():
    def draw(s, c):
        s.rect(c - 8, c - 24, 16, 48, WHITE, rx=4, sw=4)
        s.rect(c - 24, c - 8, 48, 16, WHITE, rx=4, sw=4)
        s.rect(c - 6, c - 22, 12, 44, WHITE, rx=3, stroke=None, sw=0)
    return round_button(84, GREEN, draw, ring=5)


def badge():
    s = Svg(44, 44)
    s.circle(22, 22, 18, RED, sw=4)
    s.rect(19, 10, 6, 15, WHITE, rx=3, stroke=None, sw=0)
    s.circle(22, 31, 3.5, WHITE, stroke=None, sw=0)
    return s


def button_settings():
    def draw(s, c):
        for k in range(8):
            a = math.radians(k * 45)
            x, y = c + math.cos(a) * 34, c + math.sin(a) * 34
            s.circle(x, y, 10, WHITE, sw=4)
        s.circle(c, c, 32, WHITE, sw=5)
        s.circle(c, c, 13, STEEL, sw=4)
    return menu_button(STEEL, draw)


def button_inventory():
    def draw(s, c):
        s.path("M%s %s Q%s %s %s %s" % (c - 16, c - 20, c, c - 46, c + 16, c - 20), None, stroke=OUT, sw=12)
        s.path("M%s %s Q%s %s %s %s" % (c - 16, c - 20, c, c - 46, c + 16, c - 20), None, stroke=BROWN, sw=6)
        s.rect(c - 38, c - 22, 76, 60, BROWN, rx=16, sw=5)
        s.rect(c - 38, c - 6, 76, 14, GOLD_D, rx=4, sw=4)
        s.rect(c - 9, c - 10, 18, 22, GOLD, rx=4, sw=3.5)
    return menu_button(TEAL, draw)


def gift_box(s, c, body, ribbon):
    s.rect(c - 34, c - 8, 68, 46, body, rx=6, sw=5)
    s.rect(c - 40, c - 24, 80, 20, body, rx=6, sw=5)
    s.rect(c - 7, c - 24, 14, 62, ribbon, sw=4)
    s.ellipse(c - 14, c - 32, 14, 9, ribbon, sw=4)
    s.ellipse(c + 14, c - 32, 14, 9, ribbon, sw=4)


def button_free():
    return menu_button(PINK, lambda s, c: gift_box(s, c, RED, GOLD))


def button_daily_gift():
    def draw(s, c):
        s.rect(c - 38, c - 30, 76, 70, WHITE, rx=10, sw=5)
        s.rect(c - 38, c - 30, 76, 22, RED, rx=8, sw=5)
        for x in (c - 20, c + 20):
            s.rect(x - 5, c - 42, 10, 22, GREY, rx=4, sw=3.5)
        s.poly(star_points(c, c + 12, 20, 9), GOLD, sw=4)
    return menu_button(ORANGE, draw)


def button_more_gifts():
    def draw(s, c):
        gift_box(s, c - 4, GEM_D, GOLD_L)
        s.circle(c + 30, c + 26, 16, GREEN, sw=4)
        s.rect(c + 28, c + 16, 4, 20, WHITE, stroke=None, sw=0)
        s.rect(c + 20, c + 24, 20, 4, WHITE, stroke=None, sw=0)
    return menu_button(PURPLE, draw)


def button_task():
    def draw(s, c):
        s.rect(c - 32, c - 38, 64, 78, CREAM, rx=8, sw=5)
        s.rect(c - 14, c - 46, 28, 16, GREY, rx=5, sw=4)
        for i, done in enumerate((True, True, False)):
            y = c - 16 + i * 20
            s.rect(c - 22, y - 6, 12, 12, GREEN if done else WHITE, rx=3, sw=3)
            s.rect(c - 4, y - 3, 26, 6, STEEL, rx=3, stroke=None, sw=0)
    return menu_button(GREEN, draw)


def button_shop():
    def draw(s, c):
        s.poly([(c - 40, c - 26), (c - 28, c - 26), (c - 18, c + 16), (c + 30, c + 16), (c + 38, c - 16),
                (c - 24, c - 16)], WHITE, sw=5)
        for x in (c - 12, c + 22):
            s.circle(x, c + 30, 8, OUT, sw=3)
        s.circle(c + 4, c - 2, 9, GOLD, sw=3)
    return menu_button(ORANGE, draw)


def button_spin():
    def draw(s, c):
        cols = [RED, GOLD, GEM, GREEN, PURPLE, ORANGE]
        r = 40
        for k in range(6):
            a0, a1 = math.radians(k * 60 - 90), math.radians(k * 60 - 30)
            s.path("M%s %s L%s %s A%s %s 0 0 1 %s %s Z" % (c, c, c + r * math.cos(a0), c + r * math.sin(a0), r, r,
                                                          c + r * math.cos(a1), c + r * math.sin(a1)), cols[k], sw=3)
        s.circle(c, c, r, None, sw=5)
        s.circle(c, c, 9, WHITE, sw=3.5)
        s.poly([(c - 9, c - 50), (c + 9, c - 50), (c, c - 34)], WHITE, sw=3.5)
    return menu_button(GEM_D, draw)


def button_monthly():
    def draw(s, c):
        s.rect(c - 38, c - 26, 76, 54, GOLD, rx=10, sw=5)
        s.rect(c - 38, c - 14, 76, 12, OUT, stroke=None, sw=0, opacity=0.6)
        s.rect(c - 28, c + 6, 30, 10, WHITE, rx=4, stroke=None, sw=0)
        s.circle(c + 20, c + 11, 8, RED, sw=3)
    return menu_button(TEAL, draw)


def skull(s, c, fill):
    s.path("M%s %s C%s %s %s %s %s %s L%s %s L%s %s L%s %s C%s %s %s %s %s %s Z" % (
        c - 30, c + 2, c - 34, c - 46, c + 34, c - 46, c + 30, c + 2, c + 18, c + 12, c + 16, c + 30, c - 16, c + 30,
        c - 18, c + 12, c - 30, c + 2, c - 30, c + 2), fill, sw=5)
    s.ellipse(c - 13, c - 10, 9, 10, OUT, stroke=None, sw=0)
    s.ellipse(c + 13, c - 10, 9, 10, OUT, stroke=None, sw=0)
    for x in (c - 8, c, c + 8):
        s.rect(x - 2, c + 16, 4, 12, OUT, stroke=None, sw=0)


def button_raid():
    return menu_button(RED, lambda s, c: skull(s, c, CREAM))


def button_back():
    def draw(s, c):
        s.poly([(c - 30, c), (c + 6, c - 30), (c + 6, c - 12), (c + 30, c - 12), (c + 30, c + 12), (c + 6, c + 12),
                (c + 6, c + 30)], WHITE, sw=5)
    return round_button(120, GEM_D, draw, ring=6)


def icon_sound():
    s = Svg(96, 96)
    s.poly([(14, 36), (32, 36), (54, 16), (54, 80), (32, 60), (14, 60)], WHITE, sw=5)
    for r in (14, 26):
        s.path("M%s %s A%s %s 0 0 1 %s %s" % (62, 48 - r, r, r, 62, 48 + r), None, stroke=OUT, sw=10)
        s.path("M%s %s A%s %s 0 0 1 %s %s" % (62, 48 - r, r, r, 62, 48 + r), None, stroke=GEM, sw=5)
    return s


def icon_music():
    s = Svg(96, 96)
    s.poly([(34, 22), (80, 12), (80, 24), (34, 34)], PURPLE, sw=4)
    s.rect(30, 22, 8, 50, PURPLE, sw=4)
    s.rect(76, 12, 8, 52, PURPLE, sw=4)
    s.ellipse(26, 74, 14, 11, PURPLE, sw=4)
    s.ellipse(72, 66, 14, 11, PURPLE, sw=4)
    return s


def lock(open_):
    s = Svg(100, 110)
    if open_:
        s.path("M28 50 L28 30 C28 4 72 4 72 30", None, stroke=OUT, sw=16)
        s.path("M28 50 L28 30 C28 4 72 4 72 30", None, stroke=GREY, sw=9)
    else:
        s.path("M28 52 L28 34 C28 8 72 8 72 34 L72 52", None, stroke=OUT, sw=16)
        s.path("M28 52 L28 34 C28 8 72 8 72 34 L72 52", None, stroke=GREY, sw=9)
    s.rect(14, 48, 72, 56, GOLD, rx=12, sw=5)
    s.rect(22, 56, 56, 10, GOLD_L, rx=5, stroke=None, sw=0, opacity=0.8)
    s.circle(50, 76, 8, OUT, stroke=None, sw=0)
    s.rect(46, 78, 8, 14, OUT, rx=3, stroke=None, sw=0)
    return s


def level_node(fill, rim, inner):
    s = Svg(170, 170)
    s.circle(85, 91, 76, OUT, stroke=None, sw=0, opacity=0.5)
    s.circle(85, 85, 76, rim, sw=7)
    s.circle(85, 85, 58, fill, sw=5)
    s.path("M40 66 A50 50 0 0 1 104 34", None, stroke=WHITE, sw=7, opacity=0.4)
    if inner:
        inner(s)
    return s


def level_boss():
    def horns(s):
        for m in (1, -1):
            s.poly([(85 + m * 40, 40), (85 + m * 64, 6), (85 + m * 58, 46)], CREAM, sw=5)
    s = level_node(RED, DEEP_ORANGE, None)
    horns(s)
    return s


def level_highlight(col):
    s = Svg(250, 250)
    for r, op in ((118, 0.25), (104, 0.4), (92, 0.6)):
        s.circle(125, 125, r, col, stroke=None, sw=0, opacity=op)
    return s


def level_choose():
    s = Svg(200, 200)
    s.circle(100, 100, 92, None, stroke=WHITE, sw=8, opacity=0.9)
    for k in range(4):
        a = math.radians(k * 90 + 45)
        x, y = 100 + math.cos(a) * 92, 100 + math.sin(a) * 92
        s.circle(x, y, 10, GOLD, sw=3)
    return s


def map_arrow():
    s = Svg(30, 30)
    s.poly([(24, 4), (6, 15), (24, 26), (18, 15)], GOLD_L, sw=2.5)
    return s


def map_finish():
    s = Svg(220, 220)
    s.circle(110, 116, 96, OUT, stroke=None, sw=0, opacity=0.5)
    s.circle(110, 110, 96, GEM_D, sw=7)
    s.path("M70 60 L150 60 L146 100 C142 130 78 130 74 100 Z", GOLD, sw=6)
    for m in (1, -1):
        s.path("M%s 72 C%s 72 %s 110 %s 108" % (110 + m * 38, 110 + m * 66, 110 + m * 62, 110 + m * 32), None,
               stroke=OUT, sw=12)
        s.path("M%s 72 C%s 72 %s 110 %s 108" % (110 + m * 38, 110 + m * 66, 110 + m * 62, 110 + m * 32), None,
               stroke=GOLD, sw=6)
    s.rect(100, 124, 20, 26, GOLD_D, sw=5)
    s.rect(78, 148, 64, 20, GOLD_D, rx=5, sw=5)
    s.poly(star_points(110, 88, 16, 7), WHITE, stroke=None, sw=0)
    return s


def mode_boss():
    s = Svg(160, 160)
    s.circle(80, 80, 72, DEEP_ORANGE, sw=6)
    skull(s, 80, CREAM)
    return s


def mode_endless():
    s = Svg(160, 160)
    s.circle(80, 80, 72, INDIGO, sw=6)
    s.ellipse(80, 80, 40, 40, GEM, sw=5)
    s.ellipse(80, 80, 66, 18, None, stroke=OUT, sw=11)
    s.ellipse(80, 80, 66, 18, None, stroke=GOLD, sw=5)
    s.circle(60, 66, 8, GEM_L, stroke=None, sw=0, opacity=0.8)
    return s


def mode_highlight():
    s = Svg(500, 230)
    for inset, op in ((0, 0.25), (12, 0.4), (22, 0.55)):
        s.rect(inset, inset, 500 - 2 * inset, 230 - 2 * inset, GOLD_L, rx=60 - inset, stroke=None, sw=0, opacity=op)
    return s


def build_screens():
    for name, make in (("button_plus", button_plus), ("badge", badge), ("button_settings", button_settings),
                       ("button_inventory", button_inventory), ("button_free", button_free),
                       ("button_daily_gift", button_daily_gift), ("button_more_gifts", button_more_gifts),
                       ("button_task", button_task), ("button_shop", button_shop), ("button_spin", button_spin),
                       ("button_monthly", button_monthly), ("button_raid", button_raid),
                       ("button_back", button_back), ("icon_sound", icon_sound), ("icon_music", icon_music),
                       ("lock", lambda: lock(False)), ("lock_open", lambda: lock(True)),
                       ("level_off", lambda: level_node(GREY, STEEL, None)),
                       ("level_doing", lambda: level_node(GOLD, GOLD_D, None)),
                       ("level_done", lambda: level_node(GREEN, TEAL, None)),
                       ("level_boss", level_boss),
                       ("level_highlight", lambda: level_highlight(GOLD_L)),
                       ("level_highlight_boss", lambda: level_highlight(RED)),
                       ("level_choose", level_choose), ("map_arrow", map_arrow), ("map_finish", map_finish),
                       ("mode_boss", mode_boss), ("mode_endless", mode_endless), ("mode_highlight", mode_highlight)):
        make().save("Sprites/UI/" + name)


if __name__ == "__main__":
    build()
