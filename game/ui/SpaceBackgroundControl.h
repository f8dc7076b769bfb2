#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace sky {
class Transform;
}

namespace Game::UI {

// The animated space backdrop behind a level: a deep-space layer and a star layer, each two
// screen-high tiles scrolling down at their own speed and wrapping. Off until turned on.
class SpaceBackgroundControl : public sky::Behaviour {
public:
    // World units per second of the far and the near layer.
    float farSpeed = 0.35f;
    float nearSpeed = 1.1f;

    static SpaceBackgroundControl* Create(sky::Transform* parent);

    void TurnOn();
    void TurnOff();
    bool IsOn() const { return m_on; }

    void Update() override;

private:
    struct Layer {
        std::vector<sky::Ref<sky::Transform>> tiles;
        float speed = 0.0f;
    };
    void BuildLayers();

    std::vector<Layer> m_layers;
    bool m_on = false;
};

}  // namespace Game::UI
