#pragma once

#include "game/waves/Type26.h"

// Formation 27: five runs of five, four seconds apart, circle the screen centre on long paths (one
// spirals inwards) and climb into the columns of a 5 x 5 block one row lower than formation 26's.
class Type27 : public Type26 {
protected:
    const Plan& Steps() const override;
};
