#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sky {

class GameObject;

// A set of root objects in order. Objects of a scene that is not live (being staged by a loader)
// get no callbacks until the scene activates.
class Scene {
public:
    Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}
    ~Scene();

    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }
    bool IsLive() const { return m_live; }
    int rootCount() const { return static_cast<int>(m_roots.size()); }
    GameObject* GetRoot(int index) const;
    std::vector<GameObject*> Roots() const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Engine;

    void SetLive(bool live);
    void DestroyAllNow();

    std::string m_name;
    int m_buildIndex = -1;
    bool m_live = false;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace sky
