#pragma once

#include "engine/core/GameObject.h"

namespace Game::Save {

// Builds the object of the begin scene that carries the player, daily and endless saves, in that
// order (a new daily record reads the player's VIP level), and keeps it across scene loads. The
// saves load or create their records as the object wakes, inside this call.
sky::GameObject* CreateSaveObject();

}  // namespace Game::Save
