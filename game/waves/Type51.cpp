/*
 * Keeps a layout in parallel lists and drops the spawned bodies into it. The lists come from a
 * record through UseLayout or SetLayout, or from child objects through GetEnemiesData, and Layout
 * turns them back into a record. Index i means the same body in each list, and startPos sets the
 * count. The lists must be filled before RunIMethorInGame, since an empty layout places no body.
 */
#include "game/waves/Type51.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/waves/InfoWave.h"

bool Type51::UseLayout(std::string_view path) {
    const FormationLayout* layout = FormationLayout::Load(path);
    // A missing record clears the lists instead of keeping the previous layout. SetLayout copies
    // the values, so no pointer to the record is held.
    SetLayout(layout != nullptr ? *layout : FormationLayout{});
    return layout != nullptr;
}

void Type51::SetLayout(const FormationLayout& layout) {
    startPos.clear();
    skinNames = layout.skinNames;
    scales.clear();
    for (const LayoutPoint& p : layout.startPos) startPos.push_back({p.x, p.y});
    for (const LayoutPoint& s : layout.scales) scales.push_back({s.x, s.y});
    deltaY = layout.deltaY;
    timeMove = layout.timeMove;
    // A mismatch is only logged: with 10 places and 8 skins, bodies 8 and 9 still get their places
    // but keep the skin they have.
    if (skinNames.size() != startPos.size() || scales.size() != startPos.size()) {
        sky::Log::Warning(sky::Log::Format("Type51: layout of %zu places has %zu skins and %zu scales", startPos.size(),
                                           skinNames.size(), scales.size()),
                          this);
    }
}

FormationLayout Type51::Layout() const {
    FormationLayout layout;
    for (const sky::Vec2& p : startPos) layout.startPos.push_back({p.x, p.y});
    layout.skinNames = skinNames;
    for (const sky::Vec2& s : scales) layout.scales.push_back({s.x, s.y});
    layout.deltaY = deltaY;
    layout.timeMove = timeMove;
    return layout;
}

void Type51::GetEnemiesData() {
    startPos.clear();
    skinNames.clear();
    scales.clear();
    for (sky::Transform* child : transform()->Children()) {
        const sky::Vec3 p = child->position();
        const sky::Vec3 s = child->localScale();
        startPos.push_back({p.x, p.y});
        scales.push_back({s.x, s.y});
        const std::vector<sky::Transform*> look = child->Children();
        const auto* skeleton = look.empty() ? nullptr : look.front()->GetComponent<sky::SkeletonAnimation>();
        // A child without a skeleton still adds an empty name, which keeps the three lists aligned
        // by index.
        skinNames.push_back(skeleton != nullptr ? skeleton->initialSkinName() : std::string());
    }
}

void Type51::RunIMethorInGame() { BeginControll(); }

void Type51::BeginControll() {
    SetEnemiesData();
    const InfoWave* wave = Wave();
    // Without wave data the second argument is true, as it is for a bulletChase of 0.
    HandOver(kDelay1, wave == nullptr || wave->bulletChase == 0);
}

void Type51::SetEnemiesData() {
    const Bodies bodies = SpawnedBodies(0);
    const int spawned = SpawnedCount(0);
    // A wave of another size than the layout places what both have; the rest keep their places.
    const int n = std::min({spawned, static_cast<int>(bodies.size()), Count()});
    // With 12 spawned bodies and 10 places, n is 10 and the last two are left untouched.
    if (n != spawned || n != Count()) {
        sky::Log::Warning(sky::Log::Format("Type51: %d bodies for a layout of %d places", spawned, Count()), this);
    }
    // Places and dresses the bodies in a pass of its own, so that each has its look before the
    // first one is shown. A null entry is skipped without shifting the others, because place k
    // belongs to body k.
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        Done_DestroyByContact* body = bodies[k].get();
        if (body == nullptr) continue;
        body->transform()->SetPosition({startPos[k].x, startPos[k].y, 0.0f});
        if (k < scales.size()) body->transform()->SetLocalScale({scales[k].x, scales[k].y, 0.0f});
        if (sky::SkeletonAnimation* skeleton = body->skeletonEnemy.get(); skeleton != nullptr && k < skinNames.size()) {
            skeleton->SetSkin(skinNames[k]);
            // A skin change alone leaves the slots with their old attachments; resetting them
            // brings in those of the new skin.
            skeleton->SetSlotsToSetupPose();
        }
    }
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        Done_DestroyByContact* body = bodies[k].get();
        if (body == nullptr) continue;
        Show(bodies[k]);
        // With a deltaY of 6, a body whose place is at y 2 moves from 8 down to 2 over timeMove.
        Track(sky::Tweens::MoveYFrom(body->transform(), startPos[k].y + deltaY, startPos[k].y, timeMove));
        // The drop starts in the next tween pass; until then the body already waits at its top.
        body->transform()->SetPosition({startPos[k].x, startPos[k].y + deltaY, 0.0f});
    }
}
