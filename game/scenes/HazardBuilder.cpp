/*
 * Defines the templates for pickups, eggs, rocks and shower enemies, then places a level's hazard
 * objects. BuildHazards runs Define first, queues most of those templates in the scene's pool and
 * hands the presents, drumstick and gem to the drop manager. After that it builds the background,
 * the bullet field, the drumstick remover and the meteorite shower. It leans on the earlier
 * builders: the pool must already be under the root, while the drop manager, camera and wave
 * runner are looked up and their wiring is skipped when absent. Builders share templates through
 * the Templates registry, by name.
 */
#include <array>
#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collection/ObjectPool.h"
#include "game/combat/AddForce.h"
#include "game/combat/CameraShake.h"
#include "game/combat/DestroyAfterTime.h"
#include "game/combat/DropCoin.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/combat/Done_DestroyByContact_For_Bullet.h"
#include "game/combat/EnemyBulletField.h"
#include "game/combat/ManageSpawPresent.h"
#include "game/combat/MoveBgr.h"
#include "game/combat/MoveGem.h"
#include "game/combat/ReciclePartical.h"
#include "game/core/GameLayers.h"
#include "game/core/MGameManager.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/HazardTemplates.h"
#include "game/waves/EnemyLook.h"
#include "game/waves/Enemyshoot1.h"
#include "game/waves/FindAndFly2.h"
#include "game/waves/InfoWave.h"
#include "game/waves/InstantiateMeteorite.h"
#include "game/waves/MoveInLine.h"
#include "game/waves/WaveManager.h"

using Tovrin::Collection::ObjectPool;
using Tovrin::Collection::StartupPool;
namespace Layers = Game::Core::Layers;
namespace Tags = Game::Core::Tags;

