"""The boss looks of ids 5-29: sprites under Sprites/Boss/Boss<id>/ and rigs Anim/Boss/Boss<id>.

Every boss is its icon (Sprites/Icons/boss_<id>) grown up: the round angry chicken head in the icon's
colour, its comb, the crown of the big bosses, the same horns, eyepatch or goggles, and around it the
gear of its own fighting style (scythes, spider legs, fists, saws, a ship, turrets, rotors...). Big
bosses (5-15) are about 3.5 units wide, mini-bosses (16-29) about 2.

Every rig plays "idle" (a loop that sends no event), "attack" ("shoot" in the middle, "idle" at its
end, so it can play over the idle loop on a second track or hand back to it on the first), "hit" (a
red flash) and "dies" (a shake and a fade of every part over 1 s), plus the animations, events and
bones its fight names. Bosses that fight through extra bodies (laser pods, quarters, minions, small
bosses) get extra rigs beside their own, named Boss<id>_<part>.
"""
import json
import math
import os

from enemies import Part, mirrored
from svg import (BROWN, CREAM, DEEP_ORANGE, GEM, GEM_D, GEM_L, GOLD, GOLD_D, GOLD_L, GREEN, GREY, INDIGO, MAGENTA,
                 MINT, ORANGE, OUT, PINK, PURPLE, RED, RES, SILVER, STEEL, TEAL, WHITE, Svg, star_points)

T = 1.2  # the idle loop's length

# ---- the icon head, in icon coordinates (centre of the head at 0,0, radius 44) -------------------------

CROWN = [(-22, -30.8), (-24.2, -56.1), (-11, -44), (0, -60.5), (11, -44), (24.2, -56.1), (22, -30.8)]
COMB = "M-18 -36 C-20 -52 -8 -56 -4 -44 C-2 -58 12 -58 10 -42 C18 -52 28 -44 18 -32 Z"


def icon_group(s, cx, cy, k, draw):
    s.group("translate(%.1f %.1f) scale(%.4f)" % (cx, cy, k), draw)


def head_sprite(k, colour, acc, outline):
    """The round head with eyes, brows and the accessory; canvas just around it."""
    size = 2 * (44 + 8) * k
    s = Svg(size, size)
    sw = outline / k

    def draw(g):
        g.circle(0, 0, 44, colour, sw=sw)
        g.ellipse(-14, 22, 18, 10, WHITE, stroke=None, sw=0, opacity=0.18)
        g.ellipse(-22, -18, 6, 9, WHITE, stroke=None, sw=0, opacity=0.35)
        if acc == "visor":
            g.rect(-30, -18, 60, 20, None, rx=10, sw=sw)
            for x in (-16, 16):
                g.circle(x, -8, 9, GEM, sw=sw * 0.6)
                g.circle(x - 3, -11, 2.6, GEM_L, stroke=None, sw=0)
        else:
            for x in (-16, 16):
                g.circle(x, -8, 10, WHITE, sw=sw * 0.6)
                g.circle(x + (2 if x < 0 else -2), -6, 4.5, OUT, stroke=None, sw=0)
        if acc == "patch":
            g.circle(16, -8, 12, OUT, sw=sw * 0.4)
            g.line(-24, -26, 36, 0, sw=sw * 0.8)
        g.line(-28, -22, -8, -16, sw=sw)
        g.line(28, -22, 8, -16, sw=sw)
        if acc == "horns":
            g.poly([(-36, -24), (-46, -50), (-24, -34)], WHITE, sw=sw)
            g.poly([(36, -24), (46, -50), (24, -34)], WHITE, sw=sw)
    icon_group(s, size / 2, size / 2, k, draw)
    return s


def crest_sprite(k, crown, outline):
    w, h = 60 * k, 44 * k
    s = Svg(w, h)
    sw = outline / k

    def draw(g):
        if crown:
            g.poly(CROWN, GOLD, sw=sw)
            g.circle(0, -60.5, 2.8, WHITE, sw=sw * 0.6)
            g.circle(-12, -36, 2.4, RED, stroke=None, sw=0)
            g.circle(12, -36, 2.4, GEM, stroke=None, sw=0)
        g.path(COMB, RED, sw=sw)
    icon_group(s, w / 2, h / 2 + 44 * k, k, draw)  # crest centre at icon y -44
    return s


def beak_sprite(k, outline, open_, big=1.0):
    w, h = 34 * k * big, 46 * k * big
    s = Svg(w, h)
    sw = outline / k / big

    def draw(g):
        if open_:
            g.poly([(-11, 12), (11, 12), (0, 30)], RED, sw=sw)
            g.poly([(-13, -2), (13, -2), (0, 12)], ORANGE, sw=sw)
            g.poly([(-9, 16), (9, 16), (0, 30)], ORANGE, sw=sw)
            g.path("M-3 30 C-5 42 5 42 3 30 Z", RED, sw=sw)
        else:
            g.poly([(-12, 0), (12, 0), (0, 18)], ORANGE, sw=sw)
            g.line(-7, 6, 7, 6, sw=sw * 0.5)
            g.path("M-4 18 C-6 32 6 32 4 18 Z", RED, sw=sw)
    icon_group(s, w / 2, h / 2 - 14 * k * big, k * big, draw)  # beak centre at icon y 14
    return s


# ---- gear --------------------------------------------------------------------------------------------

def feather_wing(w, h, sw=5):
    """A right chicken wing: root at the left, three feather scallops at the tip."""
    def draw(s, pal):
        main, second = pal
        s.path("M4 %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s 4 %s Z" % (
            h * 0.3, w * 0.4, -h * 0.05, w * 0.9, h * 0.05, w - 4, h * 0.35,
            w - 8, h * 0.55, w * 0.82, h * 0.62, w * 0.78, h * 0.72,
            w * 0.72, h * 0.92, w * 0.56, h * 0.9, w * 0.52, h * 0.84,
            w * 0.4, h - 4, w * 0.12, h * 0.9, h * 0.72), main, sw=sw)
        for i, t in enumerate((0.45, 0.62, 0.78)):
            s.line(w * 0.22, h * (0.36 + 0.12 * i), w * t, h * (0.42 + 0.1 * i), stroke=second, sw=sw * 0.9)
    return draw


def bug_wing(w, h, sw=4):
    def draw(s, pal):
        s.ellipse(w * 0.52, h * 0.34, w * 0.46, h * 0.3, GEM_L, sw=sw, opacity=0.92)
        s.ellipse(w * 0.42, h * 0.74, w * 0.36, h * 0.22, GEM_L, sw=sw, opacity=0.92)
        s.line(w * 0.08, h * 0.36, w * 0.86, h * 0.3, stroke=WHITE, sw=sw * 0.6)
        s.line(w * 0.08, h * 0.72, w * 0.7, h * 0.76, stroke=WHITE, sw=sw * 0.6)
    return draw


def limb(s, pts_, colour, sw):
    s.polyline(pts_, OUT, sw=sw + 5)
    s.polyline(pts_, colour, sw=sw)


def saw(r, sw=4, teeth=12, colour=SILVER):
    def draw(s, pal):
        c = r + 4
        s.poly(star_points(c, c, r, r * 0.78, teeth), colour, sw=sw)
        s.circle(c, c, r * 0.56, GREY, sw=sw * 0.8)
        s.circle(c, c, r * 0.22, GOLD, sw=sw * 0.8)
        for a in range(0, 360, 120):
            x, y = c + r * 0.4 * math.cos(math.radians(a)), c + r * 0.4 * math.sin(math.radians(a))
            s.circle(x, y, r * 0.07, OUT, stroke=None, sw=0)
    return draw


def eyes(s, x1, x2, y, r, sw=2.5):
    for x in (x1, x2):
        s.circle(x, y, r, WHITE, sw=sw)
        s.circle(x + (r * 0.2 if x == x1 else -r * 0.2), y + r * 0.2, r * 0.45, OUT, stroke=None, sw=0)
    s.line(x1 - r, y - r - 3, x1 + r * 0.8, y - r + 1, sw=sw + 0.5)
    s.line(x2 + r, y - r - 3, x2 - r * 0.8, y - r + 1, sw=sw + 0.5)


def pair(slot, bone, w, h, draw, x, y=0.0, skinned=False):
    """A left and a right part; `draw` paints the right one."""
    return [Part(slot + "_l", bone + "_l", w, h, mirrored(draw, w), x=-x, y=y, skinned=skinned),
            Part(slot + "_r", bone + "_r", w, h, draw, x=x, y=y, skinned=skinned)]


def bones_pair(name, parent, x, y):
    return [(name + "_l", parent, -x, y), (name + "_r", parent, x, y)]


# ---- animation helpers -----------------------------------------------------------------------------------

def rot(pairs):
    return {"rotate": [{"time": round(t, 3), "angle": round(a, 2)} for t, a in pairs]}


def move(pairs, kind="translate"):
    return {kind: [{"time": round(t, 3), "x": round(v[0], 3), "y": round(v[1], 3)} for t, v in pairs]}


def wave(amp, phase=0.0, dur=T, n=4, base=0.0):
    return [(dur * i / n, base + amp * math.sin(2 * math.pi * i / n + phase)) for i in range(n + 1)]


def spin(deg, dur=T, n=4):
    return rot([(dur * i / n, deg * i / n) for i in range(n + 1)])


def merge(*dicts):
    out = {}
    for d in dicts:
        for k, v in d.items():
            out.setdefault(k, {}).update(v)
    return out


def flap(bone_l, bone_r, amp, phase=0.0, dur=T):
    return {bone_l: rot([(t, -a) for t, a in wave(amp, phase, dur)]), bone_r: rot(wave(amp, phase, dur))}


def sway(bone, amp, phase=0.0, dur=T):
    return {bone: rot(wave(amp, phase, dur))}


def bob(bone, dy, dur=T, dx=0.0):
    return {bone: move([(t, (dx * math.sin(2 * math.pi * t / dur), v)) for t, v in wave(dy, 0, dur)])}


def pulse(bone, amt, dur=T, x_only=False):
    return {bone: move([(t, (1 + v, 1 if x_only else 1 + v)) for t, v in wave(amt, 0, dur)], "scale")}


def beak_keys(times):
    """Beak slot attachment keys: (time, open?)."""
    return {"beak": {"attachment": [{"time": t, "name": "beak_open" if o else "beak"} for t, o in times]}}


# ---- the builder -----------------------------------------------------------------------------------------

