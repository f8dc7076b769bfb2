#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "game/data/CurrencyType.h"

namespace VMNetWork {

enum class FlowType { Source = 0, Sink = 1 };
enum class AdsType { RewardedVideo = 0, Interstitial = 1 };
// The difficulty and outcome a level record carries.
enum class LevelDifficulty { Easy = 0, Normal = 1, Hard = 2, Hell = 3, God = 4 };
enum class PassLevelStatus { Fail = 0, Pass = 1, FailAfterPassed = 2, Repass = 3 };

// The event-name table of the web API; only the three telemetry kinds are sent.
namespace CoreEvents {
inline constexpr const char* cs_init_session = "cs_init_session";
inline constexpr const char* sc_init_session = "sc_init_session";
inline constexpr const char* cs_update_account = "cs_update_account";
inline constexpr const char* sc_update_account_rsp = "sc_update_account_rsp";
inline constexpr const char* sc_client_config = "sc_client_config";
inline constexpr const char* cs_level_log = "cs_level_log";
inline constexpr const char* cs_inapp_log = "cs_inapp_log";
inline constexpr const char* cs_resource_log = "cs_resource_log";
inline constexpr const char* cs_ad_log = "cs_ad_log";
inline constexpr const char* sc_ad_log = "sc_ad_log";
inline constexpr const char* cs_update_ad_log = "cs_update_ad_log";
inline constexpr const char* sc_update_ad_log = "sc_update_ad_log";
inline constexpr const char* cs_load_game_log = "cs_load_game_log";
inline constexpr const char* sc_load_game_log = "sc_load_game_log";
inline constexpr const char* cs_force_update_version = "cs_force_update_version";
inline constexpr const char* sc_force_update_version = "sc_force_update_version";
inline constexpr const char* cs_force_close = "cs_force_close";
inline constexpr const char* sc_force_close = "sc_force_close";
}  // namespace CoreEvents

class IMessage {
public:
    virtual ~IMessage() = default;
    // The message kind; never part of the body.
    virtual std::string GetEvent() const { return {}; }
};

// A record for the web API. Its body starts with `clientTime`: milliseconds from 1970 to the
// local clock when the record was built.
struct CSMessage : IMessage {
    int64_t clientTime = LocalClientTime();

    static int64_t LocalClientTime();

    // The record as JSON, in declared field order.
    virtual std::string ToJson() const = 0;
    // The record's type name, for the log.
    virtual const char* TypeName() const = 0;
    // The telemetry records carry the client's country, version and platform; they are refreshed
    // from the started client when the record goes out.
    virtual void TakeClientInfo(const std::string& country, const std::string& version, const std::string& platform) {}

    // To the application's logger. The flag changes nothing.
    void Send(bool isImportant = false);
    // To `url`, with the access key when `isRequiredHeader`.
    void Send(const std::string& url, bool isRequiredHeader);
};

SKY_RECORD(CSMessage, clientTime)

// The fields every telemetry record ends with.
struct CSTelemetry : CSMessage {
    std::string country;
    std::string version;
    std::string platform;
    CSTelemetry();
    void TakeClientInfo(const std::string& c, const std::string& v, const std::string& p) override {
        country = c;
        version = v;
        platform = p;
    }
};

// One level result: difficulty and status lower-cased.
struct CSLevelLog : CSTelemetry {
    int level = 0;
    std::string difficulty;
    int duration = 0;
    std::string status;
    std::string where;
    std::string GetEvent() const override { return CoreEvents::cs_level_log; }
    std::string ToJson() const override;
    const char* TypeName() const override { return "CSLevelLog"; }
};

SKY_RECORD_DERIVED(CSLevelLog, CSMessage, level, difficulty, duration, status, where, country, version, platform)

// One currency earn or spend: names lower-cased.
struct CSResourceLog : CSTelemetry {
    std::string flowType;
    std::string itemType;
    std::string itemId;
    std::string currency;
    int amount = 0;
    int level = 0;
    std::string GetEvent() const override { return CoreEvents::cs_resource_log; }
    std::string ToJson() const override;
    const char* TypeName() const override { return "CSResourceLog"; }
};

SKY_RECORD_DERIVED(CSResourceLog, CSMessage, flowType, itemType, itemId, currency, amount, level, country, version,
                   platform)

// One rewarded or interstitial request.
struct CSAdLog : CSTelemetry {
    std::string sessionId;
    std::string type;
    std::string adId;
    std::string adSource;
    std::string adName;
    std::string adWhere;
    int level = 0;
    std::string GetEvent() const override { return CoreEvents::cs_ad_log; }
    std::string ToJson() const override;
    const char* TypeName() const override { return "CSAdLog"; }
};

SKY_RECORD_DERIVED(CSAdLog, CSMessage, sessionId, type, adId, adSource, adName, adWhere, level, country, version,
                   platform)

// The telemetry front. Every call is fire and forget: nothing comes back to the game. Each record
// is posted to the application's logger and also handed to the listeners below (tests, tools).
class LogManager : public sky::EngineService {
public:
    static void LogResource(FlowType flowType, const std::string& itemType, Game::Data::CurrencyType currency,
                            int amount, int level);
    static void LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                         const std::string& where);
    static void LogAds(AdsType type, const std::string& adWhere, int level);

    sky::EventList<const CSResourceLog&> onResource;
    sky::EventList<const CSLevelLog&> onLevel;
    sky::EventList<const CSAdLog&> onAd;

    static LogManager& Get() { return sky::Engine::Get().GetService<LogManager>(); }
};

}  // namespace VMNetWork
