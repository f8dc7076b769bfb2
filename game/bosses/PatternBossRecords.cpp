#include "game/bosses/PatternBossRecords.h"

#include "game/bosses/BossTables.h"

namespace Bosses {

namespace {

// The fire-rate factor the single-controller bosses put on their opening steps, by difficulty:
// Hard waits 0.85 and Hell 0.72 times as long between them.
constexpr float kRateFactor[3] = {1.0f, 0.85f, 0.72f};
// The daily tiers run from Normal's pace to well past Hell's.
constexpr float kDailyFirstRate = 0.95f;
constexpr float kDailyLastRate = 0.62f;
// The raid factor of the first and the last daily tier.
constexpr float kFirstRaidFactor = 1.0f;
constexpr float kLastRaidFactor = 1.5f;

}  // namespace

std::vector<BossSPIDER> PatternDailyRows(int bossId) {
    const BossRecord& record = RecordOf(bossId);
    std::vector<BossSPIDER> rows(10);
    rows.front() = BossSPIDER{static_cast<float>(record.raidFirst), kFirstRaidFactor};
    rows.back() = BossSPIDER{static_cast<float>(record.raidLast), kLastRaidFactor};
    return rows;
}

void AuthorPatternBossRecord(int bossId, BossRecord& record) {
    if (bossId < 5 || bossId > 15) return;
    for (size_t d = 0; d < record.thongtin.size() && d < 3; ++d) record.thongtin[d].FireRate1 = kRateFactor[d];
    const size_t rows = record.daily.size();
    for (size_t r = 0; r < rows; ++r) {
        const float t = rows > 1 ? static_cast<float>(r) / static_cast<float>(rows - 1) : 0.0f;
        record.daily[r].FireRate1 = kDailyFirstRate + (kDailyLastRate - kDailyFirstRate) * t;
    }
}

}  // namespace Bosses
