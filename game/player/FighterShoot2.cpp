/*
 * Fires one bullet per level from a single point, spread evenly around straight up, with sound and
 * flash once per volley.
 */
#include "game/player/FighterShoot2.h"

#include "engine/core/Transform.h"
#include "game/player/BuletPlayerController.h"

void FighterShoot2::Fire(float dt) {
    if (Tick(CountDown2, Period(), dt)) Volley();
}

void FighterShoot2::Volley() {
    const int level = m_level;
    sodan = level;
    const sky::Vec3 muzzle = transform()->position();
    for (int i = 0; i < level; ++i) {
        // Level 2 gives -1 and 1 degrees, level 3 gives -2, 0 and 2.
        const float a = (static_cast<float>(i) - (static_cast<float>(level) - 1.0f) / 2.0f) * kFanStep;
        BuletPlayerController* bullet = Spawn(bulletTemplate, muzzle, a);
        if (bullet == nullptr) continue;
        bullet->SetGocSpeed(a, speed, heSoGiaToc, scale * ScaleBandau, heSoTangScale);
        Launch(bullet, dame);
    }
    PlayShot(shootAudio);
    Flash();
}
