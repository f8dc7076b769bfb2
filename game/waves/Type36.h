#pragma once

#include "game/waves/PairFormation.h"

// Formation 36: eight groups of five curl in from the right in pairs into a block of eight columns
// by five rows; the first pair loops under the screen straight into its cells.
class Type36 : public PairFormation {
protected:
    const Plan& Steps() const override;
};
