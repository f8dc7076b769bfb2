/*
 * Spawns the bodies of a wave into its groups, configures each and keeps the lists that tell which
 * are still in play. The wave's values, its group sizes and the template in Done have to be set
 * before RunIMethorInGame, which sums the present chances, spawns, starts the dressing and then
 * starts the bodies. EnemyMethor is used to start and stop bodies, ListDone to count them, and
 * ListAllColor to find one by group and place. Stop clears the looks, the group sizes and several
 * flags, so the next wave has to set them again.
 */
#include "game/waves/InfoWave.h"

#include <algorithm>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/bosses/BossLv44.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/combat/ManageSpawPresent.h"
#include "game/data/EnemyCampaignAnimationData.h"
#include "game/data/EnemyWaveAnimationData.h"
#include "game/data/FighterType.h"
#include "game/save/PlayerSave.h"
#include "game/waves/EnemyArms.h"
#include "game/waves/EnemyLook.h"
#include "game/waves/WaveManager.h"

using Game::Data::Point_Instantiate;
using Tovrin::Collection::ObjectPool;

// The groups' places are recorded here so that ResetPosition can undo whatever later moves them. A
// missing group is skipped in both.
void InfoWave::Awake() {
    for (int i = 0; i < kGroupCount; ++i) {
        if (sky::Transform* group = groupenemy[static_cast<size_t>(i)].get()) {
            positionOfGroupEachEnemy[static_cast<size_t>(i)] = group->position();
        }
    }
}

void InfoWave::Start() {
    // Every body a wave spawns comes from a pool made at scene load, so a body always goes back
    // through the pool and its wave bookkeeping (the pool keeps a pool it already has).
    for (const auto& [objectTemplate, size] : pooledTemplates) ObjectPool::CreatePool(objectTemplate, size);
}

void InfoWave::SetChickenDone() { Done = chickenTemplate; }

void InfoWave::SetBossDone(int index) {
    // A boss without a body spawns nothing; the wave runner reports the wave.
    if (index < 0 || index >= static_cast<int>(arrBossTemplate.size())) {
        Done = nullptr;
        return;
    }
    Done = arrBossTemplate[static_cast<size_t>(index)];
}

// An id outside the table leaves the sizes empty, and RunIMethorInGame then spawns nothing.
void InfoWave::SetArrCountEnemyEachGroup() {
    if (_typeOfWave < 0 || _typeOfWave >= static_cast<int>(countenemy.size())) {
        arrCountEnemyEachGroup.clear();
        return;
    }
    arrCountEnemyEachGroup = countenemy[static_cast<size_t>(_typeOfWave)];
}

void InfoWave::SetAnimationByLevelAndWave(int Level) {
    const WaveManager* manager = WaveManager::Instance();
    const int wave = manager != nullptr ? manager->WaveOrder() : 0;
    const Game::Data::XEPCHUAN* looks = campAnimData != nullptr ? campAnimData->GetWaveLooks(Level, wave) : nullptr;
    // Campaign looks address bodies by group and place, so they are taken only if they were laid
    // out for the formation being flown. Otherwise the formation's default looks are used.
    if (looks != nullptr && looks->typeOfWave == _typeOfWave) {
        instan = looks->CachXepEnemy;
        return;
    }
    SetSkinToEnemy();
}

void InfoWave::SetSkinToEnemy() {
    // Formation 0 leaves instan as it is and gives no warning.
    if (_typeOfWave == 0 || waveAnimData == nullptr) return;
    if (_typeOfWave < 0 || _typeOfWave >= static_cast<int>(waveAnimData->data.size())) {
        sky::Log::Warningf("InfoWave: formation %d has no default looks", _typeOfWave);
        return;
    }
    instan = waveAnimData->data[static_cast<size_t>(_typeOfWave)].CachXepEnemy;
}

const Point_Instantiate* InfoWave::SetAnimationMeteorite(int level, int order) const {
    if (campAnimData == nullptr || level < 0 || order < 0) return nullptr;
    // The order counts from zero here, while the table is asked with one more: order 0 reads wave
    // 1. The result points into the campaign data and is not a copy.
    const Game::Data::XEPCHUAN* looks = campAnimData->GetWaveLooks(level, order + 1);
    return looks != nullptr ? &looks->SetToMeteorite : nullptr;
}

