#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

using namespace sky;

namespace {

std::vector<std::string>* g_calls = nullptr;

class Recorder : public Behaviour {
public:
    std::string id;
    explicit Recorder(std::string name = "r") : id(std::move(name)) {}
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void Log(const char* what) {
        if (g_calls) g_calls->push_back(id + "." + what);
    }
};

class ObjectModelTest : public skytest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls = &calls;
    }
    void TearDown() override {
        EngineTest::TearDown();
        g_calls = nullptr;
    }
    std::vector<std::string> calls;
};

TEST_F(ObjectModelTest, AddComponentOnActiveObjectRunsAwakeAndOnEnableInsideTheCall) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(ObjectModelTest, DestroyIsDeferredAndHandlesReadAbsentAfterCommit) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    GameObject::Destroy(go);
    GameObject::Destroy(go);
    EXPECT_TRUE(ref.get() != nullptr);
    Step();
    EXPECT_TRUE(ref.get() == nullptr);
}

}  // namespace
