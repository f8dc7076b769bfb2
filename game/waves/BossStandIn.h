#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/IMethorInGame.h"


// The boss script of a boss body whose own script is not in the game: once the entry is over it
// gives the body the wave's boss health and opens it to hits; the boss does not attack.
class BossStandIn : public sky::Behaviour, public IMethorInGame {
public:
    // Health when the wave gives none.
    float fallbackHealth = 300.0f;

    void RunIMethorInGame() override;
    void Stop() override;
    bool IsRunning() const { return m_isRunning; }

private:
    bool m_isRunning = false;
};
