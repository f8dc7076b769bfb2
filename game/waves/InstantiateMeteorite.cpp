/*
 * Runs a timed shower of falling bodies and decides what each thrown body carries. SetupFromRecord
 * turns a record and the difficulty's numbers into the fields that the later steps read, and
 * RunIMethorInGame resets the clocks and builds the running drop sums. From then on Update keeps
 * time and calls Fire0, which picks a throw point, lets ThrowOne spawn and configure the body, and
 * enters it in the wave's ListDone. That list also decides the end: Update calls the wave runner
 * once the time is up and the list is empty. The settings, and the throw points built by Start,
 * must be in place before the first throw.
 */
#include "game/waves/InstantiateMeteorite.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collection/ObjectPool.h"
#include "game/collection/SupportFunction.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/data/DifficultConfig.h"
#include "game/data/FighterType.h"
#include "game/player/PlayerController.h"
#include "game/save/PlayerSave.h"
#include "game/waves/EnemyLook.h"
#include "game/waves/Enemyshoot1.h"
#include "game/waves/InfoWave.h"
#include "game/waves/MoveInLine.h"
#include "game/waves/WaveManager.h"

using Tovrin::Collection::ObjectPool;

namespace {

// Eggs slow down above this level: level 40 still gets full speed, level 41 gets 0.8 of it.
constexpr int kLevelOfSlowerEggs = 40;
// The Electric value that turns enemy throws into rows of three.
constexpr int kRowElectric = 1;

// Without a save instance the answer is false, so RunIMethorInGame then treats fighters 3 to 6 as
// locked.
bool IsUnlocked(int fighter) {
    const Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    return save != nullptr && save->Fighter_Get(static_cast<Game::Data::FighterType>(fighter)).IsUnlocked;
}

}  // namespace

// The shell gets the truncated share and the chick the remainder, so no point is lost to rounding:
// total 10 with weights 1 and 4 gives 2 and 8. The clamp leaves both at least 1 at extreme ratios:
// total 5 at ratio 0.01 gives 1 and 4.
InstantiateMeteorite::EggSplit InstantiateMeteorite::SplitEggHealth(int total, float shellWeight, float totalWeight) {
    float ratio = totalWeight > 0.0f ? shellWeight / totalWeight : 0.5f;
    // Written as a negated test so that a NaN ratio, which fails both comparisons, also falls back
    // to one half.
    if (!(ratio > 0.0f && ratio < 1.0f)) ratio = 0.5f;
    EggSplit split;
    // Below 2 the clamp's upper bound would drop under its lower bound, so this case is handled
    // apart and both sides get 1.
    if (total < 2) {
        split.shell = std::max(total, 1);
        split.chick = 1;
        return split;
    }
    split.shell = std::clamp(static_cast<int>(static_cast<float>(total) * ratio), 1, total - 1);
    split.chick = total - split.shell;
    return split;
}

