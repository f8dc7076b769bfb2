#pragma once

#include <array>

#include "game/waves/LV1_W1_ALL.h"

// Formation 35: a pyramid of fifteen with a ring of eighteen around it; with the sway chosen as
// the idle movement the ring turns clockwise while each enemy on it stays upright.
class Type35 : public LV1_W1_ALL {
public:
    static constexpr int kPyramid = 15;
    static constexpr int kRing = 18;
    static constexpr float kDelay1 = 5.0f;
    static constexpr float kRingRadius = 2.2f;
    static constexpr float kRingStep = 0.34903097f;
    // The ring turns half a degree per frame of the fixed step.
    static constexpr float kTurnDegreesPerSecond = 30.0f;
    static constexpr float kTurnAfter = 3.0f;
    static constexpr std::array<sky::Vec3, kPyramid> kPyramidCells{{
        {0.0f, 3.2f, 90.0f}, {-0.4f, 2.5f, 90.0f}, {0.4f, 2.5f, 90.0f}, {-0.8f, 1.8f, 90.0f},
        {0.8f, 1.8f, 90.0f}, {0.0f, 1.8f, 90.0f}, {0.4f, 1.1f, 90.0f}, {-1.2f, 1.1f, 90.0f},
        {-0.4f, 1.1f, 90.0f}, {-0.8f, 0.4f, 90.0f}, {1.2f, 1.1f, 90.0f}, {-1.6f, 0.4f, 90.0f},
        {0.0f, 0.4f, 90.0f}, {0.8f, 0.4f, 90.0f}, {1.6f, 0.4f, 90.0f},
    }};

    void RunIMethorInGame() override;
    void Update() override;

    sky::Vec3 PyramidCell(int i) const { return Scaled(kPyramidCells[static_cast<size_t>(i)]); }
    sky::Vec3 RingCell(int j) const;
    sky::Vec3 RingCentre() const { return Scaled(NewVT); }
    bool IsTurning() const { return isxoay; }

protected:
    void OnStopFormation() override { isxoay = false; }

private:
    void BeginControll();
    void Move();
    sky::Routine wait();
    void Xoay(float degrees);

    sky::Vec3 NewVT{0.0f, 1.3f, 0.0f};
    float TIME = 0.0f;
    bool isxoay = false;
    Bodies m_ring;
};
