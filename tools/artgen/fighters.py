"""The seven fighters: sprites under Sprites/Fighter/Fighter<N>/ and rigs Anim/Fighter/Fighter<N>.

Each fighter keeps the one colour of its icon and carries as many pips as its number. The plain
form is a jet (body, two wings, engine flame); the transformed form is a gun-mech of the same
colour; the outfit skin ("Skin1") adds gold trim and gold pips.
"""
import copy
import json
import os

from svg import (GEM, GEM_L, GEM_D, GOLD, GREEN, GREY, ORANGE, OUT, PINK, PURPLE, RED, RES, TEAL, WHITE,
                 GOLD_L, Svg, mirror_x, pip_row)

COLOURS = [GEM_D, GOLD, GREEN, RED, PURPLE, TEAL, PINK]
# The outfit's trim: gold, but white on the gold fighter.
TRIM = [GOLD, WHITE, GOLD, GOLD, GOLD, GOLD, GOLD]

BODY_W, BODY_H = 84, 120
WING_W, WING_H = 46, 60
TBODY_W, TBODY_H = 96, 120
TWING_W, TWING_H = 40, 70
SHADE = 0.22

# Right-wing outlines (root at x = 0, tip at x = 46; y from front to back), and a line inside
# each along which the outfit's stripe runs.
WINGS = [
    ([(0, 12), (44, 40), (44, 50), (0, 48)], [(6, 30), (36, 44)]),                       # swept, as the icon
    ([(0, 2), (44, 50), (40, 58), (0, 56)], [(6, 40), (30, 52)]),                        # delta
    ([(0, 26), (40, 10), (46, 16), (8, 54), (0, 54)], [(6, 42), (36, 20)]),              # forward-swept
    ([(0, 8), (20, 20), (44, 32), (44, 44), (22, 42), (0, 50)], [(6, 32), (36, 39)]),    # cranked
    ([(0, 6), (26, 12), (44, 36), (38, 46), (28, 40), (22, 50), (12, 42), (0, 52)], [(6, 28), (30, 30)]),  # bat
    ([(0, 20), (38, 22), (38, 42), (0, 44)], [(6, 32), (30, 32)]),                       # straight, tip pods
    ([(0, 16), (18, 12), (34, 22), (45, 44), (40, 50), (28, 36), (14, 34), (0, 46)], [(6, 30), (30, 30)]),  # gull
]
# Nose position and half width of the fuselage per fighter.
NOSE = [2, 4, 2, 6, 3, 8, 4]
HALF = [14, 15, 13, 16, 14, 17, 14]


def fuselage(i):
    ny, hw, c = NOSE[i], HALF[i], BODY_W / 2
    right = [(c, ny), (c + 6, ny + 9), (c + 11, ny + 24), (c + hw, 46), (c + hw, 84), (c + hw - 3, 104), (c + 8, 114)]
    left = [(2 * c - x, y) for x, y in reversed(right[1:])]
    return right + left[:-1] + [(c - 6, ny + 9)], right


def stabiliser(i, squeeze_left=1.0, squeeze_right=1.0):
    c = BODY_W / 2
    span = 38 if i != 5 else 40
    l, r = span * squeeze_left, span * squeeze_right
    return [(c - 10, 86), (c - l, 100), (c - l, 112), (c - 9, 110), (c + 9, 110), (c + r, 112), (c + r, 100), (c + 10, 86)]


def body(i, outfit, tilt):
    """tilt: 0 level, -1 banked left, +1 banked right."""
    s = Svg(BODY_W, BODY_H)
    col, c, n = COLOURS[i], BODY_W / 2, i + 1
    sl = 0.75 if tilt < 0 else 1.0
    sr = 0.75 if tilt > 0 else 1.0
    s.poly(stabiliser(i, sl, sr), col, sw=3)
    if i in (1, 3, 5):  # twin tail fins
        for dx in (-12, 12):
            s.poly([(c + dx - 2, 84), (c + dx + 2, 84), (c + dx + 3, 108), (c + dx - 3, 108)], col, sw=2.5)
    outline, right = fuselage(i)
    s.poly(outline, col, sw=3)
    if tilt:
        # The side turned away from the viewer darkens.
        half = [(c, y) for _, y in right]
        side = right if tilt < 0 else [(2 * c - x, y) for x, y in right]
        s.poly(side + list(reversed(half)), OUT, stroke=None, sw=0, opacity=SHADE)
    if outfit:
        ny = NOSE[i]
        s.poly([(c, ny), (c + 6, ny + 9), (c + 4, ny + 14), (c - 4, ny + 14), (c - 6, ny + 9)], TRIM[i], sw=2.5)
        s.rect(c - 3 + tilt * 2, 60, 6, 44, TRIM[i], rx=3, sw=2)
    cx = c + tilt * 4
    s.ellipse(cx, 42, 7 - abs(tilt), 14, WHITE, sw=2.5)
    s.ellipse(cx - 2, 37, 2, 5, GEM_L, stroke=None, sw=0)
    pip_row(s, c + tilt * 2, 104, n, 9.2 if n > 5 else 10, 3.2, TRIM[i] if outfit else WHITE, sw=1.6)
    return s


