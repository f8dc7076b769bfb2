"""The thirteen enemy kinds: sprites under Sprites/Enemy/<creep>/ and rigs Anim/Enemy/<creep>.

Each kind looks like its icon (Sprites/Icons/enemy_<n>) and flies the same three animations:
"idle" (a loop), "attack" (fires the "shoot" event, then "idle" to hand back to the idle loop) and
"dies". The colour skins repaint the parts that carry the kind's own colour.
"""
import json
import os

from svg import (BROWN, CREAM, GEM, GEM_D, GEM_L, GOLD, GOLD_D, GOLD_L, GREEN, GREY, INDIGO, MAGENTA, MINT, ORANGE,
                 OUT, PINK, PURPLE, RED, RES, STEEL, TEAL, WHITE, DEEP_ORANGE, Svg, star_points)

SKIN_NAMES = ["default", "blue", "yellow", "green", "purple", "red"]
SKIN_COLOURS = {"blue": (GEM, GEM_D), "yellow": (GOLD, GOLD_D), "green": (MINT, TEAL), "purple": (PURPLE, INDIGO),
                "red": (RED, MAGENTA)}


class Part:
    """One slot's sprite: canvas size (px, 100 px a unit), offset from its bone (units), drawing."""

    def __init__(self, slot, bone, w, h, draw, x=0.0, y=0.0, skinned=False, mirror=None, name=None):
        self.slot, self.bone, self.w, self.h, self.draw = slot, bone, w, h, draw
        self.x, self.y, self.skinned, self.mirror = x, y, skinned, mirror
        self.name = name or slot


def eyes(s, x1, x2, y, r=5.0, angry=False):
    for x in (x1, x2):
        s.circle(x, y, r, WHITE, sw=2.2)
        s.circle(x + (0.6 if x == x1 else -0.6), y + 0.6, r * 0.45, OUT, stroke=None, sw=0)
    if angry:
        s.line(x1 - r, y - r - 2.5, x1 + r * 0.8, y - r + 1.5, sw=2.8)
        s.line(x2 + r, y - r - 2.5, x2 - r * 0.8, y - r + 1.5, sw=2.8)


def mirrored(draw, w):
    def out(s, pal):
        s.group("translate(%s 0) scale(-1 1)" % w, lambda g: draw(g, pal))
    return out


def feeler(s, d, sw=2.0, inner=GREY):
    """A thin limb or antenna: a light stroke inside the dark outline, so it reads on dark space."""
    s.path(d, None, sw=sw + 2.6)
    s.path(d, None, stroke=inner, sw=sw)


def legs_part(side, w, h, lines, bone, x, y, sw=2.4, colour=GREY):
    """Legs as bent strokes; `lines` are drawn for the right side and mirrored for the left."""
    def draw(s, pal):
        for pl in lines:
            s.polyline(pl, OUT, sw=sw + 2.6)
            s.polyline(pl, colour, sw=sw)
    d = draw if side == "r" else mirrored(draw, w)
    return Part("legs_" + side, bone, w, h, d, x=x if side == "r" else -x, y=y)


# ---- the kinds ---------------------------------------------------------------------------------------

def chicken_body(dynamite):
    def draw(s, pal):
        main, _ = pal
        comb = GOLD if main == RED else RED
        s.ellipse(32, 46, 26, 28, main, sw=3)
        s.path("M23 21 C20 8 29 5 32 12 C35 5 44 8 41 21 Z", comb, sw=3)
        s.ellipse(32, 58, 14, 10, WHITE if main != WHITE else CREAM, stroke=None, sw=0, opacity=0.6)
        eyes(s, 24, 40, 39, 5.5, angry=dynamite)
        s.poly([(27, 48), (37, 48), (32, 57)], ORANGE, sw=2.5)
    return draw


def chicken_wing(s, pal):
    main, _ = pal
    s.ellipse(18, 12, 16, 9.5, main, sw=3)
    s.line(21, 9, 30, 11, sw=2)
    s.line(19, 14, 28, 16, sw=2)


