#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/IMethorInGame.h"

namespace sky {
class Collider2D;
class Rigidbody2D;
}  // namespace sky

// A drumstick coin thrown out of a killed enemy: pushed once, then left to its rigid body. The
// fighter collects `sotien` coins from it; the remover below the screen takes it back.
class AddForce : public sky::Behaviour, public IMethorInGame {
public:
    sky::Ref<sky::Rigidbody2D> myRigibody;
    float heso = 1000.0f;
    int sotien = 1;
    sky::Vec2 add;
    bool isCanbeStop = false;
    float ratio = 0.66f;

    // Look n is worth n + 1 coins.
    void SetAnh(int n);
    void Add();
    void RunIMethorInGame() override;
    void Stop() override;

    void Awake() override;
    void OnTriggerEnter2D(sky::Collider2D* other) override;
};
