/*
 * Defines the templates for the wave enemies, the chicks and the bosses, and fills the scene's
 * startup pools. Each template is a callback that dresses an empty root: AddBody gives it the
 * collider and contact script, AddLook the animated rig, and the rest of the builder fills in the
 * body's fields. BuildEnemies looks templates up by name, so it calls Define first.
 */
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Templates.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/combat/Infomation_of_boss.h"
#include "game/combat/ManageSpawPresent.h"
#include "game/combat/ReciclePartical.h"
#include "game/core/GameLayers.h"
#include "game/core/HealthBar.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/scenes/GameplayScene.h"
#include "game/bosses/BossScripts.h"
#include "game/scenes/HazardTemplates.h"
#include "game/waves/EnemyLook.h"

using Tovrin::Collection::ObjectPool;
using Tovrin::Collection::StartupPool;

namespace {

constexpr int kEnemySortingOrder = 10;
// Above kEnemySortingOrder, so a boss is drawn over the wave enemies.
constexpr int kBossSortingOrder = 12;
constexpr float kEnemyExplosionScale = 0.7f;
constexpr float kBossExplosionScale = 2.2f;
constexpr float kBossRadius = 1.1f;
// The boss's health bar, under its body where the fighter's view of it is clear.
constexpr sky::Vec2 kBossBarOffset{0.0f, -1.8f};
constexpr float kBossBarWidth = 2.2f;
// The wave gives each body its own radius when it configures it; this is the same one.
constexpr float kEnemyRadius = 0.32f;
constexpr int kExplosionPoolSize = 24;

// The rig sits on a child object, so it can be scaled without touching the root. The rig and skin
// are chosen before Initialize, and the idle loop starts only after it.
sky::SkeletonAnimation* AddLook(sky::GameObject& root, const std::string& skeleton, int sortingOrder) {
    sky::GameObject* anim = sky::GameObject::Create("Anim", root.transform());
    auto* skeletonAnimation = anim->AddComponent<sky::SkeletonAnimation>();
    EnemyLook::SetRig(*skeletonAnimation, skeleton);
    skeletonAnimation->SetInitialSkinName("default");
    skeletonAnimation->Initialize();
    auto* renderer = anim->AddComponent<sky::SkeletonRenderer>();
    renderer->SetSortingOrder(sortingOrder);
    skeletonAnimation->SetAnimation(0, "idle", true);
    return skeletonAnimation;
}

Done_DestroyByContact* AddBody(sky::GameObject& root, float radius) {
    root.SetTag(std::string(Game::Core::Tags::kEnemy));
    root.SetLayer(Game::Core::Layers::kEnemy);
    auto* collider = root.AddComponent<sky::CircleCollider2D>();
    // A trigger reports contacts without pushing the bodies apart.
    collider->SetIsTrigger(true);
    collider->SetRadius(radius);
    auto* body = root.AddComponent<Done_DestroyByContact>();
    body->Mycollider2D = collider;
    return body;
}

// A chicken of the waves (also the egg, which the wave dresses as one).
void BuildEnemy(sky::GameObject& root, bool isChick) {
    root.SetName(isChick ? "Chick" : "Enemy");
    Done_DestroyByContact* body = AddBody(root, kEnemyRadius);
    body->skeletonEnemy = AddLook(root, EnemyTemplates::kDefaultSkeleton, kEnemySortingOrder);
    body->phatnoRecicle = ReciclePartical::DefineExplosionTemplate();
    body->ScaleExplosion = kEnemyExplosionScale;
    // Only the full enemy refers to the chick template. A chick gets none, so the chain ends after
    // one step.
    if (!isChick) body->gaconTemplate = sky::Templates::Get(EnemyTemplates::kChick);
    HazardTemplates::ArmBody(root);
}

// Boss rigs come with the bosses; until a boss has its own, it flies as an oversized leader
// beetle in a colour of its own.
constexpr const char* kStandInBossRig = "Enemy/creep_cockroach_leader";
constexpr float kStandInBossScale = 1.6f;

bool HasOwnRig(int id) {
    const std::string path = "Anim/Boss/Boss" + std::to_string(id) + ".json";
    return sky::Paths::IsFile(sky::Paths::Join(sky::Paths::ResourceRoot(), path));
}

void BuildBoss(sky::GameObject& root, int id) {
    root.SetName("Boss" + std::to_string(id));
    Done_DestroyByContact* body = AddBody(root, kBossRadius);
    body->isBoss = true;
    if (HasOwnRig(id)) {
        body->skeletonEnemy = AddLook(root, "Boss/Boss" + std::to_string(id), kBossSortingOrder);
    } else {
        sky::SkeletonAnimation* look = AddLook(root, kStandInBossRig, kBossSortingOrder);
        // The skins repeat every five bosses: boss 7 gets skin 2, the same as boss 2.
        EnemyLook::Dress(*look, Game::Data::NameCreep::creep_cockroach_leader,
                         EnemyLook::SkinName(static_cast<Game::Data::NameSkin>(id % 5)), "idle");
        // Scales just the look, so the collider keeps kBossRadius and the health bar its own size.
        look->transform()->SetLocalScale({kStandInBossScale, kStandInBossScale, 1.0f});
        body->skeletonEnemy = look;
    }
    body->phatnoRecicle = ReciclePartical::DefineExplosionTemplate();
    body->ScaleExplosion = kBossExplosionScale;
    body->healthBar = Game::Core::HealthBar::Create(root.transform(), kBossBarOffset, kBossBarWidth);
    // Both attach calls receive the body, so they come after its look, explosion and health bar
    // are set.
    Infomation_of_boss::AttachTo(root, *body, id);
    Bosses::AttachScript(root, *body, id);
}

// A template already in the list keeps its entry and size, so a pool set up beforehand takes
// precedence and nothing is pooled twice.
void AddStartupPool(ObjectPool& pool, sky::Template* objectTemplate, int size) {
    for (const StartupPool& entry : pool.startupPools) {
        if (entry.objectTemplate == objectTemplate) return;
    }
    pool.startupPools.push_back(StartupPool{size, objectTemplate});
}

}  // namespace

