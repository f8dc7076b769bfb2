/*
 * Holds the attack timings of a boss and decides which table is in force. OnRecord fills the
 * normal and daily tables, StartWithAttacks completes the daily rows and swaps them in, Attack
 * reads an entry for the current dokho, and Stop puts the normal table back.
 */
#include "game/bosses/ManyAttackBoss.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/bosses/BossKit.h"
#include "game/bosses/BossTables.h"
#include "game/bosses/InfoBulletBossRender.h"
#include "game/core/MGameManager.h"

using Game::Core::GameMode;
using Game::Core::MGameManager;

void ManyAttackBoss::OnRecord(const Bosses::BossRecord& record) {
    thongtinBossNhieudans = record.many;
    templateBossDailyChallenger2 = record.manyDaily;
}

void ManyAttackBoss::InterpolateDaily(bool withRests) {
    auto& rows = templateBossDailyChallenger2;
    if (rows.size() != static_cast<size_t>(kRaidRows)) return;
    const ThongtinBossNhieudan first = rows.front();
    const ThongtinBossNhieudan last = rows.back();
    const size_t entries = std::min(first.cum.size(), last.cum.size());
    // Row r lies r ninths of the way between the ends: a speed of 3 in row 0 and 12 in row 9 gives
    // 7 in row 4.
    auto lerp = [](float a, float b, int r) { return a + (b - a) / 9.0f * static_cast<float>(r); };
    for (int r = 1; r <= 8; ++r) {
        std::vector<Cum>& row = rows[static_cast<size_t>(r)].cum;
        // A short row is grown so that the indexes below exist; a longer row keeps its extra
        // entries as they are.
        if (row.size() < entries) row.resize(entries);
        for (size_t k = 0; k < entries; ++k) {
            row[k].speed = lerp(first.cum[k].speed, last.cum[k].speed, r);
            row[k].FireRate = lerp(first.cum[k].FireRate, last.cum[k].FireRate, r);
            if (withRests) {
                row[k].delaymin = lerp(first.cum[k].delaymin, last.cum[k].delaymin, r);
                row[k].delaymax = lerp(first.cum[k].delaymax, last.cum[k].delaymax, r);
            }
        }
    }
}

void ManyAttackBoss::SwapInDailyRows(bool onlyWhenActive) {
    // Saved in every mode, so Stop can restore it without knowing whether a swap took place.
    cache2 = thongtinBossNhieudans;
    m_hasCache2 = true;
    const MGameManager* manager = MGameManager::Instance();
    const bool daily = manager != nullptr && manager->Mode() == GameMode::DailyChallenger;
    const bool active = !onlyWhenActive || gameObject()->activeInHierarchy();
    // An empty daily table leaves the authored rows in force.
    if (daily && active && !templateBossDailyChallenger2.empty()) thongtinBossNhieudans = templateBossDailyChallenger2;
}

void ManyAttackBoss::StartWithAttacks(bool interpolateRests, bool swapOnlyWhenActive) {
    isCanbeStop = true;
    // Must run before SwapInDailyRows, which copies the daily table as it stands.
    InterpolateDaily(interpolateRests);
    InfoBulletBossRender::EnsurePool();
    BeGinSetUpBoss();
    SwapInDailyRows(swapOnlyWhenActive);
    Bosses::PlaySound(laughSound);
}

void ManyAttackBoss::Stop() {
    if (!isCanbeStop) return;
    // Before the first swap cache2 holds no saved rows, and copying it would lose the table in
    // force.
    if (m_hasCache2) thongtinBossNhieudans = cache2;
    PooledShooterBoss::Stop();
}

const Cum& ManyAttackBoss::Attack(int k) const {
    const ThongtinBossNhieudan& row = Bosses::RowAt(thongtinBossNhieudans, dokho, "ManyAttackBoss rows", m_loggedRow);
    return Bosses::RowAt(row.cum, k, "ManyAttackBoss attacks", m_loggedEntry);
}
