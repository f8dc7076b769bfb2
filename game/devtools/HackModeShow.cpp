/*
 * Matches an object's active state to hack mode on each enable, and clicks its button only once
 * the object has been made active.
 */
#include "game/devtools/HackModeShow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/devtools/HackMode.h"

namespace Game::Hack {

void HackModeShow::OnEnable() {
    sky::GameObject* target = obj.get();
    if (target == nullptr) return;
    const bool on = HackMode::Enable();
    target->SetActive(on);
    if (!on) return;
    if (auto* button = target->GetComponent<sky::Button>()) button->onClick().Invoke();
}

}  // namespace Game::Hack
