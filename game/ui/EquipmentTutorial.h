#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace sky {
class GameObject;
class Transform;
}  // namespace sky

namespace Tovrin::Collection::GameTutorial {
class TutorialControl;
}

namespace Game::UI {

// A first-visit walk through a screen: the screen darkens and one control after the other is lifted
// above the darkening with a line of why it matters.
namespace EquipmentTutorial {

struct Page {
    sky::GameObject* target = nullptr;
    std::string hintTerm;
    // Where the hint bubble sits, in the screen's canvas units from its centre.
    sky::Vec2 hintAt;
    // A page the player reads and taps away; otherwise the page ends with a press of its control.
    bool tapToContinue = true;
};

// Builds the tutorial (idle until Begin) under the screen's content; `onDone` runs when the last
// page ends, before the control's own finish.
Tovrin::Collection::GameTutorial::TutorialControl* Build(const std::string& name, sky::Transform* content,
                                                         int sortingOrder, const std::vector<Page>& pages,
                                                         std::function<void()> onDone);

}  // namespace EquipmentTutorial

}  // namespace Game::UI
