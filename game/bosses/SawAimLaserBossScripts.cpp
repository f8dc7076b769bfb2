// The saw and bomb (ids 24, 27), aiming (ids 17, 22) and laser (ids 16, 19) mini-bosses.
#include <string>
#include <utility>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "game/combat/DestroyAfterTime.h"
#include "game/combat/Done_DestroyByContact_For_Bullet.h"
#include "game/waves/MoveInLine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameLayers.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/BossLaser.h"
#include "game/bosses/BossScripts.h"
#include "game/bosses/MiniBoss11.h"
#include "game/bosses/MiniBoss12.h"
#include "game/bosses/MiniBoss5.h"
#include "game/bosses/MiniBoss6.h"
#include "game/bosses/MiniBoss8.h"
#include "game/bosses/MiniBossKit.h"
#include "game/bosses/MiniBoss14.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/waves/EnemyLook.h"

using Game::Audio::SFXSource;

namespace Bosses {

namespace {

// Boss bodies draw at 12; their lasers go over the fighter's bullets, their warnings under them.
constexpr int kPodOrder = 11;
constexpr int kWarningOrder = 6;
// One above the bodies' 12, so glows, shells, saws and bombs show in front of the boss.
constexpr int kMarkerOrder = 13;

// Makes an empty child that only marks a place. The offset is relative to the parent, so the mark
// follows the boss as it moves.
sky::Transform* Point(sky::GameObject& parent, const char* name, sky::Vec3 local) {
    sky::GameObject* point = sky::GameObject::Create(name, parent.transform());
    point->transform()->SetLocalPosition(local);
    return point->transform();
}

// Adds an animated skeleton as a child. The rig and the skin name are set before Initialize, which
// builds the skeleton from them; the looping idle can only be set once that skeleton exists.
sky::SkeletonAnimation* AddRig(sky::GameObject& parent, const char* name, const std::string& rig, int order) {
    sky::GameObject* object = sky::GameObject::Create(name, parent.transform());
    auto* skeleton = object->AddComponent<sky::SkeletonAnimation>();
    EnemyLook::SetRig(*skeleton, rig);
    skeleton->SetInitialSkinName("default");
    skeleton->Initialize();
    object->AddComponent<sky::SkeletonRenderer>()->SetSortingOrder(order);
    skeleton->SetAnimation(0, "idle", true);
    return skeleton;
}

// Makes a tinted sprite that starts switched off, so it stays hidden until something turns it on.
// The scale applies to x and y only.
sky::GameObject* AddGlow(sky::GameObject& parent, const char* name, const char* sprite, sky::Vec3 local, float scale,
                         sky::Color color, int order) {
    sky::GameObject* object = sky::GameObject::Create(name, parent.transform());
    object->transform()->SetLocalPosition(local);
    object->transform()->SetLocalScale({scale, scale, 1.0f});
    auto* renderer = object->AddComponent<sky::SpriteRenderer>();
    renderer->SetSprite(sky::SpriteLibrary::Load(sprite));
    renderer->SetColor(color);
    renderer->SetSortingOrder(order);
    object->SetActive(false);
    return object;
}

const sky::Color kLaserRed{1.0f, 0.35f, 0.3f, 0.9f};

// Assembles the boss for id 16: one big laser with its own warning line, and a row of small laser
// pods that each carry a script. `body` lends its skeleton to the boss and is also handed to every
// pod.
BaseBoss* BuildMiniBoss14(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<MiniBoss14>();
    boss->Boss = body.skeletonEnemy;
    boss->gatheringSound = LoadSound("Sounds/charge_up", SFXSource::EnemyEffect, 0.8f);
    boss->fireSound = LoadSound("Sounds/laser_beam", SFXSource::EnemyShoot, 0.8f);
    // The big laser leaves from under the beak, where the rig's lens glows.
    boss->Center = AddGlow(root, "Center", "Sprites/Effects/flash", {0.0f, -0.72f, 0.0f}, 0.9f, kLaserRed, kMarkerOrder);
    boss->Target = AddGlow(root, "Target", "Sprites/Effects/ring_wave", {0.0f, 0.0f, 0.0f}, 0.8f, kLaserRed, kMarkerOrder);
    // AddGlow returns its object switched off; this marker is the one glow here that has to be on
    // from the start.
    boss->Target->SetActive(true);
    // Warning and beam are separate lines. The warning is thin and uses the low order, while the
    // beam takes its width and order from the boss's own look, so a change of look reaches the
    // beam without an edit here.
    boss->BiglineNotification = AddLaserLine(root, "BigLineWarning", true, 0.12f, kWarningOrder);
    boss->BigLine = AddLaserLine(root, "BigLine", false, boss->look.width, boss->look.sortingOrder);

    sky::GameObject* parent = sky::GameObject::Create("ParentOfSmallLaze", root.transform());
    // The pods share a holder one unit below the boss's origin, so moving the holder moves the
    // whole row.
    parent->transform()->SetLocalPosition({0.0f, -1.0f, 0.0f});
    boss->ParentOfSmallLaze = parent;
    for (int i = 0; i < MiniBoss14::kPods; ++i) {
        const std::string name = "SmallLaser" + std::to_string(i);
        sky::SkeletonAnimation* look = AddRig(*parent, name.c_str(), "Boss/Boss16_laser", kPodOrder);
        // Pods stand 0.8 apart from x -1.6, with the odd ones 0.2 higher: pod 0 is at (-1.6, 0)
        // and pod 1 at (-0.8, 0.2). The start is fixed, so the row is centred only with five pods,
        // where the last lands at 1.6; change it together with kPods.
        look->transform()->SetLocalPosition({-1.6f + 0.8f * static_cast<float>(i), i % 2 == 0 ? 0.0f : 0.2f, 0.0f});
        auto* pod = look->gameObject()->AddComponent<MiniBoss14_Bullet>();
        pod->skeletonAnim = look;
        // Muzzle, signal and both lines are children of the pod itself, not of the boss, so they
        // go where the pod goes.
        pod->startShootPos = Point(*look->gameObject(), "Muzzle", {0.0f, -0.3f, 0.0f});
        // Drawn one above the pod's order, so the spark shows on the pod and not behind it.
        pod->objSignal = AddGlow(*look->gameObject(), "Signal", "Sprites/Effects/spark", {0.0f, -0.18f, 0.0f}, 0.5f, kLaserRed,
                                 kPodOrder + 1);
        pod->lineSignal = AddLaserLine(*look->gameObject(), "Warning", true, 0.08f, kWarningOrder);
        pod->lineShoot = AddLaserLine(*look->gameObject(), "Beam", false, pod->look.width, pod->look.sortingOrder);
        pod->targetMask = FighterMask();
        // The pod keeps a plain pointer, so the body has to live as long as the pods do.
        pod->done_DBC = &body;
        pod->gatheringSound = LoadSound("Sounds/boss_warning", SFXSource::EnemyEffect, 0.5f);
        pod->fireSound = LoadSound("Sounds/laser_beam", SFXSource::EnemyShoot, 0.6f);
        // The slot is the pod's place in the row from left to right; the array needs room for
        // kPods entries.
        boss->children[static_cast<size_t>(i)] = pod;
    }
    return boss;
}


// Only reorders the arguments of MakeShot, so that a call can give the place right after the name.
sky::Shot* AddShot(sky::GameObject& parent, const char* name, sky::Vec3 local, sky::BulletPattern pattern, const char* sprite,
                   float radius) {
    return MakeShot(parent.transform(), name, pattern, sprite, radius, local);
}

// A controller that runs its list once each time it is started.
sky::ShotController* AddController(sky::GameObject& root, const char* name) {
    return MakeController(root.transform(), name, false);
}

// Assembles the boss for id 19: a laser on each of two cannons and two separate shot lists. In
// each left and right pair index 0 is the left one, and the loops below rely on that order.
BaseBoss* BuildMiniBoss11(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<MiniBoss11>();
    boss->Boss = body.skeletonEnemy;
    boss->gatheringSound = LoadSound("Sounds/charge_up", SFXSource::EnemyEffect, 0.8f);
    boss->lazeSound = LoadSound("Sounds/laser_beam", SFXSource::EnemyShoot, 0.8f);
    boss->fly1Sound = LoadSound("Sounds/whoosh", SFXSource::EnemyHit_Die, 0.25f);
    boss->fly2Sound = LoadSound("Sounds/whoosh", SFXSource::EnemyHit_Die, 0.2f);
    boss->patternShootSound = LoadSound("Sounds/enemy_shot", SFXSource::Enemy_Pattern, 0.5f);
    // The cannons hang either side of the head; the lasers leave from their mouths.
    const sky::Vec3 cannonL{-0.72f, -0.55f, 0.0f};
    // Mirrors the left cannon across the boss's centre line. Muzzle marks, glows and shots all
    // take these two places, so moving a cannon means changing both values.
    const sky::Vec3 cannonR{0.72f, -0.55f, 0.0f};
    boss->BeginBigLaze = {Point(root, "LaserL", cannonL), Point(root, "LaserR", cannonR)};
    for (int k = 0; k < 2; ++k) {
        const sky::Vec3 at = k == 0 ? cannonL : cannonR;
        boss->Center[static_cast<size_t>(k)] = AddGlow(root, k == 0 ? "CenterL" : "CenterR", "Sprites/Effects/flash", at, 0.7f,
                                                       kLaserRed, kMarkerOrder);
        // The lines are made without a place of their own; the cannon mouths are kept in
        // BeginBigLaze.
        boss->line2[static_cast<size_t>(k)] = AddLaserLine(root, k == 0 ? "WarningL" : "WarningR", true, 0.1f, kWarningOrder);
        boss->BigLine[static_cast<size_t>(k)] =
            AddLaserLine(root, k == 0 ? "BigLineL" : "BigLineR", false, boss->look.width, boss->look.sortingOrder);
    }
    // Three streams of darts from the beak and both cannons, then two of orbs from the cannons.
    sky::ShotController* first = AddController(root, "Ctrl");
    const sky::Vec3 beak{0.0f, -0.62f, 0.0f};
    // This order is both the firing order and the index in patternLinearShots: 0 is the beak, 1
    // the left cannon, 2 the right.
    const std::pair<const char*, sky::Vec3> streams[] = {{"StreamC", beak}, {"StreamL", cannonL}, {"StreamR", cannonR}};
    for (const auto& [name, at] : streams) {
        sky::Shot* shot = AddShot(*first->gameObject(), name, at, sky::BulletPattern::LinearLockOn, "Sprites/Bullets/Boss/boss19_stream", 0.1f);
        shot->params().betweenDelay = 0.12f;
        // The wait staggers the streams: they begin at 0, 0.25 and 0.5 after the list starts, and
        // a stream may still be firing when the next one begins.
        first->AddEntry(shot, 0.25f);
        // The boss also keeps each shot directly, beside the controller that runs it. Only the gap
        // between bullets is set here, so the other numbers stay at their defaults until they are
        // set through that reference.
        boss->patternLinearShots.emplace_back(shot);
    }
    sky::ShotController* second = AddController(root, "Ctrl2");
    for (int k = 0; k < 2; ++k) {
        sky::Shot* shot = AddShot(*second->gameObject(), k == 0 ? "LockL" : "LockR", k == 0 ? cannonL : cannonR,
                                  sky::BulletPattern::LinearLockOn, "Sprites/Bullets/Boss/boss19_lock", 0.12f);
        shot->params().betweenDelay = 0.18f;
        // A wait of zero lets both cannons start together, unlike the staggered streams of the
        // first list.
        second->AddEntry(shot, 0.0f);
        boss->patternLinearLock.emplace_back(shot);
    }
    boss->ctrl = first;
    boss->ctrl2 = second;
    return boss;
}

// A part that kills the fighter it touches.
void ArmHazard(sky::GameObject& part, float radius) {
    // The layer marks the part as an enemy bullet for collisions. The trigger reports a touch
    // without pushing anything, and the kinematic body leaves movement to scripts, not to gravity
    // or forces.
    part.SetLayer(Game::Core::Layers::kEnemyBullet);
    auto* collider = part.AddComponent<sky::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(radius);
    part.AddComponent<sky::Rigidbody2D>()->SetBodyType(sky::RigidbodyType2D::Kinematic);
    part.AddComponent<BossHazard>();
}

// Differs from AddGlow in that the picture sits at the parent's origin and stays switched on.
// Hanging it as a child lets a picture be scaled or turned without touching the parent's collider.
sky::GameObject* AddPicture(sky::GameObject& parent, const char* name, const char* sprite, float scale, int order,
                            sky::Color color = sky::Color::White()) {
    sky::GameObject* object = sky::GameObject::Create(name, parent.transform());
    object->transform()->SetLocalScale({scale, scale, 1.0f});
    auto* renderer = object->AddComponent<sky::SpriteRenderer>();
    renderer->SetSprite(sky::SpriteLibrary::Load(sprite));
    renderer->SetColor(color);
    renderer->SetSortingOrder(order);
    return object;
}

// Assembles the boss for id 17: two straight lasers and a fixed set of big shells, each with a
// burst of its own. The shells are built once here and kept switched off, so firing one needs no
// new objects.
BaseBoss* BuildMiniBoss12(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<MiniBoss12>();
    boss->Boss = body.skeletonEnemy;
    boss->lazeSound = LoadSound("Sounds/laser_beam", SFXSource::EnemyShoot, 0.8f);
    boss->flySound = LoadSound("Sounds/whoosh", SFXSource::EnemyEffect, 0.5f);
    boss->exploreSound = LoadSound("Sounds/explosion_small", SFXSource::EnemyHit_Die, 0.7f);
    boss->PositionFire = {Point(root, "CannonL", {-0.7f, -0.37f, 0.0f}), Point(root, "CannonR", {0.7f, -0.37f, 0.0f})};
    boss->StartPositon = {Point(root, "LaserStartL", {-0.7f, -0.45f, 0.0f}), Point(root, "LaserStartR", {0.7f, -0.45f, 0.0f})};
    // Each end point shares its x with the start point above, so a line between them runs straight
    // down: from y -0.45 to -7.0, a length of 6.55 in the boss's local space. Moving a start
    // sideways means moving its end too, or the line slants.
    boss->EndFire = {Point(root, "LaserEndL", {-0.7f, -7.0f, 0.0f}), Point(root, "LaserEndR", {0.7f, -7.0f, 0.0f})};
    boss->line = {AddLaserLine(root, "LaserL", false, boss->look.width, boss->look.sortingOrder),
                  AddLaserLine(root, "LaserR", false, boss->look.width, boss->look.sortingOrder)};
    for (int k = 0; k < MiniBoss12::kBigBullets; ++k) {
        const std::string name = "BigBullet" + std::to_string(k);
        sky::GameObject* big = sky::GameObject::Create(name, root.transform());
        AddPicture(*big, "Picture", "Sprites/Bullets/Boss/boss17_shell", 1.0f, kMarkerOrder);
        // The hit circle sits on the shell and the picture on a child, so both move together when
        // the shell is moved.
        ArmHazard(*big, 0.22f);
        // The burst leaves from the shell itself.
        sky::GameObject* burst = sky::GameObject::Create("Burst", big->transform());
        auto* controller = burst->AddComponent<sky::ShotController>();
        // Without a loop, one start gives one burst.
        controller->SetLoop(false);
        sky::Shot* ring = AddShot(*burst, "Ring", {0.0f, 0.0f, 0.0f}, sky::BulletPattern::NWay, "Sprites/Bullets/Boss/boss17_burst", 0.1f);
        ring->params().centerAngle = 180.0f;
        // No delay between lines, so the whole volley leaves at once instead of row after row.
        ring->params().lineDelay = 0.0f;
        controller->AddEntry(ring, 0.0f);
        // The three arrays share the index k: shell, ring and controller in one slot belong
        // together, and a shell's burst is found by the shell's own number.
        boss->BigBullet[static_cast<size_t>(k)] = big;
        boss->patternNwayShot[static_cast<size_t>(k)] = ring;
        boss->patternShotCtrls[static_cast<size_t>(k)] = controller;
        // Switched off last, with everything under it in place. The burst hangs on the shell, so
        // it depends on the shell being on: putting the shell away too soon would cut a burst
        // short.
        big->SetActive(false);
    }
    return boss;
}

// Assembles the boss for id 22: two guns with aim lines and bullet streams, a marker, and a set of
// minions that are hazards themselves.
BaseBoss* BuildMiniBoss8(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<MiniBoss8>();
    boss->Boss = body.skeletonEnemy;
    boss->spawnSound = LoadSound("Sounds/spawn_pop", SFXSource::EnemyEffect, 0.8f);
    boss->findSound = LoadSound("Sounds/countdown_tick", SFXSource::EnemyHit_Die, 0.5f);
    boss->webSound = LoadSound("Sounds/whoosh", SFXSource::EnemyShoot, 0.7f);
    boss->patternShootSound = LoadSound("Sounds/enemy_shot", SFXSource::Enemy_Pattern, 0.5f);
    const sky::Vec3 whisks[2] = {{-0.7f, -0.45f, 0.0f}, {0.7f, -0.45f, 0.0f}};
    for (int k = 0; k < 2; ++k) {
        // The gun mark and the stream's shot take the same place, so a line drawn from the gun
        // starts where its bullets do.
        boss->Gun[static_cast<size_t>(k)] = Point(root, k == 0 ? "GunL" : "GunR", whisks[k]);
        boss->line[static_cast<size_t>(k)] = AddLaserLine(root, k == 0 ? "AimL" : "AimR", true, 0.06f, kWarningOrder);
        // Each side has a controller of its own, not two entries in one list, so left and right
        // can be started independently.
        sky::ShotController* controller = AddController(root, k == 0 ? "StreamL" : "StreamR");
        sky::Shot* shot = AddShot(*controller->gameObject(), "Stream", whisks[k], sky::BulletPattern::LinearLockOn,
                                  "Sprites/Bullets/Boss/boss22_aim", 0.1f);
        shot->params().betweenDelay = 0.1f;
        controller->AddEntry(shot, 0.0f);
        boss->PatternShotCtrl[static_cast<size_t>(k)] = controller;
        boss->patternLinearShots[static_cast<size_t>(k)] = shot;
    }
    // The marker is the screen's, not the boss's: it must not sway with it.
    sky::GameObject* marker = AddPicture(root, "AimMarker", "Sprites/Effects/ring_wave", 1.0f, kMarkerOrder, kLaserRed);
    marker->SetActive(false);
    boss->Target = marker->transform();
    for (int i = 0; i < MiniBoss8::kMinions; ++i) {
        const std::string name = "Minion" + std::to_string(i);
        sky::SkeletonAnimation* look = AddRig(root, name.c_str(), "Boss/Boss22_minion", kPodOrder);
        look->transform()->SetLocalScale({0.6f, 0.6f, 1.0f});
        // The minion's hit circle goes on the same object as its rig, so switching that object off
        // removes the picture and the danger together.
        ArmHazard(*look->gameObject(), 0.35f);
        // AddRig leaves the object on with its idle already set; it waits switched off until the
        // boss sends it out.
        look->gameObject()->SetActive(false);
        boss->twoTwin[static_cast<size_t>(i)] = look->gameObject();
    }
    return boss;
}

// Assembles the boss for id 24: a set of saws under one holder, each a hazard with its blade as a
// separate picture.
BaseBoss* BuildMiniBoss5(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<MiniBoss5>();
    boss->Boss = body.skeletonEnemy;
    boss->laughSound = LoadSound("Sounds/boss_laugh", SFXSource::EnemyEffect, 0.9f);
    boss->spinSound = LoadSound("Sounds/whoosh", SFXSource::EnemyHit_Die, 0.4f);
    boss->arrangeSound = LoadSound("Sounds/charge_up", SFXSource::EnemyShoot, 0.6f);
    boss->divideSound = LoadSound("Sounds/spawn_pop", SFXSource::EnemyShoot, 0.6f);
    boss->singleAttackSound = LoadSound("Sounds/whoosh", SFXSource::Enemy_Pattern, 0.7f);
    boss->allAttack1Sound = LoadSound("Sounds/boss_warning", SFXSource::EnemyShoot, 0.7f);
    boss->allAttack2Sound = LoadSound("Sounds/whoosh", SFXSource::Enemy_Pattern, 0.6f);
    // The saws fly round the boss's centre; their row and return spots are taken from AllBullet.
    sky::GameObject* holder = sky::GameObject::Create("Saws", root.transform());
    // A sibling of the saws, not their parent, so moving or turning it does not drag them along.
    sky::GameObject* all = sky::GameObject::Create("AllBullet", holder->transform());
    boss->AllBullet = all;
    for (int i = 0; i < MiniBoss5::kSaws; ++i) {
        const std::string name = "Saw" + std::to_string(i);
        sky::GameObject* saw = sky::GameObject::Create(name, holder->transform());
        ArmHazard(*saw, 0.28f);
        // The blade is kept apart from the saw that carries it: turning the blade spins the
        // picture, while moving the saw in `bullet` takes the hit circle and the blade along.
        boss->luoicua[static_cast<size_t>(i)] = AddPicture(*saw, "Blade", "Sprites/Boss/Boss24/saw", 1.0f, kMarkerOrder);
        boss->bullet[static_cast<size_t>(i)] = saw;
        // The blade is a child, so this one switch hides both and the saw can't hurt anyone before
        // it is sent out.
        saw->SetActive(false);
    }
    return boss;
}

constexpr const char* kBombTemplate = "Bullets/Boss27Bomb";

// Builds one bomb on an empty root for the template store. It takes nothing from a particular
// boss, only constants, because the template is shared by every boss that asks for it.
void BuildBomb(sky::GameObject& root) {
    root.SetName("Bomb");
    root.SetTag(std::string(Game::Core::Tags::kDandich));
    root.SetLayer(Game::Core::Layers::kEnemyBullet);
    // The same trigger circle and kinematic body as ArmHazard gives, but the contact script added
    // below is the bullet one, not BossHazard.
    auto* collider = root.AddComponent<sky::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(0.26f);
    root.AddComponent<sky::Rigidbody2D>()->SetBodyType(sky::RigidbodyType2D::Kinematic);
    AddPicture(root, "Picture", "Sprites/Boss/Boss27/bomb", 1.0f, kMarkerOrder);
    root.AddComponent<Done_DestroyByContact_For_Bullet>();
    auto* life = root.AddComponent<DestroyAfterTime>();
    auto* mover = root.AddComponent<MoveInLine>();
    // The mover is given the bomb's own lifetime component, which therefore has to exist before
    // this line.
    mover->afterTime = life;
}

// Assembles the boss for id 27: bombs from a shared template, a ring of hazard bullets and two
// aimed fans.
BaseBoss* BuildMiniBoss6(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<MiniBoss6>();
    boss->patternShootSound = LoadSound("Sounds/enemy_shot", SFXSource::Enemy_Pattern, 0.5f);
    boss->bombSound = LoadSound("Sounds/bounce", SFXSource::EnemyShoot, 0.6f);
    boss->narrowSound = LoadSound("Sounds/charge_up", SFXSource::EnemyEffect, 0.6f);
    boss->extendSound = LoadSound("Sounds/whoosh", SFXSource::EnemyEffect, 0.6f);
    // The template is defined only when it is missing, so a second boss of this kind reuses it. It
    // must be in place before the Get below.
    if (!sky::Templates::Has(kBombTemplate)) sky::Templates::Define(kBombTemplate, BuildBomb);
    boss->shot1 = sky::Templates::Get(kBombTemplate);
    // Bombs drop from the sac between the legs.
    boss->shootPos = Point(root, "BombPoint", {0.0f, -0.75f, 0.0f});
    sky::GameObject* ring = sky::GameObject::Create("Ring", root.transform());
    for (int i = 0; i < MiniBoss6::kRing; ++i) {
        const std::string name = "RingBullet" + std::to_string(i);
        // Ring bullets all start at the ring's centre, switched off; no radius or angle is given
        // here, so they have to be spread out before they are shown.
        sky::GameObject* b = sky::GameObject::Create(name, ring->transform());
        ArmHazard(*b, 0.14f);
        AddPicture(*b, "Picture", "Sprites/Bullets/Boss/boss27_ring", 1.0f, kMarkerOrder);
        boss->bullet[static_cast<size_t>(i)] = b;
        b->SetActive(false);
    }
    // Two aimed fans, a second and a half apart, at the start of every cycle.
    sky::ShotController* fans = AddController(root, "ShotCtrl");
    for (int k = 0; k < 2; ++k) {
        sky::Shot* shot = AddShot(*fans->gameObject(), k == 0 ? "FanA" : "FanB", {0.0f, -0.6f, 0.0f},
                                  sky::BulletPattern::NWayLockOn, "Sprites/Bullets/Boss/boss27_lock", 0.1f);
        // Neighbouring ways are 14 apart, so a fan of three spans 28 and a fan of five spans 56.
        shot->params().angleStep = 14.0f;
        fans->AddEntry(shot, 1.5f);
        // Slot 0 is the fan that fires first, slot 1 the one after the wait.
        boss->lockOnShots.emplace_back(shot);
    }
    boss->shotCtrl = fans;
    return boss;
}

}  // namespace

// Picks the builder by boss id, which differs from the number in the class name: id 16 builds
// MiniBoss14 and id 27 builds MiniBoss6. For another id it returns null and leaves root untouched,
// so the caller has to check the result.
BaseBoss* AttachSawAimOrLaserBoss(sky::GameObject& root, Done_DestroyByContact& body, int bossId) {
    switch (bossId) {
        case 16: return BuildMiniBoss14(root, body);
        case 17: return BuildMiniBoss12(root, body);
        case 19: return BuildMiniBoss11(root, body);
        case 22: return BuildMiniBoss8(root, body);
        case 24: return BuildMiniBoss5(root, body);
        case 27: return BuildMiniBoss6(root, body);
        default: return nullptr;
    }
}

// Answers for an id without building anything. Its cases must stay the same as those of
// AttachSawAimOrLaserBoss: an id added only here would be reported as built and still give null
// there.
bool IsSawAimOrLaserBossBuilt(int bossId) { switch (bossId) {
        case 16: case 17: case 19: case 22: case 24: case 27: return true;
        default: return false;
    }
}

}  // namespace Bosses
