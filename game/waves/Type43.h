#pragma once

#include "game/waves/PairFormation.h"

// Formation 43: six groups climb down in pairs into a pyramid-like block of columns; with homing or
// multi-way guns the block stays where it formed.
class Type43 : public PairFormation {
protected:
    const Plan& Steps() const override;
};
