/*
 * Drives a running level from the keyboard and from a panel in the developer window. Start
 * registers the panel and keeps its id, Update polls the keys, and OnDestroy hands the id back.
 * The game's singletons are looked up anew at each use, and an action is skipped when the one it
 * needs is absent. The two functions at the end assemble the component and its frame-time overlay
 * under the scene root.
 */
#include "game/devtools/HackInGame.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/debug/DebugGui.h"
#include "engine/input/Input.h"
#include "game/collection/SceneType.h"
#include "game/combat/Done_DestroyByContact.h"
#include "game/combat/ManageSpawPresent.h"
#include "game/combat/Shield.h"
#include "game/core/GameMode.h"
#include "game/core/GameplayControl.h"
#include "game/core/MGameManager.h"
#include "game/devtools/HackMode.h"
#include "game/devtools/QZ_FPS.h"
#include "game/player/PlayerController.h"
#include "game/save/EndlessSave.h"
#include "game/save/PlayerSave.h"
#include "game/waves/InfoWave.h"
#include "game/waves/WaveManager.h"

namespace Game::Hack {

using Game::Core::GameplayControl;
using Game::Core::PlayerController;
using sky::Input;
using sky::KeyCode;

namespace {

constexpr std::array<KeyCode, 7> kFighterKeys = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                                                 KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha7};

}  // namespace

// Hack mode is read here once for the panel but every frame for the keys: switching it on after
// Start brings the keys to life without adding the panel.
void HackInGame::Start() {
    if (!HackMode::Enable()) return;
    sky::DebugGui* gui = sky::DebugGui::Find();
    if (gui == nullptr) return;
    gui->SetAllowed(true);
    // The callback captures this component, so the panel must be removed before the component goes
    // away; m_panelId is kept for that.
    m_panelId = gui->AddPanel("Level cheats", [this] { DrawPanel(); });
}

void HackInGame::OnDestroy() {
    // Zero means Start registered nothing, so there is nothing to remove.
    if (m_panelId == 0) return;
    if (sky::DebugGui* gui = sky::DebugGui::Find()) gui->RemovePanel(m_panelId);
    m_panelId = 0;
}

void HackInGame::Update() {
    if (!HackMode::Enable()) return;
    GameplayControl* control = GameplayControl::Instance();
    if (Input::GetKeyDown(KeyCode::W) && control != nullptr) control->Victory();
    if (Input::GetKeyDown(KeyCode::A)) {
        if (PlayerController* player = PlayerController::Instance()) player->SpawnAtomBoom();
    }
    if (Input::GetKeyDown(KeyCode::B) && control != nullptr) control->AddBullet(1);
    if (Input::GetKeyDown(KeyCode::P) && control != nullptr) control->Pow();
    if (Input::GetKeyDown(KeyCode::S)) {
        if (PlayerController* player = PlayerController::Instance()) {
            if (Shield* shield = player->GetShield()) shield->Active();
        }
    }
    if (Input::GetKeyDown(KeyCode::T)) {
        if (ManageSpawPresent* drops = ManageSpawPresent::Instance()) drops->ShowGemEgect();
    }
    // The fighter index counts from 0 while the keys count from 1: key 1 asks for fighter 0 and
    // key 7 for fighter 6.
    for (int i = 0; i < static_cast<int>(kFighterKeys.size()); ++i) {
        if (Input::GetKeyDown(kFighterKeys[static_cast<size_t>(i)]) && control != nullptr) control->ChangeFighter(i);
    }
}

void HackInGame::OnClickDebugBulletDmg() { HackMode::IsDebugDmg = !HackMode::IsDebugDmg; }

