/*
 * Checks a pool that hands out copies of templates and takes them back, from the startup copies to
 * late or repeated returns. Copies wait inactive under the pool object. Spawn moves the one idle
 * longest to its parent and switches it on, or makes a new one when none is left, and Recycle puts
 * it back. Templates without a startup entry are created and destroyed instead, and the tests use
 * the bullet as the pooled kind and the effect as the other. Spawn and Recycle are static and work
 * on the registered pool, so each test makes its pool first.
 */
#include "game/collection/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace {

using Tovrin::Collection::ObjectPool;
using Tovrin::Collection::StartupPool;
using Tovrin::Collection::StartupPoolMode;

// What a spawned object's enable step sees.
struct EnableView {
    sky::Vec3 worldPosition;
    const sky::Transform* parent = nullptr;
    bool spawned = false;
    bool operator==(const EnableView& o) const {
        return worldPosition == o.worldPosition && parent == o.parent && spawned == o.spawned;
    }
};

// Shared by all probes because a template's build function has no access to the fixture. Entries
// are added in the order objects are enabled, and SetUp clears them so that no test sees
// another's.
std::vector<EnableView> g_enables;

class Probe : public sky::Behaviour {
public:
    void OnEnable() override {
        // The state is read during the enable step itself, so the entry shows what other enable
        // code would find, not what holds after Spawn has returned.
        g_enables.push_back({transform()->position(), transform()->parent(), ObjectPool::IsSpawned(gameObject())});
    }
};

// A body that keeps itself busy: a routine counting frames and a delayed call that would show it
// again.
class Busy : public sky::Behaviour {
public:
    int ticks = 0;
    void Awake() override {
        // Invoke looks methods up by name, so the name has to be defined before Begin is called.
        // Awake runs at the first hand-out, which means Begin is only for a spawned body.
        DefineMethod("Reappear", [this] { gameObject()->SetActive(true); });
    }
    void Begin() {
        StartRoutine(Count());
        Invoke("Reappear", 0.5);
    }

private:
    sky::Routine Count() {
        // The loop has no exit of its own. If ticks stops rising, the routine was ended from
        // outside, and that is what the recycling test relies on.
        while (true) {
            ++ticks;
            co_await sky::NextFrame();
        }
    }
};

sky::Template* BulletTemplate() {
    return &sky::Templates::Define("pool test bullet", [](sky::GameObject& root) {
        root.AddComponent<Probe>();
        root.AddComponent<Busy>();
    });
}

sky::Template* EffectTemplate() {
    return &sky::Templates::Define("pool test effect", [](sky::GameObject& root) { root.AddComponent<Probe>(); });
}

class ObjectPoolTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_enables.clear();
        bullet = BulletTemplate();
        effect = EffectTemplate();
    }

    // A pool authored like the gameplay scene's: fields set before it wakes.
    ObjectPool* MakePool(std::vector<StartupPool> startup, StartupPoolMode mode = StartupPoolMode::AtCreation) {
        sky::GameObject* holder = sky::GameObject::Create("Pool");
        holder->SetActive(false);
        ObjectPool* pool = holder->AddComponent<ObjectPool>();
        pool->startupPools = std::move(startup);
        pool->startupPoolMode = mode;
        holder->SetActive(true);
        return pool;
    }

    // Lists the copies waiting in the pool, in child order. Spawned copies leave the pool's
    // transform, so the size of the result is the number of idle ones.
    std::vector<sky::GameObject*> IdleChildren(ObjectPool* pool) {
        std::vector<sky::GameObject*> out;
        for (sky::Transform* t : pool->transform()->Children()) out.push_back(t->gameObject());
        return out;
    }

    sky::Template* bullet = nullptr;
    sky::Template* effect = nullptr;
};

