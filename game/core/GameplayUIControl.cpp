/*
 * Drives the in-level HUD: it switches scene objects on and off, writes numbers and names into
 * texts, and passes booster and pause presses on to the player and the popups. ShowUI reads the
 * mode from MGameManager, and SetDetails turns that into one grid and the method that fills it.
 * Scores, coins, lives and bullets change only when their update method is called; the per-frame
 * Update looks at nothing but the two booster buttons. Scene references are checked for null
 * before use, so a HUD element that isn't assigned is skipped.
 */
#include "game/core/GameplayUIControl.h"

#include "engine/core/GameObject.h"
#include "engine/loc/Localization.h"
#include "engine/loc/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/combat/Shield.h"
#include "game/core/BulletShowControl.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/core/ShowVipEffectControl.h"
#include "game/core/TitleVictory.h"
#include "game/core/Warning.h"
#include "game/data/BossData.h"
#include "game/player/PlayerController.h"
#include "game/save/EndlessSave.h"
#include "game/save/PlayerSave.h"
#include "game/ui/popup/PopupManager.h"

namespace Game::Core {

namespace {

// Parameter name passed with every SetParameter call here; a localized term has to use this same
// name for its value to be filled in.
constexpr const char* kParam = "VALUE";

// Works on its own copy of the format, so the caller's string stays intact. With "x{0}" and "25"
// it returns "x25"; a format without the marker comes back unchanged, and a second marker would
// stay as text.
std::string ReplaceFirst(std::string format, const std::string& value) {
    const size_t at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, value);
    return format;
}

}  // namespace

// The base Awake must run first, because the Instance() comparison after it lets a duplicate leave
// before doing any setup. StopGameSetup is registered ahead of the audio check so that the timer
// in StartGameSetup can find it by name even when there is no AudioManager.
void GameplayUIControl::Awake() {
    Singleton::Awake();
    if (Instance() != this) return;
    DefineMethod("StopGameSetup", [this] { StopGameSetup(); });
    AudioManager* audio = AudioManager::Instance();
    if (audio == nullptr) return;
    const auto* save = Game::Save::PlayerSave::Instance();
    if (save != nullptr && save->TutorialStartGame()) {
        audio->PlayRandomMusic(Game::Audio::MusicType::Ingame);
    } else {
        // Also taken when there is no save to ask.
        audio->PlayMusic(Game::Audio::MusicType::Ingame);
    }
}

void GameplayUIControl::Update() {
    RefreshBoosterButton(btnRocket);
    RefreshBoosterButton(btnShield);
}

// Polled each frame, since the player's life and the game state can change without notifying the
// HUD. A hidden button is skipped.
void GameplayUIControl::RefreshBoosterButton(const sky::Ref<sky::GameObject>& button) const {
    sky::GameObject* obj = button.get();
    if (obj == nullptr || !obj->activeSelf()) return;
    if (auto* press = obj->GetComponent<sky::Button>()) press->SetInteractable(CanUseBooster());
}

// A missing manager or player counts as "cannot use", which covers the time before the fighter
// exists.
bool GameplayUIControl::CanUseBooster() {
    const auto* manager = MGameManager::Instance();
    const auto* player = PlayerController::Instance();
    return manager != nullptr && manager->State() == GameState::Playing && player != nullptr && player->IsLive();
}

void GameplayUIControl::SetActive(const sky::Ref<sky::GameObject>& obj, bool active) {
    if (sky::GameObject* o = obj.get()) o->SetActive(active);
}

void GameplayUIControl::SetValue(const sky::Ref<sky::LocalizedText>& text, const std::string& value) {
    if (sky::LocalizedText* t = text.get()) t->SetParameter(kParam, value);
}

std::string GameplayUIControl::DifficultyName(Game::Data::DifficultType difficult) {
    switch (difficult) {
        case Game::Data::DifficultType::Hard:
            return sky::Localization::Get().Translate("_hard");
        case Game::Data::DifficultType::Hell:
            return sky::Localization::Get().Translate("_hell");
        // Any value other than Hard or Hell reads as normal.
        default:
            return sky::Localization::Get().Translate("_normal");
    }
}

void GameplayUIControl::DefaultUI() {
    if (Warning* w = warning.get()) w->SetActiveFalseAll();
    SetActive(playerUI, false);
    SetActive(btnRocket, false);
    SetActive(btnShield, false);
}

void GameplayUIControl::StartGameSetup() {
    SetActive(objStartEffect, true);
    if (auto* popups = Game::UI::Popup::PopupManager::Instance()) popups->TurnOnBackGround();
    // Drops a stop still pending from an earlier call; otherwise a restart midway through the
    // effect would be cut short by the first timer.
    CancelInvoke("StopGameSetup");
    Invoke("StopGameSetup", kStartEffectSeconds);
}

void GameplayUIControl::StopGameSetup() {
    SetActive(objStartEffect, false);
    if (auto* popups = Game::UI::Popup::PopupManager::Instance()) popups->TurnOffBackGround();
}

void GameplayUIControl::ShowUI() {
    SetActive(playerUI, true);
    const auto* manager = MGameManager::Instance();
    // Without a manager the campaign grid is shown, but SetCampain then returns early and leaves
    // its texts as they were.
    SetDetails(manager != nullptr ? manager->Mode() : GameMode::Campaign);
}

void GameplayUIControl::HideUI() { SetActive(playerUI, false); }

