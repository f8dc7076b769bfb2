#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace sky {

// The handle of an asynchronous scene load. Progress rises to 0.9 and holds there until
// activation is allowed; after activation isDone is true and progress is 1.
class LoadOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool allowSceneActivation() const { return m_allowActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }
    bool IsDiscarded() const { return m_discarded; }
    const std::string& sceneName() const { return m_sceneName; }

private:
    friend class SceneManager;
    std::string m_sceneName;
    float m_progress = 0.0f;
    bool m_done = false;
    bool m_allowActivation = true;
    bool m_discarded = false;
    bool m_built = false;
    long long m_requestFrame = 0;
};

// Scene builders registered by name and index, the active scene, the scene of objects kept
// across loads, and the load pipeline.
class SceneManager {
public:
    using Builder = std::function<void()>;

    SceneManager();
    ~SceneManager();

    static SceneManager& Get();

    void RegisterScene(const std::string& name, int buildIndex, Builder builder);
    bool HasScene(const std::string& name) const;

    // Starts building in the next frame; a new request replaces a pending one.
    std::shared_ptr<LoadOperation> LoadSceneAsync(const std::string& name, bool allowActivation = true);
    // Loads without a loading screen; activates at the end of this frame.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);

    Scene* ActiveScene() const { return m_active.get(); }
    std::string ActiveSceneName() const;
    Scene* KeptScene() const { return m_kept.get(); }
    // The scene new objects go into: the staging scene while a builder runs, else the active one.
    Scene* BuildTarget() const;

    void DontDestroyOnLoad(GameObject* obj);

    // Roots of every loaded scene, kept scene last.
    std::vector<GameObject*> LoadedRoots() const;

    // Called by the engine.
    void UpdateLoads(long long frame);
    void TearDown();

private:
    struct Entry {
        std::string name;
        int buildIndex;
        Builder builder;
    };
    const Entry* FindEntry(const std::string& name) const;
    void Build(LoadOperation& op);
    void Activate(LoadOperation& op);

    std::map<std::string, Entry> m_entries;
    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_kept;
    std::unique_ptr<Scene> m_staging;
    Scene* m_building = nullptr;
    std::shared_ptr<LoadOperation> m_pending;
};

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (GameObject* root : SceneManager::Get().LoadedRoots()) {
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : SceneManager::Get().LoadedRoots()) root->GetComponentsInChildren(out, includeInactive);
    return out;
}

inline void DontDestroyOnLoad(GameObject* obj) { SceneManager::Get().DontDestroyOnLoad(obj); }

}  // namespace sky