class Boss:
    def __init__(self, name, colour, acc=None, crown=True, radius=100, outline=6.0, second=None, beak=1.0):
        self.name, self.colour, self.acc, self.crown = name, colour, acc, crown
        self.k = radius / 44.0
        self.outline, self.beak = outline, beak
        self.second = second or OUT
        self.bones = []     # (name, parent, x, y)
        self.back, self.front = [], []
        self.idle_bones = {}
        self.attack_bones = {}
        self.anims = {}
        self.skins = {}     # extra skin name -> (main, second)
        self.head = True

    def u(self, icon):
        """Icon units -> world units."""
        return icon * self.k / 100.0


def head_parts(b):
    k, o = b.k, b.outline
    parts = [Part("crest", "crest", 60 * k, 44 * k, lambda s, pal: None, name="crest"),
             Part("body", "body", 2 * 52 * k, 2 * 52 * k, lambda s, pal: None, skinned=True),
             Part("beak", "beak", 34 * k * b.beak, 46 * k * b.beak, lambda s, pal: None),
             Part("beak", "beak", 34 * k * b.beak, 46 * k * b.beak, lambda s, pal: None, name="beak_open")]
    parts[0].svg = lambda pal: crest_sprite(k, b.crown, o)
    parts[1].svg = lambda pal: head_sprite(k, pal[0], b.acc, o)
    parts[2].svg = lambda pal: beak_sprite(k, o, False, b.beak)
    parts[3].svg = lambda pal: beak_sprite(k, o, True, b.beak)
    return parts


def colour_keys(slots, pairs):
    return {s: {"color": [{"time": t, "color": c} for t, c in pairs]} for s in slots}


def build_rig(b, folder):
    """Writes the sprites of `b` and its rig Anim/Boss/<b.name>.json."""
    bones = [{"name": "root"}, {"name": "body", "parent": "root"}]
    if b.head:
        bones += [{"name": "crest", "parent": "body", "y": b.u(44)}, {"name": "beak", "parent": "body", "y": -b.u(14)},
                  {"name": "muzzle", "parent": "body", "y": -b.u(44)}]
    else:
        bones.append({"name": "muzzle", "parent": "body", "y": -0.3})
    for name, parent, x, y in b.bones:
        bone = {"name": name, "parent": parent}
        if x:
            bone["x"] = round(x, 3)
        if y:
            bone["y"] = round(y, 3)
        bones.append(bone)
    parts = b.back + (head_parts(b) if b.head else []) + b.front
    slots, seen = [], set()
    for p in parts:
        if p.slot not in seen:
            seen.add(p.slot)
            slots.append({"name": p.slot, "bone": p.bone, "attachment": p.name})
    skin_names = ["default"] + list(b.skins)
    skins = {k: {} for k in skin_names}
    for p in parts:
        for skin in skin_names:
            if skin != "default" and not p.skinned:
                continue
            pal = (b.colour, b.second) if skin == "default" else b.skins[skin]
            sprite = folder + (b.prefix if hasattr(b, "prefix") else "") + p.name + ("" if skin == "default" else "_" + skin)
            if hasattr(p, "svg"):
                svg = p.svg(pal)
            else:
                svg = Svg(p.w, p.h)
                p.draw(svg, pal)
            svg.save(sprite)
            a = {"sprite": sprite}
            if p.x:
                a["x"] = round(p.x, 3)
            if p.y:
                a["y"] = round(p.y, 3)
            a["width"], a["height"] = round(svg.w / 100.0, 3), round(svg.h / 100.0, 3)
            skins[skin].setdefault(p.slot, {})[p.name] = a
    slot_names = [s["name"] for s in slots]
    anims = standard_anims(b, slot_names)
    anims.update(b.anims)
    events = {"idle": {}, "shoot": {"int": 1}}
    for anim in anims.values():
        for e in anim.get("events", []):
            events.setdefault(e["name"], {})
    data = {"skeleton": {"name": b.name}, "bones": bones, "slots": slots, "skins": skins, "events": events,
            "animations": anims}
    path = os.path.join(RES, "Anim", "Boss", b.name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")
    return data


def standard_anims(b, slots):
    idle_bones = merge(bob("body", 0.06), b.idle_bones)
    if b.head:
        idle_bones = merge(sway("crest", 4, 0.5), idle_bones)
    idle = {"duration": T, "loop": True, "bones": idle_bones}
    idle_slots = dict(getattr(b, "idle_slots", {}))
    if b.head:
        idle_slots.update(beak_keys([(0, False)]))
    if idle_slots:
        idle["slots"] = idle_slots
    attack_bones = merge({"body": move([(0, (1, 1)), (0.15, (1.08, 0.92)), (0.3, (0.96, 1.06)), (0.6, (1, 1))], "scale")},
                         b.attack_bones)
    attack = {"duration": 0.6, "bones": attack_bones,
              "events": [{"time": 0.25, "name": "shoot"}, {"time": 0.6, "name": "idle"}]}
    if b.head:
        attack["slots"] = beak_keys([(0, False), (0.12, True), (0.45, False)])
    hit = {"duration": 0.24, "bones": {"body": move([(0, (1, 1)), (0.06, (1.05, 1.05)), (0.24, (1, 1))], "scale")},
           "slots": colour_keys(slots, [(0, "FF8C8CFF"), (0.1, "FFB0B0FF"), (0.24, "FFFFFFFF")])}
    dies = {"duration": 1.0,
            "bones": {"body": dict(**rot([(0, 0), (0.1, -8), (0.2, 8), (0.3, -8), (0.4, 8), (0.5, -5), (1.0, 25)]),
                                    **move([(0, (1, 1)), (0.2, (1.12, 1.12)), (0.5, (1.05, 1.05)), (1.0, (0.4, 0.4))],
                                         "scale"))},
            "slots": colour_keys(slots, [(0, "FFFFFFFF"), (0.15, "FFA0A0FF"), (0.5, "FFFFFFFF"), (1.0, "FFFFFF00")])}
    if b.head:
        dies["slots"]["beak"]["attachment"] = [{"time": 0, "name": "beak_open"}]
    return {"idle": idle, "attack": attack, "hit": hit, "dies": dies}


def anim(duration, bones=None, events=None, slots=None, loop=False):
    a = {"duration": duration, "bones": bones or {}}
    if loop:
        a["loop"] = True
    if events:
        a["events"] = [{"time": t, "name": n} for t, n in events]
    if slots:
        a["slots"] = slots
    return a


def drawing(w, h, draw):
    def out(s, pal):
        draw(s, pal, w, h)
    return out


# ---- the big bosses ----------------------------------------------------------------------------------------

def boss5():
    """Yolk Reaper: two yolk-gold scythes and ragged orange wings."""
    b = Boss("Boss5", ORANGE, "horns", second=DEEP_ORANGE)

    def scythe(s, pal, w, h):
        limb(s, [(16, h - 10), (w * 0.6, 26)], BROWN, 8)
        s.path("M%s 24 C%s 0 %s 30 %s %s C%s %s %s 40 %s 34 Z" % (
            w * 0.56, w * 0.8, w - 4, w - 8, h * 0.55, w * 0.86, h * 0.36, w * 0.72, w * 0.56), GOLD, sw=5)
        s.path("M%s 14 C%s 8 %s 30 %s %s" % (w * 0.7, w * 0.86, w - 10, w - 10, h * 0.45), None, stroke=GOLD_L, sw=4)
        s.circle(w * 0.6, 28, 7, GOLD_D, sw=3.5)
    b.bones += bones_pair("arm", "body", 0.95, -0.2)
    b.bones += bones_pair("wing", "body", 0.72, 0.3)
    b.back += pair("wing", "wing", 128, 104, lambda g, pal: feather_wing(128, 104)(g, (DEEP_ORANGE, GOLD)), 0.5, 0.05)
    b.back += pair("arm", "arm", 110, 170, drawing(110, 170, scythe), 0.3, 0.45)
    b.idle_bones = merge(flap("wing_l", "wing_r", 10), sway("arm_l", -6), sway("arm_r", 6))
    b.attack_bones = {"arm_l": rot([(0, 0), (0.2, 40), (0.35, -25), (0.6, 0)]),
                      "arm_r": rot([(0, 0), (0.2, -40), (0.35, 25), (0.6, 0)])}
    return b


def boss6():
    """Brood Mother: a spider queen, eight legs and an egg sac."""
    b = Boss("Boss6", STEEL, "patch", second=GEM_D)

    def legs(s, pal, w, h):
        for i, (y0, y1, y2) in enumerate(((40, 8, 30), (60, 40, 80), (80, 84, 130), (96, 130, 170))):
            limb(s, [(6, y0), (w * 0.55, y1), (w - 8, y2)], GREY, 7)
            s.circle(w - 8, y2, 5, GEM_D, sw=3)

    def sac(s, pal, w, h):
        for x, y, r in ((w * 0.3, h * 0.45, 34), (w * 0.7, h * 0.45, 34), (w * 0.5, h * 0.38, 40)):
            s.ellipse(x, y, r, r * 1.2, CREAM, sw=5)
            s.ellipse(x - r * 0.3, y - r * 0.4, r * 0.2, r * 0.3, WHITE, stroke=None, sw=0)
            s.circle(x + r * 0.3, y + r * 0.3, 4, GOLD_L, stroke=None, sw=0)
    b.bones += bones_pair("legs", "body", 0.7, 0.1)
    b.bones.append(("sac", "body", 0, 0.75))
    b.back += [Part("sac", "sac", 190, 110, drawing(190, 110, sac))]
    b.back += pair("legs", "legs", 130, 180, drawing(130, 180, legs), 0.55, -0.3)
    b.idle_bones = merge(sway("legs_l", -7), sway("legs_r", 7, math.pi), pulse("sac", 0.04))
    b.attack_bones = {"legs_l": rot([(0, 0), (0.2, -18), (0.6, 0)]), "legs_r": rot([(0, 0), (0.2, 18), (0.6, 0)])}
    return b


def boss7():
    """Comb Crusher: goggles and two huge crushing fists; the second body of a pair wears purple."""
    b = Boss("Boss7", PINK, "visor", second=MAGENTA)

    def fist(s, pal, w, h):
        main, second = pal
        limb(s, [(8, 20), (w * 0.45, h * 0.4)], GREY, 14)
        s.rect(w * 0.2, h * 0.3, w * 0.42, h * 0.22, GOLD, rx=8, sw=5)
        s.rect(w * 0.22, h * 0.46, w * 0.7, h * 0.5, main, rx=26, sw=6)
        for i in range(3):
            s.line(w * (0.38 + 0.16 * i), h * 0.5, w * (0.38 + 0.16 * i), h * 0.68, stroke=second, sw=5)
        for x in (0.3, 0.5):
            s.circle(w * x, h * 0.41, 3.5, GOLD_D, stroke=None, sw=0)
    b.bones += bones_pair("fist", "body", 0.95, -0.3)
    b.front += pair("fist", "fist", 130, 140, drawing(130, 140, fist), 0.3, -0.25, skinned=True)
    b.skins = {"purple": (PURPLE, INDIGO)}
    b.idle_bones = merge(bob("fist_l", 0.06), bob("fist_r", -0.06))
    b.idle_bones["fist_l"].update(rot(wave(5)))
    b.idle_bones["fist_r"].update(rot(wave(-5)))
    b.attack_bones = {"fist_l": move([(0, (0, 0)), (0.15, (-0.1, 0.25)), (0.3, (0.1, -0.4)), (0.6, (0, 0))]),
                      "fist_r": move([(0, (0, 0)), (0.15, (0.1, 0.25)), (0.3, (-0.1, -0.4)), (0.6, (0, 0))])}
    return b


def boss8():
    """Talon Tyrant: great gripping talons and short teal wings."""
    b = Boss("Boss8", TEAL, None, second=GREEN)

    def talon(s, pal, w, h):
        limb(s, [(w * 0.4, 6), (w * 0.5, h * 0.55)], ORANGE, 12)
        for dx, dy in ((-30, 34), (0, 44), (30, 34)):
            c = (w * 0.5, h * 0.55)
            tip = (c[0] + dx, c[1] + dy)
            limb(s, [c, tip], ORANGE, 8)
            s.poly([(tip[0] - 6, tip[1] - 4), (tip[0] + 6, tip[1] - 4), (tip[0] + dx * 0.15, tip[1] + 14)], CREAM, sw=3.5)
    b.bones += bones_pair("talon", "body", 0.5, -0.85)
    b.bones += bones_pair("wing", "body", 0.85, 0.2)
    b.back += pair("wing", "wing", 100, 80, feather_wing(100, 80), 0.45, 0.0, skinned=True)
    b.back += pair("talon", "talon", 100, 130, drawing(100, 130, talon), 0.05, -0.5)
    b.idle_bones = merge(flap("wing_l", "wing_r", 14), sway("talon_l", 6), sway("talon_r", -6))
    b.attack_bones = {"talon_l": rot([(0, 0), (0.2, -22), (0.6, 0)]), "talon_r": rot([(0, 0), (0.2, 22), (0.6, 0)])}
    return b


def boss9():
    """Plume Phantom: a ghostly plume for a tail and two spinning saws."""
    b = Boss("Boss9", GREY, "horns", second=STEEL)

    def plume(s, pal, w, h):
        s.path("M20 10 C%s 40 %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s 10 Z" % (
            w * 0.1, w * 0.2, h * 0.7, w * 0.3, h - 8, w * 0.42, h * 0.8, w * 0.5, h * 0.9, w * 0.6, h - 10,
            w * 0.78, h * 0.7, w * 0.95, 40, w - 20), GEM_L, sw=5, opacity=0.9)
        for x in (0.35, 0.5, 0.65):
            s.line(w * x, 30, w * x, h * 0.62, stroke=WHITE, sw=5, opacity=0.7)

    def arm(s, pal, w, h):
        limb(s, [(6, h * 0.5), (w - 10, h * 0.5)], STEEL, 10)
    b.bones.append(("plume", "body", 0, -0.6))
    b.bones += bones_pair("arm", "body", 0.8, -0.1)
    b.bones += [("saw_l", "arm_l", -0.5, 0), ("saw_r", "arm_r", 0.5, 0)]
    b.back += [Part("plume", "plume", 170, 170, drawing(170, 170, plume), y=-0.55)]
    b.back += pair("arm", "arm", 70, 30, drawing(70, 30, arm), 0.3)
    b.back += pair("saw", "saw", 108, 108, saw(50, 5, 14), 0.0)
    b.idle_bones = merge({"saw_l": spin(360)}, {"saw_r": spin(-360)}, sway("plume", 5),
                         pulse("plume", 0.05, x_only=True))
    b.attack_bones = {"saw_l": spin(-720, 0.6), "saw_r": spin(720, 0.6),
                      "arm_l": rot([(0, 0), (0.2, -15), (0.6, 0)]), "arm_r": rot([(0, 0), (0.2, 15), (0.6, 0)])}
    return b


def boss10():
    """Drumstick Warlord: a red war cloak, steel pauldrons and two drumstick clubs."""
    b = Boss("Boss10", BROWN, "patch", second=DEEP_ORANGE)

    def cape(s, pal, w, h):
        s.path("M%s 10 L%s 10 L%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
            w * 0.3, w * 0.7, w - 6, h - 20, w * 0.75, h - 6, w * 0.5, h - 18, w * 0.25, h - 6, 6, h - 20),
            RED, sw=6)
        s.polyline([(6, h - 20), (w * 0.25, h - 6), (w * 0.5, h - 18), (w * 0.75, h - 6), (w - 6, h - 20)], GOLD, sw=6)
        s.line(w * 0.5, 30, w * 0.5, h - 30, stroke=MAGENTA, sw=5, opacity=0.6)

    def club(s, pal, w, h):
        s.circle(w * 0.5, 16, 9, CREAM, sw=4)
        s.circle(w * 0.5 + 12, 14, 9, CREAM, sw=4)
        s.rect(w * 0.5 - 5, 16, 12, h * 0.4, CREAM, rx=5, sw=4)
        s.ellipse(w * 0.55, h * 0.68, w * 0.36, h * 0.3, DEEP_ORANGE, sw=5)
        s.ellipse(w * 0.45, h * 0.6, w * 0.1, h * 0.08, GOLD_L, stroke=None, sw=0)

    def pauldron(s, pal, w, h):
        s.path("M6 %s C6 6 %s 6 %s %s Z" % (h - 6, w - 6, w - 6, h - 6), STEEL, sw=5)
        s.line(w * 0.3, h * 0.55, w * 0.7, h * 0.55, stroke=SILVER, sw=4)
    b.bones.append(("cape", "body", 0, 0.3))
    b.bones += bones_pair("arm", "body", 0.95, -0.2)
    b.back += [Part("cape", "cape", 300, 260, drawing(300, 260, cape), y=-0.8)]
    b.bones += bones_pair("pauldron", "body", 0.82, 0.2)
    b.front += pair("pauldron", "pauldron", 70, 50, drawing(70, 50, pauldron), 0.0)
    b.front += pair("club", "arm", 80, 130, drawing(80, 130, club), 0.1, 0.3)
    b.idle_bones = merge(pulse("cape", 0.04, x_only=True), sway("cape", 2), sway("arm_l", -8), sway("arm_r", 8, math.pi))
    b.attack_bones = {"arm_l": rot([(0, 0), (0.18, 30), (0.32, -40), (0.6, 0)]),
                      "arm_r": rot([(0, 0), (0.18, -30), (0.32, 40), (0.6, 0)])}
    return b