def dynamite(s, pal):
    s.rect(4, 14, 14, 30, RED, rx=3, sw=2.5)
    s.rect(4, 24, 14, 5, WHITE, stroke=None, sw=0)
    s.polyline([(11, 14), (14, 8), (18, 6)], OUT, sw=2)
    s.poly(star_points(19, 5, 5, 2, 4), GOLD, sw=1.2)


def chicken(dyn):
    parts = [
        Part("wing_l", "wing_l", 36, 24, mirrored(chicken_wing, 36), x=-0.13, skinned=True),
        Part("wing_r", "wing_r", 36, 24, chicken_wing, x=0.13, skinned=True),
        Part("body", "body", 64, 76, chicken_body(dyn), skinned=True),
    ]
    bones = [("wing_l", "body", -0.2, 0.02), ("wing_r", "body", 0.2, 0.02)]
    if dyn:
        parts.append(Part("dynamite", "hand", 24, 46, dynamite, y=0.05))
        bones.append(("hand", "body", 0.28, -0.2))
    return {"bones": bones, "parts": parts, "default": (WHITE, CREAM), "idle": "flap", "muzzle": -0.4}


def dragonfly():
    def body(s, pal):
        main, second = pal
        s.rect(7, 30, 10, 58, main, rx=5, sw=3)
        for y in (44, 56, 68):
            s.rect(8.5, y, 7, 4, second, stroke=None, sw=0)
        s.ellipse(12, 30, 9, 8, main, sw=3)
        s.circle(12, 15, 10, main, sw=3)
        eyes(s, 7, 17, 13, 5)

    def wing(s, pal):
        s.ellipse(22, 11, 20, 7.5, GEM_L, sw=2.5)
        s.ellipse(20, 27, 18, 6.5, GEM_L, sw=2.5)
        s.line(6, 11, 36, 10, stroke=WHITE, sw=1.5)
        s.line(6, 27, 32, 27, stroke=WHITE, sw=1.5)
    parts = [Part("wing_l", "wing_l", 44, 38, mirrored(wing, 44), x=-0.2),
             Part("wing_r", "wing_r", 44, 38, wing, x=0.2),
             Part("body", "body", 24, 90, body, skinned=True)]
    return {"bones": [("wing_l", "body", -0.05, 0.2), ("wing_r", "body", 0.05, 0.2)], "parts": parts,
            "default": (GREEN, TEAL), "idle": "buzz", "muzzle": -0.45}


def spider():
    def body(s, pal):
        main, second = pal
        s.ellipse(30, 46, 22, 24, main, sw=3)
        s.poly([(30, 34), (37, 46), (30, 58), (23, 46)], second, sw=2)
        s.circle(30, 18, 13, main, sw=3)
        eyes(s, 24, 36, 16, 5)
        s.poly([(25, 29), (28, 29), (26.5, 35)], WHITE, sw=1.5)
        s.poly([(32, 29), (35, 29), (33.5, 35)], WHITE, sw=1.5)
    legs = [[(2, 6), (14, 2), (30, 14)], [(2, 18), (18, 12), (38, 22)], [(2, 30), (20, 28), (38, 38)],
            [(2, 40), (16, 42), (30, 52)]]
    parts = [legs_part("l", 40, 56, legs, "legs_l", 0.2, 0.0), legs_part("r", 40, 56, legs, "legs_r", 0.2, 0.0),
             Part("body", "body", 60, 72, body, skinned=True)]
    return {"bones": [("legs_l", "body", -0.08, 0.05), ("legs_r", "body", 0.08, 0.05)], "parts": parts,
            "default": (PURPLE, INDIGO), "idle": "legs", "muzzle": -0.4}