def wing(i, outfit, side):
    s = Svg(WING_W, WING_H)
    col = COLOURS[i]
    shape, stripe = WINGS[i]
    if side == "l":
        shape, stripe = mirror_x(shape, WING_W), mirror_x(stripe, WING_W)
    s.poly(shape, col, sw=3)
    if i == 5:  # tip pods
        x = 40 if side == "r" else 6
        s.ellipse(x, 32, 5, 14, GREY, sw=2.5)
        s.circle(x, 20, 2.5, RED if not outfit else GOLD, sw=1.5)
    if outfit:
        s.polyline(stripe, OUT, sw=8)
        s.polyline(stripe, TRIM[i], sw=4.5)
    else:
        s.polyline(stripe, WHITE, sw=2.5, opacity=0.55)
    return s


def tbody(i, outfit, tilt):
    s = Svg(TBODY_W, TBODY_H)
    col, c, n = COLOURS[i], TBODY_W / 2, i + 1
    for x in (30, 54):
        s.rect(x, 92, 12, 20, GREY, rx=3, sw=3)
    s.line(c, 8, c, 3, sw=3)
    s.circle(c, 4, 3.2, RED if not outfit else GOLD, sw=2)
    s.circle(20, 44, 7, GREY, sw=3)
    s.circle(76, 44, 7, GREY, sw=3)
    s.rect(20, 30, 56, 66, col, rx=14, sw=3)
    if tilt:
        x0 = c if tilt < 0 else 20
        s.rect(x0 + (2 if tilt < 0 else 0), 32, 26, 62, OUT, rx=11, stroke=None, sw=0, opacity=SHADE)
    if outfit:
        s.polyline([(26, 36), (c, 50), (70, 36)], OUT, sw=7)
        s.polyline([(26, 36), (c, 50), (70, 36)], TRIM[i], sw=4)
    dx = tilt * 3
    s.circle(c + dx, 58, 8, TRIM[i] if outfit else GEM_L, sw=2.5)
    s.circle(c + dx, 58, 3.5, WHITE, stroke=None, sw=0)
    s.rect(26, 76, 44, 12, OUT, rx=5, sw=2)
    pip_row(s, c, 82, n, 6, 2.4, TRIM[i] if outfit else WHITE, sw=1.2)
    s.rect(32, 8, 32, 26, col, rx=9, sw=3)
    s.rect(36 + dx, 14, 24, 11, OUT, rx=4, sw=2, stroke=TRIM[i] if outfit else OUT)
    s.rect(39 + dx * 1.3, 16, 7, 7, GEM, rx=2, stroke=None, sw=0)
    s.rect(50 + dx * 1.3, 16, 7, 7, GEM, rx=2, stroke=None, sw=0)
    return s


def twing(i, outfit, side):
    s = Svg(TWING_W, TWING_H)
    col = COLOURS[i]

    def arm(g):
        g.rect(14, 2, 12, 36, GREY, rx=3, sw=3)
        g.rect(12, 0.5, 16, 7, OUT, rx=2, sw=1.5)
        g.rect(4, 28, 32, 38, col, rx=10, sw=3)
        g.rect(9, 46, 22, 6, TRIM[i] if outfit else WHITE, rx=3, sw=2)
        g.circle(20, 36, 3, GOLD_L if outfit else GEM_L, sw=1.5)
    if side == "l":
        s.group("translate(%d 0) scale(-1 1)" % TWING_W, arm)
    else:
        arm(s)
    return s