namespace {

// Sorting orders from back to front: the three space layers at -100 to -98, beam 8, rock 9, shower
// enemy 10, pickups 14, enemy bullets 20. A new order has to fit into this ladder.
constexpr int kOrderSpace = -100;
constexpr float kBackgroundTile = 10.0f;
constexpr int kBackgrounds = 4;
constexpr int kLevelsPerPlanet = 5;
constexpr int kOrderRock = 9;
constexpr int kOrderBeam = 8;
constexpr int kOrderPickup = 14;
constexpr int kOrderEnemyBullet = 20;
constexpr int kShowerEnemyOrder = 10;
constexpr float kEggRadius = 0.12f;
constexpr float kRockRadius = 0.4f;
constexpr float kRockPicture = 0.6f;
// The drop manager scales a present to 0.65 and a drumstick to 0.33 (half its ratio) on a 9:16
// screen; their pictures and circles make up for it, so a present shows about half a unit across
// and a drumstick a little less, both easy to see and to catch.
constexpr float kPresentShown = 0.65f;
constexpr float kDrumstickShown = 0.33f;
// 1 / 0.65 is about 1.54, which the manager's 0.65 brings back to 1. The radius works the same
// way: 0.3 / 0.65 is about 0.46 and ends up as 0.3.
constexpr float kPresentPicture = 1.0f / kPresentShown;
constexpr float kPresentRadius = 0.3f / kPresentShown;
constexpr float kDrumstickPicture = 1.1f / kDrumstickShown;
constexpr float kDrumstickRadius = 0.25f / kDrumstickShown;
constexpr float kDrumstickMass = 10.0f;
constexpr float kDrumstickGravity = 0.5f;
constexpr float kGemRadius = 0.2f;
constexpr float kGemSpeed = 5.0f;
constexpr float kCoinRadius = 0.2f;
constexpr float kCoinMass = 2.0f;
constexpr float kRockExplosionScale = 0.8f;
constexpr float kShowerExplosionScale = 0.7f;
constexpr float kEmitterDelay = 2.0f;
constexpr float kPatternBulletRadius = 0.1f;
constexpr float kBeamWidth = 0.22f;
constexpr int kEggPoolSize = 64;
constexpr int kRockPoolSize = 24;
constexpr int kShowerPoolSize = 24;
// This size is per kind: three of each of the nine kinds makes 27 pooled presents.
constexpr int kPresentPoolSize = 3;
constexpr int kDrumstickPoolSize = 24;

// The sprites of enemy bullets by bullet number.
constexpr std::array<const char*, 6> kBulletSprites = {"Sprites/Bullets/egg",         "Sprites/Bullets/needle",
                                                       "Sprites/Bullets/orb",         "Sprites/Bullets/ring",
                                                       "Sprites/Bullets/Enemy/fireball", "Sprites/Bullets/Enemy/egg_broken"};
// The present pictures by kind 0..8, and their pickup tags.
constexpr std::array<const char*, ManageSpawPresent::kPresentKinds> kPresentSprites = {
    "Sprites/Pickups/present_0", "Sprites/Pickups/present_1", "Sprites/Pickups/present_2",
    "Sprites/Pickups/present_3", "Sprites/Pickups/present_4", "Sprites/Pickups/present_5",
    "Sprites/Pickups/present_6", "Sprites/Pickups/present_pow", "Sprites/Pickups/present_bullet"};
// The order matters: BuildHazards copies these into the shower's `anh` by index, and entry 1 is
// the picture a rock template starts with.
constexpr std::array<const char*, 3> kRockSprites = {"Sprites/Meteor/meteor_small", "Sprites/Meteor/meteor_medium",
                                                     "Sprites/Meteor/meteor_large"};

// The power and bullet kinds have tags of their own; other kinds get "type" plus the number, so
// kind 3 becomes "type3".
std::string PresentTag(int kind) {
    if (kind == ManageSpawPresent::kPowPresent) return std::string(Tags::kPow);
    if (kind == ManageSpawPresent::kBulletPresent) return std::string(Tags::kCongdan);
    return "type" + std::to_string(kind);
}

// The sprite goes on a child object, so a caller can scale the returned renderer's transform
// without also scaling a collider on the root.
sky::SpriteRenderer* AddPicture(sky::GameObject& root, const char* sprite, int order) {
    sky::GameObject* picture = sky::GameObject::Create("Sprite", root.transform());
    auto* renderer = picture->AddComponent<sky::SpriteRenderer>();
    renderer->SetSprite(sky::SpriteLibrary::Load(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

// As a trigger the circle reports overlaps but does not push bodies apart.
sky::CircleCollider2D* AddTrigger(sky::GameObject& root, float radius) {
    auto* collider = root.AddComponent<sky::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(radius);
    return collider;
}

void AddBeam(sky::GameObject& root) {
    sky::GameObject* beamObject = sky::GameObject::Create("Beam", root.transform());
    auto* beam = beamObject->AddComponent<sky::LineRenderer>();
    beam->SetWidth(kBeamWidth);
    // The beam's points are world positions, so moving the body does not carry them along; whoever
    // draws the beam has to keep them up to date.
    beam->SetUseWorldSpace(true);
    beam->SetSortingOrder(kOrderBeam);
    beam->material().mainTexture = sky::SpriteLibrary::LoadTexture("Sprites/Effects/electric_link");
    // With no points the line draws nothing, so a body starts without a visible beam.
    beam->SetPositionCount(0);
}

// Each shot sits on its own child object, which lets ArmBody switch single shots off. Only the
// sprite and radius of the bullet style are set; the rest keeps its defaults.
sky::Shot* AddShot(sky::GameObject& parent, const char* name, sky::BulletPattern pattern, const char* sprite) {
    sky::GameObject* object = sky::GameObject::Create(name, parent.transform());
    auto* shot = object->AddComponent<sky::Shot>();
    shot->SetPattern(pattern);
    sky::BulletStyle style;
    style.sprite = sky::SpriteLibrary::Load(sprite);
    style.radius = kPatternBulletRadius;
    shot->SetBulletStyle(style);
    return shot;
}

// Returns the controller and hands the shot back through `shotOut`, because the gun keeps both.
// `shotOut` is written without a check and must not be null.
sky::ShotController* AddEmitter(sky::GameObject& root, const char* name, sky::Shot** shotOut,
                                sky::BulletPattern pattern, const char* sprite) {
    sky::GameObject* object = sky::GameObject::Create(name, root.transform());
    auto* controller = object->AddComponent<sky::ShotController>();
    sky::Shot* shot = AddShot(*object, "Shot", pattern, sprite);
    // The controller loops over this single entry, so once active it repeats the same shot, with
    // kEmitterDelay as the entry's delay.
    controller->AddEntry(shot, kEmitterDelay);
    controller->SetLoop(true);
    *shotOut = shot;
    // Switched on by the wave that arms it.
    object->SetActive(false);
    return controller;
}

void BuildEggBullet(sky::GameObject& root) {
    root.SetName("EggBullet");
    root.SetTag(std::string(Tags::kDandich));
    root.SetLayer(Layers::kEnemyBullet);
    AddTrigger(root, kEggRadius);
    // Kinematic, so gravity and forces leave the egg alone and its motion is up to the scripts.
    root.AddComponent<sky::Rigidbody2D>()->SetBodyType(sky::RigidbodyType2D::Kinematic);
    AddPicture(root, kBulletSprites[0], kOrderEnemyBullet);
    root.AddComponent<Done_DestroyByContact_For_Bullet>();
    root.AddComponent<DestroyAfterTime>();
    root.AddComponent<MoveInLine>();
}

// `kind` indexes kPresentSprites without a check, so it must be 0 to 8.
void BuildPresent(sky::GameObject& root, int kind) {
    root.SetName("Present" + std::to_string(kind));
    root.SetTag(PresentTag(kind));
    root.SetLayer(Layers::kPickup);
    AddTrigger(root, kPresentRadius);
    // Only the picture child is enlarged here. The root's scale is left for the drop manager, and
    // the collider on the root has its own correction in kPresentRadius.
    AddPicture(root, kPresentSprites[static_cast<size_t>(kind)], kOrderPickup)
        ->transform()
        ->SetLocalScale({kPresentPicture, kPresentPicture, 1.0f});
    root.AddComponent<DestroyAfterTime>();
    auto* mover = root.AddComponent<MoveInLine>();
    // Power and bullet presents drift to a fighter that comes near; a fighter present is a choice.
    mover->isMoveToPlayer = kind >= ManageSpawPresent::kPowPresent;
}

void BuildDrumstick(sky::GameObject& root) {
    root.SetName("Drumstick");
    root.SetTag(std::string(Tags::kDuiGa));
    root.SetLayer(Layers::kPickup);
    auto* body = root.AddComponent<sky::Rigidbody2D>();
    // Dynamic with half gravity, so it falls by itself, while the trigger collider lets it pass
    // through whatever it meets.
    body->SetBodyType(sky::RigidbodyType2D::Dynamic);
    body->SetMass(kDrumstickMass);
    body->SetGravityScale(kDrumstickGravity);
    AddTrigger(root, kDrumstickRadius);
    auto* drumstick = root.AddComponent<AddForce>();
    drumstick->myRigibody = body;
    drumstick->picture = AddPicture(root, "Sprites/Pickups/drumstick", kOrderPickup);
    drumstick->picture->transform()->SetLocalScale({kDrumstickPicture, kDrumstickPicture, 1.0f});
    // The first two looks are the same picture, so only the third index shows the big drumstick.
    drumstick->looks = {sky::SpriteLibrary::Load("Sprites/Pickups/drumstick"), sky::SpriteLibrary::Load("Sprites/Pickups/drumstick"),
                        sky::SpriteLibrary::Load("Sprites/Pickups/drumstick_big")};
}

// The gem of the gem shower: it flies to the fighter and vanishes there.
void BuildGem(sky::GameObject& root) {
    root.SetName("GemEffect");
    root.SetLayer(Layers::kPickup);
    AddTrigger(root, kGemRadius);
    AddPicture(root, "Sprites/Pickups/gem", kOrderPickup);
    root.AddComponent<MoveGem>()->speed = kGemSpeed;
}

// A coin that bursts out and is drawn onto the fighter; a look only, it credits nothing.
void BuildCoin(sky::GameObject& root) {
    root.SetName("Coin");
    root.SetLayer(Layers::kPickup);
    auto* body = root.AddComponent<sky::Rigidbody2D>();
    body->SetBodyType(sky::RigidbodyType2D::Dynamic);
    // With mass 2 against the drumstick's 10, the same force speeds a coin up five times as much;
    // both fall under the same half gravity.
    body->SetMass(kCoinMass);
    body->SetGravityScale(kDrumstickGravity);
    AddTrigger(root, kCoinRadius);
    AddPicture(root, "Sprites/Pickups/coin", kOrderPickup);
    root.AddComponent<DropCoin>()->rigid = body;
}

// The shared part of rocks and shower enemies: enemy tag and layer, and one trigger that
// Done_DestroyByContact also refers to. The component is returned so that each builder can fill in
// its own explosion and flags.
Done_DestroyByContact* AddBody(sky::GameObject& root, float radius) {
    root.SetTag(std::string(Tags::kEnemy));
    root.SetLayer(Layers::kEnemy);
    sky::CircleCollider2D* collider = AddTrigger(root, radius);
    auto* body = root.AddComponent<Done_DestroyByContact>();
    body->Mycollider2D = collider;
    return body;
}

void BuildRock(sky::GameObject& root) {
    root.SetName("MeteorRock");
    // The shower scales the first child by the rock's size; the picture under it keeps the largest
    // rock about a unit across, room enough to weave between them.
    sky::GameObject* holder = sky::GameObject::Create("Picture", root.transform());
    // The 0.6 goes on the inner sprite object because the holder's own scale belongs to the
    // shower. The holder is created before AddBeam adds its child, which keeps it the first child.
    AddPicture(*holder, kRockSprites[1], kOrderRock)->transform()->SetLocalScale({kRockPicture, kRockPicture, 1.0f});
    Done_DestroyByContact* body = AddBody(root, kRockRadius);
    // AddBody tags and layers the rock as an enemy; this flag is what tells it apart from a real
    // one.
    body->isEnemy = false;
    body->phatnoRecicle = ReciclePartical::DefineExplosionTemplate();
    body->ScaleExplosion = kRockExplosionScale;
    AddBeam(root);
    auto* mover = root.AddComponent<MoveInLine>();
    mover->isRock = true;
    root.AddComponent<DestroyAfterTime>()->done = body;
}

void BuildShowerEnemy(sky::GameObject& root) {
    root.SetName("ShowerEnemy");
    sky::GameObject* anim = sky::GameObject::Create("Anim", root.transform());
    auto* skeleton = anim->AddComponent<sky::SkeletonAnimation>();
    // The rig and the skin name are set before Initialize, and the looping idle animation is
    // started on track 0 only after it.
    EnemyLook::SetRig(*skeleton, EnemyTemplates::kDefaultSkeleton);
    skeleton->SetInitialSkinName("default");
    skeleton->Initialize();
    anim->AddComponent<sky::SkeletonRenderer>()->SetSortingOrder(kShowerEnemyOrder);
    skeleton->SetAnimation(0, "idle", true);
    Done_DestroyByContact* body = AddBody(root, 0.2f);
    body->skeletonEnemy = skeleton;
    body->phatnoRecicle = ReciclePartical::DefineExplosionTemplate();
    body->ScaleExplosion = kShowerExplosionScale;
    // Fetched by name, so the enemy templates must be defined by the time this builder runs.
    body->gaconTemplate = sky::Templates::Get(EnemyTemplates::kChick);
    // ArmBody also adds the beam, which is why there is no AddBeam call here as there is for the
    // rock.
    HazardTemplates::ArmBody(root);
    root.AddComponent<MoveInLine>();
    root.AddComponent<DestroyAfterTime>()->done = body;
}

// One scrolling layer of the background: two tiles a screen apart, slid down one tile and back.
void AddBackgroundLayer(sky::GameObject& parent, const std::string& sprite, int order, float speed) {
    sky::GameObject* layer = sky::GameObject::Create("Layer", parent.transform());
    for (int i = 0; i < 2; ++i) {
        sky::GameObject* tile = sky::GameObject::Create("Tile", layer->transform());
        // The tiles sit at y 0 and 10. After the layer has slid down 10, the second tile covers
        // exactly the place where the first began, so the jump back does not show.
        tile->transform()->SetLocalPosition({0.0f, kBackgroundTile * static_cast<float>(i), 0.0f});
        auto* renderer = tile->AddComponent<sky::SpriteRenderer>();
        renderer->SetSprite(sky::SpriteLibrary::Load(sprite));
        renderer->SetSortingOrder(order);
    }
    // The markers hang under the parent, beside the layer and not inside it; as children of the
    // layer they would slide along with it and never be reached.
    sky::GameObject* start = sky::GameObject::Create("Start", parent.transform());
    sky::GameObject* end = sky::GameObject::Create("End", parent.transform());
    end->transform()->SetLocalPosition({0.0f, -kBackgroundTile, 0.0f});
    auto* mover = layer->AddComponent<MoveBgr>();
    mover->startMarker = start->transform();
    mover->endMarker = end->transform();
    mover->speed = speed;
}

// The space of the level: a planet's colour, far stars and near stars drifting at their own pace.
void BuildBackground(sky::GameObject& root) {
    const auto* manager = Game::Core::MGameManager::Instance();
    const int level = manager != nullptr ? manager->Level() : 0;
    // The picture changes every 5 levels and repeats after 4: level 7 gives 7 / 5 = 1, level 23
    // gives 4 % 4 = 0. Adding kBackgrounds before the second remainder keeps a negative level in
    // range: -5 gives -1, then 3. Without it the sprite name would end in "-1".
    const int planet = ((level / kLevelsPerPlanet) % kBackgrounds + kBackgrounds) % kBackgrounds;
    sky::GameObject* background = sky::GameObject::Create("Background", root.transform());
    AddBackgroundLayer(*background, "Sprites/Background/space_" + std::to_string(planet), kOrderSpace, 0.3f);
    AddBackgroundLayer(*background, "Sprites/Background/stars_far", kOrderSpace + 1, 0.8f);
    AddBackgroundLayer(*background, "Sprites/Background/stars_near", kOrderSpace + 2, 1.6f);
}

// A null template is ignored. A template already in the list is left as it is, so the first size
// given wins and a second call does not double the pool.
void AddStartupPool(ObjectPool& pool, sky::Template* objectTemplate, int size) {
    if (objectTemplate == nullptr) return;
    for (const StartupPool& entry : pool.startupPools) {
        if (entry.objectTemplate == objectTemplate) return;
    }
    pool.startupPools.push_back(StartupPool{size, objectTemplate});
}

// Keeps the first builder registered under a name; when the name is taken, the new builder is
// dropped.
void DefineOnce(const std::string& name, sky::Template::Builder builder) {
    if (!sky::Templates::Has(name)) sky::Templates::Define(name, std::move(builder));
}

}  // namespace

namespace HazardTemplates {

void ArmBody(sky::GameObject& root) {
    auto* gun = root.AddComponent<Enemyshoot1>();
    // A body armed before the egg template is registered gets a null bulletTemplate. Define
    // registers the egg first, so shower enemies built afterwards find it.
    gun->bulletTemplate = sky::Templates::Has(kEggBullet) ? sky::Templates::Get(kEggBullet) : nullptr;
    // The position in this list is the bullet number, so reordering kBulletSprites changes which
    // picture a number shows.
    for (const char* sprite : kBulletSprites) gun->SpriteAllBulletEnemy.push_back(sky::SpriteLibrary::Load(sprite));
    sky::Shot* homing = nullptr;
    sky::Shot* nway = nullptr;
    // Both emitters come back with their objects inactive, so arming a body does not make it fire.
    gun->Danduoi = AddEmitter(root, "Homing", &homing, sky::BulletPattern::Homing, kBulletSprites[2]);
    gun->homingShot = homing;
    gun->DanNhieutia = AddEmitter(root, "MultiWay", &nway, sky::BulletPattern::NWay, kBulletSprites[1]);
    gun->nwayShot = nway;
    sky::GameObject* ring = sky::GameObject::Create("DeathRing", root.transform());
    // One start angle per death ring. If kDeathRings grew, the missing entries would silently be
    // 0; if it shrank, this would no longer compile.
    const std::array<float, Enemyshoot1::kDeathRings> starts = {180.0f, 0.0f, 90.0f};
    for (size_t i = 0; i < starts.size(); ++i) {
        sky::Shot* shot = AddShot(*ring, "Ring", sky::BulletPattern::Circle, kBulletSprites[3]);
        shot->params().startAngle = starts[i];
        shot->params().speed = 2.5f;
        gun->NwayShotNhim[i] = shot;
        // The rings are switched off one by one while their DeathRing holder stays active, so
        // turning on a single ring's object is enough to use it.
        shot->gameObject()->SetActive(false);
    }
    root.AddComponent<FindAndFly2>();
    AddBeam(root);
}

// The name is the prefix plus the number, so kind 7 is "Hazards/Present7". Define must have run
// before.
sky::Template* Present(int kind) { return sky::Templates::Get(kPresentPrefix + std::to_string(kind)); }

void Define() {
    DefineOnce(kEggBullet, BuildEggBullet);
    for (int kind = 0; kind < ManageSpawPresent::kPresentKinds; ++kind) {
        // `kind` is captured by value, because the stored builder can run after the loop variable
        // is gone.
        DefineOnce(kPresentPrefix + std::to_string(kind), [kind](sky::GameObject& root) { BuildPresent(root, kind); });
    }
    DefineOnce(kDrumstick, BuildDrumstick);
    DefineOnce(kGem, BuildGem);
    DefineOnce(kCoin, BuildCoin);
    DefineOnce(kRock, BuildRock);
    DefineOnce(kShowerEnemy, BuildShowerEnemy);
    ReciclePartical::DefineHitTemplate();
}

}  // namespace HazardTemplates

void BuildHazards(sky::GameObject& root) {
    HazardTemplates::Define();
    // The result is used without a null check: BuildGameplayFlow must have put the pool under this
    // root before.
    ObjectPool* pool = EnemyTemplates::FindScenePool(root);
    AddStartupPool(*pool, sky::Templates::Get(HazardTemplates::kEggBullet), kEggPoolSize);
    AddStartupPool(*pool, sky::Templates::Get(HazardTemplates::kRock), kRockPoolSize);
    AddStartupPool(*pool, sky::Templates::Get(HazardTemplates::kShowerEnemy), kShowerPoolSize);
    AddStartupPool(*pool, sky::Templates::Get(HazardTemplates::kDrumstick), kDrumstickPoolSize);
    for (int kind = 0; kind < ManageSpawPresent::kPresentKinds; ++kind) {
        AddStartupPool(*pool, HazardTemplates::Present(kind), kPresentPoolSize);
    }

    // Without a drop manager the presents and drumsticks are still pooled, but nothing is handed
    // these templates.
    if (auto* drops = root.GetComponentInChildren<ManageSpawPresent>(true)) {
        for (int kind = 0; kind < ManageSpawPresent::kPresentKinds; ++kind) {
            // The array index is the present kind, the same number used for the tag and the
            // sprite.
            drops->typePresent[static_cast<size_t>(kind)] = HazardTemplates::Present(kind);
        }
        drops->GoldOrChickenLeg = sky::Templates::Get(HazardTemplates::kDrumstick);
        drops->GemEfect = sky::Templates::Get(HazardTemplates::kGem);
    }

    BuildBackground(root);

    // Area explosions shake the level's camera.
    if (sky::Camera* camera = root.GetComponentInChildren<sky::Camera>(true)) {
        // A camera that already carries the shake component keeps it and does not get a second
        // one.
        if (camera->GetComponent<CameraShake>() == nullptr) camera->gameObject()->AddComponent<CameraShake>();
    }

    sky::GameObject* field = sky::GameObject::Create("EnemyBulletField", root.transform());
    field->AddComponent<EnemyBulletField>();

    // Drumsticks that fall past the fighter are taken back below the screen.
    sky::GameObject* remover = sky::GameObject::Create("XoaDuiGa", root.transform());
    remover->SetTag(std::string(Tags::kXoaDuiGa));
    remover->SetLayer(Layers::kPickup);
    remover->transform()->SetPosition({0.0f, -6.5f, 0.0f});
    auto* box = remover->AddComponent<sky::BoxCollider2D>();
    box->SetIsTrigger(true);
    // Centred at y -6.5, the box spans x -15 to 15 and y -7 to -6, a strip wide enough to catch
    // drumsticks that drift sideways.
    box->SetSize({30.0f, 1.0f});

    auto* runner = root.GetComponentInChildren<WaveManager>(true);
    // The shower hangs under the wave runner when there is one, otherwise directly under the scene
    // root.
    sky::GameObject* showerObject =
        sky::GameObject::Create("InstantiateMeteorite", runner != nullptr ? runner->transform() : root.transform());
    auto* shower = showerObject->AddComponent<InstantiateMeteorite>();
    // The rock is entry 0 and the shower enemy entry 1; keep this order, since the list carries no
    // other label.
    shower->DoneEnemy = {sky::Templates::Get(HazardTemplates::kRock), sky::Templates::Get(HazardTemplates::kShowerEnemy)};
    for (size_t i = 0; i < kRockSprites.size(); ++i) shower->anh[i] = sky::SpriteLibrary::Load(kRockSprites[i]);
    if (runner != nullptr) {
        // The link is made in both directions, so the shower can reach the runner and its wave
        // info and the runner can reach the shower. Without a runner the shower object still
        // exists, but these links stay unset.
        shower->waveManager = runner;
        shower->infoWave = runner->InforWave();
        runner->meteoriteController = shower;
    }
}