def boss11():
    """Beak Behemoth: a giant beak on a head that hatched out of its egg, still wearing the shell."""
    b = Boss("Boss11", GEM_D, "visor", beak=1.7, second=INDIGO)

    def shell(s, pal, w, h):
        top = [(6, 40), (40, 10), (70, 40), (w * 0.36, 8), (w * 0.5, 36), (w * 0.64, 6), (w - 70, 40), (w - 40, 8),
               (w - 6, 40)]
        s.path("M6 40 L" + " L".join("%s %s" % (x, y) for x, y in top[1:]) + " C%s %s %s %s %s %s C%s %s 6 %s 6 40 Z" % (
            w - 6, h * 0.6, w * 0.8, h - 6, w * 0.5, h - 6, w * 0.2, h - 6, h * 0.6), CREAM, sw=6)
        for x, y in ((w * 0.25, h * 0.6), (w * 0.7, h * 0.7), (w * 0.5, h * 0.5)):
            s.circle(x, y, 8, GOLD_L, stroke=None, sw=0)

    b.bones.append(("shell", "body", 0, -0.8))
    b.bones += bones_pair("wing", "body", 0.95, 0.1)
    b.back += pair("wing", "wing", 90, 70, feather_wing(90, 70), 0.4, 0.0, skinned=True)
    b.front += [Part("shell", "shell", 300, 130, drawing(300, 130, shell), y=-0.05)]
    # The shell sits over the head but under the beak.
    b.front = b.front
    b.idle_bones = merge(flap("wing_l", "wing_r", 18, dur=T), bob("shell", 0.02))
    b.attack_bones = {"beak": move([(0, (1, 1)), (0.15, (1.15, 1.2)), (0.45, (1, 1))], "scale")}
    return b


def boss12():
    """Nest Fortress: a hen on a fortified nest, two cannon towers at its sides."""
    b = Boss("Boss12", MINT, None, second=TEAL)

    def nest(s, pal, w, h):
        s.path("M10 30 C20 %s %s %s %s 30 Z" % (h + 20, w - 20, h + 20, w - 10), BROWN, sw=6)
        for i in range(7):
            y = 34 + i * 9
            s.polyline([(20 + i * 4, y), (w * 0.5, y + 10), (w - 20 - i * 4, y)], GOLD_D, sw=4)
        s.rect(10, 16, w - 20, 24, GOLD_D, rx=12, sw=6)
        for x in (0.2, 0.4, 0.6, 0.8):
            s.circle(w * x, 28, 5, BROWN, stroke=None, sw=0)

    def tower(s, pal, w, h):
        s.rect(w * 0.2, h * 0.35, w * 0.6, h * 0.6, STEEL, rx=6, sw=5)
        for i in range(3):
            s.rect(w * (0.2 + i * 0.22), h * 0.25, w * 0.16, h * 0.14, STEEL, sw=4)
        s.rect(w * 0.4, h * 0.5, w * 0.2, h * 0.2, OUT, rx=4, stroke=None, sw=0)
        s.rect(w * 0.38, h * 0.02, w * 0.24, h * 0.32, GREY, rx=5, sw=4)
        s.circle(w * 0.5, h * 0.06, 5, RED, sw=3)
    b.bones.append(("nest", "body", 0, -0.7))
    b.bones += bones_pair("turret", "body", 1.15, -0.2)
    b.back += pair("turret", "turret", 100, 170, drawing(100, 170, tower), 0.05, 0.15)
    b.front += [Part("nest", "nest", 300, 110, drawing(300, 110, nest), y=-0.05)]
    b.idle_bones = merge(sway("turret_l", 5), sway("turret_r", -5), {"nest": move([(0, (0, 0)), (0.6, (0, 0.03)), (T, (0, 0))])})
    b.attack_bones = {"turret_l": move([(0, (0, 0)), (0.2, (0, -0.12)), (0.6, (0, 0))]),
                      "turret_r": move([(0, (0, 0)), (0.25, (0, -0.12)), (0.6, (0, 0))])}
    return b


