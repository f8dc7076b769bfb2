#pragma once

#include <vector>

#include "game/bosses/TemplateSchemeBoss.h"

namespace Bosses {

struct BossRecord;

// The ten daily rows of a template-scheme boss: raid factors from the first tier to the last (and
// for the bosses that take their daily health from the row, that health); the rows between are
// rebuilt from the ends at every start.
std::vector<BossSPIDER> PatternDailyRows(int bossId);

// The pattern bosses' own numbers in their boss records (ids 5..15; other ids are left alone).
void AuthorPatternBossRecord(int bossId, BossRecord& record);

}  // namespace Bosses
