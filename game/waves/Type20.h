#pragma once

#include <array>

#include "game/waves/LV1_W1_ALL.h"

// Formation 20: an 8 x 5 block built from the outside in. Each group's two halves swing in from
// arcs just outside the side edges, through (0, 2.1), and cross to the opposite side, the topmost
// start point to the lowest row; one pair of columns every `time_wait` seconds.
class Type20 : public LV1_W1_ALL {
public:
    static constexpr int kGroups = 4;
    static constexpr int kHalf = 5;
    static constexpr float kDelay1 = 7.0f;
    static constexpr float kExtraFlight = 2.0f;
    static constexpr std::array<float, kGroups> kColumns{-2.45f, -1.75f, -1.05f, -0.35f};
    // The arc the left halves start from; the right halves start from its mirror through `mid`.
    static constexpr std::array<sky::Vec3, kHalf> kIdleLeft{{{-4.0f, 4.4f, 0.0f}, {-4.47f, 3.38f, 0.0f},
                                                             {-4.65f, 2.1f, 0.0f}, {-4.47f, 0.82f, 0.0f},
                                                             {-4.0f, -0.2f, 0.0f}}};

    // Seconds between two groups' turns: long enough that each pair of columns is seen arriving,
    // short enough that the block stands before the idle movement takes it over.
    float time_wait = 1.5f;

    void RunIMethorInGame() override;

    static float RowOf(int k) { return 0.7f * static_cast<float>(k) + 0.7f; }

private:
    void BeginControll();
    void SetVector();
    void Set_IDLE();
    sky::Routine run(float time);
    void Turn(int group, float hoanhdotrai);

    float time_move = kExtraFlight;
    std::array<float, kHalf> y{};
    std::array<sky::Vec3, kHalf> idle_left{};
    std::array<sky::Vec3, kHalf> idle_right{};
    sky::Vec3 mid{0.0f, 2.1f, 0.0f};
    float TIME = 0.0f;
    std::array<Bodies, kGroups> m_groups{};
};
