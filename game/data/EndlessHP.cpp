/*
 * Computes endless health from formulas that change with the wave number, and boss health from a
 * table scaled by lap. Each result is logged before it is returned.
 */
#include "game/data/EndlessHP.h"

#include "game/bosses/BossTables.h"
#include "game/collection/RVDebug.h"

namespace Game::Data {

const EndlessHP& EndlessHP::Default() {
    static const EndlessHP table{Bosses::EndlessBossHP()};
    return table;
}

int EndlessHP::GetBasicHP(int w) const {
    int hp = 0;
    if (w == 1) {
        hp = 25;
    } else if (w == 2) {
        hp = 50;
    } else if (w == 3) {
        hp = 100;
    } else if (w <= 90) {
        const float linear = 35.4f * static_cast<float>(w) + 18.4f;
        // The cast drops the fraction: wave 4 gives 160 - 2.752 = 157.248, so 157.
        hp = static_cast<int>(-0.172 * w * w + static_cast<double>(linear));
    } else {
        // Wave 90 ends the formula above at 1811, and wave 91 starts this one at 1941.
        hp = static_cast<int>((-1.53 * w + 1894.0) + 0.0225 * w * w);
    }
    RVDebug::LogFormat("HEALTH BASIC WAVE {0}::{1}", w, hp);
    return hp;
}

int EndlessHP::GetMeteoriteHP(int w) const {
    const int hp = w <= 90 ? 12 * w : 10 * w;
    RVDebug::LogFormat("HEALTH METEOR WAVE {0}::{1}", w, hp);
    return hp;
}

int EndlessHP::GetBossHP(int id, int lap) const {
    // Being static, this flag is shared by every call and every table.
    static bool logged = false;
    const int base = Bosses::RowAt(bossHP, id, "EndlessHP bossHP", logged);
    const int hp = lap * base;
    RVDebug::LogFormat("HEALTH BOSS ID {0}::{1}", id, hp);
    return hp;
}

}  // namespace Game::Data
