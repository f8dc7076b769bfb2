#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"

namespace VMNetWork {

// The designer values the web API sends. Field names are the remote keys; a record built here
// carries the defaults a player gets when nothing was ever received.
struct DataRemote {
    int CountNumberDie_GreatOffer = 3;
    int CountNumberDie_StartOffer = 1;
    int CountNumberDie_SuperOffer = 5;
    int LevelFirstShowAds = 1;
    int LevelNextShowAds = 1;
    int Level_Active_show_SaleFighter = 4;
    int TurnOnSaleFighter = 1;
    int endSaleTime = 60;
    int level_introduce_removeAds = 5;
    int maxRate = 11;
    int minRate = 8;
    int levelStartShowRate = 7;
    int stepRate = 2;
    int step_donate_affterShow = 3;
    int step_donate_afterBuy = 3;
    int step_introduce_removeAds = 2;
    int donate_level_show = 4;
    int IOS_InterTimeCap = 180;
    bool isShowAdsOnBtnBack = false;
    bool IOS_IsForReview = false;
    float versionIOS = 9.4f;
    float versionAndroid = 10.1f;
    float IOS_VersionCheckReview = 9.4f;
    // The promoted game: settings, empty when none is set.
    std::string z_UrlPush_Android = PushDefault("push_url_android");
    std::string z_PushGameName_Android = PushDefault("push_game_name");
    std::string z_PushGameName_iOS = PushDefault("push_game_name");
    std::string z_UrlIconPush_Android = PushDefault("push_icon_url_android");
    std::string z_UrlPush_iOS = PushDefault("push_url_ios");
    std::string z_UrlIconPush_iOS = PushDefault("push_icon_url_ios");
    int z_statusPush_Android = 1;
    int z_statusPush_iOS = 1;

    // The setting's text without trailing tabs or spaces (a pasted link often ends in one).
    static std::string PushDefault(const char* settingKey);
};

SKY_RECORD(DataRemote, CountNumberDie_GreatOffer, CountNumberDie_StartOffer, CountNumberDie_SuperOffer,
           LevelFirstShowAds, LevelNextShowAds, Level_Active_show_SaleFighter, TurnOnSaleFighter, endSaleTime,
           level_introduce_removeAds, maxRate, minRate, levelStartShowRate, stepRate, step_donate_affterShow,
           step_donate_afterBuy, step_introduce_removeAds, donate_level_show, IOS_InterTimeCap, isShowAdsOnBtnBack,
           IOS_IsForReview, versionIOS, versionAndroid, IOS_VersionCheckReview, z_UrlPush_Android,
           z_PushGameName_Android, z_PushGameName_iOS, z_UrlIconPush_Android, z_UrlPush_iOS, z_UrlIconPush_iOS,
           z_statusPush_Android, z_statusPush_iOS)

// The envelope that is received and stored.
struct RemoteConfigData {
    std::string code;
    std::string msg;
    DataRemote data;
};

SKY_RECORD(RemoteConfigData, code, msg, data)

// The last configuration received, kept in the preference store.
class RemoteConfigManager : public sky::EngineService {
public:
    static constexpr const char* REMOTE_CONFIG_KEY = "sc_remote_config";

    // The configuration in memory; on first use it is read from the store, or the defaults are
    // built (and stored) when there is none or the stored text is not a configuration.
    static const RemoteConfigData& Config();
    // Replaces the configuration in memory and in the store (not flushed).
    static void SetConfig(const RemoteConfigData& config);

private:
    static RemoteConfigManager& Get() { return sky::Engine::Get().GetService<RemoteConfigManager>(); }
    bool m_loaded = false;
    RemoteConfigData _remoteConfigData;
};

class CSRemoteConfig {
public:
    // Takes a received answer. False (nothing changes) unless it is a JSON object whose "data" is an
    // object and whose "code", when given, is a success (200 or 0): an error envelope, an empty
    // body or other text keeps the last configuration.
    static bool OnData(const std::string& json);
};

}  // namespace VMNetWork
