#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace sky {

// Scales an overlay canvas from its reference resolution to the screen. With match 0 the widths
// agree, with 1 the heights; values between blend the two in log space, so a 9:19.5 phone gets a
// canvas taller than 1920 units when matching the width.
class CanvasScaler : public Component {
public:
    CanvasScaler() { m_receivesUpdates = false; }

    Vec2 referenceResolution() const { return m_reference; }
    void SetReferenceResolution(Vec2 r);
    float matchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float m);

    float ScaleFactorFor(float screenWidth, float screenHeight) const;

private:
    Vec2 m_reference{1080.0f, 1920.0f};
    float m_match = 0.0f;
};

}  // namespace sky
