#pragma once

#include <functional>
#include <string>

#include "game/collection/Singleton.h"

namespace VMSDK {

// The ad front as the level's popups use it: a rewarded ad with a callback that says whether the
// reward was earned. One instance on the object kept across scene loads; with none every request
// behaves as if no ad were ready.
class QZ_Control : public Tovrin::Collection::Singleton<QZ_Control> {
public:
    static constexpr const char* kRewardUnit = "skyburst_rewarded";

    // Shows a rewarded ad. When it closes, `callBack(true)` follows if the reward was earned, else
    // `callBack(false)`; an ad that fails to display answers false. With no ad ready nothing is
    // called back (a load is asked for). The callback runs at most once per request. After the ad
    // the time scale is 0 while the game is paused, else 1.
    static void ShowRewardAds(std::function<void(bool)> callBack, const std::string& where, int level);

    void Start() override;
};

}  // namespace VMSDK
