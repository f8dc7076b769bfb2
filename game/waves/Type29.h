#pragma once

#include "game/waves/PairFormation.h"

// Formation 29: eight groups of five on converging sweeps; the later pairs fly shorter paths, so all
// eight arrive together in a block of eight columns by five rows.
class Type29 : public PairFormation {
protected:
    const Plan& Steps() const override;
};
