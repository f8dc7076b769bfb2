#pragma once

#include "engine/core/Behaviour.h"

// The fighter's look: its skeleton per fighter, outfit, transformed and power looks, and tilts.
class FighterAnimation : public sky::Behaviour {
public:
    void SetupNew(bool isSkin, bool isTransform, bool isPow);
    void Transformer(bool isTransform);
};
