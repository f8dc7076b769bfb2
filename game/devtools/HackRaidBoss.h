#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace Game::Hack {

// Forces the daily raid boss: the toggle and the id field show the switches whenever the control
// is enabled, and its button stores them.
class HackRaidBoss : public sky::Behaviour {
public:
    bool toggleId = false;
    std::string inputId;

    void OnEnable() override;
    // Stores the toggle and, when the id text is an integer, the id.
    void _OnClick();
    void DrawPanel();
};

}  // namespace Game::Hack
