#pragma once

#include "game/waves/PairFormation.h"

// Formation 38: eight groups of five in four mirrored pairs, formation 45's paths turned upside
// down, into a block of eight columns by five rows.
class Type38 : public PairFormation {
protected:
    const Plan& Steps() const override;
};
