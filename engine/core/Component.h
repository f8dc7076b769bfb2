#pragma once

#include <string>

#include "engine/core/Object.h"

namespace sky {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct PointerEventData;

// A part of a game object. Every component gets the lifecycle callbacks; Behaviour adds routines
// and delayed calls for game code. Update and LateUpdate reach only enabled components of objects
// active in the hierarchy, after their Start.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return m_live; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics contacts, delivered after the physics step. `other` is the other collider, or null
    // when it has been destroyed since the contact began (its Exit still comes, in the next
    // dispatch): check it before use, and reach nothing of the gone collider's object.
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}

    // Visibility against the camera, evaluated after LateUpdate.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Primary pointer on UI elements and on world objects with colliders.
    virtual void OnPointerDown(const PointerEventData& data) {}
    virtual void OnPointerUp(const PointerEventData& data) {}
    virtual void OnPointerClick(const PointerEventData& data) {}

    // Debug GUI pass, after the world and the UI are drawn.
    virtual void OnGUI() {}

    uint32_t CurrentUse() const override;
    // From the end of its Awake on: what its own Awake wires up is authored, like a builder's.
    bool HasWoken() const override { return m_awakeDone; }

    bool HasStarted() const { return m_started; }
    bool HasAwoken() const { return m_awoken; }

protected:
    Component() = default;
    // Engine components that have nothing to do per frame switch this off to stay out of the pass.
    bool m_receivesUpdates = true;

    // Hooks for engine subclasses (routines stop, bodies leave the world) around the user callbacks.
    virtual void EngineOnEnable() {}
    virtual void EngineOnDisable() {}
    virtual void EngineOnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunDestroy();

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_awakeDone = false;
    bool m_started = false;
    bool m_live = false;  // OnEnable ran and OnDisable has not since
    bool m_startQueued = false;
    bool m_destroyed = false;
};

}  // namespace sky
