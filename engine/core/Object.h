#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace sky {

// Base of everything a weak handle can point at: game objects and components. Each live object
// owns one slot in the registry; the slot's generation changes when the object dies, so every
// handle to it reads absent from then on.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    uint32_t SlotIndex() const { return m_slot; }
    uint32_t SlotGeneration() const { return m_generation; }
    // The use number of the game object this is (or belongs to): the object pool bumps it at every
    // recycle. 0 for objects outside the scene graph.
    virtual uint32_t CurrentUse() const { return 0; }
    // Whether it has come to life (a component's Awake ran, an object was active in a live scene).
    // What is wired to it before that is authored (builders, templates); after, at run time.
    virtual bool HasWoken() const { return true; }

protected:
    std::string m_name;

private:
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
};

class ObjectRegistry {
public:
    static uint32_t Register(Object* obj, uint32_t& generationOut);
    static void Unregister(uint32_t slot);
    static Object* Resolve(uint32_t slot, uint32_t generation);
    static size_t LiveCount();
};

// Weak, generation-checked handle. Reads null once the object is destroyed (after the deferred
// destroy commits). Comparable and hashable by object identity.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(const T* obj) {      // NOLINT: a handle is made from a pointer at the point of use
        if (obj != nullptr) {
            const Object* o = obj;
            m_slot = o->SlotIndex();
            m_generation = o->SlotGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : m_slot(other.Slot()), m_generation(other.Generation()) {}  // NOLINT

    T* get() const {
        Object* o = ObjectRegistry::Resolve(m_slot, m_generation);
        return o == nullptr ? nullptr : static_cast<T*>(o);
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool IsAlive() const { return get() != nullptr; }
    void Reset() { m_slot = 0; m_generation = 0; }
    bool IsNull() const { return m_slot == 0; }  // never assigned, as opposed to dead

    uint32_t Slot() const { return m_slot; }
    uint32_t Generation() const { return m_generation; }

    template <class U>
    bool operator==(const Ref<U>& o) const { return m_slot == o.Slot() && m_generation == o.Generation(); }
    template <class U>
    bool operator!=(const Ref<U>& o) const { return !(*this == o); }
    bool operator<(const Ref& o) const {
        return m_slot != o.m_slot ? m_slot < o.m_slot : m_generation < o.m_generation;
    }

    static Ref FromRaw(uint32_t slot, uint32_t generation) {
        Ref r;
        r.m_slot = slot;
        r.m_generation = generation;
        return r;
    }

private:
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
};

// Typed downcast of a handle: absent when the object is gone or is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    T* p = ref.get();
    if (p == nullptr) return {};
    U* u = dynamic_cast<U*>(p);
    return Ref<U>(u);
}

}  // namespace sky

template <class T>
struct std::hash<sky::Ref<T>> {
    size_t operator()(const sky::Ref<T>& r) const noexcept {
        return std::hash<uint64_t>()((static_cast<uint64_t>(r.Slot()) << 32) | r.Generation());
    }
};
