/*
 * Routes each step's touches to UI elements and world objects as pointer, click and drag events.
 * Process hands a touch to Began, Moved or Ended. Began picks the press target and drag handler
 * and records them in a Pointer; the later phases use that record, so a gesture stays with what it
 * started on. UI hits win over world objects. At the end of the step the UI's claim on the pointer
 * is published through UiInputCapture.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDragHandler.h"
#include "engine/ui/UiInputCapture.h"
#include "engine/ui/UiPointerReceiver.h"
#include "engine/ui/UiSystem.h"

namespace sky {

namespace {
// Right after Input samples (order 0), before anything of the step reads touches.
constexpr int kRouteOrder = 10;

// Handlers may add or remove components or destroy the object, so the loop walks a snapshot of
// handles and checks each one just before calling it.
template <class Fn>
void ForEachLiveComponent(GameObject* go, Fn fn) {
    if (go == nullptr) return;
    std::vector<Ref<Component>> snapshot;
    for (const auto& c : go->Components()) snapshot.emplace_back(c.get());
    for (const Ref<Component>& r : snapshot) {
        Component* c = r.get();
        if (c != nullptr && c->isActiveAndEnabled()) fn(c);
    }
}
}  // namespace

EventSystem::EventSystem() {
    Input::Get();  // sampling must be registered before the routing that reads it
    m_systemId = Engine::Get().AddSystem(EnginePhase::Input, [this] { Process(); }, kRouteOrder);
}

EventSystem::~EventSystem() {
    // The engine may already be gone, in which case there is nothing to unregister from.
    if (Engine* e = Engine::Current()) e->RemoveSystem(m_systemId);
}

EventSystem& EventSystem::Get() { return Engine::Get().GetService<EventSystem>(); }

EventSystem* EventSystem::Find() {
    Engine* e = Engine::Current();
    return e == nullptr ? nullptr : e->FindService<EventSystem>();
}

// Finds the nearest object, from the hit upwards, with an enabled pointer receiver. If there is
// none, the hit object itself takes the press.
GameObject* EventSystem::ReceiverFor(Graphic* hit) {
    if (hit == nullptr) return nullptr;
    for (Transform* t = hit->transform(); t != nullptr; t = t->parent()) {
        GameObject* go = t->gameObject();
        for (const auto& c : go->Components()) {
            if (c->enabled() && dynamic_cast<UiPointerReceiver*>(c.get()) != nullptr) return go;
        }
        // Checked after the canvas's own components, so a receiver on that canvas still counts but
        // nothing above it does.
        if (go->GetComponent<Canvas>() != nullptr && go->GetComponent<Canvas>()->drawsSeparately()) break;
    }
    return hit->gameObject();
}

// Unlike ReceiverFor, this climbs past canvases that draw separately, so a drag begun inside one
// can still reach a handler above it.
Component* EventSystem::DragHandlerFor(Graphic* hit) {
    if (hit == nullptr) return nullptr;
    for (Transform* t = hit->transform(); t != nullptr; t = t->parent()) {
        for (const auto& c : t->gameObject()->Components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<UiDragHandler*>(c.get()) != nullptr) return c.get();
        }
    }
    return nullptr;
}

GameObject* EventSystem::WorldObjectAt(Vec2 p) {
    Engine* e = Engine::Current();
    PhysicsWorld* world = e != nullptr ? e->FindService<PhysicsWorld>() : nullptr;
    const Camera* cam = Camera::main();
    if (world == nullptr || cam == nullptr) return nullptr;
    Vec3 w = cam->ScreenToWorldPoint(Vec3(p.x, p.y, 0.0f));
    Collider2D* c = world->OverlapPoint(w.XY());
    return c != nullptr ? c->gameObject() : nullptr;
}

GameObject* EventSystem::PressTargetAt(Vec2 p) const {
    UiSystem* ui = UiSystem::Find();
    return ui != nullptr ? ReceiverFor(ui->Raycast(p)) : nullptr;
}

bool EventSystem::IsPointerOverUi(int id) const {
    for (const Pointer& p : m_pointers) {
        if (p.id == id) return p.onUi;
    }
    return false;
}

bool EventSystem::AnyPointerOnUi() const {
    return std::any_of(m_pointers.begin(), m_pointers.end(), [](const Pointer& p) { return p.onUi; });
}

void EventSystem::Process() {
    // Read the raw touches: the UI's own claim from the last step must not hide them from itself.
    UiInputCapture::Set(UiInputCapture::Owner::UiPointer, false, false);
    // The UI's claim was just withdrawn, so this reports other owners only. Their capture is
    // lifted just long enough to copy the touches, and Apply puts it back before any handler runs.
    bool hidden = UiInputCapture::pointer();
    if (hidden) Input::SetCaptured(false, UiInputCapture::keyboard());
    std::vector<Touch> touches;
    int n = Input::touchCount();
    for (int i = 0; i < n; ++i) touches.push_back(Input::GetTouch(i));
    UiInputCapture::Apply();
    for (Pointer& p : m_pointers) p.seen = false;
    // A finger lifted from the UI keeps the game's input hidden through its release step too.
    bool releasedOnUi = false;
    for (size_t i = 0; i < touches.size(); ++i) {
        const Touch& t = touches[i];
        if (t.phase == TouchPhase::Began) {
            // The debug GUI owns the pointer: the UI underneath stays quiet too.
            if (!hidden) Began(t.fingerId, t.position, i == 0);
            continue;
        }
        auto it = std::find_if(m_pointers.begin(), m_pointers.end(), [&](const Pointer& p) { return p.id == t.fingerId; });
        // A touch that began while the pointer was hidden was never recorded, so it stays ignored
        // until it lifts.
        if (it == m_pointers.end()) continue;
        it->seen = true;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Copied and erased before the handlers run, so during them IsPointerOverUi is already
            // false for this finger.
            Pointer copy = *it;
            releasedOnUi = releasedOnUi || copy.onUi;
            m_pointers.erase(it);
            Ended(copy, t.position, t.phase == TouchPhase::Canceled);
        } else {
            Moved(*it, t.position);
        }
    }
    // A pointer that vanished without an end (the engine lost the touch) is dropped quietly.
    m_pointers.erase(std::remove_if(m_pointers.begin(), m_pointers.end(), [](const Pointer& p) { return !p.seen; }),
                     m_pointers.end());
    UiInputCapture::Set(UiInputCapture::Owner::UiPointer, AnyPointerOnUi() || releasedOnUi, false);
}

void EventSystem::Began(int id, Vec2 pos, bool primary) {
    UiSystem* ui = UiSystem::Find();
    Graphic* hit = ui != nullptr ? ui->Raycast(pos) : nullptr;
    // World objects are tried only when the UI was missed, and only for the first touch in the
    // list.
    GameObject* worldHit = hit == nullptr && primary ? WorldObjectAt(pos) : nullptr;
    Pointer p;
    p.id = id;
    // Began runs inside the step's touch loop; without this the new pointer would be dropped by
    // the cleanup at its end.
    p.seen = true;
    p.onUi = hit != nullptr;
    p.data.pointerId = id;
    p.data.position = pos;
    p.data.pressPosition = pos;
    p.data.pressTime = Time::unscaledTime();
    GameObject* receiver = worldHit != nullptr ? worldHit : ReceiverFor(hit);
    p.data.eligibleForClick = receiver != nullptr;
    if (worldHit != nullptr) p.worldPress = worldHit;
    p.press = receiver;
    p.drag = DragHandlerFor(hit);
    p.data.pointerPress = receiver;
    p.data.pointerCurrentRaycast = hit != nullptr ? hit->gameObject() : nullptr;
    m_pointers.push_back(p);
    PointerEventData data = p.data;
    ForEachLiveComponent(receiver, [&](Component* c) { c->OnPointerDown(data); });
}

void EventSystem::Moved(Pointer& p, Vec2 pos) {
    p.data.delta = pos - p.data.position;
    p.data.position = pos;
    Component* drag = p.drag.get();
    // Measured from the press position rather than the last one, so a slow drag counts too.
    // Crossing the threshold rules out a click for good. Without a drag handler the pointer never
    // drags, and it can still click if it lifts over the same target.
    if (!p.data.dragging && drag != nullptr && Vec2::Distance(pos, p.data.pressPosition) > kDragThreshold) {
        p.data.dragging = true;
        p.data.eligibleForClick = false;
        PointerEventData data = p.data;
        if (auto* h = dynamic_cast<UiDragHandler*>(drag)) h->OnBeginDrag(data);
    }
    // Read again because OnBeginDrag may have destroyed the handler. The first OnDrag can follow
    // in the same step.
    drag = p.drag.get();
    if (p.data.dragging && drag != nullptr && (p.data.delta.x != 0.0f || p.data.delta.y != 0.0f)) {
        PointerEventData data = p.data;
        if (auto* h = dynamic_cast<UiDragHandler*>(drag)) h->OnDrag(data);
    }
}

// Order of events: pointer up, then end of drag, then click. A cancelled touch gets the first two
// but no click, since nothing counts as being under it.
void EventSystem::Ended(Pointer& p, Vec2 pos, bool canceled) {
    p.data.delta = pos - p.data.position;
    p.data.position = pos;
    GameObject* press = p.press.get();
    bool world = !p.worldPress.IsNull();
    GameObject* over = canceled ? nullptr : (world ? WorldObjectAt(pos) : PressTargetAt(pos));
    p.data.pointerPress = press;
    p.data.pointerCurrentRaycast = over;
    PointerEventData data = p.data;
    ForEachLiveComponent(press, [&](Component* c) { c->OnPointerUp(data); });
    if (p.data.dragging) {
        if (auto* h = dynamic_cast<UiDragHandler*>(p.drag.get())) h->OnEndDrag(data);
    }
    // A click needs the release to land on the pressed object. The handle is read once more
    // because the up or end-drag handlers may have destroyed that object, leaving the raw pointer
    // stale.
    if (p.data.eligibleForClick && !canceled && press != nullptr && over == press && p.press.get() != nullptr) {
        ForEachLiveComponent(press, [&](Component* c) { c->OnPointerClick(data); });
    }
}

}  // namespace sky
