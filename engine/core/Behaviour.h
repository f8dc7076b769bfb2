#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace sky {

// The base of game components: lifecycle callbacks plus timed routines, delayed calls by name and
// a by-name method registry. Routines stop when the behaviour is disabled, its object deactivated
// or destroyed; pending delayed calls survive deactivation and end only with destruction or a
// recycle of the object. Routine.h lists the routine forms that are safe with our compiler.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(const std::string& name, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(const std::string& name);
    void StopAllRoutines();
    int RunningRoutineCount() const;
    // Routines run only while the object is active in the hierarchy and this behaviour enabled.
    bool CanRunRoutines() const;

    // Methods callable by name (Invoke, the developer tools' keys, scene bindings).
    void DefineMethod(const std::string& name, std::function<void()> method);
    void DefineMethod(const std::string& name, std::function<void(int)> method);
    bool HasMethod(const std::string& name) const;
    bool CallMethod(const std::string& name);
    bool CallMethod(const std::string& name, int argument);

    // Delayed calls on scaled time.
    void Invoke(const std::string& name, double seconds);
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;
    void CancelInvoke(const std::string& name);
    void CancelInvoke();

protected:
    Behaviour() = default;
    void EngineOnDisable() override;
    void EngineOnDestroy() override;

private:
    struct Method {
        std::function<void()> noArg;
        std::function<void(int)> intArg;
    };
    std::map<std::string, Method> m_methods;
};

// Delayed calls of every behaviour, fired in the routine pass in due-time order (ties in
// scheduling order). A call belongs to the use of its object it was made in: once a pooled object
// is recycled, the old use's calls never fire. A call cancelled by an earlier call of the same
// pass does not fire either.
class InvokeScheduler {
public:
    void Schedule(Behaviour* owner, const std::string& name, double dueTime);
    bool IsPending(const Behaviour* owner, const std::string* name) const;
    void Cancel(const Behaviour* owner, const std::string* name);
    void Fire(double now);
    void Clear() { m_entries.clear(); }
    size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        double due;
        uint64_t seq;
        UseRef<Behaviour> owner;
        std::string name;
    };
    struct Due {
        double due;
        uint64_t seq;
    };
    std::vector<Entry> m_entries;
    uint64_t m_nextSeq = 1;
};

}  // namespace sky
