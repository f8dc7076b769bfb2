// The minion and missile mini-bosses (ids 18, 21) and the thrower mini-bosses (ids 23, 29).
#include <string>

#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/BossScripts.h"
#include "game/bosses/MiniBoss13.h"
#include "game/bosses/MiniBoss2.h"
#include "game/bosses/MiniBoss4.h"
#include "game/bosses/MiniBoss7.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/core/HealthBar.h"

using Game::Audio::SFXSource;

namespace Bosses {

namespace {

// Handed to MakeShot for each shot in this file, so a change here affects the bullets of bosses
// 18, 21 and 29 together.
constexpr float kPatternBulletRadius = 0.1f;

// Hangs the shot under `parent`, which the builders make the controller's own object, so `local`
// is an offset from the controller. Making a shot does not schedule it: the builder must also hand
// it to AddEntry.
sky::Shot* AddShot(sky::GameObject& parent, const char* name, sky::BulletPattern pattern, const char* sprite,
                   sky::Vec3 local) {
    return MakeShot(parent.transform(), name, pattern, sprite, kPatternBulletRadius, local);
}

// `loop` is true for boss 18, whose list goes round; bosses 21 and 29 pass false, and boss 23 has
// no controller.
sky::ShotController* AddController(sky::GameObject& root, const char* name, bool loop) {
    return MakeController(root.transform(), name, loop);
}

// The skeleton is taken from `body` once, here, so `body` must already hold its rig when this
// runs. The same goes for the other three builders.
BaseBoss* BuildMiniBoss13(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<MiniBoss13>();
    boss->Boss = body.skeletonEnemy;
    // Two lock-on lines from under the wings, one after the other, round and round.
    sky::ShotController* ctrl = AddController(root, "LockOn", true);
    const sky::Vec3 muzzles[2] = {{-0.5f, -0.75f, 0.0f}, {0.5f, -0.75f, 0.0f}};
    // Index 0 is the left muzzle and index 1 the right, in the names and the boss's Shot array
    // alike. Entries go in by the same order, so LineL comes first.
    for (int i = 0; i < 2; ++i) {
        sky::Shot* shot = AddShot(*ctrl->gameObject(), i == 0 ? "LineL" : "LineR", sky::BulletPattern::LinearLockOn,
                                  "Sprites/Bullets/Boss/boss18_lock", muzzles[i]);
        shot->params().betweenDelay = 0.12f;
        boss->Shot[static_cast<size_t>(i)] = shot;
        ctrl->AddEntry(shot, 1.4f);
    }
    boss->ctrl = ctrl;
    boss->Firerate = 9.0f;
    boss->Firerate2 = 0.45f;
    boss->shotSound = LoadSound("Sounds/enemy_shot", SFXSource::Enemy_Pattern, 0.5f);
    return boss;
}

BaseBoss* BuildMiniBoss2(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<MiniBoss2>();
    boss->skeletonAnimation = body.skeletonEnemy;
    // Three fans of five-bullet lines: straight down, then swung to either side.
    sky::ShotController* ctrl = AddController(root, "Fans", false);
    const float centres[3] = {180.0f, 156.0f, 204.0f};
    // Five lines span four steps: 4 x 14 = 56 degrees for the straight fan and 4 x 11 = 44 for the
    // side ones, whose centres sit 24 degrees either side of 180.
    const float steps[3] = {14.0f, 11.0f, 11.0f};
    for (int i = 0; i < 3; ++i) {
        sky::Shot* shot = AddShot(*ctrl->gameObject(), "Fan", sky::BulletPattern::NWay, "Sprites/Bullets/Boss/boss21_fan",
                                  {0.0f, -0.8f, 0.0f});
        sky::ShotParams& p = shot->params();
        p.wayCount = 5;
        p.centerAngle = centres[i];
        p.angleStep = steps[i];
        p.lineDelay = 0.22f;
        // The three shots share one name, so this index, equal to the order of the entries, is
        // what tells them apart.
        boss->patterns[static_cast<size_t>(i)] = shot;
        ctrl->AddEntry(shot, 0.9f);
    }
    boss->PatternShotCtrl = ctrl;
    boss->spawnSound = LoadSound("Sounds/spawn_pop", SFXSource::EnemyEffect, 0.7f);
    boss->movingSound = LoadSound("Sounds/whoosh", SFXSource::EnemyEffect, 0.7f);
    boss->patternShootSound = LoadSound("Sounds/enemy_shot", SFXSource::Enemy_Pattern, 0.5f);
    return boss;
}

BaseBoss* BuildMiniBoss4(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<MiniBoss4>();
    boss->Boss = body.skeletonEnemy;
    boss->tayphai = sky::GameObject::Create("HandR", root.transform())->transform();
    boss->taytrai = sky::GameObject::Create("HandL", root.transform())->transform();
    boss->Speed_angle = 40.0f;
    boss->disapperSound = LoadSound("Sounds/whoosh", SFXSource::EnemyEffect, 0.8f);
    boss->attackSound = LoadSound("Sounds/egg_crack", SFXSource::EnemyShoot, 0.8f);
    // The bar's pictures vanish with the turret while it teleports.
    if (Game::Core::HealthBar* bar = body.healthBar.get()) {
        // A missing picture is skipped, so mau may gain two objects, one or none, and its first is
        // not sure to be the frame. The bar must be on `body` before this runs.
        if (sky::Transform* frame = bar->transform()->Find("Frame")) boss->mau.emplace_back(frame->gameObject());
        if (sky::Image* fill = bar->imgHP.get()) boss->mau.emplace_back(fill->gameObject());
    }
    return boss;
}

BaseBoss* BuildMiniBoss7(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<MiniBoss7>();
    boss->skeletonAnimation = body.skeletonEnemy;
    // A ring with a gap where the fighter is, then a random spray round the fighter.
    sky::ShotController* ctrl = AddController(root, "Salvo", false);
    sky::Shot* ring = AddShot(*ctrl->gameObject(), "Ring", sky::BulletPattern::HoleCircleLockOn,
                              "Sprites/Bullets/Boss/boss29_ring", {0.0f, -0.5f, 0.0f});
    ring->params().bulletCount = 24;
    ring->params().speed = 2.2f;
    ring->params().holeSize = 50.0f;
    sky::Shot* spray = AddShot(*ctrl->gameObject(), "Spray", sky::BulletPattern::RandomLockOn,
                               "Sprites/Bullets/Boss/boss29_scatter", {0.0f, -0.5f, 0.0f});
    // Only spread and pace are set for the spray; its bullet count and speed stay as MakeShot left
    // them, unlike the ring's.
    spray->params().angleRange = 70.0f;
    spray->params().betweenDelay = 0.05f;
    ctrl->AddEntry(ring, 0.5f);
    ctrl->AddEntry(spray, 0.1f);
    boss->ctrl = ctrl;
    // These are the same two shots the controller holds, so a change made through either field
    // also reaches what the controller fires.
    boss->shot = ring;
    boss->shot2 = spray;
    boss->bombSound = LoadSound("Sounds/bomb_blast", SFXSource::EnemyEffect, 0.6f);
    boss->spinSound = LoadSound("Sounds/whoosh", SFXSource::EnemyEffect, 0.7f);
    boss->shootSound = LoadSound("Sounds/enemy_shot", SFXSource::EnemyShoot, 0.7f);
    return boss;
}

}  // namespace

// An id outside this group gives null and leaves `root` untouched, since no component is added
// before the switch has matched.
BaseBoss* AttachMinionOrThrowerBoss(sky::GameObject& root, Done_DestroyByContact& body, int bossId) {
    switch (bossId) {
        case 18: return BuildMiniBoss13(root, body);
        case 21: return BuildMiniBoss2(root, body);
        case 23: return BuildMiniBoss4(root, body);
        case 29: return BuildMiniBoss7(root, body);
        default: return nullptr;
    }
}

// Keep these ids equal to the cases of the switch above: one listed only here would count as built
// while attaching it returns null.
bool IsMinionOrThrowerBossBuilt(int bossId) { return bossId == 18 || bossId == 21 || bossId == 23 || bossId == 29; }

}  // namespace Bosses
