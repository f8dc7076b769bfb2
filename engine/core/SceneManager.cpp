#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sky {

SceneManager::SceneManager()
    : m_active(std::make_unique<Scene>("Untitled", -1)),
      m_kept(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    m_active->m_live = true;
    m_kept->m_live = true;
}

SceneManager::~SceneManager() { TearDown(); }

SceneManager& SceneManager::Get() { return Engine::Get().scenes(); }

void SceneManager::RegisterScene(const std::string& name, int buildIndex, Builder builder) {
    m_entries[name] = Entry{name, buildIndex, std::move(builder)};
}

bool SceneManager::HasScene(const std::string& name) const { return m_entries.count(name) != 0; }

const SceneManager::Entry* SceneManager::FindEntry(const std::string& name) const {
    auto it = m_entries.find(name);
    return it == m_entries.end() ? nullptr : &it->second;
}

std::shared_ptr<LoadOperation> SceneManager::LoadSceneAsync(const std::string& name, bool allowActivation) {
    auto op = std::make_shared<LoadOperation>();
    op->m_sceneName = name;
    op->m_allowActivation = allowActivation;
    if (FindEntry(name) == nullptr) {
        Log::Error("SceneManager: no scene named '" + name + "' is registered");
        op->m_discarded = true;
        return op;
    }
    if (m_pending) {
        // A held load is replaced, never queued: the older target must not appear. A builder that
        // asks for another scene is still filling the staging scene; it goes once the builder
        // has returned.
        m_pending->m_discarded = true;
        if (m_building == nullptr) m_staging.reset();
    }
    op->m_requestFrame = Engine::Get().time().frame;
    m_pending = op;
    return op;
}

void SceneManager::LoadScene(const std::string& name) {
    auto op = LoadSceneAsync(name, true);
    if (op->IsDiscarded()) return;
    op->m_requestFrame = -1;  // build and activate at the end of this frame
}

void SceneManager::LoadScene(int buildIndex) {
    for (const auto& [name, e] : m_entries) {
        if (e.buildIndex == buildIndex) {
            LoadScene(name);
            return;
        }
    }
    Log::Error(Log::Format("SceneManager: no scene with build index %d", buildIndex));
}

std::string SceneManager::ActiveSceneName() const { return m_active ? m_active->name() : std::string(); }

Scene* SceneManager::BuildTarget() const { return m_building != nullptr ? m_building : m_active.get(); }

void SceneManager::DontDestroyOnLoad(GameObject* obj) {
    if (obj == nullptr) return;
    if (obj->m_parent != nullptr) {
        Log::Warning("DontDestroyOnLoad works on root objects only", obj);
        return;
    }
    if (obj->m_scene == m_kept.get()) return;
    if (obj->m_dying) {
        // Its scene is unloading and it has had its OnDisable: it cannot be kept any more.
        Log::Warning("DontDestroyOnLoad on an object of an unloading scene ignored", obj);
        return;
    }
    std::unique_ptr<GameObject> owned = obj->DetachFromOwner();
    if (!owned) return;
    obj->SetSceneRecursive(m_kept.get());
    m_kept->m_roots.push_back(std::move(owned));
    // The kept scene is live: an object moved there from a staging scene (a scene builder keeping
    // its own object) wakes now, as it would in any live scene.
    obj->RefreshHierarchyState();
}

std::vector<GameObject*> SceneManager::LoadedRoots() const {
    std::vector<GameObject*> out;
    if (m_active) {
        for (const auto& r : m_active->m_roots) out.push_back(r.get());
    }
    if (m_kept) {
        for (const auto& r : m_kept->m_roots) out.push_back(r.get());
    }
    return out;
}

void SceneManager::Build(LoadOperation& op) {
    const Entry* entry = FindEntry(op.m_sceneName);
    if (entry == nullptr) return;
    m_staging = std::make_unique<Scene>(entry->name, entry->buildIndex);
    m_building = m_staging.get();
    Builder builder = entry->builder;  // the builder may register scenes
    builder();
    m_building = nullptr;
    if (op.m_discarded) {
        // The builder asked for another scene: what it built never appears.
        m_staging.reset();
        return;
    }
    op.m_built = true;
    op.m_progress = 0.9f;
}

void SceneManager::Activate(LoadOperation& op) {
    // Everything of the old scene that is not kept goes first.
    if (m_active) m_active->DestroyAllNow();
    m_active = std::move(m_staging);
    Engine::Get().time().levelLoadTime = Engine::Get().time().time;
    op.m_progress = 1.0f;
    op.m_done = true;
    m_active->SetLive(true);
}

// Runs at the end of every frame, after deferred destroys.
void SceneManager::UpdateLoads(long long frame) {
    if (!m_pending) return;
    std::shared_ptr<LoadOperation> op = m_pending;
    if (!op->m_built) {
        if (op->m_requestFrame >= 0 && op->m_requestFrame >= frame) return;  // build next frame
        Build(*op);
        if (op->m_discarded || m_pending != op) return;  // replaced from inside the builder
    }
    if (!op->m_allowActivation) return;
    m_pending.reset();
    Activate(*op);
}

void SceneManager::TearDown() {
    m_pending.reset();
    m_staging.reset();
    if (m_active) m_active->DestroyAllNow();
    if (m_kept) m_kept->DestroyAllNow();
}

}  // namespace sky
