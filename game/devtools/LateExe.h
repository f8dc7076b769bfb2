#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace sky {
class Behaviour;
}

namespace LateExe {

// The arguments of a scheduled call.
using Params = std::vector<std::any>;
// A callback gets the whole list as one argument; a published method unpacks it itself.
using Callback = std::function<void(const Params&)>;
using Condition = std::function<bool()>;

// A script that can be called by method name lists its public methods here, its own and inherited
// ones, in that order. Only what is listed can be found by name.
class IPublicMethods {
public:
    virtual ~IPublicMethods() = default;
    virtual void PublicMethods(std::vector<std::pair<std::string, Callback>>& out) = 0;
};

// The handle of one scheduled call.
class InvokeId {
public:
    InvokeId() = default;
    explicit InvokeId(sky::RoutineHandle routine) : m_routine(routine) {}
    sky::RoutineHandle routine() const { return m_routine; }
    // The call is still waiting.
    bool IsWaiting() const { return m_routine.IsRunning(); }

private:
    sky::RoutineHandle m_routine;
};

// Delayed and conditional calls on a script. The waiting routines run on the script itself, so
// they end with it (disabled or destroyed) and a script that is not a scene component gets
// nothing scheduled.
class Executer {
public:
    explicit Executer(sky::Behaviour* script);

    // Calls once after `DelayInSeconds` of game time (which stands still at time scale 0).
    InvokeId DelayExecute(float DelayInSeconds, Callback callback, Params parameters);
    // The same for the first public method of the script by that name; none when there is none.
    std::optional<InvokeId> DelayExecute(float DelayInSeconds, const std::string& methodName, Params parameters);
    // Calls once on the first frame the condition holds (tested at once, then once a frame).
    std::optional<InvokeId> ConditionExecute(Condition condition, const std::string& methodName, Params parameters);
    InvokeId ConditionExecute(Condition condition, Callback callback, Params parameters);
    // A call not yet made is never made; a call already made is not affected.
    void StopExecute(const InvokeId& id);

    sky::Behaviour* script() const { return m_script.get(); }
    sky::Behaviour* hostScript() const { return m_host.get(); }

private:
    std::optional<Callback> FindMethod(const std::string& methodName) const;

    sky::Ref<sky::Behaviour> m_script;
    sky::Ref<sky::Behaviour> m_host;
};

}  // namespace LateExe
