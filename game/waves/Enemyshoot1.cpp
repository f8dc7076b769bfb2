/*
 * Fires an enemy's bullets in several independent ways. Setup, Chase, MultiRay and
 * SetShootEnemyOnDie store the configuration; Update runs the timed volleys and random single
 * shots through Fire, while homing and fan shots come from separate controllers that StartEmitters
 * starts shortly after enabling. Dungban switches the timed and controller fire off, both on
 * disable and on death, so a reused gun must be configured again. OnBodyDied may then release one
 * last ring of bullets.
 */
#include "game/waves/Enemyshoot1.h"

#include <algorithm>

#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collection/ObjectPool.h"
#include "game/collection/RVDebug.h"
#include "game/collection/SupportFunction.h"
#include "game/core/GameplayControl.h"
#include "game/player/PlayerController.h"
#include "game/waves/MoveInLine.h"

using Tovrin::Collection::ObjectPool;

namespace {

// A missing or inactive controller is passed over.
void StartController(sky::ShotController* controller) {
    if (controller != nullptr && controller->gameObject()->activeInHierarchy()) controller->StartShotRoutine();
}

void StopController(sky::ShotController* controller) {
    if (controller != nullptr && controller->gameObject()->activeInHierarchy()) controller->StopShotRoutine();
}

}  // namespace

// The two waits are stored only for the modes switched on, so a caller may pass anything for the
// other.
void Enemyshoot1::Setup(bool israndomValue, bool isallValue, float maxValue, float waitBeforeVolleys,
                        float firerateValue, float speedOfBoom, bool isFindPlayer, float waitBeforeSingles) {
    israndom = israndomValue;
    isall = isallValue;
    max = maxValue;
    firerate = firerateValue;
    speed_of_boom = speedOfBoom;
    IsFindPlayer = isFindPlayer;
    if (israndom) timeTobeginFireFirstSingleBullet = waitBeforeSingles;
    if (isall) timeWaitFromSpawToSpawAllBullet = waitBeforeVolleys;
}

// Only prepares the homing emitter. isDuoi is what StartEmitters checks, so the call has to come
// before kEmitterStartDelay seconds have passed since enabling. Without a controller the flag
// stays unset. An autoReleaseTime of zero or less turns auto release off, and without a player the
// shot keeps its previous target.
void Enemyshoot1::Chase(int bulletNum, float bulletSpeed, float accelerationSpeed, float autoReleaseTime,
                        float betweenDelay) {
    sky::ShotController* controller = Danduoi.get();
    if (controller != nullptr) controller->gameObject()->SetActive(true);
    if (controller == nullptr) return;
    if (controller->entryCount() > 0) controller->SetAfterDelay(0, betweenDelay);
    if (sky::Shot* shot = homingShot.get()) {
        sky::ShotParams& p = shot->params();
        p.bulletCount = bulletNum;
        p.speed = bulletSpeed;
        p.accelerationSpeed = accelerationSpeed;
        p.useAutoRelease = autoReleaseTime > 0.0f;
        p.autoReleaseTime = autoReleaseTime;
        shot->SetBulletSprite(BulletSprite());
        if (auto* player = Game::Core::PlayerController::Instance()) shot->SetTarget(player->transform());
    }
    isDuoi = true;
}

// Prepares the fan emitter under the same timing rule as Chase, with isNhieutia as its flag.
void Enemyshoot1::MultiRay(int bulletnum, float bulletSpeed, int wayNum, float giancach) {
    sky::ShotController* controller = DanNhieutia.get();
    if (controller != nullptr) controller->gameObject()->SetActive(true);
    if (controller == nullptr) return;
    if (controller->entryCount() > 0) controller->SetAfterDelay(0, giancach);
    if (sky::Shot* shot = nwayShot.get()) {
        sky::ShotParams& p = shot->params();
        p.bulletCount = bulletnum;
        p.speed = bulletSpeed;
        p.wayCount = wayNum;
        shot->SetBulletSprite(BulletSprite());
    }
    isNhieutia = true;
}

