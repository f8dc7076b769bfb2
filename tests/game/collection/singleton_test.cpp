/*
 * Checks who holds the instance of a scene singleton and of a persistent one when copies wake, are
 * destroyed or live through scene loads. Adding a component runs its Awake at once, which claims
 * the instance or marks the copy's object for removal, and the removal happens at the end of the
 * frame. The tests therefore check once before Step() and again after it. Instance() of the scene
 * kind only looks up, while that of the persistent kind creates an object when none is alive.
 */
#include "game/collection/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/collection/KSDK_PersistentSingleton.h"
#include "tests/support/EngineFixture.h"

namespace {

// Names of the objects whose Controller woke, in order. It is global and outlives a test, so
// SetUp() clears it.
std::vector<std::string> g_awakes;

class Controller : public Tovrin::Collection::Singleton<Controller> {
public:
    // The base Awake runs first and settles which copy wins. It cannot stop this override, so a
    // losing copy is recorded too.
    void Awake() override {
        Singleton::Awake();
        g_awakes.push_back(gameObject()->Name());
    }
};

// A second type argument for the same template, to show that the instance is kept per type.
class OtherController : public Tovrin::Collection::Singleton<OtherController> {};

class Passenger : public sky::Behaviour {};

class Transport : public VMSDK::Singleton::KSDK_PersistentSingleton<Transport> {};

class SingletonTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_awakes.clear();
    }
};

TEST_F(SingletonTest, TheFirstCopyWinsAndTheDuplicateObjectIsGoneByTheEndOfTheFrame) {
    sky::GameObject* first = sky::GameObject::Create("first");
    Controller* winner = first->AddComponent<Controller>();
    sky::GameObject* second = sky::GameObject::Create("second");
    second->AddComponent<Controller>();
    // A bystander on the duplicate's object: it shows that the whole object is removed and not
    // only the Controller.
    sky::Ref<Passenger> passenger(second->AddComponent<Passenger>());
    sky::Ref<sky::GameObject> secondRef(second);

    EXPECT_EQ(Controller::Instance(), winner);
    EXPECT_EQ(g_awakes, (std::vector<std::string>{"first", "second"})) << "the duplicate's own Awake work still runs";
    EXPECT_TRUE(secondRef) << "the duplicate goes at the end of the frame, not inside Awake";
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(passenger) << "the duplicate's whole object goes, with its other components";
    EXPECT_EQ(Controller::Instance(), winner);
}

TEST_F(SingletonTest, AReplacementWakingWhileTheInstanceIsBeingDestroyedTakesOver) {
    sky::GameObject* parent = sky::GameObject::Create("old root");
    sky::GameObject* old = sky::GameObject::Create("old", parent->transform());
    old->AddComponent<Controller>();
    // The instance is destroyed through its parent, so the replacement's Awake has to notice an
    // instance that goes because of an ancestor. It is still in place when the replacement wakes,
    // as no frame has ended yet.
    sky::GameObject::Destroy(parent);
    sky::GameObject* fresh = sky::GameObject::Create("fresh");
    Controller* replacement = fresh->AddComponent<Controller>();
    sky::Ref<sky::GameObject> freshRef(fresh);
    Step();
    EXPECT_TRUE(freshRef) << "the replacement does not destroy itself for an instance that is going";
    EXPECT_EQ(Controller::Instance(), replacement);
}

TEST_F(SingletonTest, InstanceNeverCreatesAndEachTypeHasItsOwnSlot) {
    EXPECT_EQ(Controller::Instance(), nullptr);
    sky::GameObject::Create("c")->AddComponent<Controller>();
    EXPECT_NE(Controller::Instance(), nullptr);
    EXPECT_EQ(OtherController::Instance(), nullptr);
    // The one object is the Controller's; the lookups that returned null added none.
    EXPECT_EQ(engine->CountObjects(), 1u);
}

TEST_F(SingletonTest, InstanceIsAbsentAfterItsSceneUnloadsUntilTheNextScenesCopyWakes) {
    auto& scenes = engine->scenes();
    // The function builds the scene's content at each load, so the second load of Home makes a new
    // Controller.
    scenes.RegisterScene("Home", 1, [] { sky::GameObject::Create("home")->AddComponent<Controller>(); });
    scenes.RegisterScene("Plain", 2, [] { sky::GameObject::Create("plain"); });
    scenes.LoadScene("Home");
    Step();
    Controller* home = Controller::Instance();
    ASSERT_NE(home, nullptr);

    scenes.LoadScene("Plain");
    Step();
    EXPECT_EQ(Controller::Instance(), nullptr) << "a destroyed instance reads absent without any clearing step";

    scenes.LoadScene("Home");
    Step();
    ASSERT_NE(Controller::Instance(), nullptr);
    // The name is compared and not the old pointer, because this is a new object and the first one
    // is gone.
    EXPECT_EQ(Controller::Instance()->gameObject()->Name(), "home");
}

TEST_F(SingletonTest, AnInstanceKeptAcrossLoadsStaysAndTheNextScenesCopyDestroysItself) {
    auto& scenes = engine->scenes();
    scenes.RegisterScene("Gameplay", 2, [] { sky::GameObject::Create("scene copy")->AddComponent<Controller>(); });
    sky::GameObject* keeper = sky::GameObject::Create("kept");
    Controller* kept = keeper->AddComponent<Controller>();
    // Without this the load would destroy the kept object and the scene's copy would become the
    // instance.
    sky::DontDestroyOnLoad(keeper);
    scenes.LoadScene("Gameplay");
    Step(2);
    EXPECT_EQ(Controller::Instance(), kept);
    EXPECT_EQ(sky::FindObjectsOfType<Controller>().size(), 1u);
}

TEST_F(SingletonTest, PersistentInstanceIsCreatedOnceAndSurvivesSceneLoads) {
    auto& scenes = engine->scenes();
    scenes.RegisterScene("Home", 1, [] { sky::GameObject::Create("home"); });
    // This has to come before the first Instance() call, which creates the object.
    ASSERT_TRUE(sky::FindObjectsOfType<Transport>().empty());

    Transport* created = Transport::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(Transport::Instance(), created) << "a second call returns the same instance";
    EXPECT_EQ(created->gameObject()->scene(), scenes.KeptScene());

    scenes.LoadScene("Home");
    Step();
    EXPECT_EQ(Transport::Instance(), created);
    EXPECT_EQ(sky::FindObjectsOfType<Transport>().size(), 1u);
}

TEST_F(SingletonTest, PersistentInstanceTakesALiveOneAndALaterCopyDestroysItsObject) {
    sky::GameObject* placed = sky::GameObject::Create("placed");
    Transport* first = placed->AddComponent<Transport>();
    sky::GameObject* extra = sky::GameObject::Create("extra");
    extra->AddComponent<Transport>();
    sky::Ref<sky::GameObject> extraRef(extra);
    // The copy that woke first is found, and no third one is created.
    EXPECT_EQ(Transport::Instance(), first);
    Step();
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(Transport::Instance(), first);
    // The object was placed in an ordinary scene, so becoming the persistent instance has moved it
    // to the kept scene.
    EXPECT_EQ(first->gameObject()->scene(), engine->scenes().KeptScene());
}

}  // namespace
