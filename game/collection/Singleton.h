#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Tovrin::Collection {

// The base of the scene controllers: one registered instance per type. The first copy to wake
// registers itself; a later copy destroys its own object at the end of the frame (its own Awake
// work in a derived class still runs that frame). Nothing is created on demand, and nothing keeps
// the object across scene loads: where the controller is placed decides that.
//
// An instance whose object is already being destroyed does not block a replacement that wakes in
// the same frame; otherwise both would be gone by the end of the frame and no instance left.
template <class T>
class Singleton : public sky::Behaviour {
public:
    // The registered instance, or null before one woke and once its object is destroyed.
    static T* Instance() { return s_instance.get(); }

protected:
    Singleton() = default;

    // The creation step. A derived class with creation work of its own overrides it and calls
    // this first.
    void Awake() override {
        if (T* current = s_instance.get(); current != nullptr && current != Self() && !IsGoing(current)) {
            sky::GameObject::Destroy(gameObject());
            return;
        }
        s_instance = Self();
    }

private:
    T* Self() { return static_cast<T*>(this); }

    static bool IsGoing(const T* instance) {
        for (const sky::GameObject* g = instance->gameObject(); g != nullptr; g = g->ParentObject()) {
            if (g->IsPendingDestroy()) return true;
        }
        return false;
    }

    // A weak handle, so a destroyed instance reads absent without any clearing step.
    static inline sky::Ref<T> s_instance;
};

}  // namespace Tovrin::Collection
