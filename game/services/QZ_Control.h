#pragma once

#include <functional>
#include <string>

// The ad front as the level's popups use it: a rewarded ad with a callback that says whether the
// reward was earned.
class QZ_Control {
public:
    static constexpr const char* kRewardedUnit = "rewarded";

    // Shows a rewarded ad. When it closes, `callBack(true)` follows if the reward was earned, else
    // `callBack(false)`; an ad that fails to display answers false. With no ad ready nothing is
    // called back (a load is asked for the next time). The callback runs at most once per request.
    // After the ad the time scale is 0 while the game is paused, else 1.
    static void ShowRewardAds(std::function<void(bool)> callBack, const std::string& where, int level);
};