// Every ring gets the same setup because OnBodyDied picks one at random. Passing false switches
// the ring objects off. A count of zero gives a step of 0 and so avoids dividing by zero.
void Enemyshoot1::SetShootEnemyOnDie(bool isnhim1, int soluonggaiValue) {
    isnhim = isnhim1;
    soluonggai = soluonggaiValue;
    for (const auto& ring : NwayShotNhim) {
        sky::Shot* shot = ring.get();
        if (shot == nullptr) continue;
        shot->gameObject()->SetActive(isnhim1);
        if (!isnhim1) continue;
        shot->params().bulletCount = soluonggaiValue;
        // Whole degrees, as the ring was always tuned: seven bullets sit 51 degrees apart.
        shot->params().angleStep = soluonggaiValue > 0 ? static_cast<float>(360 / soluonggaiValue) : 0.0f;
        shot->SetBulletSprite(BulletSprite());
    }
}

// isnhim is left alone because OnBodyDied reads it after calling this.
void Enemyshoot1::Dungban() {
    StopController(Danduoi.get());
    StopController(DanNhieutia.get());
    CanbeFireSingleBulet = false;
    isNhieutia = false;
    isDuoi = false;
    israndom = false;
    isall = false;
}

void Enemyshoot1::OnBodyDied() {
    Dungban();
    if (!isnhim) return;
    const int pick = sky::Random::Range(0, kDeathRings);
    if (sky::Shot* shot = NwayShotNhim[static_cast<size_t>(pick)].get()) {
        // The ring stays where the body died, also after the body itself is recycled.
        shot->transform()->SetParent(nullptr, true);
        shot->Fire();
        // Reattached right after firing, so the ring is with the body again for its next life.
        shot->transform()->SetParent(transform(), true);
    }
}

// An empty list gives null, and an index outside the list gives the first sprite with a warning.
std::shared_ptr<sky::Sprite> Enemyshoot1::BulletSprite() const {
    if (SpriteAllBulletEnemy.empty()) return nullptr;
    if (NoSpriteBullet < 0 || NoSpriteBullet >= static_cast<int>(SpriteAllBulletEnemy.size())) {
        RVDebug::LogWarning("Enemyshoot1: no bullet sprite " + std::to_string(NoSpriteBullet) + "; the first is used");
        return SpriteAllBulletEnemy.front();
    }
    return SpriteAllBulletEnemy[static_cast<size_t>(NoSpriteBullet)];
}

void Enemyshoot1::OnEnable() {
    m_shotsFired = 0;
    StartRoutine("StartEmitters", StartEmitters());
}

// The delay leaves time for the gun to be configured after it is enabled, and the flags are read
// only once it is over.
sky::Routine Enemyshoot1::StartEmitters() {
    co_await sky::WaitSeconds(kEmitterStartDelay);
    if (isDuoi) StartController(Danduoi.get());
    if (isNhieutia) StartController(DanNhieutia.get());
}

void Enemyshoot1::OnDisable() { Dungban(); }

void Enemyshoot1::Update() {
    // At or below this height the gun holds its fire and its timers stand still.
    if (transform()->position().y <= kLowestFiringY) return;
    const float dt = sky::Time::deltaTime();
    if (isall) {
        if (timeWaitFromSpawToSpawAllBullet >= 0.0f) {
            timeWaitFromSpawToSpawAllBullet -= dt;
            // Held at zero during the wait so that the first volley leaves in the very frame the
            // wait runs out. With a wait of 0.05 and frames of 0.02 s, the wait goes 0.03, 0.01,
            // -0.01, and the third frame fires.
            fireRateSpawAllBullet = 0.0f;
        }
        if (timeWaitFromSpawToSpawAllBullet < 0.0f) {
            if (fireRateSpawAllBullet <= 0.0f) {
                // Despite its name, firerate is the number of seconds between volleys; at zero a
                // volley leaves every frame.
                fireRateSpawAllBullet = firerate;
                Fire();
            }
            fireRateSpawAllBullet -= dt;
        }
    }
    if (israndom) {
        if (timeTobeginFireFirstSingleBullet >= 0.0f) {
            timeTobeginFireFirstSingleBullet -= dt;
            // The first interval is drawn once, during the wait, and starts counting only after
            // it. A wait of 1 s and a draw of 0.8 s put the first single shot at about 1.8 s.
            if (!CanbeFireSingleBulet) {
                CanbeFireSingleBulet = true;
                fireRateSpawSingleBullet = NextSingleInterval();
            }
        } else {
            if (fireRateSpawSingleBullet <= 0.0f) {
                fireRateSpawSingleBullet = NextSingleInterval();
                Fire();
            }
            fireRateSpawSingleBullet -= dt;
        }
    }
}