void InstantiateMeteorite::SetupFromRecord(const Game::Data::InfoLevel::Meteorite& r,
                                           const Game::Core::Meteorite_DifficultConfig& c, int level,
                                           int endlessHealth) {
    isRock = r.isMeteorite;
    SetAnimationMeteorite(level);
    const float aspect = SupportFunction::FixedScreenAspect();
    // For an egg the two names cross over: health_of_rock takes the whole, from healthOfEgg, and
    // HealthOfEgg takes the shell, from health. ThrowOne finds the chick's share by subtraction.
    // With c.health 2, healthOfEgg 50 and health 20, the whole is 100, the shell 40 and the chick
    // 60.
    if (r.isTrung) {
        health_of_rock = static_cast<int>(c.health * static_cast<float>(r.healthOfEgg));
        HealthOfEgg = static_cast<int>(c.health * static_cast<float>(r.health));
    } else {
        health_of_rock = static_cast<int>(c.health * static_cast<float>(r.health));
    }
    if (endlessHealth > 0) {
        health_of_rock = endlessHealth;
        if (r.isTrung) {
            // The record's proportion of shell to whole, not truncated to a whole number first.
            const EggSplit split = SplitEggHealth(endlessHealth, c.health * static_cast<float>(r.health),
                                                  c.health * static_cast<float>(r.healthOfEgg));
            HealthOfEgg = split.shell;
        }
    }
    // Update uses fireRate as seconds between throws, so a larger value thins the shower. In the
    // scale and speed lines below, a record value equal to its divisor leaves the difficulty's
    // number as it is: scaleMin 0.6 gives exactly c.kmin.
    fireRate = c.fireRate * r.fireRate * aspect / 0.6f;
    kmin = c.kmin * r.scaleMin / 0.6f;
    kmax = c.kmax * r.scaleMax / 1.3f;
    speedy = c.speedy * r.speedy / 1.2f;
    speedx = r.speedx;
    if (speedy > 0.0f) {
        // A shower always falls: throw points sit at the top and the sides above the screen.
        sky::Log::Warningf("InstantiateMeteorite: level %d wave %d shower speed %.2f points up; it falls instead",
                           level, r.ID, speedy);
        // Fire0 relies on this sign: it sets a rightward speedx to minus speedy times the screen
        // ratio, which would come out leftward if speedy were positive.
        speedy = -speedy;
    }
    Electric = r.typeElectric;
    istrung = r.isTrung;
    isnhim = r.isNhim;
    soluongGai = r.soluonggai;
    isdanduoi = r.findAndKill.isdanduoi;
    isfindPlayer = r.findAndKill.isfindPlayer;
    typeOfFindPlayer = r.findAndKill.typeOfFindPlayer;
    timespace = r.findAndKill.timespace;
    waitForFly = r.findAndKill.waitForFly;
    timeBegin = r.findAndKill.timeBegin;
    bulletnum = r.mutibullet.bulletnum;
    bulletSpeed = r.mutibullet.bulletSpeed;
    wayNum = r.mutibullet.wayNum;
    giancach = r.mutibullet.giancach;
    _BulletNum = r.Setdanduoi._BulletNum;
    _BulletSpeed = r.Setdanduoi._BulletSpeed;
    _AccelerationSpeed = r.Setdanduoi._AccelerationSpeed;
    _AutoReleaseTime = r.Setdanduoi._AutoReleaseTime;
    _BetweenDelay = r.Setdanduoi._BetweenDelay;
    // A copy: the record itself never changes during play.
    xaxsuat_raqua = r.mypresent;
    // Pads a short record with zeros and cuts a long one, because RunIMethorInGame indexes entries
    // 0 to 8 without checking the size.
    xaxsuat_raqua.resize(9, 0.0f);
    xacSuatRaQua = r.xacSuatRaQua;
    xacSuatRaBP = r.xacSuatRaBP;
    // A rock skips this block and leaves the firing fields as they were; ThrowOne does not arm
    // rocks.
    if (!isRock) {
        const Game::Data::InfoLevel::BulletEggs& v = r.veloboom;
        israndom = v.isRandom;
        max = c.veloboom_max * static_cast<float>(v.max) / 1.3f;
        isall = v.isall;
        delay_bullet = v.delay;
        firerate = v.fireRate;
        speed = c.veloboom_speed * (level > kLevelOfSlowerEggs ? 0.8f : 1.0f) * v.speed / 1.3f;
        IsFindPlayer = v.IsFindPlayer;
        if (r.typeElectric == kRowElectric) {
            israndom = false;
            isall = false;
        }
    }
}

// Copies the look, so later changes to the wave's own entry do not reach this spawner. If the
// wave, the runner or the look is null, SetColor becomes a default-built look and hasColor is
// false.
void InstantiateMeteorite::SetAnimationMeteorite(int level) {
    const InfoWave* wave = infoWave.get();
    const WaveManager* runner = waveManager.get();
    const Game::Data::Point_Instantiate* look =
        (wave != nullptr && runner != nullptr) ? wave->SetAnimationMeteorite(level, runner->WaveOrder() - 1) : nullptr;
    hasColor = look != nullptr;
    SetColor = look != nullptr ? *look : Game::Data::Point_Instantiate{};
}

