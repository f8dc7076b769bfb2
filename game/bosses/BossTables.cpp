#include "game/bosses/BossTables.h"

#include <array>

#include "game/bosses/PatternBossRecords.h"

namespace Bosses {

namespace {

// The opening boss is the first real fight a player meets: its shots are slow and far apart, so
// a fighter at its starting power wins in about forty seconds of dodging. Every later boss hits a
// little harder and lasts a little longer; the harder difficulties speed the bullets up, shorten
// the volleys and the rests between them.
constexpr std::array<float, 3> kSpeedByDifficulty = {1.0f, 1.15f, 1.3f};
constexpr std::array<float, 3> kRateByDifficulty = {1.0f, 0.88f, 0.76f};
constexpr std::array<float, 3> kRestByDifficulty = {1.0f, 0.85f, 0.7f};
constexpr std::array<float, 3> kHealthByDifficulty = {1.0f, 1.6f, 2.3f};

ThongtinBoss Scaled(const ThongtinBoss& r, float speed, float rate, float rest) {
    return ThongtinBoss{r.speed1 * speed,    r.FireRate1 * rate, r.delaymin1 * rest, r.delaymax1 * rest,
                        r.speed2 * speed,    r.FireRate2 * rate, r.delaymin2 * rest, r.delaymax2 * rest,
                        r.speed3 * speed,    r.FireRate3 * rate, r.delaymin3 * rest, r.delaymax3 * rest};
}

// The Normal row of each boss: bullet speeds in units per second, seconds between shots, rests.
ThongtinBoss NormalRow(int id) {
    switch (id) {
        case 0: return {3.0f, 0.30f, 1.4f, 1.9f, 2.6f, 0.12f, 1.8f, 2.3f, 4.2f, 0.20f, 2.4f, 3.0f};
        case 1: return {3.2f, 0.28f, 1.3f, 1.8f, 3.8f, 0.22f, 1.8f, 2.2f, 4.2f, 0.20f, 2.2f, 2.8f};
        case 2: return {2.8f, 0.00f, 1.3f, 1.8f, 3.6f, 0.16f, 2.2f, 2.6f, 4.4f, 0.22f, 2.4f, 3.0f};
        default: break;
    }
    // Later bosses read these rows as speed and rate factors of their own attacks.
    const float k = static_cast<float>(id % kFirstMiniBoss) / 15.0f;
    return {3.4f + 0.8f * k, 0.26f - 0.06f * k, 1.4f, 1.9f, 3.4f + 0.8f * k, 0.2f - 0.05f * k, 1.6f, 2.2f,
            4.2f + 0.8f * k, 0.2f - 0.05f * k,  2.0f, 2.6f};
}

int NormalHP(int id) {
    // Campaign bosses: level 4 holds 1250 and each later boss 600 more; mini-bosses are lighter.
    if (id < kFirstMiniBoss) return 1250 + 600 * id;
    return 900 + 160 * (id - kFirstMiniBoss);
}

BossRecord Author(int id) {
    BossRecord r;
    const ThongtinBoss normal = NormalRow(id);
    const int hp = NormalHP(id);
    for (int d = 0; d < 3; ++d) {
        r.basicHP.push_back(static_cast<int>(static_cast<float>(hp) * kHealthByDifficulty[static_cast<size_t>(d)]));
        r.thongtin.push_back(Scaled(normal, kSpeedByDifficulty[static_cast<size_t>(d)],
                                    kRateByDifficulty[static_cast<size_t>(d)], kRestByDifficulty[static_cast<size_t>(d)]));
    }
    if (id >= kFirstMiniBoss) {
        // From the thirtieth level on mini-bosses come back three times as tough.
        for (int d = 0; d < 3; ++d) r.basicHP.push_back(r.basicHP[static_cast<size_t>(d)] * 3);
        for (int d = 0; d < 3; ++d) r.thongtin.push_back(r.thongtin[static_cast<size_t>(d)]);
    }
    // The daily raid runs from a little above Normal to well beyond Hell.
    r.raidFirst = hp * 6 / 5;
    r.raidLast = r.basicHP[2] * 2;
    const ThongtinBoss first = Scaled(normal, 0.95f, 1.05f, 1.0f);
    const ThongtinBoss last = Scaled(normal, 1.4f, 0.7f, 0.65f);
    for (int row = 0; row < 10; ++row) {
        const float t = static_cast<float>(row) / 9.0f;
        ThongtinBoss d = first;
        // The rests of the rows in between are authored on the same line as the speeds.
        d.delaymin1 = first.delaymin1 + (last.delaymin1 - first.delaymin1) * t;
        d.delaymax1 = first.delaymax1 + (last.delaymax1 - first.delaymax1) * t;
        d.delaymin2 = first.delaymin2 + (last.delaymin2 - first.delaymin2) * t;
        d.delaymax2 = first.delaymax2 + (last.delaymax2 - first.delaymax2) * t;
        d.delaymin3 = first.delaymin3 + (last.delaymin3 - first.delaymin3) * t;
        d.delaymax3 = first.delaymax3 + (last.delaymax3 - first.delaymax3) * t;
        if (row == 9) d = last;
        r.daily.push_back(d);
    }
    return r;
}

// The five attacks of the level-16 and level-20 bosses at Normal: bullet speed, seconds between
// shots, and the rest before (or after) the attack.
std::vector<Cum> NormalAttacks(int id) {
    if (id == 3) return {{2.4f, 0.0f, 1.2f, 1.6f}, {4.0f, 0.18f, 1.4f, 1.8f}, {3.0f, 0.3f, 1.6f, 2.0f},
                         {4.2f, 0.25f, 2.0f, 2.4f}, {3.6f, 0.3f, 2.4f, 2.8f}};
    // Level 20: the slowest ring stream still flies forward (2.6 less 0.7).
    return {{2.6f, 0.35f, 1.0f, 1.4f}, {4.0f, 0.16f, 1.0f, 1.4f}, {2.4f, 0.35f, 1.0f, 1.4f},
            {2.8f, 0.1f, 1.0f, 1.4f}, {3.8f, 0.3f, 1.0f, 1.4f}};
}

ThongtinBossNhieudan ScaledAttacks(const std::vector<Cum>& normal, float speed, float rate, float rest) {
    ThongtinBossNhieudan row;
    for (const Cum& c : normal) row.cum.push_back(Cum{c.speed * speed, c.FireRate * rate, c.delaymin * rest, c.delaymax * rest});
    return row;
}

void AuthorAttacks(int id, BossRecord& r) {
    const std::vector<Cum> normal = NormalAttacks(id);
    for (int d = 0; d < 3; ++d) {
        r.many.push_back(ScaledAttacks(normal, kSpeedByDifficulty[static_cast<size_t>(d)],
                                       kRateByDifficulty[static_cast<size_t>(d)], kRestByDifficulty[static_cast<size_t>(d)]));
    }
    for (int row = 0; row < 10; ++row) {
        const float t = static_cast<float>(row) / 9.0f;
        r.manyDaily.push_back(ScaledAttacks(normal, 0.95f + 0.45f * t, 1.05f - 0.35f * t, 1.0f - 0.35f * t));
    }
}

const std::array<BossRecord, kBossCount>& Records() {
    static const std::array<BossRecord, kBossCount> records = [] {
        std::array<BossRecord, kBossCount> all;
        for (int id = 0; id < kBossCount; ++id) all[static_cast<size_t>(id)] = Author(id);
        for (int id : {3, 4}) AuthorAttacks(id, all[static_cast<size_t>(id)]);
        for (int id = 5; id <= 15; ++id) AuthorPatternBossRecord(id, all[static_cast<size_t>(id)]);
        return all;
    }();
    return records;
}

}  // namespace

const BossRecord& RecordOf(int bossId) {
    static bool logged = false;
    static const std::vector<int> ids = [] {
        std::vector<int> v(kBossCount);
        for (int i = 0; i < kBossCount; ++i) v[static_cast<size_t>(i)] = i;
        return v;
    }();
    const int id = RowAt(ids, bossId, "BossTables boss id", logged);
    return Records()[static_cast<size_t>(id)];
}

std::vector<WaveBoss> WaveBossTable() {
    std::vector<WaveBoss> table;
    for (int id = 0; id < kBossCount; ++id) {
        // Big bosses take their time coming in and hold higher; mini-bosses are quicker and lower.
        table.push_back(id < kFirstMiniBoss ? WaveBoss{4.0f, 2.9f} : WaveBoss{3.4f, 2.6f});
    }
    return table;
}

std::vector<int> EndlessBossHP() {
    std::vector<int> hp;
    for (int id = 0; id < kBossCount; ++id) hp.push_back(NormalHP(id) * 2);
    return hp;
}

}  // namespace Bosses
