#include "game/waves/DefaultFormation.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/collection/SupportFunction.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/waves/InfoWave.h"

namespace {
constexpr float kRowDelay = 0.35f;
constexpr float kBodyDelay = 0.05f;
constexpr float kFlightSeconds = 1.6f;
}  // namespace

void DefaultFormation::SetTime(float timeRunValue, int typeElectricValue, int typeOptionc) {
    timeRun = timeRunValue;
    typeElectric = typeElectricValue;
    typeOption = typeOptionc;
}

sky::Vec3 DefaultFormation::CellOf(int index, int count) {
    const int row = index / kColumns;
    const int inRow = std::min(kColumns, count - row * kColumns);
    const int column = index % kColumns;
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * kCell;
    const float y = kTopRow - static_cast<float>(row) * kCell;
    return {x, y, 0.0f};
}

void DefaultFormation::RunIMethorInGame() {
    InfoWave* wave = spawner.get();
    if (wave == nullptr) return;
    m_isRunning = true;
    m_tweens.clear();
    const float tyle = SupportFunction::FixedScreenAspect() > 0.0f ? SupportFunction::FixedScreenAspect() : 1.0f;
    std::vector<Done_DestroyByContact*> bodies;
    for (const auto& handle : wave->EnemyMethor) {
        if (Done_DestroyByContact* body = handle.get()) bodies.push_back(body);
    }
    const int count = static_cast<int>(bodies.size());
    const float flight = kFlightSeconds + wave->TIME;
    float lastArrival = 0.0f;
    for (int i = 0; i < count; ++i) {
        sky::Transform* t = bodies[static_cast<size_t>(i)]->transform();
        const sky::Vec3 cell = CellOf(i, count) * tyle;
        t->SetPosition({cell.x, kEntryHeight, 0.0f});
        const float delay = static_cast<float>(i / kColumns) * kRowDelay + static_cast<float>(i % kColumns) * kBodyDelay;
        m_tweens.push_back(sky::Tweens::Move(t, cell, flight).SetDelay(delay).SetEase(sky::Ease::OutQuad));
        lastArrival = std::max(lastArrival, delay + flight);
    }
    if (gameObject()->activeInHierarchy()) StartRoutine("IE_Sway", IE_Sway(lastArrival));
}

sky::Routine DefaultFormation::IE_Sway(float after) {
    co_await sky::WaitSeconds(after);
    InfoWave* wave = spawner.get();
    if (wave == nullptr) co_return;
    const float pace = std::max(0.3f, timeRun) * 3.0f;
    for (const auto& group : wave->groupenemy) {
        sky::Transform* t = group.get();
        if (t == nullptr) continue;
        const sky::Vec3 home = t->position();
        t->SetPosition(home - sky::Vec3{kSway * 0.5f, 0.0f, 0.0f});
        m_tweens.push_back(sky::Tweens::MoveX(t, home.x + kSway * 0.5f, pace)
                               .SetEase(sky::Ease::InOutQuad)
                               .SetLoops(-1, sky::LoopType::Yoyo));
    }
}

void DefaultFormation::Stop() {
    if (!m_isRunning) return;
    m_isRunning = false;
    StopAllRoutines();
    for (const sky::Tween& tween : m_tweens) tween.Kill();
    m_tweens.clear();
    if (InfoWave* wave = spawner.get()) wave->ResetPosition();
}