void InstantiateMeteorite::Start() { BuildThrowPoints(); }

// With an aspect of 1, temp1 runs along y 5 from x -2.8 to 2.52. temp2 starts at (2.8, 8.136) and
// goes outwards and down in steps of 0.28 and 0.5 to (8.12, -1.364); temp3 is its mirror image on
// the left.
void InstantiateMeteorite::BuildThrowPoints() {
    coefficient = SupportFunction::FixedScreenAspect();
    const float c = coefficient;
    for (int i = 0; i < kThrowPoints; ++i) {
        const float fi = static_cast<float>(i);
        const float sideY = (5.6f * c) * (5.6f * c) / 10.0f + 5.0f - 0.5f * fi;
        temp1[static_cast<size_t>(i)] = {-2.8f * c + 0.28f * c * fi, 5.0f, 0.0f};
        temp2[static_cast<size_t>(i)] = {2.8f * c + 0.28f * c * fi, sideY, 0.0f};
        temp3[static_cast<size_t>(i)] = {-2.8f * c - 0.28f * c * fi, sideY, 0.0f};
    }
}

// Turns nine drop chances into running sums, so that a chance is the gap between two neighbours:
// 0.1, 0.2, 0 becomes 0, 0.1, 0.3, 0.3. Locked entries are zeroed before the summing, which makes
// their gaps zero wide. Those zeros stay in xaxsuat_raqua until the next SetupFromRecord.
void InstantiateMeteorite::RunIMethorInGame() {
    for (int k = 3; k <= 6; ++k) {
        if (!IsUnlocked(k)) xaxsuat_raqua[static_cast<size_t>(k)] = 0.0f;
    }
    xacxuat_congdon[0] = 0.0f;
    float sum = 0.0f;
    for (size_t i = 0; i < 9; ++i) {
        sum += xaxsuat_raqua[i];
        xacxuat_congdon[i + 1] = sum;
    }
    xacxuat_congdon[10] = sum;
    CountDown = 0.0f;
    CountDown2 = 0.0f;
    delay = kShowerTime;
    m_thrown = 0;
    isRunUpdate = true;
    // Entries left from earlier would hold back the end of this shower, since Update waits for the
    // list to empty.
    if (InfoWave* wave = infoWave.get()) wave->ListDone.clear();
}

void InstantiateMeteorite::Update() {
    if (!isRunUpdate) return;
    const Game::Core::PlayerController* player = Game::Core::PlayerController::Instance();
    // The shower waits, its clock too, while the fighter is down.
    if (player == nullptr || !player->gameObject()->activeInHierarchy()) return;
    const float dt = sky::Time::deltaTime();
    // The lead-in comes on top of the shower time: delay starts to fall only afterwards, so
    // throwing stops about 21 s of live play after the start.
    if (CountDown2 < kLeadIn) {
        CountDown2 += dt;
        return;
    }
    delay -= dt;
    // Past this point nothing more is thrown, and the check repeats each frame until the last body
    // has left the list. A missing wave counts as an empty list, so the shower can still end.
    if (delay < 0.0f) {
        InfoWave* wave = infoWave.get();
        if (wave != nullptr) wave->RefreshCountListDone();
        if (wave == nullptr || wave->ListDone.empty()) {
            // Cleared before the call, so that a runner which starts this spawner again at once
            // does not have its new flag wiped.
            isRunUpdate = false;
            if (WaveManager* runner = waveManager.get()) runner->NextWaveMeteorite();
        }
        return;
    }
    CountDown += dt;
    if (CountDown <= fireRate) return;
    // The overshoot is dropped, not carried over, so a long frame gives one throw instead of a
    // burst to catch up.
    CountDown = 0.0f;
    // ThrowOne fills one column per call, so a full row takes three calls in the same frame.
    const int bodies = (!isRock && Electric == kRowElectric) ? 3 : 1;
    for (int i = 0; i < bodies; ++i) Fire0();
}