def boss13():
    """Cockerel Khan: captain of a star pirate ship, cannons at both rails."""
    b = Boss("Boss13", MAGENTA, "horns", second=PURPLE)

    def hull(s, pal, w, h):
        s.path("M6 20 L%s 20 L%s %s C%s %s %s %s %s %s Z" % (w - 6, w - 30, h - 30, w * 0.7, h - 4, w * 0.3, h - 4, 30,
                                                              h - 30), BROWN, sw=6)
        s.rect(6, 14, w - 12, 18, GOLD, rx=6, sw=5)
        for x in (0.25, 0.42, 0.58, 0.75):
            s.circle(w * x, h * 0.55, 10, GEM_L, sw=4)
        s.poly(star_points(w * 0.5, h * 0.82, 12, 5), GOLD, sw=3)

    def sail(s, pal, w, h):
        limb(s, [(w * 0.5, 4), (w * 0.5, h - 4)], BROWN, 6)
        s.path("M%s 16 C%s %s %s %s %s %s Z" % (w * 0.5, w - 4, h * 0.3, w - 4, h * 0.6, w * 0.5, h - 20), CREAM, sw=5)
        s.poly(star_points(w * 0.7, h * 0.45, 16, 7), RED, sw=3)

    def cannon(s, pal, w, h):
        s.rect(8, h * 0.25, w - 16, h * 0.5, GREY, rx=10, sw=5)
        s.rect(w - 22, h * 0.15, 16, h * 0.7, STEEL, rx=5, sw=4)
        s.circle(w - 14, h * 0.5, 5, OUT, stroke=None, sw=0)
    b.bones.append(("hull", "body", 0, -0.75))
    b.bones += bones_pair("sail", "body", 0.85, 0.1)
    b.bones += bones_pair("cannon", "hull", 1.4, 0.05)
    b.back += pair("sail", "sail", 130, 230, drawing(130, 230, sail), 0.25, 0.15)
    b.front += [Part("hull", "hull", 320, 120, drawing(320, 120, hull), y=-0.15)]
    b.front += pair("cannon", "cannon", 100, 56, drawing(100, 56, cannon), 0.0, -0.1)
    b.idle_bones = merge(sway("hull", 3), pulse("sail_l", 0.05, x_only=True), pulse("sail_r", 0.05, x_only=True),
                         sway("cannon_l", 4), sway("cannon_r", -4))
    b.attack_bones = {"cannon_l": move([(0, (0, 0)), (0.1, (0.15, 0)), (0.6, (0, 0))]),
                      "cannon_r": move([(0, (0, 0)), (0.1, (-0.15, 0)), (0.6, (0, 0))])}
    return b


def boss14():
    """Omelette Emperor: a royal purple cape and a frying pan of fried eggs in each hand."""
    b = Boss("Boss14", DEEP_ORANGE, "patch", second=ORANGE)

    def cape(s, pal, w, h):
        hem = [(6, h - 24), (w * 0.2, h - 8), (w * 0.35, h - 22), (w * 0.5, h - 6), (w * 0.65, h - 22), (w * 0.8, h - 8),
               (w - 6, h - 24)]
        s.path("M%s 14 L%s 14 C%s %s %s %s %s %s L" % (w * 0.3, w * 0.7, w * 0.8, h * 0.3, w - 6, h * 0.6, w - 6, h - 24)
               + " L".join("%s %s" % p for p in reversed(hem[:-1])) + " C6 %s %s %s %s 14 Z" % (h * 0.6, w * 0.2, h * 0.3,
                                                                                          w * 0.3), PURPLE, sw=6)
        s.polyline(hem, GOLD, sw=6)
        for x in (0.3, 0.5, 0.7):
            s.line(w * x, 40, w * (x + (x - 0.5) * 0.6), h - 40, stroke=INDIGO, sw=4, opacity=0.5)
        for x, y in ((0.2, 0.8), (0.5, 0.86), (0.8, 0.8)):
            s.poly(star_points(w * x, h * y - 14, 10, 4), GOLD, sw=3)

    def pan(s, pal, w, h):
        limb(s, [(w * 0.5, h - 8), (w * 0.5, h * 0.6)], BROWN, 10)
        s.circle(w * 0.5, h * 0.36, w * 0.44, GREY, sw=6)
        s.circle(w * 0.5, h * 0.36, w * 0.36, OUT, stroke=None, sw=0, opacity=0.5)
        s.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            w * 0.25, h * 0.36, w * 0.2, h * 0.1, w * 0.75, h * 0.12, w * 0.75, h * 0.36,
            w * 0.78, h * 0.55, w * 0.3, h * 0.6, w * 0.25, h * 0.36), WHITE, sw=4)
        s.circle(w * 0.5, h * 0.36, w * 0.12, GOLD, sw=4)
    b.bones.append(("cape", "body", 0, 0.2))
    b.bones += bones_pair("pan", "body", 1.05, -0.15)
    b.back += [Part("cape", "cape", 320, 250, drawing(320, 250, cape), y=-0.75)]
    b.front += pair("pan", "pan", 100, 150, drawing(100, 150, pan), 0.1, 0.1)
    b.idle_bones = merge(pulse("cape", 0.03, x_only=True), sway("pan_l", -8), sway("pan_r", 8, math.pi))
    b.attack_bones = {"pan_l": rot([(0, 0), (0.2, 35), (0.6, 0)]), "pan_r": rot([(0, 0), (0.2, -35), (0.6, 0)])}
    return b


def boss15():
    """Galactic Gallus: star-studded cosmic wings and a ring of planets wheeling round it."""
    b = Boss("Boss15", INDIGO, "visor", second=PURPLE)

    def wing(s, pal, w, h):
        feather_wing(w, h)(s, (PURPLE, MAGENTA))
        for x, y, r in ((0.35, 0.35, 9), (0.6, 0.3, 6), (0.55, 0.6, 8), (0.78, 0.42, 5)):
            s.poly(star_points(w * x, h * y, r, r * 0.45), GOLD_L, sw=2)

    def orbit(s, pal, w, h):
        c = w / 2
        s.circle(c, c, c - 14, None, stroke=GEM_L, sw=4, opacity=0.55)
        for a, r, col in ((30, 18, GOLD), (150, 18, GOLD), (270, 18, GOLD)):
            x, y = c + (c - 14) * math.cos(math.radians(a)), c + (c - 14) * math.sin(math.radians(a))
            s.circle(x, y, r, col, sw=4)
            s.ellipse(x - r * 0.3, y - r * 0.35, r * 0.25, r * 0.18, WHITE, stroke=None, sw=0, opacity=0.7)
    b.bones.append(("orbit", "body", 0, 0))
    b.bones += bones_pair("wing", "body", 0.8, 0.25)
    b.back += [Part("orbit", "orbit", 300, 300, drawing(300, 300, orbit))]
    b.back += pair("wing", "wing", 120, 96, drawing(120, 96, wing), 0.5, 0.05)
    b.idle_bones = merge({"orbit": spin(-120)}, flap("wing_l", "wing_r", 12))
    b.attack_bones = {"orbit": move([(0, (1, 1)), (0.2, (1.12, 1.12)), (0.6, (1, 1))], "scale")}
    return b


# ---- the mini-bosses ---------------------------------------------------------------------------------------

MINI = 62


def mini(name, colour, acc, second=None):
    return Boss(name, colour, acc, crown=False, radius=MINI, outline=4.5, second=second)


def rotor(s, pal, w, h):
    s.ellipse(w / 2, h / 2, w / 2 - 4, 8, SILVER, sw=4)
    s.circle(w / 2, h / 2, 8, GREY, sw=3.5)


def strut(s, pal, w, h):
    limb(s, [(8, h - 6), (w - 8, 8)], GREY, 7)


def boss16():
    """Chick Drone: a cream chick slung under twin rotors, a laser lens below its beak."""
    b = mini("Boss16", CREAM, None, second=GOLD_L)

    def lens(s, pal, w, h):
        s.rect(6, 4, w - 12, h * 0.6, GREY, rx=10, sw=4)
        s.circle(w / 2, h * 0.62, w * 0.26, RED, sw=4)
        s.circle(w / 2 - 4, h * 0.58, 3.5, WHITE, stroke=None, sw=0)
    b.bones += bones_pair("strut", "body", 0.45, 0.4)
    b.bones += [("rotor_l", "strut_l", -0.32, 0.25), ("rotor_r", "strut_r", 0.32, 0.25), ("laser", "body", 0, -0.72)]
    b.back += pair("strut", "strut", 56, 50, drawing(56, 50, strut), 0.16, 0.12)
    b.back += pair("rotor", "rotor", 110, 30, drawing(110, 30, rotor), 0.0)
    b.back += [Part("lens", "laser", 50, 44, drawing(50, 44, lens), y=0.08)]
    fast = [(i * 0.075, (1, 1) if i % 2 == 0 else (0.25, 1)) for i in range(17)]
    b.idle_bones = {"rotor_l": move(fast, "scale"), "rotor_r": move(fast, "scale")}
    charge = merge(b.idle_bones, bob("body", 0.1, 0.6), {"laser": move([(0, (1, 1)), (0.6, (1.25, 1.25)), (T, (1, 1))], "scale")})
    b.anims["idle_charge"] = anim(T, merge({"rotor_l": move(fast, "scale"), "rotor_r": move(fast, "scale")}, charge),
                                  events=[(T, "idle")], slots=colour_keys(["lens"], [(0, "FFFFFFFF"), (0.6, "FF8080FF"),
                                                                                    (T, "FFFFFFFF")]), loop=True)
    return b


def boss16_laser():
    """One of the Chick Drone's five small laser pods."""
    b = Boss("Boss16_laser", GREY, crown=False, radius=30, outline=3.5)
    b.head = False
    b.prefix = "laser_"

    def pod(lit):
        def draw(s, pal):
            s.path("M8 10 L52 10 L46 50 L14 50 Z", GREY, sw=4)
            s.rect(4, 4, 52, 12, STEEL, rx=5, sw=4)
            s.circle(30, 48, 12, RED if lit else MAGENTA, sw=4)
            s.circle(27, 45, 3.5 if lit else 2.5, WHITE, stroke=None, sw=0)
            if lit:
                s.circle(30, 48, 19, None, stroke=GOLD_L, sw=3, opacity=0.8)
        return draw
    b.front = [Part("pod", "body", 60, 70, pod(False), y=0.05), Part("pod", "body", 60, 70, pod(True), y=0.05, name="pod_lit")]
    b.bones = [("lens", "body", 0, -0.18)]
    b.idle_slots = {"pod": {"attachment": [{"time": 0, "name": "pod"}]}}
    b.idle_bones = sway("body", 4)
    b.anims["attack"] = anim(0.6, pulse("body", 0.06, 0.3), slots={"pod": {"attachment": [{"time": 0, "name": "pod_lit"}]}},
                             loop=True)
    return b


