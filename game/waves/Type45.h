#pragma once

#include "game/waves/PairFormation.h"

// Formation 45: eight groups in four mirrored pairs into a picture of eight columns with gaps.
class Type45 : public PairFormation {
protected:
    const Plan& Steps() const override;
};
