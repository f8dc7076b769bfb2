#include "game/scenes/GameScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/collection/SceneType.h"
#include "game/collection/SupportFunction.h"

using Game::Core::SceneType;

namespace {

void RegisterScene(SceneType type) {
    const std::string name = SupportFunction::GetSceneName(type);
    sky::SceneManager::Get().RegisterScene(name, static_cast<int>(type), [name] { sky::GameObject::Create(name); });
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
