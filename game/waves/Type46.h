#pragma once

#include "game/waves/PairFormation.h"

// Formation 46: eight groups curl in from the right in four mirrored pairs into a picture of eight
// columns with gaps; the first pair loops under the screen straight into its cells.
class Type46 : public PairFormation {
protected:
    const Plan& Steps() const override;
};
