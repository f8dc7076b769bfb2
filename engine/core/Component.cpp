/*
 * Moves a component through awake, enable, disable and destroy, with flags that turn repeated
 * requests into no-ops. The engine hook runs before OnEnable but after OnDisable and OnDestroy, so
 * engine state is there while user code runs. The first enabling queues Start, which the engine
 * calls in its next start pass.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace sky {

uint32_t Component::CurrentUse() const { return m_gameObject != nullptr ? m_gameObject->UseNumber() : 0; }

Transform* Component::transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }

const std::string& Component::tag() const {
    static const std::string kNone;
    return m_gameObject ? m_gameObject->tag() : kNone;
}

bool Component::CompareTag(const std::string& t) const { return m_gameObject && m_gameObject->CompareTag(t); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled || m_destroyed) return;
    m_enabled = enabled;
    // On an inactive object only the flag changes; RunEnable reads it when it is next called.
    if (m_gameObject == nullptr || !m_gameObject->activeInHierarchy()) return;
    if (enabled) {
        RunEnable();
    } else {
        RunDisable();
    }
}

void Component::RunAwake() {
    if (m_awoken || m_destroyed) return;
    m_awoken = true;
    Awake();
    m_awakeDone = true;
}

void Component::RunEnable() {
    if (m_live || !m_enabled || m_destroyed) return;
    m_live = true;
    Engine::NoteUpdateOrderChange();
    EngineOnEnable();
    OnEnable();
    // OnEnable may have disabled the component again, hence the second look at m_live.
    if (!m_started && m_live) Engine::Get().QueueStart(this);
}

void Component::RunDisable() {
    if (!m_live) return;
    m_live = false;
    Engine::NoteUpdateOrderChange();
    OnDisable();
    EngineOnDisable();
}

void Component::RunDestroy() {
    if (m_destroyed) return;
    RunDisable();
    // Set after the disable callbacks but before OnDestroy, so enabling the component from
    // OnDestroy has no effect.
    m_destroyed = true;
    if (m_awoken) OnDestroy();
    EngineOnDestroy();
}

}  // namespace sky
