/*
 * Schedules five calls on waking, all due after two seconds: two callbacks and three looked up by
 * method name. PublicMethods leaves its list empty, and the counter goes up only for named calls
 * the executer accepts.
 */
#include "game/devtools/RUN.h"

#include <any>
#include <string>

#include "game/collection/RVDebug.h"

void RUN::Awake() {
    LateExe::Executer executer(this);
    executer.DelayExecute(2.0f, [](const LateExe::Params&) { RVDebug::Log("after 2 seconds"); }, {});
    executer.DelayExecute(
        2.0f,
        [](const LateExe::Params& p) {
            // The type test guards the any_cast, which throws on a mismatch; a bare literal would
            // be held as const char* and fail it.
            if (!p.empty() && p[0].type() == typeid(std::string)) RVDebug::Log(std::any_cast<std::string>(p[0]));
        },
        {std::string("after 2 seconds + params")});
    if (executer.DelayExecute(2.0f, "after2seconds", {})) ++m_namedScheduled;
    if (executer.DelayExecute(2.0f, "afterXseconds", {2})) ++m_namedScheduled;
    if (executer.DelayExecute(2.0f, "afterXY", {2, std::string(" seconds")})) ++m_namedScheduled;
}

// None of its methods is public.
void RUN::PublicMethods(std::vector<std::pair<std::string, LateExe::Callback>>&) {}

void RUN::after2seconds() { RVDebug::Log("after 2 seconds"); }
void RUN::afterXseconds(int x) { RVDebug::Log("after" + std::to_string(x) + "seconds"); }
void RUN::afterXY(int x, const std::string& y) { RVDebug::Log("after " + std::to_string(x) + y); }
