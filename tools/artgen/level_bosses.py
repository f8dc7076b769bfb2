"""The level bosses (ids 0-4): sprites under Sprites/Boss/Boss<id>/, rigs Anim/Boss/Boss<id> and the boss bullets
under Sprites/Bullets/Boss/.

Each boss looks like its icon (Sprites/Icons/boss_<id>) and flies four animations: "idle" (a loop),
"attack" (the warning before a volley: the eyes glow red, the body rears; it sends "shoot" in its
middle), "hit" (a flinch and a red flush) and "dies". There is no "idle2": the enemy body would play
it on the idle track at every hit and cut short the cannon swings of Boss4, so a boss that is shot
blushes instead. Boss bullets are bright, hard-edged shapes, never the cream ovals of the eggs.
"""
import json
import os

from svg import (CREAM, DEEP_ORANGE, GEM, GEM_D, GEM_L, GOLD, GOLD_D, GOLD_L, GREEN, GREY, INDIGO, MAGENTA, MINT, ORANGE,
                 OUT, PINK, PURPLE, RED, RES, STEEL, TEAL, WHITE, Svg, star_points)


class Part:
    """One slot's sprite: canvas size in px (100 px a unit), offset from its bone in units, drawing."""

    def __init__(self, slot, bone, w, h, draw, x=0.0, y=0.0, name=None):
        self.slot, self.bone, self.w, self.h, self.draw = slot, bone, w, h, draw
        self.x, self.y = x, y
        self.name = name or slot


def mirrored(draw, w):
    def out(s):
        s.group("translate(%s 0) scale(-1 1)" % w, draw)
    return out


# ---- bosses 0 to 2: the crowned hens of levels 4, 8 and 12 ------------------------------------------------

def hen_body(fill, extra=None):
    def draw(s):
        if extra == "horns":
            s.poly([(30, 40), (14, 4), (50, 26)], WHITE, sw=5)
            s.poly([(120, 40), (136, 4), (100, 26)], WHITE, sw=5)
        s.circle(75, 78, 66, fill, sw=5)
        belly = {CREAM: WHITE, GOLD: GOLD_L, GREEN: MINT, PURPLE: PINK}.get(fill, PINK)
        s.ellipse(75, 106, 36, 22, belly, stroke=None, sw=0, opacity=0.55)
        s.poly([(61, 88), (89, 88), (75, 110)], ORANGE, sw=4)
        s.path("M70 110 C67 128 83 128 80 110 Z", RED if fill != RED else GOLD_D, sw=4)
    return draw


def goggles(red):
    def draw(s):
        s.rect(4, 12, 88, 28, None, rx=14, sw=5)
        lens = RED if red else GEM
        for x in (26, 70):
            s.circle(x, 26, 12, lens, sw=3)
            s.circle(x - 4, 22, 3.5, WHITE, stroke=None, sw=0, opacity=0.8)
            if red:
                s.circle(x, 26, 17, RED, stroke=None, sw=0, opacity=0.3)
    return draw


def hen_eyes(red, patch=False):
    def draw(s):
        white, pupil = (RED, GOLD_L) if red else (WHITE, OUT)
        for x in ((26,) if patch else (26, 70)):
            s.circle(x, 26, 12, white, sw=3)
            s.circle(x + 2, 28, 5.5, pupil, stroke=None if not red else OUT, sw=0 if not red else 1.5)
            if red:
                s.circle(x, 26, 16, RED, stroke=None, sw=0, opacity=0.3)
        if patch:
            s.line(4, 6, 92, 40, sw=4)
            s.circle(70, 26, 14, OUT, sw=2)
        s.line(10, 8, 36, 15, sw=5)
        s.line(86, 8, 60, 15, sw=5)
    return draw


def hen_crown(s):
    s.poly([(14, 52), (10, 14), (30, 32), (46, 6), (62, 32), (82, 14), (78, 52)], GOLD, sw=5)
    s.circle(46, 6, 4, WHITE, sw=3)
    s.rect(14, 42, 64, 10, GOLD_D, stroke=None, sw=0, opacity=0.6)
    s.path("M22 66 C19 44 36 40 40 54 C42 38 60 38 58 56 C68 44 80 54 70 68 Z", RED, sw=5)


