#pragma once

#include <vector>

#include "engine/core/Json.h"
#include "game/audio/MusicInfo.h"
#include "game/audio/MusicType.h"

namespace Game::Data {

// The music table: every track and the slot it serves. Referenced by the music player.
struct MusicData {
    static constexpr const char* kPath = "Data/MusicData";

    std::vector<MusicInfo> data;

    // The first track of the slot; the table's first track when the slot has none.
    const MusicInfo& Get(Game::Audio::MusicType type) const;
    // One of the slot's tracks, each with the same chance (gameplay random stream); the slot's
    // fallback from Get when it has none.
    const MusicInfo& GetRandom(Game::Audio::MusicType type) const;
};

SKY_RECORD(MusicData, data)

}  // namespace Game::Data
