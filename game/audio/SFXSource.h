#pragma once

namespace Game::Audio {

// The sound-effect channels: one audio source each, playing one effect at a time. Effect and
// Click serve the menus; CoinCollect and up sound only during a level.
enum class SFXSource {
    Effect = 0,
    Click = 1,
    CoinCollect = 2,
    ItemCollect = 3,
    FighterEffect = 4,
    FighterShoot = 5,
    EnemyEffect = 6,
    EnemyShoot = 7,
    EnemyHit_Die = 8,
    Enemy_Pattern = 9,  // shots of the bullet-pattern library
    Boss_Die = 10,
};

constexpr int kSFXSourceCount = 11;
// The first of the in-level channels.
constexpr int kFirstInGameChannel = static_cast<int>(SFXSource::CoinCollect);

// The channel's name, as its source object is called ("?" for a value outside the channels).
const char* SFXSourceName(SFXSource channel);

}  // namespace Game::Audio