// The copies are made without running any of their component code, so Awake is put off until a
// copy is first used. A pool can therefore be filled without side effects from the bodies in it.
TEST_F(ObjectPoolTest, StartupCopiesWaitInactiveUnderThePoolWithoutWaking) {
    ObjectPool* pool = MakePool({{3, bullet}});
    const auto idle = IdleChildren(pool);
    ASSERT_EQ(idle.size(), 3u);
    for (sky::GameObject* obj : idle) {
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_FALSE(obj->GetComponent<Probe>()->HasAwoken()) << "creation work waits for the first hand-out";
        EXPECT_FALSE(ObjectPool::IsSpawned(obj));
    }
    EXPECT_TRUE(bullet->activeSelf()) << "the template's own active state is restored";
}

// Idle copies form a queue: taken from the front, returned to the back. The fourth Spawn finds it
// empty and makes a new copy, which joins the queue when recycled, so the pool then holds four.
TEST_F(ObjectPoolTest, ReuseIsOldestFirstAndGrowsPastTheStartupSize) {
    ObjectPool* pool = MakePool({{3, bullet}});
    const auto startup = IdleChildren(pool);

    std::vector<sky::GameObject*> out;
    for (int i = 0; i < 4; ++i) out.push_back(ObjectPool::Spawn(bullet));
    EXPECT_EQ(out[0], startup[0]);
    EXPECT_EQ(out[1], startup[1]);
    EXPECT_EQ(out[2], startup[2]);
    ASSERT_NE(out[3], nullptr);
    EXPECT_TRUE(ObjectPool::IsSpawned(out[3])) << "a copy made because the pool ran dry is tracked too";
    EXPECT_TRUE(pool->transform()->Children().empty());

    // The order is deliberately neither the hand-out order nor its reverse, so a stack or a fixed
    // slot order would fail the check below.
    const std::vector<sky::GameObject*> recycleOrder = {out[1], out[3], out[0], out[2]};
    for (sky::GameObject* obj : recycleOrder) ObjectPool::Recycle(obj);
    EXPECT_EQ(IdleChildren(pool).size(), 4u);
    for (sky::GameObject* expected : recycleOrder) {
        EXPECT_EQ(ObjectPool::Spawn(bullet), expected) << "the copy idle longest goes first";
    }
}

TEST_F(ObjectPoolTest, ALargePoolKeepsItsCopiesUnderThePoolAndItsOrder) {
    constexpr int kCount = 700;
    ObjectPool* pool = MakePool({{kCount, bullet}});
    std::vector<sky::GameObject*> out;
    for (int i = 0; i < kCount; ++i) {
        sky::GameObject* obj = ObjectPool::Spawn(bullet);
        ASSERT_TRUE(obj->transform()->IsChildOf(pool->transform()) == false) << "handed out at the scene root";
        out.push_back(obj);
    }
    std::vector<sky::GameObject*> recycleOrder(out.rbegin(), out.rend());
    // Plain reverse order could also come from a pool that simply mirrors its list. Swapping two
    // entries, the last copy handed out and the one at index 299, rules that out.
    std::swap(recycleOrder[0], recycleOrder[400]);
    for (sky::GameObject* obj : recycleOrder) {
        ObjectPool::Recycle(obj);
        EXPECT_TRUE(obj->transform()->IsChildOf(pool->transform()));
        EXPECT_FALSE(obj->activeInHierarchy());
    }
    for (sky::GameObject* expected : recycleOrder) ASSERT_EQ(ObjectPool::Spawn(bullet), expected);
    EXPECT_TRUE(ObjectPool::IsSpawned(ObjectPool::Spawn(bullet))) << "one more than ever idle: a new tracked copy";
}

