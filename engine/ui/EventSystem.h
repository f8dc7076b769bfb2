#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace sky {

class Component;
class GameObject;
class Graphic;

// Routes this step's touches (the left mouse button stands in for touch 0) to the UI, right after
// input is sampled and before Update: a press goes to the topmost raycast target under it (its
// nearest pointer receiver), a move past the drag threshold starts a drag on the nearest drag
// handler, a release sends up and, without a drag and still over the same element, click. While a
// finger that went down on the UI is held, the game sees no pointer input, so the fighter does not
// move under a button. A primary press that misses the UI goes to the world object whose collider
// is under it (through the main camera): down, up, and click when released over it again; the
// game still sees that finger.
class EventSystem : public EngineService {
public:
    // Screen pixels a press may wander before it becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    EventSystem();
    ~EventSystem() override;

    static EventSystem& Get();
    static EventSystem* Find();

    // The pass itself; public so a tool can route outside the engine loop.
    void Process();
    // Whether a pointer that went down on the UI is still held.
    bool IsPointerOverUi(int pointerId) const;
    bool AnyPointerOnUi() const;
    // The object that would receive a press at this point (null: the game gets it).
    GameObject* PressTargetAt(Vec2 screenPoint) const;

private:
    struct Pointer {
        int id = 0;
        PointerEventData data;
        Ref<GameObject> press;
        Ref<Component> drag;
        Ref<GameObject> worldPress;
        bool onUi = false;
        bool seen = false;
    };

    void Began(int id, Vec2 pos, bool primary);
    void Moved(Pointer& p, Vec2 pos);
    void Ended(Pointer& p, Vec2 pos, bool canceled);
    static GameObject* ReceiverFor(Graphic* hit);
    static Component* DragHandlerFor(Graphic* hit);
    // The object of the collider under a screen point, or null (no camera, no physics world).
    static GameObject* WorldObjectAt(Vec2 screenPoint);

    std::vector<Pointer> m_pointers;
    int m_systemId = 0;
};

}  // namespace sky
