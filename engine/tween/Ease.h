#pragma once

namespace sky {

// The standard easing curves. Each maps the linear progress of one leg (0..1) to the eased
// progress; Back and Elastic leave 0..1 on purpose.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Every tween that names no ease uses this one; the game never changes it.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace Eases {
// Pure: the same ease and progress always give the same value. Progress is clamped to 0..1.
float Evaluate(Ease ease, float t);
const char* Name(Ease ease);
inline constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;
}  // namespace Eases

}  // namespace sky
