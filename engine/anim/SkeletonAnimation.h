#pragma once

#include <string>

#include "engine/anim/SkeletonComponent.h"

namespace sky {

// A skeleton in the world, drawn by the world renderer by sorting.
class SkeletonAnimation : public SkeletonComponent {
public:
    SkeletonAnimation() = default;
    explicit SkeletonAnimation(std::string dataName, std::string initialSkin = {})
        : SkeletonComponent(std::move(dataName), std::move(initialSkin)) {}
};

}  // namespace sky
