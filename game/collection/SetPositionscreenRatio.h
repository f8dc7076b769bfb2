#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Tovrin::Collection {

// Moves its object horizontally to fit the screen: an x authored for the 9:16 reference screen is
// multiplied by the screen-aspect factor, so side pieces stay on taller phones.
class SetPositionscreenRatio : public sky::Behaviour {
public:
    // World x at the 9:16 reference aspect.
    float defaultPosition = 0.0f;

    void Start() override;

private:
    // Waits a moment first, so whatever places the object on its first frame has done so.
    sky::Routine IE_SetPosition();
};

}  // namespace Tovrin::Collection