// The effect has no startup entry, so its copy is never tracked and Recycle destroys it. The
// object is marked at once but goes away only with the next frame, which is why it can still be
// queried before the Step.
TEST_F(ObjectPoolTest, RecyclingAnUnpooledObjectDestroysIt) {
    MakePool({{2, bullet}});
    sky::GameObject* obj = ObjectPool::Spawn(effect);
    ASSERT_NE(obj, nullptr);
    sky::Ref<sky::GameObject> ref(obj);
    EXPECT_FALSE(ObjectPool::IsSpawned(obj));
    ObjectPool::Recycle(obj);
    EXPECT_FALSE(ObjectPool::IsSpawned(obj));
    EXPECT_TRUE(obj->IsPendingDestroy());
    Step();
    EXPECT_FALSE(ref);
}

// A repeated return must neither destroy the copy nor queue it twice. Queued twice, it would be
// handed to two owners at once, and the two Spawn calls at the end would answer the same object.
TEST_F(ObjectPoolTest, ASecondRecycleOfTheSameUseIsLoggedAndIgnored) {
    ObjectPool* pool = MakePool({{1, bullet}});
    sky::GameObject* obj = ObjectPool::Spawn(bullet);
    sky::Ref<sky::GameObject> ref(obj);
    ObjectPool::Recycle(obj);
    logLines.clear();
    ObjectPool::Recycle(obj);
    EXPECT_TRUE(LogContains("already back in its pool"));
    Step();
    ASSERT_TRUE(ref) << "the repeat must not destroy a pooled copy";
    EXPECT_EQ(IdleChildren(pool).size(), 1u) << "the copy is listed once";
    EXPECT_EQ(ObjectPool::Spawn(bullet), obj);
    EXPECT_NE(ObjectPool::Spawn(bullet), obj) << "one listing means one hand-out";
}

TEST_F(ObjectPoolTest, ALateRecycleFromAnEarlierOwnerLeavesTheNewOwnersObjectAlone) {
    MakePool({{1, bullet}});
    sky::GameObject* obj = ObjectPool::Spawn(bullet);
    // Unlike a plain pointer, this handle belongs to one use of the object. After the recycle and
    // the new hand-out the address is the same, but the handle no longer matches, so the late
    // return is logged and ignored.
    const sky::UseRef<sky::GameObject> firstOwner(obj);
    ObjectPool::Recycle(firstOwner);
    sky::GameObject* reissued = ObjectPool::Spawn(bullet);
    ASSERT_EQ(reissued, obj);

    logLines.clear();
    ObjectPool::Recycle(firstOwner);
    EXPECT_TRUE(LogContains("handed out again"));
    EXPECT_TRUE(reissued->activeSelf());
    EXPECT_TRUE(ObjectPool::IsSpawned(reissued));
    EXPECT_FALSE(reissued->IsPendingDestroy());

    Probe* probe = reissued->GetComponent<Probe>();
    const sky::UseRef<Probe> componentOwner(probe);
    ObjectPool::Recycle(componentOwner);
    EXPECT_FALSE(ObjectPool::IsSpawned(reissued)) << "a handle of the current use still recycles";
    ObjectPool::Recycle(componentOwner);
    EXPECT_FALSE(reissued->IsPendingDestroy());
}

TEST_F(ObjectPoolTest, ARecycledBodyNeitherMovesNorComesBackOnItsOwn) {
    ObjectPool* pool = MakePool({{1, bullet}});
    sky::GameObject* obj = ObjectPool::Spawn(bullet, sky::Vec3(0.0f, 0.0f));
    Busy* busy = obj->GetComponent<Busy>();
    busy->Begin();
    // Endless loops make sure the tween cannot end by itself, so it can only be inactive later
    // because Recycle killed it.
    const sky::Tween move = sky::Tweens::Move(obj->transform(), sky::Vec3(10.0f, 0.0f), 1.0f).SetLoops(-1);
    Step(5);
    ASSERT_GT(busy->ticks, 0);

    ObjectPool::Recycle(obj);
    const sky::Vec3 parked = obj->transform()->position();
    const int ticks = busy->ticks;
    EXPECT_FALSE(move.IsActive()) << "tweens on a recycled body are killed";
    // At sixty frames a second this is 1.5 s, well past the half second after which the delayed
    // call would have shown the body again.
    Step(90);
    EXPECT_EQ(obj->transform()->position(), parked);
    EXPECT_EQ(busy->ticks, ticks);
    EXPECT_EQ(busy->RunningRoutineCount(), 0);
    EXPECT_FALSE(busy->IsInvoking("Reappear"));
    EXPECT_FALSE(obj->activeSelf()) << "a delayed call of the old use must not show the body again";
    EXPECT_EQ(obj->transform()->parent(), pool->transform());
}

