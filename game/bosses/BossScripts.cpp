#include "game/bosses/BossScripts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/BossTables.h"
#include "game/bosses/LV4_W9_BOSSSHOOT.h"
#include "game/bosses/UnbuiltBoss.h"
#include "game/combat/Done_DestroyByContact.h"

using Game::Audio::SFXSource;

namespace Bosses {

namespace {

sky::Transform* Point(sky::GameObject& root, const char* name, sky::Vec3 local) {
    sky::GameObject* point = sky::GameObject::Create(name, root.transform());
    point->transform()->SetLocalPosition(local);
    return point->transform();
}

BaseBoss* BuildLV4(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<LV4_W9_BOSSSHOOT>();
    // The hen fires from its beak.
    boss->bulletSpawnPoint = Point(root, "Beak", {0.0f, -0.55f, 0.0f});
    boss->newImange = LoadSprites({"Sprites/Bullets/Boss/boss0_fan", "Sprites/Bullets/Boss/boss0_sweep",
                                   "Sprites/Bullets/Boss/boss0_aim"});
    boss->skeletonAnim = body.skeletonEnemy;
    boss->laughSound = LoadSound("Sounds/boss_laugh", SFXSource::EnemyEffect, 0.9f);
    boss->shotSound = LoadSound("Sounds/enemy_shot", SFXSource::EnemyShoot, 0.6f);
    return boss;
}

}  // namespace

bool IsBuilt(int bossId) { return bossId == 0; }

BaseBoss* AttachScript(sky::GameObject& root, Done_DestroyByContact& body, int bossId) {
    BaseBoss* boss = nullptr;
    switch (bossId) {
        case 0: boss = BuildLV4(root, body); break;
        default: {
            auto* unbuilt = root.AddComponent<UnbuiltBoss>();
            unbuilt->bossId = bossId;
            boss = unbuilt;
            break;
        }
    }
    boss->done = &body;
    boss->ApplyRecord(bossId);
    if (bossId >= 0 && bossId < Done_DestroyByContact::kBossScriptCount)
        body.bossScripts[static_cast<size_t>(bossId)] = boss;
    return boss;
}

}  // namespace Bosses
