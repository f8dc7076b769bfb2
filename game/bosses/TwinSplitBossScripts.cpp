// The twin mini-bosses (ids 25, 26) and the splitting mini-bosses (ids 20, 28): their parts, looks,
// shots, sounds and tuning rows.
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/bullet/Shot.h"
#include "engine/bullet/ShotController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/BossScripts.h"
#include "game/bosses/MiniBoss1.h"
#include "game/bosses/MiniBoss10.h"
#include "game/bosses/MiniBoss3.h"
#include "game/bosses/MiniBoss9.h"
#include "game/bosses/PartKit.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/combat/Done_DestroyByContact_For_Bullet.h"
#include "game/core/GameLayers.h"
#include "game/core/HealthBar.h"
#include "game/scenes/HazardTemplates.h"

using Game::Audio::SFXSource;

namespace Bosses {

namespace {

// Sorting orders are set relative to this one: the beam is 11, the twins 12, quarters and nuggets
// 13 and the sickles 14. Keep those gaps when changing it.
constexpr int kPartOrder = 12;
constexpr int kBeamOrder = 11;
constexpr float kPatternBulletRadius = 0.12f;
constexpr float kBeamWidth = 0.28f;
// The parts' own health bars: how far over each part (under it, when negative), and how wide. A
// half's bar hangs under it, clear of the quarters it swings round and of the score at the top.
// The beam twins' bars hang under them, clear of their antennae; the reapers ride a wheel, so
// theirs stand over their heads.
constexpr float kBeamTwinBarAbove = -0.95f;
constexpr float kReaperBarAbove = 1.0f;
constexpr float kTwinBarWidth = 1.5f;
constexpr float kHalfBarAbove = -1.8f;
constexpr float kHalfBarWidth = 1.6f;
constexpr float kQuarterBarAbove = 0.75f;
constexpr float kQuarterBarWidth = 1.0f;
constexpr float kNuggetBarAbove = 0.3f;
constexpr float kNuggetBarWidth = 0.9f;

sky::Shot* AddShot(sky::Transform* parent, const char* name, sky::BulletPattern pattern, const char* sprite) {
    return MakeShot(parent, name, pattern, sprite, kPatternBulletRadius);
}

sky::ShotController* AddController(sky::Transform* parent, const char* name) {
    return MakeController(parent, name, false);
}

// Hides the main body's own look and bar: the parts are the boss, and the frame is never hit.
void HideMainLook(Done_DestroyByContact& body) {
    if (sky::SkeletonAnimation* look = body.skeletonEnemy.get()) look->gameObject()->SetActive(false);
    if (Game::Core::HealthBar* bar = body.healthBar.get()) {
        bar->gameObject()->SetActive(false);
        // Dropping the reference leaves the body without a bar; only the parts get one, through
        // AddPartBar.
        body.healthBar = nullptr;
    }
}

// A part's own health bar, `above` world units over (or under, when negative) its centre. A bar
// on a part that turns stays level.
Game::Core::HealthBar* AddPartBar(Done_DestroyByContact& part, float above, float width, bool turns) {
    Game::Core::HealthBar* bar = Game::Core::HealthBar::Create(part.transform(), {0.0f, above}, width);
    bar->KeepLevel(turns);
    // The part must know its bar here, because BuildTwinBeam reads healthBar back after AddTwins
    // to fill thanhmau.
    part.healthBar = bar;
    return bar;
}

// Builds a line that draws nothing yet: with zero points it stays empty until its positions are
// set.
sky::LineRenderer* AddLine(sky::Transform* parent, const char* name, sky::Color color) {
    auto* line = sky::GameObject::Create(name, parent)->AddComponent<sky::LineRenderer>();
    line->SetWidth(kBeamWidth);
    // World space lets the points be given as plain scene positions. With local points, the line
    // would be shifted and turned again by the part it hangs on.
    line->SetUseWorldSpace(true);
    line->SetSortingOrder(kBeamOrder);
    line->material().mainTexture = sky::SpriteLibrary::LoadTexture("Sprites/Effects/electric_link");
    line->material().color = color;
    line->SetPositionCount(0);
    return line;
}

// --- Twins ----------------------------------------------------------------------------------

// The twins' tuning by difficulty index: Normal, Hard, Hell, then the same three from level 30 on.
// A smaller speed factor makes every phase come sooner.
std::vector<MiniBoss9::Info_Dificulty_Boss> TwinBeamRows() {
    // The row index is the difficulty, plus 3 from level 30 on: Hard is row 1 with factor 0.9, and
    // later row 4 with 0.75. Row 3, the later Normal, uses 0.85 and so falls between Hard and Hell
    // at 0.8.
    return {{1.0f, 3.0f, 5, 0.0f, 2.4f, 5, 0.0f},  {0.9f, 3.4f, 6, 0.2f, 2.7f, 6, 0.1f},
            {0.8f, 3.8f, 7, 0.4f, 3.0f, 7, 0.2f},  {0.85f, 3.6f, 7, 0.3f, 2.9f, 7, 0.2f},
            {0.75f, 4.0f, 8, 0.5f, 3.2f, 8, 0.3f}, {0.65f, 4.4f, 9, 0.7f, 3.5f, 9, 0.4f}};
}

// Only the first and last of the ten rows are filled in; rows 1 to 8 keep the struct's default
// values. The two ends, 1.05 and 0.6, lie just outside the regular factors of 1.0 to 0.65.
std::vector<MiniBoss9::Info_Dificulty_Boss> TwinBeamDaily() {
    std::vector<MiniBoss9::Info_Dificulty_Boss> rows(10);
    rows.front() = {1.05f, 2.8f, 5, 0.0f, 2.3f, 5, 0.0f};
    rows.back() = {0.6f, 4.6f, 15, 0.8f, 3.6f, 15, 0.5f};
    return rows;
}

// Same row order as TwinBeamRows, and the same first figure at each index, so both twin bosses
// quicken alike.
std::vector<MiniBoss10::Info_Dificulty_Boss> TwinThrowRows() {
    return {{1.0f, 2.4f}, {0.9f, 2.9f}, {0.8f, 3.4f}, {0.85f, 3.2f}, {0.75f, 3.7f}, {0.65f, 4.2f}};
}

std::vector<MiniBoss10::Info_Dificulty_Boss> TwinThrowDaily() {
    std::vector<MiniBoss10::Info_Dificulty_Boss> rows(10);
    rows.front() = {1.05f, 2.2f};
    rows.back() = {0.6f, 4.4f};
    return rows;
}

// Serves both twin bosses, since the fields it fills come from TwinBoss. Index i means the same
// twin in all three arrays and is also its part number. Builders call this before they use any
// twin.
template <class Boss>
void AddTwins(Boss& boss, sky::GameObject& root, const char* rig, float barAbove) {
    for (int i = 0; i < TwinBoss::kTwins; ++i) {
        PartLayout layout;
        layout.name = i == 0 ? "Twin0" : "Twin1";
        layout.rig = rig;
        layout.skin = i == 0 ? "default" : "twin";
        layout.radius = 0.75f;
        layout.kind = SpecialBoss::BossPart;
        layout.partNumber = i;
        layout.sortingOrder = kPartOrder;
        // The centres are 2.6 apart in root space; with radius 0.75 each, the circles leave a gap
        // of 2.6 - 1.5 = 1.1 between them.
        layout.local = {i == 0 ? -1.3f : 1.3f, 0.0f, 0.0f};
        Done_DestroyByContact* twin = AddPartBody(root.transform(), layout);
        AddPartBar(*twin, barAbove, kTwinBarWidth, false);
        boss.TwentBoss[static_cast<size_t>(i)] = twin->gameObject();
        boss.collider2D_2[static_cast<size_t>(i)] = twin->Mycollider2D.get();
        boss.done_DestroyByContact_2[static_cast<size_t>(i)] = twin;
    }
    boss.dieSound = LoadSound("Sounds/explosion_large", SFXSource::Boss_Die, 0.9f);
}

// The order matters: AddTwins makes the bodies and bars, and the beam, bars and shots below are
// then linked to the entries it filled.
BaseBoss* BuildTwinBeam(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<MiniBoss9>();
    HideMainLook(body);
    AddTwins(*boss, root, "Boss/Boss25", kBeamTwinBarAbove);
    for (int k = 0; k < TwinBoss::kTwins; ++k) {
        if (Done_DestroyByContact* twin = boss->done_DestroyByContact_2[static_cast<size_t>(k)].get())
            boss->thanhmau[static_cast<size_t>(k)] = twin->healthBar.get()->gameObject();
    }
    // The beam runs from twin 0 to twin 1: bright and lethal, or faint and harmless.
    Done_DestroyByContact* first = boss->done_DestroyByContact_2[0].get();
    sky::LineRenderer* beam = AddLine(first->transform(), "Beam", sky::Color::White());
    first->line = beam;
    // Copied after AddLine has set the texture and white tint, so both variants share the texture
    // and differ only in colour.
    sky::Material lethal = beam->material();
    sky::Material resting = lethal;
    resting.color = sky::Color{0.55f, 0.75f, 1.0f, 0.35f};
    boss->material = {lethal, resting};
    // Indices match material: entry 0 contains the player's layer, while entry 1 has no layer bit
    // set and so matches nothing. Reordering one array without the other would pair the faint look
    // with the lethal mask.
    boss->layerMasks = {sky::Physics2D::LayerMask({Game::Core::Layers::kPlayer}), 0};
    // Each twin carries two controllers built from two shots. The n-way shot is an entry in both,
    // so changing its parameters affects the paired fight as well as the survivor's. The linear
    // shot belongs only to the survivor's controller.
    for (int k = 0; k < TwinBoss::kTwins; ++k) {
        sky::Transform* twin = boss->Twin(k);
        sky::ShotController* two = AddController(twin, "TwinShots");
        sky::ShotController* alone = AddController(twin, "SurvivorShots");
        sky::Shot* nway = AddShot(twin, "NWayLockOn", sky::BulletPattern::NWayLockOn, "Sprites/Bullets/Boss/boss2_ring");
        nway->params().wayCount = 5;
        // Five ways at steps of 14 degrees span 4 x 14 = 56 degrees from the first bullet to the
        // last.
        nway->params().angleStep = 14.0f;
        nway->params().lineDelay = 0.18f;
        sky::Shot* linear = AddShot(twin, "LinearLockOn", sky::BulletPattern::LinearLockOn, "Sprites/Bullets/Boss/boss3_burst");
        linear->params().betweenDelay = 0.12f;
        two->AddEntry(nway, 0.0f);
        alone->AddEntry(linear, 0.5f);
        alone->AddEntry(nway, 0.0f);
        boss->OnTwoBoss[static_cast<size_t>(k)] = two;
        boss->patternShotCtrls[static_cast<size_t>(k)] = alone;
        boss->patternNways[static_cast<size_t>(k)] = nway;
        boss->patternLinearLockOns[static_cast<size_t>(k)] = linear;
    }
    boss->lazeSound = LoadSound("Sounds/electric_zap", SFXSource::EnemyEffect, 0.6f);
    boss->patternShootSound = LoadSound("Sounds/enemy_shot", SFXSource::Enemy_Pattern, 0.5f);
    boss->InfoBoss = TwinBeamRows();
    boss->templateBossDailyChallenger2 = TwinBeamDaily();
    return boss;
}

BaseBoss* BuildTwinThrow(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<MiniBoss10>();
    HideMainLook(body);
    AddTwins(*boss, root, "Boss/Boss26", kReaperBarAbove);
    const std::shared_ptr<sky::Sprite> sickle = sky::SpriteLibrary::Load("Sprites/Boss/Boss26/sickle_spin");
    for (int i = 0; i < MiniBoss10::kThrowables; ++i) {
        // The sickles go under the root rather than under a twin, so neither twin's movement
        // carries them along.
        sky::GameObject* throwable = sky::GameObject::Create("Sickle" + std::to_string(i), root.transform());
        throwable->SetTag(std::string(Game::Core::Tags::kDandich));
        throwable->SetLayer(Game::Core::Layers::kEnemyBullet);
        auto* picture = throwable->AddComponent<sky::SpriteRenderer>();
        picture->SetSprite(sickle);
        picture->SetSortingOrder(kPartOrder + 2);
        auto* collider = throwable->AddComponent<sky::CircleCollider2D>();
        collider->SetIsTrigger(true);
        collider->SetRadius(0.28f);
        // Kinematic, so gravity and contacts do not move it; its path comes from script alone.
        throwable->AddComponent<sky::Rigidbody2D>()->SetBodyType(sky::RigidbodyType2D::Kinematic);
        // A sickle kills the fighter it touches and always comes back.
        throwable->AddComponent<Done_DestroyByContact_For_Bullet>()->DontRecicle = true;
        // Switched off once its components are in place, so no sickle can touch the fighter until
        // it is activated.
        throwable->SetActive(false);
        boss->bullet[static_cast<size_t>(i)] = throwable;
    }
    for (int k = 0; k < TwinBoss::kTwins; ++k) {
        sky::GameObject* point = sky::GameObject::Create("EggPoint", boss->Twin(k));
        // A point 0.7 below the centre is just inside the twin's radius of 0.75, so an egg starts
        // within the body's lower edge. As a child it follows the twin.
        point->transform()->SetLocalPosition({0.0f, -0.7f, 0.0f});
        boss->spawnBulletPos[static_cast<size_t>(k)] = point->transform();
    }
    // When no egg template is registered moveIn stays null, and Get is never called for a missing
    // name.
    boss->moveIn = sky::Templates::Has(HazardTemplates::kEggBullet) ? sky::Templates::Get(HazardTemplates::kEggBullet) : nullptr;
    boss->Dan = sky::SpriteLibrary::Load("Sprites/Bullets/egg");
    boss->throwSound = LoadSound("Sounds/whoosh", SFXSource::EnemyShoot, 0.7f);
    boss->spinSound = LoadSound("Sounds/charge_up", SFXSource::EnemyEffect, 0.5f);
    boss->returnSound = LoadSound("Sounds/whoosh", SFXSource::EnemyEffect, 0.45f);
    boss->InfoBoss = TwinThrowRows();
    boss->templateBossDailyChallenger2 = TwinThrowDaily();
    return boss;
}

// --- The ring -------------------------------------------------------------------------------

std::vector<MiniBoss1::Info_Dificulty_Boss> RingRows() {
    // Row order is that of the twins' tables. There is no speed factor here; the three figures
    // equal the second to fourth of the matching TwinBeamRows row, for example 3.4, 6 and 0.2 for
    // Hard.
    return {{3.0f, 5, 0.0f}, {3.4f, 6, 0.2f}, {3.8f, 7, 0.4f}, {3.6f, 7, 0.3f}, {4.0f, 8, 0.5f}, {4.4f, 9, 0.7f}};
}

std::vector<MiniBoss1::Info_Dificulty_Boss> RingDaily() {
    std::vector<MiniBoss1::Info_Dificulty_Boss> rows(10);
    rows.front() = {2.8f, 5, 0.0f};
    rows.back() = {4.6f, 15, 0.8f};
    return rows;
}

// Builds the whole ring, the halves and the quarters up front. The quarters sit under one Ring
// object, the halves directly under the root. HideMainLook is not called, so this body keeps its
// look and bar.
BaseBoss* BuildRing(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<MiniBoss1>();
    // Body, halves and quarters each get a kind and a pointer back to this boss, so a hit on any
    // of them can be told apart and passed to the one script.
    body.specialBoss = SpecialBoss::MiniBoss1;
    body.miniBoss1 = boss;
    if (Game::Core::HealthBar* whole = body.healthBar.get()) boss->HealthBigBoss = whole->gameObject();
    sky::GameObject* ring = sky::GameObject::Create("Ring", root.transform());
    boss->Group4Boss = ring;
    // The main look moves under Ring so that turning Ring turns it together with the quarters.
    // Passing false keeps its local placement instead of its world one.
    if (sky::SkeletonAnimation* look = body.skeletonEnemy.get()) look->transform()->SetParent(ring->transform(), false);
    for (int h = 0; h < MiniBoss1::kHalves; ++h) {
        PartLayout layout;
        layout.name = h == 0 ? "Half0" : "Half1";
        layout.radius = 0.7f;
        layout.kind = SpecialBoss::MiniBoss1Tachdoi;
        layout.partNumber = h;
        layout.local = {h == 0 ? -1.1f : 1.1f, -0.6f, 0.0f};
        Done_DestroyByContact* half = AddPartBody(root.transform(), layout);
        half->miniBoss1 = boss;
        // Each half swings its two quarters round its pivot; its bar stays level under them.
        boss->HeathTwentBoss[static_cast<size_t>(h)] = AddPartBar(*half, kHalfBarAbove, kHalfBarWidth, true)->gameObject();
        boss->GroupTachDoi[static_cast<size_t>(h)] = half->gameObject();
        boss->GroupTachDoi2[static_cast<size_t>(h)] = half->transform();
        boss->Boss2[static_cast<size_t>(h)] = half;
        boss->Line[static_cast<size_t>(h)] = AddLine(half->transform(), "Line", sky::Color{1.0f, 0.6f, 1.0f, 0.9f});
        half->gameObject()->SetActive(false);
    }
    // Each quarter's look is turned by 90 * q - 135 degrees: -135, -45, 45 and 135 for q = 0 to 3.
    // The turn is on the look, so the quarter's own rotation, and the bar and shots hung on it,
    // are unaffected.
    for (int q = 0; q < MiniBoss1::kQuarters; ++q) {
        PartLayout layout;
        // Held in a local so the characters behind c_str() stay valid while AddPartBody reads the
        // layout; a temporary string would be gone by then.
        const std::string name = "Quarter" + std::to_string(q);
        layout.name = name.c_str();
        layout.rig = "Boss/Boss20_quarter";
        layout.radius = 0.5f;
        layout.kind = SpecialBoss::MiniBoss1Tach4;
        layout.partNumber = q;
        layout.sortingOrder = kPartOrder + 1;
        Done_DestroyByContact* quarter = AddPartBody(ring->transform(), layout);
        quarter->miniBoss1 = boss;
        boss->HealthEachBoss[static_cast<size_t>(q)] = AddPartBar(*quarter, kQuarterBarAbove, kQuarterBarWidth, true)->gameObject();
        boss->FourBoss[static_cast<size_t>(q)] = quarter->gameObject();
        boss->Boss_4[static_cast<size_t>(q)] = quarter;
        boss->boss[static_cast<size_t>(q)] = quarter->skeletonEnemy.get();
        // The rig draws the upper-left piece of the ring; each quarter turns it to its own place.
        if (sky::SkeletonAnimation* look = quarter->skeletonEnemy.get())
            look->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f * static_cast<float>(q) - 135.0f});
        sky::ShotController* controller = AddController(quarter->transform(), "Shots");
        sky::Shot* shot = AddShot(quarter->transform(), "LinearLockOn", sky::BulletPattern::LinearLockOn, "Sprites/Bullets/Boss/boss1_aim");
        shot->params().betweenDelay = 0.14f;
        controller->AddEntry(shot, 0.0f);
        boss->patternShotCtrls[static_cast<size_t>(q)] = controller;
        boss->patternLinearLockOns[static_cast<size_t>(q)] = shot;
    }
    boss->rotateSound = LoadSound("Sounds/whoosh", SFXSource::EnemyEffect, 0.6f);
    boss->dieSound = LoadSound("Sounds/explosion_large", SFXSource::Boss_Die, 0.9f);
    boss->patternShootSound = LoadSound("Sounds/enemy_shot", SFXSource::Enemy_Pattern, 0.5f);
    boss->InfoBoss = RingRows();
    boss->templateBossDailyChallenger2 = RingDaily();
    return boss;
}

