#pragma once

#include "game/waves/Type31.h"

// Formation 32: a second dot picture, lower on the screen.
class Type32 : public Type31 {
public:
    // "GO!" in dots.
    static const Picture kPicture;

protected:
    const Picture& Points() const override { return kPicture; }
    float Delay1() const override { return 5.0f; }
};
