#pragma once

#include <string>
#include <vector>

#include "game/collection/SceneType.h"
#include "game/data/CurrencyType.h"
#include "game/data/ItemType.h"
#include "game/data/ItemValue.h"

// Small helpers that rewards, level numbering and layout rest on.
class SupportFunction {
public:
    static Game::Data::ItemType ToItem(Game::Data::CurrencyType currency);
    static Game::Data::CurrencyType ToCurrency(Game::Data::ItemType item);

    // A new list with the player's VIP bonus on coins and gems: amount x (1 + benefit), truncated
    // toward zero. Other entries are copied as they are; the input is left alone.
    static std::vector<Game::Data::ItemValue> ConvertValueForVip(const std::vector<Game::Data::ItemValue>& list);
    // The rule itself, for one amount and one benefit (0.1 for 10 %). A whole result such as
    // 100 x 1.05 stays whole: the benefit is taken as the decimal it was authored as, not as its
    // nearest binary float.
    static int ApplyVipBonus(int amount, float benefit);

    // width x 16/9 / height of the logical screen, read once on first use: 1 on a 9:16 portrait
    // screen, below 1 on taller ones. Layout multiplies horizontal coordinates by it.
    static float FixedScreenAspect();
    static float ScreenAspect(int width, int height);

    static std::string GetSceneName(Game::Core::SceneType type);

    // For a 0-based campaign level: the number of boss levels among levels 0..level.
    static int ConvertLevelToBossId(int level);
    // Every fourth level (0-based 3, 7, 11, ...) closes with a boss.
    static bool IsBossLevel(int level);

private:
    static float fixedScreenAspect;
};