// --- The nugget knight ----------------------------------------------------------------------

std::vector<MiniBoss3::Info_Dificulty_Boss> KnightRows() {
    return {{160.0f, 2, 2.0f, 0.85f}, {240.0f, 3, 2.4f, 0.9f}, {320.0f, 3, 2.8f, 0.95f},
            {420.0f, 3, 2.6f, 0.9f},  {560.0f, 4, 3.0f, 0.95f}, {720.0f, 4, 3.4f, 1.0f}};
}

std::vector<MiniBoss3::Info_Dificulty_Boss> KnightDaily() {
    // Unlike the other daily tables, every row starts as a copy of the Normal row of KnightRows,
    // so no row is left at defaults.
    std::vector<MiniBoss3::Info_Dificulty_Boss> rows(10, MiniBoss3::Info_Dificulty_Boss{160.0f, 2, 2.0f, 0.85f});
    // Rows 5 to 7 get 3 and rows 8 and 9 get 4. The last row is then replaced as a whole by the
    // next line, so its figures must be changed there.
    for (int r = 5; r < 10; ++r) rows[static_cast<size_t>(r)].CountSmallBoss = r < 8 ? 3 : 4;
    rows.back() = {900.0f, 4, 3.4f, 1.0f};
    return rows;
}

// The walls the chicks bounce on, round the screen; the side walls are named "1".
sky::Transform* AddWalls(sky::GameObject& root) {
    sky::GameObject* walls = sky::GameObject::Create("Walls", root.transform());
    struct Wall {
        const char* name;
        sky::Vec3 at;
        sky::Vec2 size;
    };
    // The inner faces are at x = 3.3 - 0.3 = 3.0 and y = 5.3 - 0.3 = 5.0, which gives a field of 6
    // by 10. The side walls reach y = 6 and the top and bottom ones x = 4, so they overlap and the
    // corners have no gap.
    const Wall all[] = {{"1", {-3.3f, 0.0f, 0.0f}, {0.6f, 12.0f}}, {"1", {3.3f, 0.0f, 0.0f}, {0.6f, 12.0f}},
                        {"0", {0.0f, 5.3f, 0.0f}, {8.0f, 0.6f}},   {"0", {0.0f, -5.3f, 0.0f}, {8.0f, 0.6f}}};
    for (const Wall& w : all) {
        sky::GameObject* wall = sky::GameObject::Create(w.name, walls->transform());
        wall->transform()->SetLocalPosition(w.at);
        wall->AddComponent<sky::BoxCollider2D>()->SetSize(w.size);
    }
    return walls->transform();
}

