/*
 * Assembles the player's ship for the gameplay scene and defines the templates that its bullets,
 * bomb and seven fighter bodies come from. BuildPlayerFighter makes sure the templates exist, then
 * creates one Player object holding the collider, shield, pickups and controllers, and links those
 * components through their public fields. Looks and weapons are not put on that object here: each
 * fighter has its own template, and FighterPoolControl receives all of them by id. Bullet
 * templates have to be defined before the fighters, because the weapon builders look them up by
 * name. Ids count from 0 in code, while asset and template names count from 1.
 */
#include <array>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Done_DestroyByContact1.h"
#include "game/combat/Shield.h"
#include "game/combat/ShieldController.h"
#include "game/core/GameLayers.h"
#include "game/data/FighterAnimationConfig.h"
#include "game/player/AtomBoom.h"
#include "game/player/BuletPlayerController.h"
#include "game/player/FighterAnimation.h"
#include "game/player/FighterPoolControl.h"
#include "game/player/FighterShoot1.h"
#include "game/player/FighterShoot2.h"
#include "game/player/FighterShoot3.h"
#include "game/player/FighterShoot4.h"
#include "game/player/FighterShoot5.h"
#include "game/player/FighterShoot6.h"
#include "game/player/FighterShoot7.h"
#include "game/player/LightningDame.h"
#include "game/player/PlayerControll.h"
#include "game/player/PlayerController.h"
#include "game/player/Pow.h"
#include "game/player/Rocket.h"
#include "game/scenes/FighterSparkles.h"
#include "game/scenes/FighterTemplates.h"
#include "game/scenes/GameplayScene.h"

