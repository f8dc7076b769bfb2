#pragma once

#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/core/IMethorInGame.h"

namespace sky {
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace sky

#include "game/combat/Done_DestroyByContact.h"

enum class TypeMoveOfBulletPlayer { Flying = 0, Chasing = 1, Lightning = 2 };
enum class TypeBullet { Normal = 0, Overlap = 1 };

// One bullet of the fighters' weapons. Pooled: a weapon spawns it, sets heading, speed, scaling
// and damage factor, and starts it; it flies straight or homes, tests for a hit each frame along
// the way it travelled, hurts the body it meets and goes back to the pool.
class BuletPlayerController : public sky::Behaviour, public IMethorInGame {
public:
    static constexpr int kFighterCount = 7;
    using SpriteSet = std::array<std::shared_ptr<sky::Sprite>, kFighterCount>;

    TypeMoveOfBulletPlayer typeMoveOfBulletPlayer = TypeMoveOfBulletPlayer::Flying;
    TypeBullet typeBullet = TypeBullet::Normal;

    // Looks, set by the template.
    bool isUseSkin = false;
    bool isdan = true;
    sky::Ref<sky::SpriteRenderer> myrender;
    SpriteSet BasicImageSprites;
    SpriteSet SkinImageSprites;
    std::shared_ptr<sky::Sprite> SpritePhuBasicNo5;
    std::shared_ptr<sky::Sprite> SpritePhuSkinNo5;
    bool isNo5Phu = false;

    // Flight.
    float speed = 0.0f;
    float HeSoGiaToc = 0.0f;
    float hesoPhongto = 0.0f;
    float heso = 0.0f;
    float heSoScale = 0.0f;
    sky::Vec3 first{1.0f, 1.0f, 1.0f};
    float xDir = 0.0f;
    float yDir = 1.0f;
    bool isRun = false;
    bool isScale = false;
    float v = 0.0f;
    sky::Vec2 ScaleBullet{1.0f, 1.0f};

    // Homing.
    bool isFindEnemy = true;
    int gocbay = 90;
    float velospeed = 600.0f;
    float velo = 15.0f;
    sky::Ref<sky::Transform> spriteTransform;  // the drawn part, turned to the homing heading

    // Hit.
    int colliderMask = 0;
    int idFighter = 0;
    float damage = 0.0f;
    float timeLife = 1.5f;
    sky::Vec2 offset{0.1f, 0.2f};
    float bankinh = 1.5f;
    float dameOverlap = 0.0f;
    float heSoOverlap = 1.0f;
    float hesoDameTangdan = 1.0f;
    float give = 1.0f;
    bool isCanbeStop = false;

    // The life a straight shot gets: until it has risen this far at its start speed.
    static constexpr float kFlightRise = 10.0f;
    static constexpr float kChaseLife = 2.0f;
    // Homing looks at no more bodies than this, and only inside this box.
    static constexpr int kMaxScan = 100;
    static constexpr float kChaseHalfWidth = 3.0f;
    static constexpr float kChaseHalfHeight = 6.0f;

    // Shot with acceleration and growth; angle in degrees from straight up.
    void SetGocSpeed(float angle, float speed, float heso, float scaleFirst, float heSoScale);
    // Plain shot at the bullet's screen-proportional scale.
    void SetGocSpeed(float angle, float speed);
    void SetInfoBullet(int idFighter);
    void HeSoDameTangDan(float factor) { hesoDameTangdan = factor; }
    void Settime(float t) { timeLife = t; }
    void AddHeSoDameOverlap(float factor) { dameOverlap *= factor; }
    void RunIMethorInGameMove();
    void SetOnEnableFindAndKillPlayer() { isFindEnemy = true; }

    void RunIMethorInGame() override;
    void Stop() override;

    // The body being chased, while it is still the same use of its object.
    Done_DestroyByContact* Closest() const { return closest.get(); }
    // The sprite this shot shows (for tests and tools).
    const std::shared_ptr<sky::Sprite>& ShownSprite() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetDamage();
    void ApplyLook();
    bool HitTest();
    void Hit(Done_DestroyByContact* body);
    void Overlapthis();
    void Fly(float dt);
    void Chase(float dt);
    void Steer();
    void SteerTowards(sky::Vec2 target);

    sky::UseRef<Done_DestroyByContact> closest;
    sky::Vec2 m_lastTestPosition;
    float m_angularVelocity = 0.0f;
    sky::Vec2 m_velocity;
};
