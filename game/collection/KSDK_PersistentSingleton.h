#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

namespace VMSDK::Singleton {

// A find-or-create singleton kept across scene loads (the web API transport). The first instance
// to wake registers itself and moves its object to the kept scene; any other copy destroys its
// own object. Instance() takes a live one from the loaded scenes, or makes a new object for one.
template <class T>
class KSDK_PersistentSingleton : public sky::Behaviour {
public:
    static T* Instance() {
        if (T* current = s_instance.get()) return current;
        if (T* found = sky::FindObjectOfType<T>()) {
            s_instance = found;
            return found;
        }
        sky::GameObject* holder = sky::GameObject::Create(TypeName());
        holder->AddComponent<T>();  // its Awake registers it and keeps its object
        return s_instance.get();
    }

protected:
    KSDK_PersistentSingleton() = default;

    // The creation step; a derived class that overrides it calls this first.
    void Awake() override {
        T* self = static_cast<T*>(this);
        T* current = s_instance.get();
        if (current == nullptr) {
            s_instance = self;
            sky::DontDestroyOnLoad(gameObject());
        } else if (current->gameObject() != gameObject()) {
            sky::GameObject::Destroy(gameObject());
        }
    }

private:
    // The readable type name ("VMNetWork::NetBehavior") for the object made on demand.
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, decltype(&std::free)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
        return status == 0 && demangled ? std::string(demangled.get()) : std::string(typeid(T).name());
    }

    static inline sky::Ref<T> s_instance;
};

}  // namespace VMSDK::Singleton
