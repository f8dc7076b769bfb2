/*
 * Carries an enemy, egg, meteor or boss body through one use: set-up, hits, death and removal from
 * the wave. TakeDamage lowers the health and ends in BreakObject, which pays out drops and passes
 * to DieAsBoss or DieAsEnemy. Removal runs from Huy through Stop to LeaveWave, which takes the
 * body off the wave's list and recycles or destroys it. An egg first hatches a chick that takes
 * its place in the wave. Update brings back bodies that stay out of view too long.
 */
#include "game/combat/Done_DestroyByContact.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/MiniBoss1.h"
#include "game/collection/ObjectPool.h"
#include "game/collection/RVDebug.h"
#include "game/collection/SupportFunction.h"
#include "game/combat/Infomation_of_boss.h"
#include "game/combat/ManageSpawPresent.h"
#include "game/combat/ReciclePartical.h"
#include "game/core/GameLayers.h"
#include "game/core/GameplayControl.h"
#include "game/core/HealthBar.h"
#include "game/core/MGameManager.h"
#include "game/core/QuestControl.h"
#include "game/devtools/HackMode.h"
#include "game/player/PlayerController.h"
#include "game/save/EndlessSave.h"
#include "game/save/PlayerSave.h"
#include "game/waves/EnemyArms.h"
#include "game/waves/EnemyLook.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"

using Game::Core::GameMode;
using Game::Core::GameplayControl;
using Game::Core::GameState;
using Game::Core::MGameManager;
using Tovrin::Collection::ObjectPool;

namespace {

// About the half-width of a drawn chicken's body (its wings reach a little further): a shot
// that visibly lands on the body hits it.
constexpr float kBodyRadius = 0.32f;
constexpr float kRowBodyRadius = 0.6f;
constexpr float kChickScale = 0.72f * 0.8f;
constexpr float kHitFlashSeconds = 0.1f;

bool IsPlaying() {
    const MGameManager* manager = MGameManager::Instance();
    return manager != nullptr && manager->State() == GameState::Playing;
}

GameMode CurrentMode() {
    const MGameManager* manager = MGameManager::Instance();
    return manager != nullptr ? manager->Mode() : GameMode::Campaign;
}

// A missing fighter counts as alive, so its absence alone does not block damage.
bool FighterLives() {
    const Game::Core::PlayerController* player = Game::Core::PlayerController::Instance();
    return player == nullptr || player->IsLive();
}

// The boost is a share of the hit: 0.25 turns a hit of 10 into 12.5. Without a save it is 0 and
// hits stay as they are.
float DamageBoost() {
    const Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    const Game::Save::EndlessSave* endless = save != nullptr ? save->ENDLESS() : nullptr;
    return endless != nullptr ? endless->DmgBoost : 0.0f;
}

InfoWave* Wave() {
    WaveManager* manager = WaveManager::Instance();
    return manager != nullptr ? manager->InforWave() : nullptr;
}

}  // namespace

// --- Configuration ---------------------------------------------------------------------------

void Done_DestroyByContact::Translate_heart(float a, float b, bool isType30) {
    // The second value is not this body's own health: HatchChick gives it to the chick that comes
    // out of an egg.
    currentHealth = a;
    OriginalHealth = a;
    HealthOfEgg = b;
    if (Game::Core::HealthBar* bar = healthBar.get()) {
        if (isType30) {
            bar->Setup(a);
        } else {
            bar->Disable();
        }
    }
    // A row of big bodies takes hits over a wider circle than a flock of small ones.
    if (isEnemy) {
        if (sky::CircleCollider2D* circle = Mycollider2D.get()) circle->SetRadius(isType30 ? kRowBodyRadius : kBodyRadius);
    }
}

// Opens the collider and shows the bar, undoing what RunIMethorInGame did to a boss, so it has to
// come after that call.
void Done_DestroyByContact::SetHealthToBoss(float mau) {
    currentHealth = mau;
    OriginalHealth = mau;
    SetToMyColider(true);
    if (Game::Core::HealthBar* bar = healthBar.get()) bar->Setup(mau);
}

