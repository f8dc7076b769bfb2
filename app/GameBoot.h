#pragma once

namespace skyapp {

// Everything the executable does once the engine runs: keeps the store flushed on pause and
// registers and loads the game's scenes.
void BootGame();

}  // namespace skyapp