def boss17():
    """Egg Bomber: two egg cannons on its shoulders that launch big eggs and, at the end of a cycle, lasers."""
    b = mini("Boss17", ORANGE, "horns", second=DEEP_ORANGE)

    def cannon(s, pal, w, h):
        s.rect(w * 0.25, 6, w * 0.5, h * 0.7, STEEL, rx=10, sw=4.5)
        s.rect(w * 0.18, h * 0.62, w * 0.64, h * 0.16, GREY, rx=6, sw=4)
        s.ellipse(w * 0.5, h * 0.86, w * 0.2, h * 0.12, CREAM, sw=4)
        s.line(w * 0.5, 14, w * 0.5, h * 0.55, stroke=GEM_L, sw=4, opacity=0.7)
    b.bones += bones_pair("arm", "body", 0.7, 0.05)
    b.bones += [("cannon_l", "arm_l", 0, -0.42), ("cannon_r", "arm_r", 0, -0.42),
                ("laser_l", "arm_l", 0, -0.5), ("laser_r", "arm_r", 0, -0.5)]
    b.back += pair("arm", "arm", 54, 90, drawing(54, 90, cannon), 0.0, -0.15)
    b.idle_bones = merge(sway("arm_l", 4), sway("arm_r", -4))

    def shoot(side):
        other = "l" if side == "r" else "r"
        kick = 0.12
        return anim(0.5, {"arm_" + side: move([(0, (0, 0)), (0.2, (0, kick)), (0.3, (0, -0.05)), (0.5, (0, 0))]),
                          "body": move([(0, (0, 0)), (0.2, (0.04 if side == "l" else -0.04, 0)), (0.5, (0, 0))])},
                    events=[(0.2, "start_shoot_" + side), (0.5, "end_shoot_" + side)],
                    slots=beak_keys([(0, False), (0.15, True), (0.4, False)]))

    def laser(side):
        return anim(2.0, {"arm_" + side: dict(**rot([(0, 0), (0.3, 12 if side == "l" else -12), (1.0, -12 if side == "l" else 12),
                                                    (1.6, 12 if side == "l" else -12), (2.0, 0)]),
                                               **move([(0, (1, 1)), (0.3, (1.1, 1.1)), (1.7, (1.1, 1.1)), (2.0, (1, 1))], "scale"))},
                    events=[(0.3, "start_laser_" + side), (1.7, "stop_laser_" + side), (2.0, "end_laser_" + side)],
                    slots=merge(colour_keys(["arm_" + side], [(0, "FFFFFFFF"), (0.3, "FFB0B0FF"), (1.7, "FFB0B0FF"),
                                                              (2.0, "FFFFFFFF")]),
                                beak_keys([(0, False), (0.3, True), (1.7, False)])))
    b.anims.update({"shoot_r": shoot("r"), "shoot_l": shoot("l"), "laser_l": laser("l"), "laser_r": laser("r")})
    # The idle loop tells the fight when a lap is over, so the laser phase can begin after the sixth shot.
    b.idle_events = [(T, "to_laser")]
    return b


def boss18():
    """Feather Sprite: a brown fairy chick on four dragonfly wings, missile racks on its back."""
    b = mini("Boss18", BROWN, "patch", second=DEEP_ORANGE)

    def rack(s, pal, w, h):
        s.rect(6, h * 0.4, w - 12, h * 0.5, STEEL, rx=8, sw=4)
        for i in range(3):
            x = 16 + i * (w - 32) / 2
            s.path("M%s %s L%s %s L%s %s L%s %s Z" % (x - 7, h * 0.5, x - 7, 16, x, 4, x + 7, 16) + " M%s %s L%s %s" % (
                x + 7, 16, x + 7, h * 0.5), RED, sw=3.5)
    b.bones += bones_pair("wing", "body", 0.4, 0.2)
    b.bones += [("rack", "body", 0, 0.55), ("aim_l", "body", -0.3, -0.6), ("aim_r", "body", 0.3, -0.6)]
    b.back += [Part("rack", "rack", 100, 64, drawing(100, 64, rack), y=0.05)]
    b.back += pair("wing", "wing", 88, 100, bug_wing(88, 100), 0.36, 0.0)
    buzz = [(i * 0.1, (1, 0.6) if i % 2 else (1, 1)) for i in range(13)]
    b.idle_bones = merge({"wing_l": move(buzz, "scale"), "wing_r": move(buzz, "scale")})
    fast = [(i * 0.05, (1, 0.5) if i % 2 else (1, 1)) for i in range(25)]
    b.anims["launch"] = anim(T, {"wing_l": move(fast, "scale"), "wing_r": move(fast, "scale"),
                                 "rack": move([(0, (0, 0)), (0.2, (0, 0.08)), (0.4, (0, 0)), (0.6, (0, 0.08)), (0.8, (0, 0)),
                                               (1.0, (0, 0.08)), (T, (0, 0))])},
                             events=[(T, "idle")], slots=beak_keys([(0, True), (T, False)]), loop=True)
    return b


def boss19():
    """Peck Sentinel: an indigo sentry with a big laser cannon on each side."""
    b = mini("Boss19", INDIGO, "visor", second=PURPLE)

    def cannon(s, pal, w, h):
        s.rect(w * 0.2, 6, w * 0.6, h * 0.55, GREY, rx=12, sw=4.5)
        s.rect(w * 0.32, h * 0.5, w * 0.36, h * 0.4, STEEL, rx=6, sw=4)
        s.circle(w * 0.5, h * 0.9, w * 0.16, GEM, sw=4)
        s.circle(w * 0.5, h * 0.9, w * 0.07, WHITE, stroke=None, sw=0)
    b.bones += bones_pair("cannon", "body", 0.72, -0.1)
    b.bones += [("laser_l", "cannon_l", 0, -0.45), ("laser_r", "cannon_r", 0, -0.45),
                ("aim_l", "body", -0.25, -0.6), ("aim_r", "body", 0.25, -0.6)]
    b.back += pair("cannon", "cannon", 56, 100, drawing(56, 100, cannon), 0.0, -0.08)
    b.idle_bones = merge(bob("cannon_l", 0.04), bob("cannon_r", -0.04))
    b.anims["charge"] = anim(1.0, merge(pulse("cannon_l", 0.08, 0.5), pulse("cannon_r", 0.08, 0.5)),
                             slots=colour_keys(["cannon_l", "cannon_r"], [(0, "FFFFFFFF"), (0.5, "B8EEFFFF"), (1.0, "FFFFFFFF")]),
                             loop=True)
    return b


def quarter_piece(w, h, face=True):
    """A quarter of the Wing Raider's ring: a feathered arc with one angry eye."""
    def draw(s, pal):
        main, second = pal
        r_out, r_in = w - 12, w * 0.5
        s.path("M6 %s A%s %s 0 0 1 %s 6 L%s %s A%s %s 0 0 0 %s %s Z" % (
            h - 6, r_out, r_out, w - 6, w - 6, 6 + (r_out - r_in), r_in, r_in, 6 + (r_out - r_in), h - 6), main, sw=4.5)
        for t in (0.3, 0.5, 0.7):
            a = math.radians(180 + 90 * t)
            cx, cy = w - 6, h - 6
            s.line(cx + r_in * math.cos(a) * 1.05, cy + r_in * math.sin(a) * 1.05, cx + r_out * math.cos(a) * 0.92,
                   cy + r_out * math.sin(a) * 0.92, stroke=second, sw=4)
        if face:
            a = math.radians(225)
            ex, ey = w - 6 + (r_in + r_out) / 2 * math.cos(a), h - 6 + (r_in + r_out) / 2 * math.sin(a)
            s.circle(ex, ey, 9, WHITE, sw=3)
            s.circle(ex + 1.5, ey + 1.5, 4, OUT, stroke=None, sw=0)
            s.line(ex - 10, ey - 12, ex + 8, ey - 7, sw=3.5)
    return draw


def boss20():
    """Wing Raider: a purple chick inside a ring of four winged quarters, which break away when it falls."""
    b = mini("Boss20", PURPLE, None, second=MAGENTA)
    q = 120
    b.bones.append(("ring", "body", 0, 0))
    for i in range(4):
        b.bones.append(("quarter_%d" % i, "ring", 0, 0))
    for i, (sx, sy) in enumerate(((-1, 1), (1, 1), (1, -1), (-1, -1))):
        def draw(s, pal, sx=sx, sy=sy):
            t = "translate(%s %s) scale(%s %s)" % (q if sx > 0 else 0, q if sy < 0 else 0, -1 if sx > 0 else 1,
                                                   -1 if sy < 0 else 1)
            s.group(t, lambda g: quarter_piece(q, q)(g, pal))
        b.back.append(Part("quarter_%d" % i, "quarter_%d" % i, q, q, draw, x=sx * q / 200.0, y=sy * q / 200.0))
    b.idle_bones = {"ring": spin(-90, T)}
    b.idle_bones.update({"quarter_%d" % i: move([(0, (0, 0)), (0.6, (0.03 * (1 if i in (1, 2) else -1),
                                                                     0.03 * (1 if i < 2 else -1))), (T, (0, 0))])
                         for i in range(4)})
    return b


def boss20_quarter():
    b = Boss("Boss20_quarter", PURPLE, crown=False, radius=30, outline=4.0, second=MAGENTA)
    b.head = False
    b.prefix = "quarter_"
    q = 110
    b.front = [Part("piece", "body", q, q, lambda s, pal: quarter_piece(q, q)(s, pal), x=-0.15, y=0.15)]
    b.idle_bones = sway("body", 6)
    b.attack_bones = {"body": move([(0, (1, 1)), (0.2, (1.2, 1.2)), (0.6, (1, 1))], "scale")}
    b.anims["attack"] = anim(0.6, b.attack_bones, events=[(0.3, "shoot"), (0.6, "idle")])
    return b


def boss20_half():
    b = Boss("Boss20_half", PURPLE, crown=False, radius=30, outline=4.0, second=MAGENTA)
    b.head = False
    b.prefix = "half_"
    q = 100
    b.bones = [("piece_0", "body", 0, 0), ("piece_1", "body", 0, 0)]

    def right(s, pal):
        s.group("translate(%s 0) scale(-1 1)" % q, lambda g: quarter_piece(q, q)(g, pal))
    b.front = [Part("piece_0", "piece_0", q, q, lambda s, pal: quarter_piece(q, q)(s, pal), x=-0.5, y=0.0),
               Part("piece_1", "piece_1", q, q, right, x=0.5, y=0.0)]
    b.idle_bones = merge({"piece_0": rot(wave(5))}, {"piece_1": rot(wave(-5))})
    return b


