#!/usr/bin/env python3
"""Writes the enemy look tables of the waves: the default looks of every formation id
(Levels/EnemyWaveAnimationData.json) and the campaign looks of every level and wave
(Levels/EnemyCampaignAnimationData.json), from the campaign's wave records.

Each group of a wave wears one enemy kind in one colour skin. New kinds join the campaign a few
levels apart, so a player meets them one at a time; the skins go round the groups so rows read
apart at a glance. Run from the repository root after changing the campaign waves or the group
sizes of the wave builder (game/scenes/WaveBuilder.cpp, kept in step by hand)."""
import json

FORMATIONS = 52
DEFAULT_GROUPS = [8, 8, 8]
GROUPS = {0: [], 1: [8, 8, 8, 8, 8], 2: [15, 20], 3: [18, 12], 4: [14], 5: [16], 6: [8, 8], 7: [10],
          8: [12, 7, 12], 9: [24], 10: [12, 20], 11: [35], 12: [10, 10], 13: [10, 10, 10], 14: [20, 20],
          15: [20, 20], 16: [10, 10, 5, 5], 17: [12, 12, 12], 18: [30], 19: [5, 5, 5, 5, 10],
          20: [10, 10, 10, 10], 21: [5, 5, 5, 5, 10], 22: [5, 5, 5, 5, 5], 23: [35], 24: [30], 25: [25],
          26: [25], 27: [25], 28: [35], 29: [40], 30: [5], 31: [43], 32: [43], 33: [40], 34: [30],
          35: [15, 18], 36: [40], 37: [30], 38: [40], 39: [35], 40: [12, 12, 12], 41: [12, 18],
          42: [6, 6, 11, 5], 43: [30], 44: [28], 45: [32], 46: [30], 47: [32], 48: [28], 49: [24], 50: [32],
          51: [27], 52: [19]}

# NameCreep values, in the order the campaign introduces them, with the level index of their
# first appearance.
KINDS = [(0, 0), (1, 3), (8, 6), (11, 9), (4, 12), (6, 15), (2, 18), (5, 21), (3, 24), (7, 27),
         (9, 30), (10, 36)]
SKINS = 5


def groups_of(formation):
    return GROUPS.get(formation, DEFAULT_GROUPS)


def look(kind, skin, group, count, explosion):
    return {"animationName": "idle", "nameCreep": kind, "nameSkin": skin,
            "x": list(range(count)), "y": [group] * count, "TypeExplosion": explosion}


def formation_looks(formation):
    looks = []
    for g, count in enumerate(groups_of(formation)):
        looks.append(look(0, (g + formation) % SKINS, g, count, g % 4))
    return {"CachXepEnemy": looks}


def campaign_wave_looks(level, wave_id, formation):
    met = [k for k, first in KINDS if first <= level]
    newest = met[-1]
    looks = []
    for g, count in enumerate(groups_of(formation)):
        # The newest kind leads the first group of the level's middle waves; the rest mix the
        # kinds met so far.
        if g == 0 and wave_id in (1, 2) and len(met) > 1:
            kind = newest
        else:
            kind = met[(level * 3 + wave_id * 2 + g) % len(met)]
        skin = (level + wave_id + g) % SKINS
        looks.append(look(kind, skin, g, count, (level + g) % 6))
    return looks


def main():
    with open("resources/Levels/CampaignLevels.json") as f:
        campaign = json.load(f)["Data"]

    wave_data = {"data": [formation_looks(i) if i > 0 else {"CachXepEnemy": []} for i in range(FORMATIONS + 1)]}

    levels = []
    for index, level in enumerate(campaign):
        waves = {}
        for w in level["basic"]:
            waves[w["ID"]] = {"typeWave": 1, "typeOfWave": w.get("TypeOfWave", 0),
                              "CachXepEnemy": campaign_wave_looks(index, w["ID"], w.get("TypeOfWave", 0))}
        for w in level["meteorite"]:
            kind = [k for k, first in KINDS if first <= index][-1]
            waves[w["ID"]] = {"typeWave": 0, "typeOfWave": w.get("TypeOfWave", 0),
                              "SetToMeteorite": look(kind, index % SKINS, 0, 0, 0), "CachXepEnemy": []}
        for w in level["Boss"]:
            waves[w["ID"]] = {"typeWave": 2, "typeOfWave": w.get("TypeOfWave", 0), "CachXepEnemy": []}
        levels.append({"idLevel": index, "listWave": [waves[i] for i in sorted(waves)]})

    with open("resources/Levels/EnemyWaveAnimationData.json", "w") as f:
        json.dump(wave_data, f, indent=1)
        f.write("\n")
    with open("resources/Levels/EnemyCampaignAnimationData.json", "w") as f:
        json.dump({"dataLevel": levels, "dataAll": {"listLevel": []}}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
