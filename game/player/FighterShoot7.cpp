/*
 * Fires a main stream and a side pair on separate countdowns, each shot with its own random
 * scatter. Both periods are worked out again on every Fire call, so a level change takes effect at
 * once.
 */
#include "game/player/FighterShoot7.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/player/BuletPlayerController.h"

float FighterShoot7::StepFireRateMain() const {
    switch (m_level) {
        case 1: return 2.3f;
        case 2: return 2.5f;
        case 3: return 2.7f;
        // Level 4 gives 4 - 0.9 = 3.1, carrying on from the 2.7 of level 3. MainPeriod divides by
        // this, so the period drops from about 0.159 to 0.138.
        default: return static_cast<float>(m_level) - fixFireRateMainBullet;
    }
}

void FighterShoot7::Fire(float dt) {
    fireRateMain = MainPeriod();
    fireRateSide = SidePeriod();
    if (Tick(CountDown2, fireRateMain, dt)) MainShot();
    if (Tick(CountDown3, fireRateSide, dt)) SideShots();
}

void FighterShoot7::MainShot() {
    BuletPlayerController* bullet = Spawn(bulletTemplate, transform()->position() + a1, 0.0f);
    if (bullet != nullptr) {
        // Whole degrees from -5 to 4, as the upper bound is excluded.
        bullet->SetGocSpeed(static_cast<float>(sky::Random::Range(kScatterMin, kScatterMax)), speed);
        Launch(bullet, fixRateMain);
    }
    PlayShot(shootAudio);
}

void FighterShoot7::SideShots() {
    if (sideTemplate == nullptr) return;
    const struct {
        const sky::Ref<sky::Transform>* from;
        int heading;
    } sides[] = {{&left, 135}, {&right, 45}};
    for (const auto& side : sides) {
        BuletPlayerController* bullet = Spawn(sideTemplate, MuzzleOf(*side.from), 0.0f);
        if (bullet == nullptr) continue;
        // The side's base direction goes in gocbay, and the scatter is passed separately through
        // SetGocSpeed.
        bullet->gocbay = side.heading;
        bullet->SetGocSpeed(static_cast<float>(sky::Random::Range(kScatterMin, kScatterMax)), speed);
        Launch(bullet, fixRateSide);
    }
    sodan = 2;
}