// The position passed to Spawn is relative to the parent: (1, 1) under a parent at (0, 5) gives
// the world position (1, 6). The pooled and the unpooled path have to agree on this.
TEST_F(ObjectPoolTest, PositionIsLocalToTheParent) {
    struct Case {
        const char* name;
        bool pooled;
    };
    const Case kCases[] = {{"pooled copy", true}, {"unpooled copy", false}};
    MakePool({{1, bullet}});
    sky::GameObject* parent = sky::GameObject::Create("BulletParent");
    parent->transform()->SetPosition(sky::Vec3(0.0f, 5.0f));
    for (const Case& c : kCases) {
        sky::Template* tpl = c.pooled ? bullet : effect;
        sky::GameObject* obj = ObjectPool::Spawn(tpl, parent->transform(), sky::Vec3(1.0f, 1.0f));
        ASSERT_NE(obj, nullptr) << c.name;
        EXPECT_EQ(obj->transform()->parent(), parent->transform()) << c.name;
        EXPECT_EQ(obj->transform()->position(), sky::Vec3(1.0f, 6.0f)) << c.name;
    }
}

TEST_F(ObjectPoolTest, EnableCodeSeesTheSameStateOnEveryPath) {
    MakePool({{1, bullet}});
    sky::GameObject* parent = sky::GameObject::Create("EffectParent");
    parent->transform()->SetPosition(sky::Vec3(2.0f, 3.0f));
    const sky::Vec3 local(1.0f, -1.0f);
    // The parent at (2, 3) plus the local (1, -1) gives (3, 2). The flag is false because a copy
    // is recorded as spawned only after it has been enabled, so enable code cannot rely on
    // IsSpawned.
    const EnableView expected{sky::Vec3(3.0f, 2.0f), parent->transform(), false};

    ObjectPool::Spawn(bullet, parent->transform(), local);  // from the startup copy
    ObjectPool::Spawn(bullet, parent->transform(), local);  // pool ran dry: a fresh tracked copy
    ObjectPool::Spawn(effect, parent->transform(), local);  // unpooled
    // Exactly three entries also shows that building the startup copy did not run its enable step.
    ASSERT_EQ(g_enables.size(), 3u);
    for (size_t i = 0; i < g_enables.size(); ++i) {
        EXPECT_EQ(g_enables[i], expected) << "path " << i << ": placed first, recorded after the enable step";
    }
}

TEST_F(ObjectPoolTest, ACopyDestroyedWhileIdleIsSkipped) {
    ObjectPool* pool = MakePool({{2, bullet}});
    const auto idle = IdleChildren(pool);
    sky::GameObject::Destroy(idle[0]);
    // The destroyed copy still exists here, since no frame has passed. The pool has to notice the
    // pending mark and not merely test for a missing object.
    EXPECT_EQ(ObjectPool::Spawn(bullet), idle[1]) << "a copy on its way out is not handed out";
    Step();
    sky::GameObject* fresh = ObjectPool::Spawn(bullet);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, idle[1]);
    EXPECT_TRUE(ObjectPool::IsSpawned(fresh));
}