def boss21():
    """Shell Guardian: a grey horned hen armoured in an eggshell, with a shell shield."""
    b = mini("Boss21", GREY, "horns", second=STEEL)

    def shell(s, pal, w, h):
        s.path("M6 24 L30 6 L48 26 L%s 4 L%s 26 L%s 6 L%s 24 C%s %s %s %s %s %s C%s %s 6 %s 6 24 Z" % (
            w * 0.5, w - 48, w - 30, w - 6, w - 6, h * 0.7, w * 0.75, h - 6, w * 0.5, h - 6, w * 0.25, h - 6, h * 0.7),
            CREAM, sw=4.5)
        s.polyline([(w * 0.3, h * 0.5), (w * 0.4, h * 0.65), (w * 0.5, h * 0.45), (w * 0.6, h * 0.62)], GOLD_D, sw=3)

    def shield(s, pal, w, h):
        s.path("M%s 4 C%s 4 %s 10 %s 16 C%s %s %s %s %s %s C%s %s 6 %s 6 16 C6 10 %s 4 %s 4 Z" % (
            w / 2, w * 0.8, w - 6, w - 6, w - 6, h * 0.6, w * 0.7, h * 0.85, w / 2, h - 4, w * 0.3, h * 0.85, h * 0.6,
            w * 0.2, w / 2), SILVER, sw=4.5)
        s.poly(star_points(w / 2, h * 0.45, 14, 6), RED, sw=3)
    b.bones += [("shell", "body", 0, -0.55), ("shield", "body", 0.75, -0.2)]
    b.bones += bones_pair("wing", "body", 0.6, 0.05)
    b.back += pair("wing", "wing", 60, 50, feather_wing(60, 50, 4), 0.22, 0.0)
    b.front += [Part("shell", "shell", 160, 80, drawing(160, 80, shell), y=0.0),
                Part("shield", "shield", 70, 84, drawing(70, 84, shield))]
    b.idle_bones = merge(flap("wing_l", "wing_r", 16), sway("shield", 5))
    return b


def minion(name, colour, prefix, kind):
    b = Boss(name, colour, crown=False, radius=24, outline=3.5)
    b.head = False
    b.prefix = prefix

    def body(s, pal):
        if kind == "egg":  # a hatchling still in half its shell
            s.circle(32, 28, 20, GOLD_L, sw=3.5)
            s.path("M8 34 L16 26 L24 34 L32 24 L40 34 L48 26 L56 34 C56 56 46 62 32 62 C18 62 8 56 8 34 Z", CREAM, sw=3.5)
            eyes(s, 25, 39, 24, 5, 2.2)
            s.poly([(29, 30), (35, 30), (32, 36)], ORANGE, sw=2)
        else:  # a scrambled-egg bug: a yolk on a splash of white, six legs
            for y in (22, 34, 46):
                limb(s, [(14, y), (4, y + 4)], OUT, 2)
                limb(s, [(50, y), (60, y + 4)], OUT, 2)
            s.path("M12 32 C8 16 24 8 32 12 C42 6 58 16 52 32 C58 46 44 58 32 54 C20 60 6 46 12 32 Z", WHITE, sw=3.5)
            s.circle(32, 33, 14, GOLD, sw=3.5)
            eyes(s, 26, 38, 31, 4.5, 2.2)

    def wing(s, pal):
        s.ellipse(12, 9, 10, 6.5, GEM_L if kind != "egg" else WHITE, sw=3)
    b.bones = bones_pair("wing", "body", 0.18, 0.08)
    b.back = pair("wing", "wing", 24, 18, wing, 0.08)
    b.front = [Part("body", "body", 64, 66, body)]
    flutter = [(i * 0.1, (1, 0.5) if i % 2 else (1, 1)) for i in range(13)]
    b.idle_bones = {"wing_l": move(flutter, "scale"), "wing_r": move(flutter, "scale")}
    return b


def boss21_minion():
    b = minion("Boss21_minion", CREAM, "minion_", "egg")
    b.anims["hover"] = anim(T, merge(b.idle_bones, bob("body", 0.05)), loop=True)
    b.anims["dash"] = anim(0.6, {"body": move([(0, (1, 1)), (0.15, (0.8, 1.25)), (0.6, (0.9, 1.1))], "scale")})
    return b


def boss22():
    """Scrambler: a one-eyed hen beating two whisks, calling up scrambled-egg bugs."""
    b = mini("Boss22", DEEP_ORANGE, "patch", second=ORANGE)

    def whisk(s, pal, w, h):
        limb(s, [(w / 2, h - 6), (w / 2, h * 0.62)], BROWN, 8)
        for dx in (0.18, 0.32, 0.46):
            s.path("M%s %s C%s %s %s 4 %s 4 C%s 4 %s %s %s %s" % (
                w / 2, h * 0.62, w * (0.5 - dx), h * 0.5, w * (0.5 - dx), w / 2, w * (0.5 + dx), w * (0.5 + dx), h * 0.5,
                w / 2, h * 0.62), None, stroke=SILVER, sw=4)
        s.path("M%s %s C%s %s %s 4 %s 4 C%s 4 %s %s %s %s" % (
            w / 2, h * 0.62, w * 0.04, h * 0.5, w * 0.04, w / 2, w * 0.96, w * 0.96, h * 0.5, w / 2, h * 0.62), None,
            stroke=OUT, sw=2.5)
    b.bones += bones_pair("whisk", "body", 0.7, -0.25)
    b.front += pair("whisk", "whisk", 56, 100, drawing(56, 100, whisk), 0.05, 0.3)
    b.idle_bones = merge(sway("whisk_l", 12), sway("whisk_r", -12, math.pi))
    stir = [(i * 0.1, (1 if i % 2 == 0 else -1, 1)) for i in range(7)]
    b.anims["summon_start"] = anim(0.6, merge({"whisk_l": move(stir, "scale"), "whisk_r": move(stir, "scale")},
                                              {"body": move([(0, (0, 0)), (0.6, (0, 0.15))])}),
                                   events=[(0.6, "summon")], slots=beak_keys([(0, True)]))
    b.anims["summon_throw"] = anim(1.0, {"whisk_r": rot([(0, 0), (0.3, -60), (0.45, 0)]),
                                         "whisk_l": rot([(0, 0), (0.5, 0), (0.6, 60), (0.75, 0)]),
                                         "body": move([(0, (0, 0.15)), (1.0, (0, 0.15))])},
                                   events=[(0.3, "fly_r"), (0.6, "fly_l"), (1.0, "summon_end")],
                                   slots=beak_keys([(0, True)]))
    b.anims["summon_end"] = anim(0.5, {"body": move([(0, (0, 0.15)), (0.5, (0, 0))])}, events=[(0.5, "idle")],
                                 slots=beak_keys([(0, True), (0.3, False)]))
    return b


def boss22_minion():
    b = minion("Boss22_minion", GOLD, "minion_", "bug")
    b.anims["dash"] = anim(0.6, {"body": move([(0, (1, 1)), (0.15, (0.8, 1.25)), (0.6, (0.9, 1.1))], "scale")})
    return b


def boss23():
    """Coop Turret: a goggled hen in a wooden coop turret that teleports and throws with two claw arms."""
    b = mini("Boss23", GREEN, "visor", second=TEAL)

    def coop(s, pal, w, h):
        s.rect(6, 14, w - 12, h - 20, BROWN, rx=8, sw=4.5)
        for x in (0.25, 0.5, 0.75):
            s.line(w * x, 18, w * x, h - 10, stroke=DEEP_ORANGE, sw=4)
        s.rect(2, 6, w - 4, 16, GOLD_D, rx=6, sw=4)
        for x in (0.12, 0.88):
            s.circle(w * x, h - 14, 8, GREY, sw=3.5)

    def claw(s, pal, w, h):
        limb(s, [(8, 10), (w * 0.6, h * 0.5)], GREY, 10)
        s.circle(w * 0.6, h * 0.5, 11, STEEL, sw=4)
        limb(s, [(w * 0.6, h * 0.5), (w * 0.38, h * 0.72), (w * 0.45, h - 8)], STEEL, 7)
        limb(s, [(w * 0.6, h * 0.5), (w * 0.9, h * 0.7), (w * 0.85, h - 8)], STEEL, 7)
    b.bones.append(("coop", "body", 0, -0.6))
    b.bones += bones_pair("arm", "body", 0.62, -0.1)
    b.bones += [("hand_l", "arm_l", -0.2, -0.45), ("hand_r", "arm_r", 0.2, -0.45)]
    b.back += pair("arm", "arm", 80, 100, drawing(80, 100, claw), 0.25, -0.3)
    b.front += [Part("coop", "coop", 170, 80, drawing(170, 80, coop), y=0.0)]
    b.idle_bones = merge(sway("arm_l", -6), sway("arm_r", 6))
    all_slots = ["arm_l", "arm_r", "crest", "body", "beak", "coop"]
    b.anims["teleport"] = anim(0.8, {"body": move([(0, (1, 1)), (0.2, (1.2, 0.8)), (0.4, (0.3, 1.4)), (0.6, (1.2, 0.8)),
                                                   (0.8, (1, 1))], "scale")},
                               events=[(0.4, "teleport")],
                               slots=colour_keys(all_slots, [(0, "FFFFFFFF"), (0.4, "FFFFFF30"), (0.8, "FFFFFFFF")]))

    def throw(side):
        sgn = 1 if side == "r" else -1
        return anim(0.8, {"arm_" + side: rot([(0, 0), (0.15, sgn * 30), (0.35, sgn * 50), (0.5, -sgn * 40), (0.8, 0)])},
                    events=[(0.15, "grab_" + side), (0.5, "release_" + side)],
                    slots=beak_keys([(0, False), (0.45, True), (0.7, False)]))
    b.anims["throw_r"], b.anims["throw_l"] = throw("r"), throw("l")
    return b


