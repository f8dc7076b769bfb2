#pragma once

#include "game/core/IMethorInGame.h"

// The interface of a formation: started and stopped like every wave item, and given the wave
// record's pace, electric-link kind and idle-movement option before the wave starts.
class IType_Of_Wave : public IMethorInGame {
public:
    virtual void SetTime(float timeRun, int typeElectric, int typeOptionc) = 0;

protected:
    ~IType_Of_Wave() = default;
};
