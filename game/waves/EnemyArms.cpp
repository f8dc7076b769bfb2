/*
 * Passes firing and diving settings to an enemy body's components and forwards the body's life
 * events to them. ConfigureFromWave reads the settings from the wave, and ArmHatchedChick reads
 * them from the egg the chick came from. Both choose one of three firing styles by a number: 2 for
 * MultiRay, 1 for Chase, and anything else for the plain timed shots. isChickenChase on the body
 * records whether it dives, and the later start and hit events depend on it.
 */
#include "game/waves/EnemyArms.h"

#include "engine/core/GameObject.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/waves/Enemyshoot1.h"
#include "game/waves/FindAndFly2.h"
#include "game/waves/InfoWave.h"

namespace EnemyArms {

void ConfigureFromWave(Done_DestroyByContact& body, const InfoWave& wave) {
    if (Enemyshoot1* gun = body.GetComponent<Enemyshoot1>()) {
        // Must come before MultiRay or Chase, since both pick their bullet sprite from this index
        // as they run.
        gun->NoSpriteBullet = wave.sttSpriteBullet;
        if (wave.bulletChase == 2) {
            gun->MultiRay(wave.bulletnum, wave.bulletSpeed, wave.wayNum, wave.giancach);
        } else if (wave.bulletChase == 1) {
            gun->Chase(wave._BulletNum, wave._BulletSpeed, wave._AccelerationSpeed, wave._AutoReleaseTime,
                       wave._BetweenDelay);
        } else {
            gun->israndom = wave.isRandom;
            gun->isall = wave.isAll;
            gun->max = wave.max;
            gun->firerate = wave.firerate;
            gun->IsFindPlayer = wave.isBulletChase;
            gun->speed_of_boom = wave.speed;
            // Each wait is copied only when its mode is on; otherwise the gun keeps the value it
            // had.
            if (wave.isRandom) gun->timeTobeginFireFirstSingleBullet = wave.timeTobeginFire;
            if (wave.isAll) gun->timeWaitFromSpawToSpawAllBullet = wave.delay;
        }
    }
    FindAndFly2* dive = body.GetComponent<FindAndFly2>();
    // Written even when false, so a body reused from an earlier wave doesn't keep an old dive. A
    // body without the component is not marked as diving, whatever the wave asks.
    body.isChickenChase = wave.isfindPlayer && dive != nullptr;
    if (!body.isChickenChase) return;
    dive->typeMove = wave.typeOfFindPlayer;
    dive->timeBegin = wave.timeBegin;
    dive->timespace = wave.timespace;
    dive->wait_for_fly = wave.waitForFly;
    dive->ApplyKind(wave.typeOfFindPlayer);
}

void OnBodyStarted(Done_DestroyByContact& body) {
    // A body with isTrungGaLon set does not start its dive here, even when isChickenChase is true.
    if (!body.isChickenChase || body.isTrungGaLon) return;
    if (FindAndFly2* dive = body.GetComponent<FindAndFly2>()) dive->RunIMethorInGame();
}

// Unlike the start and hit events, this checks no flags, so a dive is stopped however it was
// started.
void OnBodyStopped(Done_DestroyByContact& body) {
    if (FindAndFly2* dive = body.GetComponent<FindAndFly2>()) dive->Stop();
}

void OnBodyHit(Done_DestroyByContact& body) {
    if (!body.isChickenChase || body.isTrungGaLon) return;
    if (FindAndFly2* dive = body.GetComponent<FindAndFly2>()) dive->OnBodyHit();
}

void OnBodyDied(Done_DestroyByContact& body) {
    if (Enemyshoot1* gun = body.GetComponent<Enemyshoot1>()) gun->OnBodyDied();
}

void ArmHatchedChick(const Done_DestroyByContact& egg, Done_DestroyByContact& chick) {
    Enemyshoot1* gun = chick.GetComponent<Enemyshoot1>();
    const Enemyshoot1* eggGun = egg.GetComponent<Enemyshoot1>();
    // The death ring passes on only from an egg that is not a boss and whose own gun has one
    // armed. The egg body's count wins when it is above zero: a body count of 0 with a gun count
    // of 7 gives the chick 7.
    if (gun != nullptr && !egg.isBoss && eggGun != nullptr && eggGun->isnhim) {
        gun->SetShootEnemyOnDie(true, egg.soluonggai > 0 ? egg.soluonggai : eggGun->soluonggai);
    }
    if (egg.isChickenChase) {
        if (FindAndFly2* dive = chick.GetComponent<FindAndFly2>()) {
            dive->SetUp(egg.typeMove, egg.times, egg.waitForFly, egg.timebegin);
            // This flag is what lets OnBodyStarted and OnBodyHit reach the chick's dive later.
            chick.isChickenChase = true;
        }
    }
    if (gun == nullptr) return;
    if (eggGun != nullptr) gun->NoSpriteBullet = eggGun->NoSpriteBullet;
    // The egg body carries these values for its chick; its own gun supplies only the sprite index
    // and the ring.
    if (egg.kieugacon == 2) {
        gun->MultiRay(egg.bulletnum, egg.bulletSpeed, egg.wayNum, egg.giancach);
    } else if (egg.kieugacon == 1) {
        gun->Chase(egg._BulletNum, egg._BulletSpeed, egg._AccelerationSpeed, egg._AutoReleaseTime, egg._BetweenDelay);
    } else {
        gun->israndom = egg.israndom;
        gun->isall = egg.isall;
        gun->max = egg.max;
        gun->firerate = egg.firerate;
        gun->IsFindPlayer = egg.IsFindPlayer;
        gun->speed_of_boom = egg.speed;
        if (egg.israndom) gun->timeTobeginFireFirstSingleBullet = egg.timeTobeginFire;
        if (egg.isall) gun->timeWaitFromSpawToSpawAllBullet = egg.delay;
    }
}

}  // namespace EnemyArms