def hen_wing(fill, gun=False):
    def draw(s):
        s.path("M64 10 C40 2 10 14 4 40 C20 34 30 44 44 36 C54 42 62 30 64 10 Z", fill, sw=4)
        s.line(20, 30, 44, 18, sw=3)
        s.line(34, 34, 56, 20, sw=3)
        if gun:
            s.rect(16, 34, 12, 14, STEEL, rx=2, sw=3)
    return draw


def cannon_wing(fill):
    def draw(s):
        s.path("M64 10 C40 2 10 14 4 40 C20 34 30 44 44 36 C54 42 62 30 64 10 Z", fill, sw=4)
        s.line(20, 30, 44, 18, sw=3)
        s.rect(42, 30, 18, 22, STEEL, rx=3, sw=3)
        s.rect(45, 50, 12, 8, GREY, sw=2.5)
    return draw


def hen(fill, extra=None):
    wing = cannon_wing(fill) if extra == "cannons" else hen_wing(fill, gun=extra in ("patch", "goggles"))
    h = 60 if extra in ("patch", "goggles", "cannons") else 48
    parts = [
        Part("wing_l", "wing_l", 68, h, mirrored(wing, 68), x=-0.24, y=-0.06 if h > 48 else 0.0),
        Part("wing_r", "wing_r", 68, h, wing, x=0.24, y=-0.06 if h > 48 else 0.0),
        Part("body", "body", 150, 150, hen_body(fill, extra)),
        Part("eyes", "body", 96, 44, goggles(False) if extra == "goggles" else hen_eyes(False, extra == "patch"), y=0.3),
        Part("eyes", "body", 96, 44, goggles(True) if extra == "goggles" else hen_eyes(True, extra == "patch"), y=0.3,
             name="eyes_red"),
        Part("crown", "crown", 92, 72, hen_crown),
    ]
    bones = [("wing_l", "body", -0.5, 0.05), ("wing_r", "body", 0.5, 0.05), ("crown", "body", 0.0, 0.72)]
    return {"bones": bones, "parts": parts, "muzzle": -0.55}


def boss0():
    return hen(CREAM)


def boss1():
    return hen(RED, "horns")


def boss2():
    return hen(GOLD, "patch")


def boss3():
    return hen(GREEN, "goggles")


def boss4():
    rig_look = hen(PURPLE, "cannons")
    rig_look["side_attacks"] = True
    return rig_look


BOSSES = {0: boss0, 1: boss1, 2: boss2, 3: boss3, 4: boss4}


# ---- animations ---------------------------------------------------------------------------------------

def rot(pairs):
    return [{"time": t, "angle": v} for t, v in pairs]


def xy(pairs):
    return [{"time": t, "x": v[0], "y": v[1]} for t, v in pairs]


def idle():
    return {"duration": 1.2, "loop": True, "bones": {
        "body": {"translate": xy([(0, (0, 0)), (0.6, (0, 0.07)), (1.2, (0, 0))])},
        "wing_l": {"rotate": rot([(0, -8), (0.3, 18), (0.6, -8), (0.9, 18), (1.2, -8)])},
        "wing_r": {"rotate": rot([(0, 8), (0.3, -18), (0.6, 8), (0.9, -18), (1.2, 8)])},
        "crown": {"rotate": rot([(0, -4), (0.6, 4), (1.2, -4)])}}}


def attack():
    return {"duration": 0.6, "bones": {
        "body": {"scale": xy([(0, (1, 1)), (0.2, (1.1, 0.9)), (0.35, (0.94, 1.08)), (0.6, (1, 1))])},
        "crown": {"translate": xy([(0, (0, 0)), (0.2, (0, 0.12)), (0.4, (0, 0))])},
        "wing_l": {"rotate": rot([(0, 0), (0.2, 35), (0.6, 0)])},
        "wing_r": {"rotate": rot([(0, 0), (0.2, -35), (0.6, 0)])}},
        "slots": {"eyes": {"attachment": [{"time": 0, "name": "eyes_red"}, {"time": 0.55, "name": "eyes"}]}},
        "events": [{"time": 0.3, "name": "shoot"}, {"time": 0.6, "name": "idle"}]}