def maybug():
    def body(s, pal):
        main, second = pal
        feeler(s, "M20 14 C14 4 10 4 6 3 M44 14 C50 4 54 4 58 3")
        for x in (6, 58):
            s.ellipse(x, 3, 3, 2.5, OUT, stroke=None, sw=0)
        s.ellipse(32, 48, 26, 31, main, sw=3)
        s.line(32, 20, 32, 78, sw=2.5)
        for dx in (-14, 14):
            s.line(32 + dx, 34, 32 + dx, 62, stroke=second, sw=3)
        s.circle(32, 17, 12, OUT, sw=2)
        eyes(s, 26, 38, 15, 5)
    legs = [[(2, 10), (14, 6), (24, 14)], [(2, 26), (16, 24), (24, 30)], [(2, 44), (14, 40), (24, 46)]]
    parts = [legs_part("l", 26, 50, legs, "legs_l", 0.13, 0.0), legs_part("r", 26, 50, legs, "legs_r", 0.13, 0.0),
             Part("body", "body", 64, 82, body, skinned=True)]
    return {"bones": [("legs_l", "body", -0.2, 0.0), ("legs_r", "body", 0.2, 0.0)], "parts": parts,
            "default": (BROWN, DEEP_ORANGE), "idle": "legs", "muzzle": -0.42}


def mosquito():
    def body(s, pal):
        main, second = pal
        feeler(s, "M15 22 L15 3", sw=1.8)
        s.ellipse(15, 54, 8, 24, main, sw=3)
        for y in (44, 54, 64):
            s.rect(8, y, 14, 3.5, second, stroke=None, sw=0)
        s.circle(15, 23, 10, main, sw=3)
        eyes(s, 10, 20, 22, 4.8)

    def wing(s, pal):
        s.ellipse(20, 14, 18, 9, GEM_L, sw=2.5)
        s.line(6, 16, 32, 11, stroke=WHITE, sw=1.5)
    legs = [[(2, 4), (20, 8), (40, 2)], [(2, 14), (22, 20), (40, 16)], [(2, 24), (18, 32), (36, 38)]]
    parts = [legs_part("l", 42, 42, legs, "legs_l", 0.2, -0.05, sw=1.8),
             legs_part("r", 42, 42, legs, "legs_r", 0.2, -0.05, sw=1.8),
             Part("wing_l", "wing_l", 40, 28, mirrored(wing, 40), x=-0.18),
             Part("wing_r", "wing_r", 40, 28, wing, x=0.18),
             Part("body", "body", 30, 80, body, skinned=True)]
    return {"bones": [("legs_l", "body", -0.06, -0.05), ("legs_r", "body", 0.06, -0.05),
                      ("wing_l", "body", -0.06, 0.12), ("wing_r", "body", 0.06, 0.12)], "parts": parts,
            "default": (GREY, STEEL), "idle": "buzz", "muzzle": -0.4}


def butterfly():
    def body(s, pal):
        feeler(s, "M7 14 C4 6 3 5 2.5 2.5 M11 14 C14 6 15 5 15.5 2.5", sw=1.8)
        s.rect(4, 12, 10, 58, OUT, rx=5, sw=1)

    def wing(s, pal):
        main, second = pal
        s.ellipse(22, 24, 20, 20, main, sw=3)
        s.ellipse(18, 54, 14, 13, second, sw=3)
        s.circle(26, 20, 6, WHITE, sw=2)
        s.circle(18, 54, 4, main, stroke=None, sw=0)
    parts = [Part("wing_l", "wing_l", 46, 70, mirrored(wing, 46), x=-0.21, skinned=True),
             Part("wing_r", "wing_r", 46, 70, wing, x=0.21, skinned=True),
             Part("body", "body", 18, 72, body)]
    return {"bones": [("wing_l", "body", -0.03, -0.02), ("wing_r", "body", 0.03, -0.02)], "parts": parts,
            "default": (PINK, PURPLE), "idle": "butterfly", "muzzle": -0.35}


