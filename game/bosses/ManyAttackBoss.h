#pragma once

#include <vector>

#include "game/bosses/PooledShooterBoss.h"

// A pooled shooter with five attacks, timed by a row of five attack records by difficulty that the
// daily challenge swaps for its own ten rows until the stop.
class ManyAttackBoss : public PooledShooterBoss {
public:
    static constexpr int kAttacks = 5;

    std::vector<ThongtinBossNhieudan> thongtinBossNhieudans;
    std::vector<ThongtinBossNhieudan> cache2;
    std::vector<ThongtinBossNhieudan> templateBossDailyChallenger2;

    void Stop() override;
    // Attack k of the row in force (a short table or row answers its nearest entry, logged once).
    const Cum& Attack(int k) const;

protected:
    void OnRecord(const Bosses::BossRecord& record) override;
    // Rebuilds daily rows 1 to 8 from rows 0 and 9 (rests too when `withRests`); any other row
    // count stays as authored.
    void InterpolateDaily(bool withRests);
    // Keeps the rows in force and, in the daily challenge, puts the daily rows in their place when
    // there are any.
    void SwapInDailyRows(bool onlyWhenActive);
    void StartWithAttacks(bool interpolateRests, bool swapOnlyWhenActive);

private:
    bool m_hasCache2 = false;
    mutable bool m_loggedRow = false;
    mutable bool m_loggedEntry = false;
};
