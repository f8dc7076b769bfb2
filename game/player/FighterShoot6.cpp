/*
 * Runs the middle shot and the side pair on separate countdowns, both spawning from the same
 * bullet template with the same speed and scale.
 */
#include "game/player/FighterShoot6.h"

#include "engine/core/Transform.h"
#include "game/player/BuletPlayerController.h"

void FighterShoot6::Fire(float dt) {
    if (Tick(CountDown2, MiddlePeriod(), dt)) MiddleShot();
    if (Tick(CountDown3, SidePeriod(), dt)) SideShots();
}

void FighterShoot6::MiddleShot() {
    BuletPlayerController* bullet = Spawn(bulletTemplate, MuzzleOf(mid), 0.0f);
    // Sound and flash follow even when no bullet could be spawned.
    if (bullet != nullptr) {
        bullet->SetGocSpeed(0.0f, ShotSpeed(), heSoGiaToc, ShotScale(), heSoTangScale);
        Launch(bullet, Factor(CoeffiecientBlmid));
    }
    PlayShot(shootAudio);
    Flash();
}

void FighterShoot6::SideShots() {
    for (const sky::Ref<sky::Transform>* side : {&left, &right}) {
        BuletPlayerController* bullet = Spawn(bulletTemplate, MuzzleOf(*side), 0.0f);
        if (bullet == nullptr) continue;
        // Marks the side bullets apart from the middle one, which never has this flag set here.
        bullet->isNo5Phu = true;
        bullet->SetGocSpeed(0.0f, ShotSpeed(), heSoGiaToc * heSoGiamSpeed, ShotScale(), heSoTangScale);
        Launch(bullet, Factor(Coefficient));
    }
    sodan = 2;
}