// Each row gives the number of idle copies right after waking and after one frame.
// CreateStartupPools is then called twice in every mode, and the count must be 2 each time, so the
// call does nothing once the copies are built.
TEST_F(ObjectPoolTest, StartupPoolsFollowTheirMode) {
    struct Case {
        const char* name;
        StartupPoolMode mode;
        size_t idleAtCreation;
        size_t idleAfterFirstFrame;
    };
    const Case kCases[] = {
        {"at creation", StartupPoolMode::AtCreation, 2, 2},
        {"at first frame", StartupPoolMode::AtFirstFrame, 0, 2},
        {"manually", StartupPoolMode::CallManually, 0, 0},
    };
    for (const Case& c : kCases) {
        ObjectPool* pool = MakePool({{2, bullet}}, c.mode);
        EXPECT_EQ(IdleChildren(pool).size(), c.idleAtCreation) << c.name;
        Step();
        EXPECT_EQ(IdleChildren(pool).size(), c.idleAfterFirstFrame) << c.name;
        ObjectPool::CreateStartupPools();
        ObjectPool::CreateStartupPools();
        EXPECT_EQ(IdleChildren(pool).size(), 2u) << c.name << ": built once, whoever asks";
        // The pool is removed before the next row, so the static calls there reach that row's pool
        // alone.
        sky::GameObject::Destroy(pool->gameObject());
        Step();
    }
}

// Listing a template is not enough: until the startup pools are built it counts as unpooled, and
// its copies are neither tracked nor kept.
TEST_F(ObjectPoolTest, WithoutStartupPoolsEverySpawnCreatesAndEveryRecycleDestroys) {
    MakePool({{2, bullet}}, StartupPoolMode::CallManually);
    sky::GameObject* a = ObjectPool::Spawn(bullet);
    sky::GameObject* b = ObjectPool::Spawn(bullet);
    EXPECT_NE(a, b);
    EXPECT_FALSE(ObjectPool::IsSpawned(a));
    ObjectPool::Recycle(a);
    EXPECT_TRUE(a->IsPendingDestroy());
}

// Asking for the instance creates a pool when the scene has none, and later calls answer the same
// one. Its parent fields are empty, and Spawn accepts a null parent by placing the object at the
// root.
TEST_F(ObjectPoolTest, ASceneWithoutAPoolGetsABareOne) {
    ObjectPool* pool = ObjectPool::instance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject()->Name(), "ObjectPool");
    EXPECT_EQ(pool->transform()->localPosition(), sky::Vec3());
    EXPECT_EQ(ObjectPool::instance(), pool);
    EXPECT_EQ(pool->BulletParent.get(), nullptr);
    sky::GameObject* obj = ObjectPool::Spawn(bullet, pool->BulletParent.get());
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->transform()->parent(), nullptr) << "absent parents put objects at the scene root";
}

// A new pool takes over the registration as it wakes. The older one stays alive, but the static
// calls no longer reach it.
TEST_F(ObjectPoolTest, TheNewestPoolIsTheRegisteredOne) {
    ObjectPool* older = MakePool({});
    ObjectPool* newer = MakePool({});
    EXPECT_EQ(ObjectPool::instance(), newer);
    EXPECT_FALSE(older->gameObject()->IsPendingDestroy()) << "an older pool is not destroyed";
}

// The typed Spawn answers the component on the new copy, and Recycle accepts that component in
// place of its object. A null template gives null.
TEST_F(ObjectPoolTest, ComponentSpawnsAnswerTheComponent) {
    MakePool({{1, bullet}});
    Busy* busy = ObjectPool::Spawn<Busy>(bullet, sky::Vec3(1.0f, 2.0f), sky::Quat::Identity());
    ASSERT_NE(busy, nullptr);
    EXPECT_EQ(busy->transform()->position(), sky::Vec3(1.0f, 2.0f));
    ObjectPool::Recycle(busy);
    EXPECT_FALSE(ObjectPool::IsSpawned(busy->gameObject()));
    EXPECT_EQ(ObjectPool::Spawn<Busy>(nullptr), nullptr);
}

}  // namespace