def featherhorned():
    def body(s, pal):
        for side in (-1, 1):
            x0, y0 = 16 + side * 3, 16
            tip = (16 + side * 14, 2)
            d = "M%s %s L%s %s" % (x0, y0, tip[0], tip[1])
            for k in range(1, 4):
                t = k / 4.0
                px, py = x0 + (tip[0] - x0) * t, y0 + (tip[1] - y0) * t
                d += " M%.1f %.1f L%.1f %.1f" % (px, py, px + side * 5, py + 3)
            feeler(s, d, sw=1.8, inner=GOLD_L)
        s.ellipse(16, 46, 10, 30, BROWN, sw=3)
        eyes(s, 11, 21, 22, 4.5)

    def wing(s, pal):
        main, second = pal
        s.path("M2 10 C20 0 44 6 46 30 C46 48 30 56 18 56 C8 56 2 44 2 34 Z", main, sw=3)
        s.circle(26, 28, 8, second, sw=2.5)
        s.circle(26, 28, 3.5, OUT, stroke=None, sw=0)
    parts = [Part("wing_l", "wing_l", 48, 60, mirrored(wing, 48), x=-0.22, skinned=True),
             Part("wing_r", "wing_r", 48, 60, wing, x=0.22, skinned=True),
             Part("body", "body", 32, 78, body)]
    return {"bones": [("wing_l", "body", -0.04, 0.02), ("wing_r", "body", 0.04, 0.02)], "parts": parts,
            "default": (GOLD_L, BROWN), "idle": "butterfly", "muzzle": -0.38}


def ladybug():
    def body(s, pal):
        main, _ = pal
        s.circle(36, 42, 30, main, sw=3)
        s.path("M14 22 C22 6 50 6 58 22 Z", OUT, sw=3)
        s.line(36, 16, 36, 72, sw=3)
        for x, y, r in ((22, 34, 5.5), (50, 34, 5.5), (20, 54, 5.5), (52, 54, 5.5), (36, 64, 0)):
            if r:
                s.circle(x, y, r, OUT, stroke=None, sw=0)
        s.circle(29, 13, 3, WHITE, stroke=None, sw=0)
        s.circle(43, 13, 3, WHITE, stroke=None, sw=0)
    legs = [[(2, 8), (12, 4), (20, 12)], [(2, 24), (14, 22), (20, 28)], [(2, 40), (12, 38), (20, 44)]]
    parts = [legs_part("l", 22, 48, legs, "legs_l", 0.1, 0.0), legs_part("r", 22, 48, legs, "legs_r", 0.1, 0.0),
             Part("body", "body", 72, 76, body, skinned=True)]
    return {"bones": [("legs_l", "body", -0.27, -0.02), ("legs_r", "body", 0.27, -0.02)], "parts": parts,
            "default": (RED, MAGENTA), "idle": "legs", "muzzle": -0.4}


def thornbeetle():
    def body(s, pal):
        main, second = pal
        s.ellipse(32, 36, 26, 30, main, sw=3)
        s.ellipse(32, 50, 14, 10, second, stroke=None, sw=0, opacity=0.7)
        eyes(s, 23, 41, 30, 6, angry=True)

    def thorns(s, pal):
        import math
        for k in range(8):
            a = math.radians(k * 45)
            cx, cy = 46 + 36 * math.cos(a), 46 + 36 * math.sin(a)
            tip = (46 + 46 * math.cos(a), 46 + 46 * math.sin(a))
            side = (math.cos(a + math.pi / 2) * 7, math.sin(a + math.pi / 2) * 7)
            s.poly([(cx + side[0], cy + side[1]), tip, (cx - side[0], cy - side[1])], GOLD, sw=2.5)
    legs = [[(2, 8), (12, 4), (20, 12)], [(2, 24), (14, 22), (20, 28)], [(2, 40), (12, 38), (20, 44)]]
    parts = [legs_part("l", 22, 48, legs, "legs_l", 0.1, 0.0), legs_part("r", 22, 48, legs, "legs_r", 0.1, 0.0),
             Part("thorns", "thorns", 92, 92, thorns),
             Part("body", "body", 64, 68, body, skinned=True)]
    return {"bones": [("legs_l", "body", -0.26, -0.02), ("legs_r", "body", 0.26, -0.02), ("thorns", "body", 0, 0.02)],
            "parts": parts, "default": (GREEN, TEAL), "idle": "spin", "muzzle": -0.42}


