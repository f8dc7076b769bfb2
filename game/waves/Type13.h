#pragma once

#include <array>
#include <vector>

#include "game/waves/LV1_W1_ALL.h"

namespace Type13Paths {
inline constexpr int kZigzagPoints = 13;
// A zigzag from y 10 down to -2, one unit lower each step, starting at `first` and swinging to `second`.
constexpr std::array<sky::Vec3, kZigzagPoints> Zigzag(float first, float second) {
    std::array<sky::Vec3, kZigzagPoints> points{};
    for (int k = 0; k < kZigzagPoints; ++k) {
        points[static_cast<size_t>(k)] = {k % 2 == 0 ? first : second, 10.0f - static_cast<float>(k), 0.0f};
    }
    return points;
}
}  // namespace Type13Paths

// Formation 13: three groups snake down zigzags between two columns one apart, from above the
// field to near its bottom, and each body then climbs to its row: six columns (pairs at x +-0.5,
// +-1.5, +-2.5) with rows one apart from 4 downward.
class Type13 : public LV1_W1_ALL {
public:
    static constexpr int kLists = 3;
    static constexpr int kMaxPerList = 40;
    static constexpr int kZigzagPoints = Type13Paths::kZigzagPoints;
    static constexpr float kDelay1 = 15.0f;
    static constexpr float kStartY = 8.0f;
    static constexpr float kExtraFlight = 5.0f;
    // Where a list's bodies wait, even bodies first; list l also flies its zigzags `number` * l over.
    static constexpr std::array<std::array<float, 2>, kLists> kStartX{{{-2.5f, -1.5f}, {-0.5f, 0.5f}, {1.5f, 2.5f}}};

    static constexpr std::array<sky::Vec3, kZigzagPoints> kWaypoints1 = Type13Paths::Zigzag(-2.5f, -1.5f);
    static constexpr std::array<sky::Vec3, kZigzagPoints> kWaypoints2 = Type13Paths::Zigzag(-1.5f, -2.5f);

    void RunIMethorInGame() override;

    // The row body i of a list climbs to, before the screen factor: bodies 2k and 2k + 1 share 4 - k.
    static float RowOf(int i) { return 4.0f - 0.5f * static_cast<float>(i) + (i % 2 == 1 ? 0.5f : 0.0f); }

private:
    void BeginControll();
    void Turn1();
    void Move(int list);
    void Moveup();

    std::array<Bodies, kLists> listEnemy{};
    // waypoints[l][p]: list l's zigzag for its even (p 0) and odd (p 1) bodies.
    std::array<std::array<std::vector<sky::Vec3>, 2>, kLists> waypoints{};
    sky::Vec3 number{2.0f, 0.0f, 0.0f};
    float heso = 0.15f;
    float timespace = 5.0f;
    float TIME = 0.0f;
};
