#!/usr/bin/env python3
"""Authors how the early campaign waves press the fighter (Levels/CampaignLevels.json), so a
player who never moves cannot sit out a level:

- Level 1, a new player's first level, stays gentle: no enemy shoots, but the waves that would
  only sway in place drop their rows down the screen one at a time, slowly, so every enemy
  passes the fighter's line of fire and the level always ends.
- Level 3's second and fourth waves aim single eggs at the fighter now and then: a fighter that
  sidesteps is never hit, one that stays put is.

Run from the repository root; it edits the file in place and running it twice changes nothing."""
import json

PATH = "resources/Levels/CampaignLevels.json"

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


def main():
    with open(PATH) as f:
        data = json.load(f)
    levels = data["Data"]
    for (level, wave), (settings, eggs) in WAVES.items():
        record = levels[level]["basic"][wave]
        record.update(settings)
        record["veloboom"].update(eggs)
    with open(PATH, "w") as f:
        f.write(json.dumps(data, indent=1) + "\n")


if __name__ == "__main__":
    main()
