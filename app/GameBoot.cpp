#include "app/GameBoot.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/SceneManager.h"
#include "engine/debug/DebugGui.h"
#include "game/scenes/GameScenes.h"

namespace skyapp {
namespace {

// Commits the preference store when the application goes to the background (the executable
// commits once more after the last frame).
class PrefsFlusher : public sky::Behaviour {
public:
    void OnApplicationPause(bool paused) override {
        if (paused) sky::PrefStore::Current().Save();
    }
};

}  // namespace

void BootGame() {
    // The OnGUI pass (developer panel, frame-time overlay) runs from the first frame; the panel
    // itself only opens while the developer switches allow it.
    sky::DebugGui::Get();
    sky::GameObject* flusher = sky::GameObject::Create("PrefsFlusher");
    flusher->AddComponent<PrefsFlusher>();
    sky::DontDestroyOnLoad(flusher);
    ::BootGame();
}

}  // namespace skyapp
