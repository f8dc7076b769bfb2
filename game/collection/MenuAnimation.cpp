/*
 * Drives a popup's items toward shown or hidden, gradually or at once. Run records the direction
 * in isShow and starts a routine that holds its own copy; when the two differ the routine ends,
 * which is how a reversal stops the earlier one. SetState writes isShow too, so it also ends an
 * opposite run.
 */
#include "game/collection/MenuAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tovrin::Collection {

void MenuAnimation::Run(bool show, float delay) {
    isShow = show;
    CheckItems();
    StartRoutine("IE_Run", IE_Run(show, delay));
}

void MenuAnimation::AutoRun() { Run(!isShow, 0.0f); }

void MenuAnimation::SetState(bool show) {
    isShow = show;
    CheckItems();
    for (MenuItem* item : LiveItems()) item->SetState(show);
}

int MenuAnimation::CheckItems() {
    int misplaced = 0;
    for (MenuItem* item : LiveItems()) {
        if (item->transform()->IsChildOf(transform())) continue;
        // Counted before the log check, so the result includes items reported earlier.
        ++misplaced;
        sky::Ref<MenuItem> ref(item);
        if (std::find(m_reported.begin(), m_reported.end(), ref) != m_reported.end()) continue;
        m_reported.push_back(ref);
        sky::Log::Warning(sky::Log::Format("MenuAnimation \"%s\": item \"%s\" is not under the popup; it does not "
                                           "stop or hide with it",
                                           gameObject()->Name().c_str(), item->gameObject()->Name().c_str()),
                          gameObject());
    }
    return misplaced;
}

float MenuAnimation::FrameTime() const { return unscaleTime ? sky::Time::unscaledDeltaTime() : sky::Time::deltaTime(); }

// A snapshot, so an item switching objects on or off (and whatever that sets off) cannot disturb
// the pass; items destroyed meanwhile read absent.
std::vector<MenuItem*> MenuAnimation::LiveItems() const {
    std::vector<MenuItem*> live;
    live.reserve(Items.size());
    for (const sky::Ref<MenuItem>& ref : Items) {
        if (MenuItem* item = ref.get()) live.push_back(item);
    }
    return live;
}

sky::Routine MenuAnimation::IE_Run(bool direction, float delay) {
    for (MenuItem* item : LiveItems()) item->Init(direction);
    // A zero or negative delay skips the wait altogether.
    while (delay > 0.0f) {
        delay -= FrameTime();
        co_await sky::EndOfFrame();
    }
    while (true) {
        if (isShow != direction) co_return;
        float dt = FrameTime();
        bool allCompleted = true;
        // The list is copied as Refs because a step may change Items or destroy an item; a
        // destroyed one then reads null.
        std::vector<sky::Ref<MenuItem>> pass(Items);
        for (const sky::Ref<MenuItem>& ref : pass) {
            MenuItem* item = ref.get();
            if (item == nullptr || item->IsCompleted()) continue;
            allCompleted = false;
            item->Run(dt);
        }
        // True only after a pass in which no item needed a step, so the routine ends one frame
        // after the last arrival.
        if (allCompleted) co_return;
        co_await sky::EndOfFrame();
    }
}

}  // namespace Tovrin::Collection
