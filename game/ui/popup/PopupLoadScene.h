#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/collection/SceneType.h"
#include "game/ui/popup/BasePopup.h"

namespace sky {
class Image;
class LoadOperation;
class Text;
}  // namespace sky

namespace Game::UI::Popup {

// The scene-change screen: loads the target scene in the background and shows a bar and a
// percentage for a fixed time before it lets the new scene in. Every scene change lasts at least
// `timeLoad`, on real time, so a paused game or an ad cannot hold it.
class PopupLoadScene : public BasePopup {
public:
    std::function<float(float)> curve;
    float timeLoad = 2.0f;
    sky::Ref<sky::Image> LoadingBar;
    sky::Ref<sky::Text> txtPercent;
    std::string strLoading;

    // Builds the screen (hidden) under a scene's root; registered nowhere, reached by the
    // scene's popup manager.
    static PopupLoadScene* Create(sky::Transform* parent);

    void Load(Game::Core::SceneType scene);

    float ProgressValue() const { return progressValue; }
    // The scene the running load will activate (empty when none runs).
    std::string Target() const;
    bool IsLoading() const;

private:
    sky::Routine LoadYourAsyncScene(Game::Core::SceneType scene);

    float progressValue = 0.0f;
    sky::RoutineHandle IE_LOAD;
    std::shared_ptr<sky::LoadOperation> asyncOperation;
};

}  // namespace Game::UI::Popup
