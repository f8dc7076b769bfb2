#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace sky {

GameObject::GameObject(std::string name) {
    m_name = std::move(name);
    auto t = std::make_unique<Transform>();
    t->m_gameObject = this;
    t->m_awoken = true;
    m_transform = t.get();
    m_components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components; their slots die with them.
    m_children.clear();
    while (!m_components.empty()) m_components.pop_back();
}

GameObject* GameObject::Create(std::string name) {
    Scene* scene = Engine::Get().scenes().BuildTarget();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    raw->m_scene = scene;
    scene->m_roots.push_back(std::move(owned));
    raw->RefreshHierarchyState();
    return raw;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    if (parent == nullptr) return Create(std::move(name));
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    raw->AttachTo(parent->gameObject(), std::move(owned));
    raw->m_transform->MarkDirty();
    raw->RefreshHierarchyState();
    return raw;
}

Scene* GameObject::scene() const { return m_scene; }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning(Log::Format("GameObject::SetLayer(%d) out of 0..31", layer), this);
        return;
    }
    m_layer = layer;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_gameObject = this;
    m_components.push_back(std::move(component));
    if (!m_activeInHierarchy) return;
    raw->RunAwake();
    if (m_activeInHierarchy && raw->m_enabled && !raw->m_destroyed) raw->RunEnable();
}

bool GameObject::ParentActiveInHierarchy() const {
    if (m_parent != nullptr) return m_parent->m_activeInHierarchy;
    return m_scene != nullptr && m_scene->IsLive();
}

bool GameObject::AncestorDying() const {
    for (const GameObject* g = m_parent; g != nullptr; g = g->m_parent) {
        if (g->m_dying) return true;
    }
    return false;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshHierarchyState();
}

void GameObject::RefreshHierarchyState() {
    bool shouldBe = m_activeSelf && ParentActiveInHierarchy() && !m_dying && !AncestorDying();
    if (shouldBe == m_activeInHierarchy) return;
    if (shouldBe) {
        RunActivation();
    } else {
        RunDeactivation();
    }
}

// Parents before children; per component Awake then OnEnable before the next component. A
// callback may deactivate or destroy anything, so every step re-checks the state.
void GameObject::RunActivation() {
    m_activeInHierarchy = true;
    std::vector<Ref<Component>> comps;
    comps.reserve(m_components.size());
    for (const auto& c : m_components) comps.emplace_back(c.get());
    for (const auto& ref : comps) {
        if (!m_activeInHierarchy) return;
        Component* c = ref.get();
        if (c == nullptr || c->m_gameObject != this) continue;
        c->RunAwake();
        if (m_activeInHierarchy && c->m_enabled) c->RunEnable();
    }
    std::vector<Ref<GameObject>> kids;
    kids.reserve(m_children.size());
    for (const auto& ch : m_children) kids.emplace_back(ch.get());
    for (const auto& ref : kids) {
        if (!m_activeInHierarchy) return;
        GameObject* child = ref.get();
        if (child == nullptr || child->m_parent != this) continue;
        if (child->m_activeSelf && !child->m_activeInHierarchy) child->RunActivation();
    }
}

// Children before parents.
void GameObject::RunDeactivation() {
    m_activeInHierarchy = false;
    std::vector<Ref<GameObject>> kids;
    kids.reserve(m_children.size());
    for (const auto& ch : m_children) kids.emplace_back(ch.get());
    for (const auto& ref : kids) {
        GameObject* child = ref.get();
        if (child == nullptr || child->m_parent != this) continue;
        if (child->m_activeInHierarchy) child->RunDeactivation();
    }
    std::vector<Ref<Component>> comps;
    comps.reserve(m_components.size());
    for (const auto& c : m_components) comps.emplace_back(c.get());
    for (const auto& ref : comps) {
        if (m_activeInHierarchy) return;  // re-activated from inside a callback
        Component* c = ref.get();
        if (c != nullptr && c->m_gameObject == this) c->RunDisable();
    }
}

void GameObject::RunDestroyCallbacks() {
    std::vector<Ref<GameObject>> kids;
    for (const auto& ch : m_children) kids.emplace_back(ch.get());
    for (const auto& ref : kids) {
        if (GameObject* child = ref.get()) child->RunDestroyCallbacks();
    }
    std::vector<Ref<Component>> comps;
    for (const auto& c : m_components) comps.emplace_back(c.get());
    for (const auto& ref : comps) {
        if (Component* c = ref.get()) c->RunDestroy();
    }
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (m_parent != nullptr) {
        list = &m_parent->m_children;
    } else if (m_scene != nullptr) {
        list = &m_scene->m_roots;
    }
    if (list == nullptr) return nullptr;
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->get() == this) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list->erase(it);
            m_parent = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void GameObject::AttachTo(GameObject* parent, std::unique_ptr<GameObject> self, int index) {
    if (parent == nullptr) {
        Scene* scene = m_scene ? m_scene : Engine::Get().scenes().BuildTarget();
        m_parent = nullptr;
        SetSceneRecursive(scene);
        auto& list = scene->m_roots;
        if (index < 0 || index >= static_cast<int>(list.size())) {
            list.push_back(std::move(self));
        } else {
            list.insert(list.begin() + index, std::move(self));
        }
        return;
    }
    m_parent = parent;
    SetSceneRecursive(parent->m_scene);
    auto& list = parent->m_children;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        list.push_back(std::move(self));
    } else {
        list.insert(list.begin() + index, std::move(self));
    }
}

void GameObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (const auto& ch : m_children) ch->SetSceneRecursive(scene);
}

void GameObject::Destroy(GameObject* obj) {
    if (obj == nullptr) return;
    Engine::Get().QueueDestroy(obj);
}

void GameObject::Destroy(Component* component) {
    if (component == nullptr) return;
    Engine::Get().QueueDestroy(component);
}

void GameObject::DestroyChildren() {
    std::vector<GameObject*> kids;
    for (const auto& ch : m_children) kids.push_back(ch.get());
    for (GameObject* k : kids) Destroy(k);
}

}  // namespace sky
