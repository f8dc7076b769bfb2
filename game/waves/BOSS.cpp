#include "game/waves/BOSS.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/BossTables.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/waves/InfoWave.h"

BOSS::BOSS() : waveBoss(Bosses::WaveBossTable()) {}

std::string BOSS::MoveIdOf(const sky::GameObject* body) {
    char id[40];
    std::snprintf(id, sizeof id, "BossMove#%p", static_cast<const void*>(body));
    return id;
}

void BOSS::SetTimeRunAndY(int _index) {
    if (_index < 0 || _index >= static_cast<int>(waveBoss.size())) {
        if (!m_loggedIndex) sky::Log::Warningf("BOSS: no entry for boss %d; the last entry stands in", _index);
        m_loggedIndex = true;
        if (waveBoss.empty()) return;
        _index = _index < 0 ? 0 : static_cast<int>(waveBoss.size()) - 1;
    }
    timerun1 = waveBoss[static_cast<size_t>(_index)].timeRun;
    y = waveBoss[static_cast<size_t>(_index)].y;
}

void BOSS::RunIMethorInGame() {
    InfoWave* wave = spawner.get();
    if (wave == nullptr || wave->ListAllColor.empty() || wave->ListAllColor[0].listDone.size() != 1) return;
    Done_DestroyByContact* body = wave->ListAllColor[0].listDone[0].get();
    if (body == nullptr) return;
    m_entry.Kill();
    m_slide.Kill();
    m_sway.Kill();
    BOSS_DONE = body;
    const int entry = ++m_entryNumber;
    sky::Transform* t = body->transform();
    t->SetPosition({0.0f, kEntryY, 0.0f});
    waypoints = {sky::Vec3{0.0f, kEntryY, 0.0f}, sky::Vec3{0.0f, y, 0.0f}, sky::Vec3{-kSwayX, y, 0.0f}};
    const std::string id = MoveIdOf(body->gameObject());
    const float half = timerun1 * 0.5f;
    const sky::UseRef<Done_DestroyByContact> handle = body;
    const sky::Ref<BOSS> self = this;
    m_entry = sky::Tweens::Move(t, waypoints[1], half).SetEase(sky::Ease::Linear).SetId(id).OnComplete([self, handle, entry] {
        // A wave that ended meanwhile, or a body that died or went back to the pool, starts nothing.
        const BOSS* mover = self.get();
        Done_DestroyByContact* boss = handle.get();
        if (mover == nullptr || boss == nullptr || entry != mover->m_entryNumber ||
            !boss->gameObject()->activeInHierarchy())
            return;
        boss->RunMethorBoss();
    });
    m_slide = sky::Tweens::Move(t, waypoints[2], half).SetDelay(half).SetEase(sky::Ease::Linear).SetId(id);
    m_sway = sky::Tweens::MoveX(t, kSwayX, timerun1)
                 .SetDelay(timerun1)
                 .SetEase(sky::Ease::Linear)
                 .SetLoops(-1, sky::LoopType::Yoyo)
                 .SetId(id);
}

void BOSS::Stop() {
    ++m_entryNumber;
    m_entry.Kill();
    m_slide.Kill();
    m_sway.Kill();
    BOSS_DONE = {};
    if (InfoWave* wave = spawner.get()) wave->ResetPosition();
}
