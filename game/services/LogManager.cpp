/*
 * Builds one telemetry record per level result, currency flow or ad request, with enum values
 * turned into fixed words. Each method fills a local record, sends it, then passes that same
 * record to the listeners of its kind. Listeners get a reference that ends with the call, so one
 * that needs the data later must copy it.
 */
#include "game/services/LogManager.h"

#include "engine/core/Format.h"
#include "game/services/NetManager.h"

namespace VMNetWork {

namespace {

const char* FlowName(FlowType type) { return type == FlowType::Sink ? "sink" : "source"; }

// A currency without a case goes out as "none", so a new one needs its word added here.
const char* CurrencyName(Game::Data::CurrencyType type) {
    switch (type) {
        case Game::Data::CurrencyType::Coin:
            return "coin";
        case Game::Data::CurrencyType::Gem:
            return "gem";
        default:
            return "none";
    }
}

// Normal has no case of its own; it shares the default with any value outside the enum.
const char* DifficultyName(LevelDifficulty difficulty) {
    switch (difficulty) {
        case LevelDifficulty::Easy:
            return "easy";
        case LevelDifficulty::Hard:
            return "hard";
        case LevelDifficulty::Hell:
            return "hell";
        case LevelDifficulty::God:
            return "god";
        default:
            return "normal";
    }
}

// Fail is the default, so an unknown status is reported as a failure and not as a pass.
const char* StatusName(PassLevelStatus status) {
    switch (status) {
        case PassLevelStatus::Pass:
            return "pass";
        case PassLevelStatus::FailAfterPassed:
            return "failafterpassed";
        case PassLevelStatus::Repass:
            return "repass";
        default:
            return "fail";
    }
}

// Ad types keep their capitals, unlike the other words in these records.
const char* AdsTypeName(AdsType type) { return type == AdsType::Interstitial ? "Interstitial" : "RewardedVideo"; }

}  // namespace

void LogManager::LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                          const std::string& where) {
    CSLevelLog record;
    record.level = level;
    record.difficulty = DifficultyName(difficulty);
    record.duration = duration;
    record.status = StatusName(status);
    // The place is sent exactly as given, with no change of case.
    record.where = where;
    record.Send();
    Get().onLevel.Invoke(record);
}

void LogManager::LogResource(FlowType flowType, const std::string& itemType, Game::Data::CurrencyType currency,
                             int amount, int level) {
    CSResourceLog record;
    record.flowType = FlowName(flowType);
    // Lower-casing makes "Shop" and "shop" the same item type in the records.
    record.itemType = sky::Format::ToLowerInvariant(itemType);
    record.currency = CurrencyName(currency);
    record.amount = amount;
    record.level = level;
    record.Send();
    Get().onResource.Invoke(record);
}

void LogManager::LogAds(AdsType type, const std::string& adWhere, int level) {
    CSAdLog record;
    record.type = AdsTypeName(type);
    record.adWhere = adWhere;
    record.level = level;
    record.Send();
    Get().onAd.Invoke(record);
}

}  // namespace VMNetWork
