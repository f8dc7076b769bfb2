#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace VMNetWork {

// The remote tuning values the screens and the game flow read: copies of the stored
// configuration taken 1 s after start and again as soon as a new one arrives. Before the first
// copy each value is the component's own starting value below.
class RemoteSetting : public sky::Behaviour {
public:
    // The last one to wake, or null.
    static RemoteSetting* current() { return s_current.get(); }
    // The return-home interstitial switch, off with no component.
    static bool ShowAdsBackHome() {
        const RemoteSetting* r = current();
        return r != nullptr && r->IsShowAdsBackHome();
    }

    int FirstShow_StartOffer() const { return firstShow_StartOffer; }
    int FirstShow_GreatOffer() const { return firstShow_GreatOffer; }
    int FirstShow_SuperOffer() const { return firstShow_SuperOffer; }
    int LevelShow_SaleFighter() const { return levelShow_SaleFighter; }
    int LevelShow_Donate() const { return levelShow_Donate; }
    int LevelShow_RemoveAds() const { return levelShow_RemoveAds; }
    int Step_Rate() const { return step_Rate; }
    int Step_RemoveAds() const { return step_RemoveAds; }
    int Step_DonateAfterShow() const { return step_DonateAfterShow; }
    int Step_DonateAfterBuy() const { return step_DonateAfterBuy; }
    int MaxRate() const { return maxRate; }
    int MinRate() const { return minRate; }
    int GetLevelStartShowRate() const { return LevelStartShowRate; }
    void SetLevelStartShowRate(int value) { LevelStartShowRate = value; }
    bool IsSaleFighter() const { return isSaleFighter; }
    bool IsShowAdsBackHome() const { return isShowAdsBackHome; }
    int Adr_StatePush() const { return adr_StatePush; }
    int IOS_StatePush() const { return iOS_StatePush; }
    int TimeSaleX2() const { return timeSaleX2; }
    float VersionAdr() const { return versionAdr; }
    float VersionIOS() const { return versionIOS; }
    const std::string& AdrPushName() const { return adr_PushName; }
    const std::string& AdrPushIconLink() const { return adr_PushIconLink; }
    const std::string& AdrPushLink() const { return adr_PushLink; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Copies every value from the configuration in force.
    void GetRemoteConfig();

private:
    sky::Routine IE_CopyAfterStart();

    int firstShow_StartOffer = 1;
    int firstShow_GreatOffer = 3;
    int firstShow_SuperOffer = 5;
    int levelShow_SaleFighter = 4;
    int levelShow_Donate = 4;
    int levelShow_RemoveAds = 5;
    int step_Rate = 2;
    int step_RemoveAds = 2;
    int step_DonateAfterShow = 3;
    int step_DonateAfterBuy = 3;
    int maxRate = 50;
    int minRate = 20;
    int LevelStartShowRate = 0;
    bool isSaleFighter = false;
    bool isShowAdsBackHome = false;
    std::string adr_PushName;
    std::string adr_PushIconLink;
    std::string adr_PushLink;
    int adr_StatePush = 0;
    std::string iOS_PushName;
    std::string iOS_PushIconLink;
    std::string iOS_PushLink;
    int iOS_StatePush = 0;
    int timeSaleX2 = 60;
    float versionAdr = 0.1f;
    float versionIOS = 0.1f;

    int m_callbackId = 0;
    static inline sky::Ref<RemoteSetting> s_current;
};

}  // namespace VMNetWork
