#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace sky {

class Scene;

// A node of the scene graph: a name, tag, layer, active flag, a transform and ordered components.
// The scene owns root objects; an object owns its children and its components.
class GameObject : public Object {
public:
    // A new active object at the root of the scene being built (the active scene, or a staging
    // scene while a scene builder runs).
    static GameObject* Create(std::string name = "GameObject");
    // A new object under a parent (local placement at the origin).
    static GameObject* Create(std::string name, Transform* parent);

    ~GameObject() override;

    Transform* transform() const { return m_transform; }
    Scene* scene() const;

    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    bool IsPendingDestroy() const { return m_pendingDestroy; }
    // Bumped by the object pool at every recycle; UseRef compares it.
    uint32_t UseNumber() const { return m_useNumber; }
    void BumpUseNumber() { ++m_useNumber; }
    uint32_t CurrentUse() const override { return m_useNumber; }
    bool HasWoken() const override { return m_woken; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (c->m_destroyed) continue;
            if (auto* t = CachedCast<T>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components) {
            if (c->m_destroyed) continue;
            if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
        }
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }

    // This object first, then its children depth first in order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        GetComponents(out);
        for (const auto& child : m_children) child->GetComponentsInChildren(out, includeInactive);
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }

    // This object, then its parents upward.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g != nullptr; g = g->m_parent) {
            if (T* t = g->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
    const std::vector<std::unique_ptr<GameObject>>& ChildObjects() const { return m_children; }
    GameObject* ParentObject() const { return m_parent; }

    // Deferred destruction (end of frame); repeated calls are no-ops.
    static void Destroy(GameObject* obj);
    static void Destroy(Component* component);
    // Collects the children first, then destroys each.
    void DestroyChildren();

private:
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;

    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> component);

    // Hierarchy plumbing.
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachTo(GameObject* parent, std::unique_ptr<GameObject> self, int index = -1);
    void SetSceneRecursive(Scene* scene);
    bool ParentActiveInHierarchy() const;
    bool AncestorDying() const;
    void RefreshHierarchyState();
    void RunActivation();
    void RunDeactivation();
    void RunDestroyCallbacks();

    Transform* m_transform = nullptr;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_pendingDestroy = false;
    bool m_dying = false;  // the destroy is being committed
    bool m_recycling = false;  // inside Engine::Recycle
    bool m_woken = false;      // has been active in the hierarchy once
    uint32_t m_useNumber = 0;
};

template <class T>
T* Component::GetComponent() const {
    return m_gameObject ? m_gameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject ? m_gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_gameObject ? m_gameObject->GetComponentInParent<T>() : nullptr;
}

// A weak handle that also reads absent once a pooled object has been re-issued.
template <class T>
class UseRef {
public:
    UseRef() = default;
    UseRef(const T* obj) : m_ref(obj) {  // NOLINT
        if (obj != nullptr) m_use = ObjectOf(obj)->UseNumber();
    }
    T* get() const {
        T* p = m_ref.get();
        if (p == nullptr) return nullptr;
        GameObject* g = ObjectOf(p);
        return (g != nullptr && g->UseNumber() == m_use) ? p : nullptr;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const UseRef& o) const { return m_ref == o.m_ref && m_use == o.m_use; }

private:
    static GameObject* ObjectOf(const GameObject* g) { return const_cast<GameObject*>(g); }
    static GameObject* ObjectOf(const Component* c) { return c->gameObject(); }
    Ref<T> m_ref;
    uint32_t m_use = 0;
};

// Finds a live component of a type in the loaded scenes (active objects unless asked otherwise).
template <class T>
T* FindObjectOfType(bool includeInactive = false);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace sky
