#include "game/scenes/GameScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/collection/SceneType.h"
#include "game/collection/SupportFunction.h"
#include "game/devtools/PopupHack.h"
#include "game/save/PlayerSave.h"
#include "game/save/SaveObjects.h"
#include "game/scenes/GameplayScene.h"

using Game::Core::SceneType;

namespace {

// Every scene has one root named after it, holding the scene's camera and content.
sky::GameObject* BuildRoot(const std::string& name) {
    sky::GameObject* root = sky::GameObject::Create(name);
    sky::Camera* camera = sky::Camera::CreateMain();
    camera->transform()->SetParent(root->transform(), true);
    return root;
}

void BuildBegin(const std::string& name) {
    BuildRoot(name);
    // The player, daily and endless saves live on one object kept across scene loads; a return
    // to the begin scene finds them already there.
    if (Game::Save::PlayerSave::Instance() == nullptr) Game::Save::CreateSaveObject();
}

void RegisterScene(SceneType type) {
    const std::string name = SupportFunction::GetSceneName(type);
    sky::SceneManager::Builder builder = [name] { BuildRoot(name); };
    if (type == SceneType::Begin) builder = [name] { BuildBegin(name); };
    if (type == SceneType::Home) builder = [name] { Game::Hack::BuildHomeDevTools(*BuildRoot(name)); };
    if (type == SceneType::Gameplay) builder = [name] { BuildGameplayScene(*BuildRoot(name)); };
    sky::SceneManager::Get().RegisterScene(name, static_cast<int>(type), builder);
}

}  // namespace

void RegisterGameScenes() {
    RegisterScene(SceneType::Begin);
    RegisterScene(SceneType::Home);
    RegisterScene(SceneType::Gameplay);
}

void BootGame() {
    RegisterGameScenes();
    sky::SceneManager::Get().LoadScene(SupportFunction::GetSceneName(SceneType::Begin));
}
