#pragma once

#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/IMethorInGame.h"

namespace sky {
class Collider2D;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
}  // namespace sky

// A drumstick coin thrown out of a killed enemy: pushed once, then left to its rigid body. The
// fighter collects `sotien` coins from it; the remover below the screen takes it back.
class AddForce : public sky::Behaviour, public IMethorInGame {
public:
    // Looks 0 and 1 are the plain drumstick, 2 and up the big one of a boss shower.
    static constexpr int kLooks = 3;

    sky::Ref<sky::Rigidbody2D> myRigibody;
    float heso = 1000.0f;
    int sotien = 1;
    sky::Vec2 add;
    bool isCanbeStop = false;
    float ratio = 0.66f;
    // The picture and what it shows for each look (a look without a sprite keeps the picture).
    sky::Ref<sky::SpriteRenderer> picture;
    std::array<std::shared_ptr<sky::Sprite>, kLooks> looks{};

    // Look n is worth n + 1 coins.
    void SetAnh(int n);
    void Add();
    void RunIMethorInGame() override;
    // Starts the drumstick without the push: it just falls (a coin given from the top of the
    // screen, which a sideways push could carry out of view).
    void Fall();
    void Stop() override;

    void Awake() override;
    void OnTriggerEnter2D(sky::Collider2D* other) override;
};