void InstantiateMeteorite::Fire0() {
    const int index = sky::Random::Range(0, kThrowPoints);
    if (speedx == 0.0f) {
        vitritaothienthach = temp1[static_cast<size_t>(index)];
    } else if (speedx < 0.0f) {
        vitritaothienthach = temp2[static_cast<size_t>(index)];
    } else {
        vitritaothienthach = temp3[static_cast<size_t>(index)];
    }
    Done_DestroyByContact* body = ThrowOne();
    // Later bodies slant with the screen's proportions; the side keeps its sign on a falling shower.
    const float heightOverWidth = static_cast<float>(sky::Screen::height()) / static_cast<float>(sky::Screen::width());
    // The first body flies with the record's speedx, later ones with this slant. With speedx -2,
    // speedy -3 and a 1080 x 1920 screen, speedx becomes -5.33 and stays there. Zero stays zero,
    // so a shower from the top keeps falling straight.
    if (speedx < 0.0f) speedx = speedy * heightOverWidth;
    if (speedx > 0.0f) speedx = -speedy * heightOverWidth;
    // A failed spawn is neither counted nor listed, so it cannot delay the end of the shower.
    if (body == nullptr) return;
    ++m_thrown;
    if (InfoWave* wave = infoWave.get()) wave->ListDone.emplace_back(body);
    body->RunIMethorInGame();
    if (auto* control = Game::Core::GameplayControl::Instance()) control->AddNewMethor(body);
}

Done_DestroyByContact* InstantiateMeteorite::ThrowOne() {
    InfoWave* wave = infoWave.get();
    sky::Transform* group = wave != nullptr ? wave->groupenemy[0].get() : nullptr;
    Done_DestroyByContact* body = nullptr;
    if (isRock) {
        sky::GameObject* object = ObjectPool::Spawn(DoneEnemy[0], vitritaothienthach, sky::Quat::Identity());
        body = object != nullptr ? object->GetComponent<Done_DestroyByContact>() : nullptr;
        if (body == nullptr) return nullptr;
        const int pick = sky::Random::Range(0, 3);
        if (anh[static_cast<size_t>(pick)]) {
            if (auto* sprite = object->GetComponentInChildren<sky::SpriteRenderer>()) sprite->SetSprite(anh[static_cast<size_t>(pick)]);
        }
        // The floor of 0.05 keeps the divisions by k1 finite. Small rocks are faster and weaker:
        // k1 0.5 with speedy -3, health 100 and coefficient 1 falls at -6 with 50 health.
        k1 = std::max(sky::Random::Range(kmin, kmax), 0.05f);
        if (auto* mover = object->GetComponent<MoveInLine>()) mover->ControlSpeed(speedx / k1, speedy / k1);
        body->Translate_heart(k1 * static_cast<float>(health_of_rock) / coefficient, 0.0f, false);
        object->transform()->SetLocalScale({k1, k1, 1.0f});
        if (object->transform()->childCount() > 0) {
            const float s = kRockPictureScale * k1;
            object->transform()->GetChild(0)->SetLocalScale({s, s, s});
        }
    } else {
        sky::Vec3 at = vitritaothienthach;
        // A row ignores the random throw point. Successive calls step through x -2.5, 0 and 2.5
        // times the coefficient, and count moves on even if the spawn then fails.
        if (Electric == kRowElectric) {
            at = {(static_cast<float>(count) - 1.0f) * kRowX * coefficient, 5.0f, 0.0f};
            count = (count + 1) % 3;
        }
        sky::GameObject* object = ObjectPool::Spawn(DoneEnemy[1], at, sky::Quat::Identity());
        body = object != nullptr ? object->GetComponent<Done_DestroyByContact>() : nullptr;
        if (body == nullptr) return nullptr;
        const float s = kEnemyScale * coefficient;
        object->transform()->SetLocalScale({s, s, s});
        if (auto* mover = object->GetComponent<MoveInLine>()) mover->ControlSpeed(speedx, speedy);
        if (!body->isBoss) {
            if (auto* gun = object->GetComponent<Enemyshoot1>()) gun->SetShootEnemyOnDie(isnhim, soluongGai);
        }
        if (istrung) {
            body->Translate_heart(static_cast<float>(HealthOfEgg), static_cast<float>(health_of_rock - HealthOfEgg), false);
            body->SetupEgg(isdanduoi);
        } else {
            body->Translate_heart(static_cast<float>(health_of_rock), static_cast<float>(HealthOfEgg), false);
        }
        ArmEnemy(*body, istrung);
        DressEnemy(*body);
    }
    NhanHang = body;
    if (group != nullptr) body->transform()->SetParent(group, true);
    body->SetElectric(Electric);
    body->xacSuatRaQua = xacSuatRaQua;
    body->xacSuatRaBP = xacSuatRaBP;
    body->Translate_Present(xacxuat_congdon, xacSuatRaQua);
    return body;
}

