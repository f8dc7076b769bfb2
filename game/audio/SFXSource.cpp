/*
 * Turns a channel into text for log messages, with a range check before the table is read.
 */
#include "game/audio/SFXSource.h"

namespace Game::Audio {

const char* SFXSourceName(SFXSource channel) {
    // Indexed by enum value, so the order must match: EnemyHit_Die, 8, is the ninth name.
    static constexpr const char* kNames[kSFXSourceCount] = {
        "Effect",       "Click",       "CoinCollect",  "ItemCollect",   "FighterEffect", "FighterShoot",
        "EnemyEffect",  "EnemyShoot",  "EnemyHit_Die", "Enemy_Pattern", "Boss_Die",
    };
    const int index = static_cast<int>(channel);
    return index >= 0 && index < kSFXSourceCount ? kNames[index] : "?";
}

}  // namespace Game::Audio
