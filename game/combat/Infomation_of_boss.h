#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/IMethorInGame.h"

class Done_DestroyByContact;

namespace sky {
class GameObject;
}

// The boss companion on boss bodies, started and stopped with the body: while a mini-boss fights,
// timed presents come faster; once any boss body stops, no timed present falls for the rest of
// the level.
class Infomation_of_boss : public sky::Behaviour, public IMethorInGame {
public:
    static constexpr float kBossPresentDelay = 2.5f;

    bool isMiniBoss = false;

    // Puts the marker of boss `id` on a boss body template (ids from the first mini-boss on are
    // mini-bosses).
    static Infomation_of_boss* AttachTo(sky::GameObject& root, Done_DestroyByContact& body, int id);

    void RunIMethorInGame() override;
    void Stop() override;
};
