#include "game/collection/ObjectPool.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "game/collection/RVDebug.h"

namespace Tovrin::Collection {

void ObjectPool::IdleList::PushBack(sky::Ref<sky::GameObject> obj) {
    if (m_count == m_ring.size()) {
        // Unroll the ring into a larger one, oldest first.
        std::vector<sky::Ref<sky::GameObject>> grown;
        grown.reserve(m_ring.empty() ? 8 : m_ring.size() * 2);
        for (size_t i = 0; i < m_count; ++i) grown.push_back(m_ring[(m_head + i) % m_ring.size()]);
        grown.resize(grown.capacity());
        m_ring = std::move(grown);
        m_head = 0;
    }
    m_ring[(m_head + m_count) % m_ring.size()] = obj;
    ++m_count;
}

sky::Ref<sky::GameObject> ObjectPool::IdleList::PopFront() {
    if (m_count == 0) return {};
    sky::Ref<sky::GameObject> front = m_ring[m_head];
    m_ring[m_head].Reset();
    m_head = (m_head + 1) % m_ring.size();
    --m_count;
    return front;
}

ObjectPool* ObjectPool::instance() {
    if (ObjectPool* registered = s_instance.get()) return registered;
    if (ObjectPool* found = sky::FindObjectOfType<ObjectPool>()) {
        s_instance = found;
        return found;
    }
    sky::GameObject* holder = sky::GameObject::Create("ObjectPool");
    ObjectPool* pool = holder->AddComponent<ObjectPool>();
    // The new object is active, so the component has woken and registered itself; a pool that was
    // built under an inactive parent would not have, and is registered here instead.
    s_instance = pool;
    return pool;
}

void ObjectPool::Awake() {
    s_instance = this;
    if (startupPoolMode == StartupPoolMode::AtCreation) CreateStartupPools();
}

void ObjectPool::Start() {
    if (startupPoolMode == StartupPoolMode::AtFirstFrame) CreateStartupPools();
}

sky::GameObject* ObjectPool::Spawn(sky::Template* objectTemplate, sky::Transform* parent, sky::Vec3 position,
                                   sky::Quat rotation) {
    return instance()->SpawnHere(objectTemplate, parent, position, rotation);
}

sky::GameObject* ObjectPool::Spawn(sky::Template* objectTemplate, sky::Vec3 position, sky::Quat rotation) {
    return Spawn(objectTemplate, nullptr, position, rotation);
}

sky::GameObject* ObjectPool::Spawn(sky::Template* objectTemplate, sky::Transform* parent) {
    return Spawn(objectTemplate, parent, sky::Vec3(), sky::Quat::Identity());
}

sky::GameObject* ObjectPool::Spawn(sky::Template* objectTemplate, sky::Transform* parent, sky::Vec3 position) {
    return Spawn(objectTemplate, parent, position, sky::Quat::Identity());
}

sky::GameObject* ObjectPool::Spawn(sky::Template* objectTemplate, sky::Vec3 position) {
    return Spawn(objectTemplate, nullptr, position, sky::Quat::Identity());
}

sky::GameObject* ObjectPool::Spawn(sky::Template* objectTemplate) {
    return Spawn(objectTemplate, nullptr, sky::Vec3(), sky::Quat::Identity());
}

void ObjectPool::Recycle(sky::GameObject* obj) {
    if (obj == nullptr) return;
    instance()->RecycleHere(*obj);
}

void ObjectPool::Recycle(const sky::UseRef<sky::GameObject>& handle) {
    sky::GameObject* obj = handle.get();
    if (obj == nullptr) {
        LogLateRecycle();
        return;
    }
    Recycle(obj);
}

bool ObjectPool::IsSpawned(const sky::GameObject* obj) {
    if (obj == nullptr) return false;
    const Record* record = instance()->Find(*obj);
    return record != nullptr && record->state == UseState::Spawned;
}

void ObjectPool::CreateStartupPools() {
    ObjectPool* pool = instance();
    if (pool->m_startupPoolsCreated) return;
    pool->m_startupPoolsCreated = true;
    // A copy: building instances runs no game code, but the list is authored data and stays as it is.
    const std::vector<StartupPool> entries = pool->startupPools;
    for (const StartupPool& entry : entries) pool->CreatePoolHere(entry.objectTemplate, entry.size);
}

void ObjectPool::CreatePool(sky::Template* objectTemplate, int count) {
    instance()->CreatePoolHere(objectTemplate, count);
}

void ObjectPool::CreatePoolHere(sky::Template* objectTemplate, int count) {
    if (objectTemplate == nullptr || m_pooledObjects.count(objectTemplate) != 0) return;
    IdleList& idle = m_pooledObjects[objectTemplate];
    if (count < 1) return;
    // Copies are built from the deactivated template, so their creation step waits until each is
    // first handed out, placed.
    const bool wasActive = objectTemplate->activeSelf();
    objectTemplate->SetActive(false);
    while (static_cast<int>(idle.size()) < count) {
        sky::GameObject* obj = sky::Instantiate(*objectTemplate, NextShelf(), true);
        Mark(*obj, UseState::Idle, objectTemplate);
        idle.PushBack(obj);
        ++m_idleTotal;
    }
    objectTemplate->SetActive(wasActive);
}

sky::GameObject* ObjectPool::SpawnHere(sky::Template* objectTemplate, sky::Transform* parent, sky::Vec3 position,
                                       sky::Quat rotation) {
    if (objectTemplate == nullptr) {
        sky::Log::Warning("ObjectPool::Spawn: no template given", gameObject());
        return nullptr;
    }
    auto pool = m_pooledObjects.find(objectTemplate);
    if (pool != m_pooledObjects.end()) {
        if (sky::GameObject* reused = TakeIdle(pool->second)) {
            Place(*reused, parent, position, rotation);
            reused->SetActive(true);
            Mark(*reused, UseState::Spawned, objectTemplate);
            return reused;
        }
    } else if (!startupPools.empty() && startupPools.front().objectTemplate == objectTemplate) {
        RVDebug::Log("Sinh dan 1");
    }
    // A fresh copy goes the same way as a pooled one: built inactive, placed, then activated (as
    // active as its template), so its enable step sees where it stands.
    const bool active = objectTemplate->activeSelf();
    objectTemplate->SetActive(false);
    sky::GameObject* fresh = sky::Instantiate(*objectTemplate);
    objectTemplate->SetActive(active);
    Place(*fresh, parent, position, rotation);
    fresh->SetActive(active);
    if (pool != m_pooledObjects.end()) Mark(*fresh, UseState::Spawned, objectTemplate);
    return fresh;
}

sky::GameObject* ObjectPool::TakeIdle(IdleList& idle) {
    while (!idle.empty()) {
        sky::GameObject* obj = idle.PopFront().get();
        --m_idleTotal;
        // Idle copies destroyed by other code meanwhile are dropped.
        if (obj != nullptr && !obj->IsPendingDestroy()) return obj;
    }
    return nullptr;
}

void ObjectPool::RecycleHere(sky::GameObject& obj) {
    Record* record = Find(obj);
    if (record != nullptr && record->state == UseState::Idle) {
        sky::Log::Warning("ObjectPool::Recycle: the object is already back in its pool; ignored", &obj);
        return;
    }
    if (record == nullptr || record->state != UseState::Spawned) {
        sky::GameObject::Destroy(&obj);
        return;
    }
    const sky::Template* objectTemplate = record->objectTemplate;
    auto pool = m_pooledObjects.find(objectTemplate);
    if (pool == m_pooledObjects.end()) {
        sky::GameObject::Destroy(&obj);
        return;
    }
    // Marked idle before any disable code runs, so a recycle from inside it is seen as a repeat.
    record->state = UseState::Idle;
    pool->second.PushBack(&obj);
    ++m_idleTotal;
    obj.transform()->SetParent(NextShelf(), true);
    obj.SetActive(false);
    sky::Engine::Get().ResetForReuse(obj);
}

// The pool object itself is the first shelf, so a pool of a few hundred copies keeps them all
// directly under it. Copies leave every shelf oldest first, whichever shelf they were put on, so
// round-robin filling keeps each shelf short without disturbing the reuse order.
sky::Transform* ObjectPool::NextShelf() {
    const size_t wanted = 1 + m_idleTotal / kShelfSize;
    while (m_shelves.size() + 1 < wanted) {
        m_shelves.emplace_back(sky::GameObject::Create("Shelf", transform())->transform());
    }
    const size_t index = m_nextShelf++ % (m_shelves.size() + 1);
    sky::Transform* shelf = index == 0 ? nullptr : m_shelves[index - 1].get();
    return shelf != nullptr ? shelf : transform();
}

ObjectPool::Record* ObjectPool::Find(const sky::GameObject& obj) {
    const uint32_t slot = obj.SlotIndex();
    if (slot >= m_records.size()) return nullptr;
    Record& record = m_records[slot];
    if (record.generation != obj.SlotGeneration() || record.state == UseState::None) return nullptr;
    return &record;
}

void ObjectPool::Mark(const sky::GameObject& obj, UseState state, const sky::Template* objectTemplate) {
    const uint32_t slot = obj.SlotIndex();
    if (slot >= m_records.size()) m_records.resize(static_cast<size_t>(slot) + 1);
    m_records[slot] = Record{obj.SlotGeneration(), state, objectTemplate};
}

void ObjectPool::Place(sky::GameObject& obj, sky::Transform* parent, sky::Vec3 position, sky::Quat rotation) {
    sky::Transform* t = obj.transform();
    t->SetParent(parent, true);
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
}

void ObjectPool::LogLateRecycle() {
    sky::Log::Warning("ObjectPool::Recycle: the object is gone or was handed out again since; ignored");
}

}  // namespace Tovrin::Collection