def flame():
    s = Svg(30, 50)
    s.path("M3 4 C3 20 10 34 15 48 C20 34 27 20 27 4 Z", ORANGE, sw=2.5)
    s.path("M8 4 C8 16 12 26 15 36 C18 26 22 16 22 4 Z", GOLD_L, stroke=None, sw=0)
    s.path("M11 4 C11 12 13 18 15 24 C17 18 19 12 19 4 Z", WHITE, stroke=None, sw=0)
    return s


BODY_NAMES = [("body", False, 0), ("body_tilt_l", False, -1), ("body_tilt_r", False, 1),
              ("body_transform", True, 0), ("body_transform_tilt_l", True, -1), ("body_transform_tilt_r", True, 1)]
WING_NAMES = [("wing_l", False, "l"), ("wing_r", False, "r"), ("wing_l_transform", True, "l"),
              ("wing_r_transform", True, "r")]


def attachment(sprite, w, h, x=0.0, y=0.0):
    a = {"sprite": sprite}
    if x:
        a["x"] = x
    if y:
        a["y"] = y
    a["width"], a["height"] = w, h
    return a


def skin(folder, outfit):
    suffix = "_skin1" if outfit else ""
    bodies, wings = {}, {}
    for name, transform, _ in BODY_NAMES:
        w, h = (TBODY_W, TBODY_H) if transform else (BODY_W, BODY_H)
        bodies[name] = attachment(folder + name + suffix, w / 100.0, h / 100.0)
    out = {"body": bodies, "wing_l": {}, "wing_r": {}}
    for name, transform, side in WING_NAMES:
        if transform:
            a = attachment(folder + name + suffix, TWING_W / 100.0, TWING_H / 100.0, y=0.06)
        else:
            a = attachment(folder + name + suffix, WING_W / 100.0, WING_H / 100.0, y=-0.06)
        out["wing_" + side][name] = a
    return out


def wing_keys(anim, first, second=None, at=0.2):
    """Keys the wing attachments of the plain or transformed form (`first`), switching at `at`."""
    for side in ("l", "r"):
        keys = [{"time": 0, "name": "wing_%s%s" % (side, first)}]
        if second is not None:
            keys.append({"time": at, "name": "wing_%s%s" % (side, second)})
        anim.setdefault("slots", {})["wing_" + side] = {"attachment": keys}


def rig(i):
    base = json.load(open(os.path.join(RES, "Anim", "fighter.json")))
    folder = "Sprites/Fighter/Fighter%d/" % (i + 1)
    data = {"skeleton": {"name": "Fighter%d" % (i + 1)}, "bones": base["bones"]}
    slots = copy.deepcopy(base["slots"])
    data["slots"] = slots
    default = {"flame": {"flame": attachment(folder + "flame", 0.3, 0.5, y=-0.2)}}
    default.update(skin(folder, False))
    data["skins"] = {"default": default, "Skin1": skin(folder, True)}
    data["events"] = base["events"]
    anims = copy.deepcopy(base["animations"])
    for name, anim in anims.items():
        if name == "Fighter_To_Transform":
            wing_keys(anim, "", "_transform")
        elif name == "Transform_To_Fighter":
            wing_keys(anim, "_transform", "")
        elif name.startswith("Transform"):
            wing_keys(anim, "_transform")
        else:
            wing_keys(anim, "")
    # Power: the mech rears back and its engine burns longer.
    anims["Transform_Pow"].setdefault("bones", {})["engine"] = {"scale": [
        {"time": 0, "x": 1, "y": 1}, {"time": 0.1, "x": 1.4, "y": 1.8}, {"time": 0.5, "x": 1.2, "y": 1.2}]}
    data["animations"] = anims
    path = os.path.join(RES, "Anim", "Fighter", "Fighter%d.json" % (i + 1))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def build():
    for i in range(7):
        folder = "Sprites/Fighter/Fighter%d/" % (i + 1)
        for outfit in (False, True):
            suffix = "_skin1" if outfit else ""
            for name, transform, tilt in BODY_NAMES:
                (tbody if transform else body)(i, outfit, tilt).save(folder + name + suffix)
            for name, transform, side in WING_NAMES:
                (twing if transform else wing)(i, outfit, side).save(folder + name + suffix)
        flame().save(folder + "flame")
        rig(i)


if __name__ == "__main__":
    build()
