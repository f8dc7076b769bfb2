#pragma once

#include "engine/core/Behaviour.h"

// The fighter's shield: a short one after each entry and respawn, a long one from the booster.
class Shield : public sky::Behaviour {
public:
    void Default();
    void ShortActive();
    void Active();
    bool IsActive() const { return m_isActive; }

private:
    bool m_isActive = false;
};
