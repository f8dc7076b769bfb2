#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/IMethorInGame.h"

// The boss companion on boss bodies, started and stopped with the body: while a mini-boss fights,
// timed presents come faster; once any boss body stops, no timed present falls for the rest of
// the level.
class Infomation_of_boss : public sky::Behaviour, public IMethorInGame {
public:
    static constexpr float kBossPresentDelay = 2.5f;

    bool isMiniBoss = false;

    void RunIMethorInGame() override;
    void Stop() override;
};
