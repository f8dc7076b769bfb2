/*
 * Holds the game while the pause screen is up: time scale, game state and sound mute change
 * together in one helper. Showing goes ahead only from Setup or Playing. Going home runs through
 * the close handler too, so the game is put back to Playing before it leaves the level.
 */
#include "game/ui/popup/PopupPause.h"

#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/collection/RVDebug.h"
#include "game/core/MGameManager.h"
#include "game/save/PlayerSave.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::UI::Popup {

using Game::Core::GameState;

void PopupPause::Show() {
    auto* save = Game::Save::PlayerSave::Instance();
    // A highest passed level below 0 means none was passed yet; with fewer than kHackTaps taps the
    // call ends here, before any sound or popup.
    if (save != nullptr && save->HighestLevelPassed() < 0) {
        if (countHackPause < kHackTaps) return;
        save->Level_SetState(0, Game::Data::DifficultType::Normal, false);
    }
    const auto* manager = Game::Core::MGameManager::Instance();
    if (manager == nullptr) return;
    // A call made while the state is already Pause stops here, without even the click sound.
    if (manager->State() != GameState::Setup && manager->State() != GameState::Playing) return;
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->SFX_Button();
    BasePopup::Show();
}

void PopupPause::UpdateState() { ChangePauseState(true); }

void PopupPause::PauseGame() { ChangePauseState(true); }

void PopupPause::ChangePauseState(bool isPause) {
    sky::Time::SetTimeScale(isPause ? 0.0f : 1.0f);
    if (auto* manager = Game::Core::MGameManager::Instance()) manager->SetState(isPause ? GameState::Pause : GameState::Playing);
    if (auto* audio = Game::Core::AudioManager::Instance()) audio->Mute(isPause);
}

void PopupPause::_OnClick_Close() {
    // A second tap while the popup folds away would resume twice (or after a tap on Home).
    if (!IsShow()) return;
    ChangePauseState(false);
    BasePopup::_OnClick_Close();
}

void PopupPause::_OnClick_Home() {
    if (!IsShow()) return;
    // Closing comes first because it restores time scale 1 and the sound, which the reward popup
    // or the trip home would otherwise inherit paused.
    _OnClick_Close();
    auto* manager = Game::Core::MGameManager::Instance();
    if (manager == nullptr) return;
    if (manager->Mode() == Game::Core::GameMode::Endless) {
        if (auto* popups = PopupManager::Instance()) popups->Show(PopupType::EndlessReward);
        return;
    }
    manager->OnBackHome();
}

void PopupPause::OnClickHackPause() { ++countHackPause; }

void PopupPause::OnApplicationPause(bool paused) {
    // Only leaving the app matters; coming back does not resume the game.
    if (!paused) return;
    const auto* manager = Game::Core::MGameManager::Instance();
    if (manager == nullptr || manager->State() != GameState::Playing) return;
    RVDebug::Log("==SHOW PAUSE");
    Show();
}

}  // namespace Game::UI::Popup
