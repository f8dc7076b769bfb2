/*
 * Gives behaviours their routines, by-name methods and delayed calls, and holds the scheduler that
 * fires the delayed ones. Routine requests go to the engine's routine scheduler with the behaviour
 * as owner, while a delayed call is stored as a name with a due time and looked up in the method
 * table again when it fires. A method must therefore be defined before Invoke accepts its name.
 * Teardown goes through Engine::Current, which may be null, so that destroying a behaviour does
 * not start a fallback engine the way Engine::Get would.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sky {

Behaviour::~Behaviour() {
    if (Engine* e = Engine::Current()) {
        e->routines().StopAllOf(this);
        e->invokes().Cancel(this, nullptr);
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return StartRoutine(std::string(), std::move(routine)); }

bool Behaviour::CanRunRoutines() const {
    return gameObject() != nullptr && gameObject()->activeInHierarchy() && enabled();
}

RoutineHandle Behaviour::StartRoutine(const std::string& name, Routine routine) {
    if (!CanRunRoutines()) {
        Log::Warning("StartRoutine refused: '" + (name.empty() ? std::string("routine") : name) +
                         "' on an inactive object or a disabled behaviour",
                     gameObject());
        return {};
    }
    return Engine::Get().routines().Start(this, name, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (Engine* e = Engine::Current()) {
        // The owner check keeps a behaviour from stopping a routine that another one started. A
        // handle whose routine is not found is ignored.
        RoutineState* s = e->routines().Find(handle.id);
        if (s != nullptr && s->owner.get() == this) e->routines().Stop(handle.id);
    }
}

void Behaviour::StopRoutine(const std::string& name) { Engine::Get().routines().StopByName(this, name); }

void Behaviour::StopAllRoutines() {
    if (Engine* e = Engine::Current()) e->routines().StopAllOf(this);
}

int Behaviour::RunningRoutineCount() const { return Engine::Get().routines().CountOf(this); }

void Behaviour::DefineMethod(const std::string& name, std::function<void()> method) {
    // Both overloads write to the same entry, so one name can have a form without arguments and
    // one with an integer. Defining a form again replaces that form alone.
    m_methods[name].noArg = std::move(method);
}

void Behaviour::DefineMethod(const std::string& name, std::function<void(int)> method) {
    m_methods[name].intArg = std::move(method);
}

// True if either form exists, so a CallMethod with the other signature can still fail.
bool Behaviour::HasMethod(const std::string& name) const { return m_methods.count(name) != 0; }

bool Behaviour::CallMethod(const std::string& name) {
    auto it = m_methods.find(name);
    if (it == m_methods.end() || !it->second.noArg) {
        Log::Warning("no method '" + name + "' without arguments on this behaviour", gameObject());
        return false;
    }
    auto fn = it->second.noArg;  // the call may redefine methods
    fn();
    return true;
}

bool Behaviour::CallMethod(const std::string& name, int argument) {
    auto it = m_methods.find(name);
    if (it == m_methods.end() || !it->second.intArg) {
        Log::Warning("no method '" + name + "' taking one integer on this behaviour", gameObject());
        return false;
    }
    auto fn = it->second.intArg;
    fn(argument);
    return true;
}

void Behaviour::Invoke(const std::string& name, double seconds) {
    auto it = m_methods.find(name);
    if (it == m_methods.end() || !it->second.noArg) {
        Log::Warning("Invoke: no method '" + name + "' on this behaviour; nothing scheduled", gameObject());
        return;
    }
    Engine& e = Engine::Get();
    // A negative delay counts as zero. At time 10.0, a delay of 1.5 is due at 11.5 and a delay of
    // -2 at 10.0.
    e.invokes().Schedule(this, name, e.time().time + std::max(0.0, seconds));
}

bool Behaviour::IsInvoking(const std::string& name) const { return Engine::Get().invokes().IsPending(this, &name); }
bool Behaviour::IsInvoking() const { return Engine::Get().invokes().IsPending(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& name) { Engine::Get().invokes().Cancel(this, &name); }
void Behaviour::CancelInvoke() { Engine::Get().invokes().Cancel(this, nullptr); }

// Called after the user's OnDisable, so a routine started there is stopped as well.
void Behaviour::EngineOnDisable() { StopAllRoutines(); }

// RunDisable does nothing for a behaviour that is not live, so the routines are stopped again
// here, after OnDestroy.
void Behaviour::EngineOnDestroy() {
    StopAllRoutines();
    if (Engine* e = Engine::Current()) e->invokes().Cancel(this, nullptr);
}

void InvokeScheduler::Schedule(Behaviour* owner, const std::string& name, double dueTime) {
    // The rising number settles ties between equal due times and lets Fire find the entry again
    // after the list has shifted.
    m_entries.push_back(Entry{dueTime, m_nextSeq++, UseRef<Behaviour>(owner), name});
}

bool InvokeScheduler::IsPending(const Behaviour* owner, const std::string* name) const {
    for (const auto& e : m_entries) {
        if (e.owner.get() == owner && (name == nullptr || e.name == *name)) return true;
    }
    return false;
}

void InvokeScheduler::Cancel(const Behaviour* owner, const std::string* name) {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const Entry& e) {
                                       return e.owner.get() == owner && (name == nullptr || e.name == *name);
                                   }),
                    m_entries.end());
}

// The calls due in this pass stay in the list until each fires, so a CancelInvoke or a recycle
// made by an earlier call of the pass still stops a later one. Calls scheduled during the pass
// wait for the next one. Each call is bound to the use of its object it was made for.
void InvokeScheduler::Fire(double now) {
    std::vector<Due> due;
    for (const Entry& e : m_entries) {
        // The tolerance absorbs rounding in the summed clock: a call due at 2.0 fires when now is
        // 1.9999999995.
        if (e.due <= now + 1e-9) due.push_back(Due{e.due, e.seq});
    }
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (const Due& d : due) {
        // Searched anew for each call, because the methods called may add or erase entries and so
        // invalidate iterators and positions.
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&d](const Entry& e) { return e.seq == d.seq; });
        if (it == m_entries.end()) continue;  // cancelled by an earlier call
        UseRef<Behaviour> owner = it->owner;
        std::string name = std::move(it->name);
        // Erased before the call, so the method can schedule its own name again and IsInvoking no
        // longer counts this entry.
        m_entries.erase(it);
        Behaviour* b = owner.get();
        if (b == nullptr) continue;  // destroyed, or its object was recycled: this call was for that use
        // The name is resolved now, so a method redefined since Invoke runs in its new form.
        b->CallMethod(name);
    }
}

}  // namespace sky
