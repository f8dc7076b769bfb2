#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/combat/Electric.h"
#include "game/core/IMethorInGame.h"
#include "game/data/Point_Instantiate.h"

namespace sky {
class CircleCollider2D;
class Drawable;
class Collider2D;
class SkeletonAnimation;
class Template;
class Transform;
}  // namespace sky

class Infomation_of_boss;
class ReciclePartical;
class MiniBoss1;
namespace Game::Core {
class HealthBar;
}

// The split-boss role of a body.
// BossPart: a body of a boss made of several bodies whose script watches its health and takes it
// out of play itself (the twins), so its own death handling adds nothing further.
enum class SpecialBoss { None = 0, MiniBoss1 = 1, MiniBoss1Tachdoi = 2, MiniBoss1Tach4 = 3, ChildrMiniBoss3 = 4, BossPart = 5 };

// The health, damage and contact component of every enemy body: chickens, hatched chicks, eggs,
// meteorites, bosses and boss parts. Bodies are pooled and reused: what a configuration call sets
// stays into the next use unless set again, while the state of one use (time out of camera, the
// hit animation, the present roll, whether the body already died) starts afresh at every spawn.
class Done_DestroyByContact : public Electric, public IMethorInGame {
public:
    static constexpr int kBossScriptCount = 30;
    static constexpr float kRemovedHealth = 1000000.0f;
    static constexpr int kPresentNone = 9;
    static constexpr int kPresentUnrolled = 10;

    int ID_BOSS = 0;
    // The boss script started by the boss dispatch (a boss script is a behaviour that runs through
    // IMethorInGame).
    sky::Ref<sky::Behaviour> methorBoss;
    int NoMiniBoss1Part = 0;
    SpecialBoss specialBoss = SpecialBoss::None;
    bool isnhim = false;
    bool isTrungGaLon = false;
    bool ISENEMY = true;
    bool isEnemy = true;
    int doKhoBoss = 0;
    bool isBoss = false;
    int kieugacon = 0;
    bool isChickenChase = false;
    sky::Ref<sky::Transform> positionOfEffect_if_miniBosss;
    sky::Template* phatnoRecicle = nullptr;
    sky::UseRef<ReciclePartical> phatnoInstance;
    float ScaleExplosion = 0.0f;
    int scoreValue = 0;
    sky::Template* gaconTemplate = nullptr;
    float OriginalHealth = kRemovedHealth;
    float HealthOfEgg = 10000000.0f;
    sky::Ref<sky::SkeletonAnimation> skeletonEnemy;
    sky::Ref<sky::CircleCollider2D> Mycollider2D;
    float xacsuat__ = 0.0f;
    std::array<float, 11> phantram_cong{};
    Game::Data::Point_Instantiate sauKhiNo;
    bool CanbeStop = false;
    float xacSuatRaQua = 0.0f;
    float xacSuatRaBP = 0.0f;
    float xs = 0.0f;
    int _BulletNum = 0;
    float _BulletSpeed = 0.0f;
    float _AccelerationSpeed = 0.0f;
    float _AutoReleaseTime = 0.0f;
    float _BetweenDelay = 0.0f;
    int soluonggai = 0;
    bool isCanBeDead = true;
    int type_of_present = kPresentUnrolled;
    int tienGioiHan = 0;
    bool israndom = false;
    bool isall = false;
    float max = 0.0f;
    float delay = 0.0f;
    float firerate = 0.0f;
    float speed = 0.0f;
    bool IsFindPlayer = false;
    float timeTobeginFire = 0.0f;
    sky::UseRef<Done_DestroyByContact> EnemyAffterBreakEgg;
    int typeMove = 0;
    float times = 0.0f;
    float waitForFly = 0.0f;
    float timebegin = 0.0f;
    int bulletnum = 0;
    float bulletSpeed = 0.0f;
    int wayNum = 0;
    float giancach = 0.0f;
    // The boss scripts a boss template carries, by boss id (0 LV4_W9_BOSSSHOOT ... 29 MiniBoss7).
    std::array<sky::Ref<sky::Behaviour>, kBossScriptCount> bossScripts{};
    bool isTakingDmg = false;
    float timeOutOfCam = 0.0f;
    float timeLimitOutOfCam = 10.0f;
    bool isInvisible = false;
    // Seconds an egg whose look has no "dies" animation waits before its chick comes out.
    float timeHatchWithoutAnimation = 0.3f;
    // The boss marker of a boss body, started and stopped with it.
    sky::Ref<Infomation_of_boss> myInfoBoss;
    // The splitting ring boss this body is a part of (whole, half or quarter), told of its breaks.
    sky::Ref<MiniBoss1> miniBoss1;

