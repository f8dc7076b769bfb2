#pragma once

#include <string>

#include "engine/anim/SkeletonComponent.h"

namespace sky {

// A skeleton on a UI canvas, drawn in canvas order. Same API as SkeletonAnimation; screens shown at
// time scale 0 switch it to unscaled time.
class SkeletonGraphic : public SkeletonComponent {
public:
    SkeletonGraphic() = default;
    explicit SkeletonGraphic(std::string dataName, std::string initialSkin = {})
        : SkeletonComponent(std::move(dataName), std::move(initialSkin)) {}
};

}  // namespace sky
