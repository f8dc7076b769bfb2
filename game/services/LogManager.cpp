#include "game/services/LogManager.h"

#include "engine/core/Format.h"

namespace VMNetWork {

namespace {

const char* FlowName(FlowType type) { return type == FlowType::Sink ? "sink" : "source"; }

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

}  // namespace

void LogManager::LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                          const std::string& where) {
    CSLevelLog record;
    record.level = level;
    record.difficulty = DifficultyName(difficulty);
    record.duration = duration;
    record.status = status == PassLevelStatus::Fail ? "fail" : "pass";
    record.where = where;
    Get().onLevel.Invoke(record);
}

void LogManager::LogResource(FlowType flowType, const std::string& itemType, Game::Data::CurrencyType currency,
                             int amount, int level) {
    CSResourceLog record;
    record.flowType = FlowName(flowType);
    record.itemType = sky::Format::ToLowerInvariant(itemType);
    record.currency = CurrencyName(currency);
    record.amount = amount;
    record.level = level;
    Get().onResource.Invoke(record);
}

}  // namespace VMNetWork
