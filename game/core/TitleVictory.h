#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace sky {
class SkeletonGraphic;
}

namespace Game::Core {

// The victory title of the level's end: its animation plays in once, then idles in a loop.
class TitleVictory : public sky::Behaviour {
public:
    TitleVictory() { m_receivesUpdates = false; }

    sky::Ref<sky::SkeletonGraphic> skeleton;
    std::string a_Apper = "a_Apper";
    std::string a_Idle = "a_Idle";

    void Show();
    void Hide();
};

}  // namespace Game::Core