void InfoWave::ResetPosition() {
    for (int i = 0; i < kGroupCount; ++i) {
        if (sky::Transform* group = groupenemy[static_cast<size_t>(i)].get()) {
            group->SetPosition(positionOfGroupEachEnemy[static_cast<size_t>(i)]);
        }
    }
}

void InfoWave::RefreshCountListDone() {
    ListDone.erase(std::remove_if(ListDone.begin(), ListDone.end(),
                                  [](const sky::UseRef<Done_DestroyByContact>& body) {
                                      const Done_DestroyByContact* b = body.get();
                                      // A body waiting to be destroyed can still be reached
                                      // through its handle, so the null test alone would keep
                                      // counting it.
                                      return b == nullptr || b->gameObject()->IsPendingDestroy();
                                  }),
                   ListDone.end());
}

bool InfoWave::IsInListDone(const Done_DestroyByContact* body) const {
    if (body == nullptr) return false;
    return std::any_of(ListDone.begin(), ListDone.end(),
                       [body](const sky::UseRef<Done_DestroyByContact>& entry) { return entry.get() == body; });
}

// The result tells whether this call took the body off the book. A second call for the same use
// returns false, so a caller can count a loss once.
bool InfoWave::RemoveFromListDone(const Done_DestroyByContact* body) {
    if (body == nullptr) return false;
    auto it = std::find_if(ListDone.begin(), ListDone.end(),
                           [body](const sky::UseRef<Done_DestroyByContact>& entry) { return entry.get() == body; });
    if (it == ListDone.end()) return false;
    ListDone.erase(it);
    return true;
}

void InfoWave::AddHatched(Done_DestroyByContact* chick) {
    if (chick == nullptr) return;
    ListDone.emplace_back(chick);
    // The wave's stop reaches the chick as it reaches the bodies spawned here.
    EnemyMethor.emplace_back(chick);
}

// Tests the handles and not the list sizes, so entries of recycled bodies do not hold the wave
// open. Hatched chicks are not in these lists and do not count here; with no groups the answer is
// true.
bool InfoWave::CheckEndObjOfList() const {
    return std::all_of(ListAllColor.begin(), ListAllColor.end(), [](const ListDoneColor& group) {
        return std::none_of(group.listDone.begin(), group.listDone.end(),
                            [](const sky::UseRef<Done_DestroyByContact>& b) { return b.get() != nullptr; });
    });
}

// Removing a body moves the later ones of its group down a place, which changes the index BodyAt
// finds them under. A null body removes the entries whose handles already read absent.
void InfoWave::RefreshListAll(const Done_DestroyByContact* body) {
    for (ListDoneColor& group : ListAllColor) {
        auto& list = group.listDone;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [body](const sky::UseRef<Done_DestroyByContact>& b) { return b.get() == body; }),
                   list.end());
    }
}

// --- Starting a wave -------------------------------------------------------------------------

void InfoWave::RunIMethorInGame() {
    // Cleared before the early returns, so that a wave that spawns nothing does not leave the last
    // wave's bodies to SpawnedCount and Stop.
    EnemyMethor.clear();
    // All five groups must exist, even for a wave that fills fewer.
    const bool hasGroups = std::all_of(groupenemy.begin(), groupenemy.end(),
                                       [](const sky::Ref<sky::Transform>& g) { return g.get() != nullptr; });
    // The wave runner reports a wave that spawned nothing.
    if (arrCountEnemyEachGroup.empty() || !hasGroups) {
        ListDone.clear();
        return;
    }
    if (Done == nullptr) {
        ListDone.clear();
        return;
    }
    // The sums have to be ready before the spawn, because ConfigureBody hands them to each body.
    SetupXacSuat();
    Instaler_Enemy();
    if (!IsBossOnSpaw && !instan.empty() && gameObject()->activeInHierarchy()) {
        tranColor = StartRoutine("translate_color", translate_color());
        SetExplosion();
    }
    if (ManageSpawPresent* drops = ManageSpawPresent::Instance()) drops->Spaw();
    // A copy: a body's start may already end the level and clear the list.
    const std::vector<sky::UseRef<Done_DestroyByContact>> bodies = EnemyMethor;
    for (const auto& handle : bodies) {
        // The handle is checked just before each start, so a body that an earlier start sent back
        // to the pool is passed over.
        if (Done_DestroyByContact* body = handle.get()) body->RunIMethorInGame();
    }
}

