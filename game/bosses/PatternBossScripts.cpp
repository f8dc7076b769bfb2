// The bullet-pattern bosses (ids 6..15) and LV24 (id 5): their shot lists, looks and sounds.
#include <array>
#include <string>
#include <vector>

#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/bosses/BOSSLV60.h"
#include "game/bosses/BOSS_LV28.h"
#include "game/bosses/BossLv44.h"
#include "game/bosses/BossScripts.h"
#include "game/bosses/LV24_W10_BOSS.h"
#include "game/bosses/PatternBossRecords.h"
#include "game/bosses/PatternShots.h"
#include "game/bosses/TemplateSchemeBoss.h"
#include "game/combat/Done_DestroyByContact.h"

using sky::BulletPattern;

namespace Bosses {

namespace {

// The picture each shot wears, by index into the boss's bullet set.
enum Picture { kFan = 0, kAim = 1, kOrb = 2, kSeed = 3 };

const std::vector<std::string>& PictureNames() {
    static const std::vector<std::string> names = {"fan", "aim", "orb", "seed"};
    return names;
}

// Shots leave from below the beak; the turrets, cannons and fists of some bosses fire from there.
constexpr float kMuzzleY = -0.9f;

using P = BulletPattern;
using Plans = std::vector<ShotPlan>;

ShotPlan S(P pattern, Picture picture, float after) { return ShotPlan(pattern, picture, after); }

// --- The seven bosses of the template scheme ------------------------------------------------------
// Each list below is the Normal list; Hard and Hell fire the same list faster and thicker, and the
// daily challenge fires it at the day's raid factor. The shots are listed in the order they fire.

// The star chick of the nest turrets: sprays at the fighter, crossing fans from the turrets, snaking
// lines and sniper pairs.
Plans AstroChickList() {
    return {
        S(P::RandomLockOn, kOrb, 1.5f).Bullets(16, 3.0f).Fan(40.0f, 2.2f, 3.4f, 0.02f, 0.05f),
        S(P::NWay, kFan, 1.1f).Bullets(20, 2.8f).Ways(5, 14.0f).Center(180.0f).Lines(0.18f),
        S(P::NWay, kFan, 0.7f).Bullets(18, 3.0f).Ways(6, 12.0f).Center(160.0f).Lines(0.2f).At(-1.15f, 0.7f),
        S(P::NWay, kFan, 1.3f).Bullets(18, 3.0f).Ways(6, 12.0f).Center(200.0f).Lines(0.2f).At(1.15f, 0.7f),
        S(P::SineWaveNWay, kFan, 1.8f).Bullets(28, 2.4f).Ways(7, 16.0f).Lines(0.26f).Wave(160.0f, 24.0f),
        S(P::LinearLockOn, kAim, 0.5f).Bullets(6, 4.2f).Between(0.08f).At(-1.15f, 0.7f),
        S(P::LinearLockOn, kAim, 1.5f).Bullets(6, 4.4f).Between(0.08f).At(1.15f, 0.7f),
        S(P::Homing, kSeed, 2.2f).Bullets(6, 2.2f).Between(0.22f).Homing(70.0f),
        S(P::Random, kOrb, 1.4f).Bullets(24, 2.6f).Center(180.0f).Fan(120.0f, 1.8f, 3.2f, 0.02f, 0.04f),
        S(P::SineWaveNWay, kFan, 1.5f).Bullets(20, 2.6f).Ways(5, 20.0f).Lines(0.3f).Wave(200.0f, 18.0f),
        S(P::LinearLockOn, kAim, 2.4f).Bullets(8, 4.4f).Between(0.07f),
    };
}

// The armoured egg: bursts from its shell, aimed strings, a swinging fan and a finale of three
// staggered fans before a volley of seeds.
Plans BalutList() {
    return {
        S(P::RandomLockOn, kOrb, 1.4f).Bullets(18, 3.0f).Fan(50.0f, 2.0f, 3.4f, 0.0f, 0.03f).At(0.0f, 0.1f),
        S(P::NWay, kFan, 1.2f).Bullets(21, 2.8f).Ways(7, 13.0f).Lines(0.22f),
        S(P::LinearLockOn, kAim, 1.2f).Bullets(7, 4.3f).Between(0.09f),
        S(P::NWay, kFan, 1.2f).Bullets(24, 2.6f).Ways(8, 16.0f).Lines(0.28f),
        S(P::WavingNWay, kFan, 1.8f).Bullets(30, 2.7f).Ways(3, 14.0f).Lines(0.14f).Wave(150.0f, 40.0f),
        S(P::NWay, kFan, 0.45f).Bullets(9, 3.2f).Ways(9, 11.0f).Center(165.0f),
        S(P::NWay, kFan, 0.45f).Bullets(9, 3.2f).Ways(9, 11.0f).Center(195.0f),
        S(P::NWay, kFan, 1.4f).Bullets(9, 3.2f).Ways(9, 11.0f).Center(180.0f),
        S(P::Homing, kSeed, 2.4f).Bullets(8, 2.1f).Between(0.18f).Homing(65.0f),
    };
}

// The spider: sniper threads, homing spinnerets, a web spray and rings with a gap to slip through.
// The daily factor touches its first eight steps; the ninth, a closing aimed fan, keeps its time.
Plans SpiderList() {
    return {
        S(P::LinearLockOn, kAim, 1.0f).Bullets(8, 4.0f).Between(0.08f),
        S(P::Homing, kSeed, 1.8f).Bullets(6, 2.2f).Between(0.2f).Homing(70.0f).At(0.0f, 1.65f),
        S(P::Random, kOrb, 1.6f).Bullets(26, 2.5f).Center(180.0f).Fan(140.0f, 1.6f, 3.0f, 0.015f, 0.035f),
        S(P::SineWaveNWay, kFan, 1.6f).Bullets(24, 2.5f).Ways(6, 18.0f).Lines(0.3f).Wave(180.0f, 20.0f),
        S(P::LinearLockOn, kAim, 1.2f).Bullets(8, 4.2f).Between(0.08f).At(-0.7f, 1.0f),
        S(P::Circle, kOrb, 1.0f).Bullets(24, 2.4f).Spin(0.0f, 0.0f),
        S(P::HoleCircle, kOrb, 1.6f).Bullets(30, 2.6f).Spin(7.0f, 0.0f).Hole(180.0f, 60.0f),
        S(P::NWay, kFan, 1.4f).Bullets(20, 2.9f).Ways(5, 15.0f).Lines(0.2f),
        S(P::NWayLockOn, kAim, 2.0f).Bullets(15, 3.2f).Ways(3, 12.0f).Lines(0.16f),
    };
}

// The donkey-eared chicken of the talons: kicks of aimed and straight strings, a stamp of random
// bullets, twin seeds and braided waves.
Plans DonkeyList() {
    return {
        S(P::LinearLockOn, kAim, 0.5f).Bullets(6, 4.0f).Between(0.09f).At(-0.5f, 0.0f),
        S(P::LinearLockOn, kAim, 1.3f).Bullets(6, 4.0f).Between(0.09f).At(0.5f, 0.0f),
        S(P::Random, kOrb, 1.5f).Bullets(24, 2.6f).Center(180.0f).Fan(110.0f, 1.8f, 3.2f, 0.01f, 0.03f),
        S(P::Linear, kFan, 0.4f).Bullets(10, 3.6f).Center(170.0f).Between(0.07f).At(-0.5f, 0.0f),
        S(P::Linear, kFan, 1.2f).Bullets(10, 3.6f).Center(190.0f).Between(0.07f).At(0.5f, 0.0f),
        S(P::SineWaveNWay, kFan, 1.6f).Bullets(25, 2.5f).Ways(5, 22.0f).Lines(0.3f).Wave(170.0f, 22.0f),
        S(P::Homing, kSeed, 0.6f).Bullets(4, 2.2f).Between(0.25f).Homing(70.0f).At(-0.85f, 1.1f),
        S(P::Homing, kSeed, 1.8f).Bullets(4, 2.2f).Between(0.25f).Homing(70.0f).At(0.85f, 1.1f),
        S(P::WavingNWay, kFan, 1.6f).Bullets(24, 2.7f).Ways(3, 16.0f).Lines(0.15f).Wave(140.0f, 36.0f),
        S(P::SineWaveNWay, kFan, 0.9f).Bullets(18, 2.6f).Ways(6, 18.0f).Center(170.0f).Lines(0.34f).Wave(200.0f, 16.0f),
        S(P::SineWaveNWay, kFan, 1.9f).Bullets(18, 2.6f).Ways(6, 18.0f).Center(190.0f).Lines(0.34f).Wave(200.0f, 16.0f),
    };
}

// The saw-armed chicken: its saws throw whirling arms of bullets.
Plans SawerList() {
    return {
        S(P::NWay, kFan, 1.1f).Bullets(21, 2.8f).Ways(7, 14.0f).Lines(0.22f),
        S(P::Random, kOrb, 1.4f).Bullets(22, 2.6f).Center(180.0f).Fan(120.0f, 1.8f, 3.1f, 0.015f, 0.03f),
        S(P::MultiSpiral, kOrb, 0.6f).Bullets(32, 2.3f).Spin(180.0f, 12.0f, 4).Between(0.09f).At(-0.5f, 0.9f),
        S(P::MultiSpiral, kOrb, 0.6f).Bullets(32, 2.3f).Spin(180.0f, -12.0f, 4).Between(0.09f).At(0.5f, 0.9f),
        S(P::MultiSpiral, kOrb, 1.6f).Bullets(36, 2.2f).Spin(0.0f, 10.0f, 6).Between(0.12f),
        S(P::NWay, kFan, 1.2f).Bullets(18, 3.0f).Ways(6, 15.0f).Lines(0.22f),
        S(P::RandomMultiSpiral, kOrb, 1.7f).Bullets(36, 2.4f).Spin(90.0f, 14.0f, 3).Between(0.08f).Fan(0.0f, 1.8f, 3.0f),
        S(P::Spiral, kFan, 0.4f).Bullets(40, 2.4f).Spin(180.0f, 17.0f).Between(0.03f).At(-0.5f, 0.9f),
        S(P::Spiral, kFan, 2.0f).Bullets(40, 2.4f).Spin(180.0f, -17.0f).Between(0.03f).At(0.5f, 0.9f),
    };
}

// The cloaked knight: drumstick blows at the fighter, a whirling cape, a lance of spiralling bullets
// and a swinging aimed fan.
Plans CloakKnightList() {
    return {
        S(P::RandomLockOn, kOrb, 1.4f).Bullets(18, 3.0f).Fan(36.0f, 2.2f, 3.6f, 0.01f, 0.04f).At(-0.95f, 0.7f),
        S(P::MultiSpiral, kOrb, 1.6f).Bullets(40, 2.2f).Spin(180.0f, 11.0f, 5).Between(0.1f),
        S(P::NWay, kFan, 1.2f).Bullets(20, 3.0f).Ways(5, 16.0f).Lines(0.2f).At(0.95f, 0.7f),
        S(P::Spiral, kFan, 1.5f).Bullets(50, 2.4f).Spin(180.0f, 19.0f).Between(0.025f),
        S(P::WavingNWayLockOn, kAim, 1.6f).Bullets(24, 3.0f).Ways(3, 12.0f).Lines(0.14f).Wave(160.0f, 28.0f),
        S(P::NWay, kFan, 1.8f).Bullets(27, 2.7f).Ways(9, 12.0f).Lines(0.3f),
    };
}

// The pirate ship: a broadside scatter, spinning cannon-balls and aimed cannon shots from both sides.
Plans StarPirateshipList() {
    return {
        S(P::Random, kOrb, 1.4f).Bullets(24, 2.6f).Center(180.0f).Fan(130.0f, 1.8f, 3.1f, 0.015f, 0.03f).At(0.0f, 0.15f),
        S(P::Spiral, kOrb, 1.4f).Bullets(48, 2.3f).Spin(180.0f, 15.0f).Between(0.03f),
        S(P::LinearLockOn, kAim, 0.5f).Bullets(6, 4.2f).Between(0.09f).At(-1.4f, 0.95f),
        S(P::LinearLockOn, kAim, 1.3f).Bullets(6, 4.2f).Between(0.09f).At(1.4f, 0.95f),
        S(P::NWay, kFan, 1.2f).Bullets(21, 2.9f).Ways(7, 13.0f).Lines(0.22f),
        S(P::SineWaveNWay, kFan, 1.6f).Bullets(24, 2.5f).Ways(6, 18.0f).Lines(0.3f).Wave(170.0f, 22.0f),
        S(P::Spiral, kFan, 0.4f).Bullets(36, 2.4f).Spin(150.0f, 14.0f).Between(0.035f).At(-1.4f, 0.95f),
        S(P::Spiral, kFan, 2.0f).Bullets(36, 2.4f).Spin(210.0f, -14.0f).Between(0.035f).At(1.4f, 0.95f),
    };
}

struct SchemeBoss {
    TemplateScheme scheme;
    Plans (*list)();
};

const SchemeBoss* SchemeOf(int id) {
    using A = TemplateScheme::AttackAnim;
    static const std::array<SchemeBoss, 7> bosses = {{
        {{"Boss_Spider", A::AfterStart, true, false, 8, true}, SpiderList},
        {{"TheDonkeyChicken", A::None, true, true, -1, false}, DonkeyList},
        {{"TheSawerChicken", A::None, false, false, -1, false}, SawerList},
        {{"TheCloakKnightChicken", A::None, false, false, -1, false}, CloakKnightList},
        {{"Balut", A::BeforeStart, false, false, -1, false}, BalutList},
        {{"AstroChick", A::BeforeStart, false, false, -1, false}, AstroChickList},
        {{"TheStarPirateship", A::AfterStart, false, false, -1, false}, StarPirateshipList},
    }};
    switch (id) {
        case 6: return &bosses[0];
        case 8: return &bosses[1];
        case 9: return &bosses[2];
        case 10: return &bosses[3];
        case 11: return &bosses[4];
        case 12: return &bosses[5];
        case 13: return &bosses[6];
        default: return nullptr;
    }
}

sky::GameObject* Holder(sky::GameObject& root, const char* name) {
    sky::GameObject* holder = sky::GameObject::Create(name, root.transform());
    holder->transform()->SetLocalPosition({0.0f, kMuzzleY, 0.0f});
    return holder;
}

BaseBoss* BuildScheme(sky::GameObject& root, Done_DestroyByContact& body, int id, const SchemeBoss& def) {
    auto* boss = root.AddComponent<TemplateSchemeBoss>();
    boss->scheme = def.scheme;
    boss->skeletonAnim = body.skeletonEnemy;
    const auto sprites = PatternSprites(id, PictureNames());
    const Plans list = def.list();
    sky::GameObject* guns = Holder(root, "Guns");
    if (def.scheme.onRack) boss->rack = guns->transform();
    for (int d = 0; d < 3; ++d)
        boss->patternShotCtrl[static_cast<size_t>(d)] =
            BuildController(*guns, "Difficulty" + std::to_string(d), list, sprites, TuningOf(d));
    sky::ShotController* daily = BuildController(*Holder(root, "Daily"), "DailySet", list, sprites);
    boss->templateBoss.patternShotCtrl = daily;
    for (sky::Shot* shot : ShotsOf(daily)) boss->templateBoss.shots.emplace_back(shot);
    boss->templateBossDailyChallenger2 = PatternDailyRows(id);
    return boss;
}

// --- The level-24 reaper (id 5) -----------------------------------------------------------------

BaseBoss* BuildLV24(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<LV24_W10_BOSS>();
    boss->skeletonAnim = body.skeletonEnemy;
    boss->lV24BOSSes = LV24_W10_BOSS::AuthoredRows();
    boss->templateBossDailyChallenger2 = LV24_W10_BOSS::AuthoredDailyRows();
    const auto sprites = PatternSprites(5, PictureNames());
    // The numbers come from the rows at start; these give each step its kind, picture and place.
    const Plans list = {
        S(P::RandomLockOn, kOrb, 3.0f),
        S(P::Spiral, kFan, 5.0f),
        S(P::NWay, kFan, 3.0f).At(-0.95f, 0.7f),
        S(P::Homing, kSeed, 8.0f),
        S(P::NWay, kFan, 3.0f).At(0.95f, 0.7f),
        S(P::MultiSpiral, kOrb, 4.0f),
    };
    sky::ShotController* controller = BuildController(*Holder(root, "Scythes"), "Patterns", list, sprites);
    boss->patternShotCtrl = controller;
    const std::vector<sky::Shot*> shots = ShotsOf(controller);
    boss->PatternRandomLockOnShot = shots[0];
    boss->PatternSpiralShot = shots[1];
    boss->PatternNwayShot = shots[2];
    boss->PatternHomingShot = shots[3];
    boss->PatternNwayShot2 = shots[4];
    boss->PatternSpiralMultiShot = shots[5];
    return boss;
}

// --- The single-controller bosses --------------------------------------------------------------

// The fist-fighter: a one-two of aimed fans from the fists, an uppercut spray, then rings.
BaseBoss* BuildLv44(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<BossLv44>();
    boss->skeletonAnim = body.skeletonEnemy;
    const Plans list = {
        S(P::NWayLockOn, kAim, 0.6f).Bullets(12, 3.4f).Ways(3, 10.0f).Lines(0.12f).At(-0.95f, 0.6f),
        S(P::NWayLockOn, kAim, 0.6f).Bullets(12, 3.4f).Ways(3, 10.0f).Lines(0.12f).At(0.95f, 0.6f),
        S(P::NWay, kFan, 1.4f).Bullets(28, 2.8f).Ways(7, 14.0f).Lines(0.2f),
        S(P::RandomLockOn, kOrb, 1.5f).Bullets(20, 3.0f).Fan(60.0f, 2.0f, 3.4f, 0.01f, 0.03f),
        S(P::Circle, kOrb, 0.7f).Bullets(20, 2.4f).Spin(0.0f, 0.0f).At(-0.95f, 0.6f),
        S(P::Circle, kOrb, 1.6f).Bullets(20, 2.4f).Spin(9.0f, 0.0f).At(0.95f, 0.6f),
        S(P::WavingNWay, kFan, 1.8f).Bullets(24, 2.8f).Ways(4, 14.0f).Lines(0.14f).Wave(150.0f, 34.0f),
        S(P::Homing, kSeed, 2.4f).Bullets(6, 2.2f).Between(0.2f).Homing(70.0f),
    };
    boss->PatternShotCtrl = BuildController(*Holder(root, "Fists"), "Combo", list, PatternSprites(7, PictureNames()));
    return boss;
}

// The frying-pan chef: a long recipe of twenty steps, sizzling spirals from both pans, flipped rings
// and aimed splashes; its first seventeen steps quicken on the harder difficulties.
BaseBoss* BuildLV60(sky::GameObject& root, Done_DestroyByContact&) {
    auto* boss = root.AddComponent<BOSSLV60>();
    Plans list;
    for (int round = 0; round < 4; ++round) {
        const float side = round % 2 == 0 ? -1.05f : 1.05f;
        const float turn = round % 2 == 0 ? 13.0f : -13.0f;
        list.push_back(S(P::Spiral, kOrb, 0.9f).Bullets(30, 2.3f).Spin(180.0f, turn).Between(0.03f).At(side, 0.75f));
        list.push_back(S(P::NWay, kFan, 0.9f).Bullets(15, 2.9f).Ways(5, 15.0f).Center(180.0f + 8.0f * side).Lines(0.2f));
        list.push_back(S(P::LinearLockOn, kAim, 0.8f).Bullets(5, 4.2f).Between(0.08f).At(-side, 0.75f));
        list.push_back(S(P::HoleCircle, kOrb, 1.1f).Bullets(24, 2.4f).Spin(static_cast<float>(round) * 4.0f, 0.0f).Hole(180.0f + 20.0f * side, 56.0f));
        list.push_back(S(P::Random, kOrb, 1.2f).Bullets(16, 2.6f).Center(180.0f).Fan(100.0f, 1.8f, 3.0f, 0.02f, 0.04f));
    }
    boss->PatternShotCtrl = BuildController(*Holder(root, "Pans"), "Recipe", list, PatternSprites(14, PictureNames()));
    return boss;
}

// The orbiting boss: rings of bullets turn about it like its orbit.
BaseBoss* BuildLV28(sky::GameObject& root, Done_DestroyByContact&) {
    auto* boss = root.AddComponent<BOSS_LV28>();
    const Plans list = {
        S(P::MultiSpiral, kOrb, 1.4f).Bullets(48, 2.2f).Spin(0.0f, 9.0f, 6).Between(0.1f).At(0.0f, 0.9f),
        S(P::NWayLockOn, kAim, 1.0f).Bullets(15, 3.2f).Ways(5, 12.0f).Lines(0.18f),
        S(P::HoleCircleLockOn, kOrb, 1.4f).Bullets(28, 2.5f).Spin(0.0f, 0.0f).Hole(180.0f, 54.0f).At(0.0f, 0.9f),
        S(P::SineWaveNWay, kFan, 1.6f).Bullets(24, 2.5f).Ways(6, 18.0f).Lines(0.3f).Wave(190.0f, 20.0f),
        S(P::Homing, kSeed, 1.6f).Bullets(6, 2.2f).Between(0.2f).Homing(75.0f).At(-0.8f, 1.15f),
        S(P::RandomMultiSpiral, kOrb, 2.0f).Bullets(36, 2.4f).Spin(0.0f, 15.0f, 3).Between(0.08f).Fan(0.0f, 1.8f, 3.0f).At(0.0f, 0.9f),
    };
    const auto sprites = PatternSprites(15, PictureNames());
    sky::GameObject* guns = Holder(root, "Orbit");
    for (int d = 0; d < 3; ++d)
        boss->patternShotCtrl[static_cast<size_t>(d)] =
            BuildController(*guns, "Difficulty" + std::to_string(d), list, sprites, TuningOf(d));
    return boss;
}

}  // namespace

BaseBoss* AttachPatternBoss(sky::GameObject& root, Done_DestroyByContact& body, int bossId) {
    if (const SchemeBoss* def = SchemeOf(bossId)) return BuildScheme(root, body, bossId, *def);
    switch (bossId) {
        case 5: return BuildLV24(root, body);
        case 7: return BuildLv44(root, body);
        case 14: return BuildLV60(root, body);
        case 15: return BuildLV28(root, body);
        default: return nullptr;
    }
}

bool IsPatternBossBuilt(int bossId) { return bossId >= 5 && bossId <= 15; }

}  // namespace Bosses