def cockroach():
    def body(s, pal):
        main, second = pal
        s.ellipse(35, 58, 30, 48, main, sw=3.5)
        s.path("M35 14 C22 30 20 70 26 100 M35 14 C48 30 50 70 44 100", None, sw=2.5)
        s.ellipse(35, 24, 20, 12, second, sw=3)

    def head(s, pal):
        main, _ = pal
        feeler(s, "M22 30 C12 16 6 12 3 3 M38 30 C48 16 54 12 57 3")
        s.circle(30, 34, 14, main, sw=3.5)
        s.poly([(17, 25), (15, 9), (23, 16), (30, 5), (37, 16), (45, 9), (43, 25)], GOLD, sw=3)
        s.circle(30, 5, 2.5, RED, sw=1.5)
        eyes(s, 24, 36, 35, 5.5, angry=True)
    legs = [[(2, 14), (20, 4), (46, 18)], [(2, 36), (24, 32), (48, 44)], [(2, 58), (22, 62), (44, 78)]]
    parts = [legs_part("l", 50, 82, legs, "legs_l", 0.24, -0.05, sw=3.4),
             legs_part("r", 50, 82, legs, "legs_r", 0.24, -0.05, sw=3.4),
             Part("body", "body", 70, 110, body, skinned=True),
             Part("head", "head", 60, 50, head, skinned=True)]
    return {"bones": [("legs_l", "body", -0.22, 0.0), ("legs_r", "body", 0.22, 0.0), ("head", "body", 0, 0.52)],
            "parts": parts, "default": (BROWN, DEEP_ORANGE), "idle": "legs", "muzzle": -0.6}


def bee():
    def body(s, pal):
        main, _ = pal
        s.poly([(26, 66), (38, 66), (32, 80)], OUT, sw=2)
        s.ellipse(32, 40, 26, 30, main, sw=3)
        s.rect(10, 38, 44, 7, OUT, rx=3, stroke=None, sw=0)
        s.rect(12, 52, 40, 7, OUT, rx=3, stroke=None, sw=0)
        eyes(s, 23, 41, 24, 6)
        feeler(s, "M24 12 C22 5 18 3 14 3 M40 12 C42 5 46 3 50 3")

    def wing(s, pal):
        s.ellipse(18, 12, 16, 10, GEM_L, sw=2.5)
        s.line(6, 13, 26, 10, stroke=WHITE, sw=1.5)
    parts = [Part("wing_l", "wing_l", 36, 24, mirrored(wing, 36), x=-0.15),
             Part("wing_r", "wing_r", 36, 24, wing, x=0.15),
             Part("body", "body", 64, 82, body, skinned=True)]
    # Wings above the body, as the icon shows them.
    parts = [parts[2], parts[0], parts[1]]
    return {"bones": [("wing_l", "body", -0.16, 0.16), ("wing_r", "body", 0.16, 0.16)], "parts": parts,
            "default": (GOLD, GOLD_D), "idle": "buzz", "muzzle": -0.42}


EGG = "M22.5 3 C35 3 42 24 42 34 C42 46 34 53 22.5 53 C11 53 3 46 3 34 C3 24 10 3 22.5 3 Z"


