/*
 * Turns a boss id into a working script on the boss's body. AttachScript builds ids 0 to 4 with
 * the local builders, which add the script, its shoot points, pictures and sounds; other ids go to
 * the boss families in turn, and one that nobody claims gets UnbuiltBoss. Whichever branch ran,
 * the script then meets the same closing steps: it is tied to the body, given its record, filed in
 * the body's slot and perhaps joined by an escort gun.
 */
#include "game/bosses/BossScripts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/BossTables.h"
#include "game/bosses/EscortGuns.h"
#include "game/bosses/LV12_W10_BOSS.h"
#include "game/bosses/LV16_W10_BOSS.h"
#include "game/bosses/LV20_W10.h"
#include "game/bosses/LV4_W9_BOSSSHOOT.h"
#include "game/bosses/LV8_W10_BOSS.h"
#include "game/bosses/UnbuiltBoss.h"
#include "game/combat/Done_DestroyByContact.h"

using Game::Audio::SFXSource;

namespace Bosses {

namespace {

// The point is a child of the root placed in local space, so it moves and turns with the boss and
// a script can read its muzzle from the transform at any moment.
sky::Transform* Point(sky::GameObject& root, const char* name, sky::Vec3 local) {
    sky::GameObject* point = sky::GameObject::Create(name, root.transform());
    point->transform()->SetLocalPosition(local);
    return point->transform();
}

// The hens' rigs draw their parts at this scale, so the points they fire from sit this much further out.
constexpr float kHenScale = 1.5f;

// Takes x and y in unscaled rig units. The beak at (0, -0.55), for example, ends up at (0, -0.825)
// on the body.
sky::Transform* HenPoint(sky::GameObject& root, const char* name, float x, float y) {
    return Point(root, name, {x * kHenScale, y * kHenScale, 0.0f});
}

// Shared last step of the five local builders. It copies the body's skeleton reference as it is
// now, so body.skeletonEnemy has to be set before AttachScript runs.
void Dress(PooledShooterBoss& boss, Done_DestroyByContact& body) {
    boss.skeletonAnim = body.skeletonEnemy;
    boss.laughSound = LoadSound("Sounds/boss_laugh", SFXSource::EnemyEffect, 0.9f);
    boss.shotSound = LoadSound("Sounds/enemy_shot", SFXSource::EnemyShoot, 0.6f);
}

BaseBoss* BuildLV4(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<LV4_W9_BOSSSHOOT>();
    // The hen fires from its beak.
    boss->bulletSpawnPoint = HenPoint(root, "Beak", 0.0f, -0.55f);
    // Order matters in these lists: a shot names its picture by index, as FireBullet shows, so
    // moving an entry changes the look of another attack.
    boss->newImange = LoadSprites({"Sprites/Bullets/Boss/boss0_fan", "Sprites/Bullets/Boss/boss0_sweep",
                                   "Sprites/Bullets/Boss/boss0_aim"});
    Dress(*boss, body);
    return boss;
}

BaseBoss* BuildLV8(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<LV8_W10_BOSS>();
    boss->spawnPoints = {HenPoint(root, "Beak", 0.0f, -0.55f), HenPoint(root, "Chin", 0.0f, -0.7f),
                         HenPoint(root, "WingL", -0.95f, -0.1f), HenPoint(root, "WingR", 0.95f, -0.1f)};
    boss->imagebuletBoss = LoadSprites({"Sprites/Bullets/Boss/boss1_fan", "Sprites/Bullets/Boss/boss1_burst",
                                        "Sprites/Bullets/Boss/boss1_aim"});
    Dress(*boss, body);
    return boss;
}

BaseBoss* BuildLV12(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<LV12_W10_BOSS>();
    boss->shootPointC = HenPoint(root, "Beak", 0.0f, -0.55f);
    boss->shootPointL = HenPoint(root, "GunL", -0.85f, -0.25f);
    boss->shootPointR = HenPoint(root, "GunR", 0.85f, -0.25f);
    boss->imagebuletBoss = LoadSprites({"Sprites/Bullets/Boss/boss2_ring", "Sprites/Bullets/Boss/boss2_stream",
                                        "Sprites/Bullets/Boss/boss2_volley"});
    Dress(*boss, body);
    return boss;
}

// A template because it needs only the three spawnPoint fields by name; LV16_W10_BOSS and LV20_W10
// both have them and share one gun layout, with the side guns at x = -1.275 and 1.275 after
// scaling.
template <class T>
void ThreeGuns(T& boss, sky::GameObject& root) {
    boss.spawnPointMouth = HenPoint(root, "Beak", 0.0f, -0.55f);
    boss.spawnPointL = HenPoint(root, "GunL", -0.85f, -0.25f);
    boss.spawnPointR = HenPoint(root, "GunR", 0.85f, -0.25f);
}

BaseBoss* BuildLV16(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<LV16_W10_BOSS>();
    ThreeGuns(*boss, root);
    boss->imagebuletBoss = LoadSprites({"Sprites/Bullets/Boss/boss3_ring", "Sprites/Bullets/Boss/boss3_burst",
                                        "Sprites/Bullets/Boss/boss3_fan", "Sprites/Bullets/Boss/boss3_volley",
                                        "Sprites/Bullets/Boss/boss3_spread"});
    Dress(*boss, body);
    return boss;
}

// The picture list keeps five entries although one goes unused, because dropping it would move the
// sweep from index 4 to index 3.
BaseBoss* BuildLV20(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<LV20_W10>();
    ThreeGuns(*boss, root);
    // Entry 3 is not fired; the sweep has its own picture.
    boss->imageBuletBoss = LoadSprites({"Sprites/Bullets/Boss/boss4_ring", "Sprites/Bullets/Boss/boss4_aim",
                                        "Sprites/Bullets/Boss/boss4_fan", "Sprites/Bullets/Boss/boss4_aim",
                                        "Sprites/Bullets/Boss/boss4_sweep"});
    Dress(*boss, body);
    return boss;
}

}  // namespace

// Has to agree with AttachScript: a new case in its switch needs its id admitted here too, either
// in the 0 to 4 range or through a family's own check.
bool IsBuilt(int bossId) {
    return (bossId >= 0 && bossId <= 4) || IsPatternBossBuilt(bossId) || IsTwinOrSplitBossBuilt(bossId) ||
           IsMinionOrThrowerBossBuilt(bossId) || IsSawAimOrLaserBossBuilt(bossId);
}

BaseBoss* AttachScript(sky::GameObject& root, Done_DestroyByContact& body, int bossId) {
    BaseBoss* boss = nullptr;
    switch (bossId) {
        case 0: boss = BuildLV4(root, body); break;
        case 1: boss = BuildLV8(root, body); break;
        case 2: boss = BuildLV12(root, body); break;
        case 3: boss = BuildLV16(root, body); break;
        case 4: boss = BuildLV20(root, body); break;
        default: {
            // Each family answers nullptr for an id it does not own, so the next is asked only
            // while boss is still null and the first to answer wins.
            boss = AttachPatternBoss(root, body, bossId);
            if (boss == nullptr) boss = AttachTwinOrSplitBoss(root, body, bossId);
            if (boss == nullptr) boss = AttachMinionOrThrowerBoss(root, body, bossId);
            if (boss == nullptr) boss = AttachSawAimOrLaserBoss(root, body, bossId);
            if (boss != nullptr) break;
            auto* unbuilt = root.AddComponent<UnbuiltBoss>();
            unbuilt->bossId = bossId;
            boss = unbuilt;
            break;
        }
    }
    boss->done = &body;
    boss->ApplyRecord(bossId);
    // The check comes before the cast because a negative id would become a huge index. An id
    // outside the slots still gets its script; it is just not filed.
    if (bossId >= 0 && bossId < Done_DestroyByContact::kBossScriptCount)
        body.bossScripts[static_cast<size_t>(bossId)] = boss;
    AttachEscortGun(root, body, bossId);
    return boss;
}

}  // namespace Bosses
