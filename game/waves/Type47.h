#pragma once

#include "game/waves/PairFormation.h"

// Formation 47: eight groups rise in four mirrored pairs into a picture of eight columns with gaps.
class Type47 : public PairFormation {
protected:
    const Plan& Steps() const override;
};