// The main body stays the visible boss here, so its look and bar are left on. The bounce material
// is made before the loop because every chick shares it.
BaseBoss* BuildKnight(sky::GameObject& root, Done_DestroyByContact& body) {
    auto* boss = root.AddComponent<MiniBoss3>();
    boss->skeleton = body.skeletonEnemy.get();
    if (sky::SkeletonAnimation* look = body.skeletonEnemy.get()) boss->ImageBigBoss = look->gameObject();
    sky::GameObject* release = sky::GameObject::Create("Release", root.transform());
    release->transform()->SetLocalPosition({0.0f, -0.9f, 0.0f});
    boss->Ga = release->transform();
    boss->physicMaterial = sky::PhysicsMaterial2D::Create("NuggetBounce", 0.0f, 0.85f);
    boss->walls = AddWalls(root);
    for (int i = 0; i < MiniBoss3::kSmall; ++i) {
        PartLayout layout;
        const std::string name = "Nugget" + std::to_string(i);
        layout.name = name.c_str();
        layout.rig = "Boss/Boss28_small";
        layout.radius = 0.42f;
        layout.kind = SpecialBoss::ChildrMiniBoss3;
        layout.partNumber = i;
        layout.sortingOrder = kPartOrder + 1;
        Done_DestroyByContact* small = AddPartBody(root.transform(), layout);
        sky::CircleCollider2D* collider = small->Mycollider2D.get();
        // The chicks are solid, so they bounce off the walls and off each other.
        collider->SetIsTrigger(false);
        collider->SetSharedMaterial(boss->physicMaterial);
        auto* rigid = small->gameObject()->AddComponent<sky::Rigidbody2D>();
        // Dynamic, unlike the kinematic sickles: physics moves a chick, with half the normal
        // gravity pulling it down between bounces.
        rigid->SetBodyType(sky::RigidbodyType2D::Dynamic);
        rigid->SetGravityScale(0.5f);
        rigid->SetMass(1.0f);
        auto* bounce = small->gameObject()->AddComponent<MiniBoss3_small_Boss>();
        bounce->rigidbody2 = rigid;
        bounce->bounceSound = LoadSound("Sounds/bounce", SFXSource::EnemyEffect, 0.5f);
        bounce->bounce2Sound = LoadSound("Sounds/bounce", SFXSource::EnemyEffect, 0.35f);
        // A chick's bar is not on the chick: it waits, hidden, while the chick is out of play,
        // and the boss carries it over the chick while it flies.
        sky::GameObject* holder = sky::GameObject::Create("NuggetBar" + std::to_string(i), root.transform());
        // The bar sits 0.3 above its holder's origin, so moving the holder moves the bar. Entry i
        // belongs to the same chick in all the arrays filled here.
        boss->HealthBar[static_cast<size_t>(i)] = Game::Core::HealthBar::Create(holder->transform(), {0.0f, kNuggetBarAbove}, kNuggetBarWidth);
        boss->SmallBoss_Destroy[static_cast<size_t>(i)] = small;
        boss->Rigid_SmallBoss[static_cast<size_t>(i)] = rigid;
        boss->Small[static_cast<size_t>(i)] = small->skeletonEnemy.get();
        // Chicks wait inactive, so they neither fall nor collide until one is activated.
        small->gameObject()->SetActive(false);
    }
    boss->dieSound = LoadSound("Sounds/explosion_large", SFXSource::Boss_Die, 0.8f);
    boss->spawnSound = LoadSound("Sounds/charge_up", SFXSource::EnemyShoot, 0.6f);
    boss->InfoBoss = KnightRows();
    boss->templateBossDailyChallenger2 = KnightDaily();
    return boss;
}

}  // namespace

// Adds the script for the boss id to root and links it to its parts. An id not listed gives
// nullptr with nothing added, so a caller has to test the result.
BaseBoss* AttachTwinOrSplitBoss(sky::GameObject& root, Done_DestroyByContact& body, int bossId) {
    switch (bossId) {
        case 20: return BuildRing(root, body);
        case 25: return BuildTwinBeam(root, body);
        case 26: return BuildTwinThrow(root, body);
        case 28: return BuildKnight(root, body);
        default: return nullptr;
    }
}

// Repeats the ids of the switch above by hand; a new id has to go in both, or this answer and
// AttachTwinOrSplitBoss disagree.
bool IsTwinOrSplitBossBuilt(int bossId) { return bossId == 20 || bossId == 25 || bossId == 26 || bossId == 28; }

}  // namespace Bosses
