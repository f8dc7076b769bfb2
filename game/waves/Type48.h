#pragma once

#include "game/waves/PairFormation.h"

// Formation 48: eight groups on converging sweeps into a picture of eight columns with gaps; the
// pairs arrive within a moment of each other.
class Type48 : public PairFormation {
protected:
    const Plan& Steps() const override;
};
