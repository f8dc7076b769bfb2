/*
 * Computes three rings of points about a centre, sends bodies to them and then keeps the rings
 * turning. BeginControll has to fill the ring lists and let Tachnhom split the group before MOVE,
 * which reads both. HoneycombOf depends only on its arguments, so it can be used without that
 * state.
 */
#include "game/waves/Type49.h"

#include "game/combat/Done_DestroyByContact.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// The outer half-rings sit this far off the middle ring's spokes.
constexpr float kOuterTwist = 0.1901256f;
constexpr float kSqrt7 = 2.6457512f;

std::vector<sky::Vec3> Ring(sky::Vec3 centre, float radius, int quantity, float offset) {
    std::vector<sky::Vec3> ring;
    const int n = std::max(0, quantity);
    for (int j = 0; j < n; ++j) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(n) + offset;
        ring.push_back(centre + sky::Vec3{std::cos(a), std::sin(a), 0.0f} * radius);
    }
    return ring;
}
}  // namespace

Type49::Honeycomb Type49::HoneycombOf(sky::Vec3 centre, float r, int quantity) {
    const float sixth = std::numbers::pi_v<float> / 6.0f;
    Honeycomb h;
    h.inner = Ring(centre, r, quantity, 0.0f);
    h.middle = Ring(centre, 2.0f * r, quantity, 0.0f);
    // With six per ring, the first point lies at 30 - 10.9 = 19.1 degrees, which at sqrt(7) r is
    // (2.5, 0.87) r from the centre: one cell, r, away from the middle ring's point at (2, 0) r.
    h.outerA = Ring(centre, kSqrt7 * r, quantity, sixth - kOuterTwist);
    h.outerB = Ring(centre, kSqrt7 * r, quantity, -sixth + kOuterTwist);
    // Taking outerB before outerA gives rising angles for six per ring: -19.1, 19.1, 40.9, 79.1
    // degrees and so on. The laps follow list order, so an unsorted ring would send bodies across
    // the middle.
    for (size_t m = 0; m < h.outerB.size(); ++m) {
        h.outer.push_back(h.outerB[m]);
        h.outer.push_back(h.outerA[m]);
    }
    return h;
}

void Type49::RunIMethorInGame() { BeginControll(); }

void Type49::BeginControll() {
    Radius = kRadius * tyle;
    const Honeycomb h = HoneycombOf(Center_circle, Radius, Quantity);
    Circle = h.inner;
    Circle2 = h.middle;
    Circle3__ = h.outerA;
    Circle4 = h.outerB;
    Circle5 = h.outer;
    Tachnhom();
    MOVE();
}

void Type49::Tachnhom() {
    enemy = GroupBodies(0, kBodies);
    const std::vector<Bodies> rings = Split(enemy, {kInner, kMiddle, kOuter});
    enemy0 = rings[0];
    enemy1 = rings[1];
    enemy2 = rings[2];
}

void Type49::MOVE() {
    for (const BodyRef& body : enemy) Place(body, kDrop);
    const auto ring = [this](const Bodies& bodies, const std::vector<sky::Vec3>& points) {
        for (size_t k = 0; k < bodies.size() && k < points.size(); ++k) {
            FlyLinear(bodies[k], points[k], kGather);
            // The point list is rotated by k so that the lap starts at the body's own point and it
            // does not jump there. The 2.01 s delay lets the 2 s gathering flight end first.
            Loop(bodies[k], Lap{Rotated(points, static_cast<int>(k)), kLap, {sky::PathType::CatmullRom, 10, true},
                                sky::LoopType::Yoyo},
                 kLoopDelay);
        }
    };
    ring(enemy0, Circle);
    ring(enemy1, Circle2);
    ring(enemy2, Circle5);
}
