/*
 * Tosses a coin when it is enabled and pulls it to the fighter while the two touch. The enter and
 * exit contacts switch isMove, and the stay contact moves the coin until it is close enough to be
 * claimed and destroyed.
 */
#include "game/combat/DropCoin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/collection/RVDebug.h"
#include "game/core/GameLayers.h"

namespace Tags = Game::Core::Tags;

void DropCoin::Awake() {
    if (!rigid) rigid = GetComponent<sky::Rigidbody2D>();
}

void DropCoin::OnEnable() {
    // Cleared on every enable, so a pull from an earlier use doesn't carry over.
    isMove = false;
    sky::Rigidbody2D* body = rigid.get();
    if (body == nullptr) return;
    body->AddForce({sky::Random::Range(-0.8f, 0.8f) * forceCoeff, sky::Random::Range(0.0f, 1.5f) * forceCoeff});
}

void DropCoin::OnTriggerEnter2D(sky::Collider2D* other) {
    if (other != nullptr && other->tag() == Tags::kPlayer) isMove = true;
}

void DropCoin::OnTriggerExit2D(sky::Collider2D* other) {
    // A contact whose other side is gone ends too.
    if (other == nullptr || other->tag() == Tags::kPlayer) isMove = false;
}

void DropCoin::OnTriggerStay2D(sky::Collider2D* other) {
    // Only the fighter draws the coin in; anything else it brushes past leaves it be.
    if (!isMove || other == nullptr || other->tag() != Tags::kPlayer) return;
    const sky::Vec3 target = other->transform()->position();
    // The step is a fixed distance per contact call, not scaled by time, and MoveTowards doesn't
    // overshoot the target.
    const sky::Vec3 at = sky::Vec3::MoveTowards(transform()->position(), target, kPullStep);
    transform()->SetPosition(at);
    if ((target - at).SqrLength() < kClaimSqrDistance) {
        RVDebug::Log("BE CLAIMED", this);
        isMove = false;
        sky::GameObject::Destroy(gameObject());
    }
}
