#pragma once

#include "game/waves/PairFormation.h"

// Formation 34: six groups of five zigzag in on straight sweeps, each pair from both sides, into six
// columns of five.
class Type34 : public PairFormation {
protected:
    const Plan& Steps() const override;
};
