#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/IMethorInGame.h"

namespace sky {
class Shot;
class ShotController;
class Sprite;
class Template;
}  // namespace sky

class MoveInLine;

// The gun of an ordinary enemy body: drops eggs at random intervals or at a fixed rate, straight
// down or aimed at the fighter; arms a homing or a multi-way emitter of the bullet-pattern
// library; arms the ring of bullets the body fires when it dies. The wave spawners configure it;
// a pooled body comes back with every mode off.
class Enemyshoot1 : public sky::Behaviour, public IMethorInGame {
public:
    // Below this height a gun neither fires nor counts down (the fighter's own zone).
    static constexpr float kLowestFiringY = -2.0f;
    static constexpr float kDefaultEggSpeed = -7.0f;
    static constexpr float kEmitterStartDelay = 0.2f;
    static constexpr int kDeathRings = 3;
    // The shortest wait between two eggs of a random gun.
    static constexpr float kShortestSingleInterval = 0.25f;

    int NoSpriteBullet = 0;
    sky::Template* bulletTemplate = nullptr;
    sky::UseRef<MoveInLine> bulletInstant;
    float speed_of_boom = kDefaultEggSpeed;
    std::vector<std::shared_ptr<sky::Sprite>> SpriteAllBulletEnemy;
    bool isNhieutia = false;
    bool isDuoi = false;
    bool israndom = false;
    bool isall = false;
    float max = 0.0f;
    float timeWaitFromSpawToSpawAllBullet = 0.0f;
    float firerate = 0.0f;
    bool IsFindPlayer = false;
    sky::Ref<sky::ShotController> Danduoi;
    sky::Ref<sky::ShotController> DanNhieutia;
    sky::Ref<sky::Shot> homingShot;
    sky::Ref<sky::Shot> nwayShot;
    std::array<sky::Ref<sky::Shot>, kDeathRings> NwayShotNhim{};
    bool isnhim = false;
    int soluonggai = 0;
    sky::Vec3 b;
    float timeTobeginFireFirstSingleBullet = 0.0f;
    float fireRateSpawSingleBullet = 0.0f;
    float fireRateSpawAllBullet = 0.0f;
    bool CanbeFireSingleBulet = false;

    void Setup(bool israndomValue, bool isallValue, float maxValue, float waitBeforeVolleys, float firerateValue,
               float speedOfBoom, bool isFindPlayer, float waitBeforeSingles);
    void Chase(int bulletNum, float bulletSpeed, float accelerationSpeed, float autoReleaseTime, float betweenDelay);
    void MultiRay(int bulletnum, float bulletSpeed, int wayNum, float giancach);
    void SetShootEnemyOnDie(bool isnhim1, int soluonggaiValue);
    void SetSpriteBullet(int No) { NoSpriteBullet = No; }
    void Dungban();
    // The body died: every mode stops and an armed death ring goes off.
    void OnBodyDied();
    // The sprite of this gun's bullets; the first when the number is out of the list.
    std::shared_ptr<sky::Sprite> BulletSprite() const;
    // Eggs fired so far in this use (for the HUD of the test flights and the tests).
    int ShotsFired() const { return m_shotsFired; }

    void RunIMethorInGame() override {}
    void Stop() override {}

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // The turn of an aimed egg's picture for a direction from the fighter to the gun: the angle of
    // the line, folded to the half turn the egg is drawn in. Level or on the gun it is still finite.
    static float AimRotation(sky::Vec2 direction);

private:
    void Fire();
    float NextSingleInterval() const;
    sky::Routine StartEmitters();

    int m_shotsFired = 0;
};
