#pragma once

#include "game/player/MainShoot.h"

// Fighter 2: a tight fan, one ray per level, that keeps its bullets on one target.
class FighterShoot2 : public MainShoot {
public:
    static constexpr int kPowerLevel = 14;
    static constexpr float kFanStep = 2.0f;

    float fireRate = 0.14f;
    int sodan = 0;
    float speed = 15.0f;
    float heSoGiaToc = 0.0f;
    float ScaleBandau = 1.0f;
    float heSoTangScale = 0.0f;
    float dame = 1.34f;
    float CountDown2 = 0.0f;

    int PowerLevel() const override { return kPowerLevel; }
    float Period() const { return fireRate; }
    void Volley();

protected:
    void Fire(float dt) override;
    void ResetCountdowns() override { CountDown2 = 0.0f; }
};
