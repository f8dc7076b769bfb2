/*
 * Keeps the object tree and drives component callbacks as parts of it turn active or inactive.
 * Each object sits in one owning list, its parent's children or its scene's roots, and
 * DetachFromOwner and AttachTo move that ownership. Attaching only links the object, so
 * RefreshHierarchyState has to follow to compare the wanted state with m_activeInHierarchy and run
 * callbacks on a change. Those callbacks may alter the tree, so the walks go over leased lists of
 * Refs instead of the live vectors. Destroy only queues its target with the engine.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScratchStack.h"

namespace sky {

namespace {
ScratchStack<Ref<Component>>& ComponentScratch() {
    static ScratchStack<Ref<Component>> stack;
    return stack;
}
ScratchStack<Ref<GameObject>>& ChildScratch() {
    static ScratchStack<Ref<GameObject>> stack;
    return stack;
}
}  // namespace

GameObject::GameObject(std::string name) {
    m_name = std::move(name);
    // The transform is put in directly instead of through AttachComponent, so its owner and awoken
    // flag are set by hand. It takes the first place in m_components, which keeps the raw
    // m_transform pointer valid.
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
    // The scene and the owning list must be in place before the refresh: a root's active state
    // comes from its scene, and Awake may already look at the hierarchy.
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

// On an inactive object the component is only stored, and RunActivation wakes it later. On an
// active one Awake runs at once, and the state is tested again because Awake may have deactivated
// the object or destroyed the component.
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
    // A root has no parent to ask, so it counts as active only while its scene is live.
    return m_scene != nullptr && m_scene->IsLive();
}

// Starts at the parent; RefreshHierarchyState tests the object's own m_dying itself.
bool GameObject::AncestorDying() const {
    for (const GameObject* g = m_parent; g != nullptr; g = g->m_parent) {
        if (g->m_dying) return true;
    }
    return false;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    // Under an inactive parent this only records the wish: the refresh finds no change, and the
    // parent's RunActivation later picks up children with m_activeSelf set.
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
    // Set before any callback, so a component added during Awake is woken by AttachComponent
    // although the list below doesn't hold it.
    m_activeInHierarchy = true;
    m_woken = true;
    auto compLease = ComponentScratch().Take();
    std::vector<Ref<Component>>& comps = compLease.list();
    for (const auto& c : m_components) comps.emplace_back(c.get());
    for (const auto& ref : comps) {
        if (!m_activeInHierarchy) return;
        Component* c = ref.get();
        // An earlier callback may have removed this component, which leaves the Ref null.
        if (c == nullptr || c->m_gameObject != this) continue;
        c->RunAwake();
        if (m_activeInHierarchy && c->m_enabled) c->RunEnable();
    }
    auto kidLease = ChildScratch().Take();
    std::vector<Ref<GameObject>>& kids = kidLease.list();
    for (const auto& ch : m_children) kids.emplace_back(ch.get());
    for (const auto& ref : kids) {
        if (!m_activeInHierarchy) return;
        GameObject* child = ref.get();
        if (child == nullptr || child->m_parent != this) continue;
        // A callback may already have activated this child, and running it twice would repeat its
        // callbacks.
        if (child->m_activeSelf && !child->m_activeInHierarchy) child->RunActivation();
    }
}

// Children before parents.
void GameObject::RunDeactivation() {
    // Cleared first, so callbacks see the object as inactive and a SetActive(true) among them
    // registers as a change.
    m_activeInHierarchy = false;
    auto kidLease = ChildScratch().Take();
    std::vector<Ref<GameObject>>& kids = kidLease.list();
    for (const auto& ch : m_children) kids.emplace_back(ch.get());
    for (const auto& ref : kids) {
        GameObject* child = ref.get();
        if (child == nullptr || child->m_parent != this) continue;
        if (child->m_activeInHierarchy) child->RunDeactivation();
    }
    auto compLease = ComponentScratch().Take();
    std::vector<Ref<Component>>& comps = compLease.list();
    for (const auto& c : m_components) comps.emplace_back(c.get());
    for (const auto& ref : comps) {
        if (m_activeInHierarchy) return;  // re-activated from inside a callback
        Component* c = ref.get();
        if (c != nullptr && c->m_gameObject == this) c->RunDisable();
    }
}

// Runs bottom up: the whole subtree below gets its callbacks before this object's own components.
// The inner block hands back the child list before a component list is taken.
void GameObject::RunDestroyCallbacks() {
    {
        auto kidLease = ChildScratch().Take();
        std::vector<Ref<GameObject>>& kids = kidLease.list();
        for (const auto& ch : m_children) kids.emplace_back(ch.get());
        for (const auto& ref : kids) {
            if (GameObject* child = ref.get()) child->RunDestroyCallbacks();
        }
    }
    auto compLease = ComponentScratch().Take();
    std::vector<Ref<Component>>& comps = compLease.list();
    for (const auto& c : m_components) comps.emplace_back(c.get());
    for (const auto& ref : comps) {
        if (Component* c = ref.get()) c->RunDestroy();
    }
}

// Hands ownership to the caller, so dropping the result destroys the object. m_scene stays set,
// which lets AttachTo with a null parent return it to the same scene. Null means no owning list
// held it.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (m_parent != nullptr) {
        list = &m_parent->m_children;
    } else if (m_scene != nullptr) {
        list = &m_scene->m_roots;
    }
    if (list == nullptr || list->empty()) return nullptr;
    // Pools take from the front and hand back at the end, so look at both ends first.
    auto it = list->end();
    if (list->back().get() == this) {
        it = list->end() - 1;
    } else if (list->front().get() == this) {
        it = list->begin();
    } else {
        it = std::find_if(list->begin(), list->end(), [this](const std::unique_ptr<GameObject>& p) { return p.get() == this; });
    }
    if (it == list->end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    m_parent = nullptr;
    m_transform->m_parentTransform = nullptr;
    Engine::NoteUpdateOrderChange();
    return owned;
}

// An index outside the list appends: with three entries, 1 inserts before the second, while -1 and
// 3 both go to the end.
void GameObject::AttachTo(GameObject* parent, std::unique_ptr<GameObject> self, int index) {
    Engine::NoteUpdateOrderChange();
    if (parent == nullptr) {
        Scene* scene = m_scene ? m_scene : Engine::Get().scenes().BuildTarget();
        m_parent = nullptr;
        m_transform->m_parentTransform = nullptr;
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
    m_transform->m_parentTransform = parent->m_transform;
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
    // Descendants hold their own scene pointer, so a move has to rewrite the entire subtree.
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
    // Only direct children are queued, from a copy of the pointers.
    std::vector<GameObject*> kids;
    for (const auto& ch : m_children) kids.push_back(ch.get());
    for (GameObject* k : kids) Destroy(k);
}

}  // namespace sky
