/*
 * Each time the countdown lets a volley through, the level picks its shape: side-by-side shots up
 * to level 3, a fan above that.
 */
#include "game/player/FighterShoot1.h"

#include "engine/core/Transform.h"
#include "game/player/BuletPlayerController.h"

void FighterShoot1::Fire(float dt) {
    if (Tick(CountDown2, Period(), dt)) Volley();
}

void FighterShoot1::Volley() {
    const int level = m_level;
    const sky::Vec3 muzzle = transform()->position() + b;
    if (level <= 3) {
        for (int i = 0; i < level; ++i) {
            // Centres the row on the muzzle: level 3 gives 0.1, 0 and -0.1.
            const float dx = ((static_cast<float>(level) - 1.0f) / 2.0f - static_cast<float>(i)) * kParallelGap;
            Shot(muzzle + sky::Vec3(dx, 0.0f, 0.0f), 0.0f, 0.0f);
        }
    } else {
        // The fan has one ray fewer than the level, so level 4 still fires three shots, now at -7,
        // 0 and 7 degrees.
        const int count = level - 1;
        for (int i = 0; i < count; ++i) {
            const float a = (static_cast<float>(i) - (static_cast<float>(level) - 2.0f) / 2.0f) * kFanStep;
            Shot(muzzle, a, -a);
        }
    }
    PlayShot(shootAudio);
    Flash();
}

void FighterShoot1::Shot(sky::Vec3 position, float rotation, float heading) {
    BuletPlayerController* bullet = Spawn(bulletTemplate, position, rotation);
    if (bullet == nullptr) return;
    bullet->SetGocSpeed(heading, speed, heSoGiaToc, scale * ScaleBandau, heSoTangScale);
    Launch(bullet, 1.0f);
}
