/*
 * Copies the remote configuration into plain fields that other code reads through getters.
 * GetRemoteConfig does the copying and runs from two places: a routine one second after Start, and
 * a callback registered with NetManager in Awake. It also passes the push values on to the shared
 * QZ_Interface. The callback id ties Awake to OnDestroy, which unregisters it.
 */
#include "game/services/RemoteSetting.h"

#include "game/services/NetManager.h"
#include "game/services/QZ_Control.h"
#include "game/services/RemoteConfig.h"

namespace VMNetWork {

void RemoteSetting::Awake() {
    s_current = this;
    // The callback keeps a Ref and not a bare pointer, so a call that comes after the component is
    // gone finds null and does nothing.
    sky::Ref<RemoteSetting> self(this);
    m_callbackId = NetManager::AddOnCallback([self] {
        if (RemoteSetting* live = self.get()) live->GetRemoteConfig();
    });
}

void RemoteSetting::Start() { StartRoutine("IE_CopyAfterStart", IE_CopyAfterStart()); }

void RemoteSetting::OnDestroy() {
    // A destroyed setting must not be called by the next configuration that arrives.
    NetManager::RemoveOnCallback(m_callbackId);
    m_callbackId = 0;
}

sky::Routine RemoteSetting::IE_CopyAfterStart() {
    co_await sky::WaitSeconds(1.0);
    GetRemoteConfig();
}

void RemoteSetting::GetRemoteConfig() {
    const DataRemote& data = RemoteConfigManager::Config().data;
    firstShow_StartOffer = data.CountNumberDie_StartOffer;
    firstShow_GreatOffer = data.CountNumberDie_GreatOffer;
    firstShow_SuperOffer = data.CountNumberDie_SuperOffer;
    levelShow_SaleFighter = data.Level_Active_show_SaleFighter;
    levelShow_Donate = data.donate_level_show;
    levelShow_RemoveAds = data.level_introduce_removeAds;
    step_Rate = data.stepRate;
    step_RemoveAds = data.step_introduce_removeAds;
    step_DonateAfterShow = data.step_donate_affterShow;
    step_DonateAfterBuy = data.step_donate_afterBuy;
    maxRate = data.maxRate;
    minRate = data.minRate;
    // Replaces a level set earlier through SetLevelStartShowRate; such a value lasts until the
    // next copy.
    LevelStartShowRate = data.levelStartShowRate;
    // The switch arrives as a number and exactly 1 means on; 0, 2 or a negative value is off.
    isSaleFighter = data.TurnOnSaleFighter == 1;
    isShowAdsBackHome = data.isShowAdsOnBtnBack;
    adr_PushName = data.z_PushGameName_Android;
    adr_PushIconLink = data.z_UrlIconPush_Android;
    adr_PushLink = data.z_UrlPush_Android;
    adr_StatePush = data.z_statusPush_Android;
    iOS_PushName = data.z_PushGameName_iOS;
    iOS_PushIconLink = data.z_UrlIconPush_iOS;
    iOS_PushLink = data.z_UrlPush_iOS;
    iOS_StatePush = data.z_statusPush_iOS;
    timeSaleX2 = data.endSaleTime;

    VMSDK::QZ_Interface& qz = VMSDK::QZ_Interface::Current();
    qz.NamePush = adr_PushName;
    qz.UrlIconPush = adr_PushIconLink;
    qz.UrlPush = adr_PushLink;
    qz.statusPush = adr_StatePush;
}

}  // namespace VMNetWork
