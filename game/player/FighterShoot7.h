#pragma once

#include "game/player/MainShoot.h"

// Fighter 7: a fast, slightly scattered main stream and a pair of homing side shots.
class FighterShoot7 : public MainShoot {
public:
    static constexpr int kPowerLevel = 20;
    // Headings are drawn from this whole-degree range (upper bound excluded).
    static constexpr int kScatterMin = -5;
    static constexpr int kScatterMax = 5;

    sky::Vec3 a1{0.0f, 0.5f, 0.0f};
    int sodan = 0;
    float fireRate = 0.3f;
    float speed = 16.0f;
    float fixRateMain = 1.5f;
    float fixRateSide = 2.5f;
    float fixFireRateMainBullet = 0.9f;
    sky::Ref<sky::Transform> left, right;
    sky::Template* sideTemplate = nullptr;
    float fireRateMain = 0.0f;
    float fireRateSide = 0.0f;
    float CountDown2 = 0.0f;
    float CountDown3 = 0.0f;

    int PowerLevel() const override { return kPowerLevel; }
    float StepFireRateMain() const;
    float MainPeriod() const { return fireRate / 0.7f / StepFireRateMain(); }
    float SidePeriod() const { return 0.25f - 0.01f * static_cast<float>(m_level); }
    void MainShot();
    void SideShots();

protected:
    void Fire(float dt) override;
    void ResetCountdowns() override {
        CountDown2 = 0.0f;
        CountDown3 = 0.0f;
    }
};
