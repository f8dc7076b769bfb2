#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "game/data/CurrencyType.h"

namespace VMNetWork {

enum class FlowType { Source = 0, Sink = 1 };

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
// to the listeners of `onResource` (the poster to the maker's logger subscribes there).
class LogManager : public sky::EngineService {
public:
    static void LogResource(FlowType flowType, const std::string& itemType, Game::Data::CurrencyType currency,
                            int amount, int level);

    sky::EventList<const CSResourceLog&> onResource;

    static LogManager& Get() { return sky::Engine::Get().GetService<LogManager>(); }
};

}  // namespace VMNetWork