void Done_DestroyByContact::SetToMyColider(bool isEnable) {
    if (sky::CircleCollider2D* circle = Mycollider2D.get()) circle->SetEnabled(isEnable);
}

void Done_DestroyByContact::SetElectric(int no) {
    TYPE_OF_ELECTRIC = no;
    // Type 1 starts through a delaying routine, which needs an active object; types 2 and 3 begin
    // at once. Other values are only stored.
    if (no == 1) {
        if (gameObject()->activeInHierarchy()) StartRoutine("DelayBeginRayCast", DelayBeginRayCast());
    } else if (no == 2 || no == 3) {
        BeginRayCast();
    }
}

// Draws the present at once. OnEnable resets the present to none, so this has to be called after
// the body is enabled for its new use.
void Done_DestroyByContact::Translate_Present(const std::array<float, 11>& xacxuat, float xxxxx) {
    xacSuatRaQua = xxxxx;
    phantram_cong = xacxuat;
    TinhXacSuat();
}

void Done_DestroyByContact::TinhXacSuat() {
    const auto& p = phantram_cong;
    xs = sky::Random::Range(0.0f, 100.0f);
    // The first draw decides whether there is a present at all: with xacSuatRaQua at 20, about one
    // body in five carries one.
    if (!(xs < xacSuatRaQua)) {
        type_of_present = kPresentNone;
        return;
    }
    // The table holds rising bounds, not separate chances. Kind k owns the draws from p[k] up to
    // but not including p[k + 1], and kind 0 takes everything below p[1]. With p[1] = 10 and p[2]
    // = 25, a draw of 12 gives kind 1.
    auto kindIn = [&p](float r, int last) {
        if (r < p[1]) return 0;
        for (int k = 1; k <= last; ++k) {
            if (p[static_cast<size_t>(k)] <= r && r < p[static_cast<size_t>(k) + 1]) return k;
        }
        return -1;
    };
    int kind = -1;
    if (CurrentMode() == GameMode::Endless) {
        // Endless mode draws once over the whole table, so kinds 0 to 8 compete by the width of
        // their intervals.
        xacsuat__ = sky::Random::Range(0.0f, p[9]);
        kind = kindIn(xacsuat__, 8);
    } else if (sky::Random::Range(0.0f, 100.0f) < xacSuatRaBP) {
        // Outside endless mode kinds 7 and 8 have their own chance, xacSuatRaBP, and share only
        // the stretch from p[7] to p[9].
        xacsuat__ = sky::Random::Range(p[7], p[9]);
        kind = xacsuat__ < p[8] ? 7 : (xacsuat__ < p[9] ? 8 : -1);
    } else {
        // The draw stops at p[7], so this branch can give only kinds 0 to 6.
        xacsuat__ = sky::Random::Range(0.0f, p[7]);
        kind = kindIn(xacsuat__, 6);
    }
    // A draw on an upper bound falls in no interval and leaves the kind as it was.
    if (kind >= 0) type_of_present = kind;
}

// The flag changes how the body dies: DieAsEnemy then hatches a chick instead of scoring and
// removing the body. Stop clears it, so each use as an egg has to set it again.
void Done_DestroyByContact::SetupEgg(int loaiTrung) {
    isTrungGaLon = true;
    kieugacon = loaiTrung;
}

void Done_DestroyByContact::Chase(int bulletNum, float bulletSpeedValue, float accelerationSpeed,
                                  float autoReleaseTime, float betweenDelay) {
    _BulletNum = bulletNum;
    _BulletSpeed = bulletSpeedValue;
    _AccelerationSpeed = accelerationSpeed;
    _AutoReleaseTime = autoReleaseTime;
    _BetweenDelay = betweenDelay;
    // This replaces the kind that SetupEgg stored, so whichever of the two is called last decides
    // it.
    kieugacon = 1;
}

void Done_DestroyByContact::nhieutia(int bulletnum1, float bulletSpeed1, int wayNum1, float giancach1) {
    bulletnum = bulletnum1;
    bulletSpeed = bulletSpeed1;
    wayNum = wayNum1;
    giancach = giancach1;
}