void HackInGame::HackNextWave() {
    WaveManager* runner = WaveManager::Instance();
    if (runner == nullptr) return;
    if (InfoWave* wave = runner->InforWave()) {
        // The list as it stands now: bodies that die on the way leave it, each is hit once.
        const std::vector<sky::UseRef<Done_DestroyByContact>> bodies = wave->ListDone;
        for (const auto& handle : bodies) {
            // A handle whose body has gone since the copy was made gives null and is passed over.
            // Health is read just before the hit, so the damage matches what the body has left at
            // that moment.
            if (Done_DestroyByContact* body = handle.get()) body->TakeDamage(body->CurrentHealth());
        }
    }
    // Tested outside the block above, so a meteorite wave is moved on even when there is no wave
    // info or its list is empty.
    if (runner->waveType() == Game::Data::WaveType::Meteorite) runner->NextWaveMeteorite();
}

void HackInGame::HackNextPlanetEndless() {
    Game::Core::MGameManager* manager = Game::Core::MGameManager::Instance();
    // Any other mode leaves the endless save untouched and loads no scene.
    if (manager == nullptr || manager->Mode() != Game::Core::GameMode::Endless) return;
    Game::Save::PlayerSave* save = Game::Save::PlayerSave::Instance();
    Game::Save::EndlessSave* endless = save != nullptr ? save->ENDLESS() : nullptr;
    if (endless == nullptr) return;
    // Planets are groups of six waves counted from 0, so a boss wave leaves remainder 5. From wave
    // 7 the step below gives 7 + 5 - 13 % 6 = 11; from 11 it gives 11 + 5 - 17 % 6 = 11, so a boss
    // wave stays put.
    int c = endless->HighestWaveCurrentPlay();
    // The sixth wave of the planet, the boss.
    c = c + 5 - (c + 6) % 6;
    endless->SetHighestWaveCurrentPlay(c);
    // The all-time record is only raised here, never lowered to the wave jumped to.
    if (endless->HighestWaveAllTime() < c) {
        endless->SetHighestWaveAllTime(c);
        endless->Save();
    }
    endless->ClearGroup();
    endless->CreateGroup();
    sky::SceneManager::Get().LoadScene(static_cast<int>(Game::Core::SceneType::Gameplay));
}

void HackInGame::DrawPanel() {
    using sky::DebugGui;
    DebugGui::Text("Keys: W win, A rocket, B bullet, P power,");
    DebugGui::Text("S shield, T gems, 1-7 fighter");
    if (DebugGui::Button("Kill the wave")) HackNextWave();
    DebugGui::SameLine();
    if (DebugGui::Button("Next planet (endless)")) HackNextPlanetEndless();
    if (DebugGui::Button(HackMode::IsDebugDmg ? "Damage log: on" : "Damage log: off")) OnClickDebugBulletDmg();
    if (QZ_FPS* overlay = fps.get()) {
        // The checkbox edits a local copy, and the overlay object's own active flag stays the one
        // record of the state, so the panel also shows a change made elsewhere.
        bool shown = overlay->gameObject()->activeSelf();
        if (DebugGui::Checkbox("Frame time", shown)) overlay->gameObject()->SetActive(shown);
    }
}

// Passes on this build's own setting; the two-argument form lets a caller choose it.
HackInGame* BuildGameplayDevTools(sky::GameObject& root) { return BuildGameplayDevTools(root, kCheatsBuilt); }

HackInGame* BuildGameplayDevTools(sky::GameObject& root, bool cheatsBuilt) {
    if (!cheatsBuilt) return nullptr;
    sky::GameObject* object = sky::GameObject::Create("HackInGame");
    object->transform()->SetParent(root.transform(), false);
    auto* cheats = object->AddComponent<HackInGame>();
    // The overlay has its own child object, so hiding it leaves the cheat component and its keys
    // running.
    sky::GameObject* overlay = sky::GameObject::Create("QZ_FPS");
    overlay->transform()->SetParent(object->transform(), false);
    cheats->fps = overlay->AddComponent<QZ_FPS>();
    // Off until a tester turns it on from the panel.
    overlay->SetActive(false);
    return cheats;
}

}  // namespace Game::Hack