// An egg's weapon settings go to the body, a plain enemy's to its gun. Both choose by isdanduoi: 2
// for several rays, 1 for chasing shots, anything else for the ordinary drop. The isfindPlayer
// settings are applied in the egg branch alone.
void InstantiateMeteorite::ArmEnemy(Done_DestroyByContact& body, bool isEgg) const {
    Enemyshoot1* gun = body.GetComponent<Enemyshoot1>();
    if (gun != nullptr) gun->NoSpriteBullet = noSpriteBullet;
    // Draws a new random last argument at each call, so bodies thrown together do not share one
    // value.
    const auto eggDropper = [this](Enemyshoot1& g) {
        g.Setup(israndom, isall, max, delay_bullet, firerate, speed, IsFindPlayer, sky::Random::Range(0.0f, 1.0f));
    };
    if (isEgg) {
        // What the egg carries is handed to its chick.
        if (isdanduoi == 2) {
            body.nhieutia(bulletnum, bulletSpeed, wayNum, giancach);
        } else if (isdanduoi == 1) {
            body.Chase(_BulletNum, _BulletSpeed, _AccelerationSpeed, _AutoReleaseTime, _BetweenDelay);
        } else {
            body.Setup(israndom, isall, max, delay_bullet, firerate, speed, isdanduoi, IsFindPlayer,
                       sky::Random::Range(0.0f, 1.0f));
        }
        if (isfindPlayer) {
            body.isChickenChase = true;
            body.SetUp(typeOfFindPlayer, timespace, waitForFly, timeBegin);
        }
        return;
    }
    // Tested this late because the egg branch above works without a gun.
    if (gun == nullptr) return;
    if (isdanduoi == 2) {
        // Half of these enemies, by coin toss, get the ordinary drop instead of the rays, so one
        // shower mixes both.
        if (sky::Random::Range(0, 2) == 0) {
            eggDropper(*gun);
        } else {
            gun->MultiRay(bulletnum, bulletSpeed, wayNum, giancach);
        }
    } else if (isdanduoi == 1) {
        gun->Chase(_BulletNum, _BulletSpeed, _AccelerationSpeed, _AutoReleaseTime, _BetweenDelay);
    } else {
        eggDropper(*gun);
    }
}

// An egg wears the wave's egg look and keeps the enemy look in sauKhiNo. An egg without a wave is
// dressed like a plain enemy, and a body without a skeleton is left unchanged.
void InstantiateMeteorite::DressEnemy(Done_DestroyByContact& body) const {
    sky::SkeletonAnimation* skeleton = body.Skeleton();
    if (skeleton == nullptr) return;
    const InfoWave* wave = infoWave.get();
    if (istrung && wave != nullptr) {
        const Game::Data::Point_Instantiate& egg = wave->egg_example;
        body.sauKhiNo = SetColor;
        EnemyLook::Dress(*skeleton, egg.nameCreep, EnemyLook::SkinName(egg.nameSkin), egg.animationName);
        return;
    }
    EnemyLook::Dress(*skeleton, SetColor.nameCreep, EnemyLook::SkinName(SetColor.nameSkin), SetColor.animationName);
}
