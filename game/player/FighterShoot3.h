#pragma once

#include <array>

#include "game/player/MainShoot.h"

// Fighter 3: up to five heavy shots in an arrow head; past level 5 only its period shortens.
class FighterShoot3 : public MainShoot {
public:
    static constexpr int kPowerLevel = 14;
    // Period factor by level 0 to 14; the top entry serves every level above.
    static constexpr std::array<float, 15> kPeriodFactor{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.93f, 0.85f,
                                                         0.77f, 0.69f, 0.62f, 0.56f, 0.5f, 0.44f, 0.37f};
    // Shots start this far above the weapon.
    static constexpr float kRise = 1.0f;
    static constexpr float kSpread = 7.0f;

    float speed = 13.0f;
    float heSoGiaToc = 0.0f;
    float ScaleBandau = 1.0f;
    float heSoTangScale = 0.0f;
    float fireRate = 0.22f;
    int sodan = 0;
    float fixRate = 1.7f;
    std::array<Game::Audio::SFXAudio, 2> shootAudios;
    bool isPlay = false;
    float CountDown2 = 0.0f;

    int PowerLevel() const override { return kPowerLevel; }
    float Period() const;
    void Volley();

protected:
    void Fire(float dt) override;
    void ResetCountdowns() override { CountDown2 = 0.0f; }

private:
    void PlayAlternating();
};
