#pragma once

#include "engine/core/Behaviour.h"

namespace sky {
class Template;
}

// Spawns a ring of shots round itself, R units out.
class Setposition : public sky::Behaviour {
public:
    sky::Template* bulet = nullptr;
    int R = 30;

    void Instan(int Soluong);
};
