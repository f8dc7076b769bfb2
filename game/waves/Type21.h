#pragma once

#include <array>
#include <vector>

#include "game/waves/LV1_W1_ALL.h"

// Formation 21: groups 0 to 3 dive in from above, swing down through the middle to the bottom and
// climb back up their side into the columns x -2.4, -1.6, 2.4 and 1.6; two seconds later group 4
// flies a longer loop and fills the centre columns x 0.8 and -0.8.
class Type21 : public LV1_W1_ALL {
public:
    static constexpr int kCentreHalf = 5;
    static constexpr float kDelay1 = 10.0f;
    static constexpr float kFlight = 5.0f;
    static constexpr float kStagger = 0.15f;
    static constexpr float kSettleSides = 1.5f;
    static constexpr float kSettleCentre = 1.0f;
    static constexpr float kCentreAfter = 2.0f;
    static constexpr float kColumnShift = 0.8f;
    // The centre columns and every row height hold on every screen.
    static constexpr float kCentreRight = 0.8f;
    static constexpr float kCentreLeft = -0.8f;

    void RunIMethorInGame() override;

    static float RowOf(int k) { return 4.0f - 0.8f * static_cast<float>(k); }

private:
    void BeginControll();
    void Setline();
    void Set_IDLE();
    sky::Routine Total();
    void Turn1(const Bodies& bodies, const std::vector<sky::Vec3>& way, float hoanhdo);
    void Turn2(const Bodies& bodies, const std::vector<sky::Vec3>& way1, const std::vector<sky::Vec3>& way2, float x1,
               float x2);

    float time_move = 3.0f;
    std::vector<sky::Vec3> waypoint1_left, waypoint2_left, waypoint1_right, waypoint2_right;
    std::vector<sky::Vec3> waypoint3_left, waypoint3_right;
    std::array<Bodies, kGroupCount> m_groups{};
};
