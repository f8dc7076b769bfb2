#pragma once

#include <array>

#include "engine/tween/Tween.h"
#include "game/player/MainShoot.h"

// Fighter 4: one heavy middle shot and seeking shots from the wings (a second pair from level 8);
// wearing its outfit it also charges a blast shot.
class FighterShoot4 : public MainShoot {
public:
    static constexpr int kPowerLevel = 15;
    static constexpr int kSecondPairLevel = 8;
    static constexpr float kChargedSpeed = 4.0f;
    static constexpr float kChargeScale = 2.0f;
    // The charged shot's blast grows with the level it was charged at.
    static constexpr float kChargeBlastPerLevel = 10.0f;
    // Damage factor of the middle shot and period of the seekers, by level 0 to 15.
    static constexpr std::array<float, 16> kDameMid{0.0f, 3.0f, 3.35f, 3.7f, 4.05f, 4.4f, 4.75f, 5.1f,
                                                    5.45f, 5.8f, 6.15f, 6.5f, 6.85f, 7.2f, 7.55f, 8.0f};
    static constexpr std::array<float, 16> kFireRateNext{1.0f,  0.6f,  0.55f, 0.5f,  0.46f, 0.42f, 0.38f, 0.35f,
                                                         0.44f, 0.41f, 0.38f, 0.35f, 0.32f, 0.29f, 0.27f, 0.22f};

    sky::Ref<sky::Transform> mid, left1, left2, right1, right2;
    sky::Ref<sky::GameObject> Tukhi;
    bool isSkin = false;
    float thoiGianTuKhi = 5.0f;
    float Firerate = 0.25f;
    float FireRateMinus = 0.01f;
    std::array<float, 16> DameMid = kDameMid;
    std::array<float, 16> FireRateNext = kFireRateNext;
    float speed = 16.0f;
    float CountDown1 = 0.0f;
    float CountDown2 = 0.0f;
    sky::Template* seekerTemplate = nullptr;
    sky::Template* chargeTemplate = nullptr;
    float chargeBlast = 1.0f;  // the charged shot's blast factor at level 1

    int PowerLevel() const override { return kPowerLevel; }
    void SetBullet(int amount) override;
    void Pow() override;
    void TurnOff() override;

    float MiddlePeriod() const { return Firerate - FireRateMinus * static_cast<float>(m_level - 1); }
    float SeekerPeriod() const { return FireRateNext[static_cast<size_t>(LevelIndex(static_cast<int>(FireRateNext.size())))]; }
    float MiddleFactor() const { return DameMid[static_cast<size_t>(LevelIndex(static_cast<int>(DameMid.size())))]; }
    bool IsCharging() const { return m_charge.IsActive(); }
    void MiddleShot();
    void SeekerVolley();

protected:
    void Fire(float dt) override;
    void ResetCountdowns() override;
    bool FiresWithoutLevel() const override { return true; }

private:
    void DecideOutfitCharge();
    void StartCharge();
    void CancelCharge();
    void ReleaseCharge();
    void Seeker(const sky::Ref<sky::Transform>& from, int heading);

    sky::Tween m_charge;
};