def egg():
    def shell(s, pal):
        main, second = pal
        s.path(EGG, main, sw=3)
        s.ellipse(15, 20, 3.5, 6, WHITE, stroke=None, sw=0, opacity=0.8)
        s.circle(30, 36, 3, second, stroke=None, sw=0)
        s.circle(14, 40, 2.2, second, stroke=None, sw=0)
        s.polyline([(8, 30), (14, 25), (19, 31), (25, 25), (30, 31), (37, 26)], OUT, sw=2.2)

    def cracked(s, pal):
        main, second = pal
        s.path(EGG, main, sw=3)
        s.polyline([(5, 30), (12, 22), (17, 32), (23, 20), (28, 33), (34, 23), (40, 30)], OUT, sw=3)
        s.polyline([(23, 20), (21, 12)], OUT, sw=2.2)
        s.polyline([(17, 32), (15, 42)], OUT, sw=2.2)
        s.polyline([(28, 33), (31, 44)], OUT, sw=2.2)
    parts = [Part("body", "body", 45, 56, shell, skinned=True),
             Part("body", "body", 45, 56, cracked, skinned=True, name="body_cracked")]
    return {"bones": [], "parts": parts, "default": (CREAM, GOLD_L), "idle": "wobble", "muzzle": -0.25,
            "skins": {"blue": (GEM_L, GEM), "yellow": (GOLD_L, GOLD), "green": (MINT, TEAL),
                      "purple": (PINK, PURPLE), "red": (RED, GOLD)}}


CREEPS = [
    ("creep_normal_1", lambda: chicken(False)),
    ("creep_normal_dynamite", lambda: chicken(True)),
    ("creep_dragonfly", dragonfly),
    ("creep_spider", spider),
    ("creep_maybug", maybug),
    ("creep_mosquito", mosquito),
    ("creep_butterfly", butterfly),
    ("creep_featherhorned", featherhorned),
    ("creep_ladybug", ladybug),
    ("creep_thornbeetles", thornbeetle),
    ("creep_cockroach_leader", cockroach),
    ("creep_bee", bee),
    ("creep_egg", egg),
]


# ---- animations ---------------------------------------------------------------------------------------

def keys(kind, pairs):
    if kind == "rotate":
        return [{"time": t, "angle": v} for t, v in pairs]
    return [{"time": t, "x": v[0], "y": v[1]} for t, v in pairs]


def idle(look, slots):
    style, bones = look["idle"], {}
    dur = 0.6
    bob = keys("translate", [(0, (0, 0)), (0.3, (0, 0.04)), (0.6, (0, 0))])
    if style == "flap":
        bones["wing_l"] = {"rotate": keys("rotate", [(0, -10), (0.3, 30), (0.6, -10)])}
        bones["wing_r"] = {"rotate": keys("rotate", [(0, 10), (0.3, -30), (0.6, 10)])}
        if "hand" in [b[0] for b in look["bones"]]:
            bones["hand"] = {"rotate": keys("rotate", [(0, -6), (0.3, 6), (0.6, -6)])}
    elif style == "buzz":
        beats = [(i * 0.075, (1, 0.55 if i % 2 else 1)) for i in range(9)]
        for w in ("wing_l", "wing_r"):
            bones[w] = {"scale": keys("scale", beats)}
    elif style == "butterfly":
        beats = [(0, (1, 1)), (0.3, (0.45, 1)), (0.6, (1, 1))]
        for w in ("wing_l", "wing_r"):
            bones[w] = {"scale": keys("scale", beats)}
    elif style in ("legs", "spin"):
        bones["legs_l"] = {"rotate": keys("rotate", [(0, -8), (0.3, 8), (0.6, -8)])}
        bones["legs_r"] = {"rotate": keys("rotate", [(0, -8), (0.3, 8), (0.6, -8)])}
    if style == "spin":
        dur = 1.2
        bones["thorns"] = {"rotate": keys("rotate", [(0, 0), (0.6, -180), (1.2, -360)])}
        bones["legs_l"]["rotate"] += keys("rotate", [(0.9, 8), (1.2, -8)])
        bones["legs_r"]["rotate"] += keys("rotate", [(0.9, 8), (1.2, -8)])
        bones["legs_l"]["rotate"][2] = {"time": 0.6, "angle": -8}
        bones["legs_r"]["rotate"][2] = {"time": 0.6, "angle": -8}
    if style == "wobble":
        bones["body"] = {"rotate": keys("rotate", [(0, -6), (0.3, 6), (0.6, -6)])}
    else:
        bones["body"] = {"translate": bob}
    anim = {"duration": dur, "loop": True, "bones": bones}
    if style == "wobble":
        anim["slots"] = {"body": {"attachment": [{"time": 0, "name": "body"}]}}
    return anim


