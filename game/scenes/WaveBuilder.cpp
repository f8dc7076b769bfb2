/*
 * Builds the objects that run the waves and hangs them under the scene root. BuildWaveRunner is
 * the way in: it defines the enemy templates, then creates the manager, the spawner with its
 * groups, pools and explosions, the title, the level data, the formations and the boss. The
 * spawner is the shared piece: the manager, the default formation and the boss all point at the
 * same one, so it is filled before any of them receives it.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/combat/ReciclePartical.h"
#include "game/data/DifficultConfig.h"
#include "game/data/EnemyCampaignAnimationData.h"
#include "game/data/EnemyWaveAnimationData.h"
#include "game/data/TempLevelData.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/scenes/GameplayScene.h"
#include "game/waves/BOSS.h"
#include "game/waves/Controler_Alpha.h"
#include "game/waves/DefaultFormation.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"
#include "game/scenes/FormationBuilder.h"

namespace {

// Bodies per group of each formation id (entry 0 belongs to no formation). Formations that take
// a fixed number of enemies in a group get exactly that many.
std::vector<std::vector<int>> GroupSizes() {
    // Each id starts with three groups of 8, and the lines below replace that row for ids 1 to 52;
    // a higher id would keep 8, 8, 8. The extra element lets a formation id index the table
    // directly, so kFormationCount must be at least 52 for the last assignment to stay in range.
    std::vector<std::vector<int>> sizes(WaveManager::kFormationCount + 1, std::vector<int>{8, 8, 8});
    sizes[0] = {};
    sizes[1] = {8, 8, 8, 8, 8};
    sizes[2] = {15, 20};
    sizes[3] = {18, 12};
    sizes[4] = {14};
    sizes[5] = {16};
    sizes[6] = {8, 8};
    sizes[7] = {10};
    // The number of entries is the number of groups: formation 8 has three, of 12, 7 and 12
    // bodies, 31 in total.
    sizes[8] = {12, 7, 12};
    sizes[9] = {24};
    sizes[10] = {12, 20};
    sizes[11] = {35};
    sizes[12] = {10, 10};
    sizes[13] = {10, 10, 10};
    sizes[14] = {20, 20};
    sizes[15] = {20, 20};
    sizes[16] = {10, 10, 5, 5};
    sizes[17] = {12, 12, 12};
    sizes[18] = {30};
    sizes[19] = {5, 5, 5, 5, 10};
    sizes[20] = {10, 10, 10, 10};
    sizes[21] = {5, 5, 5, 5, 10};
    sizes[22] = {5, 5, 5, 5, 5};
    sizes[23] = {35};
    sizes[24] = {30};
    sizes[25] = {25};
    sizes[26] = {25};
    sizes[27] = {25};
    sizes[28] = {35};
    sizes[29] = {40};
    sizes[30] = {5};
    sizes[31] = {43};
    sizes[32] = {43};
    sizes[33] = {40};
    sizes[34] = {30};
    sizes[35] = {15, 18};
    sizes[36] = {40};
    sizes[37] = {30};
    sizes[38] = {40};
    sizes[39] = {35};
    sizes[40] = {12, 12, 12};
    sizes[41] = {12, 18};
    sizes[42] = {6, 6, 11, 5};
    sizes[43] = {30};
    sizes[44] = {28};
    sizes[45] = {32};
    sizes[46] = {30};
    sizes[47] = {32};
    sizes[48] = {28};
    sizes[49] = {24};
    sizes[50] = {32};
    sizes[51] = {27};
    sizes[52] = {19};
    return sizes;
}

// A local position under the Groups object, the same for every group.
constexpr sky::Vec3 kGroupHome{0.0f, 8.0f, 0.0f};

// Explosion types 0..5 of the looks, and 6, the fighter's own.
constexpr float kExplosionScales[] = {0.7f, 0.8f, 0.9f, 1.0f, 0.6f, 1.2f, 1.5f};

// The title gets a canvas of its own under the scene root, not under the wave manager's object.
Controler_Alpha* BuildTitle(sky::GameObject& root) {
    sky::Canvas* canvas = sky::UiBuilder::CreateCanvas("WaveTitleCanvas", 5);
    canvas->transform()->SetParent(root.transform(), false);
    sky::Text* text = sky::UiBuilder::CreateText("WaveTitle", canvas->transform(), "", 84, {1000.0f, 160.0f},
                                                 {0.0f, 260.0f});
    text->SetFontStyle(sky::Text::FontStyle::Bold);
    text->SetEffect(sky::Text::Effect::Outline, sky::Color{0.1f, 0.05f, 0.25f, 1.0f}, {3.0f, -3.0f});
    // Fully transparent from the start, so the title stays invisible until its alpha is raised.
    text->SetAlpha(0.0f);
    // The component sits on the canvas object while the text is a child of it, so it is given the
    // text through myText.
    auto* title = canvas->gameObject()->AddComponent<Controler_Alpha>();
    title->myText = text;
    return title;
}

// Needs EnemyTemplates::Define to have run, because the enemy and chick templates are looked up by
// key here. The returned spawner is a component on a new child of the given parent.
InfoWave* BuildSpawner(sky::GameObject& parent) {
    sky::GameObject* spawnerObject = sky::GameObject::Create("InfoWave", parent.transform());
    sky::GameObject* groups = sky::GameObject::Create("Groups", spawnerObject->transform());
    auto* spawner = spawnerObject->AddComponent<InfoWave>();
    spawner->Parent_of_group_enemy = groups->transform();
    // The groups wait above the screen: a wave's bodies appear there and stay out of sight until
    // their formation flies them in.
    for (int i = 0; i < InfoWave::kGroupCount; ++i) {
        sky::GameObject* group = sky::GameObject::Create("Group" + std::to_string(i), groups->transform());
        group->transform()->SetLocalPosition(kGroupHome);
        // The slot matches the number in the object's name: Group0 is groupenemy[0]. The loop
        // fills slots 0 to kGroupCount - 1.
        spawner->groupenemy[static_cast<size_t>(i)] = group->transform();
    }
    spawner->campAnimData = Game::Data::EnemyCampaignAnimationData::Load();
    spawner->waveAnimData = Game::Data::EnemyWaveAnimationData::Load();
    spawner->chickenTemplate = sky::Templates::Get(EnemyTemplates::kEnemy);
    spawner->arrBossTemplate = EnemyTemplates::BossTemplates();
    // Each pair is a template and its pool size; chicks have a pool apart from the ordinary
    // enemies.
    spawner->pooledTemplates = {{spawner->chickenTemplate, EnemyTemplates::kEnemyPoolSize},
                                {sky::Templates::Get(EnemyTemplates::kChick), EnemyTemplates::kChickPoolSize}};
    spawner->countenemy = GroupSizes();
    // One template serves all seven explosion types, which differ here only in scale.
    sky::Template* explosion = ReciclePartical::DefineExplosionTemplate();
    for (float scale : kExplosionScales) {
        // Both lists grow together, so one index reads both: type 4 is this template at scale 0.6,
        // type 6 the same template at 1.5. Adding to one list alone would shift the pairing.
        spawner->ExplosionRecicle.push_back(explosion);
        spawner->scaleExplosion.push_back(scale);
    }
    // Egg shells crack after a couple of hits; what is left of the wave's health goes to the chick.
    spawner->HealthOfEgg = 4;
    spawner->egg_example.nameCreep = Game::Data::NameCreep::creep_egg;
    spawner->egg_example.nameSkin = Game::Data::NameSkin::yellow;
    spawner->egg_example.animationName = "idle";
    return spawner;
}

}  // namespace

void BuildWaveRunner(sky::GameObject& root) {
    // Has to come first, since BuildSpawner fetches templates by key.
    EnemyTemplates::Define();
    sky::GameObject* waves = sky::GameObject::Create("WaveManager", root.transform());
    auto* manager = waves->AddComponent<WaveManager>();
    InfoWave* spawner = BuildSpawner(*waves);
    manager->SetInforWave(spawner);
    manager->titleText = BuildTitle(root);
    manager->difficultConfig = Game::Core::DifficultConfig::Load();
    // Campaign, boss and test-fighter levels share one data type and differ only in the path they
    // are loaded from.
    manager->dataCampaign = Game::Data::TempLevelData::Load(Game::Data::TempLevelData::kCampaignPath);
    manager->dataBoss = Game::Data::TempLevelData::Load(Game::Data::TempLevelData::kBossPath);
    manager->dataTestFighter = Game::Data::TempLevelData::Load(Game::Data::TempLevelData::kTestFighterPath);

    sky::GameObject* formationObject = sky::GameObject::Create("DefaultFormation", waves->transform());
    auto* formation = formationObject->AddComponent<DefaultFormation>();
    formation->spawner = spawner;
    manager->defaultFormation = formation;
    // Runs after the spawner is complete, as the formations are built against both the manager and
    // the spawner.
    BuildFormations(*manager, *spawner);

    sky::GameObject* bossObject = sky::GameObject::Create("BOSS", waves->transform());
    auto* boss = bossObject->AddComponent<BOSS>();
    boss->spawner = spawner;
    manager->boss = boss;
}