void InfoWave::SetupXacSuat() {
    // Presents of fighters the player has not unlocked do not drop.
    const Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    std::vector<float> chances = xaxsuat_raqua;
    chances.resize(kPresentKinds, 0.0f);
    // Present kinds 3 to 6 share their numbers with the fighter types they belong to. Without a
    // save all four count as locked.
    for (int k = 3; k <= 6; ++k) {
        const bool unlocked = save != nullptr && save->Fighter_Get(static_cast<Game::Data::FighterType>(k)).IsUnlocked;
        if (!unlocked) chances[static_cast<size_t>(k)] = 0.0f;
    }
    xaxsuat_raqua = chances;
    // Running sums: the step from entry k to entry k + 1 is the chance of kind k. Chances 10, 20,
    // 0, 5 and then zeros give 0, 10, 30, 30, 35 and 35 from there on, so a locked kind has a step
    // of zero. Entry 9 holds the total and entry 10 repeats it.
    xacxuat_congdon[0] = 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < kPresentKinds; ++i) {
        sum += chances[static_cast<size_t>(i)];
        xacxuat_congdon[static_cast<size_t>(i) + 1] = sum;
    }
    xacxuat_congdon[10] = sum;
}

void InfoWave::Instaler_Enemy() {
    ListDone.clear();
    EnemyMethor.clear();
    // Sizes beyond the fifth group are ignored, as there is no transform to hold their bodies.
    ListAllColor.assign(std::min<size_t>(arrCountEnemyEachGroup.size(), kGroupCount), ListDoneColor{});
    for (size_t g = 0; g < ListAllColor.size(); ++g) {
        sky::Transform* group = groupenemy[g].get();
        for (int id = 0; id < arrCountEnemyEachGroup[g]; ++id) {
            // Bodies sit on their group: children at local zero, so the group's moves carry them.
            sky::GameObject* object = ObjectPool::Spawn(Done, group, sky::Vec3{}, sky::Quat::Identity());
            auto* body = object != nullptr ? object->GetComponent<Done_DestroyByContact>() : nullptr;
            if (body == nullptr) {
                sky::Log::Warning("InfoWave: the body template has no enemy body", this);
                continue;
            }
            Enemy = body;
            EnemyMethor.emplace_back(body);
            ListDone.emplace_back(body);
            ListAllColor[g].listDone.emplace_back(body);
            ConfigureBody(*body, id);
        }
    }
}

void InfoWave::ConfigureBody(Done_DestroyByContact& body, int indexInGroup) {
    body.transform()->SetLocalScale({scale, scale, scale});
    body.scoreValue = score;
    // A boss gets no health here, only its difficulty and id.
    if (IsBossOnSpaw) {
        body.doKhoBoss = dokhoBoss;
        body.ID_BOSS = ID_BOSS;
        // The second fist-fighter of a pair wears the other colours.
        if (auto* fists = body.GetComponent<BossLv44>()) fists->SetSkin(indexInGroup);
    } else if (isEgg) {
        // With health 100 and HealthOfEgg 30 an egg is given 30 and 70, which together make up the
        // health. Any other ordinary body is given 100 and 30.
        body.Translate_heart(static_cast<float>(HealthOfEgg), static_cast<float>(health - HealthOfEgg),
                             _typeOfWave == 30);
    } else {
        body.Translate_heart(static_cast<float>(health), static_cast<float>(HealthOfEgg), _typeOfWave == 30);
    }
    if (isEgg) {
        body.SetupEgg(bulletChase);
        if (bulletChase == 2) {
            body.nhieutia(bulletnum, bulletSpeed, wayNum, giancach);
        } else if (bulletChase == 1) {
            body.Chase(_BulletNum, _BulletSpeed, _AccelerationSpeed, _AutoReleaseTime, _BetweenDelay);
        } else {
            body.Setup(isRandom, isAll, max, delay, firerate, speed, isBulletChase);
        }
        body.isChickenChase = isfindPlayer;
        if (isfindPlayer) body.SetUp(typeOfFindPlayer, timespace, waitForFly, timeBegin);
    } else {
        // Every body that is not an egg, bosses included, gets its weapons from EnemyArms, which
        // reads this wave's values.
        EnemyArms::ConfigureFromWave(body, *this);
    }
    body.Translate_Present(xacxuat_congdon, xacSuatRaQua);
    body.xacSuatRaQua = xacSuatRaQua;
    body.xacSuatRaBP = xacSuatRaBP;
}

