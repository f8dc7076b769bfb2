#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "game/data/CurrencyType.h"

namespace VMNetWork {

enum class FlowType { Source = 0, Sink = 1 };

// The difficulty and outcome a level record carries.
enum class LevelDifficulty { Easy = 0, Normal = 1, Hard = 2, Hell = 3, God = 4 };
enum class PassLevelStatus { Pass = 0, Fail = 1 };

// One level played, as the telemetry server receives it: difficulty and status lower-cased.
struct CSLevelLog {
    int level = 0;
    std::string difficulty;
    int duration = 0;
    std::string status;
    std::string where;
};

SKY_RECORD(CSLevelLog, level, difficulty, duration, status, where)

// One currency movement as the telemetry server receives it: names lower-cased.
struct CSResourceLog {
    std::string flowType;
    std::string itemType;
    std::string itemId;
    std::string currency;
    int amount = 0;
    int level = 0;
};

SKY_RECORD(CSResourceLog, flowType, itemType, itemId, currency, amount, level)

// The telemetry front. Every call is fire and forget: nothing comes back to the game. Records go
// to the listeners of `onResource` and `onLevel` (the poster to the maker's logger subscribes
// there).
class LogManager : public sky::EngineService {
public:
    static void LogResource(FlowType flowType, const std::string& itemType, Game::Data::CurrencyType currency,
                            int amount, int level);

    static void LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                         const std::string& where);

    sky::EventList<const CSResourceLog&> onResource;
    sky::EventList<const CSLevelLog&> onLevel;

    static LogManager& Get() { return sky::Engine::Get().GetService<LogManager>(); }
};

}  // namespace VMNetWork
