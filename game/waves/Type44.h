#pragma once

#include "game/waves/Type23.h"

// Formation 44: the column flights of formation 23 on a picture with holes: seven runs of 3, 5,
// 4, 4, 4, 5 and 3, the outer and the second-inner columns dropping their first body below the
// lowest row.
class Type44 : public Type23 {
protected:
    const Plan& Steps() const override;
};
