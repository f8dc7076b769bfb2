#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace sky {

// An object template: a named builder that fills a fresh root object. A template may be authored
// inactive; copies built while it is off are born inactive.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template(std::string name, Builder builder, bool active = true)
        : m_name(std::move(name)), m_builder(std::move(builder)), m_active(active) {}

    const std::string& name() const { return m_name; }
    bool activeSelf() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    void Build(GameObject& root) const {
        if (m_builder) m_builder(root);
    }

private:
    std::string m_name;
    Builder m_builder;
    bool m_active;
};

class Templates {
public:
    static Template& Define(const std::string& name, Template::Builder builder, bool active = true);
    // Null (and a log line) for an unknown name.
    static Template* Get(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
};

// Builds a copy; an active copy's Awake and OnEnable run inside the call.
GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr, bool worldPositionStays = false);
// Places the copy before it wakes.
GameObject* Instantiate(const Template& tpl, Vec3 position, Quat rotation, Transform* parent = nullptr);
GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

}  // namespace sky
