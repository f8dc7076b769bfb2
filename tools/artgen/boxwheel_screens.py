"""The lucky-box and prize-wheel screens: wheel parts, box looks, bursts, and the two box rigs."""
import json
import math
import os

from svg import (RES, Svg, star_points, OUT, WHITE, GOLD, GOLD_L, GOLD_D, GEM, GEM_L, GEM_D, RED, GREEN, PURPLE,
                 ORANGE, STEEL, TEAL, MAGENTA, INDIGO, PINK, MINT, CREAM)

UI = "Sprites/UI/BoxWheel/"
WHEEL_R = 420.0
SLOTS = 8


def arc_point(cx, cy, r, deg):
    """Point at `deg` clockwise from straight up."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def wheel_rim():
    s = Svg(940, 940)
    c = 470
    s.circle(c, c, 462, GOLD_D, sw=8)
    s.circle(c, c, 440, GOLD, sw=5)
    s.circle(c, c, 424, OUT, stroke=None, sw=0)
    return s


def wheel_lights():
    s = Svg(940, 940)
    c = 470
    for k in range(24):
        x, y = arc_point(c, c, 451, k * 15 + 7.5)
        s.circle(x, y, 9, GOLD_L if k % 2 == 0 else WHITE, sw=3)
    return s


def wedge(fill, inner):
    """One slot of the wheel: the apex at the bottom centre, the rim arc at the top."""
    half = 360.0 / SLOTS / 2.0
    w = 2 * WHEEL_R * math.sin(math.radians(half)) + 4
    h = WHEEL_R
    s = Svg(w, h)
    cx, cy = w / 2, h
    x0, y0 = arc_point(cx, cy, WHEEL_R - 2, -half)
    x1, y1 = arc_point(cx, cy, WHEEL_R - 2, half)
    s.path("M%.1f %.1f L%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f Z" % (cx, cy, x0, y0, WHEEL_R, WHEEL_R, x1, y1), fill,
           sw=4)
    xi0, yi0 = arc_point(cx, cy, WHEEL_R - 34, -half + 2)
    xi1, yi1 = arc_point(cx, cy, WHEEL_R - 34, half - 2)
    s.path("M%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f" % (xi0, yi0, WHEEL_R - 34, WHEEL_R - 34, xi1, yi1), None,
           stroke=inner, sw=8, opacity=0.7)
    return s


def wedge_glow():
    half = 360.0 / SLOTS / 2.0
    w = 2 * WHEEL_R * math.sin(math.radians(half)) + 4
    h = WHEEL_R
    s = Svg(w, h)
    cx, cy = w / 2, h
    x0, y0 = arc_point(cx, cy, WHEEL_R - 6, -half)
    x1, y1 = arc_point(cx, cy, WHEEL_R - 6, half)
    s.path("M%.1f %.1f L%.1f %.1f A%.1f %.1f 0 0 1 %.1f %.1f Z" % (cx, cy, x0, y0, WHEEL_R, WHEEL_R, x1, y1), WHITE,
           stroke=GOLD_L, sw=12, opacity=0.45)
    return s


def wheel_peg():
    s = Svg(34, 34)
    s.circle(17, 17, 14, GOLD_L, sw=4)
    s.circle(13, 13, 4, WHITE, stroke=None, sw=0)
    return s


def wheel_hub():
    s = Svg(190, 190)
    s.circle(95, 95, 88, GOLD, sw=7)
    s.circle(95, 95, 64, GOLD_D, sw=5)
    s.poly(star_points(95, 95, 46, 20), GOLD_L, sw=4)
    return s


def wheel_flapper():
    """The pointer hangs from its pin near the top and points down into the wheel."""
    s = Svg(76, 130)
    s.path("M38 126 L8 40 C4 14 72 14 68 40 Z", RED, sw=5)
    s.circle(38, 30, 12, GOLD_L, sw=4)
    return s


def wheel_banner():
    s = Svg(520, 360)
    s.rect(10, 10, 500, 340, OUT, rx=40, stroke=GOLD, sw=8, opacity=0.92)
    for k in range(8):
        x, y = 260 + 200 * math.cos(k * math.pi / 4), 180 + 120 * math.sin(k * math.pi / 4)
        s.poly(star_points(x, y, 14, 6), GOLD_L, sw=2.5)
    return s


# One look per box kind, in the order of the box items (normal, epic, super rare, mystic, unique).
BOXES = [(STEEL, GEM_L, GEM), (PURPLE, PINK, MAGENTA), (GOLD_D, GOLD_L, GOLD), (TEAL, MINT, GREEN),
         (RED, ORANGE, MAGENTA)]


def box_body(body, light, band):
    s = Svg(300, 230)
    s.rect(12, 12, 276, 206, body, rx=22, sw=7)
    s.rect(12, 12, 276, 46, light, rx=18, sw=5, opacity=0.55)
    s.rect(126, 12, 48, 206, band, sw=6)
    s.rect(136, 70, 28, 38, GOLD_L, rx=8, sw=4)
    return s


def box_lid(body, light, band):
    s = Svg(330, 120)
    s.rect(10, 30, 310, 80, body, rx=20, sw=7)
    s.rect(10, 30, 310, 26, light, rx=14, sw=4, opacity=0.6)
    s.rect(138, 30, 54, 80, band, sw=6)
    s.path("M165 32 C120 -6 96 18 132 32 Z", band, sw=5)
    s.path("M165 32 C210 -6 234 18 198 32 Z", band, sw=5)
    return s


def box_glow(light):
    s = Svg(420, 420)
    for k in range(12):
        a0, a1 = math.radians(k * 30 - 6), math.radians(k * 30 + 6)
        s.poly([(210, 210), (210 + 200 * math.cos(a0), 210 + 200 * math.sin(a0)),
                (210 + 200 * math.cos(a1), 210 + 200 * math.sin(a1))], light, stroke=None, sw=0, opacity=0.55)
    s.circle(210, 210, 90, light, stroke=None, sw=0, opacity=0.5)
    return s


def burst(light, band):
    s = Svg(600, 600)
    s.poly(star_points(300, 300, 290, 120, n=12), light, stroke=None, sw=0, opacity=0.7)
    s.poly(star_points(300, 300, 190, 80, n=8, rot=-67.5), WHITE, stroke=None, sw=0, opacity=0.85)
    for k in range(10):
        x, y = 300 + 240 * math.cos(k * math.pi / 5 + 0.3), 300 + 240 * math.sin(k * math.pi / 5 + 0.3)
        s.poly(star_points(x, y, 22, 9), band, sw=3)
    return s


def sparkle(light):
    s = Svg(360, 360)
    for k, (x, y, r) in enumerate([(80, 90, 30), (280, 70, 24), (300, 260, 34), (60, 280, 22), (180, 40, 18)]):
        s.poly(star_points(x, y, r, r * 0.35, n=4), light if k % 2 else WHITE, sw=3)
    return s


def card_back():
    s = Svg(200, 280)
    s.rect(8, 8, 184, 264, INDIGO, rx=22, sw=7)
    s.rect(26, 26, 148, 228, GEM_D, rx=14, sw=4)
    s.poly(star_points(100, 140, 52, 22), GOLD, sw=4)
    return s


def cell_frame():
    s = Svg(940, 300)
    s.rect(8, 8, 924, 284, CREAM, rx=36, sw=6, opacity=0.96)
    s.rect(8, 8, 300, 284, STEEL, rx=36, sw=6, opacity=0.35)
    return s


def button_info():
    s = Svg(80, 80)
    s.circle(40, 40, 34, GEM, sw=5)
    s.rect(34, 34, 12, 28, WHITE, rx=4, sw=3)
    s.circle(40, 22, 7, WHITE, sw=3)
    return s


def rig(name, data):
    path = os.path.join(RES, "Anim", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def lucky_box_rig():
    """The box: idle sways; open shakes, pops the lid (action) and bursts (explore)."""
    skins = {}
    for k in range(len(BOXES)):
        n = str(k + 1)
        skins[n] = {
            "glow": {"glow": {"sprite": UI + "box_glow_" + n, "width": 420, "height": 420}},
            "body": {"body": {"sprite": UI + "box_body_" + n, "width": 300, "height": 230}},
            "lid": {"lid": {"sprite": UI + "box_lid_" + n, "width": 330, "height": 120}},
        }
    shake = [{"time": round(t * 0.06, 2), "angle": (6 if i % 2 else -6) if 0 < i < 10 else 0}
             for i, t in enumerate(range(11))]
    rig("UI/lucky_box", {
        "bones": [{"name": "root"}, {"name": "box", "parent": "root", "y": -40},
                  {"name": "lid", "parent": "box", "y": 150}, {"name": "glow", "parent": "root", "y": 20}],
        "slots": [{"name": "glow", "bone": "glow", "attachment": "", "color": "FFFFFFFF"},
                  {"name": "body", "bone": "box", "attachment": "body", "color": "FFFFFFFF"},
                  {"name": "lid", "bone": "lid", "attachment": "lid", "color": "FFFFFFFF"}],
        "skins": skins,
        "events": {"action": {}, "explore": {}},
        "animations": {
            "idle": {"duration": 1.2, "loop": True, "bones": {
                "box": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.6, "x": 0, "y": 14},
                                      {"time": 1.2, "x": 0, "y": 0}],
                        "rotate": [{"time": 0, "angle": 0}, {"time": 0.3, "angle": 2}, {"time": 0.9, "angle": -2},
                                   {"time": 1.2, "angle": 0}]}}},
            "open": {"duration": 1.3, "bones": {
                "box": {"rotate": shake, "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.6, "x": 1.12, "y": 0.9},
                                                   {"time": 0.75, "x": 0.95, "y": 1.08},
                                                   {"time": 0.9, "x": 1, "y": 1}]},
                "lid": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.66, "x": 0, "y": 0},
                                      {"time": 1.0, "x": 40, "y": 320}],
                        "rotate": [{"time": 0.66, "angle": 0}, {"time": 1.0, "angle": -40}]},
                "glow": {"scale": [{"time": 0, "x": 0.3, "y": 0.3}, {"time": 0.66, "x": 0.4, "y": 0.4},
                                   {"time": 1.1, "x": 1.3, "y": 1.3}],
                         "rotate": [{"time": 0.66, "angle": 0}, {"time": 1.3, "angle": 60}]}},
                "slots": {"glow": {"attachment": [{"time": 0, "name": ""}, {"time": 0.66, "name": "glow"}]},
                          "lid": {"color": [{"time": 0.85, "color": "FFFFFFFF"}, {"time": 1.05, "color": "FFFFFF00"}]}},
                "events": [{"time": 0.66, "name": "action"}, {"time": 1.1, "name": "explore"}]},
        },
    })


def card_shuffle_rig():
    """Three cards shuffle over one another for the card draw."""
    bones = [{"name": "root"}]
    slots = []
    anim = {}
    for k, x in enumerate((-150, 0, 150)):
        b = "card%d" % k
        bones.append({"name": b, "parent": "root", "x": x})
        slots.append({"name": b, "bone": b, "attachment": "card", "color": "FFFFFFFF"})
        keys = []
        for step in range(9):
            t = round(step * 0.2, 2)
            keys.append({"time": t, "x": (-x if step % 2 else 0), "y": (30 if step % 2 else 0)})
        anim[b] = {"translate": keys, "rotate": [{"time": 0, "angle": 0}, {"time": 0.8, "angle": 8 - k * 8},
                                                 {"time": 1.6, "angle": 0}]}
    skin = {s["name"]: {"card": {"sprite": UI + "card_back", "width": 200, "height": 280}} for s in slots}
    rig("UI/card_shuffle", {"bones": bones, "slots": slots, "skins": {"default": skin}, "events": {},
                            "animations": {"shuffle": {"duration": 1.6, "loop": True, "bones": anim}}})


def build():
    for name, make in (("wheel_rim", wheel_rim), ("wheel_lights", wheel_lights),
                       ("wheel_wedge_a", lambda: wedge(GEM_D, GEM_L)), ("wheel_wedge_b", lambda: wedge(PURPLE, PINK)),
                       ("wheel_wedge_glow", wedge_glow), ("wheel_peg", wheel_peg), ("wheel_hub", wheel_hub),
                       ("wheel_flapper", wheel_flapper), ("wheel_banner", wheel_banner), ("card_back", card_back),
                       ("cell_frame", cell_frame), ("button_info", button_info)):
        make().save(UI + name)
    for k, (body, light, band) in enumerate(BOXES):
        n = str(k + 1)
        box_body(body, light, band).save(UI + "box_body_" + n)
        box_lid(body, light, band).save(UI + "box_lid_" + n)
        box_glow(light).save(UI + "box_glow_" + n)
        burst(light, band).save(UI + "burst_" + n)
        sparkle(light).save(UI + "sparkle_" + n)
    lucky_box_rig()
    card_shuffle_rig()


if __name__ == "__main__":
    build()
