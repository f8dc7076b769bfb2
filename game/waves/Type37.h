#pragma once

#include "game/waves/PairFormation.h"

// Formation 37: six groups of five climb in pairs into a block of six columns of five; with homing
// or multi-way guns the block stays where it formed.
class Type37 : public PairFormation {
protected:
    const Plan& Steps() const override;
};