    // Configuration.
    void Translate_heart(float a, float b, bool isType30);
    void SetHealthToBoss(float mau);
    float CurrentHealth() const { return currentHealth; }
    float GetCurrentHealth() const { return currentHealth; }
    void SetCurrentHealth(float value) { currentHealth = value; }
    float GetOriginalHealth() const { return OriginalHealth; }
    void SetScore(int sco) { scoreValue = sco; }
    void SetToMyColider(bool isEnable);
    void SetElectric(int no);
    void Translate_Present(const std::array<float, 11>& xacxuat, float xxxxx);
    void SetupEgg(int loaiTrung);
    void Chase(int bulletNum, float bulletSpeedValue, float accelerationSpeed, float autoReleaseTime,
               float betweenDelay);
    void nhieutia(int bulletnum1, float bulletSpeed1, int wayNum1, float giancach1);
    void Setup(bool israndomValue, bool isallValue, float maxValue, float delayValue, float firerateValue,
               float speedValue, bool isFindPlayer);
    void Setup(bool israndomValue, bool isallValue, float maxValue, float delayValue, float firerateValue,
               float speedValue, int isdanduoi, bool isFindPlayer, float timeTobeginFireValue);
    void SetUp(int typeMoveValue, float timesValue, float waitForFlyValue, float timebeginValue);

    // Play.
    void RunIMethorInGame() override;
    void Stop() override;
    void TakeDamage(float dame);
    void BreakObject();
    // Kills the fighter when the collider is the fighter's.
    void PlayerDie(sky::Collider2D* collision);
    void PlayerDie() { PlayerDie(nullptr); }
    void Huy();
    void RunMethorBoss();
    void SetTakeDamageAnimation();
    // The body died in this use (a body that cannot die keeps standing, but dies only once).
    bool HasDied() const { return m_hasDied; }
    // The drawn look of the body (its first child's skeleton).
    sky::SkeletonAnimation* Skeleton() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(sky::Collider2D* other) override;

private:
    void TinhXacSuat();
    void ShowExposion(sky::Vec3 position);
    void DieAsBoss(sky::Vec3 position);
    void DieAsEnemy(sky::Vec3 position);
    void LeaveWave(bool destroyObject);
    bool IsVisibleToCamera() const;
    sky::Routine IE_SetTakeDmg();
    sky::Routine Nogacon();
    sky::Routine IE_ShakeCamera();
    void HatchChick();

    float currentHealth = 0.0f;
    bool m_hasDied = false;
    // What the cameras see of the body, found once.
    std::vector<sky::Ref<sky::Drawable>> m_drawables;
    // A body left unseen with nothing to move it (a chick hatched where its egg waited off
    // screen) would hold its wave open for good: how long it has been so, and where.
    bool IsStranded() const;
    float m_strandedSeconds = 0.0f;
    sky::Vec3 m_strandedAt;

public:
    // The body's health bar, when it has one: hidden while a boss flies in, filled when the boss
    // script gives the body its health, and drawn down by every hit.
    sky::Ref<Game::Core::HealthBar> healthBar;
};