def side_attack(side):
    """A cannon wing swings forward and fires: the event names the side."""
    bone, sign = ("wing_l", 1) if side == "l" else ("wing_r", -1)
    return {"duration": 0.7, "bones": {
        bone: {"rotate": rot([(0, 0), (0.25, 40 * sign), (0.35, 30 * sign), (0.7, 0)]),
               "translate": xy([(0, (0, 0)), (0.25, (0, -0.12)), (0.7, (0, 0))])},
        "body": {"rotate": rot([(0, 0), (0.25, -6 * sign), (0.7, 0)])}},
        "slots": {"eyes": {"attachment": [{"time": 0, "name": "eyes_red"}, {"time": 0.6, "name": "eyes"}]}},
        "events": [{"time": 0.3, "name": "attack_" + side}]}


def hit(slots):
    flush = {s: {"color": [{"time": 0, "color": "FF8080FF"}, {"time": 0.25, "color": "FFFFFFFF"}]} for s in slots}
    return {"duration": 0.25, "bones": {"body": {"rotate": rot([(0, 0), (0.06, -5), (0.14, 4), (0.25, 0)]),
                                                  "scale": xy([(0, (1, 1)), (0.06, (0.95, 1.04)), (0.25, (1, 1))])}},
            "slots": flush}


def dies(slots):
    fade = {s: {"color": [{"time": 0, "color": "FFFFFFFF"}, {"time": 0.2, "color": "FF8080FF"},
                          {"time": 0.6, "color": "FFFFFF00"}]} for s in slots}
    return {"duration": 0.6, "bones": {"body": {"scale": xy([(0, (1, 1)), (0.15, (1.15, 1.15)), (0.6, (0.4, 0.4))]),
                                                 "rotate": rot([(0, 0), (0.6, -60)])},
                                        "crown": {"translate": xy([(0, (0, 0)), (0.6, (0.3, 0.9))]),
                                                  "rotate": rot([(0, 0), (0.6, 90)])}},
            "slots": fade}


SCALE = 1.5


