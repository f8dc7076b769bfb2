/*
 * Keeps a process-wide table of named templates and turns a template into game objects. A copy is
 * created, switched off, filled by the template's builder, placed, and then given the template's
 * own active flag, so its components find the final placement when they wake.
 */
#include "engine/core/Templates.h"

#include <map>
#include <memory>

#include "engine/core/Log.h"

namespace sky {
namespace {

// Created on the first call, so a template can be defined while other files' static objects are
// still being initialised.
std::map<std::string, std::unique_ptr<Template>>& Registry() {
    static std::map<std::string, std::unique_ptr<Template>> r;
    return r;
}

GameObject* BuildInactive(const Template& tpl, Transform* parent) {
    GameObject* root = GameObject::Create(tpl.name(), parent);
    // Switched off before the builder runs, so components it adds do not wake half built.
    root->SetActive(false);
    tpl.Build(*root);
    return root;
}

}  // namespace

// Defining a name again destroys the earlier Template, so references and pointers to it end there.
Template& Templates::Define(const std::string& name, Template::Builder builder, bool active) {
    auto& slot = Registry()[name];
    slot = std::make_unique<Template>(name, std::move(builder), active);
    return *slot;
}

Template* Templates::Get(const std::string& name) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("no template named '" + name + "'");
        return nullptr;
    }
    return it->second.get();
}

bool Templates::Has(const std::string& name) { return Registry().count(name) != 0; }

std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    for (const auto& [name, t] : Registry()) out.push_back(name);
    return out;
}

// With worldPositionStays true the pose set by the builder is kept as a world pose; with false it
// is read as local to the parent.
GameObject* Instantiate(const Template& tpl, Transform* parent, bool worldPositionStays) {
    GameObject* root = BuildInactive(tpl, nullptr);
    if (parent != nullptr) root->transform()->SetParent(parent, worldPositionStays);
    root->SetActive(tpl.activeSelf());
    return root;
}

GameObject* Instantiate(const Template& tpl, Vec3 position, Quat rotation, Transform* parent) {
    GameObject* root = BuildInactive(tpl, parent);
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
    root->SetActive(tpl.activeSelf());
    return root;
}

GameObject* Instantiate(const std::string& templateName, Transform* parent) {
    Template* tpl = Templates::Get(templateName);
    if (tpl == nullptr) return nullptr;
    return Instantiate(*tpl, parent, false);
}

}  // namespace sky
