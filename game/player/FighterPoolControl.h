#pragma once

#include "engine/core/Behaviour.h"

// The weapon sets of the seven fighters: one weapon per fighter id 0 to 6.
class FighterPoolControl : public sky::Behaviour {
public:
    void SetFighter(int id);
    void SetBullet(int id, int level);
    void SetPow(int id);
    void TurnOff();
};
