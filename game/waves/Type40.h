#pragma once

#include "game/waves/Type17.h"

// Formation 40: formation 17 with columns 0.8 apart, and the four corner enemies of the outer
// columns sent to a centre column instead.
class Type40 : public Type17 {
protected:
    float InnerColumn() const override { return 0.8f; }
    bool ShowAgain() const override { return false; }
    void AdjustOuterPass(Cells& cells) const override;
};
