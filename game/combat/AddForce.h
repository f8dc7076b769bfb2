#pragma once

#include "engine/core/Behaviour.h"

// A drumstick coin falling in the level; the fighter collects `sotien` coins from it.
class AddForce : public sky::Behaviour {
public:
    int sotien = 1;
};
