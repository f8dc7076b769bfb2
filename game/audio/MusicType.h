#pragma once

namespace Game::Audio {

// The music slots the game asks for; the music table lists one or more tracks per slot.
enum class MusicType {
    Home = 0,
    Ingame = 1,
    Boss1 = 2,
    Boss2 = 3,
    Boss3 = 4,
    Boss4 = 5,
    Boss5 = 6,
    Boss6 = 7,
    Boss7 = 8,
    Boss8 = 9,
    Boss9 = 10,
    Boss10 = 11,
};

}  // namespace Game::Audio
