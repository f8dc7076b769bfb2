/*
 * Works out coin rewards and revival prices from fixed formulas and the boss table, keeping no
 * state. Level amounts go through LevelBase and a coefficient, boss amounts through BossCoin, and
 * a replay pays or costs less than a first pass.
 */
#include "game/core/CurrencyCalculator.h"

#include "game/data/BossData.h"

namespace Game::Core {

using Game::Data::DifficultType;

namespace {

int BossCoin(int id, DifficultType type) {
    const Game::Data::BossData* bosses = Game::Data::BossData::Asset.Value();
    // A missing or empty table yields 0 coins, checked before GetBoss is asked for an entry.
    if (bosses == nullptr || (bosses->BossCount() == 0 && bosses->MiniBossCount() == 0)) return 0;
    const Game::Data::BossInfo& boss = bosses->GetBoss(id);
    switch (type) {
        case DifficultType::Hard:
            return boss.CoinRewardHard;
        case DifficultType::Hell:
            return boss.CoinRewardHell;
        default:
            return boss.CoinRewardNormal;
    }
}

}  // namespace

float CurrencyCalculator::Coefficient(DifficultType type) {
    if (type == DifficultType::Hell) return coefficientCoinHell;
    if (type == DifficultType::Hard) return coefficientCoinHard;
    return 1.0f;
}

float CurrencyCalculator::LevelBase(int level, bool isNew) {
    const float l = static_cast<float>(level);
    return isNew ? 150.0f * l + 1050.0f : 15.0f * l + 125.0f;
}

int CurrencyCalculator::RewardCoin(int level, DifficultType difficultType, bool isNew) {
    // The cast drops the fraction: level 10 on Hard, already passed, gives 1.1 x 275 = 302.5, so
    // 302.
    return static_cast<int>(Coefficient(difficultType) * LevelBase(level, isNew));
}

int CurrencyCalculator::BounsCoinBoss(int id, DifficultType type, bool isNew) {
    const int coin = BossCoin(id, type);
    return isNew ? coin : coin / 10;
}

int CurrencyCalculator::RevivalCoin(int revivalTime, GameMode mode, int level, int boss, DifficultType type,
                                    bool isNew) {
    // Only the first revival, count 0, depends on the level or boss; later ones have fixed prices
    // up to 10000.
    switch (revivalTime) {
        case 0:
            return mode == GameMode::Boss ? RevivalCoinBoss(boss, type, isNew) : RevialCoinNormal(level, type, isNew);
        case 1:
            return 2000;
        case 2:
            return 4000;
        case 3:
            return 8000;
        default:
            return 10000;
    }
}

int CurrencyCalculator::RevivalCoinBoss(int id, DifficultType type, bool isNew) {
    // Both divisions truncate: a boss worth 1250 gives 625 when new and 62 on a replay.
    const int half = BossCoin(id, type) / 2;
    return isNew ? half : half / 10;
}

int CurrencyCalculator::RevialCoinNormal(int level, DifficultType type, bool isNew) {
    float factor = 1.0f;
    if (type == DifficultType::Normal || type == DifficultType::Hard || type == DifficultType::Hell) {
        // For a new level 20 on Hard the factor is 0.7 x 1.1 = 0.77, and 0.77 x 4050 = 3118.5
        // gives 3118.
        factor = CoefficientCoinLevel(level);
        if (type != DifficultType::Normal) factor *= Coefficient(type);
    }
    return static_cast<int>(factor * LevelBase(level, isNew));
}

int CurrencyCalculator::RevivalGem(int revivalTime, GameMode mode) {
    if (mode == GameMode::Endless) return 2;
    // Unlike RevivalCoin, the count here starts at 1, so it is reduced by one to index the tables.
    // A count of 2 costs 30 in the daily mode and 10 in the others; anything outside 1 to 4 costs
    // 50.
    if (revivalTime < 1 || revivalTime > 4) return 50;
    constexpr int kDaily[] = {60, 30, 20, 30};
    constexpr int kOther[] = {6, 10, 20, 30};
    return mode == GameMode::DailyChallenger ? kDaily[revivalTime - 1] : kOther[revivalTime - 1];
}

float CurrencyCalculator::CoefficientCoinLevel(int level) {
    if (level < 16) return 0.8f;
    if (level <= 30) return 0.7f;
    if (level <= 45) return 0.6f;
    if (level <= 60) return 0.5f;
    return 1.0f;
}

int CurrencyCalculator::MaxRevivalCoinLevel(int level, bool isNew) {
    if (level >= 15 && level <= 29) return isNew ? 2520 : 268;
    if (level >= 30 && level <= 44) return isNew ? 3780 : 392;
    if (level >= 45 && level <= 60) return isNew ? 4590 : 471;
    return 0;
}

}  // namespace Game::Core