void Done_DestroyByContact::Setup(bool israndomValue, bool isallValue, float maxValue, float delayValue,
                                  float firerateValue, float speedValue, bool isFindPlayer) {
    israndom = israndomValue;
    isall = isallValue;
    max = maxValue;
    delay = delayValue;
    firerate = firerateValue;
    speed = speedValue;
    IsFindPlayer = isFindPlayer;
}

void Done_DestroyByContact::Setup(bool israndomValue, bool isallValue, float maxValue, float delayValue,
                                  float firerateValue, float speedValue, int, bool isFindPlayer,
                                  float timeTobeginFireValue) {
    Setup(israndomValue, isallValue, maxValue, delayValue, firerateValue, speedValue, isFindPlayer);
    timeTobeginFire = timeTobeginFireValue;
}

void Done_DestroyByContact::SetUp(int typeMoveValue, float timesValue, float waitForFlyValue, float timebeginValue) {
    typeMove = typeMoveValue;
    times = timesValue;
    waitForFly = waitForFlyValue;
    timebegin = timebeginValue;
}

// --- Life cycle ------------------------------------------------------------------------------

void Done_DestroyByContact::Awake() {
    if (!Mycollider2D) Mycollider2D = GetComponent<sky::CircleCollider2D>();
    if (!skeletonEnemy) skeletonEnemy = Skeleton();
    // Collected once here; IsVisibleToCamera goes through this list every frame, so a drawable
    // added later does not count towards being seen.
    for (sky::Drawable* drawable : gameObject()->GetComponentsInChildren<sky::Drawable>(true)) {
        m_drawables.emplace_back(drawable);
    }
}

void Done_DestroyByContact::OnEnable() {
    // A new use starts from scratch: the last use's hit flash, unseen time, present and death are
    // forgotten.
    isTakingDmg = false;
    timeOutOfCam = 0.0f;
    m_strandedSeconds = 0.0f;
    isInvisible = false;
    type_of_present = kPresentNone;
    m_hasDied = false;
    if (sky::SkeletonAnimation* skeleton = skeletonEnemy.get()) skeleton->SetColor(sky::Color::White());
}

// Falls back to the first child when no skeleton is set on the body, and gives null when neither
// has one, so callers test the result.
sky::SkeletonAnimation* Done_DestroyByContact::Skeleton() const {
    if (sky::SkeletonAnimation* own = skeletonEnemy.get()) return own;
    if (transform()->childCount() == 0) return nullptr;
    return transform()->GetChild(0)->gameObject()->GetComponent<sky::SkeletonAnimation>();
}

void Done_DestroyByContact::RunIMethorInGame() {
    // Arms Stop: until this has run, Stop returns at once and the body stays on the wave's list.
    CanbeStop = true;
    if (isBoss) {
        // The boss script opens the body to hits, and shows its bar, once its entry is over.
        SetToMyColider(false);
        if (Game::Core::HealthBar* bar = healthBar.get()) bar->Disable();
        if (Infomation_of_boss* marker = myInfoBoss.get()) marker->RunIMethorInGame();
    } else {
        SetToMyColider(true);
    }
    EnemyArms::OnBodyStarted(*this);
}

void Done_DestroyByContact::Stop() {
    if (!CanbeStop) return;
    // Cleared before the calls below, so a Stop that comes back through them returns at once and
    // the body leaves the wave once.
    CanbeStop = false;
    isnhim = false;
    isTrungGaLon = false;
    StopElectric();
    EnemyArms::OnBodyStopped(*this);
    isChickenChase = false;
    if (isBoss) {
        if (Infomation_of_boss* marker = myInfoBoss.get()) marker->Stop();
        if (auto* script = dynamic_cast<IMethorInGame*>(methorBoss.get())) script->Stop();
        // A boss is destroyed, whereas other bodies go back to the pool for another use.
        LeaveWave(true);
        return;
    }
    LeaveWave(false);
}

