#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace sky {

Scene::~Scene() = default;

GameObject* Scene::GetRoot(int index) const {
    if (index < 0 || index >= static_cast<int>(m_roots.size())) return nullptr;
    return m_roots[static_cast<size_t>(index)].get();
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    out.reserve(m_roots.size());
    for (const auto& r : m_roots) out.push_back(r.get());
    return out;
}

void Scene::SetLive(bool live) {
    if (m_live == live) return;
    m_live = live;
    std::vector<Ref<GameObject>> roots;
    for (const auto& r : m_roots) roots.emplace_back(r.get());
    for (const auto& ref : roots) {
        if (GameObject* g = ref.get()) g->RefreshHierarchyState();
    }
}

// Every object gets OnDisable (children first) while the whole scene still exists, then
// OnDestroy, then the memory goes. The scene stops being live first, so objects created by those
// callbacks (an explosion spawned from an OnDestroy) are not woken in a scene that is going: they
// go with it, having had no callbacks to balance.
void Scene::DestroyAllNow() {
    m_live = false;
    std::vector<Ref<GameObject>> roots;
    for (const auto& r : m_roots) roots.emplace_back(r.get());
    for (const auto& ref : roots) {
        if (GameObject* g = ref.get()) g->m_dying = true;
    }
    for (const auto& ref : roots) {
        GameObject* g = ref.get();
        if (g != nullptr && g->m_activeInHierarchy) g->RunDeactivation();
    }
    for (const auto& ref : roots) {
        if (GameObject* g = ref.get()) g->RunDestroyCallbacks();
    }
    if (m_roots.size() > roots.size()) {
        Log::Warning(Log::Format("scene '%s': %d objects created while it was unloading were dropped with it",
                                 m_name.c_str(), static_cast<int>(m_roots.size() - roots.size())));
    }
    m_roots.clear();
}

}  // namespace sky
