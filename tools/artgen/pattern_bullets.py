"""The bullets of the pattern bosses (ids 5-15): Sprites/Bullets/Boss/boss<id>_<attack>.

Every pattern boss fires four kinds of bullet, each drawn in the boss's own colours so a screen full
of patterns still tells whose they are: "fan" darts for the N-way lines, "aim" flames for the shots
at the fighter, "orb" spiked orbs for the random sprays, spirals and rings, and "seed" glowing seeds
for the homing shots. Like every boss bullet they are hard-edged and point up (the bullet turns to
its heading), never the cream ovals of the eggs.
"""
from level_bosses import dart, flame_of, scaled, spiked_orb
from svg import (BROWN, DEEP_ORANGE, GEM, GEM_D, GEM_L, GOLD, GOLD_L, GREEN, GREY, INDIGO, MAGENTA, MINT, ORANGE,
                 PINK, PURPLE, RED, SILVER, STEEL, TEAL, WHITE, Svg)


def seed(fill, core, glow):
    """A homing seed: a pointed capsule with a bright core and a soft halo, nose up."""
    s = Svg(24, 34)
    s.ellipse(12, 18, 11, 15, glow, stroke=None, sw=0, opacity=0.35)
    s.path("M12 3 C19 10 19 24 12 31 C5 24 5 10 12 3 Z", fill, sw=2.4)
    s.path("M12 10 C15 14 15 21 12 25 C9 21 9 14 12 10 Z", core, stroke=None, sw=0)
    s.circle(10.5, 13, 1.6, WHITE, stroke=None, sw=0, opacity=0.9)
    return s


# Per boss: (dart fill, dart core), (flame fill, flame core), (orb fill, orb core, spikes), (seed fill, core, glow).
LOOKS = {
    5: ((ORANGE, GOLD_L), (DEEP_ORANGE, GOLD), (GOLD, ORANGE, 8), (RED, GOLD_L, ORANGE)),
    6: ((STEEL, GEM_L), (GEM_D, GEM), (GREEN, MINT, 6), (PURPLE, PINK, GEM)),
    7: ((PINK, WHITE), (MAGENTA, PINK), (PINK, GOLD_L, 10), (MAGENTA, GOLD_L, PINK)),
    8: ((TEAL, MINT), (GREEN, GOLD_L), (MINT, WHITE, 8), (TEAL, GOLD_L, GREEN)),
    9: ((SILVER, WHITE), (STEEL, GEM_L), (GREY, SILVER, 12), (RED, SILVER, STEEL)),
    10: ((BROWN, GOLD_L), (DEEP_ORANGE, GOLD_L), (GOLD, BROWN, 7), (RED, GOLD, DEEP_ORANGE)),
    11: ((GEM_D, GEM_L), (INDIGO, GEM), (GEM, WHITE, 6), (PURPLE, GEM_L, GEM)),
    12: ((MINT, WHITE), (TEAL, MINT), (GREEN, GOLD_L, 8), (GEM, WHITE, MINT)),
    13: ((MAGENTA, PINK), (PURPLE, PINK), (GOLD, MAGENTA, 9), (RED, PINK, MAGENTA)),
    14: ((DEEP_ORANGE, GOLD_L), (RED, GOLD), (ORANGE, GOLD_L, 10), (GOLD, WHITE, ORANGE)),
    15: ((INDIGO, GEM_L), (PURPLE, PINK), (GEM_D, GEM_L, 8), (MAGENTA, GEM_L, PURPLE)),
}


def build():
    for boss_id, (fan, aim, orb, homing) in LOOKS.items():
        base = "Sprites/Bullets/Boss/boss%d_" % boss_id
        scaled(dart(*fan), 1.1).save(base + "fan")
        scaled(flame_of(*aim), 1.1).save(base + "aim")
        scaled(spiked_orb(*orb), 1.0).save(base + "orb")
        scaled(seed(*homing), 1.0).save(base + "seed")


if __name__ == "__main__":
    build()
