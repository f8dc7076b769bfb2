#pragma once

#include "game/waves/PairFormation.h"

// Formation 50: three mirrored pairs and a last group down the middle, on looping paths, into a
// picture of seven columns.
class Type50 : public PairFormation {
protected:
    const Plan& Steps() const override;
};