def boss24():
    """Quill Hunter: a teal hen with a fan of quills; its five saws fly free around it."""
    b = mini("Boss24", TEAL, None, second=GREEN)

    def quills(s, pal, w, h):
        c = (w / 2, h - 10)
        for i in range(7):
            a = math.radians(198 + i * 24)
            tip = (c[0] + (w / 2 - 8) * math.cos(a), c[1] + (h - 18) * math.sin(a))
            side = (math.cos(a + math.pi / 2) * 15, math.sin(a + math.pi / 2) * 15)
            s.poly([(c[0] + side[0], c[1] + side[1]), tip, (c[0] - side[0], c[1] - side[1])], CREAM if i % 2 else GOLD_L,
                   sw=4)
            s.line(c[0], c[1], c[0] + (tip[0] - c[0]) * 0.8, c[1] + (tip[1] - c[1]) * 0.8, stroke=BROWN, sw=3)
    b.bones.append(("quills", "body", 0, 0.2))
    b.bones += bones_pair("wing", "body", 0.58, -0.05)
    b.back += [Part("quills", "quills", 220, 120, drawing(220, 120, quills), y=0.3)]
    b.back += pair("wing", "wing", 60, 50, feather_wing(60, 50, 4), 0.22, 0.0, skinned=True)
    b.idle_bones = merge(pulse("quills", 0.05), flap("wing_l", "wing_r", 14))
    b.attack_bones = {"quills": move([(0, (1, 1)), (0.2, (1.15, 1.15)), (0.6, (1, 1))], "scale")}
    return b


def boss25():
    """Pullet Striker: one of a pair of horned twins that carry the electric beam between their antennae."""
    b = mini("Boss25", MAGENTA, "horns", second=PINK)

    def antenna(s, pal, w, h):
        limb(s, [(w * 0.3, h - 6), (w * 0.6, 20)], GREY, 5)
        s.poly(star_points(w * 0.6, 16, 13, 6, 4), GOLD, sw=3)
    b.bones += bones_pair("antenna", "body", 0.5, 0.45)
    b.bones += bones_pair("wing", "body", 0.6, -0.05)
    b.bones.append(("beam", "body", 0, 0.9))
    b.back += pair("antenna", "antenna", 40, 70, drawing(40, 70, antenna), 0.1, 0.25)
    b.back += pair("wing", "wing", 60, 50, feather_wing(60, 50, 4), 0.22, 0.0, skinned=True)
    b.skins = {"twin": (PURPLE, INDIGO)}
    b.idle_bones = merge(flap("wing_l", "wing_r", 16), sway("antenna_l", -6), sway("antenna_r", 6))
    b.attack_bones = {"antenna_l": rot([(0, 0), (0.2, 15), (0.6, 0)]), "antenna_r": rot([(0, 0), (0.2, -15), (0.6, 0)])}
    return b


def boss26():
    """Grain Harvester: one of a pair of one-eyed twins on a harvester reel, hurling sickles."""
    b = mini("Boss26", GOLD, "patch", second=GOLD_D)

    def reel(s, pal, w, h):
        c = w / 2
        s.circle(c, c, c - 6, None, stroke=BROWN, sw=5)
        for a in range(0, 360, 45):
            x, y = c + (c - 6) * math.cos(math.radians(a)), c + (c - 6) * math.sin(math.radians(a))
            s.line(c, c, x, y, stroke=BROWN, sw=4)
            s.ellipse(x, y, 5, 9, GOLD_L, sw=2.5)
        s.circle(c, c, 9, GREY, sw=3)

    def sickle(s, pal, w, h):
        limb(s, [(10, h - 8), (w * 0.4, h * 0.55)], BROWN, 7)
        s.path("M%s %s C%s %s %s 6 %s %s C%s %s %s %s %s %s Z" % (
            w * 0.38, h * 0.58, w * 0.2, h * 0.2, w * 0.7, w - 6, h * 0.45, w * 0.75, h * 0.25, w * 0.45, h * 0.25,
            w * 0.38, h * 0.58), SILVER, sw=4)
    b.bones += [("reel", "body", 0, -0.6), ("hand", "body", 0.7, -0.1)]
    b.bones += bones_pair("wing", "body", 0.6, 0.05)
    b.back += pair("wing", "wing", 56, 46, feather_wing(56, 46, 4), 0.2, 0.0, skinned=True)
    b.back += [Part("reel", "reel", 120, 120, drawing(120, 120, reel))]
    b.front += [Part("sickle", "hand", 70, 70, drawing(70, 70, sickle), x=0.1, y=0.1)]
    b.skins = {"twin": (DEEP_ORANGE, BROWN)}
    b.idle_bones = merge({"reel": spin(-360)}, flap("wing_l", "wing_r", 14), sway("hand", 8))
    b.attack_bones = {"hand": rot([(0, 0), (0.2, 50), (0.35, -60), (0.6, 0)])}
    b.anims["attack"] = None  # built with the standard one, plus its throw event
    b.attack_events = [(0.35, "throw")]
    return b


def boss26_sickle():
    """The sickle a Grain Harvester twin throws (a spinning sprite, no rig)."""
    s = Svg(70, 70)
    limb(s, [(14, 60), (32, 40)], BROWN, 7)
    s.path("M30 42 C16 18 44 2 64 30 C52 20 38 20 30 42 Z", SILVER, sw=4)
    return s.save("Sprites/Boss/Boss26/sickle_spin")


def boss27():
    """Wattle Watcher: a goggled pink hen on bug legs with a periscope eye, dropping egg bombs."""
    b = mini("Boss27", PINK, "visor", second=MAGENTA)

    def stalk(s, pal, w, h):
        limb(s, [(w / 2, h - 6), (w / 2, 34)], GREY, 6)
        s.circle(w / 2, 22, 17, WHITE, sw=4)
        s.circle(w / 2, 26, 8, GEM_D, sw=3)
        s.circle(w / 2 - 2, 24, 3, WHITE, stroke=None, sw=0)

    def legs(s, pal, w, h):
        for y0, y1 in ((6, 20), (18, 44), (30, 66)):
            limb(s, [(6, y0), (w * 0.6, y0 + 6), (w - 8, y1)], GREY, 5)
    b.bones += [("stalk", "body", 0.25, 0.55), ("bomb", "body", 0, -0.85)]
    b.bones += bones_pair("legs", "body", 0.45, -0.3)
    b.back += [Part("stalk", "stalk", 44, 90, drawing(44, 90, stalk), y=0.3)]
    b.back += pair("legs", "legs", 60, 76, drawing(60, 76, legs), 0.22, -0.25)
    b.idle_bones = merge(sway("stalk", 14), sway("legs_l", -8), sway("legs_r", 8))
    b.attack_bones = {"stalk": rot([(0, 0), (0.2, -25), (0.6, 0)])}
    return b


def boss27_bomb():
    s = Svg(44, 56)
    s.path("M22 12 C34 12 40 28 40 36 C40 46 32 52 22 52 C12 52 4 46 4 36 C4 28 10 12 22 12 Z", GREY, sw=3)
    s.ellipse(15, 28, 3, 6, WHITE, stroke=None, sw=0, opacity=0.7)
    s.rect(16, 6, 12, 8, GREY, rx=2, sw=2.5)
    s.polyline([(22, 6), (26, 2)], OUT, sw=2.5)
    s.poly(star_points(27, 3, 5, 2, 4), GOLD, sw=1.2)
    s.polyline([(10, 38), (16, 33), (22, 38), (28, 33), (34, 38)], RED, sw=3)
    return s.save("Sprites/Boss/Boss27/bomb")


def boss24_saw():
    s = Svg(70, 70)
    saw(31, 3.5, 12)(s, None)
    return s.save("Sprites/Boss/Boss24/saw")


def boss28():
    """Nugget Knight: a mint hen in knight's armour, a lance at its side, who sends out nugget chicks."""
    b = mini("Boss28", MINT, None, second=TEAL)

    def armour(s, pal, w, h):
        s.path("M10 10 L%s 10 C%s %s %s %s %s %s C%s %s 10 %s 10 10 Z" % (
            w - 10, w - 10, h * 0.6, w * 0.7, h - 6, w / 2, h - 6, w * 0.3, h - 6, h * 0.6), SILVER, sw=4.5)
        s.line(w / 2, 14, w / 2, h - 14, stroke=GREY, sw=4)
        for x in (0.25, 0.75):
            s.circle(w * x, 22, 4, GREY, stroke=None, sw=0)

    def lance(s, pal, w, h):
        s.poly([(w / 2, 4), (w / 2 + 10, h * 0.7), (w / 2 - 10, h * 0.7)], SILVER, sw=4)
        s.line(w / 2, 20, w / 2, h * 0.62, stroke=GREY, sw=3)
        s.path("M%s %s C%s %s %s %s %s %s Z" % (w / 2 - 20, h * 0.7, w / 2 - 20, h * 0.85, w / 2 + 20, h * 0.85, w / 2 + 20,
                                                h * 0.7), GOLD, sw=4)
        limb(s, [(w / 2, h * 0.8), (w / 2, h - 6)], BROWN, 7)

    def plume(s, pal, w, h):
        s.path("M%s %s C%s %s %s 4 %s 4 C%s 10 %s %s %s %s Z" % (
            w * 0.3, h - 6, 4, h * 0.5, w * 0.2, w * 0.6, w - 4, w * 0.7, h * 0.5, w * 0.45, h - 6), RED, sw=4)
    b.bones += [("armour", "body", 0, -0.5), ("lance", "body", 0.86, 0.0), ("release", "body", 0, -0.7),
                ("plume", "body", -0.26, 0.62)]
    b.back += [Part("plume", "plume", 50, 70, drawing(50, 70, plume), x=-0.08, y=0.2),
               Part("lance", "lance", 50, 200, drawing(50, 200, lance), y=0.25)]
    b.front += [Part("armour", "armour", 110, 70, drawing(110, 70, armour), y=0.05)]
    b.idle_bones = merge(sway("lance", 6), sway("plume", 10))
    b.idle_events = [(T, "beat")]
    b.anims["release"] = anim(0.9, {"armour": move([(0, (0, 0)), (0.3, (0, -0.12)), (0.5, (0, -0.05)), (0.9, (0, 0))]),
                                    "body": move([(0, (1, 1)), (0.35, (1.12, 0.9)), (0.5, (0.95, 1.08)), (0.9, (1, 1))],
                                                 "scale")},
                              events=[(0.4, "release"), (0.9, "release_done")],
                              slots=beak_keys([(0, False), (0.3, True), (0.7, False)]))
    return b