def attack(look, slots):
    anim = {"duration": 0.5, "bones": {"body": {"scale": keys("scale", [(0, (1, 1)), (0.2, (1.15, 0.88)),
                                                                          (0.3, (0.92, 1.1)), (0.5, (1, 1))])}},
            "events": [{"time": 0.25, "name": "shoot"}, {"time": 0.5, "name": "idle"}]}
    if look["idle"] == "wobble":
        anim["slots"] = {"body": {"attachment": [{"time": 0, "name": "body"}]}}
    return anim


def dies(look, slots):
    fade = {s: {"color": [{"time": 0, "color": "FFFFFFFF"}, {"time": 0.15, "color": "FFFFFFFF"},
                          {"time": 0.4, "color": "FFFFFF00"}]} for s in slots}
    anim = {"duration": 0.4,
            "bones": {"body": {"scale": keys("scale", [(0, (1, 1)), (0.1, (1.2, 1.2)), (0.4, (0.3, 0.3))]),
                               "rotate": keys("rotate", [(0, 0), (0.4, 90)])}},
            "slots": fade}
    if look["idle"] == "wobble":
        anim["slots"]["body"]["attachment"] = [{"time": 0, "name": "body_cracked"}]
    return anim


# ---- rig ------------------------------------------------------------------------------------------------

def build_creep(name, make):
    look = make()
    folder = "Sprites/Enemy/%s/" % name
    skins_colours = dict(SKIN_COLOURS)
    skins_colours.update(look.get("skins", {}))
    bones = [{"name": "root"}, {"name": "body", "parent": "root"}]
    for b, parent, x, y in look["bones"]:
        bone = {"name": b, "parent": parent}
        if x:
            bone["x"] = x
        if y:
            bone["y"] = y
        bones.append(bone)
    bones.append({"name": "muzzle", "parent": "body", "y": look["muzzle"]})
    slots, seen = [], set()
    for p in look["parts"]:
        if p.slot not in seen:
            seen.add(p.slot)
            slots.append({"name": p.slot, "bone": p.bone, "attachment": p.name})
    skins = {k: {} for k in SKIN_NAMES}
    for p in look["parts"]:
        for skin in SKIN_NAMES:
            if skin != "default" and not p.skinned:
                continue
            pal = look["default"] if skin == "default" else skins_colours[skin]
            sprite = folder + p.name + ("" if skin == "default" else "_" + skin)
            svg = Svg(p.w, p.h)
            p.draw(svg, pal)
            svg.save(sprite)
            a = {"sprite": sprite}
            if p.x:
                a["x"] = p.x
            if p.y:
                a["y"] = p.y
            a["width"], a["height"] = p.w / 100.0, p.h / 100.0
            skins[skin].setdefault(p.slot, {})[p.name] = a
    slot_names = [s["name"] for s in slots]
    data = {"skeleton": {"name": name}, "bones": bones, "slots": slots, "skins": skins,
            "events": {"idle": {}, "shoot": {"int": 1}},
            "animations": {"idle": idle(look, slot_names), "attack": attack(look, slot_names),
                           "dies": dies(look, slot_names)}}
    path = os.path.join(RES, "Anim", "Enemy", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def build():
    for name, make in CREEPS:
        build_creep(name, make)


if __name__ == "__main__":
    build()