def build_boss(boss_id, make):
    rig_look = make()
    name = "Boss%d" % boss_id
    folder = "Sprites/Boss/%s/" % name
    # The parts are drawn at the icon's proportions; the root scales the whole hen up so a level boss
    # fills most of the screen's width like every other big boss. Keep in step with kHenScale in
    # game/bosses/BossScripts.cpp, which places the points the hens fire from.
    bones = [{"name": "root", "scaleX": SCALE, "scaleY": SCALE}, {"name": "body", "parent": "root"}]
    for b, parent, x, y in rig_look["bones"]:
        bone = {"name": b, "parent": parent}
        if x:
            bone["x"] = x
        if y:
            bone["y"] = y
        bones.append(bone)
    bones.append({"name": "muzzle", "parent": "body", "y": rig_look["muzzle"]})
    slots, seen, skin = [], set(), {}
    for p in rig_look["parts"]:
        if p.slot not in seen:
            seen.add(p.slot)
            slots.append({"name": p.slot, "bone": p.bone, "attachment": p.name})
        svg = Svg(p.w, p.h)
        p.draw(svg)
        sprite = folder + p.name
        svg.save(sprite)
        a = {"sprite": sprite}
        if p.x:
            a["x"] = p.x
        if p.y:
            a["y"] = p.y
        a["width"], a["height"] = p.w / 100.0, p.h / 100.0
        skin.setdefault(p.slot, {})[p.name] = a
    slot_names = [s["name"] for s in slots]
    animations = {"idle": idle(), "attack": attack(), "hit": hit(slot_names), "dies": dies(slot_names)}
    events = {"shoot": {"int": 1}, "idle": {}}
    if rig_look.get("side_attacks"):
        for side in ("l", "r"):
            animations["attack_" + side] = side_attack(side)
            events["attack_" + side] = {}
    data = {"skeleton": {"name": name}, "bones": bones, "slots": slots, "skins": {"default": skin},
            "events": events, "animations": animations}
    path = os.path.join(RES, "Anim", "Boss", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


# ---- boss bullets -------------------------------------------------------------------------------------

def dart(fill, core):
    """A pointed dart, nose up."""
    s = Svg(20, 36)
    s.path("M10 2 C16 12 18 22 14 34 L6 34 C2 22 4 12 10 2 Z", fill, sw=2.5)
    s.path("M10 9 C13 16 13 24 11 30 L9 30 C7 24 7 16 10 9 Z", core, stroke=None, sw=0)
    return s


def spiked_orb(fill, core, spikes=8):
    s = Svg(28, 28)
    s.poly(star_points(14, 14, 13, 8.5, spikes), fill, sw=2.2)
    s.circle(14, 14, 5, core, sw=1.8)
    return s


def flame_of(fill, core):
    s = Svg(20, 38)
    s.path("M10 2 C18 14 18 26 15 32 C13 36 7 36 5 32 C2 26 2 14 10 2 Z", fill, sw=2.5)
    s.path("M10 12 C14 20 14 27 12 30 C11 32 9 32 8 30 C6 27 6 20 10 12 Z", core, stroke=None, sw=0)
    return s


def ember():
    s = Svg(20, 28)
    s.poly([(10, 2), (18, 14), (10, 26), (2, 14)], DEEP_ORANGE, sw=2.5)
    s.poly([(10, 8), (14, 14), (10, 20), (6, 14)], GOLD_L, stroke=None, sw=0)
    return s


def scaled(small, k):
    """The same drawing k times larger, so a bullet reads at the size it flies."""
    big = Svg(small.w * k, small.h * k)
    big.add('<g transform="scale(%s)">' % k)
    big.items.extend(small.items)
    big.add("</g>")
    return big


def build_bullets():
    scaled(ember(), 1.25).save("Sprites/Bullets/Boss/ember")
    scaled(dart(GOLD, WHITE), 1.2).save("Sprites/Bullets/Boss/boss0_fan")
    scaled(spiked_orb(MAGENTA, PINK), 1.15).save("Sprites/Bullets/Boss/boss0_sweep")
    scaled(flame_of(RED, GOLD), 1.2).save("Sprites/Bullets/Boss/boss0_aim")
    scaled(dart(RED, GOLD_L), 1.2).save("Sprites/Bullets/Boss/boss1_fan")
    scaled(spiked_orb(GEM, GEM_L, 6), 1.15).save("Sprites/Bullets/Boss/boss1_burst")
    scaled(dart(PURPLE, PINK), 1.2).save("Sprites/Bullets/Boss/boss1_aim")
    scaled(spiked_orb(GOLD, WHITE, 10), 1.1).save("Sprites/Bullets/Boss/boss2_ring")
    scaled(dart(TEAL, MINT), 1.2).save("Sprites/Bullets/Boss/boss2_stream")
    scaled(flame_of(DEEP_ORANGE, GOLD_L), 1.2).save("Sprites/Bullets/Boss/boss2_volley")
    scaled(spiked_orb(GREEN, MINT, 8), 1.1).save("Sprites/Bullets/Boss/boss3_ring")
    scaled(dart(GEM_D, GEM_L), 1.2).save("Sprites/Bullets/Boss/boss3_burst")
    scaled(dart(ORANGE, GOLD_L), 1.2).save("Sprites/Bullets/Boss/boss3_fan")
    scaled(flame_of(MAGENTA, PINK), 1.2).save("Sprites/Bullets/Boss/boss3_volley")
    scaled(spiked_orb(RED, GOLD_L, 5), 1.15).save("Sprites/Bullets/Boss/boss3_spread")
    scaled(spiked_orb(PURPLE, PINK, 8), 1.1).save("Sprites/Bullets/Boss/boss4_ring")
    scaled(flame_of(INDIGO, GEM_L), 1.2).save("Sprites/Bullets/Boss/boss4_aim")
    scaled(dart(MAGENTA, PINK), 1.2).save("Sprites/Bullets/Boss/boss4_fan")
    scaled(spiked_orb(GOLD, ORANGE, 12), 1.1).save("Sprites/Bullets/Boss/boss4_sweep")


def build():
    for boss_id, make in BOSSES.items():
        build_boss(boss_id, make)
    build_bullets()


if __name__ == "__main__":
    build()