def boss28_small():
    b = Boss("Boss28_small", GOLD, crown=False, radius=24, outline=3.5)
    b.head = False
    b.prefix = "small_"

    def nugget(s, pal):
        s.path("M10 30 C6 12 24 6 34 10 C48 4 62 16 56 30 C64 44 50 60 34 56 C18 62 4 48 10 30 Z", GOLD_D, sw=3.5)
        s.ellipse(24, 20, 6, 4, GOLD_L, stroke=None, sw=0)
        eyes(s, 26, 42, 28, 5, 2.2)
        s.poly([(31, 36), (37, 36), (34, 42)], ORANGE, sw=2)
        s.path("M26 9 C24 2 32 1 34 6 C36 1 44 2 42 9 Z", RED, sw=2.5)
    b.front = [Part("body", "body", 66, 64, nugget)]
    b.idle_bones = sway("body", 6)
    b.anims["charge"] = anim(0.8, {"body": move([(0, (1, 1)), (0.3, (1.2, 0.8)), (0.5, (0.85, 1.2)), (0.8, (1, 1))], "scale")},
                             events=[(0.8, "charge_end")],
                             slots=colour_keys(["body"], [(0, "FFFFFFFF"), (0.3, "FF8080FF"), (0.8, "FFFFFFFF")]))
    return b


def boss29():
    """Hatchling Swarm: a red horned hen carrying a brood of hatchlings in shells around it."""
    b = mini("Boss29", RED, "horns", second=MAGENTA)

    def chick(s, pal):
        s.circle(22, 16, 13, GOLD, sw=3.5)
        s.path("M4 30 L10 25 L16 31 L22 25 L28 31 L34 25 L40 30 C40 42 32 44 22 44 C12 44 4 42 4 30 Z", CREAM, sw=3.5)
        eyes(s, 17, 27, 13, 3.6, 2)
        s.poly([(19, 18), (25, 18), (22, 23)], ORANGE, sw=1.8)
    b.bones.append(("brood", "body", 0, 0))
    spots = [(0.86 * math.cos(math.radians(a)), 0.86 * math.sin(math.radians(a))) for a in (190, 232, 270, 308, 350)]
    for i, (x, y) in enumerate(spots):
        b.bones.append(("chick_%d" % i, "brood", x, y))
        b.front.append(Part("chick_%d" % i, "chick_%d" % i, 44, 46, chick))
    b.idle_bones = merge(*[bob("chick_%d" % i, 0.05 if i % 2 else -0.05) for i in range(len(spots))],
                         sway("brood", 4))
    b.anims["spin"] = anim(1.0, {"body": rot([(0, 0), (0.25, -90), (0.5, -180), (0.75, -270), (1.0, -360)]),
                                 "brood": move([(0, (1, 1)), (0.4, (1.2, 1.2)), (1.0, (1, 1))], "scale")},
                           events=[(0.4, "volley"), (1.0, "start_windup")], slots=beak_keys([(0, True), (0.9, False)]))
    b.anims["windup"] = anim(0.3, {"body": move([(0, (1, 1)), (0.15, (1.08, 0.92)), (0.3, (1, 1))], "scale"),
                                   "brood": rot([(0, 0), (0.15, -25), (0.3, 0)])},
                             events=[(0.3, "windup_step")])
    b.anims["shoot"] = anim(0.8, {"body": move([(0, (1, 1)), (0.2, (0.92, 1.1)), (0.8, (1, 1))], "scale"),
                                  "brood": move([(0, (1, 1)), (0.2, (1.25, 1.25)), (0.8, (1, 1))], "scale")},
                            events=[(0.2, "shoot"), (0.8, "spin_over")], slots=beak_keys([(0, True), (0.6, False)]))
    return b


# ---- what the minion, missile and thrower mini-bosses send out ---------------------------------------

def boss18_missile():
    """The Feather Sprite's homing missile, nose up: a red-tipped steel shell with fins."""
    s = Svg(30, 56)
    s.poly([(4, 44), (9, 30), (9, 46)], RED, sw=2.5)
    s.poly([(26, 44), (21, 30), (21, 46)], RED, sw=2.5)
    s.path("M15 3 C22 11 22 22 21 46 L9 46 C8 22 8 11 15 3 Z", SILVER, sw=2.8)
    s.path("M15 3 C19 7 20.5 11 20.8 15 L9.2 15 C9.5 11 11 7 15 3 Z", RED, sw=2.2)
    s.circle(15, 24, 3.6, GEM_L, sw=1.8)
    s.rect(10.5, 44, 9, 5, GREY, rx=1.5, sw=2)
    s.save("Sprites/Boss/Boss18/missile")
    flame = Svg(20, 30)
    flame.path("M10 28 C3 18 4 8 10 2 C16 8 17 18 10 28 Z", DEEP_ORANGE, sw=2.2)
    flame.path("M10 22 C7 16 7 10 10 6 C13 10 13 16 10 22 Z", GOLD_L, stroke=None, sw=0)
    flame.save("Sprites/Boss/Boss18/missile_flame")


def _bullet_dart(fill, core):
    s = Svg(24, 43)
    s.group("scale(1.2)", lambda g: (g.path("M10 2 C16 12 18 22 14 34 L6 34 C2 22 4 12 10 2 Z", fill, sw=2.5),
                                      g.path("M10 9 C13 16 13 24 11 30 L9 30 C7 24 7 16 10 9 Z", core, stroke=None, sw=0)))
    return s


def _bullet_orb(fill, core, spikes):
    s = Svg(31, 31)
    s.group("scale(1.1)", lambda g: (g.poly(star_points(14, 14, 13, 8.5, spikes), fill, sw=2.2),
                                      g.circle(14, 14, 5, core, sw=1.8)))
    return s


def boss18_bullets():
    _bullet_dart(BROWN, GOLD_L).save("Sprites/Bullets/Boss/boss18_lock")


def boss21_bullets():
    _bullet_orb(STEEL, GEM_L, 8).save("Sprites/Bullets/Boss/boss21_fan")


def boss23_crate():
    """What the Coop Turret hurls: a little wooden crate of eggs, banded in steel."""
    s = Svg(44, 44)
    s.rect(4, 8, 36, 32, BROWN, rx=4, sw=3)
    for x in (15, 29):
        s.line(x, 10, x, 38, stroke=DEEP_ORANGE, sw=3)
    s.rect(2, 4, 40, 9, GREY, rx=3, sw=2.6)
    for x in (11, 22, 33):
        s.ellipse(x, 6, 5, 5.5, CREAM, sw=2.2)
    s.line(6, 24, 38, 24, stroke=STEEL, sw=3.2)
    s.save("Sprites/Boss/Boss23/crate")


def boss29_bullets():
    """The Hatchling Swarm's volley: a hatchling tumbling in half its shell; and its shots."""
    s = Svg(34, 36)
    s.circle(17, 13, 10, GOLD, sw=2.6)
    s.path("M3 21 L8 16 L13 22 L17 16 L21 22 L26 16 L31 21 C31 31 25 34 17 34 C9 34 3 31 3 21 Z", CREAM, sw=2.6)
    eyes(s, 13, 21, 11, 2.6, 1.5)
    s.poly([(15, 14), (19, 14), (17, 17.5)], ORANGE, sw=1.4)
    s.save("Sprites/Boss/Boss29/hatchling")
    _bullet_orb(RED, GOLD_L, 6).save("Sprites/Bullets/Boss/boss29_ring")
    _bullet_dart(MAGENTA, PINK).save("Sprites/Bullets/Boss/boss29_scatter")


def shell(fill, band, core):
    """The gunner's big shell: a finned egg-shaped round, nose down, about 0.6 units."""
    s = Svg(44, 64)
    s.poly([(6, 10), (14, 2), (16, 22)], band, sw=2.5)
    s.poly([(38, 10), (30, 2), (28, 22)], band, sw=2.5)
    s.path("M22 62 C40 46 40 22 34 12 C30 6 14 6 10 12 C4 22 4 46 22 62 Z", fill, sw=3)
    s.path("M8 30 C16 34 28 34 36 30 L36 38 C28 42 16 42 8 38 Z", band, sw=2)
    s.circle(22, 48, 5, core, sw=2)
    return s


def mini_boss_bullets():
    """The bullets of the saw, bomb, aiming and laser mini-bosses, in each boss's colours."""
    from level_bosses import dart, flame_of, scaled, spiked_orb
    shell(STEEL, RED, GOLD_L).save("Sprites/Bullets/Boss/boss17_shell")
    scaled(spiked_orb(RED, GOLD_L, 6), 1.0).save("Sprites/Bullets/Boss/boss17_burst")
    scaled(dart(INDIGO, GEM_L), 1.15).save("Sprites/Bullets/Boss/boss19_stream")
    scaled(spiked_orb(TEAL, MINT, 8), 1.1).save("Sprites/Bullets/Boss/boss19_lock")
    scaled(flame_of(MAGENTA, PINK), 1.15).save("Sprites/Bullets/Boss/boss22_aim")
    scaled(spiked_orb(GOLD, ORANGE, 10), 1.2).save("Sprites/Bullets/Boss/boss27_ring")
    scaled(dart(GREEN, MINT), 1.15).save("Sprites/Bullets/Boss/boss27_lock")


BOSSES = [boss5, boss6, boss7, boss8, boss9, boss10, boss11, boss12, boss13, boss14, boss15,
          boss16, boss17, boss18, boss19, boss20, boss21, boss22, boss23, boss24, boss25, boss26, boss27, boss28, boss29]
# Extra bodies some fights need, each drawn from its boss's folder.
EXTRAS = [(16, boss16_laser), (20, boss20_quarter), (20, boss20_half), (21, boss21_minion), (22, boss22_minion),
          (28, boss28_small)]
SPRITES = [boss24_saw, boss26_sickle, boss27_bomb, mini_boss_bullets]
SPRITES += [boss18_missile, boss18_bullets, boss21_bullets, boss23_crate, boss29_bullets]


def finish(b):
    """Folds the per-boss additions into the standard animations."""
    attack_events = getattr(b, "attack_events", None)
    if b.anims.get("attack", 1) is None:
        del b.anims["attack"]
    return attack_events


def build_one(b, folder):
    attack_events = finish(b)
    data = build_rig(b, folder)
    idle_events = getattr(b, "idle_events", None)
    changed = False
    if idle_events:
        data["animations"]["idle"]["events"] = [{"time": t, "name": n} for t, n in idle_events]
        changed = True
    if attack_events:
        data["animations"]["attack"]["events"] += [{"time": t, "name": n} for t, n in attack_events]
        data["animations"]["attack"]["events"].sort(key=lambda e: e["time"])
        changed = True
    if changed:
        for a in data["animations"].values():
            for e in a.get("events", []):
                data["events"].setdefault(e["name"], {})
        path = os.path.join(RES, "Anim", "Boss", b.name + ".json")
        with open(path, "w") as out:
            json.dump(data, out, indent=1)
            out.write("\n")


def build():
    for make in BOSSES:
        b = make()
        build_one(b, "Sprites/Boss/%s/" % b.name)
    for boss_id, make in EXTRAS:
        build_one(make(), "Sprites/Boss/Boss%d/" % boss_id)
    for make in SPRITES:
        make()


if __name__ == "__main__":
    build()