// Takes the body off the wave's list and out of play, then lets the wave runner test for the
// wave's end. A body the pool never handed out leaves the list too (and is destroyed), so no wave
// can wait on it.
void Done_DestroyByContact::LeaveWave(bool destroyObject) {
    InfoWave* wave = Wave();
    // A body that is not on the list is left alone here, so a second call neither recycles it
    // again nor repeats the test for the wave's end. Huy deals with an enemy outside the list
    // itself.
    if (wave == nullptr || !wave->RemoveFromListDone(this)) return;
    wave->RefreshCountListDone();
    if (destroyObject) {
        sky::GameObject::Destroy(gameObject());
    } else {
        // Tweens go before the object does; one left running would move the body in its next use.
        sky::Tweens::KillTweensOf(gameObject(), true);
        ObjectPool::Recycle(gameObject());
    }
    if (WaveManager* manager = WaveManager::Instance()) manager->TruEnemy();
}

void Done_DestroyByContact::Huy() {
    // Removes the body without score or drops; those belong to the death path, which calls this as
    // its last part. Bodies with isCanBeDead off ignore it.
    if (!isCanBeDead) return;
    OriginalHealth = kRemovedHealth;
    currentHealth = kRemovedHealth;
    Stop();
    if (!ISENEMY) return;
    sky::GameObject* object = gameObject();
    // Stop already sent a listed body back; one outside the wave's list goes back here.
    if (!object->activeSelf() || object->IsPendingDestroy()) return;
    sky::Tweens::KillTweensOf(object, true);
    ObjectPool::Recycle(object);
}

// --- Hits and death --------------------------------------------------------------------------

void Done_DestroyByContact::TakeDamage(float dame) {
    const float d = dame + dame * DamageBoost();
    if (Game::Hack::HackMode::IsDebugDmg) RVDebug::Log("dame::" + sky::Log::Format("%g", d));
    // The flash starts before the health is lowered, and BreakObject comes last because a death
    // stops the routines, this flash included.
    if (!isTakingDmg && Skeleton() != nullptr && gameObject()->activeInHierarchy()) {
        StartRoutine("IE_SetTakeDmg", IE_SetTakeDmg());
    }
    // Outside play, or with the fighter dead, a hit still flashes and sounds but takes no health.
    if (FighterLives() && IsPlaying()) currentHealth -= d;
    if (Game::Core::HealthBar* bar = healthBar.get()) bar->UpdateHeath(currentHealth);
    // For fighter 3 the large sound plays first; a hit while it still sounds gets the small one,
    // and a hit during both adds nothing.
    if (GameplayControl* control = GameplayControl::Instance(); control != nullptr && control->FighterId() == 3) {
        if (!control->IsPlayingExploreLargeSound()) {
            control->PlayExploreLargeSound();
        } else if (!control->IsPlayingExploreSmallSound()) {
            control->PlayExploreSmallSound();
        }
    }
    EnemyArms::OnBodyHit(*this);
    BreakObject();
}

void Done_DestroyByContact::SetTakeDamageAnimation() {
    if (!isTakingDmg && gameObject()->activeInHierarchy()) StartRoutine("IE_SetTakeDmg", IE_SetTakeDmg());
}

sky::Routine Done_DestroyByContact::IE_SetTakeDmg() {
    // Hits that land while this is set do not restart the flash, so rapid fire cannot hold the
    // animation on its first frame.
    isTakingDmg = true;
    sky::SkeletonAnimation* skeleton = Skeleton();
    if (skeleton != nullptr && skeleton->HasAnimation("idle2")) {
        skeleton->SetAnimation(0, "idle2", false);
        // Queued behind the hit animation, so the rig returns to its loop without waiting for this
        // routine.
        skeleton->AddAnimation(0, "idle", true, 0.0f);
        co_await sky::WaitSeconds(skeleton->AnimationDuration("idle2"));
    } else if (skeleton != nullptr) {
        // Rigs without a hit animation blush for a moment instead.
        skeleton->SetColor(sky::Color{1.0f, 0.55f, 0.55f, 1.0f});
        co_await sky::WaitSeconds(kHitFlashSeconds);
        // Looked up again because the skeleton may have gone during the wait.
        if (sky::SkeletonAnimation* again = Skeleton()) again->SetColor(sky::Color::White());
    }
    isTakingDmg = false;
}

