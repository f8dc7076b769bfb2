#pragma once

#include "engine/core/Component.h"

namespace sky {

// Sizes its own rectangle to what its content asks for (a layout group's children, a text's
// lines), per axis. A scroll list's content uses it so the view knows how far it can scroll.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    ContentSizeFitter() { m_receivesUpdates = false; }

    FitMode horizontalFit() const { return m_horizontal; }
    FitMode verticalFit() const { return m_vertical; }
    void SetHorizontalFit(FitMode m) { m_horizontal = m; }
    void SetVerticalFit(FitMode m) { m_vertical = m; }

    void Fit();

private:
    FitMode m_horizontal = FitMode::Unconstrained;
    FitMode m_vertical = FitMode::Unconstrained;
};

}  // namespace sky
