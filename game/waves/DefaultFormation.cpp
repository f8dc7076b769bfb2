/*
 * Flies a wave's bodies into a centred grid and then rocks their groups sideways until stopped.
 * RunIMethorInGame collects the live bodies from the spawner, packs them into rows, fits the row
 * spacing to the screen and starts one delayed tween per body. The latest arrival time is handed
 * to IE_Sway, which waits that long before it moves the group transforms. Both stages put their
 * tweens in m_tweens, so Stop can end them together.
 */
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

// Columns are centred on x = 0: seven bodies run from -2.16 to 2.16, and two sit at -0.36 and
// 0.36.
sky::Vec3 DefaultFormation::CellOf(int row, int index, int inRow) {
    const float x = (static_cast<float>(index) - static_cast<float>(inRow - 1) * 0.5f) * kCellX;
    const float y = kTopRow - static_cast<float>(row) * kCellY;
    return {x, y, 0.0f};
}

void DefaultFormation::RunIMethorInGame() {
    InfoWave* wave = spawner.get();
    if (wave == nullptr) return;
    m_isRunning = true;
    m_tweens.clear();
    const float tyle = SupportFunction::FixedScreenAspect() > 0.0f ? SupportFunction::FixedScreenAspect() : 1.0f;
    const float flight = kFlightSeconds + wave->TIME;
    float lastArrival = 0.0f;
    // Lay the rows out first. A group's rows are filled evenly: fifteen bodies make three rows of
    // five, not 7, 7, 1. Small groups that fit side by side share a row, so a wave of many pairs
    // does not stack down onto the fighter.
    std::vector<std::vector<Done_DestroyByContact*>> rows;
    // True only while the last row came from a group that fitted in one row. It also guarantees
    // that rows is not empty when rows.back() is read.
    bool lastRowShared = false;
    for (const ListDoneColor& group : wave->ListAllColor) {
        std::vector<Done_DestroyByContact*> bodies;
        for (const auto& handle : group.listDone) {
            if (Done_DestroyByContact* body = handle.get()) bodies.push_back(body);
        }
        const int count = static_cast<int>(bodies.size());
        if (count == 0) continue;
        // Sharing goes on while the total stays within seven: three pairs make a row of six, and a
        // fourth pair would make eight, so it opens a new row.
        if (count <= kColumns && lastRowShared && static_cast<int>(rows.back().size()) + count <= kColumns) {
            rows.back().insert(rows.back().end(), bodies.begin(), bodies.end());
            continue;
        }
        const int groupRows = (count + kColumns - 1) / kColumns;
        int first = 0;
        for (int r = 0; r < groupRows; ++r) {
            // Dividing what is left by the rows left puts the remainder in the later rows: 16
            // bodies give 16/3 = 5, 11/2 = 5 and 6/1 = 6.
            const int inRow = (count - first) / (groupRows - r);
            rows.emplace_back(bodies.begin() + first, bodies.begin() + first + inRow);
            first += inRow;
        }
        lastRowShared = groupRows == 1;
    }
    // However many rows there are, the lowest stays in the upper half of the screen.
    const int rowCount = static_cast<int>(rows.size());
    float rowStep = kCellY;
    // Five rows span 4 * 0.74 = 2.96 and keep the normal step. Six would span 3.7, more than the
    // 3.0 available, so the step becomes 3.0 / 5 = 0.6.
    if (rowCount > 1 && static_cast<float>(rowCount - 1) * kCellY > kTopRow - kLowestRow) {
        rowStep = (kTopRow - kLowestRow) / static_cast<float>(rowCount - 1);
    }
    for (int r = 0; r < rowCount; ++r) {
        const int inRow = static_cast<int>(rows[static_cast<size_t>(r)].size());
        for (int i = 0; i < inRow; ++i) {
            Done_DestroyByContact* body = rows[static_cast<size_t>(r)][static_cast<size_t>(i)];
            sky::Vec3 cell = CellOf(r, i, inRow);
            // Replaces the height from CellOf, which knows nothing of the squeezed row step. The
            // aspect factor must come after this so that it scales both coordinates.
            cell.y = kTopRow - static_cast<float>(r) * rowStep;
            cell = cell * tyle;
            sky::Transform* t = body->transform();
            // The body starts at its final x, so it drops straight down.
            t->SetPosition({cell.x, kEntryHeight, 0.0f});
            // In a full row the seventh body leaves 0.3 s after the first, just before the next
            // row begins at 0.35 s.
            const float delay = static_cast<float>(r) * kRowDelay + static_cast<float>(i) * kBodyDelay;
            sky::Tween move = sky::Tweens::Move(t, cell, flight).SetDelay(delay).SetEase(sky::Ease::OutQuad);
            // Bosses flown in as a row start fighting on arrival.
            if (body->isBoss) {
                // The callback runs seconds later, when the body may be gone, so it holds a handle
                // and checks it instead of keeping the raw pointer.
                const sky::UseRef<Done_DestroyByContact> boss = body;
                move.OnComplete([boss] {
                    if (Done_DestroyByContact* b = boss.get()) b->RunMethorBoss();
                });
            }
            m_tweens.push_back(move);
            lastArrival = std::max(lastArrival, delay + flight);
        }
    }
    if (gameObject()->activeInHierarchy()) StartRoutine("IE_Sway", IE_Sway(lastArrival));
}

// The spawner is looked up again after the wait because it may have gone meanwhile. Each group
// jumps 0.15 to the left and then swings between that point and 0.15 to the right of home. One
// crossing takes three times timeRun, 2.1 s at the default 0.7, and no less than 0.9 s.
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
    // Cancels a sway that is still waiting; otherwise it would start endless loops after the wave
    // had stopped.
    StopAllRoutines();
    // The yoyo tweens have no end of their own, and they must be dead before ResetPosition or they
    // would move the groups again.
    for (const sky::Tween& tween : m_tweens) tween.Kill();
    m_tweens.clear();
    if (InfoWave* wave = spawner.get()) wave->ResetPosition();
}
