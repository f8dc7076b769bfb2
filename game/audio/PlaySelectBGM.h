#pragma once

#include "engine/core/Behaviour.h"
#include "game/audio/MusicType.h"

namespace Game::Audio {

// Switches the music while its object is enabled: its own slot on enable, the in-level music on
// disable. Does nothing while there is no audio front.
class PlaySelectBGM : public sky::Behaviour {
public:
    MusicType enableMusic = MusicType::Home;

    void OnEnable() override { Play(); }
    void OnDisable() override { Stop(); }

    void Play();
    void Stop();
};

}  // namespace Game::Audio
