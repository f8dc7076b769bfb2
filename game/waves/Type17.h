#pragma once

#include <array>

#include "game/waves/LV1_W1_ALL.h"

// Formation 17: three passes, 0.4 s apart, burst out of (0, 1.2) into six columns of six rows;
// group 0 takes the outer columns, group 2 the inner ones.
class Type17 : public LV1_W1_ALL {
public:
    static constexpr int kPerGroup = 12;
    static constexpr int kPasses = 3;
    static constexpr float kDelay1 = 6.0f;
    static constexpr float kPassGap = 0.4f;
    static constexpr sky::Vec3 kBurst{0.0f, 1.2f, 0.0f};
    static constexpr sky::Vec3 kPark{7.0f, 7.0f, 7.0f};
    static constexpr std::array<float, 6> kRows{3.2f, 2.4f, 1.6f, 0.8f, 0.0f, -0.8f};

    using Cells = std::array<std::array<sky::Vec3, kPasses>, kPerGroup>;

    void RunIMethorInGame() override;

protected:
    virtual float InnerColumn() const { return 0.7f; }
    virtual bool ShowAgain() const { return true; }
    // The outer pass's cells may be changed for one run.
    virtual void AdjustOuterPass(Cells&) const {}

private:
    void BeginControll();
    void SetUp();
    void Set_IDLE();
    sky::Routine Instiate_Enemy();

    std::array<sky::Vec3, kPerGroup> vitri{};
    // Entry (i, k): column k + 1 times the inner column of vitri i.
    Cells toado{};
    float TIME = 0.0f;
    float timeRun1 = 2.0f;
    std::array<std::array<BodyRef, kPasses>, kPerGroup> enemy1{};
};