void Done_DestroyByContact::BreakObject() {
    // The explosion template is a condition too: without one a body does not break here, whatever
    // its health.
    if (currentHealth > 0.0f || phatnoRecicle == nullptr) return;
    // One death per use: a body that stays in play below zero health is not paid for again. The
    // whole ring and its halves stay in play after they break and die once more as the whole boss.
    if (m_hasDied) return;
    const bool isRingPart = specialBoss == SpecialBoss::MiniBoss1 || specialBoss == SpecialBoss::MiniBoss1Tachdoi ||
                            specialBoss == SpecialBoss::MiniBoss1Tach4;
    if (!isRingPart) m_hasDied = true;
    StopAllRoutines();
    // The stopped flash routine can no longer clear this itself, and a body that stays in play
    // would then never flash again.
    isTakingDmg = false;
    // Bodies with ISENEMY off only make the sound: no drops, explosion or removal follow from
    // here.
    if (!ISENEMY) {
        if (GameplayControl* control = GameplayControl::Instance()) control->PlayOtherBreakSound();
        return;
    }
    const sky::Vec3 position = transform()->position();
    // Parts of a splitting boss hand over to their boss; only the boss itself is a kill.
    const bool isKill = specialBoss == SpecialBoss::None;
    if (isKill) {
        if (ManageSpawPresent* drops = ManageSpawPresent::Instance()) drops->SpawPresenOnKillEnemy(*this);
        const MGameManager* manager = MGameManager::Instance();
        GameplayControl* control = GameplayControl::Instance();
        if (CurrentMode() != GameMode::Endless && manager != nullptr && control != nullptr) {
            const bool isNew = manager->IsNewLevel();
            const int m = isNew ? 200 : 150;
            const int c = isNew ? 1000 : 150;
            // The coin limit grows with the level. At level 10 it is (10 * 200 + 1000) * 0.1 = 300
            // on a new level and (10 * 150 + 150) * 0.1 = 165 on a replay.
            tienGioiHan = static_cast<int>((manager->Level() * m + c) * 0.1);
            // Each kill may drop coins only while the fighter holds fewer than the limit, so a
            // level's income from ordinary kills levels off.
            if (control->Coin() < tienGioiHan) {
                if (ManageSpawPresent* drops = ManageSpawPresent::Instance()) drops->ThaDuiGa(position);
            }
        }
    }
    if (isBoss) {
        DieAsBoss(position);
    } else {
        DieAsEnemy(position);
    }
}

void Done_DestroyByContact::DieAsBoss(sky::Vec3 position) {
    if (GameplayControl* control = GameplayControl::Instance()) control->PlayBossBreakSound();
    sky::Transform* effectAt = positionOfEffect_if_miniBosss.get();
    // A boss may name a point of its own for the blast; otherwise it goes off at the body's
    // position.
    ShowExposion(effectAt != nullptr ? effectAt->position() : position);
    StopAllRoutines();
    switch (specialBoss) {
        case SpecialBoss::None: {
            // Only the boss itself counts as a kill, never one of its parts.
            if (auto* quests = Game::Core::QuestControl::Instance()) quests->KillBoss();
            if (sky::Camera* camera = sky::Camera::main()) {
                sky::Transform* cam = camera->transform();
                // Runs on unscaled time, so a pause or slow motion does not hold it, and the
                // completion step puts the camera exactly back at its rest position.
                sky::Tweens::ShakePosition(cam, 1.0f, 0.3f, 100, 10.0f, true)
                    .SetUnscaled()
                    .OnComplete([cam] { cam->SetPosition({0.0f, 0.0f, sky::Camera::kRestZ}); });
            }
            if (CurrentMode() != GameMode::Endless) {
                if (ManageSpawPresent* drops = ManageSpawPresent::Instance()) drops->ThaNhieuDuiGa(effectAt, position);
            }
            // Comes after the drops because it destroys a listed boss, and effectAt may be part of
            // that boss.
            if (isCanBeDead) Huy();
            break;
        }
        // The ring's parts are not removed here. Each break moves the MiniBoss1 script to its next
        // stage, and the halves and quarters also say which part broke.
        case SpecialBoss::MiniBoss1:
            if (MiniBoss1* ring = miniBoss1.get()) ring->Status2();
            break;
        case SpecialBoss::MiniBoss1Tachdoi:
            if (MiniBoss1* ring = miniBoss1.get()) ring->Status3(NoMiniBoss1Part);
            break;
        case SpecialBoss::MiniBoss1Tach4:
            if (MiniBoss1* ring = miniBoss1.get()) ring->Status4(NoMiniBoss1Part);
            break;
        case SpecialBoss::ChildrMiniBoss3:
        case SpecialBoss::BossPart:
            break;
    }
}

