#pragma once

#include "game/player/MainShoot.h"

class LightningDame;
class SetSizeBulletFighterLighning;

// Fighter 5: no bullets, a continuous lightning beam whose strength and width follow the level.
class FighterShoot5 : public MainShoot {
public:
    static constexpr int kPowerLevel = 18;
    // Beam damage base: 65 per level plus 100; the power beam is the level-18 beam.
    static constexpr float kDamagePerLevel = 65.0f;
    static constexpr float kDamageBase = 100.0f;
    static constexpr float kPowDamage = 1270.0f;
    static constexpr float kPowWidth = 1.0f;
    // The glow at the beam's foot, in world units per level.
    static constexpr float kBallPerLevel = 0.04f;

    sky::Ref<LightningDame> lightningDame;
    sky::Ref<sky::GameObject> laze, lazeSkin;
    sky::Ref<SetSizeBulletFighterLighning> line, lineSkin;
    sky::Ref<sky::Transform> ball, ballSkin;
    sky::Ref<SetSizeBulletFighterLighning> currentLine;
    sky::Ref<sky::Transform> currentBall;
    float fixRate = 0.1f;

    int PowerLevel() const override { return kPowerLevel; }
    void SetBullet(int amount) override;
    void Pow() override;
    void TurnOff() override;

    static float BeamBase(int level) { return kDamagePerLevel * static_cast<float>(level) + kDamageBase; }
    static float Width(int level) { return 0.1f + 0.08f * static_cast<float>(level); }

protected:
    void Fire(float) override {}
    void ResetCountdowns() override {}

private:
    void SettingBulletDisplay();
    void Apply(float base, float width, float ballScale);
};
