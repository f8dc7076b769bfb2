/*
 * Registers one named template per group mover, each with a builder that adds the mover component
 * to a fresh root and wires in the groups, pieces or other templates it works on. Small helpers
 * cover the repeated work: a sprite, a named child holder, a row of piece copies and a movement
 * record. Define makes the enemy templates and the simple pieces before the movers, because the
 * builders fetch those by name with Templates::Get.
 */
#include "game/scenes/GroupMoverTemplates.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/waves/Childr.h"
#include "game/waves/CutChicken.h"
#include "game/waves/Each_Indifferent.h"
#include "game/waves/Inverter.h"
#include "game/waves/MoveOneTimeToEndLess.h"
#include "game/waves/Move_Indifferent.h"
#include "game/waves/Ripple.h"
#include "game/waves/Ripple1.h"
#include "game/waves/Setposition.h"
#include "game/waves/SinWaveShot.h"
#include "game/waves/Tornado.h"
#include "game/waves/XoayVongHinhVuong.h"
#include "game/waves/hexagon.h"

namespace GroupMoverTemplates {

namespace {

constexpr const char* kOrb = "Sprites/Bullets/orb";
constexpr const char* kEgg = "Sprites/Bullets/egg";
constexpr const char* kNeedle = "Sprites/Bullets/needle";
constexpr const char* kRing = "Sprites/Bullets/ring";

sky::SpriteRenderer* Picture(sky::GameObject& object, const char* sprite) {
    auto* renderer = object.AddComponent<sky::SpriteRenderer>();
    renderer->SetSprite(sky::SpriteLibrary::Load(sprite));
    return renderer;
}

sky::Transform* Holder(sky::GameObject& root, const std::string& name) {
    return sky::GameObject::Create(name, root.transform())->transform();
}

// `count` pieces under `parent`, at `at` + i * `step`.
void Pieces(sky::Transform* parent, int count, sky::Vec3 at = {}, sky::Vec3 step = {}) {
    // Needs kPiece to be registered already. With the default `at` and `step`, the pieces all
    // start on one spot, as in the tornado, inverter and ripple1 templates.
    sky::Template* piece = sky::Templates::Get(kPiece);
    for (int i = 0; i < count; ++i) {
        sky::GameObject* p = sky::Instantiate(*piece, parent);
        // For the hops row, `at` -2.5 and `step` 1 put six pieces at x -2.5, -1.5, -0.5, 0.5, 1.5
        // and 2.5.
        p->transform()->SetPosition(at + step * static_cast<float>(i));
    }
}

// `turn` fills only the third component of the triple, and the one `scale` serves x and y while z
// stays 1.
Type_Move_Indifferent Record(sky::Vec2 trans, float turn, int type, float speed, const char* sprite, float scale) {
    return {trans, {0.0f, 0.0f, turn}, type, speed, sky::SpriteLibrary::Load(sprite), {scale, scale, 1.0f}};
}

}  // namespace

void Define() {
    EnemyTemplates::Define();
    // kPiece stands for the whole set: it is the first template defined below, so finding it means
    // the rest was registered by an earlier call. The enemy templates' own Define sits above this
    // check and runs on each call.
    if (sky::Templates::Has(kPiece)) return;

    sky::Templates::Define(kPiece, [](sky::GameObject& root) { Picture(root, kEgg); });
    sky::Templates::Define(kShot, [](sky::GameObject& root) {
        Picture(root, kNeedle);
        auto* weave = root.AddComponent<SinWaveShot>();
        // A gentle weave a fighter can read: a quarter unit each way, twice a second.
        weave->magnitude = 0.25f;
        weave->MoveSpeed = 3.0f;
        weave->frequency = 12.0f;
    });
    sky::Templates::Define(kBorderPiece, [](sky::GameObject& root) {
        Picture(root, kOrb);
        root.AddComponent<Childr>();
    });

    sky::Templates::Define(kCutChicken, [](sky::GameObject& root) {
        auto* mover = root.AddComponent<CutChicken>();
        // The enemy template is looked up when this builder runs, which is why
        // EnemyTemplates::Define comes first.
        mover->enemy_pre = sky::Templates::Get(EnemyTemplates::kEnemy);
        mover->group_enemy = Holder(root, "Enemies");
        // The two diagonals wind against each other.
        mover->axis_symmetry = 1;
    });
    sky::Templates::Define(kHexagon, [](sky::GameObject& root) {
        auto* mover = root.AddComponent<hexagon>();
        mover->enemy_pre = sky::Templates::Get(EnemyTemplates::kEnemy);
        mover->group_enemy = Holder(root, "Enemies");
        mover->countEnemy = 24;
        mover->Radius = 0.8f;
        mover->Quantity = 6;
    });
    sky::Templates::Define(kTornado, [](sky::GameObject& root) {
        sky::Transform* group = Holder(root, "Group");
        Pieces(group, 8);
        auto* mover = root.AddComponent<Tornado>();
        mover->Group = group;
        mover->Radius = 2.5f;
        // The same 8 as the pieces placed under Group above; change the two together.
        mover->Quantity = 8;
    });
    sky::Templates::Define(kInverter, [](sky::GameObject& root) {
        sky::Transform* group = Holder(root, "Group");
        // The piece count comes from the mover class itself, so the group cannot drift from the
        // number Inverter declares.
        Pieces(group, Inverter::kCount);
        auto* mover = root.AddComponent<Inverter>();
        mover->Group = group;
        mover->type = 1;
    });
    sky::Templates::Define(kRipple, [](sky::GameObject& root) {
        auto* mover = root.AddComponent<Ripple>();
        for (int row = 0; row < 3; ++row) {
            sky::Transform* group = Holder(root, "Row" + std::to_string(row));
            // Six pieces from x -2.0 to 1.5 in steps of 0.7; the rows sit at y 3, 2 and 1.
            Pieces(group, 6, {-2.0f, 3.0f - static_cast<float>(row), 0.0f}, {0.7f, 0.0f, 0.0f});
            mover->group.emplace_back(group);
        }
        mover->wait = 0.5f;
        mover->timerun = 1.2f;
    });
    sky::Templates::Define(kRipple1, [](sky::GameObject& root) {
        sky::Transform* row = Holder(root, "Row");
        Pieces(row, 7);
        auto* mover = root.AddComponent<Ripple1>();
        mover->parent = row;
        mover->wait = 0.5f;
        mover->timerun = 1.0f;
        mover->y = 2;
    });
    sky::Templates::Define(kSquareWalk, [](sky::GameObject& root) {
        auto* mover = root.AddComponent<XoayVongHinhVuong>();
        for (int g = 0; g < 2; ++g) {
            sky::Transform* group = Holder(root, "Group" + std::to_string(g));
            // Two rows of five, x -2 to 2, at y 2.5 for the first group and 0.5 for the second.
            Pieces(group, 5, {-2.0f, 2.5f - 2.0f * static_cast<float>(g), 0.0f}, {1.0f, 0.0f, 0.0f});
            mover->group1.emplace_back(group);
        }
        mover->delay1 = 0.5f;
    });
    sky::Templates::Define(kLoopOnce, [](sky::GameObject& root) {
        sky::Transform* holder = Holder(root, "Enemy");
        Pieces(holder, 1);
        auto* mover = root.AddComponent<MoveOneTimeToEndLess>();
        // The mover gets the single piece, not its holder, so Pieces must have run before
        // GetChild(0).
        mover->Enemy = holder->GetChild(0);
    });
    sky::Templates::Define(kHops, [](sky::GameObject& root) {
        sky::Transform* group = Holder(root, "Group");
        Pieces(group, 6, {-2.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
        auto* mover = root.AddComponent<Move_Indifferent>();
        mover->Group = group;
        mover->fireRate = 2.0f;
    });
    sky::Templates::Define(kShotRing, [](sky::GameObject& root) {
        auto* ring = root.AddComponent<Setposition>();
        // The ring is handed the shot template, not an instance of it.
        ring->bulet = sky::Templates::Get(kShot);
        ring->R = 2;
    });
    sky::Templates::Define(kFallingBorder, [](sky::GameObject& root) {
        auto* border = root.AddComponent<Each_Indifferent>();
        border->Border = sky::Templates::Get(kBorderPiece);
        border->isRecicle = true;
        // Two spinning rings at the ends, and three pieces between them that slide, slide and
        // spin, and bob.
        border->MyType = {Record({-2.4f, 0.0f}, 0.0f, 1, 90.0f, kRing, 0.8f),
                          Record({2.4f, 0.0f}, 0.0f, 1, -90.0f, kRing, 0.8f)};
        // Types 2, 3 and 4 stand at x -1, 0 and 1, inside the rings at -2.4 and 2.4; only the
        // middle one is given a turn, 45.
        border->TypeMove = {Record({-1.0f, 0.0f}, 0.0f, 2, 1.0f, kOrb, 0.6f),
                            Record({0.0f, 0.0f}, 45.0f, 3, 1.5f, kOrb, 0.6f),
                            Record({1.0f, 0.0f}, 0.0f, 4, 3.0f, kOrb, 0.6f)};
    });
}

}  // namespace GroupMoverTemplates