float Enemyshoot1::NextSingleInterval() const {
    // A gun tuned with no (or a tiny) longest interval still gives the fighter room between eggs.
    return std::max(sky::Random::Range(0.0f, std::max(max, 0.0f)), kShortestSingleInterval);
}

// Gives the tilt of the bullet's picture, treating the direction as a line with no front or back.
// The angle is folded into (-90, 90] and then turned by a quarter, so the result lies in [-90, 90)
// and the picture doesn't flip over. Straight up and straight down both give 0, while (1, 1) gives
// 45 - 90 = -45 and (-1, 1) goes 135, -45, 45. A zero direction has no angle and returns 0.
float Enemyshoot1::AimRotation(sky::Vec2 direction) {
    if (direction.x == 0.0f && direction.y == 0.0f) return 0.0f;
    float line = sky::Mathf::Atan2Deg(direction.y, direction.x);
    if (line > 90.0f) line -= 180.0f;
    if (line <= -90.0f) line += 180.0f;
    return line < 0.0f ? line + 90.0f : line - 90.0f;
}

void Enemyshoot1::Fire() {
    if (bulletTemplate == nullptr) return;
    ObjectPool* pool = ObjectPool::instance();
    sky::GameObject* object = ObjectPool::Spawn(bulletTemplate, pool->EnemyBulletParent.get());
    MoveInLine* bullet = object != nullptr ? object->GetComponent<MoveInLine>() : nullptr;
    // Only a spawned object that carries a MoveInLine counts as a shot.
    if (bullet == nullptr) return;
    ++m_shotsFired;
    bulletInstant = bullet;
    const sky::Vec3 muzzle = transform()->position();
    object->transform()->SetPosition(muzzle);
    const float aspect = SupportFunction::FixedScreenAspect();
    object->transform()->SetLocalScale({aspect, aspect, aspect});
    sky::Transform* picture = object->transform()->childCount() > 0 ? object->transform()->GetChild(0) : nullptr;
    if (auto* sprite = bullet->renderer.get()) sprite->SetSprite(BulletSprite());
    sky::Vec2 velocity{0.0f, speed_of_boom};
    float turn = 0.0f;
    if (IsFindPlayer) {
        const auto* player = Game::Core::PlayerController::Instance();
        const sky::Vec3 target = player != nullptr ? player->CurrentPosition() : muzzle;
        // This points from the player to the gun, so speed_of_boom must be negative to send the
        // bullet at the player. With the player straight below, b is (0, 1), and a speed of -3
        // gives (0, -3).
        b = sky::Vec3{muzzle.x - target.x, muzzle.y - target.y, 0.0f}.Normalized();
        turn = AimRotation({b.x, b.y});
        velocity = {speed_of_boom * b.x, speed_of_boom * b.y};
        RVDebug::Log("Speed of boom * b.y = " + std::to_string(speed_of_boom));
        RVDebug::Log("Speed of boom * b.y = " + std::to_string(b.y));
    }
    // Only the child picture is turned; the bullet's root keeps its rotation.
    if (picture != nullptr) picture->SetLocalEulerAngles({0.0f, 0.0f, turn});
    // The speed is set before the bullet is started, and the bullet is then added to the gameplay
    // control.
    bullet->ControlSpeed(velocity.x, velocity.y);
    bullet->RunIMethorInGame();
    if (auto* control = Game::Core::GameplayControl::Instance()) control->AddNewMethor(bullet);
}
