#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/collection/StartupPool.h"
#include "game/collection/StartupPoolMode.h"

namespace sky {
class Template;
class Transform;
}  // namespace sky

namespace Tovrin::Collection {

// The one place through which a level makes and retires its short-lived objects: bullets,
// explosions, drops, thrown-in enemies. Templates of the startup list are pooled: their idle
// copies wait inactive under the pool object and are handed out oldest first. Anything else is
// built on demand and destroyed when recycled.
//
// Both spawn paths give enable-time code the same picture: the object is placed, then activated,
// then recorded. A recycle resets the object for its next use (routines and delayed calls stopped,
// tweens on it killed, use number bumped), so a handle kept from the previous use reads absent and
// a second or late recycle through it cannot take the object away from its new owner.
class ObjectPool : public sky::Behaviour {
public:
    // Authored on the pool object of the gameplay scene; read before the pool wakes.
    StartupPoolMode startupPoolMode = StartupPoolMode::AtCreation;
    std::vector<StartupPool> startupPools;
    sky::Ref<sky::Transform> BulletParent;       // the player's bullets
    sky::Ref<sky::Transform> EnemyBulletParent;  // enemy and boss bullets
    sky::Ref<sky::Transform> EffectParent;       // explosions and hit effects

    // The registered pool; else one found in the loaded scenes; else a bare new one named
    // "ObjectPool" (no startup list, no parents). Never null.
    static ObjectPool* instance();

    // Position and rotation are local to the parent (world values without one).
    static sky::GameObject* Spawn(sky::Template* objectTemplate, sky::Transform* parent, sky::Vec3 position,
                                  sky::Quat rotation);
    static sky::GameObject* Spawn(sky::Template* objectTemplate, sky::Vec3 position, sky::Quat rotation);
    static sky::GameObject* Spawn(sky::Template* objectTemplate, sky::Transform* parent);
    static sky::GameObject* Spawn(sky::Template* objectTemplate, sky::Transform* parent, sky::Vec3 position);
    static sky::GameObject* Spawn(sky::Template* objectTemplate, sky::Vec3 position);
    static sky::GameObject* Spawn(sky::Template* objectTemplate);

    // The same shapes, answering the component of type T on the spawned object (null when the
    // spawn failed or the object has no T).
    template <class T, class... Args>
    static T* Spawn(sky::Template* objectTemplate, Args... args) {
        sky::GameObject* obj = Spawn(objectTemplate, args...);
        return obj != nullptr ? obj->GetComponent<T>() : nullptr;
    }

    // Hands an object back. A pointer stands for the object's current use; a UseRef kept from an
    // earlier use reads absent, and such a late recycle is logged and ignored. An object that is
    // already idle is logged and left alone; one that did not come from a pool is destroyed.
    static void Recycle(sky::GameObject* obj);
    static void Recycle(const sky::UseRef<sky::GameObject>& handle);
    template <class T>
    static void Recycle(T* component) {
        if (component != nullptr) Recycle(component->gameObject());
    }
    template <class T>
    static void Recycle(const sky::UseRef<T>& handle) {
        T* component = handle.get();
        if (component == nullptr) {
            LogLateRecycle();
            return;
        }
        Recycle(component->gameObject());
    }

    // Whether the object is currently handed out from a pool.
    static bool IsSpawned(const sky::GameObject* obj);

    // Builds the startup pools of the registered pool, at most once per pool component.
    static void CreateStartupPools();
    // Makes a pool of `count` idle copies for a template that has none yet.
    static void CreatePool(sky::Template* objectTemplate, int count);

    void Awake() override;
    void Start() override;

private:
    // Idle copies of one template, oldest first. A ring over a vector: taking from the front and
    // returning to the back costs nothing once the ring is as large as the pool has ever been.
    class IdleList {
    public:
        bool empty() const { return m_count == 0; }
        size_t size() const { return m_count; }
        void PushBack(sky::Ref<sky::GameObject> obj);
        sky::Ref<sky::GameObject> PopFront();

    private:
        std::vector<sky::Ref<sky::GameObject>> m_ring;
        size_t m_head = 0;
        size_t m_count = 0;
    };

    enum class UseState : uint8_t { None, Idle, Spawned };

    // What the pool knows of one object, indexed by the object's registry slot, so a spawn and a
    // recycle record an object without allocating. The generation tells a later object in the
    // same slot apart.
    struct Record {
        uint32_t generation = 0;
        UseState state = UseState::None;
        const sky::Template* objectTemplate = nullptr;
    };

    sky::GameObject* SpawnHere(sky::Template* objectTemplate, sky::Transform* parent, sky::Vec3 position,
                               sky::Quat rotation);
    void RecycleHere(sky::GameObject& obj);
    void CreatePoolHere(sky::Template* objectTemplate, int count);
    sky::Transform* NextShelf();
    sky::GameObject* TakeIdle(IdleList& idle);
    Record* Find(const sky::GameObject& obj);
    void Mark(const sky::GameObject& obj, UseState state, const sky::Template* objectTemplate);
    static void Place(sky::GameObject& obj, sky::Transform* parent, sky::Vec3 position, sky::Quat rotation);
    static void LogLateRecycle();

    // Idle copies sit under the pool object. Once there are many, they are spread over shelf
    // objects under it: the engine keeps children in an ordered list, and the copy idle longest
    // leaves from the front of its parent's list, which costs as much as that list is long.
    static constexpr size_t kShelfSize = 256;

    std::map<const sky::Template*, IdleList> m_pooledObjects;
    std::vector<Record> m_records;
    std::vector<sky::Ref<sky::Transform>> m_shelves;
    size_t m_idleTotal = 0;
    size_t m_nextShelf = 0;
    bool m_startupPoolsCreated = false;

    static inline sky::Ref<ObjectPool> s_instance;
};

}  // namespace Tovrin::Collection
