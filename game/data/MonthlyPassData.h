#pragma once

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "game/data/IAP_Product.h"
#include "game/data/ItemValue.h"

namespace Game::Save {
class PlayerSave;
}

namespace Game::Data {

// The monthly pass: a reward when bought, and a daily reward while it runs.
struct MonthlyPassData {
    // Where the screens that show it load it from.
    static constexpr const char* kPath = "Data/MonthlyPassData";

    IAP_Product IapName = IAP_Product::None;
    ItemValue BuyReward;
    std::vector<ItemValue> DayReward;
    int durationDays = 30;

    // The first day on which the pass no longer runs, after buying it on `now` while the stored end
    // is `currentEnd`. Buying again while a pass still runs adds the days to its end rather than to
    // today, so no day already paid for is lost.
    sky::DateTime EndAfterBuy(const sky::DateTime& currentEnd, const sky::DateTime& now) const;

    // The pass taken by the player of the run, on the game clock's today; logged and ignored
    // while no player save exists.
    void OnBuy() const;
    void OnDaily() const;

    // The pass taken: moves the player's end date and grants the buy reward.
    void OnBuy(Game::Save::PlayerSave& save, const sky::DateTime& now) const;
    // The day's claim: marks today claimed and grants the daily rewards.
    void OnDaily(Game::Save::PlayerSave& save, const sky::DateTime& now) const;
};

SKY_RECORD(MonthlyPassData, IapName, BuyReward, DayReward, durationDays)

}  // namespace Game::Data
