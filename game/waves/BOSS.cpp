/*
 * SetTimeRunAndY picks the entry time and resting height that RunIMethorInGame reads, so it has to
 * be called first for a boss's own values to count. The entry tween moves the body in y while a
 * looping tween moves its parent in x, and Stop ends both.
 */
#include "game/waves/BOSS.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/waves/InfoWave.h"

void BOSS::SetTimeRunAndY(int _index) {
    // An id outside 0 to 29 leaves the previous time and height in place.
    if (_index < 0 || _index >= kBossCount) {
        sky::Log::Warningf("BOSS: no entry for boss %d", _index);
        return;
    }
    timerun1 = waveBoss[static_cast<size_t>(_index)].timeRun;
    y = waveBoss[static_cast<size_t>(_index)].y;
}

void BOSS::RunIMethorInGame() {
    InfoWave* wave = spawner.get();
    if (wave == nullptr || wave->EnemyMethor.size() != 1 || wave->ListAllColor.empty() ||
        wave->ListAllColor[0].listDone.size() != 1) {
        return;
    }
    Done_DestroyByContact* body = wave->ListAllColor[0].listDone[0].get();
    if (body == nullptr) return;
    m_body = body;
    sky::Transform* t = body->transform();
    t->SetPosition({0.0f, kEntryY, 0.0f});
    // The body is looked up again when the entry ends, so a boss gone by then starts no script.
    const sky::UseRef<Done_DestroyByContact> handle = body;
    m_entry = sky::Tweens::MoveY(t, y, timerun1).SetEase(sky::Ease::OutQuad).OnComplete([handle] {
        if (Done_DestroyByContact* boss = handle.get()) boss->RunMethorBoss();
    });
    // The sway rides on the group, so the entry move and the sway add up.
    if (sky::Transform* group = t->parent()) {
        const sky::Vec3 home = group->position();
        // Starting half a sway to the left centres the swing on home: from x 0 it runs between
        // -0.6 and 0.6.
        group->SetPosition({home.x - kSwayX * 0.5f, home.y, home.z});
        sky::Tweens::MoveX(group, home.x + kSwayX * 0.5f, kSwaySeconds)
            .SetEase(sky::Ease::InOutQuad)
            .SetLoops(-1, sky::LoopType::Yoyo)
            .SetId("BossMove");
    }
}

void BOSS::Stop() {
    m_entry.Kill();
    sky::Tweens::Kill("BossMove");
    m_body = {};
    if (InfoWave* wave = spawner.get()) wave->ResetPosition();
}
