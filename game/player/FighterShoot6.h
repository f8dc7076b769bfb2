/*
 * Holds the tuning of a weapon whose periods, speed, size and damage are all worked out from
 * m_level at the moment of use. Nothing is cached, so a new level counts from the next shot. The
 * side period is derived from the middle one, so changing fireRate or GiamFireRate moves both.
 */
#pragma once

#include <array>

#include "game/player/MainShoot.h"

// Fighter 6: a middle shot that grows and quickens with the level, and a faster pair of side shots.
class FighterShoot6 : public MainShoot {
public:
    static constexpr int kPowerLevel = 16;
    // Damage factors of the middle and the side shots by level 0 to 16.
    static constexpr std::array<float, 17> kCoeffiecientBlmid{0.0f, 3.0f, 3.35f, 3.7f, 4.05f, 4.4f, 4.75f, 5.1f, 5.45f,
                                                              5.8f, 6.15f, 6.5f, 6.85f, 7.2f, 7.55f, 7.9f, 8.4f};
    static constexpr std::array<float, 17> kCoefficient{0.0f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f,
                                                        2.0f, 2.1f, 2.2f, 2.3f, 2.4f, 2.5f, 2.6f, 2.8f};

    float fireRate = 0.22f;
    float speed = 12.0f;
    float heSoGiaToc = 0.0f;
    float ScaleBandau = 1.0f;
    float heSoTangScale = 0.0f;
    float heSoGiamFirerate = 0.8f;
    float heSoGiamSpeed = 1.0f;
    sky::Ref<sky::Transform> mid, left, right;
    float GiamFireRate = 0.005f;
    // These are copies belonging to each weapon, so changing one leaves the shared default tables
    // as they are.
    std::array<float, 17> CoeffiecientBlmid = kCoeffiecientBlmid;
    std::array<float, 17> Coefficient = kCoefficient;
    int sodan = 0;
    float CountDown2 = 0.0f;
    float CountDown3 = 0.0f;

    int PowerLevel() const override { return kPowerLevel; }
    // Falls by 0.005 per level with the defaults: 0.22 - 0.005 * 16 = 0.14 at level 16, and the
    // side pair then fires every 0.8 * 0.14 = 0.112.
    float MiddlePeriod() const { return fireRate - GiamFireRate * static_cast<float>(m_level); }
    float SidePeriod() const { return heSoGiamFirerate * MiddlePeriod(); }
    // Level 5 flies at 12 * 1.5 = 18.
    float ShotSpeed() const { return speed * (1.0f + 0.1f * static_cast<float>(m_level)); }
    // Half size plus a twentieth per level, so level 10 is the point where the factor reaches 1.
    float ShotScale() const { return scale * ScaleBandau * (0.5f + 0.05f * static_cast<float>(m_level)); }
    void MiddleShot();
    void SideShots();

protected:
    void Fire(float dt) override;
    void ResetCountdowns() override {
        CountDown2 = 0.0f;
        CountDown3 = 0.0f;
    }

private:
    float Factor(const std::array<float, 17>& table) const {
        return table[static_cast<size_t>(LevelIndex(static_cast<int>(table.size())))];
    }
};
