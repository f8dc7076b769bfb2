/*
 * Fires rows of parallel shots whose offsets depend on the level, while two sounds take turns.
 * Fire waits for the countdown, then runs the volley, the sound and the flash in that order.
 */
#include "game/player/FighterShoot3.h"

#include <cstdlib>

#include "engine/core/Transform.h"
#include "game/player/BuletPlayerController.h"

namespace {

struct Offset {
    float dx;
    float dy;
};

// Shot i of a volley of the given level (1 to 5 shots).
Offset ShotOffset(int level, int i) {
    const float fi = static_cast<float>(i);
    switch (level) {
        case 1: return {0.0f, 0.0f};
        case 2: return {-(fi - 0.5f) / FighterShoot3::kSpread, 0.3f};
        // At level 3 the outer shots sit 1/7 to each side and 0.075 lower than the middle one.
        case 3: return {-(fi - 1.0f) / FighterShoot3::kSpread, -0.075f * (fi - 1.0f) * (fi - 1.0f)};
        case 4: return {-(fi - 1.5f) / FighterShoot3::kSpread, -0.125f * std::abs(fi - 1.5f)};
        default: return {-(fi - 2.0f) / FighterShoot3::kSpread, -0.125f * std::abs(fi - 2.0f)};
    }
}

}  // namespace

// At level 14 the default rate gives 0.22 * 0.37, about 0.081 per volley.
float FighterShoot3::Period() const { return fireRate * kPeriodFactor[static_cast<size_t>(LevelIndex(static_cast<int>(kPeriodFactor.size())))]; }

void FighterShoot3::Fire(float dt) {
    if (!Tick(CountDown2, Period(), dt)) return;
    Volley();
    // At level 3 Volley has already played one sound, so the flag flips twice and the next volley
    // starts on the same sound again.
    PlayAlternating();
    Flash();
}

void FighterShoot3::Volley() {
    const int level = m_level;
    const int count = level < 5 ? level : 5;
    sodan = count;
    const sky::Vec3 muzzle = transform()->position();
    for (int i = 0; i < count; ++i) {
        const Offset o = ShotOffset(level, i);
        BuletPlayerController* bullet = Spawn(bulletTemplate, muzzle + sky::Vec3(o.dx, kRise + o.dy, 0.0f), 0.0f);
        if (bullet == nullptr) continue;
        bullet->SetGocSpeed(0.0f, speed, heSoGiaToc, scale * ScaleBandau, heSoTangScale);
        Launch(bullet, fixRate);
    }
    // The three-shot volley has a sound of its own on top of the cycle's, so both are heard.
    if (level == 3) PlayAlternating();
}

void FighterShoot3::PlayAlternating() {
    PlayShot(shootAudios[isPlay ? 1 : 0]);
    isPlay = !isPlay;
}
