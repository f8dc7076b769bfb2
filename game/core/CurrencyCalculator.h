#pragma once

#include "game/core/GameMode.h"
#include "game/data/DifficultType.h"

namespace Game::Core {

// The coins a campaign level and a boss pay, and the price of a revival in coins or gems. All
// arithmetic is single precision; every result is the integer part of the final product.
class CurrencyCalculator {
public:
    static inline const float coefficientCoinHard = 1.1f;
    static inline const float coefficientCoinHell = 1.2f;

    // The difficulty coefficient: 1.2 Hell, 1.1 Hard, 1 otherwise.
    static float Coefficient(Game::Data::DifficultType type);
    // The level base: 150 x level + 1050 for a level not yet passed, 15 x level + 125 for a passed one.
    static float LevelBase(int level, bool isNew);

    static int RewardCoin(int level, Game::Data::DifficultType difficultType, bool isNew);
    static int BounsCoinBoss(int id, Game::Data::DifficultType type, bool isNew);
    static int RevivalCoin(int revivalTime, GameMode mode, int level, int boss, Game::Data::DifficultType type,
                           bool isNew);
    static int RevivalCoinBoss(int id, Game::Data::DifficultType type, bool isNew);
    static int RevialCoinNormal(int level, Game::Data::DifficultType type, bool isNew);
    static int RevivalGem(int revivalTime, GameMode mode);

    // Kept for the balancing sheets; the game itself does not ask them.
    static float CoefficientCoinLevel(int level);
    static int MaxRevivalCoinLevel(int level, bool isNew);
};

}  // namespace Game::Core
