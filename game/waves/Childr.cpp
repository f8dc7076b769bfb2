/*
 * Moves one piece each frame by the mode and speed last given to TurnOnRotate; disabling clears
 * the mode, so the piece holds still until TurnOnRotate is called again.
 */
#include "game/waves/Childr.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Childr::TurnOnRotate(int typeOfMove_, float speedRotate_) {
    typeOfMove = typeOfMove_;
    speedRotate = speedRotate_;
}

void Childr::Update() {
    sky::Transform* t = transform();
    const float dt = sky::Time::deltaTime();
    switch (typeOfMove) {
        case 1:
            z += speedRotate * dt;
            t->SetLocalRotation(sky::Quat::Euler(0.0f, 0.0f, z));
            break;
        case 2:
        case 3: {
            sky::Vec3 p = t->localPosition();
            p.x -= speedRotate * dt;
            t->SetLocalPosition(p);
            // Flipping the speed turns the slide around, and in mode 3 the spin with it.
            if (p.x < -kSlideReach || p.x > kSlideReach) speedRotate = -speedRotate;
            if (typeOfMove == 3) {
                z += speedRotate * dt * kSlideSpin;
                t->SetLocalRotation(sky::Quat::Euler(0.0f, 0.0f, z));
            }
            break;
        }
        case 4: {
            sky::Vec3 p = t->localPosition();
            // The height is set from the game clock, not added up, so pieces with equal speeds bob
            // in step.
            p.y = kBob * std::sin(static_cast<float>(sky::Time::time()) * speedRotate);
            t->SetLocalPosition(p);
            break;
        }
        default: break;
    }
}

void Childr::OnDisable() {
    typeOfMove = 0;
    transform()->SetLocalRotation(sky::Quat::Identity());
}
