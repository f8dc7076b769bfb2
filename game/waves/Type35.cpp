/*
 * Flies a pyramid in from the left and a ring from the right, then turns the ring frame by frame.
 * Move keeps the ring's bodies in m_ring, the wait routine raises isxoay, and Update calls Xoay
 * while that flag is set.
 */
#include "game/waves/Type35.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/combat/Done_DestroyByContact.h"

sky::Vec3 Type35::RingCell(int j) const {
    // The step is about 20 degrees, so eighteen bodies close the circle; body 0 sits directly
    // right of the centre.
    const float a = kRingStep * static_cast<float>(j);
    return RingCentre() + sky::Vec3{std::cos(a), std::sin(a), 0.0f} * (kRingRadius * tyle);
}

void Type35::RunIMethorInGame() { BeginControll(); }

void Type35::BeginControll() {
    TIME = WaveTime();
    Move();
    if (gameObject()->activeInHierarchy()) StartRoutine("wait", wait());
    HandOver(kDelay1);
}

void Type35::Move() {
    const Bodies pyramid = GroupBodies(0, kPyramid);
    for (size_t i = 0; i < pyramid.size(); ++i) {
        Place(pyramid[i], Scaled(-10.0f, 0.0f));
        Fly(pyramid[i], PyramidCell(static_cast<int>(i)), TIME + 2.0f);
    }
    m_ring = GroupBodies(1, kRing);
    for (size_t j = 0; j < m_ring.size(); ++j) {
        Place(m_ring[j], Scaled(10.0f, 0.0f));
        Fly(m_ring[j], RingCell(static_cast<int>(j)), TIME + 2.0f);
    }
}

sky::Routine Type35::wait() {
    co_await sky::WaitSeconds(kTurnAfter);
    // The flag is raised only now, so that the turn does not compete with the flights into the
    // ring.
    if (newOption == 0) isxoay = true;
}

void Type35::Update() {
    LV1_W1_ALL::Update();
    // Scaled time: a paused game holds the ring still.
    if (isxoay) Xoay(kTurnDegreesPerSecond * sky::Time::deltaTime());
}

void Type35::Xoay(float degrees) {
    // The minus sign makes the turn clockwise: at 90 degrees an offset of (2.2, 0) becomes (0,
    // -2.2).
    const float a = -degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const sky::Vec3 centre = RingCentre();
    for (const BodyRef& body : m_ring) {
        Done_DestroyByContact* b = body.get();
        if (b == nullptr) continue;
        sky::Transform* t = b->transform();
        const sky::Vec3 d = t->position() - centre;
        t->SetPosition(centre + sky::Vec3{d.x * c - d.y * s, d.x * s + d.y * c, d.z});
        t->SetRotation(sky::Quat::Identity());
    }
}
