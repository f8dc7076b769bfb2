#pragma once

#include "game/ui/popup/BasePopup.h"

namespace Game::UI::Popup {

// The pause screen: the game holds at time scale 0 with the sound off until the player resumes or
// goes home. A player who never passed the first level cannot pause, unless the hidden control
// has been tapped five times.
class PopupPause : public BasePopup {
public:
    static constexpr int kHackTaps = 5;

    // Taps on the hidden control.
    int countHackPause = 0;

    void Show() override;
    void PauseGame();
    void ChangePauseState(bool isPause);
    void _OnClick_Close() override;
    void _OnClick_Home();
    void OnClickHackPause();

    void OnApplicationPause(bool paused) override;

protected:
    void UpdateState() override;
};

}  // namespace Game::UI::Popup
