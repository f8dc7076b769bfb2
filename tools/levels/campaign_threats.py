#!/usr/bin/env python3
"""Authors how the early campaign waves press the fighter (Levels/CampaignLevels.json), so a
player who never moves cannot sit out a level:

- Level 1, a new player's first level, stays gentle: no enemy shoots, but the waves that would
  only sway in place drop their rows down the screen one at a time, slowly, so every enemy
  passes the fighter's line of fire and the level always ends.
- Level 3's second and fourth waves aim single eggs at the fighter now and then: a fighter that
  sidesteps is never hit, one that stays put is.
- Diving waves: through most of the campaign an enemy dives at the fighter when it is shot; only
  the last levels send whole flocks hunting it, and no dive is quicker than a sidestep.
- Enemy health rises evenly from level 8 on, at the pace of the upgrades a player buys.
- The level bosses toughen more slowly from one to the next (campaign and boss mode alike).

Run tools/levels/enemy_looks.py after it: the looks follow the formations.

Run from the repository root; it edits the file in place and running it twice changes nothing."""
import json

PATH = "resources/Levels/CampaignLevels.json"
BOSS_PATH = "resources/Levels/BossLevels.json"

# The sixteen level bosses (ids 0-15), in the campaign and in boss mode alike: the first as it
# was, each next one a little tougher, so the last is a long fight a good player still wins.
MAIN_BOSSES = 16


def boss_health(boss_id):
    return 1250 + 380 * boss_id

# Row drops at this pace (seconds per row through the screen, and the flight in) in level 1.
ROW_DROP = {"typeOption": 4, "timeRun": 2.5}
# Aimed single eggs: each enemy fires at a random moment up to `max` seconds after the last.
AIMED_EGGS = {"isRandom": True, "IsFindPlayer": True, "speed": -2.4, "max": 16.0, "timeTobeginFire": 2.0}

# (level index, wave index) -> the wave's own settings and its egg settings.
WAVES = {
    (0, 0): (ROW_DROP, {}),
    (0, 3): (ROW_DROP, {}),
    (2, 1): ({}, AIMED_EGGS),
    (2, 3): ({}, AIMED_EGGS),
}


# Divers: before this level (index) an enemy of a diving wave dives at the fighter when it is hit
# and flies back to its place; from it on the whole flock hunts the fighter without end.
HUNTING_FROM = 58
DIVE_WHEN_HIT = 2
HUNT = 1
# The slowest a dive may be, seconds from the enemy's place to where the fighter was: fast enough
# to startle, slow enough to sidestep.
SLOWEST_DIVE = {DIVE_WHEN_HIT: 3.0, HUNT: 2.6}

# Enemy health from level 8 (index 7) on: an even rise the upgrades a player buys keep up with
# (the earlier levels keep their hand-set values).
HEALTH_FROM = 7


def basic_health(index):
    return round(12 + 1.2 * (index - HEALTH_FROM))


def main():
    with open(PATH) as f:
        data = json.load(f)
    levels = data["Data"]
    for (level, wave), (settings, eggs) in WAVES.items():
        record = levels[level]["basic"][wave]
        record.update(settings)
        record["veloboom"].update(eggs)
    for index, level in enumerate(levels):
        for wave, record in enumerate(level["basic"]):
            dive = record["findAndKill"]
            if dive["isfindPlayer"] and dive["typeOfFindPlayer"] in (DIVE_WHEN_HIT, HUNT):
                kind = DIVE_WHEN_HIT if index < HUNTING_FROM else HUNT
                dive["typeOfFindPlayer"] = kind
                dive["timespace"] = max(dive["timespace"], SLOWEST_DIVE[kind])
            if index >= HEALTH_FROM:
                record["health"] = basic_health(index)
        for record in level["Boss"]:
            if record["ID_BOSS"] < MAIN_BOSSES:
                record["health"] = boss_health(record["ID_BOSS"])
    with open(PATH, "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")
    with open(BOSS_PATH) as f:
        bosses = json.load(f)
    for level in bosses["Data"]:
        for record in level["Boss"]:
            if record["ID_BOSS"] < MAIN_BOSSES:
                record["health"] = boss_health(record["ID_BOSS"])
    with open(BOSS_PATH, "w") as f:
        f.write(json.dumps(bosses, indent=1) + "\n")


if __name__ == "__main__":
    main()
