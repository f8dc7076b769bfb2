/*
 * Sets an object's world x once, a tenth of a second after start, from its authored x and the
 * cached screen-aspect factor; y and z keep the values they hold by then.
 */
#include "game/collection/SetPositionscreenRatio.h"

#include "engine/core/Transform.h"
#include "game/collection/SupportFunction.h"

namespace Tovrin::Collection {

namespace {
constexpr double kSettleSeconds = 0.1;
}

void SetPositionscreenRatio::Start() { StartRoutine("IE_SetPosition", IE_SetPosition()); }

sky::Routine SetPositionscreenRatio::IE_SetPosition() {
    co_await sky::WaitSeconds(kSettleSeconds);
    sky::Vec3 position = transform()->position();
    // On a 1080x2400 screen the factor is 0.8, so an authored 5 becomes 4.
    position.x = defaultPosition * SupportFunction::FixedScreenAspect();
    transform()->SetPosition(position);
}

}  // namespace Tovrin::Collection
