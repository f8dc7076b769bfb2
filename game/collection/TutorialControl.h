#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace sky {
class GameObject;
}

namespace Tovrin::Collection::GameTutorial {

enum class TutorialSetting { Simple = 0, StepByStep = 1 };

class TutorialControl;

// One step of a step-by-step tutorial: lifts its own control while it runs and hands over to the
// next step `delayToNextStep` seconds after its finish.
class TutorialStep : public sky::Behaviour {
public:
    TutorialStep() { m_receivesUpdates = false; }

    sky::Ref<sky::GameObject> target;
    sky::EventList<> onBegin;
    sky::EventList<> onFinish;
    float delayToNextStep = 0.0f;
    bool autoNextStep = false;
    float timeAutoNext = 0.0f;
    sky::Ref<TutorialControl> control;
    sky::Ref<TutorialStep> nextStep;

    void Awake() override;
    void Inito(TutorialControl* owner) { control = owner; }
    void Begin();
    void Finish();
    void NextStep();
    bool IsFinished() const { return isFinished; }

private:
    bool isFinished = false;
};

// A tutorial overlay: darkens the screen and lifts one control above the darkening, so that the
// control is the one thing to press; a step-by-step tutorial lifts each step's control in turn.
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
    std::vector<sky::Ref<TutorialStep>> steps;

    bool IsTutorial() const { return isTutorial; }
    int CurrentStep() const { return currentStep; }
    // Advances to the next step and answers it (none past the end).
    TutorialStep* TakeNextStep();

    void Begin();
    void Finish();

    void Lift(sky::GameObject* obj, int order) const;
    static void Drop(sky::GameObject* obj);

private:

    bool isTutorial = false;
    int currentStep = 0;
};

}  // namespace Tovrin::Collection::GameTutorial
