#include "game/scenes/GameScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioManager.h"
#include "game/collection/OptimizeGame.h"
#include "game/collection/SceneType.h"
#include "game/collection/SupportFunction.h"
#include "game/core/MGameManager.h"
#include "game/core/QuestControl.h"
#include "game/devtools/PopupHack.h"
#include "game/save/PlayerSave.h"
#include "game/save/SaveObjects.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/HomeScreensBuilder.h"
#include "game/services/AnalyticsTracking.h"
#include "game/services/NetManager.h"
#include "game/services/QZ_Control.h"
#include "game/services/QZ_Pelvane.h"
#include "game/services/RemoteSetting.h"
#include "game/services/ads/AppOpenAdManager.h"
#include "game/ui/popup/PopupLoadScene.h"
#include "game/ui/popup/PopupLoading.h"
#include "game/ui/popup/PopupLoadingBegin.h"
#include "game/ui/popup/PopupManager.h"
#include "game/ui/popup/PopupSetting.h"
#include "game/ui/popup/PopupTapToPlay.h"

using Game::Core::SceneType;

namespace {

// Every scene has one root named after it, holding the scene's camera and content.
sky::GameObject* BuildRoot(const std::string& name) {
    sky::GameObject* root = sky::GameObject::Create(name);
    sky::Camera* camera = sky::Camera::CreateMain();
    camera->transform()->SetParent(root->transform(), true);
    return root;
}

// Every scene asks for the banner as it starts: up in the gameplay scene, down elsewhere.
void AddBannerHandle(sky::GameObject& root) {
    sky::GameObject::Create("HandleBanner", root.transform())->AddComponent<VMSDK::HandleBanner>();
}

void BuildBegin(const std::string& name) {
    sky::GameObject* root = BuildRoot(name);
    EnsureKeptObjects();
    AddBannerHandle(*root);
    Game::UI::Popup::PopupSetting::ApplyStoredLanguage();
    Game::UI::Popup::PopupLoadingBegin::Create(root->transform());
}

// The popup manager of a scene with screens, and its scene-loading screen.
Game::UI::Popup::PopupManager* BuildPopupManager(sky::GameObject& root) {
    sky::GameObject* obj = sky::GameObject::Create("PopupManager", root.transform());
    auto* manager = obj->AddComponent<Game::UI::Popup::PopupManager>();
    manager->loadScene = Game::UI::Popup::PopupLoadScene::Create(obj->transform());
    return manager;
}

void BuildHome(const std::string& name) {
    sky::GameObject* root = BuildRoot(name);
    EnsureKeptObjects();
    AddBannerHandle(*root);
    Game::UI::Popup::PopupManager* popups = BuildPopupManager(*root);
    Game::UI::Popup::PopupSetting::ApplyStoredLanguage();
    BuildHomeScreens(*root, *popups);
    Game::UI::Popup::PopupTapToPlay::Create(root->transform());
    Game::Hack::BuildHomeDevTools(*root);
}

void BuildGameplay(const std::string& name) {
    sky::GameObject* root = BuildRoot(name);
    EnsureKeptObjects();
    AddBannerHandle(*root);
    BuildGameplayScene(*root);
}

void RegisterScene(SceneType type) {
    const std::string name = SupportFunction::GetSceneName(type);
    sky::SceneManager::Builder builder = [name] { BuildBegin(name); };
    if (type == SceneType::Home) builder = [name] { BuildHome(name); };
    if (type == SceneType::Gameplay) builder = [name] { BuildGameplay(name); };
    sky::SceneManager::Get().RegisterScene(name, static_cast<int>(type), builder);
}

}  // namespace

void EnsureKeptObjects() {
    // The player, daily and endless saves live on one object kept across scene loads; a return
    // to the begin scene finds them already there.
    if (Game::Save::PlayerSave::Instance() == nullptr) Game::Save::CreateSaveObject();
    if (Game::Core::MGameManager::Instance() != nullptr) return;
    // The run-wide controllers: the game manager, the audio front with its music and effect
    // sources, the quest hooks, the ad front and the frame pacer.
    sky::GameObject* kept = sky::GameObject::Create("QZ_KeepObjects");
    kept->SetActive(false);
    kept->AddComponent<VMSDK::QZ_KeepObjects>();
    sky::GameObject* audio = sky::GameObject::Create("AudioManager", kept->transform());
    Game::Core::AudioManager::Build(*audio);
    sky::GameObject::Create("MGameManager", kept->transform())->AddComponent<Game::Core::MGameManager>();
    sky::GameObject::Create("QuestControl", kept->transform())->AddComponent<Game::Core::QuestControl>();
    sky::GameObject* ads = sky::GameObject::Create("QZ_Control", kept->transform());
    ads->AddComponent<VMSDK::QZ_Control>();
    Game::UI::Popup::PopupLoading::Create(ads->transform());
    ads->AddComponent<VMSDK::AppOpenAdManager>();
    ads->AddComponent<VMSDK::QZ_Ad>();
    sky::GameObject::Create("OptimizeGame", kept->transform())->AddComponent<OptimizeGame>();
    sky::GameObject::Create("AnalyticsTracking", kept->transform())->AddComponent<VMNetWork::AnalyticsTracking>();
    sky::GameObject::Create("RemoteSetting", kept->transform())->AddComponent<VMNetWork::RemoteSetting>();
    sky::GameObject::Create("QZ_Pelvane", kept->transform())->AddComponent<VMSDK::QZ_Pelvane>();
    sky::DontDestroyOnLoad(kept);
    kept->SetActive(true);
    // The web API client keeps its own object; waking it sends the user notice and asks for the
    // remote configuration (offline both fail quietly).
    VMNetWork::NetBehavior::Instance();
}

void RegisterGameScenes() {
    RegisterScene(SceneType::Begin);
    RegisterScene(SceneType::Home);
    RegisterScene(SceneType::Gameplay);
}

void BootGame() {
    RegisterGameScenes();
    sky::SceneManager::Get().LoadScene(SupportFunction::GetSceneName(SceneType::Begin));
}
