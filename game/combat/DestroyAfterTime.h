#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class Done_DestroyByContact;
class Done_DestroyByContact_For_Bullet;

// A lifetime: enemy bullets, meteorites and other moving objects are stopped and recycled once it
// runs out. Each use ends its object once only.
class DestroyAfterTime : public sky::Behaviour {
public:
    // The life of a use that no SetTime follows.
    static constexpr float kDefaultLife = 4.0f;
    // Asked lifetimes above kLongest are cut to kCutLife: something meant to live that long is
    // lost off screen and must not linger.
    static constexpr float kLongest = 20.0f;
    static constexpr float kCutLife = 10.0f;

    float OldTimeToLive = 2.0f;
    bool isdestroy = false;
    sky::Ref<Done_DestroyByContact> done;
    sky::Ref<Done_DestroyByContact_For_Bullet> bulletContact;

    void SetTime(float time);
    // Ends the life now (the fighter's bomb clears the screen of bullets this way).
    void Expire() { OldTimeToLive = 0.0f; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    bool m_ended = false;
};
