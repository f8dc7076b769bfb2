#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace sky {
class Collider2D;
class Rigidbody2D;
}  // namespace sky

// A coin that bursts out when it appears and is drawn onto the fighter that touches it, then
// vanishes. It is a look only: it credits nothing (drumsticks carry the level's coins).
class DropCoin : public sky::Behaviour {
public:
    // Units a contact step pulls the coin toward the fighter, and the squared distance at which
    // it is taken.
    static constexpr float kPullStep = 0.1f;
    static constexpr float kClaimSqrDistance = 0.5f;

    float forceCoeff = 250.0f;
    sky::Ref<sky::Rigidbody2D> rigid;
    bool isMove = false;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter2D(sky::Collider2D* other) override;
    void OnTriggerStay2D(sky::Collider2D* other) override;
    void OnTriggerExit2D(sky::Collider2D* other) override;
};