// All grids go off first, so a change of mode never leaves two showing, and an unlisted mode shows
// none. Daily challenge shares the boss grid and the test fight shares the campaign grid, so each
// filler must set the shared difficulty label on or off itself.
void GameplayUIControl::SetDetails(GameMode mode) {
    SetActive(gridCamp, false);
    SetActive(gridBoss, false);
    SetActive(gridEndless, false);
    switch (mode) {
        case GameMode::Endless:
            SetActive(gridEndless, true);
            SetEndless();
            return;
        case GameMode::Boss:
            SetActive(gridBoss, true);
            SetBoss();
            return;
        case GameMode::DailyChallenger:
            SetActive(gridBoss, true);
            SetDailyChallenger();
            return;
        case GameMode::Campaign:
            SetActive(gridCamp, true);
            SetCampain();
            return;
        case GameMode::TestFighter:
            SetActive(gridCamp, true);
            SetTestFighter();
            return;
        default:
            return;
    }
}

void GameplayUIControl::SetCampain() {
    const auto* manager = MGameManager::Instance();
    if (manager == nullptr) return;
    // Levels count from zero: level 0 is shown as "1".
    SetValue(paramLevel, std::to_string(manager->Level() + 1));
    if (sky::LocalizedText* mode = paramMode.get()) {
        // Switched back on because SetTestFighter hides this same label.
        mode->gameObject()->SetActive(true);
        mode->SetParameter(kParam, DifficultyName(manager->Difficult()));
    }
}

void GameplayUIControl::SetBoss() {
    const auto* manager = MGameManager::Instance();
    if (manager == nullptr) return;
    // Missing boss data leaves only the name untouched; the difficulty below is still set.
    if (const auto* bosses = Game::Data::BossData::Asset.Value()) {
        SetValue(paramBossName, bosses->CurrentBossName(manager->BossID()));
    }
    if (sky::LocalizedText* mode = paramBossMode.get()) {
        mode->gameObject()->SetActive(true);
        mode->SetParameter(kParam, DifficultyName(manager->Difficult()));
    }
}

void GameplayUIControl::SetTestFighter() {
    if (sky::LocalizedText* title = locTitle.get()) title->SetTerm(kTestFighterTerm);
    if (sky::LocalizedText* mode = paramMode.get()) mode->gameObject()->SetActive(false);
}

void GameplayUIControl::SetDailyChallenger() {
    const auto* manager = MGameManager::Instance();
    if (manager == nullptr) return;
    if (const auto* bosses = Game::Data::BossData::Asset.Value()) {
        SetValue(paramBossName, bosses->CurrentBossName(manager->BossID()));
    }
    // Hides the difficulty label that SetBoss shows on the same grid.
    if (sky::LocalizedText* mode = paramBossMode.get()) mode->gameObject()->SetActive(false);
}

void GameplayUIControl::SetEndless() {
    const auto* save = Game::Save::PlayerSave::Instance();
    const Game::Save::EndlessSave* endless = save != nullptr ? save->ENDLESS() : nullptr;
    if (endless == nullptr) return;
    SetValue(paramCurrent, std::to_string(endless->HighestPlanet() + 1));
    // The wave is stored from zero, so a saved 4 reads "5/6". The 6 is fixed text, not read from
    // the wave data.
    SetValue(paramCurrentWave, std::to_string(endless->CurrentWave() + 1) + "/6");
}

// Reads the save again and rewrites the texts without changing which grid is visible, so the save
// must be updated before this call.
void GameplayUIControl::UpdateEndlessGrid() { SetEndless(); }

void GameplayUIControl::UpdateScore(int value) { SetValue(paramScore, std::to_string(value)); }

void GameplayUIControl::UpdateCoin(int value) { SetValue(paramBouns, ReplaceFirst(kCoinFormat, std::to_string(value))); }

void GameplayUIControl::UpdateLife(int value) {
    if (sky::Text* text = txtHeart.get()) text->SetText(std::to_string(value));
}

void GameplayUIControl::UpdateBullet(int current, int max, bool isSuper) {
    if (BulletShowControl* pips = bulletShow.get()) pips->UpdateState(current, max, isSuper);
}

void GameplayUIControl::SetUseShield(bool isShow) { SetActive(btnShield, isShow); }
void GameplayUIControl::SetUseRocket(bool isShow) { SetActive(btnRocket, isShow); }
void GameplayUIControl::SetMaskUI(bool isShow) { SetActive(objMask, isShow); }

void GameplayUIControl::ShowVipEffect(Game::Data::VipBenefitType type) {
    if (ShowVipEffectControl* control = showVipEffect.get()) control->ShowEffect(type);
}

void GameplayUIControl::ShowTitleVictory(bool isShow) {
    TitleVictory* title = titleVictory.get();
    if (title == nullptr) return;
    if (isShow) {
        title->Show();
    } else {
        title->Hide();
    }
}

void GameplayUIControl::SetWarning(int id) {
    if (Warning* w = warning.get()) w->SetSoHieuWave(id);
}

// A booster pressed while it cannot take effect (the fighter is away, the level has not begun or
// is over) is kept: the button stays for a later press.
void GameplayUIControl::_OnClick_Rocket() {
    // Checked again here because the button's interactable flag dates from the last Update and the
    // fighter may have died since.
    if (!CanUseBooster()) return;
    // Hidden before the effect starts, so one showing of the button gives one use.
    SetUseRocket(false);
    if (PlayerController* player = PlayerController::Instance()) player->SpawnAtomBoom();
}

void GameplayUIControl::_OnClick_Shield() {
    if (!CanUseBooster()) return;
    SetUseShield(false);
    PlayerController* player = PlayerController::Instance();
    if (Shield* shield = player != nullptr ? player->GetShield() : nullptr) shield->Active();
}

// Only asks for the popup; the game state is not changed here.
void GameplayUIControl::_OnClick_Pause() {
    if (auto* popups = Game::UI::Popup::PopupManager::Instance()) popups->Show(Game::UI::Popup::PopupType::Pause);
}

}  // namespace Game::Core