void Done_DestroyByContact::DieAsEnemy(sky::Vec3 position) {
    ShowExposion(position);
    EnemyArms::OnBodyDied(*this);
    GameplayControl* control = GameplayControl::Instance();
    if (!isTrungGaLon) {
        if (isCanBeDead) {
            // Copied first, since Huy may hand the body back to the pool before the score is
            // added.
            const int score = scoreValue;
            Huy();
            if (control != nullptr) control->SetScore(control->Score() + score);
        }
        if (control != nullptr) {
            if (isEnemy) {
                control->PlayEnemyDeadSound();
            } else {
                control->PlayMeteorBreakSound();
            }
        }
        return;
    }
    // A cracking egg must not take further hits while it waits to hatch.
    SetToMyColider(false);
    sky::SkeletonAnimation* skeleton = Skeleton();
    if (skeleton != nullptr && skeleton->HasAnimation("dies")) {
        skeleton->SetAnimation(0, "dies", false);
    }
    // BreakObject has already stopped the older routines, so this one, started afterwards,
    // survives to hatch the chick.
    if (gameObject()->activeInHierarchy()) StartRoutine("Nogacon", Nogacon());
}

void Done_DestroyByContact::ShowExposion(sky::Vec3 position) {
    if (phatnoRecicle == nullptr) return;
    ObjectPool* pool = ObjectPool::instance();
    sky::GameObject* effect = ObjectPool::Spawn(phatnoRecicle, pool->EffectParent.get());
    if (effect == nullptr) return;
    effect->transform()->SetPosition(position);
    effect->transform()->SetLocalScale({ScaleExplosion, ScaleExplosion, ScaleExplosion});
    auto* particles = effect->GetComponent<ReciclePartical>();
    phatnoInstance = particles;
    if (particles == nullptr) return;
    particles->RunIMethorInGame();
    // Registered with the gameplay control, as hatched chicks are, after it has been started.
    if (GameplayControl* control = GameplayControl::Instance()) control->AddNewMethor(particles);
}

// --- Eggs ------------------------------------------------------------------------------------

sky::Routine Done_DestroyByContact::Nogacon() {
    sky::SkeletonAnimation* skeleton = Skeleton();
    if (skeleton != nullptr && skeleton->HasAnimation("dies")) {
        // With a death animation the chick appears one frame later; without one the egg waits
        // timeHatchWithoutAnimation seconds.
        co_await sky::NextFrame();
    } else {
        co_await sky::WaitSeconds(timeHatchWithoutAnimation);
    }
    HatchChick();
}

