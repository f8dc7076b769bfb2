#pragma once

#include "game/waves/PairFormation.h"

// Formation 33: eight groups of five fly in pairs on equally long paths into a block of eight
// columns by five rows, the pairs arriving one after another.
class Type33 : public PairFormation {
protected:
    const Plan& Steps() const override;
};
