#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/bullet/BulletPattern.h"
#include "engine/bullet/BulletStyle.h"
#include "engine/bullet/ShotParams.h"
#include "engine/core/Behaviour.h"

namespace sky {

// One bullet pattern fired from its object's position. A shot fires when its controller reaches
// it, or on demand through Fire(). The first volley leaves inside Fire(); the rest follow on scaled
// time (a pattern fired again before it finished runs alongside the earlier one). Bullets come
// from the BulletPool and fly on after the shot stops or its object goes away.
class Shot : public Behaviour {
public:
    BulletPattern pattern() const { return m_pattern; }
    void SetPattern(BulletPattern pattern) { m_pattern = pattern; }

    // The numbers, editable in place (the bosses scale speeds and delays at run time).
    ShotParams& params() { return m_params; }
    const ShotParams& params() const { return m_params; }
    void SetParams(const ShotParams& params) { m_params = params; }

    const BulletStyle& bulletStyle() const { return m_style; }
    void SetBulletStyle(BulletStyle style);
    // Replaces only the picture of the bullets this shot takes from now on.
    void SetBulletSprite(std::shared_ptr<Sprite> sprite);

    // The aim of the lock-on kinds and the quarry of homing bullets. Without one (or once it is
    // gone) lock-on kinds fire straight down and homing bullets fly straight.
    Transform* target() const { return m_target.get(); }
    void SetTarget(Transform* target) { m_target = target; }

    // Played for every volley of bullets this shot takes (bullets leaving together share a play).
    AudioSource* bulletSound() const { return m_bulletSound.get(); }
    void SetBulletSound(AudioSource* source) { m_bulletSound = source; }

    // Starts the pattern. False, and logged, when the shot is off, inactive or mistuned (a
    // non-finite number); a pattern of zero bullets or zero ways fires nothing and returns true.
    bool Fire();
    // Ends every emission still going; bullets already flying stay.
    void StopEmitting();
    bool IsEmitting() const { return !m_emissions.empty(); }

    // Spirals carry on across shots from where the last one stopped; this starts the next one at
    // `startAngle` again (as does a change of `startAngle`).
    void ResetSpiral() { m_spiralStarted = false; }
    float spiralAngle() const { return m_spiralAngle; }

    // The heading the lock-on kinds would aim at from here right now.
    float LockOnAngle() const;

    void Update() override;
    void OnDisable() override;

private:
    struct Emission {
        int fired = 0;          // pattern positions used so far (bullets, or circle places)
        double elapsed = 0.0;   // scaled seconds since the shot began
        double nextDue = 0.0;   // when the next volley leaves
        float aim = 180.0f;     // lock-on heading taken when the shot began
        long long startFrame = 0;
    };

    bool ParamsAreFinite() const;
    int TotalPositions() const;
    void Advance(Emission& e);
    // Fires the next volley; returns the delay to the volley after it.
    double EmitVolley(Emission& e, float late);
    void EmitBullet(float angle, float speed, float late, bool homing, bool wave);
    void EmitLine(Emission& e, float center, float late, bool wave);
    uint16_t StyleIndex();

    BulletPattern m_pattern = BulletPattern::NWay;
    ShotParams m_params;
    BulletStyle m_style;
    uint16_t m_styleIndex = 0;
    bool m_styleDirty = true;
    Ref<Transform> m_target;
    Ref<AudioSource> m_bulletSound;
    std::vector<Emission> m_emissions;
    bool m_spiralStarted = false;
    bool m_countCapLogged = false;
    float m_spiralBase = 0.0f;
    float m_spiralAngle = 0.0f;
    Vec2 m_origin;
    int m_volleyBullets = 0;
};

}  // namespace sky
