#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace sky {
class GameObject;
}

namespace Tovrin::Collection::GameTutorial {

enum class TutorialSetting { Simple = 0, StepByStep = 1 };

// A tutorial overlay: darkens the screen and lifts one control above the darkening, so that the
// control is the one thing to press. Only the simple kind (one target) is built here.
class TutorialControl : public sky::Behaviour {
public:
    TutorialControl() { m_receivesUpdates = false; }

    TutorialSetting type = TutorialSetting::Simple;
    std::string layerName = "UI";
    int sortingOrder = 0;
    // May be absent.
    sky::Ref<sky::GameObject> bgFade;
    sky::Ref<sky::GameObject> target;
    sky::EventList<> onBegin;
    sky::EventList<> onFinish;

    bool IsTutorial() const { return isTutorial; }

    void Begin();
    void Finish();

private:
    void Lift(sky::GameObject* obj, int order) const;
    static void Drop(sky::GameObject* obj);

    bool isTutorial = false;
    int currentStep = 0;
};

}  // namespace Tovrin::Collection::GameTutorial
