// Counts heap allocations around the bullet library's steady state: once the pool has seen its
// busiest moment, firing, stepping and releasing bullets must not touch the heap.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/bullet/BulletPool.h"
#include "engine/bullet/Shot.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {
// Atomic because operator new below may run on any thread. It is initialised at compile time, so
// allocations made by other static constructors before main are counted correctly.
std::atomic<long> g_allocations{0};
}  // namespace

// Replaces the allocator for the whole test program. The standard new[] forwards here, so array
// allocations count too, while direct malloc calls do not.
void* operator new(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Both deletes use free because operator new takes its memory from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using sky::BulletPattern;
using sky::BulletPool;
using sky::GameObject;
using sky::Shot;

class BulletAllocTest : public skytest::EngineTest {};

TEST_F(BulletAllocTest, FiringSteppingAndReleasingAllocateNothingAfterWarmUp) {
    sky::Camera::CreateMain(5.0f);
    GameObject* fighter = GameObject::Create("Fighter");
    fighter->transform()->SetPosition({0, -4, 0});
    auto* col = fighter->AddComponent<sky::CircleCollider2D>();
    col->SetRadius(0.3f);
    BulletPool& pool = BulletPool::Get();
    pool.AddTarget(col);
    int hits = 0;
    pool.SetContactHandler(nullptr, [&hits](const sky::BulletHit&) { ++hits; });

    const BulletPattern kinds[] = {BulletPattern::Circle, BulletPattern::NWayLockOn, BulletPattern::RandomMultiSpiral,
                                   BulletPattern::HoleCircle, BulletPattern::Homing, BulletPattern::SineWaveNWay};
    std::vector<Shot*> shots;
    for (BulletPattern kind : kinds) {
        GameObject* go = GameObject::Create("Shot");
        go->transform()->SetPosition({0, 3, 0});
        Shot* shot = go->AddComponent<Shot>();
        shot->SetPattern(kind);
        shot->SetTarget(fighter->transform());
        shot->params().bulletCount = 120;
        shot->params().speed = 6;
        shots.push_back(shot);
    }
    auto round = [&] {
        for (Shot* s : shots) s->Fire();
        // 90 steps make 1.5 s, or 9 units at speed 6. For a bullet flying straight down the
        // fighter is 7 units away, reached at about step 70, and the view's lower edge 8 units
        // away, passed at about step 80.
        for (int f = 0; f < 90; ++f) pool.Step(1.0f / 60.0f);  // long enough to hit and to leave the view
        pool.ClearAll();
    };
    round();  // warm-up: the busiest moment sizes the storage
    // Read after the warm-up, so storage that grew there is not charged to the measured rounds.
    long before = g_allocations.load();
    ASSERT_GT(before, 0) << "the allocation counter is not in use";
    for (int i = 0; i < 5; ++i) round();
    long during = g_allocations.load() - before;
    EXPECT_EQ(during, 0) << "allocations per steady-state round of six shots";
    EXPECT_GT(hits, 0) << "the rounds never reached the fighter, so the hit path was not measured";
}

}  // namespace