namespace {

using Game::Audio::SFXAudio;
using Game::Audio::SFXSource;
namespace Layers = Game::Core::Layers;

// Drawing order of the fighter and what flies around it.
constexpr int kOrderBullet = 20;
// The beam (24) and the wings (28) sort between the bullets (20) and the ship (30); the flash and
// the shield come after the ship.
constexpr int kOrderBeam = 24;
constexpr int kOrderWings = 28;
constexpr int kOrderFighter = 30;
constexpr int kOrderFlash = 31;
constexpr int kOrderShield = 32;

// The fighter is hit only near its cockpit; the shield bubble is as wide as its art.
constexpr float kFighterHitRadius = 0.3f;
// Wider than the 0.3 hit circle, so the bubble encloses the whole hitbox of the ship at its
// centre.
constexpr float kShieldRadius = 0.8f;

// Bullets in flight at once: a top-level volley of every weapon stays inside these.
constexpr int kStraightBullets = 320;
// This count applies per template: kSeeker and kSideSeeker each ask for 64, which makes 128 homing
// bullets together.
constexpr int kSeekerBullets = 64;
constexpr int kChargeBullets = 4;

// The clip is requested while the ship is being built, so the audio mixer has to be usable by
// then.
SFXAudio Sound(SFXSource channel, const char* clip, float volume) {
    return SFXAudio{channel, sky::AudioMixer::Get().LoadClip(clip), volume};
}

int EnemyMask() { return sky::Physics2D::LayerMask({Layers::kEnemy}); }

// Returns the renderer so that a caller can tint it or swap its sprite afterwards, as the
// lightning beam and the charged shot do.
sky::SpriteRenderer* AddSprite(sky::GameObject& owner, const std::string& sprite, int order) {
    auto* renderer = owner.AddComponent<sky::SpriteRenderer>();
    renderer->SetSprite(sky::SpriteLibrary::Load(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

// The position is set after parenting and is local, so the offset is measured from the parent and
// moves along with it.
sky::GameObject* Child(sky::GameObject& parent, const char* name, sky::Vec3 local = {}) {
    sky::GameObject* child = sky::GameObject::Create(name, parent.transform());
    child->transform()->SetLocalPosition(local);
    return child;
}

// The id counts from 0 and the file name from 1: id 2 with the outfit gives
// "Sprites/Bullets/Player/fighter3_pow".
std::string BulletSprite(int fighter, bool outfit) {
    return "Sprites/Bullets/Player/fighter" + std::to_string(fighter + 1) + (outfit ? "_pow" : "");
}

// Every player bullet: the controller on the root, its look on a child that homing turns.
BuletPlayerController* BuildBullet(sky::GameObject& root, TypeMoveOfBulletPlayer move) {
    root.SetLayer(Layers::kPlayerBullet);
    root.SetTag(std::string(Game::Core::Tags::kDan));
    sky::GameObject* look = Child(root, "Sprite");
    // Fighter 0's basic sprite is just the starting look; the tables filled below hold a basic and
    // an outfit sprite for each fighter id.
    sky::SpriteRenderer* renderer = AddSprite(*look, BulletSprite(0, false), kOrderBullet);
    auto* bullet = root.AddComponent<BuletPlayerController>();
    bullet->typeMoveOfBulletPlayer = move;
    bullet->myrender = renderer;
    bullet->spriteTransform = look->transform();
    bullet->colliderMask = EnemyMask();
    // Has to run before the two SpritePhu assignments, since they read entry 5 of the table filled
    // here.
    for (int id = 0; id < BuletPlayerController::kFighterCount; ++id) {
        bullet->BasicImageSprites[static_cast<size_t>(id)] = sky::SpriteLibrary::Load(BulletSprite(id, false));
        bullet->SkinImageSprites[static_cast<size_t>(id)] = sky::SpriteLibrary::Load(BulletSprite(id, true));
    }
    // Fighter 6's side shots wear its power look, so they read apart from the middle shot.
    bullet->SpritePhuBasicNo5 = bullet->SkinImageSprites[5];
    bullet->SpritePhuSkinNo5 = bullet->SkinImageSprites[5];
    return bullet;
}

void DefineBulletTemplates() {
    // The presence of kBullet stands for the whole set of five, which is defined in one go. A new
    // bullet template belongs below this check, so that it is defined together with the others and
    // not a second time when another gameplay scene is built.
    if (sky::Templates::Has(FighterTemplates::kBullet)) return;
    sky::Templates::Define(FighterTemplates::kBullet,
                           [](sky::GameObject& root) { BuildBullet(root, TypeMoveOfBulletPlayer::Flying); });
    sky::Templates::Define(FighterTemplates::kSeeker, [](sky::GameObject& root) {
        BuletPlayerController* bullet = BuildBullet(root, TypeMoveOfBulletPlayer::Chasing);
        // The id counts from 0, so 3 is the fourth fighter, the one whose weapon uses this
        // template.
        bullet->idFighter = 3;
        bullet->hesoDameTangdan = 1.5f;
        bullet->velo = 10.0f;
    });
    sky::Templates::Define(FighterTemplates::kSideSeeker, [](sky::GameObject& root) {
        BuletPlayerController* bullet = BuildBullet(root, TypeMoveOfBulletPlayer::Chasing);
        // Id 6 matches the seventh fighter, whose two side muzzles go with this template.
        // hesoDameTangdan is not set here and keeps the controller's own default.
        bullet->idFighter = 6;
        bullet->velo = 12.0f;
    });
    sky::Templates::Define(FighterTemplates::kCharge, [](sky::GameObject& root) {
        BuletPlayerController* bullet = BuildBullet(root, TypeMoveOfBulletPlayer::Flying);
        bullet->idFighter = 3;
        bullet->typeBullet = TypeBullet::Overlap;
        bullet->hesoDameTangdan = 4.0f;
        bullet->bankinh = 1.5f;
        bullet->isdan = false;
        // Replaces the starting sprite from BuildBullet, so it has to come after that call. The
        // sprite tables still hold the ordinary bullet looks.
        bullet->myrender->SetSprite(sky::SpriteLibrary::Load("Sprites/Effects/ring_wave"));
    });
    // The bomb does not go through BuildBullet: its sprite sits on the root itself, and it gets
    // neither the player bullet layer nor the tag. Enemies, enemy bullets and pattern bullets are
    // kept in three separate masks.
    sky::Templates::Define(FighterTemplates::kAtomBoom, [](sky::GameObject& root) {
        AddSprite(root, "Sprites/Bullets/Player/rocket", kOrderFlash);
        auto* bomb = root.AddComponent<AtomBoom>();
        bomb->colliderMask = EnemyMask();
        bomb->dandich = sky::Physics2D::LayerMask({Layers::kEnemyBullet});
        bomb->PatternBullet = sky::Physics2D::LayerMask({Layers::kPatternBullet});
    });
}

// The look of one fighter: its skeleton, animation names and the muzzle flash.
FighterAnimation* BuildLook(sky::GameObject& root, int id) {
    const std::string configPath = "Data/FighterAnimation/Fighter" + std::to_string(id + 1);
    const Game::Data::FighterAnimationConfig* config = sky::Resources::Load<Game::Data::FighterAnimationConfig>(configPath);
    sky::GameObject* body = Child(root, "Skeleton");
    auto* skeleton = body->AddComponent<sky::SkeletonAnimation>();
    body->AddComponent<sky::SkeletonRenderer>()->SetSortingOrder(kOrderFighter);
    auto* anim = root.AddComponent<FighterAnimation>();
    anim->skeletonAnimation = skeleton;
    // Copies the settings into the component. Without a config asset, the component keeps its
    // default values, including the animation names used below.
    if (config != nullptr) anim->config = *config;
    // The null test comes first, so config is not dereferenced when the asset is absent. A
    // skeleton or skin that fails to load leads to the same fallback as a missing config.
    if (config == nullptr || !skeleton->SetSkeletonDataAndSkin(config->skeletonAsset, config->Skin1)) {
        // A fighter whose own rig is missing still flies, in the shared fighter look.
        sky::Log::Warning("Fighter " + std::to_string(id + 1) + " flies in the shared look", &root);
        skeleton->SetSkeletonDataAndSkin("fighter", "Skin1");
    }
    // Runs after either branch, once a skeleton has been chosen. The idle name comes from
    // anim->config even in the shared look, so a fighter's config also decides which animation is
    // requested from the shared skeleton.
    skeleton->SetAnimation(0, anim->config.Fighter_Idle, true);
    return anim;
}

// Makes a half-size flash that starts hidden; AddWeapon stores it in the weapon's loesang field.
sky::GameObject* Flash(sky::GameObject& root, sky::Vec3 at) {
    sky::GameObject* flash = Child(root, "Flash", at);
    AddSprite(*flash, "Sprites/Effects/flash", kOrderFlash);
    flash->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    flash->SetActive(false);
    return flash;
}

// Sets what all seven weapons share. The builders below call it first and then add or overwrite
// fields, so anything they change must come after this call. The id selects the sound too: id 4
// loads "Sounds/shot_fighter5" at volume 0.35.
template <class Weapon>
Weapon* AddWeapon(sky::GameObject& root, int id, sky::Vec3 flashAt) {
    auto* weapon = root.AddComponent<Weapon>();
    weapon->idFighter = id;
    weapon->bulletTemplate = sky::Templates::Get(FighterTemplates::kBullet);
    weapon->loesang = Flash(root, flashAt);
    const std::string clip = "Sounds/shot_fighter" + std::to_string(id + 1);
    weapon->shootAudio = Sound(SFXSource::FighterShoot, clip.c_str(), 0.35f);
    return weapon;
}

// An empty child used as a firing point: parented to the ship, it keeps its offset as the ship
// moves.
sky::Transform* Muzzle(sky::GameObject& root, const char* name, sky::Vec3 at) { return Child(root, name, at)->transform(); }

void BuildFighter1(sky::GameObject& root) {
    auto* w = AddWeapon<FighterShoot1>(root, 0, {0.0f, 0.6f, 0.0f});
    // Fields that a builder leaves alone keep the defaults of the weapon class, so the tuning of a
    // fighter is split between these lines and that class.
    w->fireRate = 0.15f;
    w->speed = 14.0f;
    w->heSoGiaToc = 3.0f;
    w->ScaleBandau = 0.9f;
}

void BuildFighter2(sky::GameObject& root) {
    auto* w = AddWeapon<FighterShoot2>(root, 1, {0.0f, 0.6f, 0.0f});
    w->fireRate = 0.14f;
    w->speed = 15.0f;
    w->heSoGiaToc = 2.0f;
    w->ScaleBandau = 0.8f;
    w->dame = 1.0f;
}

void BuildFighter3(sky::GameObject& root) {
    auto* w = AddWeapon<FighterShoot3>(root, 2, {0.0f, 0.6f, 0.0f});
    w->fireRate = 0.22f;
    w->speed = 13.0f;
    w->heSoGiaToc = 1.0f;
    w->ScaleBandau = 1.1f;
    w->heSoTangScale = 0.15f;
    // Both entries use the same clip: the first at the 0.35 set by AddWeapon, the second quieter
    // at 0.25.
    w->shootAudios = {w->shootAudio, Sound(SFXSource::FighterShoot, "Sounds/shot_fighter3", 0.25f)};
    w->bulletTemplate = sky::Templates::Get(FighterTemplates::kBullet);
}

void BuildFighter4(sky::GameObject& root) {
    auto* w = AddWeapon<FighterShoot4>(root, 3, {0.0f, 0.6f, 0.0f});
    w->speed = 16.0f;
    // The five muzzles form an arrowhead: the middle one at height 0.5, the inner pair 0.35 to
    // each side at 0.1, the outer pair 0.5 to each side at -0.1. Left and right mirror each other,
    // so change them in pairs.
    w->mid = Muzzle(root, "Mid", {0.0f, 0.5f, 0.0f});
    w->left1 = Muzzle(root, "Left1", {-0.35f, 0.1f, 0.0f});
    w->right1 = Muzzle(root, "Right1", {0.35f, 0.1f, 0.0f});
    w->left2 = Muzzle(root, "Left2", {-0.5f, -0.1f, 0.0f});
    w->right2 = Muzzle(root, "Right2", {0.5f, -0.1f, 0.0f});
    // Both templates carry idFighter 3, the same id as this weapon; if the id changes, all three
    // places must follow.
    w->seekerTemplate = sky::Templates::Get(FighterTemplates::kSeeker);
    w->chargeTemplate = sky::Templates::Get(FighterTemplates::kCharge);
    sky::GameObject* glow = Child(root, "Tukhi", {0.0f, 0.7f, 0.0f});
    AddSprite(*glow, "Sprites/Effects/spark", kOrderFlash);
    glow->SetActive(false);
    w->Tukhi = glow;
}

void BuildFighter5(sky::GameObject& root) {
    auto* w = AddWeapon<FighterShoot5>(root, 4, {0.0f, 0.6f, 0.0f});
    // Lowers the volume from 0.35 to 0.3 for the same clip. It must stay above the line that gives
    // this sound to the LightningDame component.
    w->shootAudio = Sound(SFXSource::FighterShoot, "Sounds/shot_fighter5", 0.3f);
    sky::GameObject* beam = Child(root, "Beam");
    auto* dame = beam->AddComponent<LightningDame>();
    dame->colliderMask = EnemyMask();
    // The Beam transform is the top for the damage component and for both bolts, so they share one
    // end point. The other end, origin, is the ship root.
    dame->top = beam->transform();
    dame->shootAudio = w->shootAudio;
    // Pairs a tint with the addresses of the weapon fields to fill, so one loop can build both the
    // basic and the outfit beam. The pointers are used just inside this function.
    struct Look {
        const char* name;
        sky::Color color;
        sky::Ref<sky::GameObject>* object;
        sky::Ref<SetSizeBulletFighterLighning>* line;
        sky::Ref<sky::Transform>* ball;
    };
    const Look looks[] = {{"Laze", {0.75f, 0.95f, 1.0f, 1.0f}, &w->laze, &w->line, &w->ball},
                          {"LazeSkin", {1.0f, 0.6f, 0.95f, 1.0f}, &w->lazeSkin, &w->lineSkin, &w->ballSkin}};
    for (const Look& look : looks) {
        sky::GameObject* holder = Child(*beam, look.name);
        sky::GameObject* bolt = Child(*holder, "Bolt");
        sky::SpriteRenderer* sprite = AddSprite(*bolt, "Sprites/Effects/lightning", kOrderBeam);
        sprite->SetColor(look.color);
        auto* stretch = bolt->AddComponent<SetSizeBulletFighterLighning>();
        stretch->top = beam->transform();
        stretch->origin = root.transform();
        stretch->mysprite = sprite;
        // The glow where the beam leaves the fighter.
        sky::GameObject* ball = Child(*holder, "Ball");
        AddSprite(*ball, "Sprites/Effects/flash", kOrderFlash)->SetColor(look.color);
        // The stretch component and the weapon refer to the same ball transform, so a move made by
        // one is seen by the other.
        stretch->ball = ball->transform();
        *look.object = holder;
        *look.line = stretch;
        *look.ball = ball->transform();
        // Each holder starts switched off, and so does the Beam above them. Showing a bolt
        // therefore takes both the beam and one of the two holders.
        holder->SetActive(false);
    }
    // The spark on the body the beam meets.
    AddSprite(*beam, "Sprites/Effects/spark", kOrderFlash)->SetColor({0.8f, 0.95f, 1.0f, 1.0f});
    beam->SetActive(false);
    w->lightningDame = dame;
}

void BuildFighter6(sky::GameObject& root) {
    auto* w = AddWeapon<FighterShoot6>(root, 5, {0.0f, 0.6f, 0.0f});
    w->fireRate = 0.22f;
    w->speed = 10.0f;
    w->ScaleBandau = 1.4f;
    w->heSoGiaToc = 2.0f;
    w->heSoGiamSpeed = 1.5f;
    // Left and right mirror each other at 0.4 to each side, 0.35 below the middle muzzle.
    w->mid = Muzzle(root, "Mid", {0.0f, 0.5f, 0.0f});
    w->left = Muzzle(root, "Left", {-0.4f, 0.15f, 0.0f});
    w->right = Muzzle(root, "Right", {0.4f, 0.15f, 0.0f});
}

void BuildFighter7(sky::GameObject& root) {
    auto* w = AddWeapon<FighterShoot7>(root, 6, {0.0f, 0.7f, 0.0f});
    w->left = Muzzle(root, "Left", {-0.45f, 0.1f, 0.0f});
    w->right = Muzzle(root, "Right", {0.45f, 0.1f, 0.0f});
    // The main shot keeps the kBullet template from AddWeapon; this one is a separate homing
    // template for the sides.
    w->sideTemplate = sky::Templates::Get(FighterTemplates::kSideSeeker);
}

using WeaponBuilder = void (*)(sky::GameObject&);
// Indexed by fighter id, so the order matters. Raising kFighterCount without adding a builder
// still compiles, but leaves a null entry that DefineFighterTemplates would call.
constexpr std::array<WeaponBuilder, FighterPoolControl::kFighterCount> kWeaponBuilders{
    BuildFighter1, BuildFighter2, BuildFighter3, BuildFighter4, BuildFighter5, BuildFighter6, BuildFighter7};

void DefineFighterTemplates() {
    // Comes first so that the bullet names can be found whenever a fighter template's builder
    // runs.
    DefineBulletTemplates();
    for (int id = 0; id < FighterPoolControl::kFighterCount; ++id) {
        const std::string name = FighterTemplates::FighterName(id);
        if (sky::Templates::Has(name)) continue;
        // Captures id by value, because the builder may run after the loop variable is gone. Each
        // name is checked separately, so templates already defined are skipped when the scene is
        // built again.
        sky::Templates::Define(name, [id](sky::GameObject& root) {
            BuildLook(root, id);
            kWeaponBuilders[static_cast<size_t>(id)](root);
        });
    }
}

// Links the two sides: the controller points to the contact component, and the contact component
// gets the controller and the visual. Both the ship and the bubble use the player layer, but the
// bubble has its own tag, which tells the two colliders apart.
void BuildShield(sky::GameObject& fighter, Done_DestroyByContact1& contact) {
    sky::GameObject* bubble = Child(fighter, "Shield");
    bubble->SetTag(std::string(Game::Core::Tags::kBattu));
    bubble->SetLayer(Layers::kPlayer);
    auto* bubbleCollider = bubble->AddComponent<sky::CircleCollider2D>();
    bubbleCollider->SetRadius(kShieldRadius);
    bubbleCollider->SetIsTrigger(true);
    auto* controller = bubble->AddComponent<ShieldController>();
    controller->DoneDestroyByContact1 = &contact;
    controller->activeSound = Sound(SFXSource::FighterEffect, "Sounds/shield_up", 0.8f);
    sky::GameObject* visual = Child(*bubble, "Shield20s");
    AddSprite(*visual, "Sprites/Effects/shield", kOrderShield);
    contact.shieldController = controller;
    contact.Shield20s = visual;
    // Switched off last, after everything is wired. The visual child stays active itself, so it
    // appears together with the bubble.
    bubble->SetActive(false);
}

}  // namespace

// Used for both defining and looking up the templates, which keeps the two in step: id 6 gives
// "Fighter7".
std::string FighterTemplates::FighterName(int id) { return "Fighter" + std::to_string(id + 1); }

void BuildPlayerFighter(sky::GameObject& root) {
    // Must precede the Templates::Get calls further down, which need the bomb, bullet and fighter
    // names defined.
    DefineFighterTemplates();
    sky::GameObject* fighter = sky::GameObject::Create("Player", root.transform());
    fighter->SetTag(std::string(Game::Core::Tags::kPlayer));
    fighter->SetLayer(Layers::kPlayer);
    fighter->transform()->SetPosition(Game::Core::PlayerController::kParkPosition);
    auto* body = fighter->AddComponent<sky::Rigidbody2D>();
    // A kinematic body is moved by code and not by forces, and the trigger collider reports
    // overlaps without pushing anything.
    body->SetBodyType(sky::RigidbodyType2D::Kinematic);
    auto* hitbox = fighter->AddComponent<sky::CircleCollider2D>();
    hitbox->SetRadius(kFighterHitRadius);
    hitbox->SetIsTrigger(true);

    auto* contact = fighter->AddComponent<Done_DestroyByContact1>();
    contact->fighterCollider = hitbox;
    for (auto& coin : contact->coinCollectSounds) coin = Sound(SFXSource::CoinCollect, "Sounds/coin", 0.7f);
    // Needs contact to exist already, because it stores the shield controller and the visual in
    // it; the sparkles call below fills its shieldParticle in the same way.
    BuildShield(*fighter, *contact);
    BuildFighterSparkles(*fighter, "ShieldSparkles", "Sprites/Effects/spark", {0.6f, 0.9f, 1.0f, 1.0f}, kOrderShield,
                         contact->shieldParticle);

    auto* control = fighter->AddComponent<PlayerControll>();
    // The first-flight lesson is to move the fighter: until its overlay is in the game, the
    // first touch that moves it completes the lesson, and the waves held back for it come in.
    control->onClickTutorial = [control = sky::Ref<PlayerControll>(control)] {
        // The callback holds a Ref and tests it on each call, so it does nothing once the Ref
        // yields null.
        if (PlayerControll* c = control.get()) c->_OnCompleted_Tutorial();
    };
    auto* pow = fighter->AddComponent<Game::Core::Pow>();
    pow->activeSound = Sound(SFXSource::FighterEffect, "Sounds/pickup_power", 0.9f);
    sky::GameObject* wings = Child(*fighter, "PowWings", {0.0f, -0.05f, 0.0f});
    AddSprite(*wings, "Sprites/Effects/pow_wings", kOrderWings);
    wings->SetActive(false);
    pow->wingAnimation = wings;

    auto* shield = fighter->AddComponent<Shield>();
    shield->doneDestroy = contact;
    auto* rocket = fighter->AddComponent<Game::Core::Rocket>();
    rocket->atomBoomTemplate = sky::Templates::Get(FighterTemplates::kAtomBoom);
    rocket->flySound = Sound(SFXSource::FighterEffect, "Sounds/whoosh", 0.9f);
    rocket->exploreSound = Sound(SFXSource::Effect, "Sounds/bomb_blast", 1.0f);

    auto* pool = fighter->AddComponent<FighterPoolControl>();
    // The pool gets the Player transform as its parent for spawning, while the tag, hitbox and
    // controllers stay on the Player object whichever fighter is chosen.
    pool->spawnParent = fighter->transform();
    for (int id = 0; id < FighterPoolControl::kFighterCount; ++id) {
        pool->fighterTemplates[static_cast<size_t>(id)] = sky::Templates::Get(FighterTemplates::FighterName(id));
    }
    // Each entry pairs a template with a count: 320 + 64 + 64 + 4 + 1 makes 453 objects in total.
    pool->startupBullets = {{sky::Templates::Get(FighterTemplates::kBullet), kStraightBullets},
                            {sky::Templates::Get(FighterTemplates::kSeeker), kSeekerBullets},
                            {sky::Templates::Get(FighterTemplates::kSideSeeker), kSeekerBullets},
                            {sky::Templates::Get(FighterTemplates::kCharge), kChargeBullets},
                            {sky::Templates::Get(FighterTemplates::kAtomBoom), 1}};

    // Added after the components it refers to, since it takes pointers to the control, pow, shield
    // and rocket created above.
    auto* player = fighter->AddComponent<Game::Core::PlayerController>();
    player->oldControl = control;
    player->pow = pow;
    player->shield = shield;
    player->rocket = rocket;
    player->deadSound = Sound(SFXSource::FighterEffect, "Sounds/hit_player", 1.0f);
    BuildFighterSparkles(*fighter, "LevelUp", "Sprites/Effects/levelup", {1.0f, 0.85f, 0.3f, 1.0f}, kOrderShield,
                         player->particlelvUp);
}
