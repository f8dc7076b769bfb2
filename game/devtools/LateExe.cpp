/*
 * Runs a callback for a script after a delay or once a condition holds. The callback versions
 * start a coroutine on the host and wrap its handle in an InvokeId; the name versions find the
 * callback with FindMethod and hand over to them. An empty optional means the name was not found,
 * an empty InvokeId that nothing was started.
 */
#include "game/devtools/LateExe.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace LateExe {

namespace {

// The callback and arguments are taken by value so that the coroutine owns them while it waits;
// references would outlive the caller's objects.
sky::Routine DelayRoutine(double delay, Callback call, Params parameters) {
    co_await sky::WaitSeconds(delay);
    call(parameters);
}

sky::Routine ConditionRoutine(Condition condition, Callback call, Params parameters) {
    while (!condition()) co_await sky::NextFrame();
    call(parameters);
}

}  // namespace

Executer::Executer(sky::Behaviour* script) : m_script(script), m_host(script) {
    if (script == nullptr) sky::Log::Warning("LateExe: an executer without a script schedules nothing");
}

InvokeId Executer::DelayExecute(float DelayInSeconds, Callback callback, Params parameters) {
    sky::Behaviour* host = m_host.get();
    // An empty std::function throws when called, so it is turned away here instead of failing
    // after the delay.
    if (host == nullptr || !callback) return {};
    return InvokeId(host->StartRoutine(DelayRoutine(DelayInSeconds, std::move(callback), std::move(parameters))));
}

std::optional<InvokeId> Executer::DelayExecute(float DelayInSeconds, const std::string& methodName, Params parameters) {
    std::optional<Callback> method = FindMethod(methodName);
    if (!method) return std::nullopt;
    return DelayExecute(DelayInSeconds, std::move(*method), std::move(parameters));
}

std::optional<InvokeId> Executer::ConditionExecute(Condition condition, const std::string& methodName, Params parameters) {
    std::optional<Callback> method = FindMethod(methodName);
    if (!method) return std::nullopt;
    return ConditionExecute(std::move(condition), std::move(*method), std::move(parameters));
}

InvokeId Executer::ConditionExecute(Condition condition, Callback callback, Params parameters) {
    sky::Behaviour* host = m_host.get();
    if (host == nullptr || !callback || !condition) return {};
    return InvokeId(
        host->StartRoutine(ConditionRoutine(std::move(condition), std::move(callback), std::move(parameters))));
}

void Executer::StopExecute(const InvokeId& id) {
    if (sky::Behaviour* host = m_host.get()) host->StopRoutine(id.routine());
}

std::optional<Callback> Executer::FindMethod(const std::string& methodName) const {
    // A null script and one that does not implement IPublicMethods both give null here, so both
    // count as not found.
    auto* published = dynamic_cast<IPublicMethods*>(m_script.get());
    if (published == nullptr) return std::nullopt;
    std::vector<std::pair<std::string, Callback>> methods;
    published->PublicMethods(methods);
    for (auto& [name, method] : methods) {
        // An entry with the right name but an empty callback is passed over and the search goes
        // on.
        if (name == methodName && method) return std::move(method);
    }
    return std::nullopt;
}

}  // namespace LateExe
