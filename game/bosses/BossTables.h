#pragma once

#include <vector>

#include "game/bosses/BossRecords.h"

namespace Bosses {

inline constexpr int kBossCount = 30;
inline constexpr int kFirstMiniBoss = 16;

// The authored numbers of one boss: health by difficulty index (mini-bosses have six, the last
// three for the late campaign), the ends of the raid health table, the timing rows by difficulty
// and the ten daily-challenge rows.
struct BossRecord {
    std::vector<int> basicHP;
    int raidFirst = 0;
    int raidLast = 0;
    std::vector<ThongtinBoss> thongtin;
    std::vector<ThongtinBoss> daily;
    // Bosses with five attacks: one row of five by difficulty, and ten daily rows.
    std::vector<ThongtinBossNhieudan> many;
    std::vector<ThongtinBossNhieudan> manyDaily;
};

// By boss id; an id outside 0..29 is logged and answered with the nearest boss.
const BossRecord& RecordOf(int bossId);
// The entry of every boss id, for the entry mover.
std::vector<WaveBoss> WaveBossTable();
// The base health of every boss in the first endless lap.
std::vector<int> EndlessBossHP();

}  // namespace Bosses
