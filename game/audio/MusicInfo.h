#pragma once

#include <string>

#include "engine/core/Json.h"
#include "game/audio/MusicType.h"

namespace Game::Data {

// One music track: its slot, the clip by resource path ("Sounds/music_home") and its volume.
struct MusicInfo {
    Game::Audio::MusicType Type = Game::Audio::MusicType::Home;
    std::string Clip;
    float Volume = 1.0f;
};

SKY_RECORD(MusicInfo, Type, Clip, Volume)

}  // namespace Game::Data
