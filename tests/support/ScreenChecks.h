#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace skytest {

// A phone screen the screenshot suites picture their screens at.
struct ScreenSize {
    int width;
    int height;
    const char* tag;
};

inline void PrintTo(const ScreenSize& size, std::ostream* os) { *os << size.tag; }

// The two portrait phone shapes every screen is pictured at, and the test names they give.
inline auto PhoneSizes() {
    return testing::Values(ScreenSize{1080, 1920, "1080x1920"}, ScreenSize{1080, 2340, "1080x2340"});
}
inline std::string SizeName(const testing::TestParamInfo<ScreenSize>& info) { return info.param.tag; }

// Every button under the popup, outside scroll lists, lies within a screen of this size.
inline void ExpectButtonsOnScreen(const sky::Component* popup, float width, float height) {
    for (sky::Button* button : popup->gameObject()->GetComponentsInChildren<sky::Button>(false)) {
        if (button->GetComponentInParent<sky::ScrollRect>() != nullptr) continue;
        sky::Vec3 corners[4];
        button->GetComponent<sky::RectTransform>()->GetWorldCorners(corners);
        EXPECT_GE(corners[0].x, -1.0f) << button->gameObject()->Name();
        EXPECT_GE(corners[0].y, -1.0f) << button->gameObject()->Name();
        EXPECT_LE(corners[2].x, width + 1.0f) << button->gameObject()->Name();
        EXPECT_LE(corners[2].y, height + 1.0f) << button->gameObject()->Name();
    }
}

}  // namespace skytest