// Null for a group or index out of range and for a body that has been recycled, so callers test
// the result. In a look, y is the group and x the place within it.
Done_DestroyByContact* InfoWave::BodyAt(int group, int index) const {
    if (group < 0 || group >= static_cast<int>(ListAllColor.size())) return nullptr;
    const auto& list = ListAllColor[static_cast<size_t>(group)].listDone;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

sky::Routine InfoWave::translate_color() {
    // Works on its own copy of the looks: the wave may end (and clear them) between two bodies.
    std::vector<Point_Instantiate> looks = instan;
    // The first look is spread over the first SoLuongType30 bodies of group 0: a count of 3 gives
    // places 0, 1 and 2. Only the copy changes, so instan keeps its own coordinates.
    if (SoLuongType30 != 0 && !looks.empty()) {
        looks[0].x.clear();
        looks[0].y.clear();
        for (int i = 0; i < SoLuongType30; ++i) {
            looks[0].x.push_back(i);
            looks[0].y.push_back(0);
        }
    }
    // Read once, so that every body is dressed by the same rule although the routine runs over
    // many frames.
    const bool eggWave = isEgg;
    const Point_Instantiate egg = egg_example;
    for (const Point_Instantiate& look : looks) {
        // If the coordinate lists differ in length, the unpaired rest is ignored.
        const size_t n = std::min(look.x.size(), look.y.size());
        for (size_t t = 0; t < n; ++t) {
            // Looked up anew after each wait, since a body may have left play in the meantime.
            Done_DestroyByContact* body = BodyAt(look.y[t], look.x[t]);
            sky::SkeletonAnimation* skeleton = body != nullptr ? body->Skeleton() : nullptr;
            if (skeleton == nullptr) continue;
            // An egg wears the look of egg_example and only carries its own look with it.
            if (eggWave) body->sauKhiNo = look;
            const Game::Data::NameCreep creep = eggWave ? egg.nameCreep : look.nameCreep;
            const std::string& animation = eggWave ? egg.animationName : look.animationName;
            EnemyLook::Dress(*skeleton, creep, EnemyLook::SkinName(eggWave ? egg.nameSkin : look.nameSkin), animation);
            // Each body picks up its look a moment after the last, so a flock does not flap in step.
            co_await sky::WaitSeconds(sky::Random::Visual().Range(0.0f, 0.01f));
        }
    }
}

void InfoWave::SetExplosion() {
    // Looks spread by SoLuongType30 have their places only in the copy made by translate_color, so
    // instan cannot be used to find those bodies.
    if (IsBossOnSpaw || SoLuongType30 != 0) return;
    for (const Point_Instantiate& look : instan) {
        const size_t n = std::min(look.x.size(), look.y.size());
        // A negative type counts as 0. A type with no effect skips the whole look, and its bodies
        // keep the explosion they had; a type with an effect but no scale uses 1.
        const size_t type = static_cast<size_t>(std::max(0, look.TypeExplosion));
        if (type >= ExplosionRecicle.size()) continue;
        for (size_t j = 0; j < n; ++j) {
            if (Done_DestroyByContact* body = BodyAt(look.y[j], look.x[j])) {
                body->phatnoRecicle = ExplosionRecicle[type];
                body->ScaleExplosion = type < scaleExplosion.size() ? scaleExplosion[type] : 1.0f;
            }
        }
    }
}

// --- Stopping a wave -------------------------------------------------------------------------

void InfoWave::Stop() {
    // Stops a copy, so a body's stop may change the list without upsetting the loop. ListDone is
    // left alone: bodies still in play stay counted after the wave has stopped.
    const std::vector<sky::UseRef<Done_DestroyByContact>> bodies = EnemyMethor;
    for (const auto& handle : bodies) {
        if (Done_DestroyByContact* body = handle.get()) body->Stop();
    }
    // The dressing ends before the wave's values are reset, so no body is dressed after this.
    StopRoutine(tranColor);
    instan.clear();
    arrCountEnemyEachGroup.clear();
    SoLuongType30 = 0;
    isfindPlayer = false;
    isEgg = false;
}