namespace EnemyTemplates {

// Can be called again, since names already defined are skipped. The chick comes before the enemy
// because the enemy's builder looks it up.
void Define() {
    ReciclePartical::DefineExplosionTemplate();
    if (!sky::Templates::Has(kChick)) sky::Templates::Define(kChick, [](sky::GameObject& root) { BuildEnemy(root, true); });
    if (!sky::Templates::Has(kEnemy)) sky::Templates::Define(kEnemy, [](sky::GameObject& root) { BuildEnemy(root, false); });
    for (int id = 0; id < kBossCount; ++id) {
        const std::string name = BossName(id);
        // The id is captured by value because the callback outlives this loop.
        if (!sky::Templates::Has(name)) sky::Templates::Define(name, [id](sky::GameObject& root) { BuildBoss(root, id); });
    }
}

std::string BossName(int id) { return std::string(kBossPrefix) + std::to_string(id); }

// The position in the list is the boss id. Define must have run before, as the templates are
// fetched by name.
std::vector<sky::Template*> BossTemplates() {
    std::vector<sky::Template*> templates;
    for (int id = 0; id < kBossCount; ++id) templates.push_back(sky::Templates::Get(BossName(id)));
    return templates;
}

// Reuses a pool found under the root and creates one only when there is none.
ObjectPool* FindScenePool(sky::GameObject& root) {
    if (auto* pool = root.GetComponentInChildren<ObjectPool>(true)) return pool;
    sky::GameObject* holder = sky::GameObject::Create("ObjectPool", root.transform());
    return holder->AddComponent<ObjectPool>();
}

}  // namespace EnemyTemplates

void BuildEnemies(sky::GameObject& root) {
    EnemyTemplates::Define();
    // The bodies and their explosions are pooled from the start, so a wave never builds one.
    ObjectPool* pool = EnemyTemplates::FindScenePool(root);
    AddStartupPool(*pool, sky::Templates::Get(EnemyTemplates::kEnemy), EnemyTemplates::kEnemyPoolSize);
    AddStartupPool(*pool, sky::Templates::Get(EnemyTemplates::kChick), EnemyTemplates::kChickPoolSize);
    // The explosion is pooled under the same template that the bodies store in phatnoRecicle.
    AddStartupPool(*pool, ReciclePartical::DefineExplosionTemplate(), kExplosionPoolSize);
    sky::GameObject* drops = sky::GameObject::Create("ManageSpawPresent", root.transform());
    drops->AddComponent<ManageSpawPresent>();
}
