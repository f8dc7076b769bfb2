#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace sky {

// An ordered listener list (button clicks, popup show/hide, countdown start/end, toggles). Each
// listener may be bound to an owner; a listener whose owner is destroyed is skipped and dropped.
// A listener added at run time (its owner had already woken) also belongs to that use of the
// owner: once the owner's pooled object is recycled (ResetForReuse) it is skipped and dropped.
// Listeners wired before the owner woke (scene builders, templates) are authored and stay for
// every use. Invoking iterates a snapshot, so a listener may add or remove listeners, or destroy
// anything.
template <class... Args>
class EventList {
public:
    using Fn = std::function<void(Args...)>;

    int AddListener(Fn fn) { return AddListener(nullptr, std::move(fn)); }
    int AddListener(const Object* owner, Fn fn) {
        int id = m_nextId++;
        const bool perUse = owner != nullptr && owner->HasWoken();
        m_listeners.push_back(Listener{id, Ref<Object>(owner), owner != nullptr ? owner->CurrentUse() : 0u,
                                       owner != nullptr, perUse, std::move(fn)});
        return id;
    }
    void RemoveListener(int id) {
        m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                         [id](const Listener& l) { return l.id == id; }),
                          m_listeners.end());
    }
    void RemoveListenersOf(const Object* owner) {
        Ref<Object> ref(owner);
        m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                         [&ref](const Listener& l) { return l.bound && l.owner == ref; }),
                          m_listeners.end());
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t Count() const { return m_listeners.size(); }
    bool Empty() const { return m_listeners.empty(); }

    void Invoke(Args... args) {
        std::vector<Listener> snapshot = m_listeners;
        bool sawDead = false;
        for (const Listener& l : snapshot) {
            if (l.Dead()) {
                sawDead = true;
                continue;
            }
            if (!Contains(l.id)) continue;  // removed by an earlier listener
            l.fn(args...);
        }
        if (sawDead) {
            m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                             [](const Listener& l) { return l.Dead(); }),
                              m_listeners.end());
        }
    }

private:
    struct Listener {
        int id;
        Ref<Object> owner;
        uint32_t use;
        bool bound;
        bool perUse;  // added at run time: ends with this use of a pooled owner
        Fn fn;
        bool Dead() const {
            if (!bound) return false;
            const Object* o = owner.get();
            return o == nullptr || (perUse && o->CurrentUse() != use);
        }
    };
    bool Contains(int id) const {
        for (const auto& l : m_listeners) {
            if (l.id == id) return true;
        }
        return false;
    }
    std::vector<Listener> m_listeners;
    int m_nextId = 1;
};

// A static multicast event (remote configuration arrived, ad closed...). Subscribers connect with
// their owner, so nothing dangles after a scene change.
template <class... Args>
using Signal = EventList<Args...>;

}  // namespace sky
