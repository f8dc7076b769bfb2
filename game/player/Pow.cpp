#include "game/player/Pow.h"

namespace Game::Core {

void Pow::Active() {}
void Pow::Inito(float) {}

}  // namespace Game::Core