void Done_DestroyByContact::HatchChick() {
    // Undoes the switch-off in DieAsEnemy, so the egg does not go back to the pool with a dead
    // collider.
    SetToMyColider(true);
    InfoWave* wave = Wave();
    sky::GameObject* chickObject =
        gaconTemplate != nullptr ? ObjectPool::Spawn(gaconTemplate, transform()->parent()) : nullptr;
    auto* chick = chickObject != nullptr ? chickObject->GetComponent<Done_DestroyByContact>() : nullptr;
    if (chick == nullptr) {
        sky::Log::Warning("Done_DestroyByContact: an egg has no chick to hatch", this);
    } else {
        chickObject->transform()->SetPosition(transform()->position());
        EnemyAffterBreakEgg = chick;
        // The chick joins the wave before the egg leaves it in Huy below. The other way round, the
        // last egg could end the wave with its chick still to come.
        if (wave != nullptr) wave->AddHatched(chick);
        if (sky::SkeletonAnimation* look = chick->Skeleton()) {
            look->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            EnemyLook::Dress(*look, sauKhiNo.nameCreep, EnemyLook::SkinName(sauKhiNo.nameSkin), "idle");
        }
        const float scale = kChickScale * SupportFunction::FixedScreenAspect();
        chickObject->transform()->SetLocalScale({scale, scale, scale});
        // A pooled chick may have been an egg before; with the flag left on, its death would hatch
        // again instead of scoring.
        chick->isTrungGaLon = false;
        chick->scoreValue = scoreValue;
        // BreakObject needs an explosion, so a chick without one borrows the egg's, scale
        // included.
        if (chick->phatnoRecicle == nullptr) {
            chick->phatnoRecicle = phatnoRecicle;
            chick->ScaleExplosion = ScaleExplosion;
        }
        EnemyArms::ArmHatchedChick(*this, *chick);
        // The egg's second health value becomes the chick's full health. It is set before the
        // chick starts, so its first hit finds a proper value.
        chick->Translate_heart(HealthOfEgg, 0.0f, false);
        chick->RunIMethorInGame();
        if (GameplayControl* control = GameplayControl::Instance()) control->AddNewMethor(chick);
    }
    // Reached even when no chick could be made, so a failed hatch does not leave the egg holding
    // up the wave.
    Huy();
}

// --- Contacts and the fighter ----------------------------------------------------------------

void Done_DestroyByContact::OnTriggerEnter2D(sky::Collider2D* other) {
    if (other == nullptr) return;
    static constexpr std::string_view kIgnored[] = {"Enemy", "congmang", "congdan", "pow", "dandich", "type0",
                                                    "type1", "type2", "type3", "type4", "type5", "type6"};
    const std::string& otherTag = other->tag();
    // Contacts with these tags end here, before either the fighter or this body can be affected.
    for (std::string_view tag : kIgnored) {
        if (otherTag == tag) return;
    }
    // Tested for every remaining contact, ahead of the body's own removal: Huy may recycle this
    // body, and the fighter's death still needs the wave's list as it is.
    PlayerDie(other);
    if (otherTag == Game::Core::Tags::kDestroy && isCanBeDead) {
        Huy();
        return;
    }
    // An enemy shot is used up on a battu collider, while other bodies pass through it.
    if (tag() == Game::Core::Tags::kDandich && otherTag == Game::Core::Tags::kBattu && isCanBeDead) Huy();
}

void Done_DestroyByContact::PlayerDie(sky::Collider2D* collision) {
    if (collision == nullptr || collision->tag() != Game::Core::Tags::kPlayer) return;
    InfoWave* wave = Wave();
    // Touching the fighter kills only during play and while the wave still has bodies. IsPlaying
    // also proves that the manager used on the next line exists.
    if (wave == nullptr || wave->ListDone.empty() || !IsPlaying()) return;
    // Leaving the playing state first makes the check above fail for any other body that touches
    // the fighter, so one death is handled once.
    MGameManager::Instance()->SetState(GameState::Setup);
    Game::Core::PlayerController* player = Game::Core::PlayerController::Instance();
    constexpr size_t kFighterExplosion = 6;
    // The fighter's blast is entry 6 of the wave's list. A shorter list or an empty entry skips
    // the effect, but the fighter still dies.
    if (wave->ExplosionRecicle.size() > kFighterExplosion && wave->ExplosionRecicle[kFighterExplosion] != nullptr) {
        ObjectPool* pool = ObjectPool::instance();
        if (sky::GameObject* effect = ObjectPool::Spawn(wave->ExplosionRecicle[kFighterExplosion], pool->EffectParent.get())) {
            const float scale = wave->scaleExplosion.size() > kFighterExplosion ? wave->scaleExplosion[kFighterExplosion] : 1.0f;
            effect->transform()->SetPosition(player != nullptr ? player->CurrentPosition() : collision->transform()->position());
            effect->transform()->SetLocalScale({scale, scale, scale});
            if (auto* particles = effect->GetComponent<ReciclePartical>()) {
                particles->RunIMethorInGame();
                if (GameplayControl* control = GameplayControl::Instance()) control->AddNewMethor(particles);
            }
        }
    }
    if (player != nullptr) player->Dead();
}

