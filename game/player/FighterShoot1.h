#pragma once

#include "game/player/MainShoot.h"

// Fighter 1: a few parallel shots that open into a wide fan from level 4.
class FighterShoot1 : public MainShoot {
public:
    static constexpr int kPowerLevel = 13;
    // Gap between parallel shots and between the rays of the fan.
    static constexpr float kParallelGap = 0.1f;
    static constexpr float kFanStep = 7.0f;

    float fireRate = 0.15f;
    float speed = 14.0f;
    float heSoGiaToc = 0.0f;
    float ScaleBandau = 1.0f;
    float heSoTangScale = 0.0f;
    float CountDown2 = 0.0f;
    sky::Vec3 b{0.0f, 0.3f, 0.0f};

    int PowerLevel() const override { return kPowerLevel; }
    float Period() const { return fireRate; }
    void Volley();

protected:
    void Fire(float dt) override;
    void ResetCountdowns() override { CountDown2 = 0.0f; }

private:
    void Shot(sky::Vec3 position, float rotation, float heading);
};