// --- Boss hand-off ---------------------------------------------------------------------------

void Done_DestroyByContact::RunMethorBoss() {
    // An ID outside the table keeps whatever script was set before.
    if (ID_BOSS >= 0 && ID_BOSS < kBossScriptCount) methorBoss = bossScripts[static_cast<size_t>(ID_BOSS)];
    // The cast gives null both for a missing script and for one that is not an IMethorInGame, so
    // both end in the warning.
    if (auto* script = dynamic_cast<IMethorInGame*>(methorBoss.get())) {
        script->RunIMethorInGame();
    } else {
        sky::Log::Warningf("Done_DestroyByContact: boss %d has no boss script", ID_BOSS);
    }
}

// --- Every frame -----------------------------------------------------------------------------

bool Done_DestroyByContact::IsStranded() const {
    // Climbs through the parents because a group's tween carries its bodies along: a body at rest
    // inside a moving group is not stranded.
    for (const sky::Transform* t = transform(); t != nullptr; t = t->parent()) {
        if (sky::Tweens::CountTweensOf(t->gameObject()) > 0) return false;
    }
    return true;
}

bool Done_DestroyByContact::IsVisibleToCamera() const {
    // One visible part is enough. A body with no drawables counts as unseen.
    return std::any_of(m_drawables.begin(), m_drawables.end(), [](const sky::Ref<sky::Drawable>& drawable) {
        const sky::Drawable* d = drawable.get();
        return d != nullptr && d->isVisible();
    });
}

void Done_DestroyByContact::Update() {
    ElectricStep();
    isInvisible = !IsVisibleToCamera();
    InfoWave* wave = Wave();
    // Any body of a wave that sits unseen and unmoved, with no flight of its own or of its group
    // to bring it in, comes back to the middle, however many are left. The while is longer than
    // any formation keeps a body parked for its turn (formation 27's last run leaves at 16 s).
    constexpr float kStrandedSeconds = 30.0f;
    const sky::Vec3 here = transform()->position();
    // The time must be unbroken: a frame in view, a small move or a running tween sets it back to
    // 0.
    if (wave != nullptr && !isBoss && isInvisible &&
        sky::Vec3::Distance(here, m_strandedAt) < 1.0e-3f && IsStranded()) {
        m_strandedSeconds += sky::Time::deltaTime();
    } else {
        m_strandedSeconds = 0.0f;
    }
    m_strandedAt = here;
    // The larger of the two limits counts: with timeLimitOutOfCam at 10 the wait is still 30 s,
    // with 45 it is 45 s.
    if (m_strandedSeconds > std::max(kStrandedSeconds, timeLimitOutOfCam)) {
        sky::Tweens::KillTweensOf(gameObject());
        transform()->SetPosition({0.0f, 0.0f, 0.0f});
        m_strandedSeconds = 0.0f;
        timeOutOfCam = 0.0f;
        return;
    }
    constexpr size_t kFewLeft = 3;
    // Being seen only pauses this count and does not reset it, so separate spells out of view add
    // up within one use.
    if (wave == nullptr || wave->ListDone.size() > kFewLeft || !isInvisible) return;
    // The last few bodies of a wave must not hide off screen for good: after a while unseen they
    // come back to the middle.
    timeOutOfCam += sky::Time::deltaTime();
    if (timeOutOfCam > timeLimitOutOfCam) {
        // A tween still running would carry the body off again from the middle.
        sky::Tweens::KillTweensOf(gameObject());
        transform()->SetPosition({0.0f, 0.0f, 0.0f});
        timeOutOfCam = 0.0f;
    }
}
